#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks; Connect returns an id that Disconnect takes. Callbacks added while it is
// being raised run from the next raise on.
template <class... Args>
class Signal {
public:
    int Connect(std::function<void(Args...)> f) {
        slots_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void Disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.fn = nullptr;
    }
    void Raise(Args... args) {
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i)
            if (slots_[i].fn) slots_[i].fn(args...);
        std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
    }
    size_t size() const { return slots_.size(); }

private:
    struct Slot {
        int id;
        std::function<void(Args...)> fn;
    };
    std::vector<Slot> slots_;
    int lastId_ = 0;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A list of callbacks; Connect returns an id that Disconnect takes. Callbacks added while it is
// being raised run from the next raise on. A callback may connect or disconnect (itself included)
// while it runs: slots live in a deque, so growing it moves nothing, and disconnected slots are
// only swept once no raise is under way.
template <class... Args>
class Signal {
  public:
    int Connect(std::function<void(Args...)> f) {
        slots_.push_back({++lastId_, std::move(f), true});
        return lastId_;
    }
    void Disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id && s.live) {
                s.live = false;
                ++dead_;
            }
        if (depth_ == 0) Sweep();
    }
    void DisconnectAll() {
        for (auto& s : slots_)
            if (s.live) {
                s.live = false;
                ++dead_;
            }
        if (depth_ == 0) Sweep();
    }
    void Raise(Args... args) {
        const size_t n = slots_.size();
        ++depth_;
        struct Leave {
            Signal& s;
            ~Leave() {
                if (--s.depth_ == 0) s.Sweep();
            }
        } leave{*this};
        for (size_t i = 0; i < n; ++i)
            if (slots_[i].live) slots_[i].fn(args...);
    }
    size_t size() const {
        size_t n = 0;
        for (const auto& s : slots_) n += s.live ? 1 : 0;
        return n;
    }

  private:
    struct Slot {
        int id;
        std::function<void(Args...)> fn;
        bool live;
    };
    // Only when a slot died: most raises (one a frame, say) disconnect nothing.
    void Sweep() {
        if (dead_ == 0) return;
        dead_ = 0;
        std::erase_if(slots_, [](const Slot& s) { return !s.live; });
    }

    std::deque<Slot> slots_;
    int lastId_ = 0;
    int depth_ = 0;
    int dead_ = 0;  // disconnected slots not swept yet
};

}  // namespace engine

#pragma once
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {

// The colliders that touch, step after step, turned into enter and exit events. Pairs are keyed
// by the colliders' stable ids so that events come out in the same order on every run.
// Reserved once and reused: a steady step allocates nothing.
template <class C>
class ContactPairs {
  public:
    struct Pair {
        std::uint64_t lo = 0, hi = 0;  // ids of a and b, lo < hi
        C* a = nullptr;
        C* b = nullptr;
        bool trigger = false;
        bool announced = false;        // its enter event has been delivered
        const void* source = nullptr;  // the physics engine's contact, valid until the next step
        friend bool operator<(const Pair& x, const Pair& y) {
            return std::tie(x.lo, x.hi, x.trigger) < std::tie(y.lo, y.hi, y.trigger);
        }
        bool SameAs(const Pair& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
    };
    enum class Kind { Enter, Exit };
    struct Event {
        Pair pair;
        Kind kind;
    };

    ContactPairs() {
        touching_.reserve(256);
        current_.reserve(256);
        events_.reserve(64);
    }

    void Begin() { current_.clear(); }

    void Add(C* a, std::uint64_t ida, C* b, std::uint64_t idb, bool trigger, const void* source) {
        Pair p;
        if (ida < idb)
            p = {ida, idb, a, b, trigger, false, source};
        else
            p = {idb, ida, b, a, trigger, false, source};
        current_.push_back(p);
    }

    // Compares this step's pairs with the last step's: new ones enter, missing ones exit.
    const std::vector<Event>& Finish() {
        // A still level has a pair or none: nothing to order.
        if (current_.size() > 1) {
            std::sort(current_.begin(), current_.end());
            current_.erase(
                std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                current_.end());
        }
        events_.clear();
        size_t i = 0, j = 0;
        while (i < touching_.size() || j < current_.size()) {
            if (j == current_.size() || (i < touching_.size() && touching_[i] < current_[j])) {
                events_.push_back({touching_[i], Kind::Exit});
                ++i;
            } else if (i == touching_.size() || current_[j] < touching_[i]) {
                events_.push_back({current_[j], Kind::Enter});
                ++j;
            } else {
                current_[j].announced = touching_[i].announced;
                ++i;
                ++j;
            }
        }
        touching_.swap(current_);
        return events_;
    }

    // Marks a pair whose enter is about to be delivered; false when it has gone since.
    bool Announce(const Pair& p) {
        auto it = std::lower_bound(touching_.begin(), touching_.end(), p);
        if (it == touching_.end() || !it->SameAs(p)) return false;
        it->announced = true;
        return true;
    }

    // Drops every pair with `c`; those already announced are appended to `ended`.
    void Remove(const C* c, std::vector<Pair>& ended) {
        size_t w = 0;
        for (size_t r = 0; r < touching_.size(); ++r) {
            const Pair& p = touching_[r];
            if (p.a == c || p.b == c) {
                if (p.announced) ended.push_back(p);
                continue;
            }
            touching_[w++] = p;
        }
        touching_.resize(w);
    }

    const std::vector<Pair>& touching() const { return touching_; }

  private:
    std::vector<Pair> touching_;
    std::vector<Pair> current_;
    std::vector<Event> events_;
};

}  // namespace engine

#include "engine/ui/UiEvent.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

int UiEvent::AddListener(std::function<void()> listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
}

void UiEvent::RemoveListener(int id) {
    for (auto& l : listeners_)
        if (l.id == id) l.fn = nullptr;
    if (!running_) std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

void UiEvent::RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
    if (!running_) listeners_.clear();
}

void UiEvent::Invoke() {
    ++running_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!listeners_[i].fn) continue;
        // A copy: the listener may remove itself while it runs.
        std::function<void()> fn = listeners_[i].fn;
        try {
            fn();
        } catch (const std::exception& e) { Log::Errorf("UI listener: {}", e.what()); }
    }
    if (--running_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

int UiEvent::listenerCount() const {
    int n = 0;
    for (const auto& l : listeners_)
        if (l.fn) ++n;
    return n;
}

}  // namespace engine

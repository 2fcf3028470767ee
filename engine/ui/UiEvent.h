#pragma once
#include <functional>

#include "engine/core/Signal.h"

namespace engine {

// The listeners of a widget event (a button's click): a Signal<> under the UI's names, whose
// listeners are guarded. A listener added while the event runs runs from the next time on; one
// removed meanwhile does not run. An exception thrown by a listener is logged and the others
// still run: a failing screen handler must not eat the press for the rest.
class UiEvent {
  public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id) { signal_.Disconnect(id); }
    void RemoveAllListeners() { signal_.DisconnectAll(); }
    void Invoke() { signal_.Raise(); }
    int listenerCount() const { return static_cast<int>(signal_.size()); }

  private:
    Signal<> signal_;
};

}  // namespace engine

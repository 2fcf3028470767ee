#pragma once
#include <functional>
#include <vector>

namespace engine {

// The listeners of a widget event (a button's click). A listener added while the event runs
// runs from the next time on; one removed meanwhile does not run. An exception thrown by a
// listener is logged and the others still run.
class UiEvent {
  public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void Invoke();
    int listenerCount() const;

  private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int lastId_ = 0;
    int running_ = 0;
};

}  // namespace engine

#include "engine/ui/UiEvent.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

int UiEvent::AddListener(std::function<void()> listener) {
    if (!listener) {
        // Nothing to call: it takes an id, as any listener does, and is gone at once.
        const int id = signal_.Connect([] {});
        signal_.Disconnect(id);
        return id;
    }
    return signal_.Connect([fn = std::move(listener)] {
        try {
            fn();
        } catch (const std::exception& e) { Log::Errorf("UI listener: {}", e.what()); }
    });
}

}  // namespace engine

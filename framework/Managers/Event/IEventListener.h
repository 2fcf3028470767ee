#pragma once
#include "framework/Managers/Event/EventKind.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace Framework::Managers::Event {

// Receives the events it registered for with the EventManager. `Sender` is the component that
// posted (or null), `Param` any engine object (in practice a transform, or null).
class IEventListener {
  public:
    virtual ~IEventListener() = default;
    virtual void OnEvent(EventKind Event_Type, engine::Component* Sender, engine::Object* Param) = 0;
};

}  // namespace Framework::Managers::Event

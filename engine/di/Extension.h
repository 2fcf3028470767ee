#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::di {

class Container;
struct TypeRecipe;

// An object the container made or holds as a shared instance, as extensions see it.
struct HeldObject {
    void* object;               // points at a `recipe->type`
    const TypeRecipe* recipe;
    Ref<Component> component;   // set when the object is a scene component
};

// Adds behaviour to a container; registered in order with Container::AddExtension and told of
// what happens to the container in that order (tear-down in reverse).
class Extension {
public:
    // The frame steps a container relays to its extensions.
    enum RelayKind : unsigned char { kTick = 1, kFixedTick = 2, kLateTick = 4 };

    virtual ~Extension() = default;
    virtual void OnAdded(Container&) {}
    virtual void OnHeld(const HeldObject&) {}
    virtual void OnInitialize(Container&) {}
    // The base versions mark the relay as unused, and the container stops calling it; an override
    // should not call them.
    virtual void Tick() { unusedTicks_ |= kTick; }
    virtual void FixedTick() { unusedTicks_ |= kFixedTick; }
    virtual void LateTick() { unusedTicks_ |= kLateTick; }
    virtual void OnDispose(Container&) {}

    // Whether the relays of `kinds` may do something now (an override not yet called may).
    virtual bool Relays(unsigned char kinds) const { return (kinds & ~unusedTicks_) != 0; }

protected:
    // Something new to relay: the root that drives the container, which passes over relays with
    // nothing to do, calls them again.
    void RelaysChanged();

private:
    friend class Container;
    Container* container_ = nullptr;
    unsigned char unusedTicks_ = 0;
};

}  // namespace engine::di

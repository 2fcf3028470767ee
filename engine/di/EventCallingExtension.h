#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Extension.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"

namespace engine::di {

// Lists what the container makes or holds that has a dispose operation, for the tear-down, and
// relays the container's frame steps to objects with the container's per-frame interfaces.
class EventCallingExtension final : public Extension {
public:
    void OnHeld(const HeldObject& h) override;
    void Tick() override;
    void FixedTick() override;
    void LateTick() override;
    bool Relays(unsigned char kinds) const override;
    // Dispose operations once each, the last made first.
    void OnDispose(Container&) override;

    size_t disposableCount() const { return disposables_.size(); }

    // One listed object; a scene component is skipped once destroyed.
    template <class I>
    struct Entry {
        I* target;
        Ref<Component> component;
        bool isComponent;
        bool alive() const { return !isComponent || component.alive(); }
    };

private:
    std::vector<Entry<IDisposable>> disposables_;
    std::vector<Entry<ITickable>> tickables_;
    std::vector<Entry<IFixedTickable>> fixedTickables_;
    std::vector<Entry<ILateTickable>> lateTickables_;
};

}  // namespace engine::di

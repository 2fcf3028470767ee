#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Extension.h"
#include "engine/di/IDisposable.h"

namespace engine::di {

// Lists what the container makes or holds that has a dispose operation, for the tear-down.
class EventCallingExtension final : public Extension {
  public:
    void OnHeld(const HeldObject& h) override;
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
};

}  // namespace engine::di

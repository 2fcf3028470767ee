#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/di/ContainerRoot.h"

namespace Framework::Utility {

// A scene component asks the loaded composition roots to fill what it needs. The container looks
// the component up by its dynamic type, so a call made from a shared base (BaseBehavior) injects
// the derived class's own needs; a container skips a component that is one of its shared
// instances.
class MonoInjectionExtension {
  public:
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static void Inject(T& component) { engine::di::ContainerRoot::InjectIntoAll(component); }
};

}  // namespace Framework::Utility

#pragma once
#include <cstddef>
#include <type_traits>

namespace engine {

class Resources;
class SceneManager;
class InputSystem;
class PhysicsWorld;
class PhysicsWorld2D;
class EventSystem;
class TweenModule;
class AudioModule;
class ImmediateGui;
class RenderWorld;
class Haptics;
class JavaBridge;
namespace di {
class ContainerRoots;
}
namespace http {
class HttpClient;
}
namespace ads {
class AdMediation;
}

template <class... M>
struct ModuleList {
    // Place of X in the list; the list's length when X is not in it.
    template <class X>
    static constexpr std::size_t IndexOf() {
        std::size_t i = 0;
        (void)((std::is_same_v<X, M> ? false : (++i, true)) && ...);
        return i;
    }
    static constexpr std::size_t size = sizeof...(M);
};

// The engine's modules in the order each phase of the frame runs them (Engine::Frame names the
// phases): input is read before the physics, the physics before the UI events, the tweens and
// the sound, the GUI pass and the container roots at the end. Modules outside the list (state
// kept per engine, by the framework or by tests) run after these, in the order they were made.
using ModuleOrder =
    ModuleList<Resources, SceneManager, InputSystem, PhysicsWorld, PhysicsWorld2D, EventSystem, http::HttpClient,
               ads::AdMediation, TweenModule, AudioModule, ImmediateGui, di::ContainerRoots, RenderWorld, Haptics, JavaBridge>;

template <class M>
inline constexpr std::size_t kModuleRank = ModuleOrder::IndexOf<M>();

}  // namespace engine

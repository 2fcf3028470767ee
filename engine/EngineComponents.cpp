// The engine's subsystems, each registering its own component classes. This file stands above
// every engine folder: it is the one place that names them all.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterPhysicsComponents();
void RegisterPhysics2DComponents();
void RegisterRenderComponents();
void RegisterUiComponents();
void RegisterServiceComponents();
void RegisterAudioComponents();
void RegisterInputComponents();

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Register<Transform>("Transform");
    RegisterPhysicsComponents();
    RegisterPhysics2DComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterServiceComponents();
    RegisterAudioComponents();
    RegisterInputComponents();
}

}  // namespace engine

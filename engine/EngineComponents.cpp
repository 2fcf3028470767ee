#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

// Each subsystem registers its component classes in a function of its own.
void RegisterCoreComponents() { ComponentRegistry::Register<Transform>("Transform"); }
void RegisterPhysicsComponents();
void RegisterRenderComponents();
void RegisterUiComponents();
void RegisterServiceComponents();
void RegisterAudioComponents();
void RegisterInputComponents();

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterServiceComponents();
    RegisterAudioComponents();
    RegisterInputComponents();
}

}  // namespace engine

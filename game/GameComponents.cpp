#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "game/Contexts/ContextMain.h"

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    Framework::RegisterComponents();
    engine::ComponentRegistry::Register<ContextMain>("ContextMain");
}

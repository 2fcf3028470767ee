#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "game/Common/StyleSwitcher.h"
#include "game/TMP_Tuthand.h"

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    Framework::RegisterComponents();
    engine::ComponentRegistry::Register<StyleSwitcher>("StyleSwitcher");
    engine::ComponentRegistry::Register<TMP_Tuthand>("TMP_Tuthand");
}

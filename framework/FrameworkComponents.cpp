#include "framework/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace Framework {

void RegisterComponents() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace Framework

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {}

}  // namespace engine

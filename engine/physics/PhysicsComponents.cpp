#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {}

}  // namespace engine

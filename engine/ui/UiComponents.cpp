#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterUiComponents() {}

}  // namespace engine

/*
 * Defines a registration function with an empty body, so calling it registers nothing.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterServiceComponents() {}

}  // namespace engine

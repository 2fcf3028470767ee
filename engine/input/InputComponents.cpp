/*
 * Registers nothing: the function has an empty body, so calling it has no effect.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterInputComponents() {}

}  // namespace engine

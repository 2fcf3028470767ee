#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() {}

}  // namespace engine

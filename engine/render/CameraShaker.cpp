/*
 * Hands its amplitude and duration to EffectWorld when asked to shake; the component holds
 * settings but no progress of a running shake.
 */
#include "engine/render/CameraShaker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/EffectWorld.h"

namespace engine {

void CameraShaker::Fields(FieldList& f) {
    f.Add("amplitude", &CameraShaker::amplitude);
    f.Add("duration", &CameraShaker::duration);
    f.Add("playOnEnable", &CameraShaker::playOnEnable);
}

void CameraShaker::Shake() { Engine::Current().Module<EffectWorld>().Shake(amplitude, duration); }

}  // namespace engine

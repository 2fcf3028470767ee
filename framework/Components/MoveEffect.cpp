/*
 * Starts the effect on enabling if playOnEnable is set; the virtual call reaches a derived class's
 * StartEffect.
 */
#include "framework/Components/MoveEffect.h"

#include "engine/assets/ComponentRegistry.h"

namespace Framework::Components {

void MoveEffect::Fields(engine::FieldList& f) { f.Add("playOnEnable", &MoveEffect::playOnEnable); }

void MoveEffect::OnEnable() {
    if (playOnEnable) StartEffect();
}

}  // namespace Framework::Components

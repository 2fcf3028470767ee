#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

// On an effect object; its own animation calls AnimationEnd when it is over.
class AnimationEffect : public engine::Behaviour {
  public:
    bool destroyAftherEnd = true;

    static void Fields(engine::FieldList& f);
    // Its state is its field.
    void Rewind() {}

    void AnimationEnd();
};

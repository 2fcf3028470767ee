#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace Framework::Common {

// Keeps its scene object across scene loads. With destroyDuplicates set, a copy that arrives with
// a reloaded scene while another one is alive removes its own object (at the end of the frame).
class DontDestroyOnLoad : public engine::Behaviour {
  public:
    bool destroyDuplicates = false;

    static void Fields(engine::FieldList& f) { f.Add("destroyDuplicates", &DontDestroyOnLoad::destroyDuplicates); }

  protected:
    void Awake() override;
};

}  // namespace Framework::Common

#pragma once
#include "engine/core/Behaviour.h"

// The pointing hand of the first run: shown once, hidden on every later run. The settings key
// "TuthandActive" holds 1 once it has been shown.
class TMP_Tuthand : public engine::Behaviour {
  public:
    static constexpr const char* kKey = "TuthandActive";

  protected:
    void Start() override;
};

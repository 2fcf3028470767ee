#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace engine {

// An animation controller's parameters, read by the frontend when it plays the controller's
// animations. Boolean parameters by name; a value set while the object is inactive is kept.
class Animator final : public Behaviour {
  public:
    std::string controller;  // the controller asset the frontend plays

    static void Fields(FieldList& f);

    void SetBool(const std::string& name, bool value);
    // False for a parameter never set.
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace engine

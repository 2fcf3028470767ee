#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

namespace engine {

// How the values of two touching materials are combined. When the two sides ask for different
// modes, the later one in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface of a collider. A JSON asset ("PhysicMaterials/Ice" -> PhysicMaterials/Ice.json):
//   {"dynamicFriction": 0.1, "staticFriction": 0.1, "bounciness": 0, "frictionCombine": "Minimum",
//    "bounceCombine": "Average"}
// Colliders without one behave as the default: friction 0.6, no bounce, both averaged.
// The solver uses one friction value per contact: the dynamic friction.
class PhysicMaterial final : public Asset {
  public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static std::shared_ptr<PhysicMaterial> LoadAsset(const AssetSource& source);
};

}  // namespace engine

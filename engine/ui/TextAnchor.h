#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Where text sits in its rectangle (or around its position, for 3D text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The editor field of a TextAnchor, read by name.
template <class C>
void AddTextAnchorField(FieldList& f, std::string name, TextAnchor C::*member) {
    f.Add(std::move(name), member,
          {{"UpperLeft", TextAnchor::UpperLeft},
           {"UpperCenter", TextAnchor::UpperCenter},
           {"UpperRight", TextAnchor::UpperRight},
           {"MiddleLeft", TextAnchor::MiddleLeft},
           {"MiddleCenter", TextAnchor::MiddleCenter},
           {"MiddleRight", TextAnchor::MiddleRight},
           {"LowerLeft", TextAnchor::LowerLeft},
           {"LowerCenter", TextAnchor::LowerCenter},
           {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine

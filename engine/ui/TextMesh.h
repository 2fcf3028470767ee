#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Text in the 3D world at its object's transform (hint numbers over blocks).
class TextMesh final : public Component {
  public:
    std::string text;
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::UpperLeft;
    // Drawn at its object's place in the world's xy plane, upright and unscaled, however its
    // parent turns or stretches (a number on a tilted block).
    bool keepUpright = false;

    static void Fields(FieldList& f);
};

}  // namespace engine

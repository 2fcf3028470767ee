#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/math/Bounds.h"

namespace engine {

class Texture;

// A rectangle of a texture shown in the world at `pixelsPerUnit`. By path:
//   "Sprites/star.png"  the whole image, pivot in the middle, 100 pixels a unit;
//   "Sprites/star"      Sprites/star.json when there is one:
//                       {"texture": "Sprites/sheet.png", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                        "pixelsPerUnit": 100}  (rect in pixels from the bottom left)
//                       else Sprites/star.png.
class Sprite final : public Asset {
  public:
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0, 0, 0, 0};   // x, y, width, height in pixels
    glm::vec2 pivot{0.5f, 0.5f};  // in the rectangle, 0…1 from the bottom left
    float pixelsPerUnit = 100;

    // Width and height in world units.
    glm::vec2 size() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
    // The sprite's box in its object's own space (flat in z).
    Bounds localBounds() const;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const glm::vec4& rect,
                                          const glm::vec2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    static std::shared_ptr<Sprite> LoadAsset(const AssetSource& source);
};

}  // namespace engine

/*
 * Adds the sprite fields to those of Renderer and computes the world box from the sprite's local
 * box, flips and transform. Without a sprite the box has zero size at the object's position.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::Fields(FieldList& f) {
    Renderer::Fields(f);
    f.Add("sprite", &SpriteRenderer::sprite);
    f.Add("color", &SpriteRenderer::color);
    f.Add("flipX", &SpriteRenderer::flipX);
    f.Add("flipY", &SpriteRenderer::flipY);
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform().position(), glm::vec3(0));
    Bounds local = sprite->localBounds();
    // Flipping mirrors about the pivot, not the sprite's middle: a centre at x 1 moves to -1, and
    // the size stays.
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine

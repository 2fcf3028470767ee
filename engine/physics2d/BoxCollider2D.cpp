/*
 * Registers the box's size and adds it to a Box2D body as a polygon fixture.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void BoxCollider2D::Fields(FieldList& f) {
    Collider2D::Fields(f);
    f.Add("size", &BoxCollider2D::size);
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const glm::vec2& centre, float angle,
                                        const glm::vec2& scale) const {
    // Half extents: size (2, 1) at scale (-1, 3) gives (1, 1.5).
    const glm::vec2 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec2(1e-3f));
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, {centre.x, centre.y}, angle);
    def.shape = &box;
    // Box2D clones the shape, so the local box may die here.
    return body.CreateFixture(&def);
}

}  // namespace engine

/*
 * Turns a radius, a centre in the body's frame and a world scale into a Box2D circle fixture; the
 * angle goes unused, since a turned circle is the same circle.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void CircleCollider2D::Fields(FieldList& f) {
    Collider2D::Fields(f);
    f.Add("radius", &CircleCollider2D::radius);
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const glm::vec2& centre, float,
                                           const glm::vec2& scale) const {
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    // Signs are dropped, so radius 0.5 at scale (-2, 1) gives 1; the floor keeps a zero radius
    // from reaching Box2D.
    circle.m_radius = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), 1e-4f);
    def.shape = &circle;
    return body.CreateFixture(&def);
}

}  // namespace engine

/*
 * Computes the 2D explosion force, searches a transform tree by name, and supplies random doubles
 * for the weighted picks.
 */
#include "framework/Utility/Extensions.h"

#include <chrono>

namespace Framework::Utility {

glm::vec2 Extensions::ExplosionForce2D(const glm::vec3& bodyPosition, float expForce, const glm::vec3& expPosition,
                                       float expRadius) {
    const glm::vec3 d = bodyPosition - expPosition;
    const float dist = glm::length(d);
    float falloff = 1 - dist / expRadius;
    // Beyond the radius the falloff is negative and would pull the body inwards.
    if (falloff <= 0) falloff = 0;
    // Almost at the centre there is no usable direction, so the force is zero; this also avoids
    // dividing by zero.
    const glm::vec3 n = dist > 1e-5f ? d / dist : glm::vec3(0);
    return {falloff * (n.x * expForce), falloff * (n.y * expForce)};
}

engine::Transform* Extensions::FindDeep(engine::Transform& obj, std::string_view id) {
    if (obj.gameObject().name() == id) return &obj;
    for (int i = 0; i < obj.childCount(); ++i)
        if (engine::Transform* t = FindDeep(obj.GetChild(i), id)) return t;
    return nullptr;
}

double Extensions::NextDouble() {
    static std::mt19937_64 _r(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 − 2^−53, below
    // 1.
    return static_cast<double>(_r() >> 11) * 0x1.0p-53;
}

}  // namespace Framework::Utility

/*
 * Stores an axis-aligned box as centre and half size, and works out its corners from these on
 * request. Growing and transforming go through the corners and back by FromMinMax.
 */
#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extents{0, 0, 0};  // half the size

    Bounds() = default;
    // Takes the full size: (2, 4, 6) is kept as extents (1, 2, 3).
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    // Points on a face count as inside.
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // A default Bounds is a point at the origin, so growing one keeps the origin in the box; start
    // from the first point instead.
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // The world box around this box's eight corners carried by `m`.
    Bounds Transformed(const glm::mat4& m) const {
        const glm::vec3 mn = min(), mx = max();
        glm::vec3 lo(0), hi(0);
        // The bits of i choose the corner: 5 is binary 101, so max x, min y, max z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
            const glm::vec3 w(m * glm::vec4(corner, 1));
            // The first corner replaces the zero start, which would otherwise pull the origin into
            // the box.
            lo = i == 0 ? w : glm::min(lo, w);
            hi = i == 0 ? w : glm::max(hi, w);
        }
        return FromMinMax(lo, hi);
    }
};

}  // namespace engine

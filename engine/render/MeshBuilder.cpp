/*
 * Appends shapes to a mesh as vertices with normals and texture coordinates plus indexed
 * triangles. Vertex and Triangle do the writing; flat shapes go through Face or Disc, round ones
 * describe a profile that Lathe turns about the y axis. Indices start from the mesh's current
 * size, so several pieces can share one mesh, as the cylinder's side and its two discs do. Bounds
 * are left to the caller.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Pushes to all three arrays together, so that one index is valid in each of them.
std::uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    mesh_.vertices.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// Callers may list corners in either order: the cross product is compared with outward and two
// corners are swapped if they disagree. Only the direction of outward matters, not its length. All
// three vertices must already exist.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    const glm::vec3& pa = mesh_.vertices[a];
    const glm::vec3 n = glm::cross(mesh_.vertices[b] - pa, mesh_.vertices[c] - pa);
    if (glm::dot(n, n) < 1e-20f) return;  // degenerate (a pole of a sphere)
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
}

void MeshBuilder::Face(const glm::vec3& c, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v, float hu, float hv) {
    // Corners run lower left, lower right, upper right, upper left. For the cube's -z face, i0 is
    // (-0.5, -0.5, -0.5) and i2 is (0.5, 0.5, -0.5).
    const std::uint32_t i0 = Vertex(c - u * hu - v * hv, n, {0, 0});
    const std::uint32_t i1 = Vertex(c + u * hu - v * hv, n, {1, 0});
    const std::uint32_t i2 = Vertex(c + u * hu + v * hv, n, {1, 1});
    const std::uint32_t i3 = Vertex(c - u * hu + v * hv, n, {0, 1});
    Triangle(i0, i2, i1, n);
    Triangle(i0, i3, i2, n);
}

// Six separate faces give 24 vertices rather than 8, because each corner needs three different
// normals for the edges to look sharp.
void MeshBuilder::Cube() {
    const float h = 0.5f;
    Face({0, 0, -h}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, h, h);
    Face({0, 0, h}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, h, h);
    Face({h, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, h, h);
    Face({-h, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, h, h);
    Face({0, h, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, h, h);
    Face({0, -h, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, h, h);
}

// Needs at least two profile entries, because the v coordinate divides by rings - 1. List the
// rings from bottom to top to make v grow upwards; v follows the ring number, not the height.
void MeshBuilder::Lathe(int segments, const std::vector<glm::vec4>& profile) {
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        const glm::vec4& p = profile[static_cast<size_t>(r)];
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1 instead of 0, so the texture does not run backwards across the closing segment. With
        // 24 segments a ring has 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            glm::vec3 n(p.z * ca, p.w, p.z * sa);
            if (glm::dot(n, n) > 0) n = glm::normalize(n);
            Vertex({p.x * ca, p.y, p.x * sa}, n,
                   {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings - 1)});
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + 1, c = a + stride, d = a + stride + 1;
            // The summed normals point out of the band at this quad, which is enough for Triangle
            // to choose the winding. Where a ring has radius 0, as at the bottom of a sphere, a
            // and b coincide and the first triangle is dropped.
            const glm::vec3 out = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c] + mesh_.normals[d];
            Triangle(a, b, d, out);
            Triangle(a, d, c, out);
        }
    }
}

// The rim has its own vertices with the disc's flat normal, so a cylinder's edge stays sharp. The
// listed order faces down; for facing = 1 Triangle swaps it.
void MeshBuilder::Disc(int segments, float radius, float y, float facing) {
    const glm::vec3 n(0, facing, 0);
    const std::uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1, n);
}

void MeshBuilder::Sphere(int segments, int rings) {
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom pole
        // The unit circle gives both position and normal. With 16 rings, r = 8 gives ny = 0 and nr
        // = 1: the equator, radius 0.5 at y = 0.
        const float ny = -std::cos(t), nr = std::sin(t);
        profile.push_back({0.5f * nr, 0.5f * ny, nr, ny});
    }
    Lathe(segments, profile);
}

// Two quarter circles, each with its own ring at the joint. Lathe joins the rings at y = -0.5 and
// y = 0.5, and that single band is the straight side. With capRings = 8 there are 18 rings, so the
// side takes 1/17 of the texture's height.
void MeshBuilder::Capsule(int segments, int capRings) {
    std::vector<glm::vec4> profile;
    const float r = 0.5f, half = 0.5f;  // hemisphere centres at y = -0.5 and 0.5
    for (int i = 0; i <= capRings; ++i) {
        const float t = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings);
        const float ny = -std::cos(t), nr = std::sin(t);
        profile.push_back({r * nr, -half + r * ny, nr, ny});
    }
    for (int i = 0; i <= capRings; ++i) {
        const float t = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings);
        const float ny = std::sin(t), nr = std::cos(t);
        profile.push_back({r * nr, half + r * ny, nr, ny});
    }
    Lathe(segments, profile);
}

void MeshBuilder::Cylinder(int segments) {
    Lathe(segments, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
    Disc(segments, 0.5f, 1, 1);
    Disc(segments, 0.5f, -1, -1);
}

void MeshBuilder::Quad() { Face({0, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0.5f, 0.5f); }

void MeshBuilder::Plane(int cells) {
    const glm::vec3 n(0, 1, 0);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells),
                        v = static_cast<float>(z) / static_cast<float>(cells);
            // The grid spans -5 to 5 whatever the cell count; with 10 cells, x = 3 gives u = 0.3
            // and position -2.
            Vertex({-5 + 10 * u, 0, -5 + 10 * v}, n, {u, v});
        }
    const std::uint32_t stride = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(z) * stride + static_cast<std::uint32_t>(x);
            Triangle(a, a + 1, a + stride + 1, n);
            Triangle(a, a + stride + 1, a + stride, n);
        }
}

void MeshBuilder::Star() {
    const float outer = 0.5f, inner = outer * 0.381966f, half = 0.1f;
    glm::vec2 rim[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees and steps by 36, so rim[0] is the upper tip (0, 0.5). Even entries
        // are tips and odd ones the notches between them.
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        rim[i] = {r * std::cos(a), r * std::sin(a)};
    }
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(0, 0, side);
        const std::uint32_t centre = Vertex({0, 0, side * half}, n, {0.5f, 0.5f});
        const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (const glm::vec2& p : rim) Vertex({p.x, p.y, side * half}, n, {0.5f + p.x, 0.5f + p.y});
        // The modulo joins rim point 9 back to point 0. No repeated seam vertex is needed, as the
        // texture is laid flat across the face.
        for (std::uint32_t i = 0; i < 10; ++i) Triangle(centre, first + i, first + (i + 1) % 10, n);
    }
    for (int i = 0; i < 10; ++i) {
        const glm::vec2 a = rim[i], b = rim[(i + 1) % 10];
        const glm::vec2 mid = (a + b) * 0.5f;
        glm::vec3 n = glm::normalize(glm::vec3(b.y - a.y, a.x - b.x, 0));
        // The edge's perpendicular may point either way; the star is centred on the origin, so the
        // edge's midpoint tells which way is out.
        if (glm::dot(glm::vec2(n), mid) < 0) n = -n;
        const std::uint32_t i0 = Vertex({a.x, a.y, -half}, n, {0, 0});
        const std::uint32_t i1 = Vertex({b.x, b.y, -half}, n, {1, 0});
        const std::uint32_t i2 = Vertex({b.x, b.y, half}, n, {1, 1});
        const std::uint32_t i3 = Vertex({a.x, a.y, half}, n, {0, 1});
        Triangle(i0, i1, i2, n);
        Triangle(i0, i2, i3, n);
    }
}

}  // namespace engine

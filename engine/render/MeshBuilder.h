#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;

// Fills a mesh with the built-in shapes, in the sizes level content is made for: cube 1, sphere diameter 1, capsule and
// cylinder 2 high and 1 across (along y), quad 1 x 1 facing -z, plane 10 x 10 facing +y, and a
// five-pointed star prism (outer radius 0.5, 0.2 deep, a point up, facing -z).
class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    void Cube();
    void Sphere(int segments = 24, int rings = 16);
    void Capsule(int segments = 24, int capRings = 8);
    void Cylinder(int segments = 24);
    void Quad();
    void Plane(int cells = 10);
    void Star();

  private:
    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
    // Winds the triangle so that its front faces `outward`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);
    // A rectangle with its own four vertices: u to the right and v up as seen from the front.
    void Face(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& u, const glm::vec3& v, float halfU, float halfV);
    // Rings of vertices around the y axis joined by triangles; each profile entry is one ring:
    // (radius, y, normal's radial part, normal's y part).
    void Lathe(int segments, const std::vector<glm::vec4>& profile);
    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(int segments, float radius, float y, float facing);

    Mesh& mesh_;
};

}  // namespace engine

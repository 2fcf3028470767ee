#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/math/Bounds.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Quad, Plane, Star };

// Triangles in the object's own space. A front face winds so that cross(b - a, c - a) points out
// of it (clockwise as seen from the front in the world's axes; the frontend's z flip makes it
// counter-clockwise for OpenGL).
//
// Loaded by path: "builtin:Cube" (and Sphere, Capsule, Cylinder, Quad, Plane, Star) or an OBJ file
// of the assets folder ("Meshes/rock" -> Meshes/rock.obj; its right-handed x is mirrored).
class Mesh final : public Asset {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;  // three indices per triangle
    Bounds bounds;

    void RecalculateBounds();
    // Smooth normals from the triangles around each vertex.
    void RecalculateNormals();
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    static std::shared_ptr<Mesh> LoadAsset(const AssetSource& source);
    // The built-in mesh, loaded once through the running engine's resources.
    static std::shared_ptr<Mesh> Builtin(PrimitiveType type);
    // A new mesh of the built-in kind (not shared).
    static std::shared_ptr<Mesh> Make(PrimitiveType type);
};

}  // namespace engine

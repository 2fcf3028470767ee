/*
 * Makes meshes from built-in shapes or OBJ files and derives their bounds and normals. Builtin
 * turns a type into a "builtin:" path and asks the resources for it; LoadAsset recognises that
 * prefix and hands over to Make, and other paths go to ObjReader.
 */
#include "engine/render/Mesh.h"

#include <filesystem>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/ObjReader.h"

namespace engine {

namespace {
constexpr const char* kBuiltinPrefix = "builtin:";

struct BuiltinName {
    const char* name;
    PrimitiveType type;
};
// Maps names to types in both directions. A new PrimitiveType needs a row here and a case in Make,
// which would otherwise return an empty mesh.
constexpr BuiltinName kBuiltins[] = {
    {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
    {"Cylinder", PrimitiveType::Cylinder}, {"Quad", PrimitiveType::Quad},     {"Plane", PrimitiveType::Plane},
    {"Star", PrimitiveType::Star},
};
}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box of a mesh
    // that lies away from it.
    glm::vec3 mn = vertices.front(), mx = vertices.front();
    for (const glm::vec3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3& a = vertices[triangles[i]];
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in the sum. Legs of 2 and 2 add a vector of length 4, legs of 1 and
        // 1 a vector of length 1.
        const glm::vec3 n = glm::cross(vertices[triangles[i + 1]] - a, vertices[triangles[i + 2]] - a);
        for (size_t k = 0; k < 3; ++k) normals[triangles[i + k]] += n;
    }
    // A vertex that no triangle uses, or whose sum cancels out, keeps a zero normal, since
    // normalizing it would divide by zero.
    for (glm::vec3& n : normals)
        if (glm::dot(n, n) > 0) n = glm::normalize(n);
}

std::shared_ptr<Mesh> Mesh::Make(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    switch (type) {
        case PrimitiveType::Cube:
            b.Cube();
            break;
        case PrimitiveType::Sphere:
            b.Sphere();
            break;
        case PrimitiveType::Capsule:
            b.Capsule();
            break;
        case PrimitiveType::Cylinder:
            b.Cylinder();
            break;
        case PrimitiveType::Quad:
            b.Quad();
            break;
        case PrimitiveType::Plane:
            b.Plane();
            break;
        case PrimitiveType::Star:
            b.Star();
            break;
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Builtin(PrimitiveType type) {
    for (const auto& b : kBuiltins)
        if (b.type == type) return Resources::Load<Mesh>(std::string(kBuiltinPrefix) + b.name);
    throw Error("unknown built-in mesh");
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const AssetSource& source) {
    const std::string& path = source.resourcePath;
    if (path.rfind(kBuiltinPrefix, 0) == 0) {
        // "builtin:Cube" leaves "Cube"; the comparison below is case-sensitive.
        const std::string name = path.substr(std::string(kBuiltinPrefix).size());
        for (const auto& b : kBuiltins)
            if (name == b.name) return Make(b.type);
        std::string all;
        for (const auto& b : kBuiltins) all += (all.empty() ? "" : ", ") + std::string(b.name);
        throw ContentError("\"" + path + "\": no such built-in mesh (there are " + all + ")");
    }
    // "Meshes/rock" and "Meshes/rock.obj" are one mesh, read once.
    if (std::filesystem::path(path).extension().empty()) return Resources::Load<Mesh>(path + ".obj");
    auto m = std::make_shared<Mesh>();
    ObjReader::Read(source.File(".obj"), source.Shown(".obj"), *m);
    return m;
}

}  // namespace engine

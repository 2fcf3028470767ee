#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Mesh;

// Reads Wavefront OBJ geometry (v, vt, vn, f; polygons become fans; negative indices count from
// the end). Mirrors x into the world's left-handed axes and keeps the faces' front side.
class ObjReader {
  public:
    // A bad file is a ContentError naming it and the line.
    static void Read(const std::filesystem::path& file, const std::string& shown, Mesh& out);
};

}  // namespace engine

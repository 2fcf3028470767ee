/*
 * Reads an OBJ text file into a mesh, one statement a line. Positions, texture coordinates and
 * normals collect in ObjLists; each face corner then picks from them and becomes a mesh vertex,
 * shared by corners with the same three indices. Only what faces refer to reaches the mesh. Errors
 * are ContentErrors that give the file, and those found in a statement also give its line.
 */
#include "engine/render/ObjReader.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileRead.h"
#include "engine/core/NumberText.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
struct Reader {
    const std::string& shown;
    int line = 0;
    [[noreturn]] void Fail(const std::string& why) const {
        throw ContentError(shown + ": line " + std::to_string(line) + ": " + why);
    }
    float Number(std::istringstream& in, const char* what) const {
        std::string tok;
        if (!(in >> tok)) Fail(std::string("missing ") + what);
        return Parse(tok);
    }
    float Parse(const std::string& tok) const {
        float v = 0;
        if (!engine::ReadFloat(tok, v)) Fail("\"" + tok + "\" is not a number");
        return v;
    }
    // An index of a list of `count`, 1-based or negative from the end; 0 when absent.
    int Index(const std::string& tok, int count, const char* what) const {
        if (tok.empty()) return 0;
        int v = 0;
        const auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
        if (r.ec != std::errc() || r.ptr != tok.data() + tok.size() || v == 0)
            Fail("bad " + std::string(what) + " index \"" + tok + "\"");
        // Negative indices count back from the latest entry: with 8 entries, -1 is 8 and -8 is 1,
        // while -9 gives 0 and is refused below. The count is what has been read so far, so a face
        // cannot refer to later lines.
        const int i = v < 0 ? count + v + 1 : v;
        if (i < 1 || i > count) Fail(std::string(what) + " index " + tok + " is out of range");
        return i;
    }
};

// What the file has listed so far, and the mesh's corners made of it.
struct ObjLists {
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> tex;
    // Resolved (position, texture, normal) indices to the mesh vertex made for them; 0 stands for
    // an absent part.
    std::map<std::tuple<int, int, int>, std::uint32_t> made;
    bool anyNormal = false;
};

// One corner "v", "v/t", "v//n" or "v/t/n": the mesh's vertex for it, made on first use.
std::uint32_t ObjCorner(const std::string& tok, Reader& r, ObjLists& l, Mesh& out) {
    std::string parts[3];
    size_t at = 0;
    // "7//3" splits into "7", "" and "3"; a plain "7" leaves the last two empty, which Index
    // reports as 0.
    for (int k = 0; k < 3; ++k) {
        const size_t slash = tok.find('/', at);
        parts[k] = tok.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    const int vi = r.Index(parts[0], static_cast<int>(l.pos.size()), "vertex");
    if (vi == 0) r.Fail("a face corner needs a vertex index");
    const int ti = r.Index(parts[1], static_cast<int>(l.tex.size()), "texture");
    const int ni = r.Index(parts[2], static_cast<int>(l.nrm.size()), "normal");
    const auto key = std::make_tuple(vi, ti, ni);
    // One position used with two texture coordinates or normals must become two vertices, because
    // a mesh has a single index for all its arrays.
    auto it = l.made.find(key);
    if (it == l.made.end()) {
        out.vertices.push_back(l.pos[static_cast<size_t>(vi - 1)]);
        out.uv.push_back(ti ? l.tex[static_cast<size_t>(ti - 1)] : glm::vec2(0));
        out.normals.push_back(ni ? l.nrm[static_cast<size_t>(ni - 1)] : glm::vec3(0));
        l.anyNormal = l.anyNormal || ni != 0;
        it = l.made.emplace(key, static_cast<std::uint32_t>(out.vertices.size() - 1)).first;
    }
    return it->second;
}

// "f" and its corners, as a fan of triangles.
void ObjFace(std::istringstream& ls, Reader& r, ObjLists& l, Mesh& out) {
    std::vector<std::uint32_t> poly;
    std::string tok;
    while (ls >> tok) poly.push_back(ObjCorner(tok, r, l, out));
    if (poly.size() < 3) r.Fail("a face needs at least three corners");
    // Mirroring x turned the winding round; swap back so the front stays the front.
    for (size_t k = 1; k + 1 < poly.size(); ++k) out.triangles.insert(out.triangles.end(), {poly[0], poly[k + 1], poly[k]});
}
}  // namespace

void ObjReader::Read(const std::filesystem::path& file, const std::string& shown, Mesh& out) {
    std::istringstream in(ReadFileAs<ContentError>(file, FileKinds::kMesh, shown));
    Reader r{shown};
    ObjLists l;
    // Old contents are replaced. A parse error further on leaves the mesh partly filled;
    // Mesh::LoadAsset passes in a new one, which is dropped when the error passes through.
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.triangles.clear();
    std::string text;
    while (std::getline(in, text)) {
        // Counted before blank and comment lines are skipped, so messages match the line seen in
        // an editor.
        ++r.line;
        if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream ls(text);
        std::string kind;
        if (!(ls >> kind)) continue;
        if (kind == "v") {
            const float x = r.Number(ls, "x"), y = r.Number(ls, "y"), z = r.Number(ls, "z");
            l.pos.push_back({-x, y, z});  // right-handed file, left-handed world
        } else if (kind == "vt") {
            const float u = r.Number(ls, "u");
            std::string rest;
            // The second coordinate is optional and defaults to 0; anything after it is ignored.
            const float v = ls >> rest ? r.Parse(rest) : 0.0f;
            l.tex.push_back({u, v});
        } else if (kind == "vn") {
            const float x = r.Number(ls, "x"), y = r.Number(ls, "y"), z = r.Number(ls, "z");
            // Normals are mirrored in x like the positions, or lighting would come from the wrong
            // side.
            l.nrm.push_back({-x, y, z});
        } else if (kind == "f") {
            ObjFace(ls, r, l, out);
        }
        // Other statements (o, g, s, usemtl, mtllib, …) carry nothing the mesh needs.
    }
    if (out.triangles.empty()) throw ContentError(shown + ": no faces");
    // Decided by what the faces use, not by "vn" lines alone. A single corner with a normal is
    // enough to keep the file's normals. This must follow the faces, since the normals are summed
    // from the finished triangles.
    if (!l.anyNormal) out.RecalculateNormals();
    out.RecalculateBounds();
}

}  // namespace engine

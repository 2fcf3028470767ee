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
        const int i = v < 0 ? count + v + 1 : v;
        if (i < 1 || i > count) Fail(std::string(what) + " index " + tok + " is out of range");
        return i;
    }
};
}  // namespace

void ObjReader::Read(const std::filesystem::path& file, const std::string& shown, Mesh& out) {
    std::istringstream in(ReadFileAs<ContentError>(file, FileKinds::kMesh, shown));
    Reader r{shown};
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> tex;
    std::map<std::tuple<int, int, int>, std::uint32_t> made;
    bool anyNormal = false;
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.triangles.clear();
    std::string text;
    while (std::getline(in, text)) {
        ++r.line;
        if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream ls(text);
        std::string kind;
        if (!(ls >> kind)) continue;
        if (kind == "v") {
            const float x = r.Number(ls, "x"), y = r.Number(ls, "y"), z = r.Number(ls, "z");
            pos.push_back({-x, y, z});  // right-handed file, left-handed world
        } else if (kind == "vt") {
            const float u = r.Number(ls, "u");
            std::string rest;
            const float v = ls >> rest ? r.Parse(rest) : 0.0f;
            tex.push_back({u, v});
        } else if (kind == "vn") {
            const float x = r.Number(ls, "x"), y = r.Number(ls, "y"), z = r.Number(ls, "z");
            nrm.push_back({-x, y, z});
        } else if (kind == "f") {
            std::vector<std::uint32_t> poly;
            std::string tok;
            while (ls >> tok) {
                std::string parts[3];
                size_t at = 0;
                for (int k = 0; k < 3; ++k) {
                    const size_t slash = tok.find('/', at);
                    parts[k] = tok.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
                    if (slash == std::string::npos) break;
                    at = slash + 1;
                }
                const int vi = r.Index(parts[0], static_cast<int>(pos.size()), "vertex");
                if (vi == 0) r.Fail("a face corner needs a vertex index");
                const int ti = r.Index(parts[1], static_cast<int>(tex.size()), "texture");
                const int ni = r.Index(parts[2], static_cast<int>(nrm.size()), "normal");
                const auto key = std::make_tuple(vi, ti, ni);
                auto it = made.find(key);
                if (it == made.end()) {
                    out.vertices.push_back(pos[static_cast<size_t>(vi - 1)]);
                    out.uv.push_back(ti ? tex[static_cast<size_t>(ti - 1)] : glm::vec2(0));
                    out.normals.push_back(ni ? nrm[static_cast<size_t>(ni - 1)] : glm::vec3(0));
                    anyNormal = anyNormal || ni != 0;
                    it = made.emplace(key, static_cast<std::uint32_t>(out.vertices.size() - 1)).first;
                }
                poly.push_back(it->second);
            }
            if (poly.size() < 3) r.Fail("a face needs at least three corners");
            // Mirroring x turned the winding round; swap back so the front stays the front.
            for (size_t k = 1; k + 1 < poly.size(); ++k)
                out.triangles.insert(out.triangles.end(), {poly[0], poly[k + 1], poly[k]});
        }
        // Other statements (o, g, s, usemtl, mtllib, …) carry nothing the mesh needs.
    }
    if (out.triangles.empty()) throw ContentError(shown + ": no faces");
    if (!anyNormal) out.RecalculateNormals();
    out.RecalculateBounds();
}

}  // namespace engine

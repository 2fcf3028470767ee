/*
 * Turns JSON lists and strings into floats, rotations and colours, and tracks one document's ids,
 * references and object count while it is read. References are handled in two steps: field readers
 * queue them with the place they were found, and ResolveReferences fills them once the ids are
 * declared. Rejected values go through Fail, which throws with the file and the current place.
 */
#include "engine/assets/FieldCodec.h"

#include <cstdlib>

#include "engine/assets/Cloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

void ReadContext::Fail(const std::string& reason) const {
    throw ContentError(file_ + ": " + (place.empty() ? "" : place + ": ") + reason);
}

// The map keeps a bare pointer, so the object must stay alive and in place until ResolveReferences
// has run.
void ReadContext::DeclareId(const std::string& id, SceneObject& o) {
    if (!ids_.emplace(id, &o).second) Fail("the id \"" + id + "\" is used twice");
}

// The total runs across calls, and reaching the cap exactly still passes.
void ReadContext::CountObjects(size_t n) {
    objects_ += n;
    if (objects_ > Cloner::kMaxObjects)
        Fail("the document expands into more than " + std::to_string(Cloner::kMaxObjects) + " objects");
}

// Resolvers may hold the address of the field they fill, so lists and objects must not move before
// this runs. Restoring the saved place makes a failure name the referring field, not the last one
// read.
void ReadContext::ResolveReferences() {
    for (auto& p : pending_) {
        place = p.place;
        auto it = ids_.find(p.id);
        if (it == ids_.end()) Fail("dangling reference: no object has the id \"" + p.id + "\"");
        try {
            // A ContentError already carries its own message and passes unchanged; other
            // exceptions gain the file, place and id here.
            p.resolve(*it->second, p.component);
        } catch (const ContentError&) { throw; } catch (const std::exception& e) {
            Fail(std::string("reference to \"") + p.id + "\": " + e.what());
        }
    }
    pending_.clear();
    place.clear();
}

void ReadNumbers(const Json& j, float* out, int n, ReadContext& c) {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        c.Fail("expected a list of " + std::to_string(n) + " numbers, got " +
               (j.is_array() ? "a list of " + std::to_string(j.size()) : std::string(JsonKind(j))));
    for (int i = 0; i < n; ++i) {
        const Json& item = j[static_cast<size_t>(i)];
        if (!item.is_number())
            c.Fail("expected a list of " + std::to_string(n) + " numbers, item " + std::to_string(i) + " is " + JsonKind(item));
        // Going through double lets 1e39 be reported as out of range instead of turning into a
        // float infinity.
        const auto v = CheckedNumber<float>(item.get<double>());
        if (!v)
            c.Fail("item " + std::to_string(i) + ": the number " + item.dump() + " is out of range (" + NumberRange<float>() +
                   ")");
        out[i] = *v;
    }
}

void FieldCodec<glm::quat>::Read(const Json& j, glm::quat& v, ReadContext& c) {
    if (j.is_array() && j.size() == 3) {
        glm::vec3 e;
        ReadNumbers(j, &e[0], 3, c);
        v = Euler(e);
        return;
    }
    if (j.is_array() && j.size() == 4) {
        float q[4];
        ReadNumbers(j, q, 4, c);
        // The document puts w last but the glm constructor takes it first, so [0, 0, 0, 2] becomes
        // w = 2 and normalises to the identity.
        v = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
        return;
    }
    c.Fail(std::string("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w], got ") +
           (j.is_array() ? "a list of " + std::to_string(j.size()) : std::string(JsonKind(j))));
}

void FieldCodec<Color>::Read(const Json& j, Color& v, ReadContext& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Digits are checked first because strtol would quietly read a bad pair as 0.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        auto byte = [&](size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
        // "#FF8000" gives 255/255 = 1, 128/255 ≈ 0.502 and 0, with alpha 1 because only the
        // nine-character form carries it.
        v = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float f[4] = {1, 1, 1, 1};
        ReadNumbers(j, f, static_cast<int>(j.size()), c);
        v = {f[0], f[1], f[2], f[3]};
        return;
    }
    c.Fail(std::string("expected a colour [r, g, b, a] or \"#RRGGBB\", got ") + JsonKind(j));
}

}  // namespace engine

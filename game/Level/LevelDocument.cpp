/*
 * Converts a level between its JSON document and the items the editor works on. Reading checks the
 * parts it knows and throws at the first bad one, naming the document and the place; unknown keys
 * are kept aside and written back, except under "verify", where they are errors. An item keeps its
 * template overrides as raw JSON in `set`, and the functions for hint, speed, path and hinge
 * limits work on that JSON directly, the getters falling back to defaults. FromJson builds the
 * document, ToJson reverses it, and the text functions wrap these two.
 */
#include "game/Level/LevelDocument.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/assets/DocumentReader.h"
#include "engine/core/Error.h"

using engine::Json;

namespace {

// Six characters long. ReadItem cuts the kind off with that number written out, so the two must
// change together.
constexpr const char* kItemsPrefix = "Items/";

// Numbers as the level script writes them: three decimals, whole numbers without a point.
Json Num(double v) {
    // 1.23456 becomes 1.235, and 2.0004 becomes the whole number 2. A tiny negative such as
    // -0.0001 comes out as plain 0. The limit of 1e15 keeps the cast within the range of long
    // long.
    const double r = std::round(v * 1000.0) / 1000.0;
    if (r == std::floor(r) && std::fabs(r) < 1e15) return static_cast<long long>(r);
    return r;
}

Json Vec3(glm::dvec2 v, double z) { return Json::array({Num(v.x), Num(v.y), Num(z)}); }

// Checked access to JSON values: each function returns the value or throws through Fail, with a
// place such as "object.children[2].scale[0]". It holds `shown` by reference, so the string must
// outlive the reader.
struct Reader {
    const std::string& shown;
    [[noreturn]] void Fail(const std::string& place, const std::string& why) const {
        throw engine::ContentError(shown + ": " + place + ": " + why);
    }
    double Number(const Json& j, const std::string& place) const {
        if (!j.is_number()) Fail(place, std::string("expected a number, got ") + engine::JsonKind(j));
        const double v = j.get<double>();
        if (!std::isfinite(v)) Fail(place, "expected a finite number");
        return v;
    }
    std::string String(const Json& j, const std::string& place) const {
        if (!j.is_string()) Fail(place, std::string("expected a string, got ") + engine::JsonKind(j));
        return j.get<std::string>();
    }
    const Json& List(const Json& j, const std::string& place) const {
        if (!j.is_array()) Fail(place, std::string("expected a list, got ") + engine::JsonKind(j));
        return j;
    }
    // [x, y] or [x, y, z]; z (when missing, `z`) goes to `zOut`.
    glm::dvec2 Vec(const Json& j, const std::string& place, double z, double& zOut) const {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(place, "expected a list of two or three numbers");
        const glm::dvec2 v{Number(j[0], place + "[0]"), Number(j[1], place + "[1]")};
        zOut = j.size() == 3 ? Number(j[2], place + "[2]") : z;
        return v;
    }
};

}  // namespace

// 0 means no hint. A number that is not stored as an integer, even 2.0, also reads as none.
int LevelItem::Hint() const {
    if (auto it = set.find("HintView"); it != set.end() && it->is_object())
        if (auto n = it->find("numberOfHit"); n != it->end() && n->is_number_integer()) return n->get<int>();
    return 0;
}

void LevelItem::SetHint(int n) {
    if (n > 0) {
        set["HintView"]["numberOfHit"] = n;
        return;
    }
    // Zero or less removes the hint, and the whole HintView entry once nothing else is left in it,
    // so that no empty override is written. Other fields of the entry stay.
    if (auto it = set.find("HintView"); it != set.end()) {
        it->erase("numberOfHit");
        if (it->empty()) set.erase("HintView");
    }
}

glm::dvec2 LevelItem::Size() const { return scale ? *scale : DefaultItemSize(kind); }

// A mover's speed along its path or a beam's turn about z, the third number of its vector. Without
// an override the answer is 1.5 or 1; items that are neither give 0.
double LevelItem::Speed() const {
    if (IsMover()) {
        auto it = set.find("PositionPingPongChanger");
        if (it != set.end() && it->contains("moveSpeed")) return (*it)["moveSpeed"].get<double>();
        return 1.5;
    }
    if (IsBeam()) {
        auto it = set.find("SmoothRotation");
        if (it != set.end() && it->contains("rotationVector")) return (*it)["rotationVector"][2].get<double>();
        return 1;
    }
    return 0;
}

void LevelItem::SetSpeed(double speed) {
    // A mover drops the sign, while a beam keeps it as the direction of its turn: -2 is stored as
    // 2 for the one and as [0, 0, -2] for the other.
    if (IsMover()) set["PositionPingPongChanger"]["moveSpeed"] = Num(std::fabs(speed));
    if (IsBeam()) set["SmoothRotation"]["rotationVector"] = Json::array({0, 0, Num(speed)});
}

// The ends lie at equal distances on both sides of the position. Only the length of the offset is
// used; the direction comes from the rotation. A MovingPlatform at the origin with its default
// turn of -90 and no override has length 2 and direction (1, 0), so its ends are (-2, 0) and (2,
// 0).
std::pair<glm::dvec2, glm::dvec2> LevelItem::MoverEnds() const {
    glm::dvec2 half{0, 2};
    if (auto it = set.find("PositionPingPongChanger"); it != set.end() && it->contains("maxPosOffset")) {
        const Json& m = (*it)["maxPosOffset"];
        half = {m[0].get<double>(), m[1].get<double>()};
    } else if (kind == "MovingPlatform") {
        half = {2, 0};
    }
    // It heads along its local y first: that end is `b`.
    const double r = glm::radians(rotation);
    const glm::dvec2 along{-std::sin(r), std::cos(r)};
    const double len = std::hypot(half.x, half.y);
    return {position - along * len, position + along * len};
}

// The reverse of MoverEnds. For ends (0, 0) and (4, 0), d is (2, 0), the position becomes (2, 0),
// the rotation -90, and the bounds run from -2 to 2 on x and stay 0 on y. Swapping the ends keeps
// the bounds but turns the item by half a circle.
void LevelItem::SetMoverEnds(glm::dvec2 a, glm::dvec2 b) {
    const glm::dvec2 d = (b - a) * 0.5;
    position = a + d;
    rotation = std::round(glm::degrees(std::atan2(-d.x, d.y)) * 1000.0) / 1000.0;
    // The bounds are per axis of the level, around the start.
    const Json hi = Json::array({Num(std::fabs(d.x)), Num(std::fabs(d.y)), 0});
    const Json lo = Json::array({Num(-std::fabs(d.x)), Num(-std::fabs(d.y)), 0});
    Json& p = set["PositionPingPongChanger"];
    p["minPosOffset"] = lo;
    p["maxPosOffset"] = hi;
    // An item given a path for the first time gets the speed that Speed already reports for it; a
    // speed set before is kept.
    if (!p.contains("moveSpeed")) p["moveSpeed"] = 1.5;
}

std::pair<double, double> LevelItem::HingeLimits() const {
    // The templates' limits: a trapdoor swings down a quarter turn, a seesaw tips up to 40 degrees.
    std::pair<double, double> l = kind == "Trapdoor" ? std::pair{-90.0, 0.0}
                                  : kind == "Seesaw" ? std::pair{0.0, 40.0}
                                                     : std::pair{0.0, 0.0};
    // Each limit is replaced on its own: a Seesaw that sets only maxAngle to 20 gets 0 to 20. A
    // value that is not a number leaves the default.
    if (auto it = set.find("HingeJoint"); it != set.end() && it->is_object()) {
        if (auto lo = it->find("minAngle"); lo != it->end() && lo->is_number()) l.first = lo->get<double>();
        if (auto hi = it->find("maxAngle"); hi != it->end() && hi->is_number()) l.second = hi->get<double>();
    }
    return l;
}

// The arguments may come in either order: 40 and 0 are stored as a minimum of 0 and a maximum of
// 40.
void LevelItem::SetHingeLimits(double lowest, double highest) {
    Json& h = set["HingeJoint"];
    h["minAngle"] = Num(std::min(lowest, highest));
    h["maxAngle"] = Num(std::max(lowest, highest));
}

bool ResizableKind(const std::string& kind) { return kind != "Hero" && kind != "TntBlock" && kind != "Weight"; }

// The size reported for an item that has no scale of its own. A kind not named here gets 1 by 1.
glm::dvec2 DefaultItemSize(const std::string& kind) {
    if (kind == "DestroyableBlock" || kind == "StrongBlock") return {2, 0.5};
    if (kind == "Crate") return {0.8, 0.8};
    if (kind == "Star") return {1.6, 0.4};
    if (kind == "MovingPlatform") return {0.4, 3};
    if (kind == "TurningBeam") return {4, 0.3};
    if (kind == "Trapdoor") return {2, 0.25};
    if (kind == "Seesaw") return {3, 0.25};
    if (kind == "Weight") return {0.84, 0.84};
    if (kind == "Backdrop") return {18, 24};
    return {1, 1};  // hero, explosive block
}

// ToJson leaves out a rotation equal to this value and ReadItem fills it in again, so changing it
// here would turn the items of saved levels that name no rotation.
double DefaultItemRotation(const std::string& kind) {
    // Items/MovingPlatform turns its path along world x; an instance that names no turn keeps it.
    return kind == "MovingPlatform" ? -90 : 0;
}

bool TappableKind(const std::string& kind) { return kind == "DestroyableBlock" || kind == "TntBlock"; }

LevelDocument LevelDocument::FromText(const std::string& text, const std::string& shown) {
    return FromJson(engine::DocumentReader::ParseText(text, shown), shown);
}

namespace {

// The level verifier's part: traps, movers, the times of the hint's taps and of the traps.
void ReadVerify(const Reader& rd, const Json& verify, LevelDocument& d) {
    for (auto v = verify.begin(); v != verify.end(); ++v) {
        const std::string place = "verify." + v.key();
        if (v.key() == "movers") {
            if (!v->is_boolean()) rd.Fail(place, "expected true or false");
            d.movers = v->get<bool>();
        } else if (v.key() == "traps") {
            // The names are only collected here. The items are not read yet, so FromJson checks
            // the names at its end.
            for (std::size_t i = 0; i < rd.List(*v, place).size(); ++i) {
                auto& trap = d.traps.emplace_back();
                const std::string tp = place + "[" + std::to_string(i) + "]";
                for (std::size_t k = 0; k < rd.List((*v)[i], tp).size(); ++k)
                    trap.push_back(rd.String((*v)[i][k], tp + "[" + std::to_string(k) + "]"));
            }
        } else if (v.key() == "hintTimes") {
            for (std::size_t i = 0; i < rd.List(*v, place).size(); ++i)
                d.hintTimes.push_back(rd.Number((*v)[i], place + "[" + std::to_string(i) + "]"));
        } else if (v.key() == "trapTimes") {
            for (std::size_t i = 0; i < rd.List(*v, place).size(); ++i) {
                auto& times = d.trapTimes.emplace_back();
                const std::string tp = place + "[" + std::to_string(i) + "]";
                for (std::size_t k = 0; k < rd.List((*v)[i], tp).size(); ++k)
                    times.push_back(rd.Number((*v)[i][k], tp + "[" + std::to_string(k) + "]"));
            }
        } else if (v.key() == "searchShare") {
            d.searchShare = rd.Number(*v, place);
        } else {
            // The document has no place to keep an unknown key of this part, so accepting one
            // would lose it at the next save.
            rd.Fail(place, "unknown key (verify has \"traps\", \"movers\", \"hintTimes\", \"trapTimes\" and \"searchShare\")");
        }
    }
}

// One of the level's items: an instance of an item template with its place, size and turn.
LevelItem ReadItem(const Reader& rd, const Json& c, const std::string& place) {
    LevelItem item;
    // The default turn depends on the kind, which may come after other keys, so it is filled in
    // after the loop. The flag tells a missing rotation from a written 0, which a MovingPlatform
    // must keep instead of getting -90.
    bool turned = false;
    for (auto f = c.begin(); f != c.end(); ++f) {
        const std::string fp = place + "." + f.key();
        if (f.key() == "template") {
            const std::string t = rd.String(*f, fp);
            // Finding the prefix at position 0 means the text starts with it; a length of 6 is the
            // prefix with no kind behind it.
            if (t.rfind(kItemsPrefix, 0) != 0 || t.size() == 6) rd.Fail(fp, "expected an item template, \"Items/<kind>\"");
            item.kind = t.substr(6);
        } else if (f.key() == "name") {
            item.name = rd.String(*f, fp);
        } else if (f.key() == "position") {
            item.position = rd.Vec(*f, fp, 0, item.z);
        } else if (f.key() == "scale") {
            // A missing third number means a depth scale of 1, where a position takes 0.
            item.scale = rd.Vec(*f, fp, 1, item.scaleZ);
        } else if (f.key() == "rotation") {
            if (!f->is_array() || f->size() != 3) rd.Fail(fp, "expected Euler degrees [0, 0, z]");
            // An item holds a single angle, so a turn about x or y would be lost on saving; it is
            // refused instead.
            if (rd.Number((*f)[0], fp + "[0]") != 0 || rd.Number((*f)[1], fp + "[1]") != 0)
                rd.Fail(fp, "the editor turns items in the level's plane only ([0, 0, z])");
            item.rotation = rd.Number((*f)[2], fp + "[2]");
            turned = true;
        } else if (f.key() == "set") {
            if (!f->is_object()) rd.Fail(fp, "expected {\"Type\": {fields}}");
            // Taken over whole and not checked inside, so overrides the editor has no function for
            // survive a save.
            item.set = *f;
        } else {
            item.extra[f.key()] = *f;
        }
    }
    if (!turned) item.rotation = DefaultItemRotation(item.kind);
    return item;
}

}  // namespace

LevelDocument LevelDocument::FromJson(const Json& doc, const std::string& shown) {
    const Reader rd{shown};
    if (!doc.is_object()) rd.Fail("document", "expected an object with \"object\"");
    LevelDocument d;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "note") {
            d.note = rd.String(*it, "note");
        } else if (key == "draft") {
            if (!it->is_boolean()) rd.Fail("draft", "expected true or false");
            d.draft = it->get<bool>();
        } else if (key == "verify") {
            if (!it->is_object()) rd.Fail("verify", "expected an object");
            ReadVerify(rd, *it, d);
        } else if (key != "object") {
            d.extra[key] = *it;
        }
    }
    // The items are read after the loop, so the order of the document's top keys does not matter.
    if (!doc.contains("object")) rd.Fail("document", "a level needs an \"object\"");
    const Json& root = doc["object"];
    if (!root.is_object()) rd.Fail("object", "expected an object");
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() == "name") {
            d.name = rd.String(*it, "object.name");
        } else if (it.key() == "children") {
            const Json& children = rd.List(*it, "object.children");
            for (std::size_t i = 0; i < children.size(); ++i) {
                const std::string place = "object.children[" + std::to_string(i) + "]";
                const Json& c = children[i];
                if (!c.is_object()) rd.Fail(place, "expected an item (an object with \"template\")");
                LevelItem item = ReadItem(rd, c, place);
                if (item.kind.empty()) rd.Fail(place, "an item needs a \"template\"");
                if (item.name.empty()) rd.Fail(place, "an item needs a \"name\"");
                // Traps refer to items by name and Find returns the first match, so a second item
                // of the same name could not be reached.
                if (d.Find(item.name)) rd.Fail(place + ".name", "a second item named \"" + item.name + "\"");
                d.items.push_back(std::move(item));
            }
        } else {
            // Read by the template reader when the level starts (the level's framing).
            d.rootExtra[it.key()] = *it;
        }
    }
    // All items are known by now. The indexes in the message point at the name's place in the
    // file.
    for (std::size_t i = 0; i < d.traps.size(); ++i)
        for (std::size_t k = 0; k < d.traps[i].size(); ++k)
            if (!d.Find(d.traps[i][k]))
                rd.Fail("verify.traps[" + std::to_string(i) + "][" + std::to_string(k) + "]",
                        "no item named \"" + d.traps[i][k] + "\" in the level");
    return d;
}

// Parts that are empty, false or not set are left out, and "verify" as a whole when nothing is in
// it, which keeps plain levels short.
Json LevelDocument::ToJson() const {
    Json doc = Json::object();
    if (!note.empty()) doc["note"] = note;
    Json verify = Json::object();
    if (!traps.empty()) verify["traps"] = traps;
    if (movers) verify["movers"] = true;
    if (!hintTimes.empty()) {
        Json t = Json::array();
        for (double v : hintTimes) t.push_back(Num(v));
        verify["hintTimes"] = t;
    }
    if (!trapTimes.empty()) {
        Json all = Json::array();
        for (const auto& times : trapTimes) {
            Json t = Json::array();
            for (double v : times) t.push_back(Num(v));
            all.push_back(t);
        }
        verify["trapTimes"] = all;
    }
    if (searchShare) verify["searchShare"] = Num(*searchShare);
    if (!verify.empty()) doc["verify"] = verify;
    if (draft) doc["draft"] = true;
    // In a document that was read, `extra` holds unknown keys only, so this does not overwrite
    // what was written above.
    for (auto it = extra.begin(); it != extra.end(); ++it) doc[it.key()] = *it;
    Json children = Json::array();
    for (const LevelItem& item : items) {
        Json c = Json::object();
        c["template"] = kItemsPrefix + item.kind;
        c["name"] = item.name;
        // Only a Backdrop at the origin goes without a position; another item writes it even when
        // it is all zeros.
        if (item.position != glm::dvec2(0, 0) || item.z != 0 || item.kind != "Backdrop")
            c["position"] = Vec3(item.position, item.z);
        if (item.scale) c["scale"] = Vec3(*item.scale, item.scaleZ);
        if (item.rotation != DefaultItemRotation(item.kind)) c["rotation"] = Json::array({0, 0, Num(item.rotation)});
        if (!item.set.empty()) c["set"] = item.set;
        for (auto it = item.extra.begin(); it != item.extra.end(); ++it) c[it.key()] = *it;
        children.push_back(std::move(c));
    }
    Json root = Json{{"name", name}};
    for (auto it = rootExtra.begin(); it != rootExtra.end(); ++it) root[it.key()] = *it;
    root["children"] = std::move(children);
    doc["object"] = std::move(root);
    return doc;
}

// Lays the text out by hand, one line for each top key besides the object and one for each item,
// so changing an item changes only its own line.
std::string LevelDocument::ToText() const {
    const Json doc = ToJson();
    std::string out = "{\n";
    bool first = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        if (it.key() != "object") {
            out += ' ';
            // Going through Json puts the key in quotes and escapes it.
            out += Json(it.key()).dump();
            out += ": ";
            out += it->dump();
            continue;
        }
        out += " \"object\": {";
        for (auto k = it->begin(); k != it->end(); ++k) {
            // The children are written last, whatever their place among the keys. Each key before
            // them can therefore end in a comma, as ToJson puts in a children list even when there
            // are no items.
            if (k.key() == "children") continue;
            out += Json(k.key()).dump();
            out += ": ";
            out += k->dump();
            out += ", ";
        }
        out += "\"children\": [\n";
        const Json& children = (*it)["children"];
        for (std::size_t i = 0; i < children.size(); ++i) {
            out += "  ";
            out += children[i].dump();
            out += i + 1 < children.size() ? ",\n" : "\n";
        }
        out += " ]}";
    }
    return out + "\n}\n";
}

// Points at the item inside the document, so changes through it change the level; null when no
// item has the name.
LevelItem* LevelDocument::Find(const std::string& itemName) {
    for (LevelItem& i : items)
        if (i.name == itemName) return &i;
    return nullptr;
}

const LevelItem* LevelDocument::Find(const std::string& itemName) const {
    // Casting const away is harmless to the document, since the search only reads, and the result
    // is const again.
    return const_cast<LevelDocument*>(this)->Find(itemName);
}

std::vector<std::string> LevelDocument::HintOrder() const {
    std::vector<std::pair<int, std::string>> hinted;
    for (const LevelItem& i : items)
        if (int h = i.Hint(); h > 0) hinted.emplace_back(h, i.name);
    // The sort is stable, so items sharing a number keep their order in the document: A with 2, B
    // with 1 and C with 2 give B, A, C. Gaps between numbers do not matter.
    std::stable_sort(hinted.begin(), hinted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& [h, n] : hinted) names.push_back(n);
    return names;
}

int LevelDocument::CountOf(const std::string& kind) const {
    int n = 0;
    for (const LevelItem& i : items) n += i.kind == kind;
    return n;
}

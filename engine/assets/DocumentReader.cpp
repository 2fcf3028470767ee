/*
 * Turns JSON text into detached, inert object trees for templates and scenes. ReadTemplate and
 * ReadScene check the document's own keys, then ReadObject descends from object to children,
 * making an object anew or cloning a template, then laying the document's values over it. One
 * ReadContext goes through the whole document: it carries the place that error messages name, the
 * object count and the declared ids. References are resolved once, after the last object is read,
 * so the ids of the whole document are known by then. Failures while parsing or reading objects
 * come out as ContentError.
 */
#include "engine/assets/DocumentReader.h"

#include <fstream>
#include <new>
#include <set>
#include <sstream>

#include "engine/assets/Cloner.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FileRead.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

Json DocumentReader::ParseFile(const std::filesystem::path& file, const std::string& shown, const FileKind& kind) {
    return ParseText(ReadFileAs<ContentError>(file, kind, shown), shown);
}

namespace {
// "line 3, column 14" of a byte offset.
std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

Json DocumentReader::ParseText(std::string_view text, const std::string& shown) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // The library's messages begin with a bracketed exception id; the text is cut through the
        // first "] " so that only the readable part remains. A message without it is kept whole.
        if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        throw ContentError(shown + ": malformed JSON: " + what);
    } catch (const Json::out_of_range& e) {
        // A number beyond a double ("1e400"): the parser names the number but not where it is.
        std::string what = e.what();
        // The number stands between the first and the last quote of the message: '1e400' gives
        // 1e400. Missing quotes or nothing between them lead to the general message below.
        const size_t a = what.find('\''), b = what.rfind('\'');
        if (a != std::string::npos && b > a + 1) {
            const std::string number = what.substr(a + 1, b - a - 1);
            const size_t at = text.find(number);
            // The position is left out when the number's spelling is not found in the text.
            throw ContentError(shown + ": " + (at == std::string_view::npos ? std::string() : LineAndColumn(text, at) + ": ") +
                               "the number " + number + " is too large");
        }
        throw ContentError(shown + ": malformed JSON: a number is out of range");
    } catch (const std::exception& e) { throw ContentError(shown + ": malformed JSON: " + e.what()); }
}

namespace {

// Like the other checks here, this relies on Fail throwing: the code after a failed check goes on
// as if the check had held.
void RequireObject(const Json& j, ReadContext& ctx, const char* what) {
    if (!j.is_object()) ctx.Fail(std::string("expected ") + what + " (a JSON object), got " + JsonKind(j));
}

// Reads the per-object keys shared by plain objects and template instances.
void ReadCommon(const Json& j, SceneObject& o, Transform& t, ReadContext& ctx) {
    // A key that is absent leaves the object as it is, so a template instance keeps the values
    // cloned from its prototype. The contains test must come first: on a const Json, operator[]
    // needs the key to exist.
    if (j.contains("tag")) {
        std::string tag;
        FieldCodec<std::string>::Read(j["tag"], tag, ctx);
        o.SetTag(tag);
    }
    if (j.contains("layer")) {
        int layer = 0;
        FieldCodec<int>::Read(j["layer"], layer, ctx);
        if (layer < 0 || layer > 31) ctx.Fail("layer " + std::to_string(layer) + " is outside 0-31");
        o.SetLayer(layer);
    }
    if (j.contains("active")) {
        bool a = true;
        FieldCodec<bool>::Read(j["active"], a, ctx);
        o.SetActive(a);  // inert: no hooks
    }
    if (j.contains("position")) {
        glm::vec3 p;
        FieldCodec<glm::vec3>::Read(j["position"], p, ctx);
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        glm::quat q;
        FieldCodec<glm::quat>::Read(j["rotation"], q, ctx);
        t.SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        glm::vec3 s;
        FieldCodec<glm::vec3>::Read(j["scale"], s, ctx);
        t.SetLocalScale(s);
    }
}

// Shared by "components" and "set". Only a component entry may carry "type", which is skipped
// there; under "set" it is looked up like an ordinary field name.
void ReadFields(Component& c, const ComponentInfo& info, const Json& j, ReadContext& ctx, const std::string& where,
                bool allowType) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" && allowType) continue;
        // Set anew for each key so that a failure names the exact field, such as "Level/Door >
        // Mover.speed".
        ctx.place = where + " > " + info.name + "." + key;
        if (key == "enabled") {
            // The enabled flag belongs to behaviours and is handled before the field lookup; on
            // another kind of component the key is an error.
            auto* b = AsBehaviour(&c);
            if (!b) ctx.Fail(info.name + " has no enabled flag");
            bool on = true;
            FieldCodec<bool>::Read(it.value(), on, ctx);
            b->SetEnabled(on);
            continue;
        }
        const FieldInfo* f = info.FindField(key);
        if (!f) ctx.Fail(info.name + " has no field \"" + key + "\"");
        // A ContentError passes through untouched; another engine Error is raised again through
        // Fail, which ties it to the field being read.
        try {
            f->read(c, it.value(), ctx);
        } catch (const ContentError&) { throw; } catch (const Error& e) {
            ctx.Fail(e.what());
        }
    }
}

}  // namespace

std::unique_ptr<SceneObject> DocumentReader::ReadObject(const Json& j, ReadContext& ctx, const std::string& parentPath,
                                                        int depth) {
    // Every failure while an object is read becomes a content error at the place reached: a
    // component's constructor, the allocator or a library must not end the game.
    try {
        // This wrapper runs at each level of nesting. A ContentError from a child passes through
        // its ancestors' wrappers unchanged, so the message keeps the innermost place.
        return ReadOneObject(j, ctx, parentPath, depth);
    } catch (const ContentError&) { throw; } catch (const std::bad_alloc&) {
        ctx.Fail("out of memory");
    } catch (const std::exception& e) { ctx.Fail(e.what()); }
}

std::unique_ptr<SceneObject> DocumentReader::ReadOneObject(const Json& j, ReadContext& ctx, const std::string& parentPath,
                                                           int depth) {
    // A root has depth 1, so level 256 is accepted and 257 fails. Checking before anything else
    // bounds the recursion through ReadChildren.
    if (depth > Cloner::kMaxDepth) ctx.Fail("objects are nested deeper than " + std::to_string(Cloner::kMaxDepth) + " levels");
    RequireObject(j, ctx, "an object");
    std::string name = "GameObject";
    if (j.contains("name")) FieldCodec<std::string>::Read(j["name"], name, ctx);
    // Used for messages: "Door" under "Level" gives "Level/Door". An unnamed instance appears here
    // as "GameObject", although the object itself keeps its prototype's name.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.place = path;

    std::unique_ptr<SceneObject> o = j.contains("template") ? ReadInstance(j, ctx, name, depth) : ReadNewObject(j, ctx, name);
    SceneObject& obj = *o;
    ReadCommon(j, obj, obj.transform(), ctx);
    if (j.contains("id")) {
        std::string id;
        FieldCodec<std::string>::Read(j["id"], id, ctx);
        ctx.DeclareId(id, obj);
    }
    // "components" gets past the key check only on a new object, and "set" only on a template
    // instance, so at most one of these two steps runs.
    if (j.contains("components")) ReadComponents(j["components"], obj, ctx, path);
    if (j.contains("set")) ReadSet(j["set"], obj, ctx, path);
    if (j.contains("children")) ReadChildren(j["children"], obj, ctx, path, depth);
    return o;
}

std::unique_ptr<SceneObject> DocumentReader::ReadInstance(const Json& j, ReadContext& ctx, const std::string& name, int depth) {
    static const std::set<std::string> keys = {"template", "name",     "id",    "tag", "layer",   "active",
                                               "position", "rotation", "scale", "set", "children"};
    // Keys are checked before the template is loaded, so a misspelt key fails without loading or
    // cloning anything.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.count(it.key())) ctx.Fail("unknown key \"" + it.key() + "\" on a template instance");
    std::string tpath;
    FieldCodec<std::string>::Read(j["template"], tpath, ctx);
    std::shared_ptr<Template> t;
    try {
        t = Resources::Load<Template>(tpath);
    } catch (const Error& e) { ctx.Fail(std::string("template \"") + tpath + "\": " + e.what()); }
    const Cloner::TreeSize size = Cloner::Measure(t->prototype());
    // The template's root takes the instance's own level, hence the minus one: at depth 250 a
    // template of 7 levels reaches 256 and passes, one of 8 reaches 257 and fails. Clone can't
    // catch this, as it sees the template's tree alone.
    if (depth - 1 + size.depth > Cloner::kMaxDepth)
        ctx.Fail("with the template's own " + std::to_string(size.depth) + " levels, objects are nested deeper than " +
                 std::to_string(Cloner::kMaxDepth) + " levels");
    // The template's whole tree counts towards the document's objects, and does so before the copy
    // is made.
    ctx.CountObjects(size.objects);
    std::unique_ptr<SceneObject> o = Cloner::Clone(t->prototype());
    // Without a "name" key the clone keeps the prototype's name; the default "GameObject" passed
    // in must not replace it.
    if (j.contains("name")) o->SetName(name);
    return o;
}

std::unique_ptr<SceneObject> DocumentReader::ReadNewObject(const Json& j, ReadContext& ctx, const std::string& name) {
    // "comment" is accepted here and read by nothing, so authors can leave notes on an object.
    static const std::set<std::string> keys = {"name",     "id",    "tag",        "layer",    "active", "position",
                                               "rotation", "scale", "components", "children", "comment"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.count(it.key())) ctx.Fail("unknown key \"" + it.key() + "\" on an object");
    ctx.CountObjects(1);
    std::unique_ptr<SceneObject> o = SceneObject::MakeDetached(name);
    // Must be set before ReadCommon applies "active", which counts on an inert object running no
    // hooks. Clones made by ReadInstance are inert already.
    o->inert_ = true;
    return o;
}

void DocumentReader::ReadComponents(const Json& list, SceneObject& obj, ReadContext& ctx, const std::string& path) {
    if (!list.is_array()) ctx.Fail(std::string("\"components\" must be a list, got ") + JsonKind(list));
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        ctx.place = path + " > components[" + std::to_string(i) + "]";
        RequireObject(cj, ctx, "a component");
        if (!cj.contains("type") || !cj["type"].is_string()) ctx.Fail("a component needs a \"type\" name");
        const std::string type = cj["type"].get<std::string>();
        const ComponentInfo* info = ComponentRegistry::Find(type);
        if (!info) ctx.Fail("unknown component type \"" + type + "\"");
        if (type == "Transform") ctx.Fail("the Transform is given by position, rotation and scale");
        std::unique_ptr<Component> c = info->create();
        // Taken before the move below, which leaves c empty. The component has its owner and its
        // place in the list before its fields are read.
        Component& ref = *c;
        c->object_ = &obj;
        obj.components_.push_back(std::move(c));
        ReadFields(ref, *info, cj, ctx, path, true);
    }
}

// Changes components the template already gave the instance's root object; it adds none and does
// not reach into children.
void DocumentReader::ReadSet(const Json& set, SceneObject& obj, ReadContext& ctx, const std::string& path) {
    if (!set.is_object()) ctx.Fail("\"set\" must map component types to fields");
    for (auto it = set.begin(); it != set.end(); ++it) {
        ctx.place = path + " > set." + it.key();
        const ComponentInfo* info = ComponentRegistry::Find(it.key());
        if (!info) ctx.Fail("unknown component type \"" + it.key() + "\"");
        Component* target = nullptr;
        // Matches the exact dynamic type, so a derived class does not answer to its base's name.
        // With several components of one type, the last in the list is taken.
        for (auto& c : obj.components_)
            if (const Component& cc = *c; std::type_index(typeid(cc)) == info->type) target = c.get();
        if (!target) ctx.Fail("the template's object has no " + it.key());
        RequireObject(it.value(), ctx, "fields");
        ReadFields(*target, *info, it.value(), ctx, path, false);
    }
}

void DocumentReader::ReadChildren(const Json& list, SceneObject& obj, ReadContext& ctx, const std::string& path, int depth) {
    // Reading components or "set" has left the place at one of their fields; it goes back to the
    // object before the list is checked.
    ctx.place = path;
    if (!list.is_array()) ctx.Fail(std::string("\"children\" must be a list, got ") + JsonKind(list));
    for (const auto& cj : list) {
        auto child = ReadObject(cj, ctx, path, depth + 1);
        child->parent_ = &obj;
        // Children keep the document's order. On a template instance they come after those cloned
        // from the template.
        obj.children_.push_back(std::move(child));
    }
}

std::unique_ptr<SceneObject> DocumentReader::ReadTemplate(const Json& doc, const std::string& shown) {
    ReadContext ctx(shown);
    RequireObject(doc, ctx, "a template document");
    // "note" and "verify" are the level designer's: the idea of a level and what the level verifier
    // plays. The game skips them; the verifier reads and checks them.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "object" && it.key() != "comment" && it.key() != "note" && it.key() != "verify")
            ctx.Fail("unknown key \"" + it.key() +
                     "\" (a template document has \"object\", and may have \"note\" and \"verify\")");
    if (!doc.contains("object")) ctx.Fail("a template document needs an \"object\"");
    auto root = ReadObject(doc["object"], ctx, "", 1);
    ctx.ResolveReferences();
    return root;
}

std::vector<std::unique_ptr<SceneObject>> DocumentReader::ReadScene(const Json& doc, const std::string& shown) {
    // One context serves all roots, so ids and the object count span the scene and a reference may
    // lead from one root to another.
    ReadContext ctx(shown);
    RequireObject(doc, ctx, "a scene document");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            ctx.Fail("unknown key \"" + it.key() + "\" (a scene document has \"objects\")");
    if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("a scene document needs a list of \"objects\"");
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Each root starts again at depth 1 with an empty parent path. An empty list is valid and
    // gives a scene without objects; a failure in one root discards those already read.
    for (const auto& oj : doc["objects"]) roots.push_back(ReadObject(oj, ctx, "", 1));
    ctx.ResolveReferences();
    return roots;
}

}  // namespace engine

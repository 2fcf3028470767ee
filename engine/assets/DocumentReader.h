#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/FileRead.h"

namespace engine {

class SceneObject;
class ReadContext;

// Reads object trees from scene and template documents into inert, detached objects.
//
// An object: {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
//             "components": [{"type": "Camera", "enabled": true, <fields>}], "children": [...]}
// or an instance of another template: {"template": "Items/Block", <name … scale overrides>,
//             "set": {"TouchReaction": {<fields>}}}.
// A template document is {"object": {...}}, beside which a level template may carry "note" and
// "verify" for the level verifier (skipped here); a scene document is {"objects": [...]}.
class DocumentReader {
  public:
    // Parses a file read as `kind` (bounded, regular files only); a missing, unreadable or
    // malformed file is a ContentError naming it.
    static Json ParseFile(const std::filesystem::path& file, const std::string& shown,
                          const FileKind& kind = FileKinds::kDocument);
    // Parses document text; every fault (syntax, a number beyond a double) is a ContentError.
    static Json ParseText(std::string_view text, const std::string& shown);
    // Objects nest at most Cloner::kMaxDepth levels, and one document expands into at most
    // Cloner::kMaxObjects objects, instances of other templates included.
    static std::unique_ptr<SceneObject> ReadTemplate(const Json& doc, const std::string& shown);
    static std::vector<std::unique_ptr<SceneObject>> ReadScene(const Json& doc, const std::string& shown);

  private:
    // `depth`: 1 for a root object.
    static std::unique_ptr<SceneObject> ReadObject(const Json& j, ReadContext& ctx, const std::string& parentPath, int depth);
    static std::unique_ptr<SceneObject> ReadOneObject(const Json& j, ReadContext& ctx, const std::string& parentPath, int depth);
    // The parts of one object: its start (an instance of a template, or a new object), then its
    // components, the fields it sets on a template's components, and its children.
    static std::unique_ptr<SceneObject> ReadInstance(const Json& j, ReadContext& ctx, const std::string& name, int depth);
    static std::unique_ptr<SceneObject> ReadNewObject(const Json& j, ReadContext& ctx, const std::string& name);
    static void ReadComponents(const Json& list, SceneObject& obj, ReadContext& ctx, const std::string& path);
    static void ReadSet(const Json& set, SceneObject& obj, ReadContext& ctx, const std::string& path);
    static void ReadChildren(const Json& list, SceneObject& obj, ReadContext& ctx, const std::string& path, int depth);
};

}  // namespace engine

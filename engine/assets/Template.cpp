/*
 * Reads a template's JSON and has the document reader build the prototype from it. A static stack
 * of the paths now loading turns a template that contains itself into a ContentError instead of
 * endless recursion.
 */
#include "engine/assets/Template.h"

#include <algorithm>
#include <vector>

#include "engine/assets/DocumentReader.h"
#include "engine/core/SceneObject.h"

namespace engine {

Template::Template(std::unique_ptr<SceneObject> prototype) : prototype_(std::move(prototype)) {}
// Defined here because destroying the unique_ptr needs the full SceneObject type, which the header
// only declares.
Template::~Template() = default;

std::shared_ptr<Template> Template::LoadAsset(const AssetSource& source) {
    // Templates may hold instances of other templates; a template that holds itself would never end.
    static std::vector<std::string> loading;
    const std::string shown = source.Shown(".json");
    if (std::find(loading.begin(), loading.end(), shown) != loading.end())
        throw ContentError(shown + ": the template contains an instance of itself");
    loading.push_back(shown);
    try {
        const bool level = source.resourcePath.rfind("Levels/", 0) == 0;
        const Json doc = DocumentReader::ParseFile(source.File(".json"), shown, level ? FileKinds::kLevel : FileKinds::kDocument);
        auto t = std::make_shared<Template>(DocumentReader::ReadTemplate(doc, shown));
        loading.pop_back();
        return t;
    } catch (...) {
        // A failed load must leave the stack too, or the next try at this path would be reported
        // as a self-instance.
        loading.pop_back();
        throw;
    }
}

}  // namespace engine

#include "engine/di/TypeRecipe.h"

#include <unordered_map>

namespace engine::di {

namespace {
struct Index {
    std::unordered_map<std::type_index, const TypeRecipe*> byType;
    std::unordered_map<TypeKey, const TypeRecipe*> byKey;
    // Looked up before, by the address of the type's info: no hashing of its name.
    std::unordered_map<const std::type_info*, const TypeRecipe*> byTypeInfo;
};
Index& TheIndex() {
    static Index index;
    return index;
}
}  // namespace

void TypeRecipe::Note(const TypeRecipe& recipe) {
    Index& i = TheIndex();
    i.byType.emplace(recipe.type, &recipe);
    i.byKey.emplace(recipe.key, &recipe);
    i.byTypeInfo.clear();  // a type found missing before may be known now
}

const TypeRecipe* TypeRecipe::Find(std::type_index type) {
    const Index& i = TheIndex();
    auto it = i.byType.find(type);
    return it == i.byType.end() ? nullptr : it->second;
}

const TypeRecipe* TypeRecipe::Find(const std::type_info& type) {
    Index& i = TheIndex();
    if (auto it = i.byTypeInfo.find(&type); it != i.byTypeInfo.end()) return it->second;
    const TypeRecipe* r = Find(std::type_index(type));
    i.byTypeInfo.emplace(&type, r);
    return r;
}

std::string TypeKey::Name() const {
    std::string name = DemangledName(*pointerType_);
    if (!name.empty() && name.back() == '*') name.pop_back();
    return name;
}

const TypeRecipe* TypeRecipe::FindByKey(TypeKey key) {
    const Index& i = TheIndex();
    auto it = i.byKey.find(key);
    return it == i.byKey.end() ? nullptr : it->second;
}

}  // namespace engine::di

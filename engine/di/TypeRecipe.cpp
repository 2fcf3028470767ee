#include "engine/di/TypeRecipe.h"

#include <unordered_map>

namespace engine::di {

namespace {
struct Index {
    std::unordered_map<std::type_index, const TypeRecipe*> byType;
    std::unordered_map<std::type_index, const TypeRecipe*> byKey;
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
}

const TypeRecipe* TypeRecipe::Find(std::type_index type) {
    const Index& i = TheIndex();
    auto it = i.byType.find(type);
    return it == i.byType.end() ? nullptr : it->second;
}

const TypeRecipe* TypeRecipe::FindByKey(std::type_index key) {
    const Index& i = TheIndex();
    auto it = i.byKey.find(key);
    return it == i.byKey.end() ? nullptr : it->second;
}

}  // namespace engine::di

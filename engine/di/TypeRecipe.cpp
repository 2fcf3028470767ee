#include "engine/di/TypeRecipe.h"

#include <cxxabi.h>

#include <cstdlib>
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

std::string TypeName(std::type_index type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : type.name();
    std::free(d);
    return out;
}

}  // namespace engine::di

/*
 * Keeps one table of component classes that owns each description once and indexes it by name and
 * by type. Registration fills it through Add, while a lookup by name or type index first has the
 * engine's own classes registered. Entries are never removed, so a pointer handed out stays valid
 * as the table grows.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Error.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
struct Table {
    std::vector<std::unique_ptr<ComponentInfo>> infos;
    std::unordered_map<std::string, ComponentInfo*> byName;
    std::unordered_map<std::type_index, ComponentInfo*> byType;
    std::unordered_map<const std::type_info*, const ComponentInfo*> byTypeInfo;  // found before
};
Table& T() {
    static Table t;
    return t;
}
}  // namespace

void ComponentRegistry::Add(ComponentInfo info) {
    Table& t = T();
    if (auto it = t.byName.find(info.name); it != t.byName.end()) {
        if (it->second->type == info.type) return;  // registered again: keep the first
        throw Error("two component classes are registered as \"" + info.name + "\"");
    }
    // Must come before the move below, which empties info.
    NameType(info.type, info.name);
    auto p = std::make_unique<ComponentInfo>(std::move(info));
    t.byName[p->name] = p.get();
    // Unlike the name index, emplace keeps an existing entry: a class registered under two names
    // is found by type under the first.
    t.byType.emplace(p->type, p.get());
    t.infos.push_back(std::move(p));
}

const ComponentInfo* ComponentRegistry::Find(const std::string& name) {
    RegisterEngineComponents();
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : it->second;
}

const ComponentInfo* ComponentRegistry::Find(std::type_index type) {
    RegisterEngineComponents();
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
}

const ComponentInfo* ComponentRegistry::Find(const std::type_info& type) {
    Table& t = T();
    if (auto it = t.byTypeInfo.find(&type); it != t.byTypeInfo.end()) return it->second;
    const ComponentInfo* info = Find(std::type_index(type));
    // Only hits are cached, so a class looked up too early is still found once it has been
    // registered.
    if (info) t.byTypeInfo[&type] = info;
    return info;
}

std::vector<std::string> ComponentRegistry::Names() {
    RegisterEngineComponents();
    std::vector<std::string> out;
    for (const auto& i : T().infos) out.push_back(i->name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine

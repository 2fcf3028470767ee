/*
 * Turns C++ type identities into readable names, with one process-wide table of registered names
 * that is consulted before the compiler's own name is demangled.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {
// The map is built on first use, so a call made during static initialisation of another source
// file finds it alive.
std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
}  // namespace

std::string DemangledName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(type.name());
}

std::string TypeName(std::type_index type) {
    if (auto it = Names().find(type); it != Names().end()) return it->second;
    std::string out = DemangledName(type);
    // The prefix is 8 characters long: "engine::di::Container" becomes "di::Container".
    if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
    return out;
}

// emplace leaves an existing entry alone, so the first name registered for a type stays.
void NameType(std::type_index type, std::string name) { Names().emplace(type, std::move(name)); }

}  // namespace engine

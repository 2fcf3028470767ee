/*
 * Holds an animator's boolean parameters as name and value pairs, searched front to back.
 */
#include "engine/ui/Animator.h"

namespace engine {

void Animator::Fields(FieldList& f) { f.Add("controller", &Animator::controller); }

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& [n, v] : bools_)
        if (n == name) {
            v = value;
            return;
        }
    // Reached only when no pair has the name, so names stay unique and lookups find one match.
    bools_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& [n, v] : bools_)
        if (n == name) return v;
    return false;
}

bool Animator::HasParameter(const std::string& name) const {
    for (const auto& [n, v] : bools_)
        if (n == name) return true;
    return false;
}

}  // namespace engine

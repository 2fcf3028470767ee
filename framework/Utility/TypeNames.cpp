/*
 * Builds the dotted form of a demangled type name, turning each "::" into one dot.
 */
#include "framework/Utility/TypeNames.h"

#include "engine/core/TypeName.h"

namespace Framework::Utility {

std::string FullTypeName(const std::type_info& type) {
    const std::string name = engine::DemangledName(type);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            // Steps over the second colon, so "A::B" gives "A.B"; a lone colon is copied
            // unchanged.
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

}  // namespace Framework::Utility

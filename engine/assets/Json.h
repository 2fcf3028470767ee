/*
 * Names the JSON type used by the asset code, which keeps object keys in document order, and words
 * a value's kind for error messages.
 */
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;

// "number", "string", … for messages.
inline const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        // The parser stores 3 as unsigned and -3 as signed; 3.0 is a float and reads "a number".
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "a value";
    }
}
}  // namespace engine

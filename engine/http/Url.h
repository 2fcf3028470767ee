#pragma once
#include <string>
#include <string_view>

namespace engine::http {

// Percent-encodes a URI query component: letters, digits and "-._~" stay, every other byte
// becomes %XX (upper-case hex), a space included.
std::string PercentEncode(std::string_view text);

// Checks a base address "http(s)://host[:port]" (no path, query, fragment, user or trailing
// slash). Returns the reason it cannot be used, or empty when it can.
std::string CheckBaseUrl(std::string_view url);

}  // namespace engine::http

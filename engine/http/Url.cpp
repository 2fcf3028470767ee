/*
 * Prepares text for use in a URL and checks that a base address is only a scheme, a host and an
 * optional port. The check returns an empty string for an acceptable address and otherwise the
 * reason, worded to follow the address's name.
 */
#include "engine/http/Url.h"

#include <cctype>

namespace engine::http {

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes from 0x80 up index kHex correctly: 0xC3 becomes "%C3", from 12 and
    // 3.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string CheckBaseUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) rest = url.substr(8);
    else if (url.starts_with("http://")) rest = url.substr(7);
    else return "must start with http:// or https://";
    if (rest.empty()) return "has no host";
    if (rest.back() == '/') return "must not end with a slash (the report's path is added to it)";
    for (unsigned char c : rest) {
        if (c == '/' || c == '?' || c == '#') return "must be a scheme and a host only, without a path, query or fragment";
        if (c == '@') return "must not carry a user name or password";
        if (c <= 0x20 || c >= 0x7f || c == '\\' || c == '%') return "holds a character that is not allowed in a host name";
    }
    std::string_view host = rest, port;
    if (host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return "has an unclosed IPv6 address";
        // For "[::1]:8080" the bracket closes at 4, which leaves ":8080" as the port text and
        // "::1" as the host; the colon is then cut off.
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (!port.empty()) {
            if (port.front() != ':') return "has text after its IPv6 address";
            port = port.substr(1);
            if (port.empty()) return "has an empty port";
        }
    } else if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
        if (port.empty()) return "has an empty port";
    }
    if (host.empty()) return "has no host";
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return "has a port that is not a number";
    // An empty port here means none was given, as "host:" was turned away above. The length test
    // comes first and keeps std::stoi within range; 65535 passes, 65536 and 0 do not.
    if (!port.empty() && (port.size() > 5 || std::stoi(std::string(port)) > 65535 || std::stoi(std::string(port)) == 0))
        return "has a port outside 1…65535";
    if (host.front() == '.' || host.find("..") != std::string_view::npos)
        return "has an empty part in its host name";
    return {};
}

}  // namespace engine::http

#include "engine/http/Url.h"

#include <algorithm>
#include <cctype>

namespace engine::http {

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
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
    if (!port.empty() && (port.size() > 5 || std::stoi(std::string(port)) > 65535 || std::stoi(std::string(port)) == 0))
        return "has a port outside 1…65535";
    if (host.front() == '.' || host.find("..") != std::string_view::npos)
        return "has an empty part in its host name";
    if (url.starts_with("http://") && !IsLoopbackHost(host))
        return "uses http:// to a host that is not this machine; the report carries the advertising identifier, so it goes over https:// "
               "(http:// is taken for localhost, 127.0.0.1 and [::1] only)";
    return {};
}

bool IsLoopbackHost(std::string_view host) {
    std::string h(host);
    for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (h == "localhost" || h == "localhost." || h == "::1") return true;
    // 127.0.0.0/8 in dotted decimal, four parts of 0…255.
    if (!h.starts_with("127.")) return false;
    int parts = 0, value = -1;
    for (size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            if (value < 0 || value > 255) return false;
            ++parts;
            value = -1;
        } else if (std::isdigit(static_cast<unsigned char>(h[i]))) {
            value = (value < 0 ? 0 : value * 10) + (h[i] - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4;
}

std::string ForLog(std::string_view text, std::size_t most) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    const std::size_t n = std::min(text.size(), most);
    out.reserve(n + 32);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > most) out += "… (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine::http

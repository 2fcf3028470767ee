/*
 * Encodes text for an address, judges whether a base address may be used for reports, and makes
 * text fit for a log line. CheckBaseUrl returns an empty string for an address it accepts and
 * otherwise the reason for refusing it. It tests the raw text first, then has libcurl parse it and
 * looks at the parts, and last asks IsLoopbackHost whether plain http is allowed.
 */
#include "engine/http/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

#include "engine/core/Hex.h"

namespace engine::http {

namespace {

struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// A part of a parsed address; empty when the address has none.
std::string Part(CURLU* u, CURLUPart what) {
    char* text = nullptr;
    if (curl_url_get(u, what, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    // libcurl takes a length of 0 as a request to measure the text itself, which would read past a
    // view that has no ending zero.
    if (text.empty()) return {};
    // The handle is not needed since libcurl 7.82.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) throw std::bad_alloc();
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::string CheckBaseUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return "must start with http:// or https://";
    if (rest.empty()) return "has no host";
    // libcurl reads "host", "host/", "host:" and "@host" alike: those are told apart here.
    if (rest.back() == '/') return "must not end with a slash (the report's path is added to it)";
    // From "localhost:8080/x" this takes "localhost:8080". Bytes outside ASCII are refused in it,
    // so an international name has to come in its ASCII form.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    for (unsigned char c : authority) {
        if (c == '@') return "must not carry a user name or password";
        if (c <= 0x20 || c >= 0x7f || c == '\\' || c == '%') return "holds a character that is not allowed in a host name";
    }
    if (authority.ends_with(':')) return "has an empty port";
    const std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (!u) throw std::bad_alloc();
    switch (curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0)) {
        case CURLUE_OK:
            break;
        case CURLUE_NO_HOST:
            return "has no host";
        case CURLUE_BAD_PORT_NUMBER:
            return "has a port that is not a number, or one outside 1…65535";
        case CURLUE_BAD_IPV6:
            return "has a bad IPv6 address";
        case CURLUE_BAD_HOSTNAME:
            return "holds a character that is not allowed in a host name";
        case CURLUE_BAD_LOGIN:
        case CURLUE_BAD_USER:
        case CURLUE_BAD_PASSWORD:
            return "must not carry a user name or password";
        default:
            return "is not an address";
    }
    if (!Part(u.get(), CURLUPART_USER).empty() || !Part(u.get(), CURLUPART_PASSWORD).empty() ||
        !Part(u.get(), CURLUPART_OPTIONS).empty())
        return "must not carry a user name or password";
    // libcurl reports "/" as the path of an address that has none.
    if (Part(u.get(), CURLUPART_PATH) != "/" || !Part(u.get(), CURLUPART_QUERY).empty() ||
        !Part(u.get(), CURLUPART_FRAGMENT).empty())
        return "must be a scheme and a host only, without a path, query or fragment";
    // The part is empty when no port is given. libcurl has already checked that a port is a number
    // in range, so stoi cannot throw.
    if (const std::string port = Part(u.get(), CURLUPART_PORT); !port.empty() && std::stoi(port) == 0)
        return "has a port outside 1…65535";
    std::string host = Part(u.get(), CURLUPART_HOST);
    // "[::1]" becomes "::1", the form IsLoopbackHost compares with.
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty()) return "has no host";
    if (host.front() == '.' || host.find("..") != std::string::npos) return "has an empty part in its host name";
    if (url.starts_with("http://") && !IsLoopbackHost(host))
        return "uses http:// to a host that is not this machine; the report carries the advertising identifier, so it goes over "
               "https:// "
               "(http:// is taken for localhost, 127.0.0.1 and [::1] only)";
    return {};
}

bool IsLoopbackHost(std::string_view host) {
    std::string h(host);
    for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (h == "localhost" || h == "localhost." || h == "::1") return true;
    // 127.0.0.0/8 in dotted decimal, four parts of 0…255.
    if (!h.starts_with("127.")) return false;
    // A value of -1 means no digit seen in this part yet, so "127..0.1" is refused.
    int parts = 0, value = -1;
    // Goes one step past the end, so that the last part is closed like the others.
    for (size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            if (value < 0 || value > 255) return false;
            ++parts;
            value = -1;
        } else if (std::isdigit(static_cast<unsigned char>(h[i]))) {
            value = (value < 0 ? 0 : value * 10) + (h[i] - '0');
            // Stops at once, so a long run of digits cannot overflow `value`.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    // The short form "127.1" has two parts and is refused.
    return parts == 4;
}

std::string ForLog(std::string_view text, std::size_t most) {
    std::string out;
    const std::size_t n = std::min(text.size(), most);
    out.reserve(n + 32);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Line breaks are escaped, so the text cannot split a log entry; a tab becomes \x09. The
        // backslash is escaped too, which keeps an escape distinct from text that looks like one.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x" + ToHex(text.substr(i, 1));
        }
    }
    // The size is that of the whole text: with 300 bytes and a limit of 100, the first 100 are
    // followed by "… (300 bytes)".
    if (text.size() > most) out += "… (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine::http

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::http {

// Percent-encodes a URI query component: letters, digits and "-._~" stay, every other byte
// becomes %XX (upper-case hex), a space included.
std::string PercentEncode(std::string_view text);

// Checks a base address "http(s)://host[:port]" (no path, query, fragment, user or trailing
// slash). Plain http:// is taken only to a loopback host (localhost, 127.x.x.x, [::1]): what is
// sent to it (an advertising identifier) must not cross a network unencrypted. Returns the reason
// it cannot be used, or empty when it can.
std::string CheckBaseUrl(std::string_view url);

// True for "localhost", a 127.x.x.x address and "::1".
bool IsLoopbackHost(std::string_view host);

// A peer's text made safe for one log line: printable ASCII kept, every other byte (a line break,
// an escape code, a carriage return, a byte of UTF-8) written as \xNN, and cut after `most`
// bytes with the length said, so that a server's answer can neither forge a log line nor flood it.
std::string ForLog(std::string_view text, std::size_t most = 200);

}  // namespace engine::http

/*
 * Turns floating-point numbers into text and back, independent of the user's locale. Read and Text
 * each have two bodies: one on std::from_chars and std::to_chars, and a stream-based one for
 * libraries without them for floating point. The fallback of Text calls Read to test its own
 * result.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TS_FLOAT_CHARCONV 1
#endif

namespace engine {

namespace {

// Succeeds only if the whole text is one number, and leaves `out` alone otherwise.
template <class F>
bool Read(std::string_view text, F& out) {
    if (text.empty()) return false;
#ifdef TS_FLOAT_CHARCONV
    F v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "1.5x" parses as 1.5 but stops at the x, so it is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
#else
    // from_chars takes neither a '+', spaces nor hexadecimal; a stream would.
    const char c = text.front();
    if (c == '+' || c == ' ' || c == '\t' || c == '\n') return false;
    for (char ch : text)
        if (ch == 'x' || ch == 'X') return false;
    std::string lower(text);
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    const bool negative = lower.front() == '-';
    const std::string_view body = std::string_view(lower).substr(negative ? 1 : 0);
    // Streams do not read these words, so they are matched by hand, in either case.
    if (body == "inf" || body == "infinity") {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (body == "nan") {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> std::noskipws;
    long double v = 0;
    in >> v;
    if (in.fail() || in.peek() != std::istringstream::traits_type::eof()) return false;
    // Refuses what the target type cannot hold: "1e39" fits a long double but is above the largest
    // float, about 3.4e38.
    if (std::isfinite(v) && std::fabs(v) > static_cast<long double>(std::numeric_limits<F>::max())) return false;
    out = static_cast<F>(v);
    return true;
#endif
}

template <class F>
std::string Text(F v) {
#ifdef TS_FLOAT_CHARCONV
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same value.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    std::string text;
    // Tries more digits until the text reads back equal: 0.1f stops at one digit with "0.1". At
    // max_digits10 the round trip is certain.
    for (int digits = 1; digits <= std::numeric_limits<F>::max_digits10; ++digits) {
        std::ostringstream o;
        o.imbue(std::locale::classic());
        o.precision(digits);
        o << v;
        text = o.str();
        F back{};
        if (Read(text, back) && back == v) break;
    }
    return text;
#endif
}

}  // namespace

bool ReadFloat(std::string_view text, float& out) { return Read(text, out); }
bool ReadFloat(std::string_view text, double& out) { return Read(text, out); }
std::string FloatText(float v) { return Text(v); }
std::string FloatText(double v) { return Text(v); }

}  // namespace engine

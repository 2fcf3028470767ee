#pragma once
#include <string>
#include <string_view>

namespace engine {

// Floating-point numbers as text, the same whatever the player's locale: std::from_chars and
// std::to_chars where the standard library has them for floating point, a stream in the classic
// locale where it does not (libc++ before 17, the WebAssembly build's among them).

// The whole text as a number, as from_chars reads it: no leading space or '+'. False when it is
// not one or does not fit.
bool ReadFloat(std::string_view text, float& out);
bool ReadFloat(std::string_view text, double& out);

// The shortest text that reads back to exactly v.
std::string FloatText(float v);
std::string FloatText(double v);

}  // namespace engine

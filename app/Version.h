#pragma once
#include <ostream>

// The game's version, set once in the build (the project's version in CMakeLists.txt).
const char* GameVersion();

// "tumblestar 1.0.0" and a line per library it runs on, with that library's version.
void PrintVersion(std::ostream& out);

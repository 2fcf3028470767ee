#pragma once
#include <ostream>
#include <string>

// "demo [LEVEL]": plays one level headless by its hints, as a player following them would, and
// says in a line how it went. Exit code 0 when the level was won.
int RunDemo(int level, const std::string& assets, int screenWidth, int screenHeight, std::ostream& out);

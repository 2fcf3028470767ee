#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The libraries the engine runs on, as (name, version) pairs: the versions linked in where the
// library can tell, else the headers it was built with.
std::vector<std::pair<std::string, std::string>> LibraryVersions();

}  // namespace engine

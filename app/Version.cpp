/*
 * Reports the version string compiled in as TS_VERSION, alone or heading a list of library
 * versions.
 */
#include "app/Version.h"

#include "engine/backend/sdl/FrontendVersions.h"
#include "engine/platform/LibraryVersions.h"

const char* GameVersion() { return TS_VERSION; }

// The frontend's entries follow the engine's; a library in both is printed twice.
void PrintVersion(std::ostream& out) {
    out << "tumblestar " << GameVersion() << "\n";
    auto libraries = engine::LibraryVersions();
    for (auto& l : engine::sdl::FrontendLibraryVersions()) libraries.push_back(std::move(l));
    for (const auto& [name, version] : libraries) out << "  " << name << " " << version << "\n";
}

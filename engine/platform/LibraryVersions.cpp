/*
 * Builds the list of library names and versions, turning packed version numbers into dotted text.
 */
#include "engine/platform/LibraryVersions.h"

#include <box2d/b2_common.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <spdlog/version.h>
#include <sqlite3.h>
#include <toml++/toml.h>

#include <LinearMath/btScalar.h>

namespace engine {

std::vector<std::pair<std::string, std::string>> LibraryVersions() {
    // The number is major times 100 plus minor, so 325 reads as 3.25; padding to two digits keeps
    // 305 as 3.05 and not 3.5.
    const int bullet = btGetVersion();
    std::string openssl = OpenSSL_version(OPENSSL_VERSION);
    // The text starts with the library's own name, which the pair already gives. Only a match at
    // position 0 is cut, and the 8 characters include the space.
    if (openssl.rfind("OpenSSL ", 0) == 0) openssl.erase(0, 8);
    // fmt packs its version in steps of 100: 100201 splits into 10, 2 and 1.
    return {
        {"Bullet", fmt::format("{}.{:02} (double precision)", bullet / 100, bullet % 100)},
        {"Box2D", fmt::format("{}.{}.{}", b2_version.major, b2_version.minor, b2_version.revision)},
        {"SQLite", sqlite3_libversion()},
        {"libcurl", curl_version_info(CURLVERSION_NOW)->version},
        {"OpenSSL", openssl},
        {"spdlog", fmt::format("{}.{}.{}", SPDLOG_VER_MAJOR, SPDLOG_VER_MINOR, SPDLOG_VER_PATCH)},
        {"fmt", fmt::format("{}.{}.{}", FMT_VERSION / 10000, FMT_VERSION / 100 % 100, FMT_VERSION % 100)},
        {"nlohmann-json",
         fmt::format("{}.{}.{}", NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR, NLOHMANN_JSON_VERSION_PATCH)},
        {"toml++", fmt::format("{}.{}.{}", TOML_LIB_MAJOR, TOML_LIB_MINOR, TOML_LIB_PATCH)},
        {"glm", fmt::format("{}.{}.{}", GLM_VERSION_MAJOR, GLM_VERSION_MINOR, GLM_VERSION_PATCH)},
    };
}

}  // namespace engine

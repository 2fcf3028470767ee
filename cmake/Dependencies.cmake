# Every third-party library comes from Debian 12 packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(spdlog REQUIRED)
find_package(box2d REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(tomlplusplus REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet-float64)
# Debian builds cpp-httplib as a library; only the test servers use it.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Debian ships Bullet twice; we use the double-precision build (bullet-float64), and every user of
# its headers must agree.
add_library(ts_bullet INTERFACE)
target_link_libraries(ts_bullet INTERFACE PkgConfig::BULLET)
target_compile_definitions(ts_bullet INTERFACE BT_USE_DOUBLE_PRECISION)

add_library(ts_stb INTERFACE)
target_include_directories(ts_stb SYSTEM INTERFACE /usr/include/stb)

add_library(ts_tweeny INTERFACE)
target_include_directories(ts_tweeny SYSTEM INTERFACE /usr/include/tweeny)

find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
add_library(ts_cli11 INTERFACE)
target_include_directories(ts_cli11 SYSTEM INTERFACE ${CLI11_INCLUDE_DIR})

# Every third-party library comes from Debian 12 packages (scripts/install-deps.sh); the browser
# build's are compiled from their source packages (scripts/web-deps).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# A build against LLVM's libc++ (the libcxx preset) cannot link Debian's C++ libraries whose
# interfaces carry standard types (built for libstdc++): fmt and spdlog are taken header-only,
# toml++ header-only, GoogleTest is compiled from its sources, cpp-httplib from the single header of its source
# package (TS_HTTPLIB_DIR; scripts/test unpacks it).
option(TS_LIBCXX "Build against LLVM's libc++ (clang only)" OFF)
if(TS_LIBCXX)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TS_LIBCXX needs clang (cmake --preset libcxx)")
  endif()
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
  add_link_options(-stdlib=libc++)
  add_library(fmt::fmt INTERFACE IMPORTED)
  set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
  add_library(spdlog::spdlog INTERFACE IMPORTED)
  set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL"
                        INTERFACE_LINK_LIBRARIES fmt::fmt)
  add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
  set_target_properties(tomlplusplus::tomlplusplus PROPERTIES INTERFACE_COMPILE_DEFINITIONS TOML_HEADER_ONLY=1)
else()
  find_package(spdlog REQUIRED)
  find_package(fmt REQUIRED)
endif()
find_package(box2d REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(tomlplusplus REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet-float64)
# Debian builds cpp-httplib as a library; only the test servers use it.
if(TS_LIBCXX)
  set(TS_HTTPLIB_DIR "" CACHE PATH "folder of cpp-httplib's single header httplib.h")
  if(NOT EXISTS "${TS_HTTPLIB_DIR}/httplib.h")
    message(FATAL_ERROR "TS_HTTPLIB_DIR must name the folder of the single-header httplib.h (scripts/debian-source cpp-httplib)")
  endif()
  add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)
  set_target_properties(PkgConfig::HTTPLIB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TS_HTTPLIB_DIR}"
                        INTERFACE_COMPILE_DEFINITIONS CPPHTTPLIB_OPENSSL_SUPPORT INTERFACE_LINK_LIBRARIES "OpenSSL::SSL;OpenSSL::Crypto")
  if(TS_BUILD_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)  # GTest::gtest, GTest::gmock
    set_target_properties(gtest gmock gtest_main gmock_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  endif()
else()
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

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

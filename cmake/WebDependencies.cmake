# The browser build (Emscripten): the libraries scripts/web-deps compiled from Debian's source
# packages into TS_WEB_DEPS, under the names the desktop build's packages give them. The requests
# go through the browser's fetch (libcurl serves the URL parser only); threads are not used.
set(TS_WEB_DEPS "" CACHE PATH "prefix of the WebAssembly libraries (scripts/web-deps)")
if(NOT EXISTS "${TS_WEB_DEPS}/stamps")
  message(FATAL_ERROR "TS_WEB_DEPS must name the prefix scripts/web-deps built (scripts/web does both)")
endif()
set(web_inc "${TS_WEB_DEPS}/include")
# Standard headers Emscripten's libc++ 13 lacks (<coroutine>), ahead of its own.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
# Our code throws and catches: WebAssembly's own exceptions (Chromium, Node.js 20).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
set(web_lib "${TS_WEB_DEPS}/lib")

# ts_web_lib(name [LIBS archive...] [INCLUDES dir...] [DEFINES def...] [DEPS target...])
function(ts_web_lib name)
  cmake_parse_arguments(A "" "" "LIBS;INCLUDES;DEFINES;DEPS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l IN LISTS A_LIBS)
    list(APPEND libs "${web_lib}/lib${l}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_inc};${A_INCLUDES}"
                        INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}" INTERFACE_LINK_LIBRARIES "${libs};${A_DEPS}")
endfunction()

ts_web_lib(Threads::Threads)
ts_web_lib(CURL::libcurl LIBS curl)
ts_web_lib(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
ts_web_lib(spdlog::spdlog DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL DEPS fmt::fmt)
ts_web_lib(nlohmann_json::nlohmann_json)
ts_web_lib(glm::glm)
ts_web_lib(tomlplusplus::tomlplusplus DEFINES TOML_HEADER_ONLY=1)
ts_web_lib(box2d::box2d LIBS box2d)
ts_web_lib(SQLite::SQLite3 LIBS sqlite3)
ts_web_lib(OpenSSL::Crypto LIBS crypto)
ts_web_lib(ts_bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES "${web_inc}/bullet"
           DEFINES BT_USE_DOUBLE_PRECISION)
ts_web_lib(ts_stb INCLUDES "${web_inc}/stb")
ts_web_lib(ts_tweeny INCLUDES "${web_inc}/tweeny")
ts_web_lib(ts_cli11)

# The window frontend's.
ts_web_lib(OpenGL::GL)
ts_web_lib(PkgConfig::GLEW)
# SDL2_mixer by its archive's path: -lSDL2_mixer would be taken for Emscripten's port.
ts_web_lib(PkgConfig::SDL2 LIBS SDL2 INCLUDES "${web_inc}/SDL2")
ts_web_lib(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES "${web_inc}/SDL2" DEPS PkgConfig::SDL2)
ts_web_lib(PkgConfig::FREETYPE LIBS freetype INCLUDES "${web_inc}/freetype2")

# Dear ImGui from its sources, with the OpenGL ES 3 backend and FreeType glyphs.
set(imgui_dir "${TS_WEB_DEPS}/imgui")
add_library(ts_web_imgui STATIC
  ${imgui_dir}/imgui.cpp ${imgui_dir}/imgui_draw.cpp ${imgui_dir}/imgui_tables.cpp ${imgui_dir}/imgui_widgets.cpp
  ${imgui_dir}/backends/imgui_impl_sdl.cpp ${imgui_dir}/backends/imgui_impl_opengl3.cpp
  ${imgui_dir}/misc/freetype/imgui_freetype.cpp)
target_include_directories(ts_web_imgui SYSTEM PUBLIC ${imgui_dir} ${imgui_dir}/misc/freetype PRIVATE "${web_inc}/stb")
target_compile_definitions(ts_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3 IMGUI_ENABLE_FREETYPE)
target_link_libraries(ts_web_imgui PUBLIC PkgConfig::SDL2 PkgConfig::FREETYPE)
set_target_properties(ts_web_imgui PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
ts_web_lib(PkgConfig::IMGUI DEPS ts_web_imgui)

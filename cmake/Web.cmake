# The browser game (Emscripten): bin/tumblestar.js with its .wasm and its .data (the content and
# the two fonts, at the paths the desktop game reads them from), for the page scripts/web writes.
# The same program runs under Node.js for verify-levels.
target_sources(tumblestar PRIVATE ${PROJECT_SOURCE_DIR}/app/WebHooks.cpp)
target_compile_options(tumblestar PRIVATE ${TS_WARNINGS})
set(font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(tumblestar PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=8388608
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web,node -sEXIT_RUNTIME=1
  # SDL's audio and timers call into these; nothing else asks Emscripten to keep them (a file:
  # their names start with $, which the build's shell would expand).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_ts_locate','_ts_state']"
  # SHELL: keeps each flag with its value (CMake folds repeated link options into one).
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
# The content is packed at the link: a changed level or texture links again.
file(GLOB_RECURSE ts_web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET tumblestar APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js
             ${PROJECT_SOURCE_DIR}/web/library-funcs.json ${ts_web_content})

# ts_include_root(layer OUT): a folder of the build tree that holds only a link named after the
# layer to its sources, so that "layer/..." resolves and the checkout's other layers do not. Each
# layer's library exports its own root and sees those of the layers it links, so an include that
# points up a layer fails to build.
function(ts_include_root layer out)
  set(root ${CMAKE_BINARY_DIR}/include/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# ts_library(name DIR dir DEPS ... PRIVATE_DEPS ... EXCLUDE regex ...): a layer library made of every
# source under its folder, so a new class is a new file pair and no list needs editing. EXCLUDE
# patterns match the path inside the folder ("backend/sdl/Window.cpp"), never where the checkout
# happens to live. DEPS are the layers and libraries whose types show in this layer's headers;
# PRIVATE_DEPS stay inside it.
function(ts_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE rel RELATIVE ${A_DIR} CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER rel EXCLUDE REGEX "${ex}")
  endforeach()
  list(TRANSFORM rel PREPEND ${A_DIR}/ OUTPUT_VARIABLE srcs)
  get_filename_component(layer ${A_DIR} NAME)
  ts_include_root(${layer} root)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${TS_WARNINGS})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# ts_test(name SOURCES ... DEPS ...): one GoogleTest executable, its cases listed to CTest.
function(ts_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${TS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ts_testsupport GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# ts_bench(name SOURCES ... DEPS ...): bench_<name> in bin/.
function(ts_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${A_SOURCES})
  target_compile_options(bench_${name} PRIVATE ${TS_WARNINGS})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()

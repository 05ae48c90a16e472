# Helpers shared by the subsystems' CMakeLists.

# qx_add_subsystem(name [DEPENDS lib...])
# A static library of every .cpp directly in the calling directory and its source
# folders other than tests/ and bench/; headers are included as "<dir>/<file>.h" from the top.
function(qx_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCE_DIRS" ${ARGN})
  set(globs "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(d ${ARG_SOURCE_DIRS})
    list(APPEND globs "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY QX_SUBSYSTEM_LIBS ${name})
endfunction()

# The libraries a benchmark or fuzz target may use: the platform and every subsystem library.
function(qx_linkable_libs out)
  get_property(libs GLOBAL PROPERTY QX_SUBSYSTEM_LIBS)
  set(${out} platform ${libs} PARENT_SCOPE)
endfunction()

# qx_add_module(name SOURCES src... [DEPENDS lib...])
# A plug-in shared library named exactly <name>.so in the application folder.
function(qx_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME "${name}"
    LIBRARY_OUTPUT_DIRECTORY "${QX_APP_DIR}")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()

# qx_add_tests(name [DIR dir] [DEPENDS lib...])
# One GoogleTest executable of every .cpp below <dir> (default: tests/ of the calling
# directory), registered with CTest test by test.
function(qx_add_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPENDS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
  # Sources under a helpers/ folder are separate programs that the tests start.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/helpers/")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QX_TEST_DIR}")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QX_APP_DIR="${QX_APP_DIR}" QX_TEST_DIR="${QX_TEST_DIR}" QX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY "${QX_TEST_DIR}")
endfunction()

# qx_add_test_helper(name SOURCES src... [DEPENDS lib...])
# A program that tests start as a separate process; it lands next to the tests.
function(qx_add_test_helper name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QX_TEST_DIR}")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()

# qx_check_layer_includes(target LAYER name [USES layer...] [ROOT folder])
# Before the target builds, checks that no file below the calling directory (its tests
# included) includes a header of a sibling layer folder of ROOT (default: the calling
# directory's parent, as seen from the top) other than the layers it USES, and that no
# private header (…Internal.h) is included from outside its own folder.
function(qx_check_layer_includes target)
  cmake_parse_arguments(ARG "" "LAYER;ROOT" "USES" ${ARGN})
  if(NOT ARG_ROOT)
    get_filename_component(parent "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
    file(RELATIVE_PATH ARG_ROOT "${CMAKE_SOURCE_DIR}" "${parent}")
  endif()
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_layer_includes.stamp")
  string(REPLACE ";" "," uses "${ARG_USES}")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} "-DDIR=${CMAKE_CURRENT_SOURCE_DIR}" "-DROOT=${ARG_ROOT}" "-DLAYER=${ARG_LAYER}"
            "-DUSES=${uses}" "-DSOURCE_ROOT=${CMAKE_SOURCE_DIR}" "-DSTAMP=${stamp}"
            -P "${CMAKE_SOURCE_DIR}/cmake/QxLayerIncludes.cmake"
    DEPENDS ${checked} "${CMAKE_SOURCE_DIR}/cmake/QxLayerIncludes.cmake"
    COMMENT "Checking the includes of the layer ${ARG_LAYER}"
    VERBATIM)
  add_custom_target(${target}_layer_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_layer_includes)
endfunction()

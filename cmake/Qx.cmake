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

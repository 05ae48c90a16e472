# Programs and libraries that the kernel tests start or load; they land next to the tests,
# which is the tests' application folder.
if(BUILD_TESTING)
  set(kernel_helpers "${CMAKE_CURRENT_LIST_DIR}")
  add_library(qx_test_module SHARED "${kernel_helpers}/TestModule.cpp")
  set_target_properties(qx_test_module PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${QX_TEST_DIR}")
  target_include_directories(qx_test_module PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(qx_test_module PRIVATE platform)

  file(GLOB kernel_helper_programs CONFIGURE_DEPENDS "${kernel_helpers}/*Helper.cpp")
  foreach(src ${kernel_helper_programs})
    get_filename_component(name "${src}" NAME_WE)
    qx_add_test_helper(qx_${name} SOURCES "${src}" DEPENDS platform)
  endforeach()
endif()

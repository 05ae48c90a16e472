# The in-process server the component-model tests register, create and unload; it lands
# next to the tests, which is the tests' application folder.
if(BUILD_TESTING)
  add_resource_module(qx_test_server "${CMAKE_CURRENT_LIST_DIR}/TestServer.rc"
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/TestServer.cpp"
    DEPENDS platform
    OUTPUT_DIRECTORY "${QX_TEST_DIR}")
endif()

# The input method the input-panel tests load by class id.
if(BUILD_TESTING)
  qx_add_module(qx_test_input_method SOURCES "${CMAKE_CURRENT_LIST_DIR}/TestInputMethod.cpp" DEPENDS platform)
  set_target_properties(qx_test_input_method PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${QX_TEST_DIR}")
endif()

# The window system is the platform's own code; its tests start a second process.
if(BUILD_TESTING)
  qx_add_test_helper(window_test_peer
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/user/helpers/WindowPeer.cpp"
    DEPENDS platform)
endif()

# A library whose initialiser calls into the window system while the loader is loading it,
# as an input method's does.
if(BUILD_TESTING)
  add_library(qx_test_window_module SHARED "${CMAKE_CURRENT_SOURCE_DIR}/tests/user/helpers/WindowModule.cpp")
  set_target_properties(qx_test_window_module PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${QX_TEST_DIR}")
  target_include_directories(qx_test_window_module PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(qx_test_window_module PRIVATE platform)
endif()

# The display: an X11 window when DISPLAY is set (Xlib), else headless.
find_package(X11 REQUIRED)
target_link_libraries(platform PRIVATE X11::X11)

if(BUILD_TESTING)
  # The second process of the window system's tests, and PNG reading for the screenshots.
  qx_add_test_helper(window_test_peer
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/user/helpers/WindowPeer.cpp"
    DEPENDS platform)
  find_package(PNG REQUIRED)
  cmake_language(DEFER CALL target_link_libraries platform_tests PRIVATE PNG::PNG)
endif()

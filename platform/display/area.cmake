# The display: an X11 window when DISPLAY is set (Xlib), else headless.
find_package(X11 REQUIRED)
target_link_libraries(platform PRIVATE X11::X11)

if(BUILD_TESTING)
  # The second process of the window system's tests.
  qx_add_test_helper(window_test_peer
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/user/helpers/WindowPeer.cpp"
    DEPENDS platform)
endif()

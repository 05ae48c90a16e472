# The display: an X11 window when DISPLAY is set (Xlib), else headless.
find_package(X11 REQUIRED)
target_link_libraries(platform PRIVATE X11::X11)
# The device's screen service: a program of its own beside the platform's library, which
# the first process of a device that needs a screen starts.
add_executable(qx-screen
  "${CMAKE_CURRENT_SOURCE_DIR}/display/service/ScreenService.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/display/service/DeviceScreen.cpp")
set_target_properties(qx-screen PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QX_APP_DIR}")
target_link_libraries(qx-screen PRIVATE platform)
if(BUILD_TESTING)
  qx_add_test_helper(screen_test_peer
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/display/helpers/ScreenPeer.cpp"
    DEPENDS platform)
endif()

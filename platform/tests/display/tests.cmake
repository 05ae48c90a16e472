# The display's tests talk to their own X server: Xlib to read the window back, and the
# XTest extension to move the pointer and press buttons and keys.
find_package(X11 REQUIRED)
if(NOT X11_Xtst_FOUND)
  message(FATAL_ERROR "The display tests need the XTest library (libxtst-dev in tools/packages.txt)")
endif()
target_link_libraries(platform_tests PRIVATE X11::X11 X11::Xtst)
add_dependencies(platform_tests qx-screen)
add_dependencies(platform_tests screen_test_peer)
# The service's own model of the device's screen is tested without its program.
target_sources(platform_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/display/service/DeviceScreen.cpp")

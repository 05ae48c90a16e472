# The display: an X11 window when DISPLAY is set (Xlib), else headless.
find_package(X11 REQUIRED)
target_link_libraries(platform PRIVATE X11::X11)

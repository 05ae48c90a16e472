# The window system is the platform's own code; its tests start a second process.
if(BUILD_TESTING)
  qx_add_test_helper(window_test_peer
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/user/helpers/WindowPeer.cpp"
    DEPENDS platform)
endif()

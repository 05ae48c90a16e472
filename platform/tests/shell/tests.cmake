# The shell's tests start a second program that uses the input panel of the device.
qx_add_test_helper(shell_test_peer
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/shell/helpers/ShellPeer.cpp"
  DEPENDS platform)
add_dependencies(platform_tests shell_test_peer)

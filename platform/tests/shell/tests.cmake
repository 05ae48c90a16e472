# The shell's tests start a second program that uses the input panel of the device.
qx_add_test_helper(shell_test_peer
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/shell/helpers/ShellPeer.cpp"
  DEPENDS platform)
add_dependencies(platform_tests shell_test_peer)
# Their menu bar template, in a module of its own.
add_resource_module(shell_test_resources "${CMAKE_CURRENT_SOURCE_DIR}/tests/shell/resources/ShellTestResources.rc"
  OUTPUT_DIRECTORY "${QX_TEST_DIR}")
add_dependencies(platform_tests shell_test_resources)

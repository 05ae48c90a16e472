# The component model has no system libraries of its own; its tests load a test server.
include("${CMAKE_CURRENT_SOURCE_DIR}/tests/com/helpers/helpers.cmake")

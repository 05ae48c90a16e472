# The kernel stand-in: dlopen for modules, POSIX shared memory for named mappings.
target_link_libraries(platform PRIVATE ${CMAKE_DL_LIBS} rt)
include("${CMAKE_CURRENT_SOURCE_DIR}/tests/kernel/helpers/helpers.cmake")

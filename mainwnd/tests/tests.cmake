# The main window's tests: unit tests of its pieces over built fixtures and the shipped
# German-Russian data set, and end-to-end runs of the program.
qx_add_tests(mainwnd_tests DEPENDS mainwnd dictbuild endbuild)
if(TARGET mainwnd_tests)
  function(qx_mainwnd_tests_need_data_set)
    if(TARGET german_russian_set)
      add_dependencies(mainwnd_tests german_russian_set)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL qx_mainwnd_tests_need_data_set)
endif()

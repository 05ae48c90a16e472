# The main window's tests: the look-up flow's parts over built fixtures and the shipped
# German-Russian data set.
qx_add_tests(mainwnd_tests DEPENDS mainwnd dictbuild endbuild)
if(TARGET mainwnd_tests)
  function(qx_mainwnd_tests_need_data_set)
    if(TARGET german_russian_set)
      add_dependencies(mainwnd_tests german_russian_set)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL qx_mainwnd_tests_need_data_set)
endif()

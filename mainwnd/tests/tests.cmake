# The main window's tests: its pieces on their own (over built fixtures and the shipped set), the main dialog in the test's process
# on a virtual clock, and the program qx_2008 as a real process of a fresh device (also
# shown on an X server of the test's own), over the shipped German-Russian data set.
qx_add_tests(mainwnd_tests DEPENDS mainwnd dictbuild endbuild)
if(TARGET mainwnd_tests)
  find_package(X11 REQUIRED)
  target_link_libraries(mainwnd_tests PRIVATE X11::X11)
  add_dependencies(mainwnd_tests qx_2008 qx-screen imgdecmp Vox_Rus Vox_Ger qx_loc_eng_8 qx_loc_ger_8 qx_loc_rus_8
                   qx_skin_blue_l_8 qx_skin_blue_h_8 qx_skin_default_l_8 qx_skin_default_h_8
                   resources_app_fixture)
  function(qx_mainwnd_tests_need_data_set)
    if(TARGET german_russian_set)
      add_dependencies(mainwnd_tests german_russian_set)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL qx_mainwnd_tests_need_data_set)
endif()

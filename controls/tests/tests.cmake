# The controls' tests: articles of built fixtures and of the shipped German-Russian data
# set, drawn headless; each control driven by injected pen and keys on the virtual clock,
# drawing with the pictures of the product's skin module.
qx_add_tests(controls_tests DEPENDS controls dictbuild endbuild)
if(TARGET controls_tests)
  # The tests load the image decoder, whose JPEG library's thread-local block the leak
  # checker of the sanitizer build misreads at exit.
  target_sources(controls_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/LeakCheckOptions.cpp")
  target_compile_definitions(controls_tests PRIVATE QX_APP_FOLDER_BUILT="${CMAKE_BINARY_DIR}/app")
  # The shipped data set is converted by a tool configured after this folder.
  function(qx_controls_tests_need_data_set)
    if(TARGET german_russian_set)
      add_dependencies(controls_tests german_russian_set)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL qx_controls_tests_need_data_set)
endif()
# The skin module whose bitmaps the controls paint, the decoder of its pictures, and the
# English interface-language module whose character sets the dialogs' fields accept.
if(TARGET controls_tests AND TARGET qx_skin_blue_l_8)
  add_dependencies(controls_tests qx_skin_blue_l_8 imgdecmp)
endif()
if(TARGET controls_tests AND TARGET qx_loc_eng_8)
  add_dependencies(controls_tests qx_loc_eng_8)
endif()

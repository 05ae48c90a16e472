# The dialogs' tests: each dialog run modally in the test process over an engine with user
# dictionaries on a temporary device root, driven by injected pen and keys on the virtual
# clock, with the product's skin and English interface-language modules; pictures of the
# screen at scale 1 and 2.
qx_add_tests(dialogs_tests DEPENDS dialogs dictbuild endbuild)
if(TARGET dialogs_tests)
  target_sources(dialogs_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/LeakCheckOptions.cpp")
  foreach(module qx_skin_blue_l_8 qx_loc_eng_8 qx_loc_ger_8 imgdecmp relsw_8 relsw_sibling resources_app_fixture qx_help_files)
    if(TARGET ${module})
      add_dependencies(dialogs_tests ${module})
    endif()
  endforeach()
endif()

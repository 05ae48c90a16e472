# The dialogs' tests: each dialog run modally in the test process over an engine with user
# dictionaries on a temporary device root, driven by injected pen and keys on the virtual
# clock, with the product's skin and English interface-language modules; pictures of the
# screen at scale 1 and 2.
qx_add_tests(dialogs_tests DEPENDS dialogs dictbuild endbuild)
if(TARGET dialogs_tests)
  foreach(module qx_skin_blue_l_8 qx_loc_eng_8 imgdecmp)
    if(TARGET ${module})
      add_dependencies(dialogs_tests ${module})
    endif()
  endforeach()
endif()

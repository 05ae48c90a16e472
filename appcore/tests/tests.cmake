# The core's tests, with the modules they load: small interface-language and skin
# modules built from resource scripts of their own (each also exporting a second copy
# under another name, for the search-order tests), a module without exports, and the
# pictures those modules carry, written by the imaging tests' encoder.
qx_add_tests(appcore_tests DEPENDS appcore dictbuild)
qx_add_test_helper(appcore_settings_reader SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/helpers/SettingsReader.cpp"
  DEPENDS appcore)
if(TARGET appcore_tests)
  add_dependencies(appcore_tests appcore_settings_reader)
endif()

# The pictures of the test skin module, written by the imaging tests' encoder.
set(appcore_pictures_dir "${CMAKE_CURRENT_BINARY_DIR}/skin-pictures")
set(appcore_pictures "")
set(appcore_picture_commands "")
foreach(picture 501:45:15 502:43:31 503:43:31 506:4:3 507:4:3 508:4:17 509:4:17 510:1:26 520:144:16 521:108:18 522:68:17 523:144:16 524:108:18 525:68:17 526:60:20 527:89:16 528:89:16 529:144:16 530:144:16 531:20:100 532:72:18 533:72:18 534:136:17 535:136:17 538:13:13 539:13:13)
  string(REPLACE ":" ";" fields "${picture}")
  list(GET fields 0 id)
  list(GET fields 1 width)
  list(GET fields 2 height)
  list(APPEND appcore_pictures "${appcore_pictures_dir}/pic${id}.jpg")
  list(APPEND appcore_picture_commands COMMAND qx_make_test_jpeg "${appcore_pictures_dir}/pic${id}.jpg" ${width} ${height})
endforeach()
add_custom_command(OUTPUT ${appcore_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${appcore_pictures_dir}"
  ${appcore_picture_commands}
  DEPENDS qx_make_test_jpeg
  COMMENT "Writing the pictures of the core tests' skin module")
add_custom_target(appcore_skin_pictures DEPENDS ${appcore_pictures})

add_resource_module(appcore_test_lang tests/modules/TestLang.rc SOURCES tests/modules/TestLangModule.cpp
  DEPENDS platform OUTPUT_DIRECTORY "${QX_TEST_DIR}")
add_resource_module(appcore_test_skin tests/modules/TestSkin.rc SOURCES tests/modules/TestSkinModule.cpp
  DEPENDS platform INCLUDE_DIRS "${appcore_pictures_dir}" OUTPUT_DIRECTORY "${QX_TEST_DIR}")
add_dependencies(appcore_test_skin appcore_skin_pictures)
add_resource_module(appcore_test_noexports tests/modules/NoExports.rc OUTPUT_DIRECTORY "${QX_TEST_DIR}")
qx_add_module(appcore_test_vox SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/modules/RecordingVox.cpp")
set_target_properties(appcore_test_vox PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${QX_TEST_DIR}")
foreach(module appcore_test_lang appcore_test_skin)
  target_include_directories(${module} PRIVATE "${CMAKE_SOURCE_DIR}")
endforeach()
if(TARGET appcore_tests)
  add_dependencies(appcore_tests appcore_test_lang appcore_test_skin appcore_test_noexports appcore_test_vox imgdecmp Vox_Rus Vox_Ger
    relsw_8)
endif()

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

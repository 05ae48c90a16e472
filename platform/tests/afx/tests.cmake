# The framework's tests start a sample application built on it, with its own resources
# and a language module whose resources it switches to.
qx_add_test_helper(afx_sample_app
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/afx/helpers/SampleApp.cpp"
  DEPENDS qx_afx_main platform)
qx_target_resources(afx_sample_app "${CMAKE_CURRENT_SOURCE_DIR}/tests/afx/resources/SampleApp.rc")
add_resource_module(afx_sample_language "${CMAKE_CURRENT_SOURCE_DIR}/tests/afx/resources/SampleLanguage.rc"
  OUTPUT_DIRECTORY "${QX_TEST_DIR}")
add_dependencies(platform_tests afx_sample_app afx_sample_language)

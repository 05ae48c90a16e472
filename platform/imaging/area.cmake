# PNG screenshots belong to the platform library; the image-decompression service is a
# module of its own, loaded by name, built on libjpeg.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
target_link_libraries(platform PRIVATE PNG::PNG)
qx_add_module(imgdecmp SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/imaging/imgdecmp/ImgDecmp.cpp"
              DEPENDS platform JPEG::JPEG)

# The platform tests load the module from the application folder.
function(qx_imaging_test_dependencies)
  if(TARGET platform_tests)
    add_dependencies(platform_tests imgdecmp qx_test_pictures)
  endif()
endfunction()
cmake_language(DEFER CALL qx_imaging_test_dependencies)

# Pictures for the imaging tests and seeds for the decoder's fuzz target, written by a
# small encoder at build time.
add_executable(qx_make_test_jpeg "${CMAKE_CURRENT_SOURCE_DIR}/tests/imaging/helpers/MakeTestJpeg.cpp")
target_link_libraries(qx_make_test_jpeg PRIVATE JPEG::JPEG)
set_target_properties(qx_make_test_jpeg PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
set(qx_seed_dir "${CMAKE_BINARY_DIR}/fuzz-seeds/ImageDecompression")
add_custom_command(
  OUTPUT "${QX_TEST_DIR}/quadrants.jpg" "${QX_TEST_DIR}/quadrants-grey.jpg" "${qx_seed_dir}/small.jpg"
         "${qx_seed_dir}/grey.jpg"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QX_TEST_DIR}" "${qx_seed_dir}"
  COMMAND qx_make_test_jpeg "${QX_TEST_DIR}/quadrants.jpg" 64 32
  COMMAND qx_make_test_jpeg "${QX_TEST_DIR}/quadrants-grey.jpg" 16 16 grey
  COMMAND qx_make_test_jpeg "${qx_seed_dir}/small.jpg" 9 7
  COMMAND qx_make_test_jpeg "${qx_seed_dir}/grey.jpg" 8 8 grey
  DEPENDS qx_make_test_jpeg
  COMMENT "Writing the imaging test pictures")
add_custom_target(qx_test_pictures ALL DEPENDS "${QX_TEST_DIR}/quadrants.jpg" "${QX_TEST_DIR}/quadrants-grey.jpg")

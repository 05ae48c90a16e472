# The registry keeps its keys and values in an SQLite database in the device root.
find_package(SQLite3 REQUIRED)
target_link_libraries(platform PRIVATE SQLite::SQLite3)

# The program the registry's two-process tests start.
if(BUILD_TESTING)
  qx_add_test_helper(registry_test_peer
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/registry/helpers/RegistryPeer.cpp"
    DEPENDS platform)
endif()

# The shell's stand-in hosts as programs of the device, beside the platform's library in
# the application folder: the browser (qx-browser) and the file explorer (qx-explorer).
foreach(host browser explorer)
  string(SUBSTRING "${host}" 0 1 first)
  string(TOUPPER "${first}" first)
  string(SUBSTRING "${host}" 1 -1 rest)
  add_executable(qx-${host} "${CMAKE_CURRENT_SOURCE_DIR}/shell/hosts/${first}${rest}Main.cpp")
  set_target_properties(qx-${host} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QX_APP_DIR}")
  target_link_libraries(qx-${host} PRIVATE platform)
endforeach()

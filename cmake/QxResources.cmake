# Resources compiled by qx-rc (tools/qx-rc) into modules and programs. A script becomes
# a C++ source that defines the resource directory the platform's resource calls find
# through the module's handle; the command reruns when the script, a header or file it
# reads, or qx-rc itself changes.

# qx_resource_source(out_var target script [INCLUDE_DIRS dir...] [DEFINES name=value...])
# Adds the command that compiles script (relative to the calling directory) for target,
# and sets out_var to the generated source.
function(qx_resource_source out_var target script)
  cmake_parse_arguments(ARG "" "" "INCLUDE_DIRS;DEFINES" ${ARGN})
  get_filename_component(script_path "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.resources.cpp")
  set(flags "")
  foreach(dir ${ARG_INCLUDE_DIRS})
    get_filename_component(dir_path "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND flags -I "${dir_path}")
  endforeach()
  foreach(define ${ARG_DEFINES})
    list(APPEND flags -D "${define}")
  endforeach()
  add_custom_command(
    OUTPUT "${source}"
    COMMAND qx-rc ${flags} -o "${source}" -d "${source}.d" "${script_path}"
    DEPENDS "${script_path}" qx-rc
    DEPFILE "${source}.d"
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  # Every module defines the directory under the same exported name, which dlsym on each
  # module's handle keeps apart; the address sanitizer would take that for one global
  # defined twice, so the directory (plain constant bytes) is left uninstrumented.
  if(QX_SANITIZE OR QX_FUZZ)
    set_source_files_properties("${source}" PROPERTIES COMPILE_OPTIONS "-fno-sanitize=address")
  endif()
  set(${out_var} "${source}" PARENT_SCOPE)
endfunction()

# qx_target_resources(target script [INCLUDE_DIRS dir...] [DEFINES name=value...])
# Compiles script into target, which the calling directory must have created. One
# script per target (an #include can bring in more). A program's resources are found
# through the program's own handle, so a program exports its symbols.
function(qx_target_resources target script)
  qx_resource_source(source ${target} "${script}" ${ARGN})
  target_sources(${target} PRIVATE "${source}")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

# add_resource_module(name script [SOURCES src...] [DEPENDS lib...] [INCLUDE_DIRS dir...]
#                     [DEFINES name=value...] [OUTPUT_DIRECTORY dir])
# A module <name>.so (qx_add_module) holding the resources of script and the sources
# given: a resource-only module needs none. It lands in the application folder unless
# OUTPUT_DIRECTORY says otherwise.
function(add_resource_module name script)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES;DEPENDS;INCLUDE_DIRS;DEFINES" ${ARGN})
  qx_resource_source(source ${name} "${script}" INCLUDE_DIRS ${ARG_INCLUDE_DIRS} DEFINES ${ARG_DEFINES})
  qx_add_module(${name} SOURCES "${source}" ${ARG_SOURCES} DEPENDS ${ARG_DEPENDS})
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
  endif()
endfunction()

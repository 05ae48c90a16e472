# The voice builder (tools/voicebuild) runs at every build that makes the speech modules.
# Its analysis and synthesis over whole recordings is slow when instrumented, so a sanitizer
# or fuzz build does not run its own instrumented build of the tool: it builds the tool again
# in a sub-build of the same source tree (QX_HOST_TOOLS, which configures only the tool and
# what it links) with a plain Release configuration of the default compiler and runs that one.
# The tests and fuzz targets keep the instrumented libraries.
# The sub-build is brought up to date at every build of its parent, so that a change of a
# voice builder or speech source rebuilds the tool and with it the voices.

if(QX_SANITIZE OR QX_FUZZ)
  include(ExternalProject)
  set(QX_HOST_TOOLS_DIR "${CMAKE_BINARY_DIR}/host-tools")
  set(host_voicebuild "${QX_HOST_TOOLS_DIR}/tools/qx-voicebuild")
  ExternalProject_Add(qx_host_tools
    SOURCE_DIR "${CMAKE_SOURCE_DIR}"
    BINARY_DIR "${QX_HOST_TOOLS_DIR}"
    # No compiler is passed on: the sub-build takes the default one, not the parent's clang.
    # It optimises as the default build does (-O2, without the debug information), so that it
    # builds the same tool, which makes the same voices; -O3 would also bring on false
    # warnings of gcc about the standard library's inlined copies.
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
               "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DQX_HOST_TOOLS=ON -DQX_WERROR=${QX_WERROR}
               -DBUILD_TESTING=OFF -DQX_BENCH=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target qx-voicebuild
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${host_voicebuild}"
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL ON)
  # The file and the sub-build's target both: the file makes a relinked tool regenerate the
  # voices, the target orders the sub-build before them.
  set(QX_VOICEBUILD_COMMAND "${host_voicebuild}")
  set(QX_VOICEBUILD_DEPENDS "${host_voicebuild}" qx_host_tools)
else()
  set(QX_VOICEBUILD_COMMAND "$<TARGET_FILE:qx-voicebuild>")
  set(QX_VOICEBUILD_DEPENDS qx-voicebuild)
endif()

# qx_add_voice(target lang output)
# Adds to target the voice source output that the voice builder generates for lang (rus, ger).
function(qx_add_voice target lang output)
  add_custom_command(OUTPUT "${output}"
    COMMAND ${QX_VOICEBUILD_COMMAND} ${lang} "${output}"
    DEPENDS ${QX_VOICEBUILD_DEPENDS} VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()

# The picture tools render-picture.sh runs; tools/install-deps installs them.
foreach(tool rsvg-convert pngtopnm pnmfile ppmtopgm pgmtoppm pnmquant ppmtobmp cjpeg)
  string(MAKE_C_IDENTIFIER "QX_TOOL_${tool}" variable)
  find_program(${variable} ${tool})
  if(NOT ${variable})
    message(FATAL_ERROR "${tool} is missing: run tools/install-deps (packages librsvg2-bin, netpbm, libjpeg-turbo-progs)")
  endif()
endforeach()

# qx_render_pictures(target folder source_dir
#                    PICTURE name source.svg width height form ...)
# Renders each picture from its SVG source at build time (render-picture.sh) into folder,
# as <name>.jpg or <name>.bmp by its form, and adds the target that makes them all. A
# resource script names the pictures by file name and finds them with -I folder.
function(qx_render_pictures target folder source_dir)
  set(outputs "")
  set(args ${ARGN})
  list(LENGTH args count)
  set(i 0)
  while(i LESS count)
    list(GET args ${i} keyword)
    if(NOT keyword STREQUAL "PICTURE")
      message(FATAL_ERROR "qx_render_pictures: expected PICTURE, found ${keyword}")
    endif()
    math(EXPR n1 "${i} + 1")
    math(EXPR n2 "${i} + 2")
    math(EXPR n3 "${i} + 3")
    math(EXPR n4 "${i} + 4")
    math(EXPR n5 "${i} + 5")
    list(GET args ${n1} name)
    list(GET args ${n2} svg)
    list(GET args ${n3} width)
    list(GET args ${n4} height)
    list(GET args ${n5} form)
    if(form MATCHES "^jpeg")
      set(out "${folder}/${name}.jpg")
    else()
      set(out "${folder}/${name}.bmp")
    endif()
    # A picture may place icons of a shared file, so every SVG of the folder is an input.
    file(GLOB svgs CONFIGURE_DEPENDS "${source_dir}/*.svg")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND "${CMAKE_SOURCE_DIR}/resources/render-picture.sh" "${source_dir}/${svg}" ${width} ${height} ${form} "${out}"
      DEPENDS ${svgs} "${CMAKE_SOURCE_DIR}/resources/render-picture.sh"
      COMMENT "Rendering ${name} (${width} x ${height}, ${form})"
      VERBATIM)
    list(APPEND outputs "${out}")
    math(EXPR i "${i} + 6")
  endwhile()
  file(MAKE_DIRECTORY "${folder}")
  add_custom_target(${target} DEPENDS ${outputs})
endfunction()

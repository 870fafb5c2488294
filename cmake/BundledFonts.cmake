# The Windows program carries the faces it is drawn in in a Fonts folder
# beside it: here from Debian's fonts-open-sans and fonts-font-awesome; on
# Windows point the two folders at copies of the same files.
include(GNUInstallDirs)
set(TABRINO_OPEN_SANS_DIR /usr/share/fonts/truetype/open-sans CACHE PATH
    "Folder of OpenSans-*.ttf, carried beside the Windows program")
set(TABRINO_FONT_AWESOME_DIR /usr/share/fonts/truetype/font-awesome CACHE PATH
    "Folder of fontawesome-webfont.ttf, carried beside the Windows program")
set(bundled_font_files
  ${TABRINO_OPEN_SANS_DIR}/OpenSans-Regular.ttf
  ${TABRINO_OPEN_SANS_DIR}/OpenSans-Bold.ttf
  ${TABRINO_OPEN_SANS_DIR}/OpenSans-Italic.ttf
  ${TABRINO_OPEN_SANS_DIR}/OpenSans-BoldItalic.ttf
  ${TABRINO_OPEN_SANS_DIR}/OpenSans-Semibold.ttf
  ${TABRINO_FONT_AWESOME_DIR}/fontawesome-webfont.ttf)
set(built_fonts)
set(found_fonts)
foreach(font IN LISTS bundled_font_files)
  if(NOT EXISTS ${font})
    # Without it the windows fall back to a system face; the icons show as boxes.
    message(WARNING "${font} is missing; the program is built without it")
    continue()
  endif()
  get_filename_component(name ${font} NAME)
  set(built ${CMAKE_BINARY_DIR}/src/Fonts/${name})
  add_custom_command(OUTPUT ${built}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${built}
    DEPENDS ${font}
    COMMENT "Copying font ${name}"
    VERBATIM)
  list(APPEND built_fonts ${built})
  list(APPEND found_fonts ${font})
endforeach()
add_custom_target(tabrino_fonts ALL DEPENDS ${built_fonts})
add_dependencies(tabrino tabrino_fonts)
install(FILES ${found_fonts} DESTINATION ${CMAKE_INSTALL_BINDIR}/Fonts)

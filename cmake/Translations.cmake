# The translations, built into tabrino_gui as resources under
# :/translations. Each translations/tabrino_<lang>.ts becomes a .qm by Qt's
# lrelease; the cross build uses the host's (the static Qt has none).
# With the tests, a pseudo-translation (every text longer, with accents)
# is built as well, for looking at the layouts.
find_program(TABRINO_LRELEASE NAMES lrelease lrelease-qt6
  HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin ${QT_HOST_PATH}/bin
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(translations_dir ${PROJECT_SOURCE_DIR}/translations)
set(built_translations_dir ${CMAKE_BINARY_DIR}/translations)
file(GLOB translation_sources CONFIGURE_DEPENDS ${translations_dir}/tabrino_*.ts)
set(translation_files)
foreach(ts IN LISTS translation_sources)
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${built_translations_dir}/${name}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${TABRINO_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Building translation ${name}.qm"
    VERBATIM)
  list(APPEND translation_files ${qm})
endforeach()

if(TABRINO_BUILD_TESTS)
  set(pseudo_ts ${built_translations_dir}/pseudo/tabrino_pseudo.ts)
  set(pseudo_qm ${built_translations_dir}/tabrino_pseudo.qm)
  add_custom_command(OUTPUT ${pseudo_qm}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/pseudo-translation.py ${translations_dir}/tabrino_de.ts ${pseudo_ts}
    COMMAND ${TABRINO_LRELEASE} -silent ${pseudo_ts} -qm ${pseudo_qm}
    DEPENDS ${translations_dir}/tabrino_de.ts ${PROJECT_SOURCE_DIR}/scripts/pseudo-translation.py
    COMMENT "Building the pseudo-translation"
    VERBATIM)
  list(APPEND translation_files ${pseudo_qm})
endif()

# Qt's own texts (the standard buttons): a Linux build reads them from Qt's
# installed translations; the static Windows Qt has none, so the host's
# are built in for the languages Tabrino speaks.
if(WIN32)
  find_path(TABRINO_QT_TRANSLATIONS qtbase_de.qm HINTS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH)
  foreach(ts IN LISTS translation_sources)
    get_filename_component(name ${ts} NAME_WE)
    string(REPLACE "tabrino_" "qtbase_" qt_name ${name})
    if(TABRINO_QT_TRANSLATIONS AND EXISTS ${TABRINO_QT_TRANSLATIONS}/${qt_name}.qm)
      set(qm ${built_translations_dir}/${qt_name}.qm)
      add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TABRINO_QT_TRANSLATIONS}/${qt_name}.qm ${qm}
        DEPENDS ${TABRINO_QT_TRANSLATIONS}/${qt_name}.qm
        VERBATIM)
      list(APPEND translation_files ${qm})
    else()
      message(WARNING "Qt's ${qt_name}.qm is missing: Qt's standard buttons stay in English")
    endif()
  endforeach()
endif()

set_source_files_properties(${translation_files} PROPERTIES GENERATED TRUE)
qt_add_resources(tabrino_gui tabrino_translations
  PREFIX /translations
  BASE ${built_translations_dir}
  FILES ${translation_files})

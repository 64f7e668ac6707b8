# SPDX-License-Identifier: MIT
# Translations of a target: its .ts files (the source of truth, committed) are compiled to .qm by
# lrelease at build time and embedded in the target as resources under RESOURCE_PREFIX, where the
# code loads them with QTranslator::load(locale, name, "_", prefix).
#
# lupdate reads the sources named here from a list file (one path, or -I and an include folder, a
# line), written at configure time: the target <target>_lupdate (and update_translations for all)
# rewrites the .ts files from the sources, and tests/translations checks with the same list that
# every string of the sources is in each .ts file and translated.
# A project that builds the ruler as its subproject may lack the tools: the ruler then speaks
# English only.
if(PROJECT_IS_TOP_LEVEL)
  find_package(Qt6 ${ZIRV_QT_MIN_VERSION} REQUIRED COMPONENTS LinguistTools)
else()
  find_package(Qt6 ${ZIRV_QT_MIN_VERSION} QUIET COMPONENTS LinguistTools)
  if(NOT Qt6LinguistTools_FOUND)
    message(STATUS "ZirvRuler: no Qt Linguist tools (qt6-l10n-tools), built without translations")
    set(ZIRV_WITH_TRANSLATIONS OFF)
    return()
  endif()
endif()

# Options of every lupdate run: no source locations (they would change the .ts files at every
# edit of the sources), no entries of strings the sources no longer have, and the core's own mark
# of its English texts (ZirvRuler/ZirvRulItems.h) read as Qt's.
set(ZIRV_LUPDATE_OPTIONS -locations none -no-obsolete -tr-function-alias
                         QT_TRANSLATE_NOOP+=ZIRV_TRANSLATE_NOOP)

function(zirv_add_translations target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RESOURCE_PREFIX" "TS_FILES;SOURCES;INCLUDE_DIRS")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_lupdate.lst)
  list(TRANSFORM arg_INCLUDE_DIRS PREPEND "-I" OUTPUT_VARIABLE includes)
  list(SORT arg_SOURCES)
  string(JOIN "\n" lines ${arg_SOURCES} ${includes})
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${lines}\n" @ONLY)
  list(TRANSFORM arg_TS_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE ts_files)

  add_custom_target(${target}_lupdate
                    COMMAND Qt6::lupdate ${ZIRV_LUPDATE_OPTIONS} @${list_file} -ts ${ts_files}
                    COMMENT "lupdate: the strings of ${target} into ${arg_TS_FILES}" VERBATIM)
  if(NOT TARGET update_translations)
    add_custom_target(update_translations)
  endif()
  add_dependencies(update_translations ${target}_lupdate)

  qt_add_lrelease(${target} TS_FILES ${ts_files} OPTIONS -silent QM_FILES_OUTPUT_VARIABLE qm_files)
  qt_add_resources(${target} ${target}_translations PREFIX ${arg_RESOURCE_PREFIX}
                   BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qm_files})
  set_target_properties(${target} PROPERTIES ZIRV_LUPDATE_LIST ${list_file}
                                             ZIRV_TS_FILES "${ts_files}")
endfunction()

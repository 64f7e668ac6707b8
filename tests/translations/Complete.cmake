# SPDX-License-Identifier: MIT
# Fails when a string of the sources is missing from a .ts file or has no translation there: runs
# lupdate, as ./dev.sh translations does, over copies of the .ts files and looks for unfinished
# messages. The .ts files themselves are left as they are.
#   cmake -DLUPDATE=lupdate -DOPTIONS=... -DLIST=sources.lst -DTS_FILES=a.ts|b.ts -DWORK=dir -P Complete.cmake
string(REPLACE "|" ";" ts_files "${TS_FILES}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copies)
foreach(ts IN LISTS ts_files)
  file(COPY ${ts} DESTINATION ${WORK})
  cmake_path(GET ts FILENAME name)
  list(APPEND copies ${WORK}/${name})
endforeach()
execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${LIST} -ts ${copies} RESULT_VARIABLE failed
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
set(problems)
foreach(copy IN LISTS copies)
  file(READ ${copy} text)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" open "${text}")
  foreach(message IN LISTS open)
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" source "${message}")
    cmake_path(GET copy FILENAME name)
    list(APPEND problems "  ${name}: ${source}")
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" problems)
  message(FATAL_ERROR "Strings without a translation (run ./dev.sh translations, then translate "
                      "them in the .ts files):\n${problems}")
endif()
message(STATUS "Every string is translated: ${TS_FILES}")

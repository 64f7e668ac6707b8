# SPDX-License-Identifier: MIT
# Runs doxygen on docs/Doxyfile (from the project's root) with its output in OUTPUT, and fails
# when it prints anything: with QUIET on, everything it prints is a warning.
#   cmake -DDOXYGEN=doxygen -DOUTPUT=dir -P Reference.cmake
file(READ docs/Doxyfile config)
string(APPEND config "\nOUTPUT_DIRECTORY = ${OUTPUT}\n")
file(MAKE_DIRECTORY ${OUTPUT})
file(WRITE ${OUTPUT}/Doxyfile "${config}")
execute_process(COMMAND ${DOXYGEN} ${OUTPUT}/Doxyfile RESULT_VARIABLE failed
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed OR NOT output STREQUAL "")
  message(FATAL_ERROR "doxygen warns (exit ${failed}); document what it names:\n${output}")
endif()
message(STATUS "API reference without warnings: ${OUTPUT}/html/index.html")

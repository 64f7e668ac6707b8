# SPDX-License-Identifier: MIT
# Writes the manual page of a command-line program from its --help (QCommandLineParser's layout:
# a usage line, the description, then "Options:" and "Arguments:" with one entry per item), so
# that the page says what the program accepts. Run as a script:
#   cmake -DPROGRAM=path -DNAME=zirv-render -DVERSION=0.4.0 -DSUMMARY="..." -DTAIL=file.roff
#         -DOUTPUT=zirv-render.1.gz -P ZirvManPage.cmake
# TAIL holds sections --help does not give (exit status, examples), written in roff.
foreach(var PROGRAM NAME VERSION SUMMARY OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ZirvManPage.cmake: ${var} is not set")
  endif()
endforeach()

# The program's own language, whatever the build's locale: the page is in English.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C LANG=C LANGUAGE=
          ${PROGRAM} --help
  OUTPUT_VARIABLE help
  RESULT_VARIABLE status
  ERROR_QUIET)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# Roff text: backslashes and hyphens escaped, a leading dot or quote kept from being a request.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An item's spelling: options in bold ("-h, --help"), their value and the arguments in italics.
function(item_roff out spelling)
  set(parts "")
  string(REPLACE ", " ";" spellings "${spelling}")
  foreach(one IN LISTS spellings)
    if(one MATCHES "^(-[^ ]*)( <(.*)>)?$")
      set(value "${CMAKE_MATCH_3}")
      roff(option "${CMAKE_MATCH_1}")
      set(part "\\fB${option}\\fR")
      if(NOT value STREQUAL "")
        roff(value "${value}")
        string(APPEND part " \\fI${value}\\fR")
      endif()
    else()
      roff(name "${one}")
      set(part "\\fI${name}\\fR")
    endif()
    list(APPEND parts "${part}")
  endforeach()
  list(JOIN parts ", " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(section head)
set(description "")
set(usage "")
set(entries "")
set(entry "")
macro(flush_entry)
  if(NOT entry STREQUAL "")
    string(APPEND entries "${entry}\n")
    set(entry "")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^Usage: [^ ]+ (.*)$")
    set(usage "${CMAKE_MATCH_1}")
  elseif(line STREQUAL "Options:")
    flush_entry()
    set(section options)
    string(APPEND entries ".SH OPTIONS\n")
  elseif(line STREQUAL "Arguments:")
    flush_entry()
    set(section arguments)
    string(APPEND entries ".SH ARGUMENTS\n")
  elseif(line STREQUAL "")
    flush_entry()
  elseif(section STREQUAL head)
    roff(text "${line}")
    string(APPEND description "${text}\n")
  elseif(line MATCHES "^  ([^ ].*[^ ]|[^ ])  +([^ ].*)$")
    # A new item: its name or option spelling, then its text after a gap.
    flush_entry()
    set(spelling "${CMAKE_MATCH_1}")
    roff(text "${CMAKE_MATCH_2}")
    item_roff(item "${spelling}")
    set(entry ".TP\n${item}\n${text}")
  elseif(line MATCHES "^ +([^ ].*)$")
    roff(text "${CMAKE_MATCH_1}")
    string(APPEND entry "\n${text}")
  endif()
endforeach()
flush_entry()
if(usage STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help printed no usage line")
endif()

roff(usage "${usage}")
string(REGEX REPLACE "\\[options\\]" "[\\\\fIoptions\\\\fR]" usage "${usage}")
string(REGEX REPLACE "([a-z]+)$" "\\\\fI\\1\\\\fR" usage "${usage}")
roff(summary "${SUMMARY}")
roff(name "${NAME}")
string(TOUPPER "${NAME}" upper)
roff(upper "${upper}")
set(tail "")
if(DEFINED TAIL)
  file(READ ${TAIL} tail)
endif()
set(page
    ".TH ${upper} 1 \"\" \"ZirvRuler ${VERSION}\" \"User Commands\"
.SH NAME
${name} \\- ${summary}
.SH SYNOPSIS
\\fB${name}\\fR ${usage}
.SH DESCRIPTION
${description}${entries}${tail}")

get_filename_component(dir ${OUTPUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(WRITE ${plain} "${page}")
# gzip -n: no name or time stamp in the header, so the same page gives the same bytes.
execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of ${plain} failed")
endif()

# SPDX-License-Identifier: MIT
# Writes every ```cpp block of README.md into one C++ file, so that the build compiles what the
# README tells a user to write, with the project's warnings:
#   cmake -DREADME=README.md -DOUTPUT=snippets.cpp -P Snippets.cmake
# A block's #include lines go to the top of the file, the rest into a function of its own whose
# parameters are the names the snippets take from the user's program (parent, margin, textWidth).
file(STRINGS ${README} lines)
set(includes "#include <QWidget>\n")
set(bodies "")
set(inside FALSE)
set(count 0)
foreach(line IN LISTS lines)
  if(NOT inside AND line STREQUAL "```cpp")
    set(inside TRUE)
    math(EXPR count "${count} + 1")
    string(APPEND bodies
           "void readmeSnippet${count}([[maybe_unused]] QWidget* parent, [[maybe_unused]] int margin,\n"
           "                          [[maybe_unused]] int textWidth) {\n")
  elseif(inside AND line STREQUAL "```")
    set(inside FALSE)
    string(APPEND bodies "}\n\n")
  elseif(inside AND line MATCHES "^#include ")
    string(APPEND includes "${line}\n")
  elseif(inside)
    string(APPEND bodies "${line}\n")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no ```cpp block in ${README}")
endif()
set(text "// Written from ${README} by tests/readme/Snippets.cmake.\n${includes}\n")
foreach(n RANGE 1 ${count})
  string(APPEND text "void readmeSnippet${n}(QWidget* parent, int margin, int textWidth);\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}\n${bodies}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

# SPDX-License-Identifier: MIT
# Run by CPack after it wrote the .deb files (CPACK_POST_BUILD_SCRIPTS), for what its DEB
# generator (CMake 3.25) cannot be told:
# - It writes postinst and postrm scripts that call ldconfig into every package with a library
#   under /usr/lib. The runtime package activates dpkg's ldconfig trigger instead (its triggers
#   file), which lintian asks for, and without a postrm a removed package leaves nothing behind.
# - It counts 4 KiB for every directory and a symbolic link as the file it points to in
#   Installed-Size. It is counted here as dpkg-gencontrol counts it: each regular file's size
#   rounded up to KiB, 1 KiB for every other entry.
# Each package is unpacked, mended and packed again with dpkg-deb; its files stay the same bytes,
# so the md5sums hold.
find_program(ZIRV_DPKG_DEB dpkg-deb REQUIRED)

# CPack's ldconfig scripts, and nothing else, may be dropped.
function(zirv_drop_ldconfig_script file)
  if(NOT EXISTS ${file})
    return()
  endif()
  file(STRINGS ${file} lines)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(NOT line MATCHES "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|ldconfig|fi|)$")
      message(FATAL_ERROR "${file} does more than call ldconfig: ${line}")
    endif()
  endforeach()
  file(REMOVE ${file})
endfunction()

function(zirv_installed_size root out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  set(kib 1) # the root folder itself
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^DEBIAN(/|$)")
      continue()
    endif()
    if(IS_SYMLINK ${root}/${entry})
      file(READ_SYMLINK ${root}/${entry} target)
      string(LENGTH "${target}" bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    elseif(IS_DIRECTORY ${root}/${entry})
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE ${root}/${entry} bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  set(${out} ${kib} PARENT_SCOPE)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME_WE)
  set(root ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/zirv-fixup/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/..)
  execute_process(COMMAND ${ZIRV_DPKG_DEB} --raw-extract ${deb} ${root} COMMAND_ERROR_IS_FATAL ANY)
  zirv_drop_ldconfig_script(${root}/DEBIAN/postinst)
  zirv_drop_ldconfig_script(${root}/DEBIAN/postrm)
  zirv_installed_size(${root} kib)
  file(READ ${root}/DEBIAN/control control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  file(WRITE ${root}/DEBIAN/control "${control}")
  execute_process(COMMAND ${ZIRV_DPKG_DEB} --root-owner-group --build ${root} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
  message(STATUS "ZirvDebFixup: ${name}: Installed-Size ${kib} KiB, no ldconfig scripts")
endforeach()

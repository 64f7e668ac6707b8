# SPDX-License-Identifier: MIT
# Install rules. Every file goes into one of these components, which CPack turns into one Debian
# package each (cmake/ZirvPackaging.cmake):
#   ZirvRuler_Runtime      the shared libraries
#   ZirvRuler_Development  headers, the CMake package ZirvRuler, the pkg-config files
#   ZirvRuler_Designer     the Qt Designer plugin, in Qt's own plugin folder
#   ZirvRuler_Tools        zirv-render and its manual page
#   ZirvRuler_Demo         the demo editor, only with ZIRV_INSTALL_DEMO
# Run paths are relative to $ORIGIN, so that an installed tree works wherever it is unpacked.
include(CMakePackageConfigHelpers)

set(ZIRV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZirvRuler
    CACHE STRING "Where the CMake package ZirvRuler goes (relative to the prefix)")
set(ZIRV_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    CACHE STRING "Where the pkg-config files go (relative to the prefix)")
if(TARGET zirvcmp)
  # Qt's plugin folder relative to its prefix: /usr/lib/x86_64-linux-gnu/qt6/plugins on Debian,
  # where Designer looks, when our prefix is /usr too.
  set(ZIRV_INSTALL_DESIGNERDIR ${QT6_INSTALL_PLUGINS}/designer
      CACHE STRING "Where the Qt Designer plugin goes (relative to the prefix)")
endif()

# The run path from an installed binary in FOLDER to the library folder.
function(zirv_set_install_rpath target folder)
  cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX})
  file(RELATIVE_PATH relative ${folder} ${CMAKE_INSTALL_FULL_LIBDIR})
  string(REGEX REPLACE "/$" "" relative "${relative}")
  if(relative STREQUAL "")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  else()
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${relative}")
  endif()
endfunction()

# One library with its headers and its export set; the development files (the names without a
# version, the headers) go into the -dev package.
function(zirv_install_library target export_set)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADER_DIRS;HEADERS")
  zirv_set_install_rpath(${target} ${CMAKE_INSTALL_LIBDIR})
  install(
    TARGETS ${target}
    EXPORT ${export_set}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ZirvRuler_Runtime
            NAMELINK_COMPONENT ZirvRuler_Development
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  foreach(dir IN LISTS arg_HEADER_DIRS)
    install(DIRECTORY ${dir}/ZirvRuler DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
            COMPONENT ZirvRuler_Development FILES_MATCHING PATTERN "*.h")
  endforeach()
  install(FILES ${arg_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZirvRuler
          COMPONENT ZirvRuler_Development)
  install(EXPORT ${export_set} NAMESPACE ZirvRuler:: DESTINATION ${ZIRV_INSTALL_CMAKEDIR}
          COMPONENT ZirvRuler_Development)
endfunction()

# pkg-config files find the prefix from their own place, like the CMake package.
function(zirv_install_pkgconfig name)
  file(RELATIVE_PATH ZIRV_PC_PREFIX ${CMAKE_INSTALL_PREFIX}/${ZIRV_INSTALL_PKGCONFIGDIR}
       ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" ZIRV_PC_PREFIX "\${pcfiledir}/${ZIRV_PC_PREFIX}")
  foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
      set(ZIRV_PC_${dir} ${CMAKE_INSTALL_${dir}})
    else()
      set(ZIRV_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in ${PROJECT_BINARY_DIR}/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${ZIRV_INSTALL_PKGCONFIGDIR}
          COMPONENT ZirvRuler_Development)
endfunction()

zirv_install_library(
  zirv_ruler ZirvRulerCoreTargets
  HEADER_DIRS ${PROJECT_SOURCE_DIR}/platform/include ${PROJECT_SOURCE_DIR}/ruler/include
  HEADERS ${ZIRV_PLATFORM_GENERATED_INCLUDE_DIR}/ZirvRuler/PlatformExport.h
          ${ZIRV_GENERATED_INCLUDE_DIR}/ZirvRuler/CoreExport.h)
zirv_install_pkgconfig(zirvruler)

if(TARGET zirv_qt)
  zirv_install_library(zirv_qt ZirvRulerWidgetsTargets
                       HEADER_DIRS ${PROJECT_SOURCE_DIR}/qt/include
                       HEADERS ${ZIRV_GENERATED_INCLUDE_DIR}/ZirvRuler/WidgetsExport.h)
  zirv_install_pkgconfig(zirvruler-widgets)
endif()

# Below 1.0 a minor release may change the API and the binary interface: a consumer asking for
# 0.4 gets any 0.4.x, never 0.5.
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/ZirvRulerConfig.cmake.in ${PROJECT_BINARY_DIR}/ZirvRulerConfig.cmake
  INSTALL_DESTINATION ${ZIRV_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZirvRulerConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZirvRulerConfig.cmake
              ${PROJECT_BINARY_DIR}/ZirvRulerConfigVersion.cmake
        DESTINATION ${ZIRV_INSTALL_CMAKEDIR} COMPONENT ZirvRuler_Development)

if(TARGET zirv-render)
  zirv_set_install_rpath(zirv-render ${CMAKE_INSTALL_BINDIR})
  install(TARGETS zirv-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ZirvRuler_Tools)
endif()

# Its manual page, written from its --help at build time (cmake/ZirvManPage.cmake): a program
# built for another machine cannot run here, and then goes without.
if(TARGET zirv-render AND NOT CMAKE_CROSSCOMPILING)
  set(page ${PROJECT_BINARY_DIR}/man/zirv-render.1.gz)
  set(tail ${PROJECT_SOURCE_DIR}/package/debian/zirv-render.1.tail)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zirv-render> -DNAME=zirv-render
            -DVERSION=${PROJECT_VERSION} "-DSUMMARY=write a PNG picture of a paragraph ruler"
            -DTAIL=${tail} -DOUTPUT=${page} -P ${PROJECT_SOURCE_DIR}/cmake/ZirvManPage.cmake
    DEPENDS zirv-render ${tail} ${PROJECT_SOURCE_DIR}/cmake/ZirvManPage.cmake
    COMMENT "Writing the manual page of zirv-render"
    VERBATIM)
  add_custom_target(zirv-render-manpage ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ZirvRuler_Tools)
endif()

if(TARGET zirvcmp)
  zirv_set_install_rpath(zirvcmp ${ZIRV_INSTALL_DESIGNERDIR})
  install(TARGETS zirvcmp LIBRARY DESTINATION ${ZIRV_INSTALL_DESIGNERDIR}
                          COMPONENT ZirvRuler_Designer)
endif()

if(ZIRV_INSTALL_DEMO)
  if(NOT TARGET zirv-demo)
    message(FATAL_ERROR "ZIRV_INSTALL_DEMO needs the demo: configure with ZIRV_WITH_DEMO=ON")
  endif()
  zirv_set_install_rpath(zirv-demo ${CMAKE_INSTALL_BINDIR})
  install(TARGETS zirv-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ZirvRuler_Demo)
endif()

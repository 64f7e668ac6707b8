# SPDX-License-Identifier: MIT
# Debian packages, one per install component (cmake/ZirvInstall.cmake), built by ./dev.sh package
# (the package presets: prefix /usr, so that the libraries go to the multiarch folder and the
# Designer plugin into Qt's own plugin folder), which runs lintian over them. The dependencies on
# Debian's libraries come from dpkg-shlibdeps; those between our packages are exact versions.
# Every package carries /usr/share/doc/<package>/copyright (the licence, machine-readable) and
# changelog.Debian.gz (with ZIRV_INSTALL_DEBIAN_DOCS, on in the package preset); the files are in
# package/debian/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zirvruler)
set(CPACK_PACKAGE_VENDOR "The ZirvRuler developers")
set(CPACK_PACKAGE_CONTACT "ZirvRuler developers <zirvruler@users.noreply.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(ZIRV_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Control files (triggers, shlibs) as dpkg wants them: 0644, owned by root.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Our own libraries, which no installed package provides yet: dpkg-shlibdeps finds them here and
# leaves the dependency on them to the component dependencies below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/ruler ${PROJECT_BINARY_DIR}/qt)
# Each description's first line is the package's summary, the rest its long description; an
# empty common summary keeps CPack from putting one line before them all.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

get_cmake_property(ZIRV_COMPONENTS COMPONENTS)
set(CPACK_COMPONENTS_ALL ${ZIRV_COMPONENTS})
list(FILTER CPACK_COMPONENTS_ALL INCLUDE REGEX "^ZirvRuler_")

set(CPACK_DEBIAN_ZIRVRULER_RUNTIME_PACKAGE_NAME libzirvruler${ZIRV_SOVERSION})
set(CPACK_DEBIAN_ZIRVRULER_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_ZIRVRULER_RUNTIME_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (shared libraries)
A horizontal paragraph ruler with an inch or centimetre scale, tab stops in
four styles and three indent markers, for the top of a rich-text edit box.
This package holds the toolkit-neutral component (libzirvruler) and the Qt 6
widget with its QTextEdit binding (libzirvqt).")
# The shlibs file, so that programs packaged against the libraries depend on this package, and
# dpkg's ldconfig trigger instead of maintainer scripts. CPack's own shlibs file
# (CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS) is global and warns on every build about the Designer
# plugin, a module without a SONAME; its ldconfig scripts are taken out after the build
# (cmake/ZirvDebFixup.cmake).
set(ZIRV_DEB_SHLIBS "")
foreach(target zirv_ruler zirv_qt)
  if(TARGET ${target})
    get_target_property(library ${target} OUTPUT_NAME)
    string(APPEND ZIRV_DEB_SHLIBS
           "lib${library} ${ZIRV_SOVERSION} ${CPACK_DEBIAN_ZIRVRULER_RUNTIME_PACKAGE_NAME} (>= ${PROJECT_VERSION})\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" ZIRV_DEB_SHLIBS "${ZIRV_DEB_SHLIBS}")
configure_file(${PROJECT_SOURCE_DIR}/package/debian/shlibs.in ${PROJECT_BINARY_DIR}/debian/shlibs @ONLY)
set(CPACK_DEBIAN_ZIRVRULER_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/debian/shlibs ${PROJECT_SOURCE_DIR}/package/debian/triggers)

set(CPACK_DEBIAN_ZIRVRULER_DEVELOPMENT_PACKAGE_NAME libzirvruler-dev)
set(CPACK_DEBIAN_ZIRVRULER_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers include Qt's, and the CMake package looks for Qt6 Widgets.
set(CPACK_DEBIAN_ZIRVRULER_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev (>= ${ZIRV_QT_MIN_VERSION})")
set(CPACK_COMPONENT_ZIRVRULER_DEVELOPMENT_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_DEVELOPMENT_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (development files)
Headers under ZirvRuler/, the CMake package ZirvRuler (targets ZirvRuler::Core
and ZirvRuler::Widgets) and the pkg-config files zirvruler and
zirvruler-widgets.")

set(CPACK_DEBIAN_ZIRVRULER_DESIGNER_PACKAGE_NAME zirvruler-designer-plugin)
set(CPACK_DEBIAN_ZIRVRULER_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_ZIRVRULER_DESIGNER_PACKAGE_ENHANCES designer-qt6)
set(CPACK_COMPONENT_ZIRVRULER_DESIGNER_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_DESIGNER_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (Qt Designer plugin)
Puts the ruler, as TZirvRuler, on Qt Designer's widget box page ZirvComps;
forms that use it compile with uic and load with QUiLoader.")

set(CPACK_DEBIAN_ZIRVRULER_TOOLS_PACKAGE_NAME zirvruler-tools)
set(CPACK_DEBIAN_ZIRVRULER_TOOLS_PACKAGE_SECTION graphics)
set(CPACK_COMPONENT_ZIRVRULER_TOOLS_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_TOOLS_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (tools)
zirv-render writes a PNG picture of a ruler with given settings, without a
display.")

set(CPACK_DEBIAN_ZIRVRULER_DEMO_PACKAGE_NAME zirvruler-demo)
set(CPACK_DEBIAN_ZIRVRULER_DEMO_PACKAGE_SECTION editors)
set(CPACK_COMPONENT_ZIRVRULER_DEMO_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_DEMO_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (demo editor)
zirv-demo, a small rich-text editor whose ruler follows the paragraph under
the cursor.")

# Each package's copyright and changelog in /usr/share/doc/<package>/, and its lintian overrides.
option(ZIRV_INSTALL_DEBIAN_DOCS
       "Install each Debian package's copyright and changelog.Debian.gz into share/doc" OFF)
if(ZIRV_INSTALL_DEBIAN_DOCS)
  set(ZIRV_DEB_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  configure_file(${PROJECT_SOURCE_DIR}/package/debian/changelog.in
                 ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
  # gzip -9n: the best compression and no name or time stamp in the header, as lintian asks.
  set(changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
  add_custom_command(
    OUTPUT ${changelog}
    COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/debian/changelog.Debian > ${changelog}
    DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian
    COMMENT "Compressing the Debian changelog")
  add_custom_target(zirv-debian-changelog ALL DEPENDS ${changelog})
  foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    if(package STREQUAL "")
      message(FATAL_ERROR "no Debian package name for the install component ${component}")
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/package/debian/copyright ${changelog}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
    # The one lintian tag that does not apply (the file says why).
    set(ZIRV_DEB_PACKAGE ${package})
    configure_file(${PROJECT_SOURCE_DIR}/package/debian/lintian-overrides.in
                   ${PROJECT_BINARY_DIR}/debian/lintian/${package} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/debian/lintian/${package}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${component})
  endforeach()
endif()

# After CPack: the ldconfig scripts out and Installed-Size counted as dpkg counts it.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ZirvDebFixup.cmake)

include(CPack)

# SPDX-License-Identifier: MIT
# Debian packages, one per install component (cmake/ZirvInstall.cmake), built by ./dev.sh package
# (the package presets: prefix /usr, so that the libraries go to the multiarch folder and the
# Designer plugin into Qt's own plugin folder). The dependencies on Debian's libraries come from
# dpkg-shlibdeps; those between our packages are exact versions.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zirvruler)
set(CPACK_PACKAGE_VENDOR "ZirvRuler developers")
set(CPACK_PACKAGE_CONTACT "ZirvRuler developers <zirvruler@users.noreply.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries, which no installed package provides yet: dpkg-shlibdeps finds them here and
# leaves the dependency on them to the component dependencies below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/ruler ${PROJECT_BINARY_DIR}/qt)
# A shlibs file in the runtime package, so that programs packaged against it depend on it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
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
A horizontal paragraph ruler with an inch or centimetre scale, tab stops in four styles and
three indent markers, for the top of a rich-text edit box. This package holds the
toolkit-neutral component (libzirvruler) and the Qt 6 widget with its QTextEdit binding
(libzirvqt).")

set(CPACK_DEBIAN_ZIRVRULER_DEVELOPMENT_PACKAGE_NAME libzirvruler-dev)
set(CPACK_DEBIAN_ZIRVRULER_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers include Qt's, and the CMake package looks for Qt6 Widgets.
set(CPACK_DEBIAN_ZIRVRULER_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev (>= ${ZIRV_QT_MIN_VERSION})")
set(CPACK_COMPONENT_ZIRVRULER_DEVELOPMENT_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_DEVELOPMENT_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (development files)
Headers under ZirvRuler/, the CMake package ZirvRuler (targets ZirvRuler::Core and
ZirvRuler::Widgets) and the pkg-config files zirvruler and zirvruler-widgets.")

set(CPACK_DEBIAN_ZIRVRULER_DESIGNER_PACKAGE_NAME zirvruler-designer-plugin)
set(CPACK_DEBIAN_ZIRVRULER_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_ZIRVRULER_DESIGNER_PACKAGE_ENHANCES designer-qt6)
set(CPACK_COMPONENT_ZIRVRULER_DESIGNER_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_DESIGNER_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (Qt Designer plugin)
Puts the ruler, as TZirvRuler, on Qt Designer's widget box page ZirvComps; forms that use it
compile with uic and load with QUiLoader.")

set(CPACK_DEBIAN_ZIRVRULER_TOOLS_PACKAGE_NAME zirvruler-tools)
set(CPACK_DEBIAN_ZIRVRULER_TOOLS_PACKAGE_SECTION graphics)
set(CPACK_COMPONENT_ZIRVRULER_TOOLS_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_TOOLS_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (tools)
zirv-render writes a PNG picture of a ruler with given settings, without a display.")

set(CPACK_DEBIAN_ZIRVRULER_DEMO_PACKAGE_NAME zirvruler-demo)
set(CPACK_DEBIAN_ZIRVRULER_DEMO_PACKAGE_SECTION editors)
set(CPACK_COMPONENT_ZIRVRULER_DEMO_DEPENDS ZirvRuler_Runtime)
set(CPACK_COMPONENT_ZIRVRULER_DEMO_DESCRIPTION
    "paragraph ruler for Qt rich-text editors (demo editor)
zirv-demo, a small rich-text editor whose ruler follows the paragraph under the cursor.")

include(CPack)

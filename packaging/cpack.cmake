# CPack: one Debian package per component, dependencies found by dpkg-shlibdeps.
# scripts/package configures with CMAKE_INSTALL_PREFIX=/usr and runs cpack.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Debian packages need -DCMAKE_INSTALL_PREFIX=/usr (scripts/package sets it)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qvrights)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The qvrights developers")
set(CPACK_PACKAGE_CONTACT "The qvrights developers <qvrights@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL admin qxr runtime dev)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/qvrights")

set(CPACK_DEBIAN_ADMIN_PACKAGE_NAME rightsadmin)
set(CPACK_DEBIAN_ADMIN_PACKAGE_SECTION misc)
# Loaded by Qt at run time, so dpkg-shlibdeps cannot see them: the window
# system plugin, the SVG icon engine for the window icon; Qt's German texts.
set(CPACK_DEBIAN_ADMIN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# Reports are laid out in Arial and Courier New, whose metrics Liberation has.
set(CPACK_DEBIAN_ADMIN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_COMPONENT_ADMIN_DESCRIPTION "administration of the farm accounting suite's user rights
rightsadmin is the German desktop program in which the administrator of
the farm accounting suite maintains users, groups, memberships and the
rights per client and module in the shared rights file QVRights.qxr.
The package holds the program, its help pages and demo data.")

set(CPACK_DEBIAN_QXR_PACKAGE_NAME qxr)
set(CPACK_DEBIAN_QXR_PACKAGE_SECTION admin)
# qxr report lays out the same reports.
set(CPACK_DEBIAN_QXR_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_COMPONENT_QXR_DESCRIPTION "command-line tool for the farm accounting suite's rights files
qxr inspects, checks and edits the rights file QVRights.qxr and the rights
catalog: users, groups, rights, explanations, export and import, for
administrators who script their set-up and for support, the rights lists
and the rights matrix as PDF, CSV or XLSX, and the program update check.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME librightsquery1)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The shlibs entry other packages' dependencies come from, and the ldconfig
# trigger Debian wants of a library package. (CPack adds ldconfig calls to
# postinst and postrm as well, which lintian only warns about.)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# CPack names control files by their file name.
configure_file(librightsquery1.triggers ${CMAKE_CURRENT_BINARY_DIR}/runtime-control/triggers COPYONLY)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/runtime-control/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "rights of the farm accounting suite - shared library
rightsquery signs users of the farm accounting suite in, answers their
rights per client and module and lets them change their password, reading
the shared rights file QVRights.qxr.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME librightsquery-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_COMPONENT_DEV_DESCRIPTION "rights of the farm accounting suite - development files
The C header rightsquery.h, the link to the shared library, the pkg-config
file rightsquery.pc and the CMake package (find_package(rightsquery)) for
programs that sign users in and check their rights with rightsquery.")

include(CPack)

# The package CPack makes from the tree's Debian packaging: the same binary package as
# debian/rules, from the same fields, for the arm64 cross build and for builds outside a Debian
# source package. `cmake --build <build> --target package` (or `cpack --config
# <build>/CPackConfig.cmake`) makes randomwalk_<Debian version>_<arch>.deb.

# Debian keeps a package's changelog and licence under /usr/share/doc/<package>/, the changelog
# as changelog.Debian.gz beside an upstream one. debhelper installs them itself when it builds the
# source package (debian/rules turns this off).
option(RANDOMWALK_INSTALL_DEBIAN_DOCS "Install debian/changelog and debian/copyright as the package's docs" ON)
if(RANDOMWALK_INSTALL_DEBIAN_DOCS)
  configure_file(${PROJECT_SOURCE_DIR}/debian/changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian
                 COPYONLY)
  randomwalk_gzip(changelog.Debian debian_changelog)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
# Its version is the Debian one, revision included, which the changelog it carries names.
set(CPACK_DEBIAN_PACKAGE_VERSION ${RANDOMWALK_DEBIAN_VERSION})
debian_control_field(CPACK_PACKAGE_NAME Package)
debian_control_field(CPACK_PACKAGE_CONTACT Maintainer)
set(CPACK_PACKAGE_VENDOR "${RANDOMWALK_PUBLISHER}")
debian_control_field(description Description)
# The first line is the synopsis, the rest the long description.
string(FIND "${description}" "\n" end_of_synopsis)
string(SUBSTRING "${description}" 0 ${end_of_synopsis} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR start_of_long "${end_of_synopsis} + 1")
string(SUBSTRING "${description}" ${start_of_long} -1 CPACK_PACKAGE_DESCRIPTION)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debug info; the package, like Debian's own, ships stripped binaries.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack asks dpkg, which names the build machine's architecture; a cross build is for its target.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
debian_control_field(CPACK_DEBIAN_PACKAGE_SECTION Section)
# The fonts the widgets draw with (see toolkit/Form.cpp), which Qt finds at run time, so no
# library dependency brings them in; Qt's Wayland platform, which Debian 12's libqt6gui6 does not
# recommend, and without which the program runs on XWayland.
debian_control_relations(CPACK_DEBIAN_PACKAGE_DEPENDS Depends)
debian_control_relations(CPACK_DEBIAN_PACKAGE_RECOMMENDS Recommends)
# dpkg-shlibdeps (dpkg-dev) derives the libraries and their minimum versions from the binary itself.
# Without it the Qt libraries are named by hand, so the package still installs what it needs.
find_program(RANDOMWALK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(RANDOMWALK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libqt6widgets6 (>= ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR}), libqt6gui6 (>= ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR}), libqt6core6 (>= ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR})")
endif()

# A source package, should anyone make one, must not sweep up build trees or the repository.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")

include(CPack)

# The desktop integration of the program and its Debian package.
# Included only when the program is built: everything here describes the randomwalk target.
# `cmake --install <build>` lays out the files; `cmake --build <build> --target package` (or
# `cpack --config <build>/CPackConfig.cmake`) makes randomwalk_<version>_<arch>.deb.
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the icons and the metainfo, so that software
# centres and desktops can tie them together.
set(RANDOMWALK_APP_ID io.github.randomwalk.RandomWalk)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${packaging_dir}/${RANDOMWALK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${RANDOMWALK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/icons/scalable/${RANDOMWALK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging_dir}/icons/48x48/${RANDOMWALK_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
# Debian keeps a package's licence as /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# Who answers for the package: named in its Maintainer field and in its changelog. The default
# reaches no one on purpose (.invalid is reserved for that); a published build sets the mailbox
# the project reads: -DRANDOMWALK_MAINTAINER="Name <address>".
set(RANDOMWALK_MAINTAINER "The Random Walk developers <developers@randomwalk.invalid>"
    CACHE STRING "Name and mail address of the package's maintainer")

# The manual page and the Debian changelog are installed compressed, as Debian's own are; -n
# leaves the file's name and time out, so the package is the same from one build to the next.
find_program(RANDOMWALK_GZIP gzip REQUIRED)
set(compressed_docs)
foreach(doc IN ITEMS randomwalk.1 changelog)
  configure_file(${packaging_dir}/${doc}.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/${doc} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/${doc}.gz
    COMMAND ${RANDOMWALK_GZIP} -9nkf ${doc}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/${doc}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging
    VERBATIM)
  list(APPEND compressed_docs ${CMAKE_CURRENT_BINARY_DIR}/packaging/${doc}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/randomwalk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME randomwalk)
set(CPACK_PACKAGE_VENDOR "The Random Walk developers")
set(CPACK_PACKAGE_CONTACT "${RANDOMWALK_MAINTAINER}")
# Debian's synopsis is a phrase that names the package's role, with no article in front.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random walk on the square lattice, drawn and listed")
# Debian shows the long description as written, so its lines are kept short.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A desktop program that simulates a random walk on the square lattice."
       "Set the number of points, the step size and the start point, press Run,"
       "and the walk is drawn as a black line and listed move by move in a table.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debug info; the package, like Debian's own, ships stripped binaries.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack asks dpkg, which names the build machine's architecture; a cross build is for its target.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The widgets draw with the first of these fonts that is present (see toolkit/Form.cpp); Qt finds
# fonts at run time, so no library dependency brings them in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
# Debian 12's libqt6gui6 does not recommend Qt's Wayland platform; without it we run on XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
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

# The desktop integration of the program, and its Debian package where the tree holds debian/.
# Included only when the program is built: everything here describes the randomwalk target.
# `cmake --install <build>` lays out the files.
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
# The manual page is installed compressed, as Debian's are; -n leaves the file's name and time
# out, so that a package is the same from one build to the next.
find_program(RANDOMWALK_GZIP gzip REQUIRED)
configure_file(${packaging_dir}/randomwalk.1.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/randomwalk.1 @ONLY)
# randomwalk_gzip(<file> <target>): <file>.gz in the build's packaging folder, made by <target>.
function(randomwalk_gzip file target)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/${file}.gz
    COMMAND ${RANDOMWALK_GZIP} -9nkf ${file}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/${file}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/${file}.gz)
endfunction()
randomwalk_gzip(randomwalk.1 manual_page)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/randomwalk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package, where the tree holds its packaging.
if(RANDOMWALK_DEBIAN_VERSION)
  include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
endif()

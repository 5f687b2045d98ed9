# The Windows program's folder and its two packages. `cmake --install <build> --prefix <dir>`
# lays out the folder: randomwalk.exe, the Qt and MinGW-w64 runtime DLLs it loads, the Qt plugins
# it loads by name, and the licence. `cmake --build <build> --target windows_packages` makes
# randomwalk-<version>-x64-setup.exe (NSIS) and randomwalk-<version>-x64-portable.zip of it.
include(${CMAKE_CURRENT_LIST_DIR}/MingwRuntime.cmake)

get_target_property(_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
cmake_path(GET _qt_core_dll PARENT_PATH _qt_bin_dir)

install(TARGETS randomwalk RUNTIME DESTINATION .)
# The DLLs the program loads, and the plugins Qt loads by name (cmake/InstallWindowsRuntime.cmake.in).
# CMake's install(RUNTIME_DEPENDENCIES) refuses cross builds, so the install script asks itself.
find_program(RANDOMWALK_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallWindowsRuntime.cmake.in
               ${CMAKE_BINARY_DIR}/InstallWindowsRuntime.cmake.gen @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/InstallWindowsRuntime.cmake
     INPUT ${CMAKE_BINARY_DIR}/InstallWindowsRuntime.cmake.gen)
install(SCRIPT ${CMAKE_BINARY_DIR}/InstallWindowsRuntime.cmake)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

find_program(RANDOMWALK_MAKENSIS makensis)
find_program(RANDOMWALK_PYTHON python3)
set(_packages_dir ${CMAKE_BINARY_DIR}/packages)
set(_stage ${_packages_dir}/stage)
add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND}
          -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSTAGE=${_stage} -DOUTPUT_DIR=${_packages_dir}
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in
          -DICON=${PROJECT_SOURCE_DIR}/packaging/icons/windows/randomwalk.ico
          -DMAKENSIS=${RANDOMWALK_MAKENSIS}
          -DPYTHON=${RANDOMWALK_PYTHON}
          -DZIP_SCRIPT=${PROJECT_SOURCE_DIR}/packaging/windows/portable-zip.py
          -DSIGN_SCRIPT=${PROJECT_SOURCE_DIR}/packaging/windows/sign.sh
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DVERSION=${PROJECT_VERSION}
          "-DDISPLAY_NAME=${RANDOMWALK_DISPLAY_NAME}" "-DPUBLISHER=${RANDOMWALK_PUBLISHER}"
          -P ${CMAKE_CURRENT_LIST_DIR}/MakeWindowsPackages.cmake
  DEPENDS randomwalk
  VERBATIM)

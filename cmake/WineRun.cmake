# A Windows build made here runs its tests under Wine: every test program, and GoogleTest's
# discovery of its cases, goes through a script that sets up the build's own Wine prefix and puts
# the MinGW-w64 runtime (and Qt's DLLs, when the build has Qt) on the program's path.
include(${CMAKE_CURRENT_LIST_DIR}/MingwRuntime.cmake)

function(randomwalk_wine_runner)
  set(path ${RANDOMWALK_MINGW_RUNTIME_DIRS})
  if(TARGET Qt6::Core)
    get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
    cmake_path(GET qt_core PARENT_PATH qt_bin)
    list(APPEND path ${qt_bin})
  endif()
  set(RANDOMWALK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  list(JOIN path ";" RANDOMWALK_WINE_PATH)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE @ONLY)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run PARENT_SCOPE)
endfunction()

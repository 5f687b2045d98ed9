# Cross build for 64-bit Windows with Debian's MinGW-w64, in its posix-threads variant (std::thread
# needs it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from the cross compiler's own tree and from the Qt for Windows that
# scripts/windows-qt builds, named by RANDOMWALK_WINDOWS_QT; programs (moc, uic, ...) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED ENV{RANDOMWALK_WINDOWS_QT})
  list(PREPEND CMAKE_FIND_ROOT_PATH "$ENV{RANDOMWALK_WINDOWS_QT}")
  list(PREPEND CMAKE_PREFIX_PATH "$ENV{RANDOMWALK_WINDOWS_QT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A cross-built Qt takes its code generators from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt installation")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt CMake packages")
# The project runs its Windows programs under Wine through a script of its own (cmake/WineRun.cmake).

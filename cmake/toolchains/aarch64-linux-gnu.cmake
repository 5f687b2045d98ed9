# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 libraries installed
# beside the native ones through multiarch (dpkg --add-architecture arm64). Programs built here run
# on this machine under qemu-user, so ctest can run the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The arm64 libraries live in the host's own tree under their multiarch directory, so the root is
# the host's; only programs (moc, uic, ...) must be the host's own, never searched for arm64.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# A cross-built Qt takes its code generators from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt installation")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt CMake packages")

# The arm64 C library and loader come from multiarch packages (libc6:arm64) in the host's own root,
# where qemu finds them, beside the libraries built against them. The cross compiler's own copy
# under /usr/aarch64-linux-gnu is for linking only: running on it (qemu -L) mixes two C++
# runtimes with Qt's and hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

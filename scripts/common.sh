# Shared by the run and test commands: the Debian packages the project needs, and its build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev libgl-dev
                fontconfig fonts-dejavu-core fonts-liberation2)
# The end-to-end checks drive the real program in an X server of their own, trace what it touches,
# read it through the accessibility bus, and check its install tree and Debian package (lintian).
TEST_PACKAGES=(xvfb xauth openbox xdotool imagemagick x11-utils strace
               dbus-daemon dbus-bin at-spi2-core python3-pyatspi
               desktop-file-utils appstream dpkg-dev lintian)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    fi
}

build_preset() {
    cmake --preset "$1" -S "$ROOT"
    cmake --build --preset "$1"
}

# Shared by the run and test commands: the Debian packages the project needs, and its build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev libxcb1-dev
                fontconfig fonts-dejavu-core fonts-liberation2)
# The end-to-end checks drive the real program in an X server of their own, trace what it touches,
# read it through the accessibility bus, listen to it with the Orca screen reader, show it on
# two Wayland compositors (weston, and sway driven with the pointer), under X11 window managers
# besides openbox (mutter, xfwm4) for the dialog's fixed size, run it under other locales,
# and check its install tree and Debian package (lintian). libfaketime gives the program a clock
# that only the check moves on, where a check must see what happens before one of its timers.
# The windows are also shown and measured under the themes a desktop may give them: Qt's gtk3
# platform theme (light and dark) and Debian's Adwaita Qt styles, which the offscreen tests use
# too.
TEST_PACKAGES=(xvfb xauth openbox mutter xfwm4 xdotool wmctrl xclip imagemagick x11-utils strace
               dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca weston sway grim
               qt6-wayland locales desktop-file-utils appstream dpkg-dev lintian libfaketime
               qt6-gtk-platformtheme adwaita-qt6)
# The locales the real-window checks start the program in.
TEST_LOCALES=(de_DE.UTF-8 en_US.UTF-8)

# The walk engine's tests also run as an arm64 build under qemu-user: Debian's cross compiler and its
# arm64 GoogleTest and C++ runtime, installed beside the native packages through multiarch.
ARM64_ENGINE_PACKAGES=(g++-aarch64-linux-gnu qemu-user libgtest-dev:arm64 libstdc++6:arm64)
# The whole program for arm64: Debian's arm64 Qt and Google Benchmark as well.
ARM64_PACKAGES=("${ARM64_ENGINE_PACKAGES[@]}" qt6-base-dev:arm64 libbenchmark-dev:arm64)

# Windows x86_64: Debian's MinGW-w64 (posix threads, which std::thread needs), Wine to run what it
# builds, and GoogleTest's source to build it for Windows. Qt for Windows is built from Debian's own
# qtbase source (scripts/windows-qt), which needs dpkg-dev to unpack it; NSIS makes the installer.
WINDOWS_ENGINE_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest)
WINDOWS_QT_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev dpkg-dev)
WINDOWS_PACKAGES=("${WINDOWS_ENGINE_PACKAGES[@]}" "${WINDOWS_QT_PACKAGES[@]}" nsis zip)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        as_root apt-get -o DPkg::Lock::Timeout=600 update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y "${missing[@]}"
    fi
}

# The codename of this machine's Debian release (bookworm), which its apt sources name.
host_release() {
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# For mmdebstrap: the sources and the fetching options this machine's apt uses, turned to the
# Debian release $1 (bookworm, trixie, unstable; the machine's own release if none), so that a
# root of any release is made from the same archive, through the same proxy if there is one, and
# nothing of the machine's apt configuration changes. Another release's sources are written into
# the folder $2: each suite named after the machine's release becomes the one of release $1 (on
# Debian 12, bookworm-updates becomes trixie-updates), and unstable, which has no updates or
# security suites, keeps only the release itself. Sets the arrays sources (files) and aptopts
# (--aptopt arguments); fails where the machine has no sources.
host_apt_arguments() {
    local suite=${1:-} folder=${2:-} release file option value
    release=$(host_release)
    suite=${suite:-$release}
    sources=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && grep -qE '^[[:space:]]*[^#[:space:]]' "$file" || continue
        if [ "$suite" != "$release" ]; then
            [ -n "$release" ] || { echo "FAIL: /etc/os-release names no release to turn into $suite" >&2; exit 1; }
            [ -d "$folder" ] || { echo "FAIL: no folder to write the sources for $suite into" >&2; exit 1; }
            sources_for_suite "$file" "$release" "$suite" >"$folder/${file##*/}"
            file=$folder/${file##*/}
            grep -qE '^[[:space:]]*[^#[:space:]]' "$file" || continue
        fi
        sources+=("$file")
    done
    if [ ${#sources[@]} -eq 0 ]; then
        echo "FAIL: this machine has no apt sources for $suite" >&2
        exit 1
    fi
    aptopts=()
    for option in Acquire::http::Proxy Acquire::https::Proxy Acquire::Check-Valid-Until Acquire::Check-Date; do
        value=
        eval "$(apt-config shell value "$option")"
        # Unstable's Release file is valid for a week from its making; an archive that keeps an
        # older one (a snapshot) still serves what it names, and apt would refuse it as out of date.
        [ "$suite:$option" != unstable:Acquire::Check-Valid-Until ] || value=false
        [ -z "$value" ] || aptopts+=(--aptopt="$option \"$value\";")
    done
}

# Prints the apt sources file $1 (one-line or deb822 style, as its name says) with the suites of
# release $2 turned into those of release $3: $2 itself into $3, $2-<pocket> into $3-<pocket>, or
# left out where $3 is unstable, which has no pockets. An entry left with no suite is left out;
# suites of other names stay as they are.
sources_for_suite() {
    local style=one-line
    [[ $1 != *.sources ]] || style=deb822
    awk -v style="$style" -v release="$2" -v suite="$3" '
        function turned(name) {
            if (name == release) return suite
            if (index(name, release "-") == 1)
                return suite == "unstable" ? "" : suite substr(name, length(release) + 1)
            return name
        }
        # The suites of a list of names, those left out dropped; "" when none is left.
        function turned_list(names,   count, i, list, name) {
            count = split(names, list, /[[:space:]]+/)
            names = ""
            for (i = 1; i <= count; i++)
                if (list[i] != "" && (name = turned(list[i])) != "")
                    names = names (names == "" ? "" : " ") name
            return names
        }
        style == "one-line" {
            if ($0 ~ /^[[:space:]]*(#|$)/) { print; next }
            # deb [options] URI SUITE COMPONENT...
            field = 1
            if ($2 ~ /^\[/) for (field = 2; $field !~ /\]$/ && field < NF; ) field++
            field += 2
            if ((name = turned($field)) == "") next
            $field = name
            print
            next
        }
        # deb822: stanzas apart by blank lines, the suites in one field.
        /^[[:space:]]*$/ { flush(); print; next }
        { stanza[++lines] = $0 }
        END { flush() }
        function flush(   i, names) {
            for (i = 1; i <= lines; i++)
                if (tolower(stanza[i]) ~ /^suites:/) {
                    names = turned_list(substr(stanza[i], 8))
                    if (names == "") { lines = 0; return }
                    stanza[i] = "Suites: " names
                }
            for (i = 1; i <= lines; i++) print stanza[i]
            lines = 0
        }
    ' "$1"
}

# Lets apt install packages of another architecture. Its package lists come with the next
# apt-get update, which install_packages runs since that architecture's packages are missing.
enable_architecture() {
    dpkg --print-foreign-architectures | grep -qx "$1" || as_root dpkg --add-architecture "$1"
}

# Generates the given glibc locales (e.g. de_DE.UTF-8) where they are missing.
generate_locales() {
    local missing=()
    for name in "$@"; do
        # locale -a spells them de_DE.utf8.
        locale -a 2>/dev/null | grep -qix "${name%%.*}.utf8" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    install_packages locales
    for name in "${missing[@]}"; do
        as_root sed -i "s/^# *\(${name//./\\.} UTF-8\)/\1/" /etc/locale.gen
        grep -qx "${name} UTF-8" /etc/locale.gen || echo "${name} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen
}

build_preset() {
    cmake --preset "$1" -S "$ROOT"
    cmake --build --preset "$1"
}

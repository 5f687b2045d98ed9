# Shared by the run and test commands: the Debian packages the project needs, and its build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The build: the program, and what the configure looks for even when only the program is built
# (GoogleTest and Google Benchmark are found at configure time); the fonts the windows draw in.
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
# The clang build: Debian's clang, and include-what-you-use, which is built on the same clang and
# checks that every file includes what it uses.
CLANG_PACKAGES=(clang iwyu)
# The locales the real-window checks start the program in.
TEST_LOCALES=(de_DE.UTF-8 en_US.UTF-8)

# The walk engine's tests also run as an arm64 build under qemu-user: Debian's cross compiler and its
# arm64 GoogleTest and C++ runtime, installed beside the native packages through multiarch.
ARM64_ENGINE_PACKAGES=(g++-aarch64-linux-gnu qemu-user libgtest-dev:arm64 libstdc++6:arm64)
# The whole program for arm64: Debian's arm64 Qt and Google Benchmark as well.
ARM64_PACKAGES=("${ARM64_ENGINE_PACKAGES[@]}" qt6-base-dev:arm64 libbenchmark-dev:arm64)

# Windows x86_64: Debian's MinGW-w64 (posix threads, which std::thread needs), Wine to run what it
# builds, and GoogleTest's source to build it for Windows: enough for the walk engine's tests.
WINDOWS_ENGINE_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest)
# The whole program for Windows is built against Qt 6.8 from Debian 13's own qtbase source
# (scripts/windows-qt), in a Debian 13 root (windows_root): a cross-built Qt takes moc, rcc and uic
# from a host Qt of its own version, which Debian 13 has, and the program must be built by the
# compiler that built Qt, as it ships that compiler's runtime DLLs. The tests run under the root's
# Wine, which finds those DLLs where the build found them, some on an X display of their own
# (xvfb-run); NSIS makes the installer, osslsigncode signs the program and its installer where the
# build is given a certificate, and Python writes the portable zip, every entry dated alike.
WINDOWS_SUITE=trixie
WINDOWS_ROOT_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev googletest nsis
                       osslsigncode python3 wine wine64 fonts-wine xvfb xauth)
# This machine makes the root, and runs the installed program under its own Wine.
WINDOWS_PACKAGES=(mmdebstrap wine wine64)

# Where the long checks keep what takes long to make: Qt for Windows and the root it is built in.
CACHE=${RANDOMWALK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/randomwalk}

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

# For mmdebstrap: the sources and the fetching options this machine's apt uses, so that a root is
# made from the same archive, through the same proxy if there is one. Sets the arrays sources
# (files) and aptopts (--aptopt arguments); fails where the machine has no sources.
host_apt_arguments() {
    local file option value
    sources=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && grep -qE '^[[:space:]]*[^#[:space:]]' "$file" && sources+=("$file")
    done
    if [ ${#sources[@]} -eq 0 ]; then
        echo "FAIL: this machine has no apt sources" >&2
        exit 1
    fi
    aptopts=()
    for option in Acquire::http::Proxy Acquire::https::Proxy Acquire::Check-Valid-Until Acquire::Check-Date; do
        value=
        eval "$(apt-config shell value "$option")"
        [ -z "$value" ] || aptopts+=(--aptopt="$option \"$value\";")
    done
}

# For mmdebstrap, a root of another Debian release from the same archive: this machine's sources
# with its own release's name turned into $1 (trixie, unstable, ...), written into the folder $2;
# entries of other archives are left out, and so are the updates and security suites where the
# release has none (unstable). Sets sources and aptopts as host_apt_arguments does.
suite_apt_arguments() {
    local suite=$1 folder=$2 own file
    own=$(. /etc/os-release && echo "$VERSION_CODENAME")
    host_apt_arguments
    local originals=("${sources[@]}")
    sources=()
    for file in "${originals[@]}"; do
        awk -v own="$own" -v suite="$suite" '
            function turned(name) {
                if (name == own) return suite
                if (index(name, own "-") == 1 && suite != "unstable") return suite substr(name, length(own) + 1)
                return ""
            }
            # One-line entries: "deb [options] URI suite components".
            /^[[:space:]]*deb(-src)?[[:space:]]/ {
                i = 2
                if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
                name = turned($(i + 1))
                if (name != "") { $(i + 1) = name; print }
                next
            }
            # deb822 stanzas: the Suites field, and the stanza kept only where a suite is left.
            /^Suites:/ {
                line = "Suites:"
                for (i = 2; i <= NF; i++) if ((name = turned($i)) != "") line = line " " name
                stanza = stanza line "\n"; kept = line != "Suites:"; next
            }
            /^[[:space:]]*$/ { if (kept) printf "%s\n", stanza; stanza = ""; kept = 0; next }
            { stanza = stanza $0 "\n" }
            END { if (kept) printf "%s", stanza }
        ' "$file" >"$folder/$suite-${file##*/}"
        [ -s "$folder/$suite-${file##*/}" ] && sources+=("$folder/$suite-${file##*/}")
    done
    [ ${#sources[@]} -gt 0 ] || { echo "FAIL: no source of this machine's serves Debian $own" >&2; exit 1; }
    # Unstable's Release file is not renewed as often as it claims to be valid for.
    [ "$suite" != unstable ] || aptopts+=(--aptopt='Acquire::Check-Valid-Until "false";')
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

# Configures and builds a preset: every target, or only those named after it.
build_preset() {
    local preset=$1
    shift
    cmake --preset "$preset" -S "$ROOT"
    (cd "$ROOT" && cmake --build --preset "$preset" ${1:+--target "$@"})
}

# The Debian 13 root the Windows build runs in: made with mmdebstrap from the archive this machine
# uses, through its apt options, and kept in the cache, named by its suite and packages. Its apt
# sources name the source packages too (scripts/windows-qt fetches Qt's there). Sets WINDOWS_ROOT.
windows_root() {
    local key work
    key=$(printf '%s\n' "$WINDOWS_SUITE" "${WINDOWS_ROOT_PACKAGES[@]}" | sha256sum | cut -c1-16)
    WINDOWS_ROOT=$CACHE/windows-root/$WINDOWS_SUITE-$key
    [ -f "$WINDOWS_ROOT/.complete" ] && return 0
    install_packages mmdebstrap
    work=$(mktemp -d)
    suite_apt_arguments "$WINDOWS_SUITE" "$work"
    sed -i -e 's/^Types:.*/Types: deb deb-src/' -e '/^[[:space:]]*deb[[:space:]]/{p;s/deb/deb-src/}' \
        "${sources[@]}"
    as_root rm -rf --one-file-system "$WINDOWS_ROOT"
    mkdir -p "${WINDOWS_ROOT%/*}"
    # In a mount namespace of its own, so that a run cut short leaves nothing mounted in the root.
    as_root unshare --mount --propagation private mmdebstrap --variant=buildd "${aptopts[@]}" \
        --include="$(IFS=,; echo "${WINDOWS_ROOT_PACKAGES[*]}")" \
        "$WINDOWS_SUITE" "$WINDOWS_ROOT" "${sources[@]}" || { rm -rf "$work"; return 1; }
    rm -rf "$work"
    as_root touch "$WINDOWS_ROOT/.complete"
}

# Whether no process runs in the Wine prefix $1, as the processes' environments name it: every
# Wine process of a prefix, its server and services too, carries the WINEPREFIX it was started in.
no_wine_processes_in() {
    local environment
    for environment in /proc/[0-9]*/environ; do
        tr '\0' '\n' 2>/dev/null <"$environment" | grep -qxF "WINEPREFIX=$1" && return 1
    done
    return 0
}

# A throwaway code-signing certificate, self-signed, for a check of the signing step: a PKCS#12
# file with its key in the folder $1 (certificate.p12), the certificate alone beside it
# (certificate.pem) to verify signatures with, and a random password, exported as
# RANDOMWALK_SIGNING_PASSWORD, that openssl reads from the environment: on a command line any
# process of the machine could read it.
make_signing_certificate() {
    local folder=$1
    rm -rf "$folder"
    mkdir -p "$folder"
    chmod 700 "$folder"
    RANDOMWALK_SIGNING_PASSWORD=$(openssl rand -hex 24)
    export RANDOMWALK_SIGNING_PASSWORD
    openssl req -x509 -newkey rsa:3072 -sha256 -days 7 -subj "/CN=Random Walk throwaway signing" \
        -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
        -keyout "$folder/key.pem" -out "$folder/certificate.pem" \
        -passout env:RANDOMWALK_SIGNING_PASSWORD 2>/dev/null
    openssl pkcs12 -export -inkey "$folder/key.pem" -in "$folder/certificate.pem" \
        -out "$folder/certificate.p12" -passin env:RANDOMWALK_SIGNING_PASSWORD \
        -passout env:RANDOMWALK_SIGNING_PASSWORD
    rm -f "$folder/key.pem"
}

# Runs a command in the root of windows_root, in the current folder, which must be in this tree or
# the cache's Qt for Windows: both are there at the paths they have here, with the kernel's /proc
# and /dev and this machine's name servers, all mounted in a mount namespace of the command's own,
# so that nothing stays mounted however it ends.
in_windows_root() {
    local qt=$CACHE/qt-windows
    mkdir -p "$qt" "$WINDOWS_ROOT$ROOT" "$WINDOWS_ROOT$qt"
    as_root unshare --mount --propagation private sh -euc '
        root=$1
        for folder in /proc /dev /etc/resolv.conf "$2" "$3"; do
            mount --rbind "$folder" "$root$folder"
        done
        shift 3
        exec chroot "$root" sh -c "cd \"\$0\" && exec \"\$@\"" "$PWD" "$@"' \
        sh "$WINDOWS_ROOT" "$ROOT" "$qt" "$@"
}

# Keeps the machine busy until the script ends, however it ends: stress-ng with two CPU workers
# per core, in a process group of its own so that its workers go with it. For the long checks
# that show a check does not depend on the machine's speed. Needs stress-ng and tests/lib/checks.sh.
keep_cpus_busy() {
    local cpus stress
    cpus=$((2 * $(nproc)))
    setsid stress-ng --cpu "$cpus" --quiet &
    stress=$!
    at_exit "kill -- -$stress 2>/dev/null; wait $stress 2>/dev/null"
    trap 'exit 130' INT TERM HUP
    echo "stress-ng: $cpus CPU workers (process group $stress)"
}

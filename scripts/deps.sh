# Installs the Debian packages named as arguments that are not installed yet.
# Sourced by scripts/run and scripts/test.
install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# libncurses-dev brings term.h and the link to libtinfo (the editor reads
# terminfo through libtinfo alone); ncurses-term the less common entries.
# libcli11-dev and libtomlplusplus-dev: voska-image's arguments and TOML.
# nettle-dev: SHA-256 for the mods' bases (the system's BCrypt on Windows).
# python3: the users' READMEs, the licence notices and the Windows icon are
# written by small scripts (tools/).
BUILD_PACKAGES=(cmake g++ make libncurses-dev ncurses-term libcli11-dev libtomlplusplus-dev nettle-dev python3)

# The Windows cross build and its tests under wine.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest)
# The release artefacts: dpkg-shlibdeps and file for CPack's Debian package,
# unzip to list the zip, git for the source tarball and the clones that
# --reproduce builds; for scripts/release --check, lintian, python3-pefile
# to read the Windows programs' resources, and bash-completion to run the
# shell completion as bash does. The portable programs link the static
# libraries of libc6-dev, libstdc++ (g++) and libtinfo (libncurses-dev).
RELEASE_PACKAGES=(dpkg-dev file unzip git lintian python3-pefile bash-completion)

# The report's tests open its pages in a real browser: Debian's Chromium,
# run headless, and read the page it prints to PDF back with poppler-utils'
# pdftotext; scripts/screens takes the report's picture with Chromium.
BROWSER_PACKAGES=(chromium poppler-utils)

# Whether a value is a positive whole number, written without a leading 0.
positive_number() {
    case $1 in
        '' | *[!0-9]* | 0*) return 1 ;;
    esac
}

# The number of build and test jobs: VOSKA_JOBS, or the number of
# processors. A value that is no positive number is an error, not a default.
build_jobs() {
    if [ -z "${VOSKA_JOBS+set}" ]; then
        nproc
        return 0
    fi
    positive_number "$VOSKA_JOBS" || {
        printf 'VOSKA_JOBS is %q; it must be a number of jobs, 1 or more\n' "$VOSKA_JOBS" >&2
        exit 2
    }
    echo "$VOSKA_JOBS"
}

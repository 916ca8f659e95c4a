# Shared by tools/run and tools/test: installs the Debian packages that are
# missing, non-interactively, as root directly or through sudo.

# What building and running the program needs.
VIRLAN_RUN_PACKAGES=(
    cmake ninja-build g++        # the build
    qt6-base-dev qt6-qpa-plugins # Qt 6 Widgets, Qt Test, and the plugins that open windows
    qt6-svg-dev                  # Qt SVG: the pictures for slides written as SVG
    libxcb1-dev                  # X11 calls: the window manager's frame, to centre the window
    qt6-translations-l10n        # Qt's own texts (dialogs, buttons) in Russian
    fontconfig fonts-liberation2 # fonts with Cyrillic, metric-compatible with the layout's fonts
)
# What the tests need besides: a real X server with a light window manager,
# a tool to drive it, x11-utils to read the window manager's frame, one to
# take screenshots, X client calls from Python (to ask the window whether it
# answers), clang and its runtime (libFuzzer, the sanitizers) of Debian's
# default version for the fuzz run, dpkg-dev for the package's dependency
# list, strace to see which files the real program opens for writing, and the
# validators the package is checked with: lintian (Debian's rules, with man-db
# for the manual pages), appstream (appstreamcli) and desktop-file-utils
# (desktop-file-validate). The accessibility check plays a screen reader's
# part: a session bus of its own (dbus-daemon, dbus-send from dbus-bin), the
# accessibility bus and registry (at-spi2-core), Debian's Python client of
# it (python3-pyatspi), and pgrep (procps) to end all it started.
VIRLAN_TEST_PACKAGES=(
    xvfb xauth openbox xdotool x11-utils imagemagick python3-xlib
    clang libclang-rt-dev
    dpkg-dev
    strace
    lintian man-db appstream desktop-file-utils
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi procps
    poppler-utils                # pdftotext, pdfinfo, pdffonts: the printed variants' check
    librsvg2-bin                 # rsvg-convert: the pictures' SVG drawn by librsvg as by Qt
)

install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local runner=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages (${missing[*]}) and no sudo to install them: install them as root." >&2
            return 1
        fi
        runner=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# Configures and builds into $1 with the extra CMake arguments that follow.
build_into() {
    local dir="$1"
    shift
    cmake -S "$VIRLAN_ROOT" -B "$VIRLAN_ROOT/$dir" -G Ninja "$@"
    cmake --build "$VIRLAN_ROOT/$dir"
}

#!/usr/bin/env bash
# Makes the Debian package in the build folder BUILD_DIR and checks it with
# Debian's and the desktop's own validators:
#   lintian                on the .deb (its errors fail the check, its warnings are printed)
#   appstreamcli validate  on the installed AppStream metadata, and validate-tree
#                          on the installed tree (the metadata's desktop entry is there)
#   desktop-file-validate  on the installed desktop entry
# and that the program, the changelog, the AppStream metadata's newest release
# and both manual pages name the package's own version.
# Exits non-zero when a validator rejects what it checks; runs them all first.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"

# A stale build would be packed as it is: bring it up to date first.
cmake --build "$build"

# The package's name carries the version and the architecture; removing the
# old ones leaves exactly the package made now.
rm -f "$build"/virlan_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/virlan_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "check_package: expected one virlan_*.deb in $build, found: ${debs[*]}" >&2
    exit 1
fi
deb="${debs[0]}"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

failed=()

echo
echo "--- lintian $(basename "$deb")"
lintian --fail-on error "$deb" && echo "lintian: no errors" || failed+=(lintian)

echo
echo "--- appstreamcli validate"
metainfo=("$unpacked"/usr/share/metainfo/*.metainfo.xml)
if [ ! -f "${metainfo[0]}" ]; then
    echo "no AppStream metadata under /usr/share/metainfo in the package"
    failed+=(appstreamcli)
else
    # --no-net: the result must not depend on the network of the machine.
    appstreamcli validate --no-net --pedantic "${metainfo[@]}" || failed+=(appstreamcli)
    # The same over the whole installed tree also finds the desktop entry that
    # the metadata names to launch, so an id and a file name cannot drift apart.
    echo "--- appstreamcli validate-tree"
    appstreamcli validate-tree --no-net --pedantic "$unpacked" || failed+=(appstreamcli-tree)
fi

echo
echo "--- desktop-file-validate"
desktop="$unpacked/usr/share/applications/virlan.desktop"
if [ ! -f "$desktop" ]; then
    echo "no usr/share/applications/virlan.desktop in the package"
    failed+=(desktop-file-validate)
else
    desktop-file-validate "$desktop" && echo "virlan.desktop: no errors" || failed+=(desktop-file-validate)
fi

echo
echo "--- the version in the program and the documents"
# The package takes its version from the project; each of these is written by
# hand at a release and must follow it.
version="$(dpkg-deb -f "$deb" Version)"
versions_agree=yes
same_version() {
    if [ "$2" = "$version" ]; then
        echo "$1: $2"
    else
        echo "$1 says \"$2\", the package is $version"
        versions_agree=no
    fi
}
same_version "virlan --version" \
    "$("$unpacked/usr/bin/virlan" --version 2>/dev/null | sed -n 's/^virlan //p')"
same_version "changelog" \
    "$(gzip -dc "$unpacked/usr/share/doc/virlan/changelog.gz" | sed -n '1s/^virlan (\([^)]*\)).*/\1/p')"
same_version "AppStream newest release" \
    "$(grep -o -m1 '<release version="[^"]*"' "${metainfo[0]}" | sed 's/.*version="\([^"]*\)"/\1/')"
for page in "$unpacked"/usr/share/man/man1/virlan.1.gz "$unpacked"/usr/share/man/ru/man1/virlan.1.gz; do
    same_version "${page#"$unpacked"}" \
        "$(gzip -dc "$page" | sed -n '1s/^\.TH .*"virlan \([^"]*\)".*/\1/p')"
done
[ "$versions_agree" = yes ] || failed+=(version)

echo
if [ ${#failed[@]} -ne 0 ]; then
    echo "check_package: rejected by: ${failed[*]}" >&2
    exit 1
fi
echo "check_package: $(basename "$deb") passes lintian, appstreamcli and desktop-file-validate, and names one version throughout"

#!/usr/bin/env bash
# Installs Morvadel into a scratch root and checks the result as a desktop would see it.
#
# Usage: check-installed.sh KIND BUILD_DIR APP_ID ICON_SIZE...
#   KIND  install: `cmake --install BUILD_DIR --prefix ROOT/usr`
#         deb:     build the .deb with CPack, check its control fields, unpack it into ROOT
# Then: every file in its place, the installed desktop entry and metainfo validate, and
# the installed program starts and keeps running on the offscreen platform.
set -euo pipefail

kind=$1 build=$2 app_id=$3
shift 3
icon_sizes=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

case $kind in
install)
    cmake --install "$build" --prefix "$root/usr" >"$scratch/install.log" \
        || { cat "$scratch/install.log" >&2; exit 1; }
    ;;
deb)
    # The package and CPack's staging go to the scratch folder. CPack first brings the
    # build up to date (its preinstall step), which is a no-op right after a build.
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 \
        || { cat "$scratch/cpack.log" >&2; exit 1; }
    debs=("$scratch"/package/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb made" >&2; exit 1; }
    deb=${debs[0]}

    [ "$(dpkg-deb -f "$deb" Package)" = morvadel ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section: $(dpkg-deb -f "$deb" Section)"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # Qt and C++ runtime from dpkg-shlibdeps, plus the run-time data it cannot see.
    # Package names alone, one a line, without version constraints.
    names=$(sed 's/([^)]*)//g; s/[[:space:]]//g' <<<"$depends" | tr ',' '\n')
    for pkg in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 \
               fonts-liberation2 qt6-translations-l10n; do
        grep -Fqx "$pkg" <<<"$names" || fail "Depends lacks $pkg"
    done

    dpkg-deb -x "$deb" "$root"
    file -b "$root/usr/bin/morvadel" | grep -q ', stripped' || fail "packaged binary is not stripped"
    # Everything under /usr, where the packaging prefix puts it.
    outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
    [ -z "$outside" ] || fail "files outside /usr: $outside"
    ;;
*)
    echo "usage: check-installed.sh install|deb BUILD_DIR APP_ID ICON_SIZE..." >&2
    exit 2
    ;;
esac

usr=$root/usr
binary=$usr/bin/morvadel
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml

[ -x "$binary" ] || fail "no executable $binary"
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
for size in "${icon_sizes[@]}"; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [ -f "$icon" ]; then
        file -b "$icon" | grep -q "^PNG image data, $size x $size," \
            || fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
    else
        fail "no icon $icon"
    fi
done

if [ -f "$desktop" ]; then
    if ! report=$(desktop-file-validate "$desktop") || grep -Eq '(error|warning):' <<<"$report"; then
        fail "desktop-file-validate on the installed entry: $report"
    fi
    grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry does not name icon $app_id"
fi
# validate-tree also checks that the metainfo finds its desktop entry in the tree.
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"

if [ -x "$binary" ]; then
    # A binary that still looked into the build tree for libraries would pass here
    # and fail on the user's machine.
    if readelf -d "$binary" | grep -Eq '\((RPATH|RUNPATH)\)'; then
        fail "installed binary carries a run path: $(readelf -d "$binary" | grep -E 'R(UN)?PATH')"
    fi
    # The program ends only when its window closes: still running after 2 s (timeout's
    # 124) means it started and reached its event loop.
    status=0
    QT_QPA_PLATFORM=offscreen timeout 2 "$binary" >"$scratch/run.log" 2>&1 || status=$?
    [ "$status" -eq 124 ] || { cat "$scratch/run.log" >&2; fail "installed program exited with $status"; }
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installed tree ($kind) is complete and the program starts"

#!/usr/bin/env bash
# Checks the .deb as a distribution would before shipping it.
#
# Usage: check-deb.sh lintian|hardening BUILD_DIR
#   lintian    lintian finds no error, and no warning but those that README's packaging
#              notes explain; the copyright file carries LICENSE and the changelog parses
#   hardening  the packaged binary has Debian's hardening (hardening-check)
# A build without MORVADEL_MAINTAINER has no maintainer address, which Debian requires:
# the package is then made for this check with a stand-in that never leaves it.
set -euo pipefail

kind=$1 build=$2
# The warnings that README's packaging notes explain, one lintian tag a line.
explained_warnings='no-manual-page'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

maintainer=$(sed -n 's/^MORVADEL_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
stand_in=()
[ -n "$maintainer" ] || stand_in=(-D "CPACK_DEBIAN_PACKAGE_MAINTAINER=Package check <package-check@morvadel.invalid>")
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" "${stand_in[@]}" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; exit 1; }
debs=("$scratch"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb made" >&2; exit 1; }
deb=${debs[0]}
dpkg-deb -x "$deb" "$scratch/root"
doc=$scratch/root/usr/share/doc/morvadel

case $kind in
lintian)
    # lintian refuses nothing as root but says so on standard error; its findings go
    # to standard output, one "X: package: tag [details]" a line.
    lintian --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err" || true
    cat "$scratch/lintian.log"
    grep -q '^E: ' "$scratch/lintian.log" && fail "lintian reports errors"
    while read -r tag; do
        grep -Fqx "$tag" <<<"$explained_warnings" || fail "lintian warning not explained in README: $tag"
    done < <(sed -n 's/^W: [^:]*: \([^ ]*\).*/\1/p' "$scratch/lintian.log")
    # lintian's own failures (a broken .deb it cannot read) leave no findings at all.
    grep -q 'error' "$scratch/lintian.err" && { cat "$scratch/lintian.err" >&2; fail "lintian failed"; }

    # The licence travels with the package, word for word as in LICENSE.
    if [ -f "$doc/copyright" ]; then
        licence=$(sed -n '/^Copyright (c)/,$p' "$(dirname "$0")/../LICENSE" | tail -n +2 | sed '/^$/d')
        packaged=$(sed -n '/^License: /,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; /^\.$/d')
        [ "$licence" = "$packaged" ] || fail "copyright does not carry the text of LICENSE"
    else
        fail "no $doc/copyright"
    fi
    if [ -f "$doc/changelog.gz" ]; then
        zcat "$doc/changelog.gz" >"$scratch/changelog"
        version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
        [ "$version" = "$(dpkg-deb -f "$deb" Version)" ] \
            || fail "changelog's version $version is not the package's $(dpkg-deb -f "$deb" Version)"
    else
        fail "no $doc/changelog.gz"
    fi
    ;;
hardening)
    # Debian 12's dpkg-buildflags gives no control-flow protection (-fcf-protection
    # came with dpkg 1.22), so hardening-check is not asked about it. Fortify is checked
    # on the compile line: hardening-check finds only calls whose sizes are known at run
    # time, which _FORTIFY_SOURCE leaves unchecked, and so answers "no" for this program.
    hardening-check --verbose --nocfprotection --nofortify "$scratch/root/usr/bin/morvadel" \
        || fail "hardening-check"
    grep -q -- '-D_FORTIFY_SOURCE=2' "$build/app/CMakeFiles/morvadel.dir/flags.make" \
        || fail "the program is compiled without -D_FORTIFY_SOURCE=2"
    ;;
*)
    echo "usage: check-deb.sh lintian|hardening BUILD_DIR" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the .deb passes the $kind check"

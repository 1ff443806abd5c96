#!/usr/bin/env bash
# The .deb: built with CPack, checked with lintian (errors), installed with dpkg -i,
# `packwright --help` and the wizard run from /usr/bin, the desktop files validated
# where they landed, then purged without a trace. It changes the system, so it runs
# only as root under CI=true; elsewhere it reports itself skipped (77).
set -euo pipefail
build=$1

if [ "${CI:-}" != true ] || [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installs a package into the system, only as root under CI=true"
    exit 77
fi
if dpkg-query -W -f='${Status}' packwright 2>/dev/null | grep -q installed; then
    echo "skipped: a packwright package is installed already; it is left alone"
    exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'dpkg --purge packwright >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/packwright_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in 7zip libqt6widgets6 libqt6gui6 libqt6core6 zlib1g libc6 libstdc++6 qt6-qpa-plugins; do
    echo "$depends" | grep -q "\b$needed\b" || fail "Depends lacks $needed: $depends"
done
if echo "$depends" | grep -Eq 'cabextract|gcab'; then fail "Depends names a test tool: $depends"; fi

lintian --fail-on error "$deb" | tee "$work/lintian.log" || fail "lintian found errors"
# a private module needs no ldconfig run
if grep -q maintscript-calls-ldconfig "$work/lintian.log"; then fail "the package runs ldconfig"; fi

dpkg -i "$deb" >/dev/null
[ "$(command -v packwright)" = /usr/bin/packwright ] || fail "packwright is not /usr/bin/packwright"
(cd / && PACKWRIGHT_LANGUAGE=English /usr/bin/packwright --help | grep -q '^Usage: packwright') || fail "packwright --help"
desktop-file-validate /usr/share/applications/packwright.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.packwright.Packwright.metainfo.xml
[ -f /usr/share/packwright/lng/English.lng ] || fail "no language files"
# the wizard, from its module under /usr/lib
(cd / && QT_QPA_PLATFORM=offscreen PACKWRIGHT_SHOW_WINDOW=Formman PACKWRIGHT_SCREENSHOT="$work/start.png" \
    timeout 120 /usr/bin/packwright) || fail "the installed wizard did not start"
[ -s "$work/start.png" ] || fail "no picture of the start window"

dpkg -L packwright > "$work/files"
dpkg --purge packwright >/dev/null
while read -r f; do
    if [ -f "$f" ] || [ -L "$f" ]; then fail "left after purge: $f"; fi
done < "$work/files"
[ ! -e /usr/share/packwright ] || fail "/usr/share/packwright left after purge"
echo ".deb: OK"

#!/usr/bin/env bash
# An installed Packwright: `cmake --install` into a temporary prefix whose bin/ is then
# made read-only; from there an INF pack and a T-13 package (a stand-in module in
# share/packwright) are made in another folder, the start window finds its language files
# in share/packwright/lng, and the window tests run with the installed program as their
# command host. The desktop entry, AppStream file and MIME type are validated.
set -euo pipefail
build=$1
source=$2

work=$(mktemp -d)
prefix=$work/prefix
mounted=
cleanup() {
    [ -n "$mounted" ] && umount "$prefix/bin" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/packwright share/packwright/lng/English.lng share/packwright/lng/Chinese.lng \
         share/packwright/lng/language.txt share/applications/packwright.desktop \
         share/icons/hicolor/scalable/apps/packwright.svg share/icons/hicolor/256x256/apps/packwright.png \
         share/metainfo/io.github.packwright.Packwright.metainfo.xml share/mime/packages/packwright.xml \
         share/man/man1/packwright.1.gz share/doc/packwright/copyright; do
    [ -f "$prefix/$f" ] || fail "cmake --install did not install $f"
done
# the PNG icon is 256 x 256 (its IHDR width and height)
[ "$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/256x256/apps/packwright.png" | tr -d ' \n')" = 0000010000000100 ] \
    || fail "the PNG icon is not 256 x 256"

desktop-file-validate "$prefix/share/applications/packwright.desktop"
grep -qx 'Exec=packwright %f' "$prefix/share/applications/packwright.desktop" || fail "Exec line"
grep -q '^Name\[zh_CN\]=' "$prefix/share/applications/packwright.desktop" || fail "no Chinese name"
grep -q '^Comment\[zh_CN\]=' "$prefix/share/applications/packwright.desktop" || fail "no Chinese comment"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.packwright.Packwright.metainfo.xml"
if command -v update-mime-database >/dev/null; then
    update-mime-database "$prefix/share/mime" 2>/dev/null
    grep -q 'application/x-packwright-project:\*\.pwproj' "$prefix/share/mime/globs2" || fail "MIME glob"
fi
# every subcommand of --help has its section in the man page, with every long flag
# its own --help names
page=$(zcat "$prefix/share/man/man1/packwright.1.gz" | sed 's/\\-/-/g')
for cmd in $("$prefix/bin/packwright" --help | awk '/^  [a-z0-9]+ /{print $1}'); do
    section=$(echo "$page" | awk -v want=".SS \"packwright $cmd\"" '$0 == want {on = 1; next} /^\.S[SH] / {on = 0} on')
    [ -n "$section" ] || fail "the man page has no section for packwright $cmd"
    for flag in $("$prefix/bin/packwright" "$cmd" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        [ "$flag" = --help ] && continue
        echo "$section" | grep -q -- "$flag\b" || fail "the man page does not describe packwright $cmd $flag"
    done
done

# bin/ read-only: a bind mount stops even root, permissions stop the others
if [ "$(id -u)" -eq 0 ] && mount --bind "$prefix/bin" "$prefix/bin" 2>/dev/null; then
    mounted=1
    mount -o remount,bind,ro "$prefix/bin" || fail "cannot remount bin/ read-only"
else
    chmod a-w "$prefix/bin"
fi
readonly_bin="mounted read-only"
[ -n "$mounted" ] || readonly_bin="without write permission"
if touch "$prefix/bin/probe" 2>/dev/null; then
    # root without a mount: the listing below still shows that nothing was written
    rm -f "$prefix/bin/probe"
    readonly_bin="writable (root, no mount here); checked unchanged instead"
fi
listing() { ls -la --time-style=full-iso "$prefix/bin" "$prefix/share/packwright/lng"; }
before=$(listing)

unset PACKWRIGHT_PROGRAM_FOLDER PW_TEST_PACKWRIGHT
export TMPDIR=$work/run XDG_DATA_HOME=$work/data
mkdir -m 700 "$TMPDIR"
mkdir -p "$work/here/src/MyApp/bin" "$work/here/out"
cd "$work/here"
printf 'MZ app' > src/MyApp/app.exe
printf 'read me\r\n' > src/MyApp/readme.txt
printf 'MZ dll' > src/MyApp/bin/x.dll

# in English: said only when English.lng was found in share/packwright/lng
PACKWRIGHT_LANGUAGE=English "$prefix/bin/packwright" inf --name MyApp --version 1.0 --source src/MyApp \
    -o out/MyApp_1.0_Addon.cab 2>"$work/inf.log" || { cat "$work/inf.log"; fail "packwright inf"; }
grep -q 'The add-on pack has been made.' "$work/inf.log" || fail "no English from the installed language files: $(cat "$work/inf.log")"
mkdir x
cabextract -q -d x out/MyApp_1.0_Addon.cab
[ -f x/MyApp.inf ] && [ -f x/Entries_MyApp.ini ] && [ -f x/MyApp.cab ] || fail "INF pack incomplete: $(ls x)"
cabextract -q -d x/inner x/MyApp.cab
[ "$(cat x/inner/MyApp_bin_x.dll)" = "MZ dll" ] || fail "inner cabinet contents"

# a stand-in for the module, where an installed one lies (share/ stays writable)
printf 'MZ stand-in module InstallPath GUIMode' > "$prefix/share/packwright/7zs.sfx"
"$prefix/bin/packwright" t13 --name Demo --version 1.0 --program "$work/here/src/MyApp" \
    --run "app.exe /S" -o out/Demo_1.0_Addon.7z
7zz x -y -oy out/Demo_1.0_Addon.7z >/dev/null
[ -f y/Entries.ini ] || fail "T-13 package without Entries.ini"
head -c 18 y/SVCPACK/Demo.exe | grep -q '^MZ stand-in module' || fail "the installer does not start with the module"

[ -z "$(ls -A "$TMPDIR")" ] || fail "work folders left: $(ls -A "$TMPDIR")"
[ "$(listing)" = "$before" ] || fail "the installed folders changed"

# the wizard's start window, from the installed program with its installed language files
QT_QPA_PLATFORM=offscreen PACKWRIGHT_SHOW_WINDOW=Formman PACKWRIGHT_SCREENSHOT="$work/start.png" \
    timeout 120 "$prefix/bin/packwright" || fail "the installed wizard did not start"
[ -s "$work/start.png" ] || fail "no picture of the start window"

# the window tests, with the installed program hosting their commands
ran=0
for t in "$build"/tests/ui/*Test; do
    [ -x "$t" ] || continue
    ran=$((ran + 1))
    QT_QPA_PLATFORM=offscreen PW_TEST_PACKWRIGHT="$prefix/bin/packwright" "$t" >"$work/ui.log" 2>&1 \
        || { cat "$work/ui.log"; fail "$(basename "$t") with the installed program"; }
done
[ "$ran" -gt 0 ] || fail "no window tests found in $build/tests/ui"
echo "installed prefix: OK ($ran window tests from there, bin/ $readonly_bin)"

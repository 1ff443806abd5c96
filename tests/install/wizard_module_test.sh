#!/usr/bin/env bash
# The wizard lives in a module the executable loads only for it: the subcommands need no
# Qt library, the wizard starts from the build folder, and an executable without its
# module, or with a broken one, says which file and exits 1 instead of crashing.
set -euo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if readelf -d "$build/packwright" | grep -q 'NEEDED.*Qt'; then
    fail "the executable itself needs Qt: $(readelf -d "$build/packwright" | grep NEEDED)"
fi

QT_QPA_PLATFORM=offscreen PACKWRIGHT_SHOW_WINDOW=Formman PACKWRIGHT_SCREENSHOT="$work/start.png" \
    timeout 120 "$build/packwright" 2>"$work/start.log" || { cat "$work/start.log"; fail "the wizard did not start"; }
[ -s "$work/start.png" ] || fail "no picture of the start window"

# case: what lies beside a lone copy of the executable | arguments | what stderr must name
cases=(
    "nothing||找不到向导模块 packwright-wizard.so"
    "nothing|MyApp.pwproj|找不到向导模块 packwright-wizard.so"
    "text|MyApp.pwproj|向导模块 $work/lone/packwright-wizard.so 无法载入"
    "library||packwright_run_wizard"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r beside args expected <<<"$entry"
    rm -rf "$work/lone" && mkdir "$work/lone"
    cp "$build/packwright" "$work/lone/"
    case $beside in
        text) echo "not a library" > "$work/lone/packwright-wizard.so" ;;
        library) cp "$(ldd "$build/packwright" | awk '/libz\.so/ {print $3}')" "$work/lone/packwright-wizard.so" ;;
    esac
    status=0
    # shellcheck disable=SC2086
    (cd "$work" && QT_QPA_PLATFORM=offscreen timeout 60 "$work/lone/packwright" $args) >/dev/null 2>"$work/err.txt" || status=$?
    [ "$status" -eq 1 ] || fail "$beside beside, '$args': exit status $status, not 1: $(cat "$work/err.txt")"
    grep -qF -- "$expected" "$work/err.txt" || fail "$beside beside, '$args': the message does not name '$expected': $(cat "$work/err.txt")"
done
echo "wizard module: OK"

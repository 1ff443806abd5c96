#!/usr/bin/env bash
# Whole INF add-on pack against a plain copy-and-cabinet baseline, in one run:
#   ours:     packwright inf ... -o pack.cab   (scan, texts, copy, LZX:21 inner, MSZIP outer)
#   baseline: cp -r TREE, then gcab -c -z of every copied file (MSZIP)
# on a synthetic tree of 20,000 small files in 500 folders plus the Qt 6.4.2 libraries
# (libQt6Core, libQt6Gui, libQt6Widgets) as the `bin` corpus. Prints wall time, the
# ratio to the baseline, output sizes and peak memory (/usr/bin/time -v).
# Then Generate's own overhead: `packwright inf -o` against its inner cabinet alone
# (`packwright makecab` LZX:21 of the same files, as Generate's batch runs it), each run
# ROUNDS times taking turns, best wall and CPU time with the spread above the best;
# the aim is at most 1.10x in wall time.
# Usage: bench/generate/inf_pack_vs_gcab.sh [BUILD_DIR] [ROUNDS]   (default: build 3)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
rounds="${2:-3}"
packwright="$build/packwright"
[[ -x "$packwright" ]] || { echo "no packwright in $build; build it first" >&2; exit 1; }
for tool in gcab /usr/bin/time python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install gcab time)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/BenchApp"

source "$here/make_tree.sh"
make_bench_tree "$tree"
insize=$(du -sb "$tree" | cut -f1)

# measure OUT_FILE CMD...: prints "seconds peak_kib"
measure() {
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null
    local wall peak
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time.txt" | awk -F: '{ if (NF==3) print $1*3600+$2*60+$3; else print $1*60+$2 }')
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    echo "$wall $peak"
}

# Baseline: copy the tree, then one MSZIP cabinet of every file.
baseline() {
    rm -rf "$work/copy" "$work/baseline.cab"
    cp -r "$tree" "$work/copy"
    # One gcab call for all files: xargs would split the list and each call would
    # start the cabinet afresh.
    cd "$work/copy"
    local files
    mapfile -t files < <(find . -type f -printf '%P\n' | LC_ALL=C sort)
    gcab -c -z "$work/baseline.cab" "${files[@]}"
}
export -f baseline
export tree work
read -r bsec bpeak < <(measure bash -c baseline)
bsize=$(stat -c %s "$work/baseline.cab")

program="$work/program"
mkdir -p "$program"
read -r psec ppeak < <(PACKWRIGHT_PROGRAM_FOLDER="$program" measure "$packwright" inf --name BenchApp --version 1.0 \
    --source "$tree" -o "$work/pack.cab" --overwrite)
psize=$(stat -c %s "$work/pack.cab")

printf 'input: %d bytes in %d files\n' "$insize" "$(find "$tree" -type f | wc -l)"
printf '%-22s %10s %12s %10s\n' run seconds bytes peak_MiB
printf '%-22s %10s %12d %10.1f\n' "cp -r + gcab -c -z" "$bsec" "$bsize" "$(echo "$bpeak/1024" | bc -l)"
printf '%-22s %10s %12d %10.1f\n' "packwright inf -o" "$psec" "$psize" "$(echo "$ppeak/1024" | bc -l)"
printf 'time ratio (ours / baseline): %.3f   size ratio: %.3f\n' "$(echo "$psec/$bsec" | bc -l)" "$(echo "$psize/$bsize" | bc -l)"

# Generate against its inner cabinet alone, taking turns.
# the inner cabinet holds every file under one name of its own, as Generate's
# extraction folder does
python3 - "$tree" "$work/flat" "$work/inner.txt" <<'PY'
import os, shutil, sys
tree, flat, listing = sys.argv[1:4]
os.makedirs(flat)
names = []
for folder, _, files in sorted(os.walk(tree)):
    for f in sorted(files):
        name = os.path.relpath(os.path.join(folder, f), tree).replace(os.sep, "_")
        shutil.copyfile(os.path.join(folder, f), os.path.join(flat, name))
        names.append('"%s"\r\n' % os.path.join(flat, name))
open(listing, "w").write("".join(names))
PY
inner() {
    cd "$work" && rm -f inner.cab && "$packwright" makecab /f inner.txt /v3 /d compressiontype=LZX \
        /d compressionmemory=21 /d maxdisksize=1024000000 /d diskdirectorytemplate= /d cabinetnametemplate=inner.cab
}
whole() {
    PACKWRIGHT_PROGRAM_FOLDER="$program" "$packwright" inf --name BenchApp --version 1.0 --source "$tree" \
        -o "$work/pack.cab" --overwrite
}
export -f inner whole
export packwright program
rm -f "$work"/*.runs
for ((r = 0; r < rounds; ++r)); do
    for step in inner whole; do
        /usr/bin/time -f '%e %U %S' -o "$work/time.txt" bash -c "$step" >/dev/null
        awk '{printf "%.2f %.2f\n", $1, $2 + $3}' "$work/time.txt" >> "$work/$step.runs"
    done
done
best() { # FILE COLUMN: "best spread%"
    awk -v c="$2" 'NR == 1 || $c < lo {lo = $c} NR == 1 || $c > hi {hi = $c}
        END {printf "%.2f %.0f\n", lo, (lo > 0 ? 100 * (hi - lo) / lo : 0)}' "$1"
}
read -r iw iws < <(best "$work/inner.runs" 1)
read -r ic ics < <(best "$work/inner.runs" 2)
read -r ww wws < <(best "$work/whole.runs" 1)
read -r wc wcs < <(best "$work/whole.runs" 2)
printf '%-22s %9s %6s %9s %6s\n' "best of $rounds" wall_s +spr cpu_s +spr
printf '%-22s %9s %6s %9s %6s\n' "inner cabinet alone" "$iw" "+$iws%" "$ic" "+$ics%"
printf '%-22s %9s %6s %9s %6s\n' "packwright inf -o" "$ww" "+$wws%" "$wc" "+$wcs%"
ratio=$(echo "$ww/$iw" | bc -l)
printf 'Generate / inner cabinet: wall %.3f (<=1.10 %s), CPU %.3f; load %s\n' "$ratio" \
    "$( (( $(echo "$ratio <= 1.10" | bc -l) )) && echo ok || echo MISS)" "$(echo "$wc/$ic" | bc -l)" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"

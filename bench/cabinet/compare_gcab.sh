#!/usr/bin/env bash
# Our LZX:21 and MSZIP against Debian's `gcab -c -z` (MSZIP) on two corpora:
#   bin  = libQt6Core, libQt6Gui, libQt6Widgets 6.4.2, concatenated (20,045,360 bytes)
#   text = every file of include/c++/12 from libstdc++-12-dev, sorted by path, concatenated
# Prints sizes and throughputs as ratios to gcab's, and peak memory (/usr/bin/time -v).
# makecab reads every cabinet back before keeping it; the last two columns are that
# read-back alone (our reader, pw_cabread -t) and its share of the compression proper
# (makecab's time less the read-back); the aim is at most 0.10 for LZX.
# Usage: bench/cabinet/compare_gcab.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
packwright="$(cd "$build" && pwd)/packwright"
cabread="$(cd "$build" && pwd)/tests/cabinet/pw_cabread"
[[ -x "$packwright" ]] || { echo "no packwright in $build; build it first" >&2; exit 1; }
[[ -x "$cabread" ]] || { echo "no tests/cabinet/pw_cabread in $build; build it first (ninja pw_cabread)" >&2; exit 1; }
for tool in gcab /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install gcab time)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

qtdir=/usr/lib/x86_64-linux-gnu
for lib in libQt6Core.so.6.4.2 libQt6Gui.so.6.4.2 libQt6Widgets.so.6.4.2; do
    [[ -f "$qtdir/$lib" ]] || { echo "missing $qtdir/$lib (apt-get install qt6-base-dev)" >&2; exit 1; }
    cat "$qtdir/$lib" >> "$work/bin"
done
dpkg -L libstdc++-12-dev >/dev/null 2>&1 || { echo "missing libstdc++-12-dev" >&2; exit 1; }
dpkg -L libstdc++-12-dev | grep '^/usr/include/c++/12/' | while read -r f; do [[ -f "$f" && ! -L "$f" ]] && echo "$f"; done \
    | LC_ALL=C sort | while read -r f; do cat "$f"; done > "$work/text"

# run OUTPUT CMD...: prints "cpu_seconds peak_kib", the least CPU time (user + system)
# of three runs: the machine may be shared, and CPU time suffers least from that.
run() {
    local out="$1"; shift
    local best="" peak=0
    for _ in 1 2 3; do
        rm -f "$out"
        /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null
        local cpu p
        cpu=$(awk -F': ' '/User time|System time/ {s += $2} END {printf "%.2f", s}' "$work/time.txt")
        p=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
        if [[ -z "$best" ]] || (( $(echo "$cpu < $best" | bc) )); then best=$cpu; fi
        (( p > peak )) && peak=$p
    done
    echo "$best $peak"
}

printf '%-6s %-8s %12s %8s %8s %10s %9s %9s %8s\n' corpus method bytes size/gc speed/gc cpu_sec peak_MiB read_sec rb/comp
for corpus in bin text; do
    src="$work/$corpus"
    insize=$(stat -c %s "$src")
    (cd "$work" && run "$work/g.cab" gcab -c -z "$work/g.cab" "$corpus") > "$work/g.t"
    read -r gsec gpeak < "$work/g.t"
    gsize=$(stat -c %s "$work/g.cab")
    printf '%-6s %-8s %12d %8s %8s %10s %9.1f\n' "$corpus" gcab "$gsize" 1.000 1.000 "$gsec" "$(echo "$gpeak/1024" | bc -l)"
    for method in LZX MSZIP; do
        out="$work/p_$method.cab"
        (cd "$work" && run "$out" "$packwright" makecab /d compressiontype=$method /d compressionmemory=21 "$corpus" "$out") > "$work/p.t"
        read -r sec peak < "$work/p.t"
        size=$(stat -c %s "$out")
        cabextract -q -p "$out" | cmp -s - "$src" || { echo "$method cabinet of $corpus does not decode to its source" >&2; exit 1; }
        run "$work/none" "$cabread" -t "$out" > "$work/r.t"
        read -r rsec _ < "$work/r.t"
        ratio=$(echo "$size/$gsize" | bc -l)
        speed=$(echo "($gsec)/($sec)" | bc -l)
        share=$(echo "($rsec)/($sec - $rsec)" | bc -l)
        printf '%-6s %-8s %12d %8.3f %8.3f %10s %9.1f %9s %8.3f\n' "$corpus" "$method" "$size" "$ratio" "$speed" "$sec" \
            "$(echo "$peak/1024" | bc -l)" "$rsec" "$share"
    done
    echo "$corpus: $insize bytes in"
done

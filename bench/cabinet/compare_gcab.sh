#!/usr/bin/env bash
# Our LZX:21 (one and two threads) and MSZIP against Debian's `gcab -c -z` (MSZIP) on
# three corpora:
#   bin  = libQt6Core, libQt6Gui, libQt6Widgets 6.4.2, concatenated (20,045,360 bytes)
#   text = every file of include/c++/12 from libstdc++-12-dev, sorted by path, concatenated
#   pe   = 32-bit Windows DLLs: wine32's i386 DLLs, stripped of symbols and debug sections
#          and laid out at 512-byte file alignment as Windows' own are, those then of at
#          most 256 KiB, sorted by name, concatenated (about 28.7 MB)
# Each command runs ROUNDS times (default 3), the methods of a corpus taking turns so
# that a change in the machine's load falls on all of them; a figure is the best of its
# runs and "+N%" the spread of the rest above it. Ratios are to gcab: size (smaller is
# better) and speed (larger is better) in CPU time (user + system) and in wall time;
# each LZX ratio is followed by the floor it must meet and ok/MISS. lzx2 is two threads:
# its bytes must equal lzx1's and its wall speed be at least 1.6x lzx1's. read is our
# reader's decode of the LZX cabinet alone (pw_cabread -t); rb/comp its share of
# makecab's CPU time less the read-back (aim: at most 0.10). Peak memory is the largest
# of the runs. The load average goes with the figures: wall times mean little on a busy
# machine.
# Usage: bench/cabinet/compare_gcab.sh [BUILD_DIR] [ROUNDS]   (default: build 3)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
rounds="${2:-3}"
packwright="$(cd "$build" && pwd)/packwright"
cabread="$(cd "$build" && pwd)/tests/cabinet/pw_cabread"
[[ -x "$packwright" ]] || { echo "no packwright in $build; build it first" >&2; exit 1; }
[[ -x "$cabread" ]] || { echo "no tests/cabinet/pw_cabread in $build; build it first (ninja pw_cabread)" >&2; exit 1; }
for tool in gcab /usr/bin/time cabextract 7zz objcopy bc; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/bootstrap.sh installs it)" >&2; exit 1; }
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
winedir=/usr/lib/i386-linux-gnu/wine/i386-windows
[[ -f "$winedir/kernel32.dll" ]] || { echo "missing $winedir (dpkg --add-architecture i386; apt-get install wine32)" >&2; exit 1; }
mkdir "$work/dll"
for f in "$winedir"/*.dll; do
    objcopy --strip-all --file-alignment 512 "$f" "$work/dll/${f##*/}" 2>/dev/null || rm -f "$work/dll/${f##*/}"
done
find "$work/dll" -name '*.dll' -size -257k | LC_ALL=C sort | while read -r f; do cat "$f"; done > "$work/pe"
rm -rf "$work/dll"

declare -A sizeFloor=([bin]=0.76 [text]=0.64 [pe]=0.74)
declare -A speedFloor=([bin]=0.22 [text]=0.18 [pe]=0.28)

# measure KEY CMD...: one run, appending "cpu wall peak_kib" to $work/KEY.runs
measure() {
    local key="$1"; shift
    /usr/bin/time -f '%U %S %e %M' -o "$work/time.txt" "$@" >/dev/null
    awk '{printf "%.2f %.2f %d\n", $1 + $2, $3, $4}' "$work/time.txt" >> "$work/$key.runs"
}

# stat KEY COLUMN: "best spread%" of a column (1 cpu, 2 wall) over the runs
stat_of() {
    awk -v c="$2" 'NR == 1 || $c < lo {lo = $c} NR == 1 || $c > hi {hi = $c}
        END {printf "%.2f %.0f\n", lo, (lo > 0 ? 100 * (hi - lo) / lo : 0)}' "$work/$1.runs"
}
peak_of() { awk '$3 > p {p = $3} END {printf "%.1f", p / 1024}' "$work/$1.runs"; }

verdict() { # VALUE FLOOR above|below
    if [[ "$3" == below ]]; then (( $(echo "$1 <= $2" | bc -l) )) && echo ok || echo MISS
    else (( $(echo "$1 >= $2" | bc -l) )) && echo ok || echo MISS; fi
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; best of $rounds interleaved runs"
printf '%-5s %-6s %10s %6s %11s %9s %5s %6s %-9s %9s %6s %7s %8s\n' \
    corpus method bytes size/gc 'floor' cpu_s '+spr' cpu_sp 'floor' wall_s '+spr' wall_sp peak_MiB
for corpus in bin text pe; do
    src="$work/$corpus"
    insize=$(stat -c %s "$src")
    rm -f "$work"/*.runs
    for ((r = 0; r < rounds; ++r)); do
        rm -f "$work"/*.cab
        (cd "$work" && measure gcab gcab -c -z "$work/gcab.cab" "$corpus")
        (cd "$work" && PACKWRIGHT_THREADS=1 measure lzx1 "$packwright" makecab /d compressiontype=LZX \
            /d compressionmemory=21 "$corpus" "$work/lzx1.cab")
        (cd "$work" && PACKWRIGHT_THREADS=2 measure lzx2 "$packwright" makecab /d compressiontype=LZX \
            /d compressionmemory=21 "$corpus" "$work/lzx2.cab")
        (cd "$work" && measure mszip "$packwright" makecab /d compressiontype=MSZIP "$corpus" "$work/mszip.cab")
        measure read "$cabread" -t "$work/lzx1.cab"
    done
    for m in lzx1 mszip; do
        cabextract -q -p "$work/$m.cab" | cmp -s - "$src" || { echo "$m cabinet of $corpus: cabextract does not give its source" >&2; exit 1; }
    done
    7zz e -so "$work/lzx1.cab" 2>/dev/null | cmp -s - "$src" || { echo "LZX cabinet of $corpus: 7zz does not give its source" >&2; exit 1; }
    cmp -s "$work/lzx1.cab" "$work/lzx2.cab" || { echo "LZX cabinet of $corpus: two threads give other bytes than one" >&2; exit 1; }

    gsize=$(stat -c %s "$work/gcab.cab")
    read -r gcpu gcpuSpread < <(stat_of gcab 1)
    read -r gwall gwallSpread < <(stat_of gcab 2)
    printf '%-5s %-6s %10d %6s %11s %9s %5s %6s %-9s %9s %6s %7s %8s\n' "$corpus" gcab "$gsize" 1.000 '' \
        "$gcpu" "+$gcpuSpread%" 1.000 '' "$gwall" "+$gwallSpread%" 1.000 "$(peak_of gcab)"
    for m in lzx1 lzx2 mszip; do
        size=$(stat -c %s "$work/$m.cab")
        read -r cpu cpuSpread < <(stat_of "$m" 1)
        read -r wall wallSpread < <(stat_of "$m" 2)
        ratio=$(echo "$size/$gsize" | bc -l)
        speed=$(echo "$gcpu/$cpu" | bc -l)
        sizeCol='' speedCol=''
        if [[ "$m" != mszip ]]; then
            sizeCol="<=${sizeFloor[$corpus]} $(verdict "$ratio" "${sizeFloor[$corpus]}" below)"
            speedCol=">=${speedFloor[$corpus]} $(verdict "$speed" "${speedFloor[$corpus]}" above)"
        fi
        printf '%-5s %-6s %10d %6.3f %11s %9s %5s %6.3f %-9s %9s %6s %7.3f %8s\n' "$corpus" "$m" "$size" "$ratio" \
            "$sizeCol" "$cpu" "+$cpuSpread%" "$speed" "$speedCol" "$wall" "+$wallSpread%" \
            "$(echo "$gwall/$wall" | bc -l)" "$(peak_of "$m")"
    done
    read -r w1 _ < <(stat_of lzx1 2)
    read -r w2 _ < <(stat_of lzx2 2)
    read -r c1 _ < <(stat_of lzx1 1)
    read -r rcpu rspread < <(stat_of read 1)
    twoThreads=$(echo "$w1/$w2" | bc -l)
    printf '%-5s lzx2 wall speed / lzx1: %.2f (>=1.6 %s); read-back %ss +%s%%, rb/comp %.3f; %d bytes in; load %s\n' \
        "$corpus" "$twoThreads" "$(verdict "$twoThreads" 1.6 above)" "$rcpu" "$rspread" \
        "$(echo "$rcpu/($c1 - $rcpu)" | bc -l)" "$insize" "$(cut -d' ' -f1-3 /proc/loadavg)"
done

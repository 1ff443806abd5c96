#!/usr/bin/env bash
# What the progress reporting costs a whole INF pack: `packwright inf -o` on the tree of
# inf_pack_vs_gcab.sh (20,000 small files and the Qt 6.4.2 libraries), with the tools'
# progress channel and --progress lines written to a file, against the same run without
# the channel (PACKWRIGHT_NO_PROGRESS_CHANNEL=1, nothing printed). The two alternate,
# RUNS times each; prints each run's wall and CPU seconds, the medians and their ratio.
# Usage: bench/generate/progress_cost.sh [BUILD_DIR] [RUNS]   (default: build, 5)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
runs="${2:-5}"
packwright="$build/packwright"
[[ -x "$packwright" ]] || { echo "no packwright in $build; build it first" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "missing /usr/bin/time (apt-get install time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/BenchApp"
source "$here/make_tree.sh"
make_bench_tree "$tree"
mkdir -p "$work/program"

# one KIND run: prints "wall cpu" (CPU of packwright and every tool it ran)
one() {
    local kind="$1" extra=() env=()
    if [[ "$kind" == reported ]]; then extra=(--progress); else env=(PACKWRIGHT_NO_PROGRESS_CHANNEL=1); fi
    env PACKWRIGHT_PROGRAM_FOLDER="$work/program" "${env[@]}" /usr/bin/time -f '%e %U %S' -o "$work/t" \
        "$packwright" inf --name BenchApp --version 1.0 --source "$tree" -o "$work/pack.cab" --overwrite \
        "${extra[@]}" 2>"$work/progress-$kind.txt" >/dev/null
    awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/t"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/silent" ; : >"$work/reported"
printf '%-10s %8s %8s\n' run wall_s cpu_s
for ((i = 1; i <= runs; i++)); do
    for kind in silent reported; do
        read -r wall cpu < <(one "$kind")
        echo "$wall $cpu" >>"$work/$kind"
        printf '%-10s %8s %8s\n' "$kind" "$wall" "$cpu"
    done
done
sw=$(cut -d' ' -f1 "$work/silent" | median); rw=$(cut -d' ' -f1 "$work/reported" | median)
sc=$(cut -d' ' -f2 "$work/silent" | median); rc=$(cut -d' ' -f2 "$work/reported" | median)
printf 'median wall: %.2f s without the channel, %.2f s with it: %+.2f %%\n' "$sw" "$rw" "$(echo "($rw/$sw - 1)*100" | bc -l)"
printf 'median CPU:  %.2f s without the channel, %.2f s with it: %+.2f %%\n' "$sc" "$rc" "$(echo "($rc/$sc - 1)*100" | bc -l)"
printf 'progress lines of the last reported run: %d\n' "$(grep -c '%  ' "$work/progress-reported.txt" || true)"

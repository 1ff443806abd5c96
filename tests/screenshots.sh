#!/usr/bin/env bash
# Takes a picture of every wizard window at its designed size and maximised on a
# 1920x1080 screen, in Chinese and in English, under Xvfb, and prints the folder that
# holds them. Usage: tests/screenshots.sh [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
exe="$build/packwright"
[ -x "$exe" ] || { echo "no $exe: build first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

out="$(mktemp -d /tmp/packwright-shots-XXXXXX)"
for lang in zh_CN.UTF-8:zh en_US.UTF-8:en; do
  locale="${lang%%:*}" tag="${lang##*:}"
  for window in Formman Form1 Form1-advanced Form3 Form4 Form2 Form2-running; do
    for size in designed maximised; do
      suffix=""; [ "$size" = maximised ] && suffix="-max"
      # The program saves the named window itself once it has been painted.
      LANG="$locale" LC_ALL="$locale" PACKWRIGHT_SHOW_WINDOW="$window" PACKWRIGHT_SCREENSHOT_SIZE="$size" \
        PACKWRIGHT_SCREENSHOT="$out/$tag-$window$suffix.png" \
        xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" "$exe"
    done
  done
done
echo "$out"

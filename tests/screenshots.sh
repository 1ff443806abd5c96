#!/usr/bin/env bash
# Takes a picture of every wizard window at its designed size and maximised on a
# 1920x1080 screen, and of the boxes and dialogs of the main flows, in Chinese and in
# English, under Xvfb, and prints the folder that holds them. Usage: tests/screenshots.sh [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
exe="$build/packwright"
[ -x "$exe" ] || { echo "no $exe: build first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

out="$(mktemp -d /tmp/packwright-shots-XXXXXX)"
# A stand-in xdg-open that finds no file manager: the success boxes offer the folder,
# and box-open-folder-failed shows what the user then reads.
stubs="$(mktemp -d /tmp/packwright-shot-stubs-XXXXXX)"
trap 'rm -rf "$stubs"' EXIT
printf '#!/bin/sh\nexit 3\n' > "$stubs/xdg-open"
chmod +x "$stubs/xdg-open"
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
  # the boxes and dialogs of the main flows, each raised by its flow
  for box in box-about box-inf-refused box-inf-made box-inf-failed box-inf-overwrite box-open-folder-failed \
             box-t13-refused box-t13-made box-t13-failed box-close box-exit dialog-save; do
    LANG="$locale" LC_ALL="$locale" PATH="$stubs:$PATH" PACKWRIGHT_SHOW_WINDOW="$box" \
      PACKWRIGHT_SCREENSHOT="$out/$tag-$box.png" \
      timeout 60 xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" "$exe" || echo "no picture of $tag $box" >&2
  done
done
echo "$out"

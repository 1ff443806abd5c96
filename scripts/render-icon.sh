#!/usr/bin/env bash
# Renders data/packwright.png (256 px) from data/packwright.svg after the SVG changed.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)"
rsvg-convert -w 256 -h 256 "$data/packwright.svg" -o "$data/packwright.png"

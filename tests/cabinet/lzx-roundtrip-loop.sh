#!/usr/bin/env bash
# Long LZX round-trip run by hand: random file sets through makecab, checked by every
# decoder the cabinet tests use. Usage: lzx-roundtrip-loop.sh [MINUTES] [FIRST_SEED] [BUILD_DIR]
# Prints each failing seed (replay it with FIRST_SEED and a short run) and the case count.
# Runs copies of the programs, so the build can go on meanwhile.
set -euo pipefail
minutes="${1:-30}"
first_seed="${2:-$RANDOM$RANDOM}"
build="${3:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build}"
copies="$(mktemp -d)"
trap 'rm -rf "$copies"' EXIT
cp "$build/packwright" "$build/tests/cabinet/lzx_property_tests" "$copies/"
echo "LZX round trips for $minutes minutes from seed $first_seed"
PW_TEST_PACKWRIGHT="$copies/packwright" PW_ROUNDTRIP_MINUTES="$minutes" PW_ROUNDTRIP_FIRST_SEED="$first_seed" \
  "$copies/lzx_property_tests" --gtest_filter='LzxRoundTripProperty.LongRunByHand'

#!/usr/bin/env bash
# Builds Packwright and runs every test (installing what a fresh Debian 12 machine lacks).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/bootstrap.sh"
pw_install_packages
pw_build
cd "$PW_BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"

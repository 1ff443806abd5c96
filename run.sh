#!/usr/bin/env bash
# Builds Packwright (installing what a fresh Debian 12 machine lacks) and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/bootstrap.sh"
pw_install_packages
pw_build
exec "$PW_BUILD/packwright" "$@"

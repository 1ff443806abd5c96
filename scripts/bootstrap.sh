#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install missing Debian packages, configure and
# build into build/. Fast when nothing changed.
set -euo pipefail

PW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PW_BUILD="$PW_ROOT/build"

PW_PACKAGES=(
  cmake ninja-build g++ pkg-config
  zlib1g-dev qt6-base-dev qt6-translations-l10n
  libgtest-dev googletest libbenchmark-dev
  7zip cabextract gcab
  fonts-wqy-microhei
  time bc
  g++-mingw-w64-i686-win32
  wine wine32:i386 xvfb xauth
  # the install tests: validators of the desktop files, the .deb and what makes it
  desktop-file-utils appstream shared-mime-info lintian dpkg-dev file qt6-qpa-plugins
)

pw_install_packages() {
  local missing=()
  local p
  for p in "${PW_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # wine32 (the installer module's end-to-end tests run it) is an i386 package.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

pw_build() {
  if [ ! -f "$PW_BUILD/build.ninja" ]; then
    cmake -S "$PW_ROOT" -B "$PW_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$PW_BUILD" -j "$(nproc)"
}

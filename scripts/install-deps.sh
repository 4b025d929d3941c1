#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail
packages=(cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libxcb1-dev libxcb-xtest0-dev libgl-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fontconfig fonts-dejavu-core fonts-noto-mono fonts-droid-fallback xvfb xauth
          dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, when they are missing.
# As root it runs apt-get itself; otherwise it uses sudo when it can, or prints the one line to run.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libimgui-dev libstb-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libopengl-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 zlib1g-dev
  fonts-wqy-microhei fontconfig xvfb xauth
  clang clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: please run as root:  apt-get install -y ${missing[*]}" >&2
  exit 1
fi

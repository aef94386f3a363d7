#!/usr/bin/env bash
# setup.sh [build-type] [build-dir]: installs the Debian packages the game needs (only
# those missing), configures and builds everything, the game data included.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_type="${1:-RelWithDebInfo}"
build_dir="${2:-$here/build/$build_type}"

packages=(
  g++ cmake make pkg-config
  libirrlicht-dev libode-dev libtinyxml-dev libexpat1-dev libgl-dev libgl1-mesa-dri
  libfreetype-dev libcairo2-dev libpng-dev libzip-dev zlib1g-dev libx11-dev
  fonts-dejavu-core fonts-dejavu-extra
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps xdotool
  xdg-utils
  clang clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" -DKV_WERROR=ON
cmake --build "$build_dir" -j "$(nproc)"

#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Safe to run again:
# only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev libre2-dev
  libsdl2-dev libsdl2-image-dev libfreetype-dev libharfbuzz-dev
  libvorbis-dev libogg-dev libphysfs-dev libstb-dev libcpp-httplib-dev
  fonts-noto-cjk librsvg2-bin
  xvfb xauth sox
  fonts-kouzan-mouhitsu fonts-bebas-neue
  python3
  libgles-dev libegl-dev libegl1 libegl-mesa0 libgl1-mesa-dri
  libzip-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

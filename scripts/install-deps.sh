#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, only when missing.
# Waits for another package manager run to finish rather than failing on its lock.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libbullet-dev libbox2d-dev libglm-dev libstb-dev
  libsdl2-dev libsdl2-mixer-dev libglew-dev libimgui-dev libfreetype-dev fonts-dejavu-core python3-pil
  libsqlite3-dev libcurl4-openssl-dev libssl-dev
  nlohmann-json3-dev libtweeny-dev libspdlog-dev libcli11-dev libtomlplusplus-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri mesa-utils python3 python3-pil
  clang-14 libclang-rt-14-dev   # the fuzz preset: clang and its libFuzzer runtime
  gettext help2man dpkg-dev fakeroot file lintian appstream   # translations, manual page, package
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"

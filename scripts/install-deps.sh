#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, only when missing.
# Waits for another package manager run to finish rather than failing on its lock.
# --web also brings what the builds for other targets need (scripts/web and scripts/test only):
# Emscripten, Chromium, LLVM's libc++, a deb-src list for the source packages they compile, and
# playwright-core from npm (without a browser of its own) in tests/web/node_modules.
set -euo pipefail
cd "$(dirname "$0")/.."
web=false
if [ "${1:-}" = "--web" ]; then web=true; fi

packages=(
  g++ cmake ninja-build pkg-config
  libbullet-dev libbox2d-dev libglm-dev libstb-dev
  libsdl2-dev libsdl2-mixer-dev libglew-dev libimgui-dev libfreetype-dev fonts-dejavu-core python3-pil
  libsqlite3-dev libcurl4-openssl-dev libssl-dev
  nlohmann-json3-dev libtweeny-dev libspdlog-dev libcli11-dev libtomlplusplus-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri mesa-utils python3 python3-pil
  clang-14 libclang-rt-14-dev   # the fuzz preset: clang and its libFuzzer runtime
  clang-format-14               # the tree's format, checked by scripts/test
  gettext help2man dpkg-dev fakeroot file lintian appstream   # translations, manual page, package
)
if $web; then
  packages+=(
    libc++-14-dev libc++abi-14-dev   # the libc++ build of the tests
    emscripten chromium dpkg-dev xz-utils tcl   # tcl: SQLite generates its single source file with it
  )
  # A Node.js from elsewhere (with its own npm) may stand in for Debian's.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
update_done=false

# The source packages come from the same archive as the binaries: a deb-src twin of each list.
if $web; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    src_list=/etc/apt/sources.list.d/tumblestar-deb-src.sources
  else
    src_list=/etc/apt/sources.list.d/tumblestar-deb-src.list
  fi
  if [ ! -f "$src_list" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list
    fi | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
    update_done=true
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $update_done || "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests drive Debian's Chromium: playwright-core brings no browser.
if $web && [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

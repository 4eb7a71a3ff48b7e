#!/usr/bin/env bash
# The web build's set-up, run by `tools/setup.sh web`: installs what is missing (Debian's
# emscripten and Chromium, deb-src entries and the source packages of SDL2, Box2D and Bullet,
# GoogleTest's sources, the browser tests' node packages), builds those libraries for WebAssembly
# once into a prefix outside the clone that later runs and other clones reuse, then configures and
# builds the web preset into build-web/.
#
# The prefix is ${XDG_CACHE_HOME:-~/.cache}/minigames-web/<versions>, named after the versions of
# emscripten and of the libraries' sources, so that an upgrade of any of them builds afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Bump when the way the libraries are built changes, so that old prefixes are not reused.
readonly recipe=1
readonly toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Debian's emscripten finds its own node modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q "$@"; }

installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = "installed" ]; }

install_missing_packages() {
  local packages=(emscripten dpkg-dev cmake chromium googletest libstb-dev fonts-dejavu-core)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
  local missing=()
  for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
  [ "${#missing[@]}" -eq 0 ] && return
  echo "Installing missing packages: ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
}

# deb-src entries for every Debian archive entry of the system's sources, in files of their own.
add_source_entries() {
  echo "Adding deb-src entries for Debian's archive"
  local list=/etc/apt/sources.list.d/minigames-deb-src
  if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && !/(^|\n)Types:[^\n]*deb-src/ && /(^|\n)URIs:[^\n]*debian/ {
           gsub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      /etc/apt/sources.list.d/*.sources | "${as_root[@]}" tee "$list.sources" >/dev/null
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list |
      "${as_root[@]}" tee "$list.list" >/dev/null
  fi
  apt_get update
}

# The version of the source package that `apt-get source` would fetch.
source_version() {
  apt-get source --print-uris "$1" 2>/dev/null | sed -n "s/^'[^']*' [^_]*_\(.*\)\.dsc .*/\1/p" | head -n 1
}

ensure_source_entries() {
  [ -n "$(source_version libsdl2)" ] || add_source_entries
  if [ -z "$(source_version libsdl2)" ]; then
    echo "setup: apt finds no source package of libsdl2 (deb-src entries missing?)" >&2
    exit 1
  fi
}

build_library() {
  local source=$1 build=$2 prefix=$3
  shift 3
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; return 1; }
}

# Builds SDL2, Box2D, Bullet and GoogleTest from Debian's sources into `prefix`, with the stb
# headers beside.
build_dependencies() (
  local prefix=$1 work
  work=$(mktemp -d "$cache/build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  echo "Building SDL2, Box2D, Bullet and GoogleTest for the web into $prefix (once; takes a few minutes)"
  (cd "$work" && apt-get source -q libsdl2 box2d bullet >apt-source.log 2>&1) ||
    { cat "$work/apt-source.log" >&2; return 1; }
  # The libraries' files name the prefix itself: they are installed in place, and the prefix
  # counts as built once its stamp is written.
  rm -rf "$prefix"
  build_library "$work"/libsdl2-*/ "$work/sdl2" "$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_library "$work"/box2d-*/ "$work/box2d" "$prefix" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBUILD_SHARED_LIBS=OFF
  build_library "$work"/bullet-*/ "$work/bullet" "$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  # The tests under node report failures through exceptions, as on desktops.
  build_library /usr/src/googletest "$work/googletest" "$prefix" \
    -DCMAKE_CXX_FLAGS=-fexceptions -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
  # The single-file libraries are headers only: the same ones serve every target.
  mkdir -p "$prefix/include"
  cp -r /usr/include/stb "$prefix/include/"
  touch "$prefix/.built"
)

ensure_dependencies() {
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/minigames-web"
  mkdir -p "$cache"
  local emscripten stb googletest key
  emscripten=$(dpkg-query -W -f='${Version}' emscripten)
  stb=$(dpkg-query -W -f='${Version}' libstb-dev)
  googletest=$(dpkg-query -W -f='${Version}' googletest)
  key="emscripten-$emscripten-sdl2-$(source_version libsdl2)-box2d-$(source_version box2d)"
  key="$key-bullet-$(source_version bullet)-googletest-$googletest-stb-$stb-r$recipe"
  deps="$cache/${key//[:\/]/_}"
  # One build at a time, also across clones.
  exec 9>"$cache/.lock"
  flock 9
  [ -f "$deps/.built" ] || build_dependencies "$deps"
  exec 9>&-
  ln -sfn "$deps" "$cache/current"
}

install_node_packages() {
  local stamp=web/node_modules/.installed-from-lock
  if [ -f "$stamp" ] && cmp -s web/package-lock.json "$stamp"; then return; fi
  echo "Installing the browser tests' node packages"
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json "$stamp"
}

jobs=$(nproc 2>/dev/null || echo 2)
install_missing_packages
ensure_source_entries
ensure_dependencies
install_node_packages
cmake --preset web -DMINIGAMES_WEB_DEPS="$deps" >/dev/null
cmake --build --preset web -j "$jobs"

#!/usr/bin/env bash
# Installs the pack as a player gets it and checks what lands: the program, which runs from there
# alone, its desktop entry, icons, AppStream metadata and manual page.
#
# Usage: installed_test.sh install BUILD_DIR   (cmake --install into a temporary prefix)
#        installed_test.sh deb BUILD_DIR       (cpack -G DEB, then dpkg -x into a temporary root;
#                                               also checks the package's fields and lintian)
set -euo pipefail

mode=$1
build=$(cd "$2" && pwd)
readonly app_id=org.minigames.MiniGames
readonly icon_sizes=(16 22 24 32 48 64 128 192 256 512)

work=$(mktemp -d "${TMPDIR:-/tmp}/minigames-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A PNG's size as WxH, from its header.
png_size() {
  local width height
  read -r width height < <(od -An -tu1 -j16 -N8 "$1" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  echo "${width}x${height}"
}

check_files() {
  local prefix=$1 share=$1/share
  [ -x "$prefix/games/minigames" ] || fail "no program in $prefix/games"
  [ -f "$share/icons/hicolor/scalable/apps/minigames.svg" ] || fail "no scalable icon"
  for size in "${icon_sizes[@]}"; do
    local icon=$share/icons/hicolor/${size}x${size}/apps/minigames.png
    if [ ! -f "$icon" ]; then
      fail "no ${size}x${size} icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
      fail "the ${size}x${size} icon is $(png_size "$icon")"
    fi
  done
  [ -f "$share/doc/minigames/copyright" ] || fail "no copyright file"
}

check_desktop_entry() {
  local entry=$1/share/applications/$app_id.desktop
  [ -f "$entry" ] || { fail "no desktop entry"; return; }
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
  grep -qx 'Categories=.*\bGame;.*' "$entry" || fail "the desktop entry is not in the Game category"
  grep -qx 'Icon=minigames' "$entry" || fail "the desktop entry does not name the installed icon"
}

check_metainfo() {
  local metainfo=$1/share/metainfo/$app_id.metainfo.xml
  [ -f "$metainfo" ] || { fail "no AppStream metadata"; return; }
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the AppStream metadata"
  # ... and beside the desktop entry and icon it names, as a software centre finds them.
  appstreamcli validate-tree --no-net "$1" || fail "appstreamcli rejects the installed tree"
  # Every screenshot is one of those the README shows.
  local source=$build_source count=0
  while read -r image; do
    count=$((count + 1))
    grep -qF "(docs/screenshots/${image##*/})" "$source/README.md" || fail "screenshot $image is not the README's"
  done < <(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
  [ "$count" -gt 0 ] || fail "the AppStream metadata shows no screenshots"
}

# The manual page renders without a warning, and lists every option the program's help lists.
check_manual() {
  local prefix=$1 page=$1/share/man/man6/minigames.6.gz
  [ -f "$page" ] || { fail "no manual page minigames.6.gz"; return; }
  local warnings text
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot show the page"
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null)
  grep -q '^KEYS' <<<"$text" || fail "the manual page has no KEYS section"
  # Its KEYS section gives the keys of every mini-game the launcher shows, by the launcher's name.
  local keys labels
  keys=$(sed -n '/^KEYS/,/^[A-Z]/p' <<<"$text")
  labels=$(run_installed "$prefix/games/minigames" --headless --frames 2 | tail -n 1 |
    grep -o '{"path":"menuCanvas/[a-z]*/[a-z]*Label"[^}]*}' | sed -n 's/.*"text":"\([^"]*\)".*/\1/p')
  [ "$(wc -l <<<"$labels")" -ge 10 ] || fail "the launcher shows fewer than ten mini-games: $labels"
  while read -r label; do
    local pattern
    pattern=$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$label")
    grep -qE "^ *$pattern( |$)" <<<"$keys" || fail "the manual page gives no keys for $label"
  done <<<"$labels"
  local options
  options=$(run_installed "$prefix/games/minigames" --help | grep -o -- '--[a-z]\+' | sort -u)
  [ -n "$options" ] || fail "the program's help lists no options"
  for option in $options; do
    grep -q -- "^ *$option\b" <<<"$text" || fail "the manual page does not list $option"
  done
  # ... and no option that the program does not know.
  local listed
  listed=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<<"$text" | grep -o -- '^ *--[a-z]\+' | tr -d ' ' | sort -u)
  for option in $listed; do
    grep -qx -- "$option" <<<"$options" || fail "the manual page lists $option, which the program does not know"
  done
}

# Runs a command as a player's session would: in an empty directory, with nothing of the build on
# its paths.
run_installed() {
  mkdir -p "$work/home" "$work/cwd"
  (cd "$work/cwd" && env -i HOME="$work/home" PATH=/usr/bin:/bin \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$@")
}

# The program starts as the menu starts it (the desktop entry's command, which names the program
# where it is installed: `installed_as`, under `root`), and plays headless.
check_runs() {
  local prefix=$1 root=$2 installed_as=$3 entry=$1/share/applications/$app_id.desktop exec_line trace
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ "$exec_line" = "$installed_as/games/minigames" ] || fail "the desktop entry runs '$exec_line'"
  run_installed "$root$exec_line" --frames 10 || fail "the desktop entry's command does not start"
  trace=$(run_installed "$prefix/games/minigames" --headless --frames 10) ||
    fail "the installed program does not run headless"
  grep -q '"scene": *"launcher"' <<<"$trace" || fail "the installed program does not start at the launcher"
}

# check_tree PREFIX ROOT INSTALLED_AS: the tree installed in PREFIX, which is ROOT/INSTALLED_AS.
check_tree() {
  check_files "$1"
  check_desktop_entry "$1"
  check_metainfo "$1"
  check_manual "$1"
  check_runs "$@"
}

build_source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
case "$mode" in
  install)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    check_tree "$work/prefix" "" "$work/prefix"
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
    deb=$(echo "$work"/package/minigames_*.deb)
    [ -f "$deb" ] || { echo "FAIL: cpack made no minigames_*.deb" >&2; exit 1; }
    depends=$(dpkg-deb --field "$deb" Depends)
    for library in libc6 libstdc++6 libsdl2 libbox2d libbullet libgl1 libegl1; do
      grep -q "\b$library" <<<"$depends" || fail "Depends lacks $library: $depends"
    done
    [ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the package is not in the games section"
    version=$(dpkg-deb --field "$deb" Version)
    changelog_version=$(sed -n '1s/^minigames (\([^)]*\)).*/\1/p' "$build_source/packaging/changelog")
    [ "$version" = "$changelog_version" ] || fail "the package is $version, its changelog's top entry $changelog_version"
    dpkg -x "$deb" "$work/root"
    check_tree "$work/root/usr" "$work/root" /usr
    # An optimised build names no file of the build folder: the program finds nothing there. (A
    # debug or sanitizer build names its sources in its checks' messages.)
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
    sanitize=$(sed -n 's/^MINIGAMES_SANITIZE:[A-Z]*=//p' "$build/CMakeCache.txt")
    if [[ "$build_type" =~ ^(Release|MinSizeRel|RelWithDebInfo)$ && "$sanitize" != ON ]] &&
      grep -qF "$build" "$work/root/usr/games/minigames"; then
      fail "the packaged program names the build folder"
    fi
    lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings"
    ;;
  *)
    echo "usage: $0 install|deb BUILD_DIR" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "installed ($mode): all checks passed"

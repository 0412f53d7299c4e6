#!/usr/bin/env bash
# Plays the game with the data kit under its own Xvfb and keeps two screenshots for the README: the main menu
# and the view of map 1 after Quick Start, each halved to 640 x 360.
#   run_readme_shots.sh GAME E2E_TOOL KIT_DIR OUT_DIR
set -u
game=$1
tool=$2
kit=$3
out=$4

. "$(dirname "$0")/e2e_game_lib.sh"
key() {
  xdotool keydown "$1"
  sleep "${2:-0.3}"
  xdotool keyup "$1"
  sleep 0.5
}
# F12 until the numbered screenshot is written (a key pressed during a busy frame is lost).
shot() {
  local file="$work/run/$1"
  for _ in $(seq 1 12); do
    xdotool keydown F12
    sleep 0.3
    xdotool keyup F12
    for _ in $(seq 1 50); do
      [ -s "$file" ] && break 2
      sleep 0.1
    done
  done
  [ -s "$file" ] || fail "F12 wrote no $1"
  sleep 0.3
}

e2e_prepare "$game" "$kit"
rm -f "$work/run/data/chars.zkc" "$work/run/data/001.zka"
# The default settings, so that the first-run options panel does not open over the menu.
printf '\x00\x02\x00\x00\x00\x01\x01\x01\x01\x02\x06\x00\x01\x00\x00\x00\x00\x00' > "$work/run/data/config.dat"
e2e_start
window=$(timeout 40 xdotool search --sync --onlyvisible --name "^${e2e_title}\$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled '$e2e_title'"
sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null || true
key space   # past the splash
sleep 1
key space   # past the title
sleep 2
# The first key down puts the focus on Quick Start, as a player would see it.
key Down 0.1
shot screenshot000.png

key Return
sleep 3
# The frame that builds the world still shows the menu: shoot until the view is there and has settled.
view=""
for n in 1 2 3 4 5 6 7 8; do
  name=$(printf 'screenshot%03d.png' "$n")
  shot "$name"
  if "$tool" differ "$work/run/screenshot000.png" "$work/run/$name" >/dev/null; then
    sleep 2
    view=$(printf 'screenshot%03d.png' "$((n + 1))")
    shot "$view"
    break
  fi
  sleep 1
done
[ -n "$view" ] || fail "the game never left the menu"

mkdir -p "$out"
"$tool" half "$work/run/screenshot000.png" "$out/main-menu.png" || fail "could not write main-menu.png"
"$tool" half "$work/run/$view" "$out/map1-view.png" || fail "could not write map1-view.png"
e2e_close "$tool"
echo "readme shots: $out/main-menu.png $out/map1-view.png"

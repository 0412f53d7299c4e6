#!/usr/bin/env bash
# Plays the game with the data kit under its own Xvfb and keeps two screenshots for the README: the main menu
# map 1's opening event over the view after Quick Start, and the view once it is closed, each halved to 640 x 360.
#   run_readme_shots.sh GAME E2E_TOOL KIT_DIR OUT_DIR
set -u
game=$1
tool=$2
kit=$3
out=$4

. "$(dirname "$0")/e2e_game_lib.sh"
e2e_start_new_player "$game" "$kit"
e2e_to_main_menu
# The first key down puts the focus on Quick Start, as a player would see it.
key Down 0.1
shot screenshot000.png

key Return
sleep 3
# The frame that builds the world still shows the menu: shoot until the view is there and has settled.
view=""
for n in $(seq 1 15); do
  name=$(printf 'screenshot%03d.png' "$n")
  shot "$name"
  # The top band of the window holds the HUD's bar in the game and the menu's sky before it.
  if "$tool" region "$work/run/screenshot000.png" "$work/run/$name" 0 0 1280 80 differ >/dev/null; then
    # The intro is skipped; map 1's opening event comes up once the fade in has ended: one picture with it,
    # then it is closed.
    skip_intro
    sleep 2
    event=$(printf 'screenshot%03d.png' "$((n + 1))")
    shot "$event"
    close_event_panel 3
    sleep 1
    view=$(printf 'screenshot%03d.png' "$((n + 2))")
    shot "$view"
    break
  fi
  sleep 1
done
[ -n "$view" ] || fail "the game never left the menu"
"$tool" region "$work/run/$event" "$work/run/$view" 346 596 600 124 differ >/dev/null || fail "the opening event did not close"

mkdir -p "$out"
"$tool" half "$work/run/screenshot000.png" "$out/main-menu.png" || fail "could not write main-menu.png"
"$tool" half "$work/run/$view" "$out/map1-view.png" || fail "could not write map1-view.png"
"$tool" half "$work/run/$event" "$out/map1-event.png" || fail "could not write map1-event.png"
e2e_close "$tool"
echo "readme shots: $out/main-menu.png $out/map1-view.png $out/map1-event.png"

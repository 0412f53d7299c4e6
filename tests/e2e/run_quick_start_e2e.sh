#!/usr/bin/env bash
# Plays the game from the main menu's Quick Start with the data kit, under its own Xvfb:
#   run_quick_start_e2e.sh GAME E2E_TOOL KIT_DIR [3d]
# With "3d" the settings choose the 3D view. Exits 77 (skipped) when the kit has no roster template.
set -u
game=$1
tool=$2
kit=$3
view=${4:-2d}

[ -s "$kit/charsdef.zkc" ] || { echo "SKIP: the kit has no roster template"; exit 77; }

. "$(dirname "$0")/e2e_game_lib.sh"

# The settings' view mode (byte 13): 2 is the 3D view.
mode=0
[ "$view" = 3d ] && mode=2
e2e_start_new_player "$game" "$kit" "$mode"
for _ in $(seq 1 100); do
  [ -s "$work/run/data/chars.zkc" ] && break
  sleep 0.1
done
cmp -s "$work/run/data/chars.zkc" "$kit/charsdef.zkc" || fail "data/chars.zkc is not the kit's roster template"

e2e_to_main_menu

shot screenshot000.png
[ ! -e "$work/run/data/001.zka" ] || fail "data/001.zka exists before the new game"

key Down 0.1
key Return
sleep 2
# The frame that builds the world is still the menu's: a shot taken in it shows the menu, so shoot again
# until the new screen is there.
changed=""
for n in 1 2 3 4 5 6 7 8; do
  shot "$(printf 'screenshot%03d.png' "$n")"
  if "$tool" differ "$work/run/screenshot000.png" "$(printf '%s/run/screenshot%03d.png' "$work" "$n")"; then
    changed=1
    break
  fi
  sleep 1
done
[ -n "$changed" ] || fail "the screen after Enter stays much the same as the menu"
[ -s "$work/run/data/001.zka" ] || fail "the new game wrote no data/001.zka"
# Every new game plays the intro first: the view shows once it is skipped.
skip_intro
# In 3D, map 1's corridor from the start cell fills the middle of the window with the walls and the door
# ahead: the kit's models textured with its brick (120 84 66) and planks, darkened by the light.
if [ "$view" = 3d ]; then
  walls=""
  for _ in 1 2 3 4 5 6; do
    n=$((n + 1))
    shot "$(printf 'screenshot%03d.png' "$n")"
    if "$tool" hue "$(printf '%s/run/screenshot%03d.png' "$work" "$n")" 200 280 1080 440 120 84 66; then
      walls=1
      break
    fi
    sleep 1
  done
  [ -n "$walls" ] || fail "the 3D view shows no map-1 walls in the middle of the window"
fi

key Escape
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"

e2e_close "$tool"
echo "e2e: quick start checks passed"

#!/usr/bin/env bash
# Saves a game from the load/save dialog and loads it again from the main menu in a new run, with the data
# kit under its own Xvfb:
#   run_save_load_e2e.sh GAME E2E_TOOL KIT_DIR
# Run 1: Quick Start, the intro skipped and map 1's opening event closed, two steps and a turn, a screenshot,
# F2, Down twice (slot 1), S held until the dialog closes; Escape and "Quit Game" end the game with status 0.
# Run 2: Load Game from the menu, Down twice, L held: the view and the party's minimap match the screenshot;
# F5 then writes the quick save, which holds the same game as slot 1. Exits 77 (skipped) when the kit has no
# roster template.
set -u
game=$1
tool=$2
kit=$3

[ -s "$kit/charsdef.zkc" ] || { echo "SKIP: the kit has no roster template"; exit 77; }

. "$(dirname "$0")/e2e_game_lib.sh"

region() {
  "$tool" region "$work/run/$1" "$work/run/$2" "$3" "$4" "$5" "$6" "$7"
}

# wait_for FILE SECONDS: until the game has written FILE below its run folder.
wait_for() {
  for _ in $(seq 1 $(($2 * 10))); do
    [ -s "$work/run/$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# wait_exit: the game must end by itself with status 0.
wait_exit() {
  local status=""
  for _ in $(seq 1 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      status=$?
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "the game did not end after Quit Game"
  game_pid=""
  [ "$status" = 0 ] || fail "Quit Game ended the game with status $status"
}

# Run 1. No random encounters, so that the steps stay on map 1's view.
e2e_start_new_player "$game" "$kit" 0 0
e2e_to_main_menu
key Down 0.1
key Return
close_opening_event 3
key Up 0.2
sleep 1
key Down 0.2
sleep 1
key Right 0.2
sleep 2
shot screenshot000.png
mv "$work/run/screenshot000.png" "$work/run/before.png"

key F2
sleep 1
key Down 0.1
key Down 0.1
# S held past the dialog's 80 frames: it saves once and closes.
key s 2.5
wait_for data/1.zks 10 || fail "S held in the dialog wrote no data/1.zks"
sleep 1
# Escape opens the pause menu on its first row; "Quit Game" is the fifth.
key Escape 0.1
sleep 1
for _ in 1 2 3 4; do key Down 0.1; done
key Return 0.1
wait_exit

# Run 2: a new Xvfb and the game again in the same folder.
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
e2e_start
window=$(timeout 40 xdotool search --sync --onlyvisible --name "^${e2e_title}\$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window in the second run"
e2e_to_main_menu
# The first Down focuses Quick Start; Load Game is the fourth button.
for _ in 1 2 3 4; do key Down 0.1; done
key Return 0.1
sleep 1
key Down 0.1
key Down 0.1
# L held past 80 frames on the used slot: the box, then the load and the fade-in.
key l 2.5
sleep 4
shot screenshot000.png
region before.png screenshot000.png 220 98 840 522 same || fail "the view after the load is not the saved one"
region before.png screenshot000.png 1086 0 194 150 same || fail "the party's minimap after the load is not the saved one"

key F5
wait_for data/0.zks 10 || fail "F5 after the load wrote no data/0.zks"
sleep 1
"$tool" saves "$work/run/data/1.zks" "$work/run/data/0.zks" || fail "the quick save after the load is not the game of slot 1"

e2e_close "$tool"
echo "e2e: save and load checks passed"

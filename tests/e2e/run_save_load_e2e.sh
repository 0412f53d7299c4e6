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

# snap NAME: F12 until the game writes a screenshot (F12 numbers them by the presses it has seen), kept as NAME.
snap() {
  rm -f "$work/run"/screenshot*.png
  local file=""
  for _ in $(seq 1 12); do
    xdotool keydown F12
    sleep 0.3
    xdotool keyup F12
    for _ in $(seq 1 50); do
      file=$(ls "$work/run"/screenshot*.png 2>/dev/null | tail -n 1)
      [ -n "$file" ] && [ -s "$file" ] && break 2
      sleep 0.1
    done
  done
  [ -n "$file" ] || fail "F12 wrote no screenshot for $1"
  sleep 0.5
  mv "$file" "$work/run/$1"
  rm -f "$work/run"/screenshot*.png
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
# A shot first: the game's frames run, so the keys that follow are seen by the menu.
snap menu1.png
key Down 0.2
key Return 0.2
sleep 2
# The frame that builds the world still shows the menu: shoot until the HUD's top band is there.
started=""
for i in 1 2 3 4 5 6 7 8; do
  snap "start$i.png"
  if region menu1.png "start$i.png" 0 0 1280 80 differ >/dev/null; then
    started=1
    break
  fi
  sleep 1
done
[ -n "$started" ] || fail "Quick Start did not start the game"
close_opening_event 3
# Held a fifth of a second, under the 14-frame repeat, so that a slow frame does not swallow the press.
key Up 0.2
sleep 1
key Down 0.2
sleep 1
key Right 0.2
sleep 2
snap before.png

# F2 (on its release) opens the dialog over the view; pressed again if a busy frame swallowed it.
opened=""
for i in 1 2 3; do
  key F2 0.3
  sleep 1
  snap "dialog$i.png"
  if region before.png "dialog$i.png" 220 98 840 522 differ >/dev/null; then
    opened=1
    break
  fi
done
[ -n "$opened" ] || fail "F2 did not open the load/save dialog"
# The first Down chooses slot 0, the second slot 1.
key Down 0.2
key Down 0.2
# S held past the dialog's 80 frames (however slow the frames): it saves once and closes.
xdotool keydown s
wait_for data/1.zks 30
xdotool keyup s
[ -s "$work/run/data/1.zks" ] || fail "S held in the dialog wrote no data/1.zks"
sleep 1
# Escape opens the pause menu on its first row; "Quit Game" is the fifth.
key Escape 0.2
sleep 1
for _ in 1 2 3 4; do key Down 0.2; done
key Return 0.2
wait_exit

# Run 2: a new Xvfb and the game again in the same folder.
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
e2e_start
window=$(timeout 40 xdotool search --sync --onlyvisible --name "^${e2e_title}\$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window in the second run"
e2e_to_main_menu
snap menu2.png
# The first Down focuses Quick Start; Load Game is the fourth button. Its dialog covers the menu's middle.
for _ in 1 2 3 4; do key Down 0.2; done
key Return 0.2
sleep 1
snap dialog.png
region menu2.png dialog.png 320 200 640 300 differ >/dev/null || fail "Load Game did not open the load/save dialog"
key Down 0.2
key Down 0.2
# L held past 80 frames on the used slot: the box, then the load and the fade-in. A press of L searches in
# the game, a hold carried over from the dialog does not.
key l 6
sleep 4
snap after.png
region before.png after.png 220 98 840 522 same || fail "the view after the load is not the saved one"
region before.png after.png 1086 0 194 150 same || fail "the party's minimap after the load is not the saved one"

key F5
wait_for data/0.zks 10 || fail "F5 after the load wrote no data/0.zks"
sleep 1
"$tool" saves "$work/run/data/1.zks" "$work/run/data/0.zks" || fail "the quick save after the load is not the game of slot 1"

e2e_close "$tool"
echo "e2e: save and load checks passed"

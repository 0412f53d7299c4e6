#!/usr/bin/env bash
# Saves a game from the load/save dialog and loads it again from the main menu in a new run, with the data
# kit under its own Xvfb:
#   run_save_load_e2e.sh GAME E2E_TOOL KIT_DIR
# Run 1: Quick Start, the intro skipped and map 1's opening event closed, two steps and a turn, a screenshot,
# F2, the arrows to slot 1, S held until the dialog closes; Escape and "Quit Game" end the game with status 0.
# Run 2: Load Game from the menu, the arrows to slot 1, L held: the view and the party's minimap match the
# screenshot; F5 then writes the quick save, which holds the same game as slot 1. Exits 77 (skipped) when the
# kit has no roster template.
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

# wait_exit: the game must end by itself with status 0, within half a minute.
wait_exit() {
  local status=""
  for _ in $(seq 1 300); do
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

# choose_slot_1 BASE: the arrows until the marker stands on slot 1's line (the first Down chooses slot 0). A
# loaded machine can lose a press (the 14-frame repeat latch still running) or repeat one (a release sent
# late), so after each press a screenshot, compared with BASE (the dialog without a choice), tells on which
# line of the left page the marker stands (its circle at window x 386, y 236 + 30 a line).
choose_slot_1() {
  local i line row
  for i in 1 2 3 4 5 6 7 8; do
    row=""
    if [ "$i" -gt 1 ]; then
      snap "slot$i.png"
      for line in 0 1 2 3 4 5; do
        if region "$1" "slot$i.png" 374 $((224 + 30 * line)) 24 24 differ >/dev/null; then
          row=$line
          break
        fi
      done
    fi
    [ "$row" = 1 ] && return 0
    if [ -z "$row" ] || [ "$row" = 0 ]; then key Down 0.2; else key Up 0.2; fi
    sleep 0.5
  done
  fail "the arrows did not bring the load/save dialog's choice to slot 1"
}

# Run 1. No random encounters, so that the steps stay on map 1's view.
e2e_start_new_player "$game" "$kit" 0 0
e2e_to_main_menu
# A shot first: the game's frames run, so the click that follows is seen by the menu. Menu buttons are
# clicked: a key's repeat can move past the button on a loaded machine.
snap menu1.png
click_at 642 256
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
    opened=$i
    break
  fi
done
[ -n "$opened" ] || fail "F2 did not open the load/save dialog"
choose_slot_1 "dialog$opened.png"
# S held past the dialog's 80 frames (however slow the frames): it saves once and closes.
xdotool keydown s
wait_for data/1.zks 30
xdotool keyup s
[ -s "$work/run/data/1.zks" ] || fail "S held in the dialog wrote no data/1.zks"
sleep 1
snap saved.png
# Escape opens the pause menu (again if a busy frame swallowed it); a click on "Quit Game", its fifth row
# (y 214 to 227 on the screen), ends the game.
paused=""
for i in 1 2 3; do
  key Escape 0.2
  sleep 1
  snap "paused$i.png"
  if region saved.png "paused$i.png" 496 292 288 136 differ >/dev/null; then
    paused=1
    break
  fi
done
[ -n "$paused" ] || fail "Escape did not open the pause menu"
click_at 640 440
# Clicked again while the game still runs: a slow frame can lose the press.
for _ in 1 2; do
  sleep 10
  kill -0 "$game_pid" 2>/dev/null || break
  click_at 640 440 2>/dev/null
done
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
# A click on Load Game, the fourth button; its dialog covers the menu's middle.
click_at 642 472
sleep 1
snap dialog.png
region menu2.png dialog.png 320 200 640 300 differ >/dev/null || fail "Load Game did not open the load/save dialog"
choose_slot_1 dialog.png
# L held past 80 frames on the used slot, however slow the frames: the box, then the load and the fade-in. A
# press of L searches in the game, a hold carried over from the dialog does not. No screenshot meanwhile: F12
# would take the keyboard's hold.
key l 12
snap held.png
region dialog.png held.png 340 160 290 60 differ >/dev/null || fail "L held in the dialog did not close it"
# The fade-in ends within seconds; a slow machine gets a few more shots.
for i in $(seq 1 8); do
  sleep 3
  snap after.png
  region before.png after.png 220 98 840 522 same >/dev/null && break
done
region before.png after.png 220 98 840 522 same || fail "the view after the load is not the saved one"
region before.png after.png 1086 0 194 150 same || fail "the party's minimap after the load is not the saved one"

# F5 again if a busy frame swallowed it.
for _ in 1 2 3; do
  key F5
  wait_for data/0.zks 10 && break
done
[ -s "$work/run/data/0.zks" ] || fail "F5 after the load wrote no data/0.zks"
sleep 1
"$tool" saves "$work/run/data/1.zks" "$work/run/data/0.zks" || fail "the quick save after the load is not the game of slot 1"

e2e_close "$tool"
echo "e2e: save and load checks passed"

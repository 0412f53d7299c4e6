#!/usr/bin/env bash
# A random battle on map 1 fought to victory on full auto battle with the data kit, under its own Xvfb:
#   run_battle_e2e.sh GAME E2E_TOOL KIT_DIR
# Quick Start, the opening event closed, U's use-item window opened and closed, then Up and Down between
# (6, 2) and (6, 3) until a battle comes up (encounter frequency 20, battle speed 2), T's targeting parchment
# opened and closed, a click on full auto battle, the battle won (the HUD back, no
# game-over screen), Escape for the loot window, a polite close. Exits 77 (skipped) when the kit has no roster
# template.
set -u
game=$1
tool=$2
kit=$3

[ -s "$kit/charsdef.zkc" ] || { echo "SKIP: the kit has no roster template"; exit 77; }

. "$(dirname "$0")/e2e_game_lib.sh"

# region A B X Y W H MODE on the 1280 x 720 window (twice the 640 x 360 screen).
region() {
  "$tool" region "$work/run/$1" "$work/run/$2" "$3" "$4" "$5" "$6" "$7"
}

e2e_start_new_player "$game" "$kit" 0 20 2
e2e_to_main_menu
shot screenshot000.png   # the main menu

n=1
quick_start "$tool" screenshot000.png
close_opening_event 3
sleep 1

next_shot() {
  last_shot=$(printf 'screenshot%03d.png' "$n")
  n=$((n + 1))
  shot "$last_shot"
}
# The Fight button's place at the window's foot (the view arrows in exploration) and the compass.
fight_is() { region "$1" "$2" 904 624 214 86 "$3"; }
compass_is() { region "$1" "$2" 632 6 50 54 "$3"; }

# Exploration once the picture holds still.
sleep 2
next_shot
explore_shot=$last_shot
for _ in 1 2 3 4 5; do
  next_shot
  region "$explore_shot" "$last_shot" 220 98 840 522 same && break
  explore_shot=$last_shot
done

# U shows the use-item window (the kit's 272 x 190, centred on the view); Escape closes it. Each pressed again
# only while the shot says a busy frame lost it.
popup_is() { region "$explore_shot" "$last_shot" 368 168 544 380 "$1"; }
for _ in 1 2 3; do
  key u 0.1
  sleep 1
  next_shot
  popup_is differ && break
done
popup_is differ || fail "U did not show the use-item window"
for _ in 1 2 3; do
  key Escape 0.1
  sleep 1
  next_shot
  popup_is same && break
done
popup_is same || fail "Escape did not close the use-item window"

# Up and Down in turn, a shot after each step, until the battle covers the arrows.
battle_shot=""
direction=Up
for _ in $(seq 1 60); do
  key "$direction" 0.2
  sleep 0.8
  next_shot
  if fight_is "$explore_shot" "$last_shot" differ; then
    battle_shot=$last_shot
    break
  fi
  [ "$direction" = Up ] && direction=Down || direction=Up
done
[ -n "$battle_shot" ] || fail "no battle came up in 60 steps"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended when the battle came up"

# Once the orders wait (the full auto button shows), T opens the targeting parchment over the view (330 x 230,
# centred on it) and Escape closes it again: told by the parchment's upper part, over the view's ceiling and
# walls, clear of the monsters (which may move).
auto_shows() {
  local look
  look=$("$tool" winpixel "$window" 1142 636)
  [ "$look" = "112 93 81 255" ] || [ "$look" = "104 97 93 255" ]
}
for _ in $(seq 1 30); do
  auto_shows && break
  sleep 1
done
auto_shows || fail "the orders panel did not come up"
next_shot
orders_shot=$last_shot
parchment_is() { region "$orders_shot" "$last_shot" 330 150 620 140 "$1"; }
for _ in 1 2 3; do
  key t 0.1
  sleep 1
  next_shot
  parchment_is differ && break
done
parchment_is differ || fail "T did not open the targeting parchment"
for _ in 1 2 3; do
  key Escape 0.1
  sleep 1
  next_shot
  parchment_is same && break
done
parchment_is same || fail "Escape did not close the targeting parchment"

# Full auto battle: a press held a few frames on its button (1118, 620, 48 x 32 on the window) once the orders
# panel is in; pressed again while the button still shows plain or hovered (a slow frame missed the click).
sleep 3
clicked=-100
won=""
for waited in $(seq 1 180); do
  look=$("$tool" winpixel "$window" 1142 636)
  if [ $((waited - clicked)) -ge 15 ] && { [ "$look" = "112 93 81 255" ] || [ "$look" = "104 97 93 255" ]; }; then
    clicked=$waited
    xdotool mousemove --window "$window" 1130 630
    sleep 0.3
    xdotool mousemove --window "$window" 1142 636
    sleep 0.3
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    xdotool mousemove --window "$window" 1270 715
  fi
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the battle"
  if [ $((waited % 3)) = 0 ]; then
    next_shot
    # The arrows back where Fight was, and the HUD exploration's (the game-over screen has neither). A loot
    # window over the view reaches into Fight's rectangle: then the forward arrow's yellow below it tells.
    if compass_is "$explore_shot" "$last_shot" same &&
      { fight_is "$explore_shot" "$last_shot" same ||
        [ "$("$tool" winpixel "$window" 640 670)" = "232 186 64 255" ]; }; then
      won=$last_shot
      break
    fi
  fi
done
[ -n "$won" ] || fail "the battle was not won within 180 s"
[ "$clicked" -ge 0 ] || fail "the full auto battle button never showed"

# Escape closes the loot window when there is one (see close_loot_window); the game goes on.
loot_a=$(printf 'screenshot%03d.png' "$n")
loot_b=$(printf 'screenshot%03d.png' "$((n + 1))")
n=$((n + 2))
close_loot_window "$tool" "$loot_a" "$loot_b"
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"
next_shot
compass_is "$explore_shot" "$last_shot" same || fail "the HUD is not exploration's after the battle"

e2e_close "$tool"
echo "PASS: a battle on map 1 fought to victory on full auto, then a polite close"

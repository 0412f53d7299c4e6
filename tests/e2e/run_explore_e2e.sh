#!/usr/bin/env bash
# Quick Start with the data kit, map 1's opening event closed, a walk (in classic 2D also a search, a camp and
# door 1's lock picked open, and three Tabs through the view modes), then the exploration screen's in-game menu and back to the main menu, under its
# own Xvfb:
#   run_explore_e2e.sh GAME E2E_TOOL KIT_DIR [VIEW_MODE]
# VIEW_MODE (config.dat byte 13: 0 classic 2D, 1 smooth 2D, 2 3D) is the mode the party walks map 1 in.
# Exits 77 (skipped) when the kit has no roster template.
set -u
game=$1
tool=$2
kit=$3
mode=${4:-0}

[ -s "$kit/charsdef.zkc" ] || { echo "SKIP: the kit has no roster template"; exit 77; }

. "$(dirname "$0")/e2e_game_lib.sh"

# region A B X Y W H MODE on the 1280 x 720 window (twice the 640 x 360 screen).
region() {
  "$tool" region "$work/run/$1" "$work/run/$2" "$3" "$4" "$5" "$6" "$7"
}

# The kit and stored settings with the view mode: not a first run, so no options panel over the menu; battle
# speed 2, so that the two battles on the way to chest 3 play out in short steps.
e2e_start_new_player "$game" "$kit" "$mode" 0 2
e2e_to_main_menu
shot screenshot000.png   # the main menu

n=1
quick_start "$tool" screenshot000.png
# The intro first; then map 1's opening event slides up over the view once the fade in has ended; its panel
# rests at y 298.
panel_is() { region "$1" "$2" 346 596 600 124 "$3"; }
skip_intro
sleep 2
event_shot=$(printf 'screenshot%03d.png' "$n")
shot "$event_shot"
n=$((n + 1))
close_event_panel 3
sleep 1
game_shot=$(printf 'screenshot%03d.png' "$n")
shot "$game_shot"
n=$((n + 1))
panel_is "$event_shot" "$game_shot" differ || fail "the opening event's panel did not close"

# Walking map 1 from (6, 2) facing +y: (6, 3) is open, (6, 1) a block. Each shot waits past any slide or
# glide and the status line's 60 frames.
next_shot() {
  last_shot=$(printf 'screenshot%03d.png' "$n")
  n=$((n + 1))
  sleep 1.5
  shot "$last_shot"
}
view_is() { region "$game_shot" "$last_shot" 220 98 840 522 "$1"; }
# The start picture once the view holds still (a fade or a slow first frame may still be on it).
for _ in 1 2 3 4 5 6; do
  next_shot
  if region "$game_shot" "$last_shot" 220 98 840 522 same; then break; fi
  game_shot=$last_shot
done
compass_is() { region "$game_shot" "$last_shot" 632 6 50 54 "$1"; }
# act_until ACTION CHECK MODE MESSAGE: the action, then a shot, until the check holds, three times at most. On
# a loaded machine a frame can outlast a short press, so the game never sees it: it is safe to press again,
# since a press the game did see has moved the party before the shot.
act_until() {
  for _ in 1 2 3; do
    eval "$1"
    next_shot
    if "$2" "$3"; then return 0; fi
  done
  fail "$4"
}
# Held a fifth of a second, under the 14-frame repeat, so that a slow frame does not swallow the press.
walk_key() { key "$1" 0.2; }
act_until "walk_key Up" view_is differ "Up did not change the view"
act_until "walk_key Down" view_is same "Down did not bring the start view back"
act_until "walk_key Right" compass_is differ "Right did not turn the compass"
act_until "walk_key Left" compass_is same "Left did not turn the compass back"
act_until "press_at 640 634" view_is differ "the forward arrow did not change the view"
act_until "press_at 640 668" view_is same "the back arrow did not bring the start view back"

if [ "$mode" = 0 ]; then
  # L on the start cell: after the search delay its search event comes up (two pages), and is closed.
  key l 0.1
  sleep 2
  next_shot
  panel_is "$game_shot" "$last_shot" differ || fail "L brought no search event up"
  close_event_panel 2
  next_shot
  panel_is "$game_shot" "$last_shot" same || fail "the search event did not close"
  # R makes camp: the camp picture in place of the view; Escape breaks camp without pausing.
  act_until "key r 0.1" view_is differ "R did not show the camp"
  act_until "key Escape 0.1" view_is same "Escape did not bring the view back"
  sleep 1

  # Door 1 at (6, 3) -> (6, 4), lock 1 (two pins, no trap), picked on the lock panel with keys. The panel
  # (the kit's 176 x 144) is centred on the view at (232, 107); its pictures read by their centre colours
  # (tools/datakit/kit_lock_colours.h), taken live from the window at twice the screen's coordinates.
  act_until "walk_key Up" view_is differ "Up did not reach (6, 3)"
  door_shot=$last_shot
  walk_key Up   # "Locked!"
  sleep 1.2
  # colour_at X Y: 0..5 a pin symbol, 6 the hidden mark, 10..12 the red, amber and green light; -1 another.
  colour_at() {
    local rgb r g b
    rgb=$("$tool" winpixel "$window" "$1" "$2") || { echo -1; return; }
    read -r r g b _ <<<"$rgb"
    local row
    for row in "200 60 200 0" "60 120 240 1" "240 240 80 2" "60 220 220 3" "250 130 170 4" "140 90 40 5" \
               "128 128 128 6" "220 40 40 10" "240 170 30 11" "60 210 60 12"; do
      set -- $row
      if [ $(( (r - $1) * (r - $1) + (g - $2) * (g - $2) + (b - $3) * (b - $3) )) -le 300 ]; then
        echo "$4"
        return
      fi
    done
    echo -1
  }
  light() { colour_at 581 311; }
  tap() {
    xdotool keydown "$1"
    sleep 0.08
    xdotool keyup "$1"
    sleep 0.12
  }
  # One attempt: P, then per pin (button centre, target centre) Space on green until the button shows the
  # target, D to the next pin, and Enter on green. False when the panel went away early (a red press).
  pick_lock() {
    tap p
    sleep 0.5
    [ "$(light)" -ge 10 ] || return 1
    local pin button target l
    for pin in "567 529" "689 747"; do
      set -- $pin
      [ "$1" = 689 ] && { tap d; sleep 0.2; }
      target=$(colour_at "$2" 255)
      [ "$target" -ge 0 ] && [ "$target" -le 5 ] || return 1
      for _ in $(seq 1 300); do
        button=$(colour_at "$1" 243)
        [ "$button" = "$target" ] && break
        l=$(light)
        [ "$l" -ge 10 ] || return 1
        if [ "$l" = 12 ]; then tap space; else sleep 0.05; fi
      done
      [ "$(colour_at "$1" 243)" = "$target" ] || return 1
    done
    for _ in $(seq 1 300); do
      l=$(light)
      [ "$l" -ge 10 ] || return 0
      if [ "$l" = 12 ]; then tap Return; else sleep 0.05; fi
    done
    return 1
  }
  # A press on red sends the game back to exploration (lock 1 has no trap): P again, five attempts at most.
  # Up then opens door 1 and the party walks through.
  passed=""
  for _ in 1 2 3 4 5; do
    pick_lock
    sleep 1.2
    walk_key Up
    sleep 2
    next_shot
    if region "$door_shot" "$last_shot" 220 98 840 522 differ; then
      passed=1
      break
    fi
  done
  [ -n "$passed" ] || fail "door 1 was not picked open in five attempts"
  # Area event 8 waits on (6, 4) and slides up only there.
  sleep 1
  next_shot
  event8_shot=$last_shot
  panel_is "$door_shot" "$event8_shot" differ || fail "no event came up behind door 1"
  close_event_panel 2
  next_shot
  panel_is "$event8_shot" "$last_shot" differ || fail "the event behind door 1 did not close"

  # On to chest 3 at (1, 9): five steps to (6, 9), where a fixed encounter starts a battle, then west through
  # door 2 to (2, 9), another, and one more step. The battle screen covers the view arrows at the window's
  # foot; a click on full auto battle (its button at (559, 310) on the screen) fights each to the end.
  arrows_shown() { [ "$("$tool" winpixel "$window" 640 670)" = "232 186 64 255" ]; }
  # step_up: Up until the view changes or a battle comes up, three presses at most (see act_until).
  step_up() {
    next_shot
    local before=$last_shot
    for _ in 1 2 3; do
      walk_key Up
      sleep 1
      arrows_shown || return 0
      next_shot
      region "$before" "$last_shot" 220 98 840 522 differ && return 0
    done
    fail "Up did not step on toward chest 3"
  }
  battle_fought() {
    for _ in $(seq 1 20); do
      arrows_shown || break
      sleep 0.5
    done
    arrows_shown && return 1
    sleep 2   # the orders panel slides in
    local waited clicked=-100
    for waited in $(seq 1 180); do
      # The button shows (plain or hovered) only while the battle waits for orders: a click a slow frame
      # missed is made again. The first move wakes the pointer after the walk's keys.
      local look
      look=$("$tool" winpixel "$window" 1142 636)
      if [ $((waited - clicked)) -ge 15 ] && { [ "$look" = "112 93 81 255" ] || [ "$look" = "104 97 93 255" ]; }; then
        clicked=$waited
        xdotool mousemove --window "$window" 1130 630
        sleep 0.5
        xdotool mousemove --window "$window" 1142 636
        sleep 0.5
        xdotool mousedown 1
        sleep 0.3
        xdotool mouseup 1
        xdotool mousemove --window "$window" 1270 715
      fi
      if arrows_shown; then
        sleep 1
        return 0
      fi
      sleep 1
    done
    fail "the full auto battle did not end"
  }
  # A won battle may end on the loot screen: Escape closes it before the walk goes on.
  close_loot() {
    local a b
    a=$(printf 'screenshot%03d.png' "$n")
    b=$(printf 'screenshot%03d.png' "$((n + 1))")
    n=$((n + 2))
    close_loot_window "$tool" "$a" "$b"
  }
  sleep 1
  for _ in 1 2 3 4 5; do step_up; done
  battle_fought || fail "no battle came up at (6, 9)"
  close_loot
  walk_key Left
  sleep 2
  for _ in 1 2 3 4; do step_up; done   # the fourth starts door 2 opening
  sleep 1
  step_up
  battle_fought || fail "no battle came up at (2, 9) behind door 2"
  close_loot
  step_up
  sleep 1
  # Space opens the chest over the view; Space again takes cell 0 (its corner at (306, 85) on the kit's
  # 260 x 268 window centred on the view); Escape leaves; the chest keeps cell 0 empty.
  next_shot
  before_chest_shot=$last_shot
  key space 0.1
  sleep 1
  next_shot
  chest_shot=$last_shot
  region "$before_chest_shot" "$chest_shot" 220 98 840 522 differ || fail "Space did not open chest 3"
  cell0_is() { region "$1" "$2" 612 170 54 54 "$3"; }
  key space 0.1
  sleep 1
  next_shot
  cell0_is "$chest_shot" "$last_shot" differ || fail "Space did not take the chest's first item"
  taken_shot=$last_shot
  key Escape 0.1
  sleep 1
  next_shot
  region "$taken_shot" "$last_shot" 220 98 840 522 differ || fail "Escape did not close the chest"
  key space 0.1
  sleep 1
  next_shot
  cell0_is "$taken_shot" "$last_shot" same || fail "the chest's first cell came back"
  key Escape 0.1
  sleep 1
  # A click on the first member's weapon icon (55, 78): map 1 has no use for it, said on the status line in
  # the same box at the view's foot.
  next_shot
  before_use_shot=$last_shot
  xdotool mousemove --window "$window" 134 180
  sleep 0.5
  xdotool mousedown 1
  sleep 0.4
  xdotool mouseup 1
  sleep 0.3
  use_shot=$(printf 'screenshot%03d.png' "$n")
  n=$((n + 1))
  shot "$use_shot"
  region "$before_use_shot" "$use_shot" 540 586 200 30 differ || fail "the weapon icon's click said nothing"
  sleep 1.5
  # U shows the use-item window (the kit's 272 x 190 centred on the view, at (368, 168) in the window);
  # Escape closes it and leaves the view as it was.
  next_shot
  before_popup_shot=$last_shot
  popup_is() { region "$before_popup_shot" "$last_shot" 368 168 544 380 "$1"; }
  act_until "key u 0.1" popup_is differ "U did not show the use-item window"
  act_until "key Escape 0.1" popup_is same "Escape did not close the use-item window"
  # The mouse on chest 3 in the view (its rectangle 160, 160, 112 x 90 from the view's corner) opens it with a
  # click; the close button (11 x 12 at (425, 52) on the kit's window) closes it.
  next_shot
  before_click_shot=$last_shot
  click_view_is() { region "$before_click_shot" "$last_shot" 220 98 840 522 "$1"; }
  act_until "press_at 652 508; sleep 1" click_view_is differ "a click on chest 3 did not open it"
  act_until "click_at 861 117" click_view_is same "the chest's close button did not close it"
  # A click on the small map (550..635 x 5..70 on the screen) opens the automap; Escape comes back.
  act_until "press_at 1180 76; sleep 1" click_view_is differ "a click on the small map did not open the automap"
  act_until "key Escape 0.1; sleep 1" click_view_is same "Escape did not come back from the automap"

  # Tab cycles the view mode and writes it to config.dat (byte 13) at once: smooth 2D, 3D (another picture
  # of the view), then classic 2D again, whose view equals the one before.
  view_byte() { od -An -tu1 -j13 -N1 "$work/run/data/config.dat" | tr -d ' '; }
  # tab_to MODE: Tab, then up to five seconds for the byte; Tab again only if a busy frame lost the press.
  tab_to() {
    for _ in 1 2 3; do
      key Tab 0.1
      for _ in $(seq 1 20); do
        [ "$(view_byte)" = "$1" ] && return 0
        sleep 0.25
      done
    done
    fail "Tab did not write view mode $1 to config.dat"
  }
  next_shot
  before_tab_shot=$last_shot
  tab_view_is() { region "$before_tab_shot" "$last_shot" 220 98 840 522 "$1"; }
  tab_to 1
  tab_to 2
  sleep 1
  next_shot
  tab_view_is differ || fail "the 3D view looks like the 2D one"
  tab_to 0
  for _ in 1 2 3; do
    sleep 1
    next_shot
    tab_view_is same && break
  done
  tab_view_is same || fail "classic 2D did not come back after three Tabs"

  # The automap walks the party back through door 2. On chest 3's cell (1, 9) facing -x: Right, Right, Up, Up
  # through the door to (3, 9), shot S; Right, Right, Up through the door, Up back to (1, 9).
  # turn_or_step KEY: the key again until the view changes (a slow frame may swallow a short press); a door
  # on the way opens and lets the party through before the shot.
  turn_or_step() {
    next_shot
    local before=$last_shot
    for _ in 1 2 3; do
      walk_key "$1"
      sleep 2
      next_shot
      region "$before" "$last_shot" 220 98 840 522 differ && return 0
    done
    fail "$1 did not move the party on the way round door 2"
  }
  turn_or_step Right
  turn_or_step Right
  turn_or_step Up
  turn_or_step Up
  sleep 1
  next_shot
  beyond_door_shot=$last_shot
  turn_or_step Right
  turn_or_step Right
  turn_or_step Up
  turn_or_step Up
  sleep 1
  # M; the walk-mode button (its 21 x 31 slot at (458, 201) on the screen with the kit's 330 x 225 scroll);
  # then twice the cell (3, 9), two cells right of the party at zoom 0. No key may go down during the walk.
  # A click held long enough that a slow frame sees the press and the release apart.
  click_at() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.4
    xdotool mousedown 1
    sleep 0.4
    xdotool mouseup 1
    sleep 0.6
  }
  key m 0.1
  sleep 1
  next_shot
  map_shot=$last_shot
  region "$beyond_door_shot" "$map_shot" 220 98 840 522 differ || fail "M did not open the automap"
  # The walk-mode button shows pressed once walk mode is on.
  walk_slot_is() { region "$map_shot" "$last_shot" 916 402 42 62 "$1"; }
  act_until "click_at 936 432" walk_slot_is differ "the walk-mode button did not take its click"
  click_at 722 364
  # The second click on the target starts the walk; a click the game missed is made again while the map
  # still shows (a click on a walking party would stop it, so each try waits for the whole walk).
  walked=0
  for _ in 1 2 3; do
    click_at 722 364
    xdotool mousemove --window "$window" 1270 715
    sleep 10
    next_shot
    if region "$beyond_door_shot" "$last_shot" 220 98 840 522 same; then walked=1; break; fi
    region "$map_shot" "$last_shot" 220 98 840 522 differ && break
  done
  [ "$walked" = 1 ] || fail "the automap's walk did not end behind door 2"
  # M; '-' zooms out, '=' zooms back in. Only the few cells walked are explored, so the zoom shows in the
  # party's cell at zoom 0 (its 19-pixel square at (314, 173) on the screen), where the arrow shrinks.
  key m 0.1
  sleep 1
  next_shot
  zoom0_shot=$last_shot
  region "$beyond_door_shot" "$zoom0_shot" 220 98 840 522 differ || fail "M did not open the automap again"
  party_cell_is() { region "$zoom0_shot" "$last_shot" 628 346 38 38 "$1"; }
  key minus 0.1
  sleep 1
  next_shot
  party_cell_is differ || fail "'-' did not zoom the automap out"
  key equal 0.1
  sleep 1
  next_shot
  region "$zoom0_shot" "$last_shot" 220 98 840 522 same || fail "'=' did not zoom the automap back in"
  key Escape 0.1
  sleep 1
  next_shot
  region "$beyond_door_shot" "$last_shot" 220 98 840 522 same || fail "Escape did not leave the automap"
fi

# Key 1 opens the first member's sheet, which covers the view; Escape brings the same view back and does not
# pause (the pause window below still appears only on the next Escape). The view is compared with itself
# just before the key, since the sections above may have moved the party.
next_shot
before_sheet_shot=$last_shot
sheet_view_is() { region "$before_sheet_shot" "$last_shot" 220 98 840 522 "$1"; }
key 1 0.1
next_shot
sheet_shot=$last_shot
if ! sheet_view_is differ; then
  next_shot
  sheet_shot=$last_shot
  sheet_view_is differ || fail "key 1 did not open the character sheet over the view"
fi
key Escape 0.1
next_shot
sheet_view_is same || fail "Escape did not bring the view back from the character sheet"

# Escape pauses: the "Game Paused" window (180 x 112 at 230, 124) appears over the frozen picture.
key Escape 0.1
sleep 1
paused_shot=$(printf 'screenshot%03d.png' "$n")
shot "$paused_shot"
n=$((n + 1))
region "$game_shot" "$paused_shot" 460 248 360 224 differ || fail "Escape showed no pause window"
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"

# Down three times and Enter: "Back to Main Menu".
key Down 0.1
key Down 0.1
key Down 0.1
key Return 0.1
sleep 2
menu_shot=$(printf 'screenshot%03d.png' "$n")
shot "$menu_shot"
region screenshot000.png "$menu_shot" 0 0 1280 80 same || fail "the menu's background did not come back"
kill -0 "$game_pid" 2>/dev/null || fail "leaving the game ended the program"

e2e_close "$tool"
echo "e2e: exploration checks passed (view mode $mode)"

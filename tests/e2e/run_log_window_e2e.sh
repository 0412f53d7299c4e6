#!/usr/bin/env bash
# Quick Start with the data kit, map 1's opening event closed, then the log window: J shows the Adventure Log
# over the view, Escape closes it without pausing, a line is typed into the notes page, and after a quick save
# (F5) and a quick load (F8) J shows the same Adventure Log page and the same notes again. Under its own Xvfb:
#   run_log_window_e2e.sh GAME E2E_TOOL KIT_DIR
# Exits 77 (skipped) when the kit has no roster template.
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

e2e_start_new_player "$game" "$kit" 0 0
e2e_to_main_menu
shot screenshot000.png

n=1
quick_start "$tool" screenshot000.png
sleep 3
close_opening_event 3

next_shot() {
  last_shot=$(printf 'screenshot%03d.png' "$n")
  n=$((n + 1))
  sleep 1.5
  shot "$last_shot"
}
# The window (the kit's 330 x 225 at (155, 67)) and the whole view.
window_is() { region "$1" "$2" 310 134 660 450 "$3"; }
# The view once it holds still.
next_shot
game_shot=$last_shot
for _ in 1 2 3 4 5 6; do
  next_shot
  if window_is "$game_shot" "$last_shot" same; then break; fi
  game_shot=$last_shot
done

# act_until ACTION CHECK MESSAGE: the action, then a shot, until the check holds, three times at most (a
# press a slow frame swallowed is pressed again; J and Escape only open or close).
act_until() {
  for _ in 1 2 3; do
    eval "$1"
    next_shot
    if eval "$2"; then return 0; fi
  done
  fail "$3"
}
act_until "key j 0.1" 'window_is "$game_shot" "$last_shot" differ' "J did not open the log window"
log_shot=$last_shot
act_until "key Escape 0.1" 'window_is "$game_shot" "$last_shot" same' "Escape did not close the log window"
# No pause menu came up on the release of Escape: a second shot still shows the plain view.
next_shot
window_is "$game_shot" "$last_shot" same || fail "the view changed after the log window closed"

# A line typed into the notes page (J, then Tab twice); Escape closes the window.
act_until "key j 0.1" 'window_is "$game_shot" "$last_shot" differ' "J did not open the log window for the notes"
# Each Tab held a fifth of a second and apart by a second: a slow frame must not swallow one.
tab_twice() {
  key Tab 0.2
  sleep 1
  key Tab 0.2
  sleep 1
}
tab_twice
next_shot
page_before_typing=$last_shot
xdotool type --delay 60 "Quest: find the silver key"
sleep 0.5
next_shot
notes_shot=$last_shot
# The notes page's first row (the text column at (186, 102) on the screen).
region "$page_before_typing" "$notes_shot" 372 200 516 24 differ || fail "the typed line did not show on the notes page"
act_until "key Escape 0.1" 'window_is "$game_shot" "$last_shot" same' "Escape did not close the notes page"

# Quick save, then quick load; the status line fades before the next shots.
key F5 0.1
sleep 3
key F8 0.1
sleep 4
act_until "key j 0.1" 'window_is "$game_shot" "$last_shot" differ' "J did not open the log window after the load"
window_is "$log_shot" "$last_shot" same || fail "the Adventure Log page after the load is not the one before the save"
# The notes came back with the load: the same page, the line typed before the save on it.
tab_twice
next_shot
window_is "$notes_shot" "$last_shot" same || fail "the notes page after the load is not the one before the save"
act_until "key Escape 0.1" 'window_is "$game_shot" "$last_shot" same' "Escape did not close the log window after the load"

e2e_close "$tool"
echo "PASS"

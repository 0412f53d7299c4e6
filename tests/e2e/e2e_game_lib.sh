# Shared steps of the end-to-end scripts that play the game binary: sourced, not run.
# Sets work, game_pid, xvfb_pid and window; fail prints the game's last output and exits 1.

e2e_title="Vellomire - The Search for Quendrik"
work=$(mktemp -d "${TMPDIR:-/tmp}/vellomire-e2e.XXXXXX")
game_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- game output" >&2
  tail -n 40 "$work/game.log" >&2 2>/dev/null
  exit 1
}

# e2e_prepare GAME KIT_DIR: the run folder with the binary and, when KIT_DIR is not empty, the kit as data/.
e2e_prepare() {
  mkdir -p "$work/home" "$work/run"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' > "$work/home/.asoundrc"
  cp "$1" "$work/run/vellomire"
  if [ -n "$2" ]; then
    mkdir -p "$work/run/data"
    cp -r "$2"/. "$work/run/data/"
  fi
}

# e2e_start: a private Xvfb, then the game in the run folder.
e2e_start() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display=""
  for _ in $(seq 1 200); do
    display=$(head -n 1 "$work/display" 2>/dev/null)
    [ -n "$display" ] && break
    sleep 0.05
  done
  exec 3>&-
  [ -n "$display" ] || fail "Xvfb did not start"
  export DISPLAY=":$display" HOME="$work/home"
  (cd "$work/run" && exec ./vellomire) >"$work/game.log" 2>&1 &
  game_pid=$!
}

# e2e_close TOOL: a polite close request; the game must end with status 0.
e2e_close() {
  "$1" close "$window" || fail "could not send the close request"
  local status=""
  for _ in $(seq 1 200); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      status=$?
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "the game did not end after the close request"
  game_pid=""
  [ "$status" = 0 ] || fail "the game ended with status $status"
}

# key NAME [SECONDS]: one key held and released. Arrows repeat after 14 frames of holding: a tenth of a
# second moves the focus once.
key() {
  xdotool keydown "$1"
  sleep "${2:-0.3}"
  xdotool keyup "$1"
  sleep 0.5
}

# press_at X Y: a mouse press held a few frames at window coordinates, then the pointer away to the corner.
press_at() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  xdotool mousemove --window "$window" 1270 715
}

# click_at X Y: a button clicked with the mouse at window coordinates. The pointer comes in two moves (the
# first makes the mouse the device again after keys, the second brings the hover before the press) and stays on
# the button a while after the release: buttons act on a release seen over them.
click_at() {
  xdotool mousemove --window "$window" $(($1 - 4)) $(($2 - 4))
  sleep 0.5
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.4
  xdotool mouseup 1
  sleep 1
}

# shot FILE: F12 until the game writes FILE in its run folder. A key pressed and released while a frame is
# busy (the first new game loads every graphics set) is lost, so F12 is pressed again every few seconds.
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

# e2e_start_new_player GAME KIT_DIR [VIEW_MODE [FREQUENCY [BATTLE_SPEED]]]: the game with the kit, no roster or
# save of the player's and the default settings with that view mode (byte 13, default 0), encounter frequency
# (byte 10, default 6; 0 keeps random battles away from long walks) and battle speed (byte 11, default 0), so
# that the first-run options panel does not open over the menu, and the tutorials done (bytes 14..17: the tip
# seen and "Skip tutorials" ticked, so no tutorial window opens by itself); sets window.
e2e_start_new_player() {
  e2e_prepare "$1" "$2"
  rm -f "$work/run/data/chars.zkc" "$work/run/data/001.zka"
  local frequency speed
  frequency=$(printf '%02x' "${4:-6}")
  speed=$(printf '%02x' "${5:-0}")
  printf '\x00\x02\x00\x00\x00\x01\x01\x01\x01\x02\x'"$frequency"'\x'"$speed"'\x01\x0'"${3:-0}"'\x00\x10\x00\x80' \
    > "$work/run/data/config.dat"
  e2e_start
  window=$(timeout 40 xdotool search --sync --onlyvisible --name "^${e2e_title}\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no window titled '$e2e_title'"
}

# e2e_to_main_menu: the window focused, then past the splash and the title.
e2e_to_main_menu() {
  sleep 2
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key space
  sleep 1
  key space
  sleep 2
}

# quick_start TOOL MENU_SHOT: Quick Start from the main menu (MENU_SHOT, in the run folder, shows it). The frame
# that builds the world still shows the menu, so screenshots follow as screenshot<n>.png (n counting on from
# the caller's n) until the HUD's top band is no longer the menu's.
quick_start() {
  # A tenth of a second is six frames: shorter than the 14-frame repeat, so one key is one move.
  key Down 0.1
  key Return 0.1
  sleep 2
  local name
  for _ in 1 2 3 4 5 6 7 8; do
    name=$(printf 'screenshot%03d.png' "$n")
    shot "$name"
    n=$((n + 1))
    "$1" region "$work/run/$2" "$work/run/$name" 0 0 1280 80 differ && return 0
    sleep 1
  done
  fail "the HUD's top band stays the menu's after Quick Start"
}

# skip_intro: finishes the intro every new game plays, as a player would: Space once the narration's
# 3-second start delay is over (every letter shows), again once the 60-frame skip latch has run out (the
# cross-fade starts), once more after the 2.5-second cross-fade and the speech's 1-second start delay (the
# speech ends), then time for exploration's pixelate fade-in. One Space more, a cross-fade and a speech
# delay later, makes up for a press a busy frame swallowed; over the view or map 1's opening event it shows
# nothing new.
skip_intro() {
  sleep 5
  key space 0.2
  sleep 1.2
  key space 0.2
  sleep 4
  key space 0.2
  sleep 4
  key space 0.2
  sleep 1
}

# close_event_panel [PAGES]: closes the event panel over the view (three pages for map 1's opening event): per
# page Space shows it whole, then Enter held past its 40 frames turns it. A longer hold is safe: the next page
# types again before Enter can turn it. One round more than the pages makes up for a press a slow frame
# swallowed; with the panel gone, Space on the start cell and Enter do nothing.
close_event_panel() {
  sleep 1.5
  for _ in $(seq 0 "${1:-3}"); do
    key space 0.3
    xdotool keydown Return
    sleep 2.5
    xdotool keyup Return
    sleep 0.5
  done
}

# close_opening_event [PAGES]: after Quick Start, the intro skipped, then map 1's opening event closed.
close_opening_event() {
  skip_intro
  close_event_panel "$@"
}

# close_loot_window TOOL SHOT_A SHOT_B: after a won battle, Escape closes the loot window when one shows (the
# chest screen's 260 x 268 window centred on the view), with the game's next two screenshots either side of
# it. When the strip at (400, 120), inside that window and left of the pause window, stays the same, there was
# no loot window and the Escape paused the game; a second one resumes it.
close_loot_window() {
  shot "$2"
  key Escape 0.1
  sleep 1.5
  shot "$3"
  if "$1" region "$work/run/$2" "$work/run/$3" 400 120 50 120 same; then
    key Escape 0.1
    sleep 1
  fi
}

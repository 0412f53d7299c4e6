#!/usr/bin/env bash
# Plays the game from the main menu's Quick Start with the data kit, under its own Xvfb:
#   run_quick_start_e2e.sh GAME E2E_TOOL KIT_DIR
# Exits 77 (skipped) when the kit has no roster template.
set -u
game=$1
tool=$2
kit=$3
title="Vellomire - The Search for Quendrik"

[ -s "$kit/charsdef.zkc" ] || { echo "SKIP: the kit has no roster template"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vellomire-qs.XXXXXX")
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
# Held across several frames: a press and release within one frame would be lost.
# Arrows repeat after 14 frames of holding: a tenth of a second moves the focus once.
key() {
  xdotool keydown "$1"
  sleep "${2:-0.3}"
  xdotool keyup "$1"
  sleep 0.5
}

mkdir -p "$work/home" "$work/run/data"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' > "$work/home/.asoundrc"
cp "$game" "$work/run/vellomire"
cp -r "$kit"/. "$work/run/data/"
rm -f "$work/run/data/chars.zkc" "$work/run/data/001.zka"
# The default settings, so that the first-run options panel does not open over the menu.
printf '\x00\x02\x00\x00\x00\x01\x01\x01\x01\x02\x06\x00\x01\x00\x00\x00\x00\x00' > "$work/run/data/config.dat"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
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

window=$(timeout 40 xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled '$title'"
for _ in $(seq 1 100); do
  [ -s "$work/run/data/chars.zkc" ] && break
  sleep 0.1
done
cmp -s "$work/run/data/chars.zkc" "$kit/charsdef.zkc" || fail "data/chars.zkc is not the kit's roster template"

sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null || true
key space   # past the splash
sleep 1
key space   # past the title
sleep 2

shot() {
  local file="$work/run/$1"
  xdotool keydown F12
  sleep 0.3
  xdotool keyup F12
  for _ in $(seq 1 150); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  [ -s "$file" ] || fail "F12 wrote no $1"
  sleep 0.3
}
shot screenshot000.png
[ ! -e "$work/run/data/001.zka" ] || fail "data/001.zka exists before the new game"

key Down 0.1
key Return
sleep 2
shot screenshot001.png
"$tool" differ "$work/run/screenshot000.png" "$work/run/screenshot001.png" ||
  fail "the screen two seconds after Enter is much the same as the menu"
[ -s "$work/run/data/001.zka" ] || fail "the new game wrote no data/001.zka"

key Escape
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"

"$tool" close "$window" || fail "could not send the close request"
status=""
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
echo "e2e: quick start checks passed"

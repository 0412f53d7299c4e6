#!/usr/bin/env bash
# Starts the game binary in a temporary folder under its own Xvfb and checks what a player sees:
#   run_game_e2e.sh GAME E2E_TOOL KIT_DIR [EXPECTED_LOG_LINES_FILE]
# KIT_DIR (may be empty) is copied to the folder's data/ first.
set -u
game=$1
tool=$2
kit=${3:-}
expected_lines=${4:-}
. "$(dirname "$0")/e2e_game_lib.sh"
title=$e2e_title
e2e_prepare "$game" "$kit"
e2e_start

# 1. The window appears with its title and size.
window=$(timeout 40 xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled '$title'"
size=""
for _ in $(seq 1 100); do
  size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  [ "$size" = "1280x720" ] && break
  sleep 0.1
done
[ "$size" = "1280x720" ] || fail "window is $size, not 1280x720"

# 2. The settings file holds the defaults and the temporary folder exists.
expected_config="000200000001010101020600010000000000"
# The window opens before start-up writes the settings: give it time.
config=""
for _ in $(seq 1 200); do
  config=$(od -An -tx1 -v "$work/run/data/config.dat" 2>/dev/null | tr -d ' \n')
  [ "$config" = "$expected_config" ] && break
  sleep 0.1
done
[ "$config" = "$expected_config" ] || fail "config.dat is '$config'"
[ -d "$work/run/data/tmp" ] || fail "data/tmp is not a folder"
# A kit's roster template becomes the player's roster when there is none.
if [ -e "$work/run/data/charsdef.zkc" ]; then
  cmp -s "$work/run/data/charsdef.zkc" "$work/run/data/chars.zkc" || fail "data/chars.zkc is not a copy of charsdef.zkc"
fi

# 3. The expected log lines appear on standard output.
if [ -n "$expected_lines" ]; then
  while IFS= read -r line; do
    [ -z "$line" ] && continue
    found=""
    for _ in $(seq 1 200); do
      grep -qxF -- "$line" "$work/game.log" && { found=1; break; }
      sleep 0.1
    done
    [ -n "$found" ] || fail "missing log line '$line'"
  done <"$expected_lines"
fi

# 4. F12 sent as a real key event writes a screenshot that is not one flat colour. The splash counts
# frames and takes any key (F12 too) as a skip, so on a slow machine wait in the window itself until
# the logo has faded in before the one key press.
sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null || true
if [ -n "${E2E_LOGO_CHECK:-}" ]; then
  for _ in $(seq 1 300); do
    # shellcheck disable=SC2086
    [ "$("$tool" winpixel "$window" $E2E_LOGO_CHECK_XY)" = "$E2E_LOGO_CHECK" ] && break
    sleep 0.1
  done
fi
# Held across several frames: a press and release within one frame would be lost.
xdotool keydown F12
sleep 0.3
xdotool keyup F12
shot="$work/run/screenshot000.png"
for _ in $(seq 1 150); do
  [ -s "$shot" ] && break
  sleep 0.1
done
[ -s "$shot" ] || fail "F12 wrote no screenshot"
sleep 0.3
"$tool" notflat "$shot" || fail "the screenshot is one flat colour"
if [ -n "${E2E_LOGO_CHECK:-}" ]; then
  # shellcheck disable=SC2086
  px=$("$tool" pixel "$shot" $E2E_LOGO_CHECK_XY)
  [ "$px" = "$E2E_LOGO_CHECK" ] || fail "logo pixel is '$px', not '$E2E_LOGO_CHECK'"
fi

# 5. Escape leaves the game running.
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"

# 6. A polite close ends it with status 0 and leaves no temporary model file.
e2e_close "$tool"
[ ! -e "$work/run/data/tmp/tmp.glb" ] || fail "data/tmp/tmp.glb remains"
echo "e2e: all checks passed"

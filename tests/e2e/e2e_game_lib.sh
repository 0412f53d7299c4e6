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

# e2e_shot NAME [HOLD]: F12 until the picture NAME is written in the run folder (a key pressed and released
# while a frame is busy can be lost, so it is pressed again every few seconds); F12 is held HOLD seconds.
e2e_shot() {
  local file="$work/run/$1"
  for _ in $(seq 1 12); do
    xdotool keydown F12
    sleep "${2:-0.3}"
    xdotool keyup F12
    for _ in $(seq 1 50); do
      [ -s "$file" ] && break 2
      sleep 0.1
    done
  done
  [ -s "$file" ] || fail "F12 wrote no $1"
  sleep 0.3
}

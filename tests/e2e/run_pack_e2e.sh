#!/usr/bin/env bash
# vellomire-pack DIR builds the ten archives into DIR/data/ from DIR/resource/, whatever the working folder.
set -eu
pack=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/vellomire-pack.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/resource/fnt" "$work/resource/modules/lvl1/dungn2"
printf 'ttf bytes' > "$work/resource/fnt/kindly.ttf"
printf 'wall' > "$work/resource/modules/lvl1/dungn2/D2_side0-l1.png"
(cd / && "$pack" "$work")
size() { stat -c %s "$1"; }
check() { if ! eval "$1"; then echo "failed: $1" >&2; exit 1; fi; }
check '[ "$(size "$work/data/fnt.zkd")" -eq $((31 + 54 + 9)) ]'
check '[ "$(size "$work/data/env2.zkd")" -eq $((31 + 54 + 4)) ]'
for a in mod gui fx actors env mbasics snd; do check "[ \"\$(size \"\$work/data/$a.zkd\")\" -eq 31 ]"; done
check '[ ! -e "$work/data/port.zkd" ]'
if "$pack" 2>/dev/null; then echo "failed: ran without a folder" >&2; exit 1; fi
# An archive that cannot be written makes the command fail.
rm -f "$work/data/gui.zkd" && mkdir "$work/data/gui.zkd"
if "$pack" "$work" >/dev/null 2>&1; then echo "failed: a failed write reported success" >&2; exit 1; fi
echo "pack command ok"

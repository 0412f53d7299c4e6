#!/usr/bin/env bash
# scripts/data-archives with a stand-in kit: an empty folder gets the kit, a folder missing some archives gets
# those only (the others stay byte for byte, no temporary name is left), a complete one is left alone, and a
# kit that fails makes the script fail.
set -eu
script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/vellomire-archives.XXXXXX")
trap 'rm -rf "$work"' EXIT
all="fnt mod gui fx port actors env env2 mbasics snd"
# The stand-in kit writes "kit <name>" into each archive and counts its runs.
cat > "$work/kit" <<KIT
#!/usr/bin/env bash
set -eu
echo run >> "$work/kit-runs"
[ -e "$work/kit-fails" ] && exit 1
mkdir -p "\$1"
for a in $all; do printf 'kit %s' "\$a" > "\$1/\$a.zkd"; done
KIT
chmod +x "$work/kit"
check() { if ! eval "$1"; then echo "failed: $1" >&2; exit 1; fi; }
runs() { wc -l < "$work/kit-runs" 2>/dev/null || echo 0; }

"$script" "$work/empty" "$work/kit" >/dev/null
for a in $all; do check "[ \"\$(cat \"$work/empty/$a.zkd\")\" = \"kit $a\" ]"; done

mkdir "$work/part"
for a in fnt mod gui; do printf 'own %s' "$a" > "$work/part/$a.zkd"; done
printf 'cut' > "$work/part/fx.zkd.part"
"$script" "$work/part" "$work/kit" >/dev/null
for a in fnt mod gui; do check "[ \"\$(cat \"$work/part/$a.zkd\")\" = \"own $a\" ]"; done
for a in fx port actors env env2 mbasics snd; do check "[ \"\$(cat \"$work/part/$a.zkd\")\" = \"kit $a\" ]"; done
check '[ -z "$(ls "$work/part" | grep "\.part$" || true)" ]'
check '[ "$(runs)" -eq 2 ]'

"$script" "$work/part" "$work/kit" >/dev/null
check '[ "$(runs)" -eq 2 ]'

rm "$work/part/snd.zkd"
touch "$work/kit-fails"
if "$script" "$work/part" "$work/kit" >/dev/null 2>&1; then echo "failed: a failed kit reported success" >&2; exit 1; fi
check '[ ! -e "$work/part/snd.zkd" ]'
echo "data archives ok"

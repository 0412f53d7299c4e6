#!/usr/bin/env bash
# The include-layering check: the real source tree passes; a fixture tree with upward includes fails
# and names each offending file and line.
set -euo pipefail
check=$1
src=$2
"$check" "$src"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{core,assets,ui,content,frontend,world}
printf '#include "core/paths.h"\n#include "ui/text_draw.h"\n' > "$tree/core/input.cpp"
printf '#include "frontend/main_menu.h"\n' > "$tree/core/frame_dispatch.cpp"
printf '// a loader\n#include <vector>\n#include "assets/archive.h"\n#include "ui/ui_button.h"\n' > "$tree/assets/sprite.cpp"
printf '#include "world/world_state.h"\n' > "$tree/ui/message_window.cpp"
printf '#include "world/world_state.h"\n#include "npc/npc_screen.h"\n' > "$tree/content/sections.cpp"
printf '#include "frontend/main_menu.h"\n' > "$tree/world/new_game.cpp"

if out=$("$check" "$tree"); then
  echo "FAIL: upward includes were accepted"; exit 1
fi
expected=$'core/input.cpp:2: includes "ui/text_draw.h": core/ includes only core/\nassets/sprite.cpp:4: includes "ui/ui_button.h": assets/ includes nothing from ui/ or the game\'s folders\ncontent/sections.cpp:2: includes "npc/npc_screen.h": only the frame dispatch includes a screen\'s header\nui/message_window.cpp:1: includes "world/world_state.h": ui/ includes nothing from the game\'s folders'
sorted=$(sort <<<"$out")
want=$(sort <<<"$expected")
if [ "$sorted" != "$want" ]; then
  echo "FAIL: unexpected report"; echo "got:"; echo "$out"; echo "want:"; echo "$expected"; exit 1
fi

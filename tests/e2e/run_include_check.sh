#!/usr/bin/env bash
# The include-layering check: the real source trees pass; fixture trees with upward includes and with
# circles of includes fail and name each offending file and line, and each circle.
# Usage: run_include_check.sh CHECK DIR...   (the real trees to check)
set -euo pipefail
check=$1
shift
"$check" "$@"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# Expects the check to fail on the folders and to print exactly the lines of $2 (in any order).
expect_report() {
  local name=$1 expected=$2 out
  shift 2
  if out=$("$check" "$@"); then
    echo "FAIL ($name): the check accepted the fixture"; exit 1
  fi
  if [ "$(sort <<<"$out")" != "$(sort <<<"$expected")" ]; then
    echo "FAIL ($name): unexpected report"; echo "got:"; echo "$out"; echo "want:"; echo "$expected"; exit 1
  fi
}

# Upward includes between folders.
up=$tree/up
mkdir -p "$up"/{core,assets,ui,content,frontend,world,view,party}
printf '#include "core/paths.h"\n#include "ui/text_draw.h"\n' > "$up/core/input.cpp"
printf '#include "frontend/main_menu.h"\n' > "$up/core/frame_dispatch.cpp"
printf '// a loader\n#include <vector>\n#include "assets/archive.h"\n#include "ui/ui_button.h"\n' > "$up/assets/sprite.cpp"
printf '#include "world/world_state.h"\n' > "$up/ui/message_window.cpp"
printf '#include "world/world_state.h"\n#include "npc/npc_screen.h"\n#include "npc/npc_records.h"\n' > "$up/content/sections.cpp"
printf '#include "frontend/main_menu.h"\n' > "$up/world/new_game.cpp"
printf '#include "world/world_state.h"\n#include "party/party.h"\n#include "exploration/game_screen_assets.h"\n' > "$up/view/view2d.cpp"
printf '#pragma once\n#include "battle/battle_orders.h"\n#include "journal/tutorial_flags.h"\n' > "$up/party/party.h"
rule_b="view/, world/, content/ and party/ include nothing from exploration/, battle/, npc/, journal/ or frontend/"
expect_report "upward includes" "core/input.cpp:2: includes \"ui/text_draw.h\": core/ includes only core/
assets/sprite.cpp:4: includes \"ui/ui_button.h\": assets/ includes nothing from ui/ or the game's folders
content/sections.cpp:2: includes \"npc/npc_screen.h\": only the frame dispatch includes a screen's header
content/sections.cpp:3: includes \"npc/npc_records.h\": $rule_b
ui/message_window.cpp:1: includes \"world/world_state.h\": ui/ includes nothing from the game's folders
world/new_game.cpp:1: includes \"frontend/main_menu.h\": $rule_b
view/view2d.cpp:3: includes \"exploration/game_screen_assets.h\": $rule_b
party/party.h:2: includes \"battle/battle_orders.h\": $rule_b
party/party.h:3: includes \"journal/tutorial_flags.h\": $rule_b" "$up"

# Circles between units: a pair through a header; three units across folders; a pair through a header of
# no unit; a local include of a tool's folder. A diamond, headers of no unit that no unit comes back
# from, a .cpp of no unit and a unit including its own header are no circle.
loop=$tree/loop
mkdir -p "$loop"/{view,exploration,battle,npc,core}
unit() { printf "$2" > "$loop/$1.h"; printf "#include \"$1.h\"\n$3" > "$loop/$1.cpp"; }
unit view/ext_model '#pragma once\n' '#include "view/ext_anim.h"\n'
unit view/ext_anim '#pragma once\n#include "view/ext_model.h"\n' ''
unit exploration/movement '#pragma once\n' '#include "battle/encounter.h"\n'
unit battle/encounter '#pragma once\n#include "npc/meeting.h"\n' ''
unit npc/meeting '#pragma once\n' '#include "core/clock.h"\n#include "exploration/movement.h"\n'
unit core/clock '#pragma once\n' ''
unit core/top '#pragma once\n' '#include "core/left.h"\n#include "core/right.h"\n#include "core/shared.h"\n'
unit core/left '#pragma once\n#include "core/bottom.h"\n' ''
unit core/right '#pragma once\n' '#include "core/bottom.h"\n'
unit core/bottom '#pragma once\n#include "core/records.h"\n' '#include "core/clock.h"\n'
printf '#pragma once\n#include "core/clock.h"\n' > "$loop/core/records.h"
unit view/sky '#pragma once\n' '#include "view/view_records.h"\n'
unit view/clouds '#pragma once\n#include "view/sky.h"\n' ''
printf '#pragma once\n#include <cstdint>\n#include "view/more_records.h"\n' > "$loop/view/view_records.h"
printf '#pragma once\n#include "view/clouds.h"\n' > "$loop/view/more_records.h"
printf '#include "core/top.h"\n#include "core/bottom.h"\n' > "$loop/core/main.cpp"
printf '#pragma once\n#include "core/top.h"\n' > "$loop/core/shared.h"
kit=$tree/tools
mkdir -p "$kit/datakit"
printf '#pragma once\n' > "$kit/datakit/kit_roles.h"
printf '#include "kit_roles.h"\n#include "kit_draw.h"\n' > "$kit/datakit/kit_roles.cpp"
printf '#pragma once\n#include "core/paths.h"\n' > "$kit/datakit/kit_draw.h"
printf '#include "kit_draw.h"\n\n#include "datakit/kit_roles.h"\n' > "$kit/datakit/kit_draw.cpp"
expect_report "circles" "circle of includes: battle/encounter -> npc/meeting -> exploration/movement -> battle/encounter (battle/encounter.h:2, npc/meeting.cpp:3, exploration/movement.cpp:2)
circle of includes: view/clouds -> view/sky -> view/clouds (view/clouds.h:2, view/sky.cpp:2)
circle of includes: view/ext_anim -> view/ext_model -> view/ext_anim (view/ext_anim.h:2, view/ext_model.cpp:2)
circle of includes: datakit/kit_draw -> datakit/kit_roles -> datakit/kit_draw (datakit/kit_draw.cpp:3, datakit/kit_roles.cpp:2)" "$loop" "$kit"

# Each folder is checked on its own: a clean folder passes, and a failing one fails the run wherever it stands.
rm "$loop/view/ext_model.cpp" "$loop/npc/meeting.cpp" "$loop/view/more_records.h" "$kit/datakit/kit_draw.cpp"
"$check" "$loop" "$kit" || { echo "FAIL: a tree without circles was refused"; exit 1; }
printf '#include "view/ext_anim.h"\n' > "$loop/view/ext_model.cpp"
if "$check" "$kit" "$loop" >/dev/null; then echo "FAIL: a circle in the last folder was accepted"; exit 1; fi
echo "include layering: ok"

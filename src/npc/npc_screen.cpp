// The NPC encounter screen until its own frame exists: the view with the NPC's intro in a box; Escape or
// Enter released ends the encounter by leaving.
#include "npc/npc_screen.h"

#include <cstring>

#include "assets/fonts.h"
#include "core/game_state.h"
#include "core/render_targets.h"
#include "core/text_table.h"
#include "exploration/exploration_view.h"
#include "exploration/game_hud.h"
#include "npc/npc_encounter.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "world/npc_table.h"
#include "world/world_state.h"

namespace {

// The intro's first segment (up to its first "|"), without the spaces around it.
void FirstIntroSegment(const NpcRecord& npc, char* out, size_t outSize) {
    char key[kNpcIntroKeySize];
    std::memcpy(key, npc.introKey, sizeof key);
    key[sizeof key - 1] = '\0';
    const char* text = key[0] != '\0' ? GetText(0, key) : "";
    size_t n = 0;
    while (text[n] != '\0' && text[n] != '|' && n < outSize - 1) ++n;
    while (n > 0 && text[n - 1] == ' ') --n;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

void DrawIntroLine(const char* text) {
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const float size = static_cast<float>(GameFontSize(FONT_5X7));
    const Vector2 m = MeasureTextEx(font, text, size, 1.0f);
    const int viewX = static_cast<int>(kViewRect.x);
    const int viewW = static_cast<int>(kViewRect.width);
    const int boxW = static_cast<int>(m.x + m.y + 6);
    const int boxH = static_cast<int>(m.y + 6);
    const int boxX = viewX + viewW / 2 - boxW / 2;
    const int boxY = static_cast<int>(kViewRect.y + kViewRect.height - (8 + m.y) - 1);
    DrawWarnWindowFrame(boxX, boxY, boxW, boxH);
    DrawTextAligned(font, text, viewX + viewW / 2 + 1, boxY + 4, static_cast<int>(size), 1.0f, kStatusLineColour,
                    1, 0, 0);
}

}  // namespace

void RunNpcEncounterScreen() {
    if (gCurrentNpc == nullptr || IsKeyReleased(KEY_ESCAPE) || IsKeyReleased(KEY_ENTER)) {
        EndNpcEncounterByLeaving();
        return;
    }
    static char intro[256];
    FirstIntroSegment(*gCurrentNpc, intro, sizeof intro);
    PrepareExplorationView();
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawExplorationView();
    DrawGameHud();
    DrawPartyPanel();
    if (intro[0] != '\0') DrawIntroLine(intro);
    PresentScreenFrame();
}

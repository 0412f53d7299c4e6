// The item information panel drawn where the player points at an item, and the party's identification skill.
#include "party/item_info_panel.h"

#include <algorithm>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "party/item_panel_layout.h"
#include "party/party.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"

namespace {

// Index handed to GetKnowledgeSkill, whose skills run from 0 to 9.
constexpr int kArtifactsSkill = 8;

// Reused every frame, so drawing a panel allocates nothing.
ItemPanelLayout gPanelLayout;

void DrawPanelItem(const PanelDrawItem& item, const Font& font) {
    const float size = static_cast<float>(font.baseSize);
    switch (item.kind) {
        case PANEL_TEXT:
            DrawTextEx(font, item.text, Vector2{static_cast<float>(item.x), static_cast<float>(item.y)}, size, 1.0f,
                       item.colour);
            break;
        case PANEL_ICON:
            DrawSpriteFrame(GetLoadedGfxSprite(item.gfxId), item.x, item.y, WHITE, 0, 0, 0, 0.0f, 1.0f);
            break;
        case PANEL_DESCRIPTION:
            // Another split may have run since the layout counted the lines.
            SplitWords(item.description ? item.description : "");
            DrawWrappedWords(font, item.x, item.y, kPanelTextWidth, font.baseSize, 1, item.colour);
            break;
        default:
            break;
    }
}

}  // namespace

int GetPartyBestKnowledgeSkill(int skill) {
    int best = 0;
    // Empty party places and dead members are passed over. Since best starts at 0, a party with
    // nobody alive yields 0.
    for (const Character* member : gParty.members) {
        if (!member || member->deadMarker != 0) continue;
        best = std::max<int>(best, GetKnowledgeSkill(member, skill));
    }
    return best;
}

void DrawItemInfoPanel(int x, int y, ItemSlot* slot, int shieldSkill) {
    if (!slot || !slot->item) return;
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    // The party is searched only for an unidentified item; for a known one the layout never reads
    // the skill as a reason to identify, so 0 will do.
    const int best = slot->identified ? 0 : GetPartyBestKnowledgeSkill(kArtifactsSkill);
    LayoutItemInfoPanel(x, y, *slot, shieldSkill, best, font, &gPanelLayout);
    // The layout takes the slot as const and only reports the identification, so the byte is
    // written here. This comes before the visible test so that an item whose category draws
    // nothing is identified too.
    if (gPanelLayout.identify) slot->identified = 1;
    if (!gPanelLayout.visible) return;
    DrawInfoWindowFrame(gPanelLayout.x, gPanelLayout.y, gPanelLayout.width, gPanelLayout.height);
    // Description items borrow their text from the item definition or from gPanelLayout.page, so
    // they are drawn in the same call that laid them out.
    for (int i = 0; i < gPanelLayout.count; ++i) DrawPanelItem(gPanelLayout.items[i], font);
}

// The use-item popup: the backpack grid over the view, its title, close button and counts.
#include "battle/use_item_popup.h"

#include <cmath>
#include <cstdio>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "battle/battle_screen_state.h"
#include "content/game_types.h"
#include "content/item_accessors.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"

namespace {

constexpr const char* kWindowEntry = "viewport-selitemw.png";

constexpr int32_t kViewX = 110, kViewY = 49, kViewWidth = 420, kViewHeight = 261;
constexpr int kGfxItemSheet = 138;
constexpr int kGfxPointerSheet = 2;
constexpr int kGridColumns = 8;
constexpr int kGridRows = 5;
constexpr int kCountFontSize = 6;
constexpr Color kBrightIcon{255, 255, 255, 255};
constexpr Color kDimIcon{255, 209, 119, 125};

bool PointerMode() { return gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active; }

bool UsablePicture(const SpriteImage* picture) {
    return picture && picture->texture.id != 0 && picture->texture.width > 0 && picture->texture.height > 0;
}

const Character* PopupMember() {
    const int32_t m = gBattleScreen.itemPopupMember;
    return m >= 0 && m < kPartySize ? gParty.members[m] : nullptr;
}

Color IconTint(bool filter, int slot) {
    if (!PointerMode()) return slot == gBackpackGridSelection ? kBrightIcon : kDimIcon;
    if (!filter) return kBrightIcon;
    const Character* member = PopupMember();
    return member && ItemUsableInBattle(*member, gParty.backpack[slot]) ? kBrightIcon : kDimIcon;
}

void DrawTitle(int32_t x, int32_t y) {
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    const int size = GameFontSize(FONT_3X6);
    const char* title = GetText(gLanguage, "selectItemToUseTXT");
    const float width = MeasureTextEx(font, title, static_cast<float>(size), 1.0f).x;
    const int left = x + 127 - static_cast<int>(std::lround(width / 2.0f));
    DrawTextEx(font, title, {static_cast<float>(left), static_cast<float>(y + 8)}, static_cast<float>(size), 1.0f,
               kUseItemTitleColour);
}

void DrawCount(int32_t x, int32_t y, int count) {
    if (UsablePicture(gUseItemPopup.quantityTag)) {
        DrawSpriteFrame(gUseItemPopup.quantityTag, x + 31, y + 21, WHITE, 0, 0, 0, 0.0f, 1.0f);
    }
    char text[12];
    std::snprintf(text, sizeof text, "%d", count);
    DrawTextAligned(UsableFont(GetGameFont(FONT_KINDLY)), text, x + 38, y + 26, kCountFontSize, 1.0f, kUseItemCountColour, 1, 1,
                    0);
}

// The selected slot with keys or a pad: the pointer drawn there, the mouse parked on it unseen.
void ShowSelection(int32_t x, int32_t y) {
    if (gExploration.itemMemberChoice) return;
    DrawGfxCursorFrame(kGfxPointerSheet, x + 30, y + 37, WHITE, 0, 0, 0, 0.0f, 1.0f);
    const int scale = gSettings.windowScale > 0 ? gSettings.windowScale : 1;
    SetPointerPosition((x + 30) * scale, (y + 37) * scale, true);
}

}  // namespace

// Before the first call the hosts hit-test the window of the nominal size.
UseItemPopup gUseItemPopup{PlaceUseItemPopup(NominalPictureWidth(kWindowEntry), NominalPictureHeight(kWindowEntry)).x,
                           PlaceUseItemPopup(NominalPictureWidth(kWindowEntry), NominalPictureHeight(kWindowEntry)).y};
int32_t gBackpackGridSelection = -1;

UseItemPopupOrigin PlaceUseItemPopup(int32_t width, int32_t height) {
    return {kViewX + kViewWidth / 2 - width / 2, kViewY + kViewHeight / 2 - height / 2};
}

bool ItemUsableInBattle(const Character& member, const ItemSlot& slot) {
    if (slot.item == nullptr) return false;
    switch (slot.item->category) {
        case ITEM_WEAPON:
        case ITEM_POTION:
        case ITEM_SCROLL:
        case ITEM_INSTRUMENT:
        case ITEM_MISSILE:
            break;
        default:
            return false;
    }
    return IsItemAllowedForRace(member.race, slot) && IsItemAllowedForClass(member.characterClass, slot);
}

void RunUseItemPopup(bool filter) {
    UseItemPopup& p = gUseItemPopup;
    p.background = GetGameScreenPicture(GSP_SELECT_ITEM_WINDOW);
    p.closeButton = gGameButtons.useItemClose;
    p.quantityTag = GetGameScreenPicture(GSP_QUANTITY_TAG);
    const bool drawn = UsablePicture(p.background);
    const int32_t width = drawn ? p.background->texture.width : NominalPictureWidth(kWindowEntry);
    const int32_t height = drawn ? p.background->texture.height : NominalPictureHeight(kWindowEntry);
    const UseItemPopupOrigin origin = PlaceUseItemPopup(width, height);
    p.originX = origin.x;
    p.originY = origin.y;
    if (drawn) DrawSpriteFrame(p.background, origin.x, origin.y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    if (p.closeButton) {
        p.closeButton->x = origin.x + width - 30;
        p.closeButton->y = origin.y + 7;
        if (PointerMode()) UpdateUiButton(p.closeButton);
        DrawUiButton(p.closeButton, 255, 0);
    }
    DrawTitle(origin.x, origin.y);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int s = kGridColumns * r + c;
            const ItemSlot& slot = gParty.backpack[s];
            if (!HasItem(slot)) continue;
            const int32_t x = origin.x + 30 * c, y = origin.y + 30 * r;
            DrawGfxFrame(kGfxItemSheet, x + 18, y + 25, IconTint(filter, s), slot.item->iconFrame, 0, 0, 0.0f, 1.0f);
            if (!PointerMode() && s == gBackpackGridSelection) ShowSelection(x, y);
            if (slot.count >= 2) DrawCount(x, y, slot.count);
        }
    }
}

void RunBattleUseItemPopup() { RunUseItemPopup(true); }

void RunExplorationUseItemPopup() {
    gBackpackGridSelection = gExploration.chosenBackpackSlot;
    RunUseItemPopup(false);
}

// The in-game character sheet: one member with portrait, bars, attributes, resistances, skills and points,
// worn kit, backpack and crafting pot, the level-up gains and the spellbook, updated and drawn in one pass.
#include "party/character_sheet.h"

#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "ui/status_toast.h"
#include "ui/screen_draw.h"
#include "party/armor_rules.h"
#include "party/crafting.h"
#include "party/creation_sheet.h"
#include "party/creation_state.h"
#include "party/item_info_panel.h"
#include "party/experience.h"
#include "party/party_portraits.h"
#include "party/race_class_rules.h"
#include "party/sheet_items.h"
#include "party/sheet_layout.h"
#include "party/sheet_navigation.h"
#include "party/sheet_tooltips.h"
#include "party/skill_rows.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "rlgl.h"
#include "ui/pad_glyphs.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"

Character* gSheetMember = nullptr;
CharacterSheetState gCharacterSheet{0, {kGainNone, 0, 0}, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0};
CharacterSheetButtons gCharacterSheetButtons;

namespace {

constexpr int kGfxItemIcons = 138;
constexpr int kGfxDropTarget = 53;
constexpr int kGfxPointer = 2;
constexpr int kDropBlinkWrap = 240;  // the Drop hint's second look above 40

struct Point {
    int x, y;
};
constexpr Point kHighlights[kSheetFocusAreas] = {{11, 4}, {10, 168}, {301, 175}, {384, 4}};
constexpr Point kTriggerGlyphs[kSheetFocusAreas][2] = {
    {{3, 3}, {366, 3}}, {{3, 165}, {281, 165}}, {{414, 178}, {608, 178}}, {{396, 0}, {554, 0}}};
// Where an attribute's gain shows, by Attribute.
constexpr Point kGainPlaces[kAttributeCount] = {{123, 50}, {123, 78}, {205, 50}, {205, 64},
                                                {123, 64}, {287, 50}, {205, 78}, {287, 64}};
constexpr Point kPoolGainPlaces[3] = {{70, 82}, {70, 100}, {70, 118}};

struct Pictures {
    SpriteImage background, bars[3], magicOn, potionOn, tabs, portraitArrows, lockSlot, quantityTag, plusMinus;
    SpriteImage done, statGlow, books[3];
    SpriteImage areaHighlights[kSkillAreaCount][5];
};

// The sheet's single pictures by name, and the sheets with their frame sizes.
struct PictureEntry {
    SpriteImage Pictures::*picture;
    const char* name;
    uint8_t kind;
    int width, height;
};
const PictureEntry kPictureEntries[] = {
    {&Pictures::background, "cc-charscr.png", SPRITE_SINGLE, 0, 0},
    {&Pictures::magicOn, "cc-magic-on.png", SPRITE_SINGLE, 0, 0},
    {&Pictures::potionOn, "cc-potionon.png", SPRITE_SINGLE, 0, 0},
    {&Pictures::tabs, "cc-tabs.png", SPRITE_SHEET, 66, 20},
    {&Pictures::portraitArrows, "cc-portrsel.png", SPRITE_SHEET, 14, 10},
    {&Pictures::lockSlot, "cc-lockslot.png", SPRITE_SINGLE, 0, 0},
    {&Pictures::quantityTag, "cc-qtytag.png", SPRITE_SINGLE, 0, 0},
    {&Pictures::plusMinus, "cc-plminbut.png", SPRITE_SHEET, 9, 9},
    {&Pictures::done, "gfx-donebtn.png", SPRITE_SHEET, 22, 11},
    {&Pictures::statGlow, "cc-statr1-1.png", SPRITE_SINGLE, 0, 0},
};
constexpr const char* kBarPictures[3] = {"cc-hp-full.png", "cc-st-full.png", "cc-mp-full.png"};

Pictures gPics;
CharacterSheetButtons& gButtons = gCharacterSheetButtons;
uint8_t gLoaded = 0;

bool IsHeld() { return gHeldItem.item != nullptr; }
bool BookOpen() { return gSpellbook.open != 0; }
bool Gamepad() { return gInput.device == INPUT_GAMEPAD; }
bool FocusMode() {
    return (gInput.device == INPUT_KEYBOARD || gInput.device == INPUT_GAMEPAD) && !gInput.cursor.active;
}
bool Hovered(const UiButton* b) { return b && (b->state == BUTTON_HOVER || b->state == BUTTON_PRESSED); }
bool Clicked(UiButton* b) {
    if (!b || b->state != BUTTON_CLICKED) return false;
    b->state = BUTTON_NORMAL;
    return true;
}

void DrawPicture(const SpriteImage& s, int x, int y, Color tint = WHITE) {
    DrawSpriteFrame(LoadedOrNull(s), x, y, tint, 0, 0, 0, 0.0f, 1.0f);
}

void DrawText(GameFontId id, const char* text, int x, int y, float spacing, Color colour, uint8_t centre = 0,
              uint8_t right = 0) {
    DrawTextAligned(GetGameFont(id), text, x, y, GameFontSize(id), spacing, colour, centre, 0, right);
}

UiButton* NewSheetButton(int x, int y, int w, int h, const SpriteImage& sheet, int normal, int hover, int pressed) {
    return NewUiButton(x, y, w, h, LoadedOrNull(sheet), static_cast<int8_t>(normal), static_cast<int8_t>(hover),
                       static_cast<int8_t>(pressed), nullptr, 0, -1);
}

UiButton* NewHotSpot(int x, int y, int w, int h) { return NewUiButton(x, y, w, h, nullptr, 0, 1, 2, nullptr, 0, -1); }

void LoadPictures() {
    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    for (const PictureEntry& e : kPictureEntries) {
        LoadSpriteImageFromArchive(&(gPics.*e.picture), e.kind, gui, e.name, e.width, e.height);
    }
    for (int i = 0; i < 3; ++i) {
        LoadSpriteImageFromArchive(&gPics.bars[i], SPRITE_SINGLE, gui, kBarPictures[i], 0, 0);
        LoadSpriteImageFromArchive(&gPics.books[i], SPRITE_SINGLE, gui, kSheetBookPictures[i], 0, 0);
    }
    char name[32];
    for (int area = 0; area < kSkillAreaCount; ++area) {
        for (int frame = 0; frame < 5; ++frame) {
            std::snprintf(name, sizeof name, "cc-ar%d-%d.png", area + 1, frame + 1);
            LoadSpriteImageFromArchive(&gPics.areaHighlights[area][frame], SPRITE_SINGLE, gui, name, 0, 0);
        }
    }
}

void MakeButtons() {
    CharacterSheetButtons& b = gButtons;
    b.done = NewSheetButton(596, 14, 22, 11, gPics.done, 0, 1, 2);
    b.potSpot = NewHotSpot(318, 314, 32, 30);
    gCraftHotSpot = b.potSpot;
    b.bookSpot = NewHotSpot(558, 96, 60, 66);
    for (int k = 0; k < kSkillAreaCount; ++k) {
        UiButton* tab = NewSheetButton(15 + 66 * k, 179, 66, 20, gPics.tabs, k, k + 4, k + 8);
        tab->disabledFrame = static_cast<int8_t>(k + 8);
        tab->disabled = k == 0 ? 1 : 0;
        b.tabs[k] = tab;
    }
    b.previousMember = NewSheetButton(36, 6, 14, 10, gPics.portraitArrows, 0, 2, 4);
    b.nextMember = NewSheetButton(36, 68, 14, 10, gPics.portraitArrows, 1, 3, 5);
    for (int s = 0; s < kEquipSlotCount; ++s) {
        b.equipSpots[s] = NewHotSpot(kSheetEquipSpots[s].x, kSheetEquipSpots[s].y, 24, 24);
    }
    for (int i = 0; i < kBackpackSize; ++i) b.itemSpots[i] = NewHotSpot(388 + 30 * (i % 8), 198 + 30 * (i / 8), 24, 24);
    for (int i = 0; i < kCraftingPotSize; ++i) b.itemSpots[kBackpackSize + i] = NewHotSpot(324, 189 + 32 * i, 24, 24);
    for (int area = 0; area < kSkillAreaCount; ++area) {
        for (int row = 0; row < GetSkillRowCount(area); ++row) {
            const int y = kSheetSkillRowTop + kSheetSkillRowStep * row;
            b.minus[area][row] = NewSheetButton(226, y, 9, 9, gPics.plusMinus, 0, 2, 4);
            b.plus[area][row] = NewSheetButton(259, y, 9, 9, gPics.plusMinus, 1, 3, 5);
        }
    }
}

void FreeButtons() {
    CharacterSheetButtons& b = gButtons;
    gCraftHotSpot = nullptr;
    for (UiButton** s : {&b.done, &b.potSpot, &b.bookSpot, &b.previousMember, &b.nextMember}) FreeUiButton(s);
    for (UiButton*& t : b.tabs) FreeUiButton(&t);
    for (UiButton*& s : b.equipSpots) FreeUiButton(&s);
    for (UiButton*& s : b.itemSpots) FreeUiButton(&s);
    for (int area = 0; area < kSkillAreaCount; ++area) {
        for (int row = 0; row < 10; ++row) {
            FreeUiButton(&b.minus[area][row]);
            FreeUiButton(&b.plus[area][row]);
        }
    }
}

void ResetPointsAdded() { std::memset(gSheetUi.pointsAdded, 0, sizeof gSheetUi.pointsAdded); }

void ShowMemberAt(int index) {
    if (index < 0 || index >= kPartySize || !gParty.members[index]) return;
    gSheetMember = gParty.members[index];
    ResetPointsAdded();
}

// D is the pointer's drop key here: held while the mouse is in use, it leaves the mouse the device (any
// other held key hands the device to the keyboard, which would make D with a click impossible).
void KeepMouseWithDropKey() {
    CharacterSheetState& cs = gCharacterSheet;
    if (gInput.cursor.active) {
        cs.mouseWithDrop = 0;
    } else if (IsKeyDown(KEY_D) && GetFirstKeyDown() == KEY_D) {
        if (cs.mouseWithDrop) gInput.device = INPUT_MOUSE_KEYBOARD;
    } else {
        cs.mouseWithDrop = gInput.device == INPUT_MOUSE_KEYBOARD ? 1 : 0;
    }
}

// Step 6: the release clears the pick-up and put-down latches.
void RunLatches() {
    if (gInput.device == INPUT_MOUSE_KEYBOARD && !gInput.cursor.active) {
        if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) gSheetUi.pickLatch = gSheetUi.dropLatch = 0;
    } else if (gInput.cursor.active) {
        const bool keyUp = Gamepad() ? !IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) : !IsKeyDown(KEY_COMMA);
        if (keyUp && gInput.cursor.primaryArming != 0) {
            gInput.cursor.primaryArming = 0;
            gSheetUi.pickLatch = gSheetUi.dropLatch = 0;
        }
    }
}

// Step 8: the device's handler, the focus highlight and the trigger glyphs.
void RunDeviceInput() {
    gCharacterSheet.craftByKey = 0;
    if (gInput.device == INPUT_KEYBOARD) {
        HandleCharacterSheetKeys();
    } else if (Gamepad()) {
        HandleCharacterSheetPad();
    }
    if (!FocusMode()) return;
    if (gSheetUi.focusArea < 1) gSheetUi.focusArea = 1;
    const int area = gSheetUi.focusArea;
    if (area > kSheetFocusAreas) return;
    int frame = gSheetUi.highlightFrame;
    if (frame < 0) frame = 0;
    if (frame > 4) frame = 4;
    DrawPicture(gPics.areaHighlights[area - 1][frame], kHighlights[area - 1].x, kHighlights[area - 1].y);
    if (!Gamepad()) return;
    DrawPadGlyphLeftTrigger(kTriggerGlyphs[area - 1][0].x, kTriggerGlyphs[area - 1][0].y, 0);
    DrawPadGlyphRightTrigger(kTriggerGlyphs[area - 1][1].x, kTriggerGlyphs[area - 1][1].y, 0);
    if (area == 4 && gSheetMember->manaMax > 0) {
        if (++gCharacterSheet.blink > 200) gCharacterSheet.blink = 0;
        DrawPadGlyphBlinkUpper(560, 94, gCharacterSheet.blink > 99 ? 1 : 0);
    }
}

// Steps 9 and 10: the crafting-pot and spellbook hot spots.
void RunHotSpots() {
    const bool active = !BookOpen() && !IsHeld();
    const bool magic = CanOpenSheetSpellbook(gSheetMember);
    UiButton* pot = gButtons.potSpot;
    if (active) {
        UpdateUiButton(pot);
        if (magic) UpdateUiButton(gButtons.bookSpot);
    }
    const bool byKey = active && FocusMode() && gCharacterSheet.craftByKey;
    if (byKey) pot->state = BUTTON_PRESSED;
    const bool pressed = active && pot->state == BUTTON_PRESSED;
    if (Hovered(pot)) DrawPicture(gPics.potionOn, 306, 178);
    CharacterSheetState& cs = gCharacterSheet;
    if (StepCraftHold(cs.craftHold, cs.craftDone, pressed)) {
        BrewCraftingPot();
    } else if (pressed && !cs.craftDone && cs.craftHold > 0) {
        DrawFireCircleMarker(pot->x + pot->width - 10, pot->y - 2, static_cast<uint8_t>(cs.craftHold / 6));
    }
    if (magic && gButtons.bookSpot->state == BUTTON_HOVER) DrawPicture(gPics.magicOn, 548, 85);
    if (active && magic && Clicked(gButtons.bookSpot)) OpenSheetSpellbook();
}

// Step 11: the skill-area tabs.
void RunTabs() {
    for (int k = 0; k < kSkillAreaCount; ++k) {
        if (!BookOpen()) UpdateUiButton(gButtons.tabs[k]);
        if (gButtons.tabs[k]->state == BUTTON_PRESSED) SelectSheetSkillTab(k + 1);
    }
    for (UiButton* tab : gButtons.tabs) {
        if (tab->sprite) {
            DrawUiButton(tab, 255, 0);
        } else {
            DrawFallbackButton(tab->x, tab->y, tab->width, tab->height,
                               tab->disabled ? static_cast<uint8_t>(BUTTON_PRESSED) : tab->state, false, nullptr,
                               FONT_5X7);
        }
    }
    for (int k = 0; k < kSkillAreaCount; ++k) {
        const UiButton* tab = gButtons.tabs[k];
        DrawText(FONT_5X7, kSheetTabCaptions[k], tab->x + tab->width / 2, tab->y + 7, 1.0f, kSheetTabCaption, 1);
    }
    if (Gamepad() && FocusMode() && gSheetUi.focusArea == 2 && !BookOpen()) {
        const int selected = gSheetUi.skillPage >= 1 && gSheetUi.skillPage <= 4 ? gSheetUi.skillPage - 1 : 0;
        const UiButton* tab = gButtons.tabs[selected];
        DrawPadGlyphLeftBumper(tab->x - 2, tab->y + tab->height - 12, 0);
        DrawPadGlyphRightBumper(tab->x + tab->width - 14, tab->y + tab->height - 12, 0);
    }
}

// Step 12: the portrait and the member arrows.
void RunPortrait() {
    DrawSpriteFrame(GetPortraitPicture(gSheetMember->portrait), 19, 18, WHITE, 0, 0, 0, 0.0f, 1.0f);
    if (Gamepad() && FocusMode() && gSheetUi.focusArea == 1) DrawPadGlyphCell(20, 50, 99);
    UiButton* previous = gButtons.previousMember;
    UiButton* next = gButtons.nextMember;
    if (!BookOpen()) {
        UpdateUiButton(previous);
        UpdateUiButton(next);
    }
    DrawUiButtonOrFallback(previous, "^", FONT_3X6);
    DrawUiButtonOrFallback(next, "v", FONT_3X6);
    if (Clicked(previous)) ShowPreviousMemberSheet();
    if (Clicked(next)) ShowNextMemberSheet();
}

// Step 13: Hit Point, Stamina and Mana bars; no Mana bar without a Mana maximum.
void DrawBars() { DrawSheetBars(*gSheetMember, gPics.bars); }

// Steps 14 and 15: locked slots, level, gold, resistances and armour class.
void DrawNumbers() { DrawSheetNumbers(*gSheetMember, gParty.gold, gPics.lockSlot); }

// Steps 16 and 17: the focus frame and the rows of the current tab with their minus and plus.
void RunSkillRows() {
    const int area = gSheetUi.skillPage - 1;
    if (area < 0 || area >= kSkillAreaCount) return;
    if (FocusMode() && gSheetUi.focusArea == 2) {
        if (gSheetUi.skillRow < 1) gSheetUi.skillRow = 1;
        const int row = gSheetUi.skillRow;
        const uint8_t grey = static_cast<uint8_t>(25 * gSheetUi.highlightFrame);
        DrawRectOutline(238, 188 + kSheetSkillRowStep * row, 18, 13, Color{grey, grey, grey, grey});
        if (Gamepad()) DrawPadGlyphCell(269, 186 + kSheetSkillRowStep * row, 99);
    }
    Character* c = gSheetMember;
    char text[16];
    for (int row = 0; row < GetSkillRowCount(area); ++row) {
        const int y = kSheetSkillRowTop + kSheetSkillRowStep * row;
        const bool open = IsSheetSkillRowOpen(c, area, row);
        DrawText(FONT_5X7, GetSkillName(area, row), 26, y, 1.0f, open ? kSheetText : kSheetDimText);
        if (!open) continue;
        const uint8_t* skill = FindSkillValue(c, area, row);
        std::snprintf(text, sizeof text, "%d", skill ? *skill : 0);
        DrawText(FONT_3X6, text, 247, y + 1, 1.0f, kSheetText, 1);
        uint8_t& added = gSheetUi.pointsAdded[area][row];
        UiButton* minus = gButtons.minus[area][row];
        UiButton* plus = gButtons.plus[area][row];
        if (added > 0) {
            if (!BookOpen()) UpdateUiButton(minus);
            DrawUiButtonOrFallback(minus, "-", FONT_3X6);
            if (Clicked(minus)) LowerSheetSkill(c, area, row, &added, true);
        }
        if (c->skillPoints[area] > 0) {
            if (!BookOpen()) UpdateUiButton(plus);
            DrawUiButtonOrFallback(plus, "+", FONT_3X6);
            if (Clicked(plus)) RaiseSheetSkill(c, area, row, &added, true);
        }
    }
    for (int k = 0; k < kSkillAreaCount; ++k) {
        if (c->skillPoints[k] > 0) DrawSheetQuantityTag(c->skillPoints[k], kSheetPointTagX[k], 177);
    }
    if (c->spellPoints > 0) DrawSheetQuantityTag(c->spellPoints, 607, 95);
}

// The focused equipment slot: the cursor, and with the pad X "Unequip" and Y "Info".
void DrawEquipmentFocus() {
    const int slot = gSheetUi.equipmentFocus;
    if (gSheetUi.focusArea != 4 || slot < 0 || slot >= kEquipSlotCount) return;
    DrawSheetFocusCursor(kSheetEquipFocusMarks[slot].x + 1, kSheetEquipFocusMarks[slot].y + 1);
    if (!Gamepad() || BookOpen() || !gSheetMember->equipment[slot].item) return;
    PadHintList hints{};
    hints[0] = PadHint{97, GetText(gLanguage, "unequipTXT"), &kSheetText};
    hints[1] = PadHint{109, GetText(gLanguage, "infoTXT"), &kSheetText};
    DrawPadHintBar(385, 339, 241, GetGameFont(FONT_5X7), hints);
}

// The focused backpack slot: the cursor, and with the pad X "Equip", Y "Info", the left bumper "Craft" and
// the blinking right-stick glyph "Drop".
void DrawBackpackFocus() {
    const int cell = gSheetUi.backpackFocus;
    if (gSheetUi.focusArea != 3 || cell < 0 || cell >= kBackpackSize) return;
    DrawSheetFocusCursor(386 + 30 * (cell % 8), 196 + 30 * (cell / 8));
    const ItemDef* item = gParty.backpack[cell].item;
    if (!Gamepad() || BookOpen() || !item) return;
    if (++gCharacterSheet.blink > kDropBlinkWrap) gCharacterSheet.blink = 0;
    PadHintList hints{};
    hints[0] = PadHint{97, GetText(gLanguage, "equipTXT"), IsEquippableCategory(item) ? &kSheetText : &kSheetHintGrey};
    hints[1] = PadHint{109, GetText(gLanguage, "infoTXT"), &kSheetText};
    hints[2] = PadHint{118, GetText(gLanguage, "craftTXT"), &kSheetText};
    hints[3] = PadHint{gCharacterSheet.blink > 40 ? 113 : 111, GetText(gLanguage, "dropTXT"), &kSheetText};
    DrawPadHintBar(385, 339, 241, GetGameFont(FONT_5X7), hints);
}

// With the pad in the backpack and something in the pot: A brews, the right bumper takes everything out.
void DrawPotHints() {
    if (!Gamepad() || gSheetUi.focusArea != 3 || IsCraftingPotEmpty(&gParty)) return;
    DrawPadGlyphFaceDown(327, 318, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ? 1 : 0);
    PadHintList hints{};
    hints[0] = PadHint{130, GetText(gLanguage, "emptyPotTXT"), &kSheetText};
    DrawPadHintBar(285, 342, 94, GetGameFont(FONT_5X7), hints);
}

// Slot 0..43 of the party: the backpack, then the crafting pot.
ItemSlot& PartySlot(int i) { return i < kBackpackSize ? gParty.backpack[i] : gParty.craftingPot[i - kBackpackSize]; }

void DrawItemIcon(const ItemSlot& slot, int x, int y) {
    if (slot.item) DrawGfxFrame(kGfxItemIcons, x, y, WHITE, slot.item->iconFrame, 0, 0, 0.0f, 1.0f);
}

// Steps 18 and 19: worn kit, backpack and crafting pot with their counts.
void DrawItems() {
    const Character& c = *gSheetMember;
    for (int s = 0; s < kEquipSlotCount; ++s) {
        DrawItemIcon(c.equipment[s], kSheetEquipIcons[s].x, kSheetEquipIcons[s].y);
    }
    if (c.equipment[EQUIP_WEAPON].count > 1) DrawSheetQuantityTag(c.equipment[EQUIP_WEAPON].count, 420, 72);
    if (c.equipment[EQUIP_MISSILES].count > 1) DrawSheetQuantityTag(c.equipment[EQUIP_MISSILES].count, 541, 22);
    for (int i = 0; i < kBackpackSize; ++i) {
        const ItemSlot& slot = gParty.backpack[i];
        if (!slot.item) continue;
        DrawItemIcon(slot, 388 + 30 * (i % 8), 198 + 30 * (i / 8));
        if (slot.count > 1) DrawSheetQuantityTag(slot.count, 401 + 30 * (i % 8), 194 + 30 * (i / 8));
    }
    for (int i = 0; i < kCraftingPotSize; ++i) {
        const ItemSlot& slot = gParty.craftingPot[i];
        if (!slot.item) continue;
        DrawItemIcon(slot, 322, 187 + 32 * i);
        if (slot.count > 1) DrawSheetQuantityTag(slot.count, 335, 183 + 32 * i);
    }
    if (!FocusMode()) return;
    DrawEquipmentFocus();
    DrawBackpackFocus();
    DrawPotHints();
}

// Step 22: the item under the pointer, then the pointer's picks, put-downs and D drops, equipment first.
void RunItemStep() {
    gHoveredItem = ItemSlot{};
    if (BookOpen()) return;
    Character* c = gSheetMember;
    for (int s = 0; s < kEquipSlotCount; ++s) {
        UpdateUiButton(gButtons.equipSpots[s]);
        if (Hovered(gButtons.equipSpots[s]) && c->equipment[s].item) gHoveredItem = c->equipment[s];
    }
    for (int i = 0; i < kBackpackSize + kCraftingPotSize; ++i) {
        UpdateUiButton(gButtons.itemSpots[i]);
        const ItemSlot& slot = PartySlot(i);
        if (Hovered(gButtons.itemSpots[i]) && slot.item) gHoveredItem = slot;
    }
    if (!IsPointerLive()) return;
    const bool dropKey = IsKeyDown(KEY_D);
    const FloorPlace place = GetPartyFloorPlace();
    for (int s = 0; s < kEquipSlotCount; ++s) {
        if (gButtons.equipSpots[s]->state != BUTTON_PRESSED) continue;
        PressSheetEquipSlot(c, s, gParty.backpack, gHeldItem, gSheetUi.pickLatch, gSheetUi.dropLatch, dropKey, place);
    }
    for (int i = 0; i < kBackpackSize + kCraftingPotSize; ++i) {
        if (gButtons.itemSpots[i]->state != BUTTON_PRESSED) continue;
        PressSheetPartySlot(c, PartySlot(i), gHeldItem, gSheetUi.pickLatch, gSheetUi.dropLatch, dropKey, place);
    }
}

int ShieldSkill() { return gSheetMember->fightingSkills[SKILL_SHIELD]; }

// The item panel of a copy: the panel marks what it shows identified, and no real slot may change.
void ShowItemInfo(const ItemSlot& slot, int x, int y) {
    gHoveredItem = slot;
    ItemSlot copy = gHoveredItem;
    DrawItemInfoPanel(x, y, &copy, ShieldSkill());
}

bool SecondaryHeld() {
    if (!gInput.cursor.active) return IsMouseButtonDown(MOUSE_BUTTON_RIGHT);
    return IsKeyDown(KEY_PERIOD) || (IsGamepadAvailable(0) && IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP));
}

// Step 25: the drop target slides with the held item; the pointer with its item, the drop hold of the right
// button and the panel of the hovered item.
void RunDropTargetAndPointer() {
    CharacterSheetState& cs = gCharacterSheet;
    cs.dropSlide = StepDropTargetSlide(cs.dropSlide, IsHeld());
    if (cs.dropSlide > 0.0f) {
        const Color tint{255, 255, 255, static_cast<uint8_t>(255.0f * cs.dropSlide)};
        DrawGfxFrame(kGfxDropTarget, GetDropTargetX(cs.dropSlide), kDropTargetY, tint, 0, 0, 0, 0.0f, 1.0f);
    }
    if (!IsPointerLive()) return;
    const int px = GetPointerX(), py = GetPointerY();
    if (IsHeld() && IsOnDropTarget(cs.dropSlide, px, py) && IsActionButtonPressed(ACTION_PRIMARY)) {
        DropSheetItem(gHeldItem, GetPartyFloorPlace());
        cs.dropHold = 0;
    }
    if (!IsHeld()) {
        cs.dropHold = 0;
        if (IsKeyDown(KEY_D) && gHoveredItem.item) {
            DrawGfxCursorFrame(kGfxPointer, px, py, WHITE, 4, 0, 0, 0.0f, 1.0f);
        } else {
            DrawGamePointer();
        }
        if (SecondaryHeld() && gHoveredItem.item) {
            ItemSlot copy = gHoveredItem;
            DrawItemInfoPanel(px + 2, py + 22, &copy, ShieldSkill());
        }
        return;
    }
    DrawGfxCursorFrame(kGfxPointer, px, py, WHITE, 2, 0, 0, 0.0f, 1.0f);
    DrawGfxCursorFrame(kGfxItemIcons, px + 5, py + 1, WHITE, gHeldItem.item->iconFrame, 0, 0, 0.0f, 1.0f);
    if (StepDropHold(cs.dropHold, SecondaryHeld())) {
        DropSheetItem(gHeldItem, GetPartyFloorPlace());
    } else if (cs.dropHold > 0) {
        DrawFireCircleMarker(px + 26, py + 4, static_cast<uint8_t>(cs.dropHold / 8));
    }
}

// Step 25 in focus mode: the first that applies of the two panels, the two completions and the markers.
void RunFocusTail() {
    SheetUiState& ui = gSheetUi;
    Character* c = gSheetMember;
    const int slot = ui.equipmentFocus;
    const int cell = ui.backpackFocus;
    const bool slotFocused = ui.focusArea == 4 && slot >= 0 && slot < kEquipSlotCount;
    const bool cellFocused = ui.focusArea == 3 && cell >= 0 && cell < kBackpackSize;
    const SheetPoint mark = slotFocused ? kSheetEquipFocusMarks[slot] : SheetPoint{0, 0};
    const int cellX = 412 + 30 * (cell % 8), cellY = 200 + 30 * (cell / 8);
    if (slotFocused && ui.infoHeld && c->equipment[slot].item) {
        ShowItemInfo(c->equipment[slot], mark.x, mark.y + 30);
    } else if (cellFocused && ui.infoHeld && gParty.backpack[cell].item) {
        ShowItemInfo(gParty.backpack[cell], 388 + 30 * (cell % 8), 228 + 30 * (cell / 8));
    } else if (slotFocused && ui.unequipHold >= kSheetHoldFrames) {
        ui.unequipHold = 0;
        UnequipToBackpack(c, slot, gParty.backpack);
    } else if (cellFocused && ui.equipHold >= kSheetHoldFrames) {
        EquipSheetItemFromBackpack(c, gParty.backpack[cell]);
    } else if (slotFocused && ui.unequipHold >= 1) {
        DrawFireCircleMarker(mark.x + 26, mark.y + 4, static_cast<uint8_t>(ui.unequipHold / 4));
    } else if (cellFocused && ui.equipHold >= 1) {
        DrawFireCircleMarker(cellX, cellY, static_cast<uint8_t>(ui.equipHold / 4));
    } else if (cellFocused && gCharacterSheet.dropHold >= 1 && gCharacterSheet.dropHold < kDropHoldFrames) {
        DrawFireCircleMarker(cellX, cellY, static_cast<uint8_t>(gCharacterSheet.dropHold / 8));
    }
}

// Step 20: name and profession, experience.
void DrawHeader() {
    const Character& c = *gSheetMember;
    char text[64];
    std::snprintf(text, sizeof text, "%s (%s)", c.name, GetClassName(c.characterClass));
    DrawText(FONT_PIXELPLAY, text, 98, 14, 1.0f, kSheetText);
    DrawText(FONT_5X7, GetText(gLanguage, "xpABB"), 127, 37, 1.0f, kSheetText);
    std::snprintf(text, sizeof text, "%u (%d)", static_cast<unsigned>(c.experience),
                  static_cast<int>(GetExperienceToNextLevel(&c)));
    DrawText(FONT_5X7, text, 209, 37, 1.0f, kSheetText);
}

// Step 21: the level-up gain being shown, then the attribute grid.
void RunGainsAndAttributes() {
    Character* c = gSheetMember;
    LevelUpGain& gain = gCharacterSheet.gain;
    StartNextLevelUpGain(c, &gain);
    if (gain.kind != kGainNone) {
        const int a = LevelUpGainAlpha(gain.frame);
        const int textAlpha = 2 * a < 0 ? 0 : (2 * a > 255 ? 255 : 2 * a);
        const Color textColour{255, 255, 255, static_cast<uint8_t>(textAlpha)};
        const int rise = gain.frame / 4;
        char text[16];
        if (gain.kind >= 0 && gain.kind < kAttributeCount) {
            const Point at = kGainPlaces[gain.kind];
            DrawPicture(gPics.statGlow, at.x, at.y, Color{255, 255, 255, static_cast<uint8_t>(a < 0 ? 0 : a)});
            DrawText(FONT_5X7, "+1", at.x + 60, at.y - rise, 1.0f, textColour);
        } else if (gain.kind >= kGainHitPoints && gain.kind <= kGainMana) {
            const Point at = kPoolGainPlaces[gain.kind - kGainHitPoints];
            std::snprintf(text, sizeof text, "+%d", static_cast<int>(gain.amount));
            DrawText(FONT_5X7, text, at.x, at.y - rise, 1.0f, textColour);
        }
        AdvanceLevelUpGain(c, &gain);
    }
    char text[16];
    for (const SheetAttributeCell& cell : kSheetAttributeCells) {
        DrawText(FONT_5X7, GetAttributeLabel(cell.attribute), cell.nameX, cell.top, 1.0f, kSheetText);
        std::snprintf(text, sizeof text, "%d", c->attributes[cell.attribute]);
        DrawText(FONT_5X7, text, cell.valueRight, cell.top, 1.0f, kSheetText, 0, 1);
    }
}

// Step 23: Done, offered only with the pointer empty and the book closed. True when it closed the sheet.
bool RunDone() {
    UiButton* done = gButtons.done;
    if (!IsHeld() && !BookOpen()) {
        if (done->state != BUTTON_PRESSED || IsPointerLive()) UpdateUiButton(done);
        if (Clicked(done)) {
            CloseCharacterSheet();
            return true;
        }
    } else {
        done->state = BUTTON_NORMAL;
    }
    DrawUiButtonOrFallback(done, "X", FONT_3X6);
    if (Gamepad() && FocusMode()) DrawPadGlyphCell(580, 11, done->state == BUTTON_PRESSED ? 86 : 85);
    return false;
}

// Step 24: the profession's book over the sheet.
void RunSpellbookOverlay() {
    if (!BookOpen()) return;
    const int index = SheetBookIndex(gSheetMember->characterClass);
    const SpriteImage* book = index >= 0 ? LoadedOrNull(gPics.books[index]) : nullptr;
    const int width = book ? book->texture.width : kSpellbookWidth;
    const int height = book ? book->texture.height : kSpellbookHeight;
    const int x = kScreenWidth / 2 - width / 2;
    const int y = kScreenHeight / 2 - height / 2;
    DrawSpriteFrame(book, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    DrawSpellbook(gSheetMember, x, y);
    if (!Gamepad() || !FocusMode()) return;
    if (gSpellbook.page > 1) DrawPadGlyphLeftBumper(x + 1, y + 186, 0);
    if (gSpellbook.page < 5) DrawPadGlyphRightBumper(x + 298, y + 186, 0);
}

// Step 26: the status line in a warn frame, in the info-window font.
void DrawStatusLine() {
    if (gStatusToast.frames <= 0) return;
    struct FontRow {
        GameFontId font;
        float spacing;
        int offset;
    };
    const FontRow row = gSettings.infoWindowFont == 1   ? FontRow{FONT_5X7, 1.0f, 4}
                        : gSettings.infoWindowFont == 2 ? FontRow{FONT_7X12, 1.0f, 4}
                                                        : FontRow{FONT_3X6, 1.0f, 5};
    const Font font = UsableFont(GetGameFont(row.font));
    const float size = static_cast<float>(GameFontSize(row.font));
    const Vector2 m = MeasureTextEx(font, gStatusToast.text, size, row.spacing);
    const int width = static_cast<int>(m.x + m.y + 6);
    const int top = static_cast<int>(311 - m.y);
    DrawWarnWindowFrame(334 - width / 2, top, width, static_cast<int>(m.y + 6));
    DrawTextAligned(font, gStatusToast.text, 335, top + row.offset, static_cast<int>(size), row.spacing,
                    kStatusLineColour, 1, 0, 0);
}

bool EnterHeld() { return IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER); }
bool EnterReleased() { return IsKeyReleased(KEY_ENTER) || IsKeyReleased(KEY_KP_ENTER); }

// Step 29, after presenting: Escape, pad B or (keyboard) Enter released.
void RunClosingKeys() {
    const bool byPadHandler = gCharacterSheet.closeBookByPad != 0;
    gCharacterSheet.closeBookByPad = 0;
    if (IsKeyReleased(KEY_ESCAPE)) {
        if (BookOpen()) {
            CloseSheetSpellbook(false);
        } else {
            CloseCharacterSheet();
        }
        return;
    }
    if (IsGamepadAvailable(0) && IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        if (BookOpen()) {
            CloseSheetSpellbook(true);
        } else if (!byPadHandler) {
            CloseCharacterSheet();
        }
        return;
    }
    if (gInput.device == INPUT_KEYBOARD && !BookOpen() && !IsHeld()) {
        if (EnterHeld()) gButtons.done->state = BUTTON_PRESSED;
        if (EnterReleased()) CloseCharacterSheet();
    }
}

}  // namespace

void CloseSheetSpellbook(bool resetPages) {
    gSpellbook.open = 0;
    gSpellbook.chosenLeft = gSpellbook.chosenRight = -1;
    gSpellbook.leftCursor = gSpellbook.rightCursor = -1;
    for (UiButton* b : {gSpellbookWidgets.close, gSpellbookWidgets.next, gSpellbookWidgets.prev}) {
        if (b) b->state = BUTTON_NORMAL;
    }
    if (resetPages) ResetSpellbookPages();
}

bool CanOpenSheetSpellbook(const Character* member) {
    return member && SheetBookIndex(member->characterClass) >= 0 && (member->manaMax > 0 || member->spellPoints > 0);
}

bool OpenSheetSpellbook() {
    if (!CanOpenSheetSpellbook(gSheetMember)) return false;
    OpenSpellbookOf(gSheetMember);
    return true;
}

void SelectSheetSkillTab(int tab) { SelectSkillPage(gButtons.tabs, tab); }

void ShowPreviousMemberSheet() {
    ShowMemberAt(StepSheetMemberIndex(FindSheetMemberIndex(&gParty, gSheetMember), -1));
}

void ShowNextMemberSheet() { ShowMemberAt(StepSheetMemberIndex(FindSheetMemberIndex(&gParty, gSheetMember), +1)); }

void OpenCharacterSheet() {
    ++gCharacterSheet.openCount;
    gCharacterSheet.dropSlide = 0.0f;
    EnsureGfxLoaded(kGfxDropTarget);
    IdentifySheetItems(&gParty);
    ResetSheetUiState();
    gCharacterSheet.gain = LevelUpGain{kGainNone, 0, 0};
    gCharacterSheet.closeBookByPad = 0;
    gCharacterSheet.dropHold = gCharacterSheet.craftHold = gCharacterSheet.potLatch = 0;
    gCharacterSheet.craftDone = gCharacterSheet.craftByKey = gCharacterSheet.shiftWithTab = 0;
    if (gLoaded) UnloadCharacterSheet();
    LoadPictures();
    MakeButtons();
    SetSheetQuantityTagPicture(LoadedOrNull(gPics.quantityTag));
    gLoaded = 1;
}

void UnloadCharacterSheet() {
    if (!gLoaded) return;
    rlDrawRenderBatchActive();
    for (const PictureEntry& e : kPictureEntries) UnloadPicture(&(gPics.*e.picture));
    for (int i = 0; i < 3; ++i) {
        UnloadPicture(&gPics.bars[i]);
        UnloadPicture(&gPics.books[i]);
    }
    for (auto& frames : gPics.areaHighlights) {
        for (SpriteImage& s : frames) UnloadPicture(&s);
    }
    FreeButtons();
    // The book's buttons are the game screen's, lent while the sheet is open.
    gSpellbookWidgets = SpellbookWidgets{};
    gSpellbook.open = 0;
    SetSheetQuantityTagPicture(nullptr);
    UnloadGfxIfSourced(kGfxDropTarget);
    gLoaded = 0;
}

bool IsCharacterSheetLoaded() { return gLoaded != 0; }

void CloseCharacterSheet() {
    UnloadCharacterSheet();
    gSheetMember = nullptr;
    gGameState = STATE_IN_GAME;
}

void UpdateCharacterSheet() {
    if (gStatusToast.frames > 0) --gStatusToast.frames;
    if (!gSheetMember) return;
    KeepMouseWithDropKey();
    RunLatches();
    if (gInput.cursor.active) UpdateVirtualCursor();
    BeginScreenTarget();
    ClearBackground(BLACK);
    // Without its background the sheet still works on black, so the player is never stranded.
    DrawPicture(gPics.background, 0, 0);
    RunDeviceInput();
    RunHotSpots();
    RunTabs();
    RunPortrait();
    DrawBars();
    DrawNumbers();
    RunSkillRows();
    DrawItems();
    DrawHeader();
    RunGainsAndAttributes();
    RunItemStep();
    if (RunDone()) return;
    RunSpellbookOverlay();
    RunDropTargetAndPointer();
    if (!IsPointerLive() && FocusMode()) RunFocusTail();
    DrawStatusLine();
    if (!BookOpen() && !IsHeld()) {
        DrawSheetTooltip();
    } else {
        gSheetUi.hoverKey = -1;
    }
    PresentScreenFrame();
    RunClosingKeys();
}

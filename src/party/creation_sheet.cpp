// The creation sheet: portrait, bars, attributes and their picks, skill pages with plus and minus, the
// starting kit, the Done button and the spellbook overlay, updated and drawn in one pass.
#include "party/creation_sheet.h"

#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "party/item_info_panel.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/text_table.h"
#include "party/armor_rules.h"
#include "party/name_box.h"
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
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"

// Updates and draws the creation sheet in one pass. EnterCreationSheet starts a character and
// loads pictures, then the buttons that point at them; UpdateCreationSheet runs each frame, and
// its steps both handle and paint their part, later ones on top of earlier ones. The character is
// in gCreationRecord, the backpack and gold in gScratchParty, the item on the pointer in
// gHeldItem, and focus, holds and latches in gSheetUi. UnloadCreationSheet takes back every
// picture and button.
CreationSheetButtons gCreationButtons;

namespace {

constexpr int kGfxItemIcons = 138;
constexpr int kGfxPointer = 2;
constexpr int kGfxFocusCursor = 49;
constexpr Color kBarShade{1, 1, 1, 155};
constexpr int kBarX = 19;
constexpr int kBarY[3] = {82, 100, 118};
constexpr int kBarNumberY[3] = {88, 107, 125};
constexpr int kSpellPointTagX = 607;
constexpr int kSpellPointTagY = 95;
constexpr int kDoneX = 596, kDoneY = 14, kDoneWidth = 22, kDoneHeight = 11;

struct Point {
    int x, y;
};
// Focus areas: highlight origin, left- and right-trigger glyphs.
struct AreaPlaces {
    Point highlight, leftTrigger, rightTrigger;
};
// Indexed by focusArea - 1. Area 1 is the portrait, 2 the skill page, 3 the backpack and 4 the
// equipment.
constexpr AreaPlaces kAreaPlaces[kSheetFocusAreas] = {
    {{11, 4}, {3, 3}, {366, 3}},
    {{10, 168}, {3, 165}, {281, 165}},
    {{301, 175}, {414, 178}, {608, 178}},
    {{384, 4}, {396, 0}, {554, 0}},
};
// Glow places of the attribute picks, by Attribute.
constexpr Point kPickPlaces[kAttributeCount] = {{123, 50}, {123, 78}, {205, 50}, {205, 64},
                                                {123, 64}, {287, 50}, {205, 78}, {287, 64}};

constexpr int kStatGlowCount = 8;
// The number pairs of the glow file names: {1, 2} loads cc-statr1-2.png.
constexpr int kStatGlowNames[kStatGlowCount][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}};
constexpr const char* kResistancePictures[kElementCount] = {"cc-res-elec.png", "cc-res-fire.png", "cc-res-ice.png",
                                                            "cc-res-mag.png", "cc-res-pois.png"};

// Buttons, the spellbook widgets and the record's portrait point into this storage, so it must
// stay in place while the sheet is loaded. UnloadCreationSheet lists the members by hand; a
// picture added here needs a line there.
struct Pictures {
    SpriteImage portraits[kMaxPortraitPictures];
    int portraitCount;
    SpriteImage background, bars[3], magicOn, potionOn, tabs, portraitArrows, lockSlot, quantityTag, plusMinus;
    SpriteImage resistances[kElementCount];
    SpriteImage skillPictures[10];
    SpriteImage statGlows[kStatGlowCount];
    SpriteImage done, books[3], spellIcons, closeBook, nextPage, prevPage, learnLeft, learnRight;
    SpriteImage spellLeft[kSpellbookRows], spellRight[kSpellbookRows];
    SpriteImage areaHighlights[kSkillAreaCount][5];
};

Pictures gPics;
CreationSheetButtons& gButtons = gCreationButtons;
uint8_t gLoaded = 0;

bool IsHeld() { return gHeldItem.item != nullptr; }
// Most steps ask this before updating their buttons, so the sheet under the spellbook or the name
// box is still drawn but does not react.
bool NoPopup() { return !gSpellbook.open && !gSheetUi.nameBoxOpen; }
bool Gamepad() { return gInput.device == INPUT_GAMEPAD; }
// True when keys or pad move a focus over the sheet. The mouse and the virtual pointer both turn
// it off, and the focus cursors and glyphs with it.
bool FocusMode() {
    return (gInput.device == INPUT_KEYBOARD || gInput.device == INPUT_GAMEPAD) && !gInput.cursor.active;
}
// A pressed button still counts as hovered, so its highlight stays on while the button is held
// down.
bool Hovered(const UiButton* b) { return b->state == BUTTON_HOVER || b->state == BUTTON_PRESSED; }

void Load(SpriteImage* s, const char* archive, const char* name, uint8_t kind = SPRITE_SINGLE, int w = 0, int h = 0) {
    LoadSpriteImageFromArchive(s, kind, archive, name, w, h);
}

// A picture that failed to load becomes a null sprite, which the drawing steps test for to paint a
// substitute. The three numbers are the sheet cells for normal, hover and pressed.
UiButton* NewSheetButton(int x, int y, int w, int h, const SpriteImage& sheet, int normal, int hover, int pressed) {
    return NewUiButton(x, y, w, h, LoadedOrNull(sheet), static_cast<int8_t>(normal), static_cast<int8_t>(hover),
                       static_cast<int8_t>(pressed), nullptr, 0, -1);
}

// A button without a picture: only its state is used, and the caller draws whatever should show.
UiButton* NewHotSpot(int x, int y, int w, int h) { return NewUiButton(x, y, w, h, nullptr, 0, 1, 2, nullptr, 0, -1); }

void LoadPictures() {
    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    Pictures& p = gPics;
    p.portraitCount = LoadPortraitPictures(p.portraits, kMaxPortraitPictures);
    Load(&p.background, gui, "cc-charscr.png");
    Load(&p.bars[0], gui, "cc-hp-full.png");
    Load(&p.bars[1], gui, "cc-st-full.png");
    Load(&p.bars[2], gui, "cc-mp-full.png");
    Load(&p.magicOn, gui, "cc-magic-on.png");
    Load(&p.potionOn, gui, "cc-potionon.png");
    Load(&p.tabs, gui, "cc-tabs.png", SPRITE_SHEET, 66, 20);
    Load(&p.portraitArrows, gui, "cc-portrsel.png", SPRITE_SHEET, 14, 10);
    Load(&p.lockSlot, gui, "cc-lockslot.png");
    Load(&p.quantityTag, gui, "cc-qtytag.png");
    Load(&p.plusMinus, gui, "cc-plminbut.png", SPRITE_SHEET, 9, 9);
    for (int e = 0; e < kElementCount; ++e) Load(&p.resistances[e], gui, kResistancePictures[e]);
    char name[40];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, "cc-skill%d.png", i + 1);
        Load(&p.skillPictures[i], gui, name);
    }
    for (int i = 0; i < kStatGlowCount; ++i) {
        std::snprintf(name, sizeof name, "cc-statr%d-%d.png", kStatGlowNames[i][0], kStatGlowNames[i][1]);
        Load(&p.statGlows[i], gui, name);
    }
    Load(&p.done, gui, "gfx-donebtn.png", SPRITE_SHEET, 22, 11);
    for (int i = 0; i < 3; ++i) Load(&p.books[i], gui, kSheetBookPictures[i]);
    Load(&p.spellIcons, gui, "gfx-spico_sm.png", SPRITE_SHEET, 10, 10);
    Load(&p.closeBook, gui, "gfx-closebk.png", SPRITE_SHEET, 11, 12);
    Load(&p.nextPage, gui, "gfx-sbnext.png", SPRITE_SHEET, 18, 18);
    Load(&p.prevPage, gui, "gfx-sbprev.png", SPRITE_SHEET, 18, 18);
    Load(&p.learnLeft, gui, "gfx-learn-l.png", SPRITE_SHEET, 39, 19);
    Load(&p.learnRight, gui, "gfx-learn-r.png", SPRITE_SHEET, 39, 19);
    for (int i = 0; i < kSpellbookRows; ++i) {
        std::snprintf(name, sizeof name, "gfx-spell-l%d.png", i + 1);
        Load(&p.spellLeft[i], gui, name, SPRITE_SHEET, 121, 13);
        std::snprintf(name, sizeof name, "gfx-spell-r%d.png", i + 1);
        Load(&p.spellRight[i], gui, name, SPRITE_SHEET, 121, 13);
    }
    for (int area = 0; area < kSkillAreaCount; ++area) {
        for (int frame = 0; frame < 5; ++frame) {
            std::snprintf(name, sizeof name, "cc-ar%d-%d.png", area + 1, frame + 1);
            Load(&p.areaHighlights[area][frame], gui, name);
        }
    }
}

// Must run after LoadPictures, because the sprite pointers are taken here and a picture loaded
// later would not reach its button.
void MakeButtons() {
    CreationSheetButtons& b = gButtons;
    b.done = NewSheetButton(kDoneX, kDoneY, kDoneWidth, kDoneHeight, gPics.done, 0, 1, 2);
    for (int k = 0; k < kSkillAreaCount; ++k) {
        // The tab sheet holds one row of cells per state, four tabs wide: tab 1 uses cells 1, 5
        // and 9. The disabled cell equals the pressed one, so the tab of the shown page looks
        // pushed in.
        UiButton* tab = NewSheetButton(15 + 66 * k, 179, 66, 20, gPics.tabs, k, k + 4, k + 8);
        tab->disabledFrame = static_cast<int8_t>(k + 8);
        // The first tab starts disabled because the sheet opens on the first skill page.
        tab->disabled = k == 0 ? 1 : 0;
        b.tabs[k] = tab;
    }
    // Up and down arrows alternate in the picture, hence the steps of two.
    b.portraitUp = NewSheetButton(36, 6, 14, 10, gPics.portraitArrows, 0, 2, 4);
    b.portraitDown = NewSheetButton(36, 68, 14, 10, gPics.portraitArrows, 1, 3, 5);
    b.potSpot = NewHotSpot(318, 314, 32, 30);
    b.bookSpot = NewHotSpot(558, 96, 60, 66);
    for (int s = 0; s < kEquipSlotCount; ++s) {
        b.equipSpots[s] = NewHotSpot(kSheetEquipSpots[s].x, kSheetEquipSpots[s].y, 24, 24);
    }
    for (int i = 0; i < kBackpackSize; ++i) {
        // Eight cells to a row, 30 pixels apart: cell 10 is column 2 of row 1, at 448, 228. The
        // icons and focus marks below repeat this layout and have to move with it.
        b.backpackSpots[i] = NewHotSpot(388 + 30 * (i % 8), 198 + 30 * (i / 8), 24, 24);
    }
    for (int area = 0; area < kSkillAreaCount; ++area) {
        // Only rows the area really has get buttons; loops over these arrays for drawing must use
        // the same row count.
        for (int row = 0; row < GetSkillRowCount(area); ++row) {
            const int y = kSheetSkillRowTop + kSheetSkillRowStep * row;
            b.minus[area][row] = NewSheetButton(226, y, 9, 9, gPics.plusMinus, 0, 2, 4);
            b.plus[area][row] = NewSheetButton(259, y, 9, 9, gPics.plusMinus, 1, 3, 5);
        }
    }
    SpellbookWidgets& w = gSpellbookWidgets;
    for (int i = 0; i < kSpellbookRows; ++i) {
        // Made at 0, 0 because the book's corner is worked out only when RunSpellbookOverlay draws
        // it.
        w.left[i] = NewSheetButton(0, 0, 121, 13, gPics.spellLeft[i], 0, 1, 1);
        w.right[i] = NewSheetButton(0, 0, 121, 13, gPics.spellRight[i], 0, 1, 1);
    }
    const char* learn = GetText(gLanguage, "learnTXT");
    for (UiButton** slot : {&w.learnLeft, &w.learnRight}) {
        // The address of the widget tells left from right, so one loop body can build both
        // buttons.
        const SpriteImage& sheet = slot == &w.learnLeft ? gPics.learnLeft : gPics.learnRight;
        UiButton* button = NewUiButton(0, 0, 41, 21, LoadedOrNull(sheet), 0, 1, 2, learn, 0, -1);
        button->font = &gFonts[FONT_3X6];
        button->fontSize = GameFontSize(FONT_3X6);
        button->captionNormal = button->captionActive = button->captionDisabled = kSheetLearnCaption;
        *slot = button;
    }
    w.close = NewSheetButton(0, 0, 11, 12, gPics.closeBook, 0, 1, 2);
    w.next = NewSheetButton(0, 0, 18, 18, gPics.nextPage, 0, 1, 2);
    w.prev = NewSheetButton(0, 0, 18, 18, gPics.prevPage, 0, 1, 2);
    w.icons = LoadedOrNull(gPics.spellIcons);
}

Font SheetFont(GameFontId id) { return GetGameFont(id); }

void DrawText(GameFontId id, const char* text, int x, int y, float spacing, Color colour, uint8_t centre = 0,
              uint8_t right = 0) {
    DrawTextAligned(SheetFont(id), text, x, y, GameFontSize(id), spacing, colour, centre, 0, right);
}

void DrawItemIcon(const ItemSlot& slot, int x, int y) {
    if (slot.item) DrawGfxFrame(kGfxItemIcons, x, y, WHITE, slot.item->iconFrame, 0, 0, 0.0f, 1.0f);
}

// Step 6: the crafting-pot and spellbook hot spots.
void RunHotSpots() {
    // With an item held or a popup open the spots are not updated and keep their last state,
    // though the highlights below are still drawn from it.
    const bool active = NoPopup() && !IsHeld();
    // A class without a spellbook picture has no book to open, so its spot neither glows nor
    // reacts.
    const bool hasBook = GetSpellbookPictureName(gCreationRecord.characterClass) != nullptr;
    if (active) {
        UpdateUiButton(gButtons.potSpot);
        if (hasBook) UpdateUiButton(gButtons.bookSpot);
    }
    if (Hovered(gButtons.potSpot)) DrawSpriteFrame(LoadedOrNull(gPics.potionOn), 306, 178, WHITE, 0, 0, 0, 0.0f, 1.0f);
    if (hasBook && Hovered(gButtons.bookSpot)) {
        DrawSpriteFrame(LoadedOrNull(gPics.magicOn), 548, 85, WHITE, 0, 0, 0, 0.0f, 1.0f);
    }
    if (active && hasBook && gButtons.bookSpot->state == BUTTON_CLICKED) {
        // The click is used up here; left in place, it could open the book again on a later frame
        // in which the button is not updated.
        gButtons.bookSpot->state = BUTTON_NORMAL;
        OpenCreationSpellbook();
    }
}

// Step 7: the skill-area tabs.
void RunTabs() {
    // All tabs are updated before any is drawn, so a page change shows on the old and the new tab
    // in the same frame.
    for (int k = 0; k < kSkillAreaCount; ++k) {
        UiButton* tab = gButtons.tabs[k];
        if (NoPopup()) UpdateUiButton(tab);
        // Pages are counted from 1 while tabs are counted from 0. The page changes when the tab
        // goes down, without waiting for the release.
        if (tab->state == BUTTON_PRESSED) SelectCreationSkillPage(k + 1);
    }
    for (int k = 0; k < kSkillAreaCount; ++k) {
        UiButton* tab = gButtons.tabs[k];
        if (tab->sprite) {
            DrawUiButton(tab, 255, 0);
        } else {
            // The substitute has no disabled look of its own, so the shown page's tab is painted
            // as pressed.
            DrawFallbackButton(tab->x, tab->y, tab->width, tab->height, tab->disabled ? static_cast<uint8_t>(BUTTON_PRESSED) : tab->state,
                               false, nullptr, FONT_5X7);
        }
        DrawText(FONT_5X7, kSheetTabCaptions[k], tab->x + tab->width / 2, tab->y + 7, 1.0f, kSheetTabCaption, 1);
    }
    if (Gamepad() && FocusMode() && gSheetUi.focusArea == 2 && NoPopup()) {
        const UiButton* tab = gButtons.tabs[gSheetUi.skillPage - 1];
        DrawPadGlyphCell(tab->x - 2, tab->y + tab->height - 13, 118);
        DrawPadGlyphCell(tab->x + tab->width - 14, tab->y + tab->height - 13, 130);
    }
}

// Step 8: the portrait and its arrows.
void RunPortrait() {
    DrawSpriteFrame(gCreationRecord.portraitPicture, 19, 18, WHITE, 0, 0, 0, 0.0f, 1.0f);
    if (Gamepad() && FocusMode() && gSheetUi.focusArea == 1) DrawPadGlyphCell(20, 50, 99);
    UiButton* up = gButtons.portraitUp;
    UiButton* down = gButtons.portraitDown;
    if (NoPopup()) {
        UpdateUiButton(up);
        UpdateUiButton(down);
    }
    DrawUiButton(up, 255, 0);
    DrawUiButton(down, 255, 0);
    // The portrait has been drawn above, so a step made here becomes visible on the next frame.
    if (up->state == BUTTON_CLICKED) StepCreationPortrait(-1);
    if (down->state == BUTTON_CLICKED) StepCreationPortrait(+1);
}

// Step 9: Hit Point, Stamina and Mana bars.
void DrawBars() { DrawSheetBars(gCreationRecord, gPics.bars); }

// Steps 10 to 13: locked slots, level, gold, resistances and armour class.
void DrawNumbers() { DrawSheetNumbers(gCreationRecord, gScratchParty.gold, gPics.lockSlot); }

// Step 15: the rows of the shown skill page with their plus and minus.
void RunSkillRows() {
    // The page counts from 1 and the areas from 0; a page outside the range draws no rows.
    const int area = gSheetUi.skillPage - 1;
    if (area < 0 || area >= kSkillAreaCount) return;
    if (FocusMode() && gSheetUi.focusArea == 2) {
        // Row 0 (none, after a page change) is shown on the first row; the next down goes there.
        const int row = gSheetUi.skillRow < 1 ? 1 : gSheetUi.skillRow;
        // Brightness follows the pulse of the area highlight: frame 4 gives 100 for the colour and
        // the alpha.
        const uint8_t grey = static_cast<uint8_t>(25 * gSheetUi.highlightFrame);
        DrawRectOutline(238, 188 + kSheetSkillRowStep * row, 18, 13, Color{grey, grey, grey, grey});
        if (Gamepad()) DrawPadGlyphCell(269, 186 + kSheetSkillRowStep * row, 99);
    }
    char text[16];
    for (int row = 0; row < GetSkillRowCount(area); ++row) {
        const int y = kSheetSkillRowTop + kSheetSkillRowStep * row;
        const bool open = IsCreationSkillRowOpen(&gCreationRecord, area, row);
        DrawText(FONT_5X7, GetSkillName(area, row), 26, y, 1.0f, open ? kSheetText : kSheetDimText);
        // A closed row shows only its dimmed name, without a value or buttons.
        if (!open) continue;
        uint8_t* skill = FindSkillValue(&gCreationRecord, area, row);
        std::snprintf(text, sizeof text, "%d", skill ? *skill : 0);
        DrawText(FONT_3X6, text, 247, y + 1, 1.0f, kSheetText, 1);
        // A reference, so the two calls below keep this row's count of points added on this visit
        // up to date.
        uint8_t& added = gSheetUi.pointsAdded[area][row];
        UiButton* minus = gButtons.minus[area][row];
        UiButton* plus = gButtons.plus[area][row];
        // Minus exists only where this visit added something, so skill the class came with cannot
        // be sold from here.
        if (added > 0) {
            if (NoPopup()) UpdateUiButton(minus);
            DrawUiButton(minus, 255, 0);
            if (!minus->sprite) DrawText(FONT_5X7, "-", minus->x + 4, minus->y + 1, 1.0f, kSheetText, 1);
            if (minus->state == BUTTON_CLICKED) LowerSkillRow(&gCreationRecord, area, row, &added);
        }
        // Read after the minus was handled: a point given back just above already brings up the
        // plus in the same frame. The number was drawn earlier and follows one frame later.
        if (gCreationRecord.skillPoints[area] > 0) {
            if (NoPopup()) UpdateUiButton(plus);
            DrawUiButton(plus, 255, 0);
            if (!plus->sprite) DrawText(FONT_5X7, "+", plus->x + 4, plus->y + 1, 1.0f, kSheetText, 1);
            if (plus->state == BUTTON_CLICKED) RaiseSkillRow(&gCreationRecord, area, row, &added);
        }
    }
}

// The hints keep pointers to their colours, so actionColour has to stay alive until the bar is
// drawn.
void DrawItemHints(const char* actionKey, const Color& actionColour) {
    PadHintList hints{};
    hints[0] = PadHint{97, GetText(gLanguage, actionKey), &actionColour};
    hints[1] = PadHint{109, GetText(gLanguage, "infoTXT"), &kSheetText};
    DrawPadHintBar(385, 339, 241, GetGameFont(FONT_5X7), hints);
}

// Step 17's tail: the equipment focus cursor and its pad hints.
void DrawEquipmentFocus() {
    const int slot = gSheetUi.equipmentFocus;
    // The range test comes before the slot is used as an index, since the focus may stand on no
    // slot.
    if (!FocusMode() || gSheetUi.focusArea != 4 || slot < 0 || slot >= kEquipSlotCount) return;
    DrawSheetFocusCursor(kSheetEquipFocusMarks[slot].x + 1, kSheetEquipFocusMarks[slot].y + 1);
    if (Gamepad() && gCreationRecord.equipment[slot].item && !gSpellbook.open) DrawItemHints("unequipTXT", kSheetText);
}

// Step 19's tail: the backpack focus cursor and its pad hints.
void DrawBackpackFocus() {
    const int cell = gSheetUi.backpackFocus;
    if (!FocusMode() || gSheetUi.focusArea != 3 || cell < 0 || cell >= kBackpackSize) return;
    DrawSheetFocusCursor(386 + 30 * (cell % 8), 196 + 30 * (cell / 8));
    const ItemDef* item = gScratchParty.backpack[cell].item;
    // The hints give way once an equip hold has begun, when RunFocusTail draws its progress
    // marker.
    if (Gamepad() && item && !gSpellbook.open && gSheetUi.equipHold < 1) {
        // An item that cannot be worn keeps its equip hint, but in grey.
        DrawItemHints("equipTXT", IsEquippableCategory(item) ? kSheetText : kSheetHintGrey);
    }
}

// Steps 16 to 19: points left, equipment and backpack with their stack counts.
void DrawPointsAndItems() {
    const Character& c = gCreationRecord;
    for (int area = 0; area < kSkillAreaCount; ++area) {
        if (c.skillPoints[area] > 0) DrawSheetQuantityTag(c.skillPoints[area], kSheetPointTagX[area], 177);
    }
    if (c.spellPoints > 0) DrawSheetQuantityTag(c.spellPoints, kSpellPointTagX, kSpellPointTagY);
    // Icons are painted in this order, not by slot number, so where two overlap the later one is
    // on top.
    constexpr int kIconOrder[kEquipSlotCount] = {EQUIP_HELM,    EQUIP_UPPER_ARMOR, EQUIP_LOWER_ARMOR, EQUIP_SHOES,
                                                 EQUIP_WEAPON,  EQUIP_SHIELD,      EQUIP_GLOVES,      EQUIP_RING_1,
                                                 EQUIP_RING_2,  EQUIP_NECKLACE,    EQUIP_MISSILES,    EQUIP_SECOND_SHIELD};
    for (int slot : kIconOrder) DrawItemIcon(c.equipment[slot], kSheetEquipIcons[slot].x, kSheetEquipIcons[slot].y);
    DrawEquipmentFocus();
    // Of the worn items, only the weapon and the missiles show a stack count, and only above 1.
    if (c.equipment[EQUIP_WEAPON].count > 1) DrawSheetQuantityTag(c.equipment[EQUIP_WEAPON].count, 420, 72);
    if (c.equipment[EQUIP_MISSILES].count > 1) DrawSheetQuantityTag(c.equipment[EQUIP_MISSILES].count, 541, 22);
    for (int i = 0; i < kBackpackSize; ++i) {
        const ItemSlot& slot = gScratchParty.backpack[i];
        if (!slot.item) continue;
        const int col = i % 8, row = i / 8;
        DrawItemIcon(slot, 388 + 30 * col, 198 + 30 * row);
        if (slot.count > 1) DrawSheetQuantityTag(slot.count, 401 + 30 * col, 194 + 30 * row);
    }
    DrawBackpackFocus();
}

// Steps 20 and 21: the names, experience, the pick being shown and the attributes.
void DrawIdentityAndAttributes() {
    Character& c = gCreationRecord;
    char text[64];
    std::snprintf(text, sizeof text, "%s %s", GetRaceName(c.race), GetClassName(c.characterClass));
    DrawText(FONT_PIXELPLAY, text, 98, 14, 1.0f, kSheetText);
    DrawText(FONT_5X7, GetText(gLanguage, "xpABB"), 127, 37, 1.0f, kSheetText);
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(c.experience));
    DrawText(FONT_5X7, text, 209, 37, 1.0f, kSheetText);

    PickAnimation& pick = gSheetUi.pick;
    // Start, draw, advance: a new pick is drawn as frame 1 before AdvancePick raises the
    // attribute. The attributes are printed after that, so the new number appears together with
    // the first glow.
    StartNextPick(&c, &pick);
    // A queue entry past the attributes has no place in kPickPlaces, so nothing is drawn for it,
    // but AdvancePick still runs its frames out and lets the next pick start.
    if (pick.attribute >= 0 && pick.attribute < kAttributeCount) {
        const Point at = kPickPlaces[pick.attribute];
        const int a = PickGlowAlpha(pick.frame);
        DrawSpriteFrame(LoadedOrNull(gPics.statGlows[0]), at.x, at.y, Color{255, 255, 255, static_cast<uint8_t>(a)}, 0, 0, 0,
                        0.0f, 1.0f);
        const int plusAlpha = 2 * a > 255 ? 255 : 2 * a;
        // The text floats up one pixel every four frames, 15 pixels by frame 60, at twice the
        // alpha of the glow.
        DrawText(FONT_5X7, "+1", at.x + 60, at.y - pick.frame / 4, 1.0f,
                 Color{kSheetPickPlus.r, kSheetPickPlus.g, kSheetPickPlus.b, static_cast<uint8_t>(plusAlpha)});
    }
    AdvancePick(&c, &pick);
    for (const SheetAttributeCell& cell : kSheetAttributeCells) {
        DrawText(FONT_5X7, GetAttributeLabel(cell.attribute), cell.nameX, cell.top, 1.0f, kSheetText);
        std::snprintf(text, sizeof text, "%d", c.attributes[cell.attribute]);
        DrawText(FONT_5X7, text, cell.valueRight, cell.top, 1.0f, kSheetText, 0, 1);
    }
}

// Step 22: the item under the pointer.
void UpdateHover() {
    // Cleared every frame before the search, so an item that the pointer has left, or that has
    // moved away, does not stay hovered.
    gHoveredItem = ItemSlot{};
    if (!NoPopup()) return;
    for (int s = 0; s < kEquipSlotCount; ++s) {
        // This update also sets the spot states that RunPointerItemMoves reads, so UpdateHover has
        // to run before it in the frame.
        UpdateUiButton(gButtons.equipSpots[s]);
        if (Hovered(gButtons.equipSpots[s]) && gCreationRecord.equipment[s].item) gHoveredItem = gCreationRecord.equipment[s];
    }
    for (int i = 0; i < kBackpackSize; ++i) {
        UpdateUiButton(gButtons.backpackSpots[i]);
        if (Hovered(gButtons.backpackSpots[i]) && gScratchParty.backpack[i].item) gHoveredItem = gScratchParty.backpack[i];
    }
}

// Step 24: the Done button.
void RunDone() {
    // While picks or points are left the button is neither updated nor drawn, so the sheet cannot
    // be finished early.
    if (!IsCreationComplete(&gCreationRecord)) return;
    UiButton* done = gButtons.done;
    if (!IsHeld() && NoPopup()) {
        UpdateUiButton(done);
        if (done->state == BUTTON_CLICKED) {
            done->state = BUTTON_NORMAL;
            gSheetUi.nameBoxOpen = 1;
            gSheetUi.nameBoxFrame = 0;
        }
    } else {
        // Behind a popup or with an item held the button is not updated; resetting it keeps an old
        // state from counting once it is live again.
        done->state = BUTTON_NORMAL;
    }
    // Without its picture Done still has to be found.
    DrawUiButtonOrFallback(done, nullptr, FONT_3X6);
    if (gSheetUi.doneHold >= 1 && gSheetUi.doneHold <= 39) {
        // The hold is shown in steps of four frames: 1 to 39 gives marker pictures 0 to 9.
        DrawFireCircleMarker(kDoneX + kDoneWidth, kDoneY - 2, static_cast<uint8_t>(gSheetUi.doneHold / 4));
    }
    if (Gamepad() && FocusMode()) DrawPadGlyphCell(580, 11, done->state == BUTTON_PRESSED ? 86 : 85);
}

// Step 25: the spellbook over the sheet.
void RunSpellbookOverlay() {
    if (!gSpellbook.open) return;
    const int index = SheetBookIndex(gCreationRecord.characterClass);
    const SpriteImage* book = index >= 0 ? LoadedOrNull(gPics.books[index]) : nullptr;
    // Without its picture the book keeps a standard size, so the contents are still centred on the
    // screen.
    const int width = book ? book->texture.width : kSpellbookWidth;
    const int height = book ? book->texture.height : kSpellbookHeight;
    const int x = kScreenWidth / 2 - width / 2;
    const int y = kScreenHeight / 2 - height / 2;
    DrawSpriteFrame(book, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    DrawSpellbook(&gCreationRecord, x, y);
    if (!Gamepad() || !FocusMode()) return;
    const SpellbookWidgets& w = gSpellbookWidgets;
    // The previous glyph appears from page 2 and the next glyph up to page 4, so pages 1 and 5
    // show only the one that leads somewhere.
    if (gSpellbook.page >= 2) {
        DrawPadGlyphCell(x + 1, y + 186, w.prev && w.prev->state == BUTTON_PRESSED ? 117 : 118);
    }
    if (gSpellbook.page <= 4) {
        DrawPadGlyphCell(x + 298, y + 186, w.next && w.next->state == BUTTON_PRESSED ? 129 : 130);
    }
}

// Step 5's tail: the focus-area highlight and, with the pad, the trigger glyphs.
void DrawFocusHighlight() {
    const int area = gSheetUi.focusArea;
    if (!FocusMode() || area < 1 || area > kSheetFocusAreas || gSheetUi.nameBoxOpen) return;
    // The range test above makes this index valid; area 0, no focus yet, has already returned.
    const AreaPlaces& at = kAreaPlaces[area - 1];
    int frame = gSheetUi.highlightFrame;
    // Held within 0 to 4 because each area has five highlight pictures.
    if (frame < 0) frame = 0;
    if (frame > 4) frame = 4;
    DrawSpriteFrame(LoadedOrNull(gPics.areaHighlights[area - 1][frame]), at.highlight.x, at.highlight.y, WHITE, 0, 0, 0,
                    0.0f, 1.0f);
    if (!Gamepad()) return;
    DrawPadGlyphLeftTrigger(at.leftTrigger.x, at.leftTrigger.y, 0);
    DrawPadGlyphRightTrigger(at.rightTrigger.x, at.rightTrigger.y, 0);
    if (area == 4 && gCreationRecord.manaMax > 0) {
        // Counts 0 to 200 and starts over; up to 99 it draws one look of the glyph, from 100 the
        // other. It advances only while the equipment area has the focus and the character has
        // Mana.
        if (++gSheetUi.glyphBlink > 200) gSheetUi.glyphBlink = 0;
        DrawPadGlyphBlinkUpper(560, 94, gSheetUi.glyphBlink > 99 ? 1 : 0);
    }
}

// Step 23: the pointer's picks and put-downs, equipment before the backpack; one press does one thing.
void RunPointerItemMoves() {
    if (!NoPopup()) return;
    for (int s = 0; s < kEquipSlotCount; ++s) {
        // A button held down stays pressed for many frames. The latches passed on here, cleared by
        // RunLatches on release, tie one press to one move.
        if (gButtons.equipSpots[s]->state != BUTTON_PRESSED) continue;
        PressCreationItemSlot(&gCreationRecord, s, gCreationRecord.equipment[s], gHeldItem, gSheetUi.pickLatch,
                              gSheetUi.dropLatch);
    }
    for (int i = 0; i < kBackpackSize; ++i) {
        if (gButtons.backpackSpots[i]->state != BUTTON_PRESSED) continue;
        // The -1 stands where an equipment slot number would go and marks a backpack cell.
        PressCreationItemSlot(&gCreationRecord, -1, gScratchParty.backpack[i], gHeldItem, gSheetUi.pickLatch,
                              gSheetUi.dropLatch);
    }
}

int ShieldSkill() { return gCreationRecord.fightingSkills[SKILL_SHIELD]; }

// The item panel of a copy: the panel marks what it shows identified, and no real slot may change.
void ShowItemInfo(const ItemSlot& slot, int x, int y) {
    // The item becomes the hovered one as well, as it would under a pointer.
    gHoveredItem = slot;
    ItemSlot copy = gHoveredItem;
    DrawItemInfoPanel(x, y, &copy, ShieldSkill());
}

// The request for the item panel depends on the pointer in use: the right mouse button for the
// real one, the upper face button or the period key for the virtual one.
bool SecondaryHeld() {
    if (!gInput.cursor.active) return IsMouseButtonDown(MOUSE_BUTTON_RIGHT);
    return Gamepad() ? IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP) : IsKeyDown(KEY_PERIOD);
}

// Step 29 with the pointer: the pointer or the held item, and the panel of the hovered item on request.
void DrawPointerTail() {
    const int px = GetPointerX(), py = GetPointerY();
    // A held item replaces the normal pointer and rules out the info panel. Its icon is drawn
    // second, slightly offset, so it lies over the pointer.
    if (IsHeld()) {
        DrawGfxCursorFrame(kGfxPointer, px, py, WHITE, 2, 0, 0, 0.0f, 1.0f);
        DrawGfxCursorFrame(kGfxItemIcons, px + 5, py + 1, WHITE, gHeldItem.item->iconFrame, 0, 0, 0.0f, 1.0f);
        return;
    }
    DrawGamePointer();
    if (SecondaryHeld() && gHoveredItem.item) {
        // The panel gets a copy here too, so marking it identified does not reach gHoveredItem.
        ItemSlot copy = gHoveredItem;
        DrawItemInfoPanel(px + 2, py + 22, &copy, ShieldSkill());
    }
}

// Step 29 in focus mode: only the first that applies of the two panels, the two completions and the markers.
void RunFocusTail() {
    SheetUiState& ui = gSheetUi;
    const int slot = ui.equipmentFocus;
    const int cell = ui.backpackFocus;
    // These two flags also guard the indexes: slot and cell are used below only where their flag
    // is true. They cannot both be true, as each needs a different focus area.
    const bool slotFocused = ui.focusArea == 4 && slot >= 0 && slot < kEquipSlotCount;
    const bool cellFocused = ui.focusArea == 3 && cell >= 0 && cell < kBackpackSize;
    // The order of the branches sets priority: while info is held a finished equip or unequip hold
    // has to wait, and a progress marker is drawn only when nothing else applies.
    if (slotFocused && ui.infoHeld && gCreationRecord.equipment[slot].item) {
        ShowItemInfo(gCreationRecord.equipment[slot], kSheetEquipFocusMarks[slot].x, kSheetEquipFocusMarks[slot].y + 30);
    } else if (cellFocused && ui.infoHeld && gScratchParty.backpack[cell].item) {
        ShowItemInfo(gScratchParty.backpack[cell], 388 + 30 * (cell % 8), 228 + 30 * (cell / 8));
    } else if (slotFocused && ui.unequipHold >= kSheetHoldFrames) {
        // Reset before the item moves, so one full hold takes off one item and the next needs a
        // new hold.
        ui.unequipHold = 0;
        gHoveredItem = ItemSlot{};
        UnequipToBackpack(&gCreationRecord, slot, gScratchParty.backpack);
    } else if (cellFocused && ui.equipHold >= kSheetHoldFrames) {
        gHoveredItem = gScratchParty.backpack[cell];
        EquipFromBackpack(&gCreationRecord, gScratchParty.backpack[cell]);
    } else if (slotFocused && ui.unequipHold >= 1) {
        DrawFireCircleMarker(kSheetEquipFocusMarks[slot].x + 26, kSheetEquipFocusMarks[slot].y + 4,
                             static_cast<uint8_t>(ui.unequipHold / 4));
    } else if (cellFocused && ui.equipHold >= 1) {
        DrawFireCircleMarker(412 + 30 * (cell % 8), 200 + 30 * (cell / 8), static_cast<uint8_t>(ui.equipHold / 4));
    }
}

// Clears the pick and drop latches when the button that moves items is let go, which allows the
// next press to act. The mouse reports a release event; for the virtual pointer the key is polled.
void RunLatches() {
    if (gInput.device == INPUT_MOUSE_KEYBOARD && !gInput.cursor.active) {
        if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) gSheetUi.pickLatch = gSheetUi.dropLatch = 0;
    } else if (gInput.cursor.active) {
        const bool keyUp = Gamepad() ? !IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) : !IsKeyDown(KEY_COMMA);
        // The arming value limits the clearing to the first frame after a release; on later frames
        // with the key up it is already 0.
        if (keyUp && gInput.cursor.primaryArming != 0) {
            gInput.cursor.primaryArming = 0;
            gSheetUi.pickLatch = gSheetUi.dropLatch = 0;
        }
    }
}

}  // namespace

// Each call advances the cursor animation, so it should run once a frame. The two callers here
// keep to that because they need different focus areas.
void DrawSheetFocusCursor(int x, int y) {
    AdvanceFocusCursor(gSheetUi.cursorFrame, gSheetUi.cursorTick);
    DrawGfxFrame(kGfxFocusCursor, x, y, WHITE, gSheetUi.cursorFrame, 0, 0, 0.0f, 1.0f);
}

// Takes the character and the pictures as arguments, so it does not depend on the creation record
// or on this sheet's pictures being loaded.
void DrawSheetBars(const Character& c, const SpriteImage bars[3]) {
    const int32_t current[3] = {c.hitPoints, c.stamina, c.mana};
    const int32_t maximum[3] = {c.hitPointsMax, c.staminaMax, c.manaMax};
    char text[32];
    for (int i = 0; i < 3; ++i) {
        // A character without any Mana gets no Mana bar; the other two are drawn even at a maximum
        // of 0.
        if (i == 2 && maximum[i] <= 0) continue;
        const int y = kBarY[i];
        DrawSpriteFrame(LoadedOrNull(bars[i]), kBarX, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
        if (current[i] < maximum[i]) {
            const int d = BarFillPixels(current[i], maximum[i]);
            // The picture shows a full bar, so the missing part on the right is darkened: 30 of 60
            // fills 40 pixels, and the shade covers the 40 from x 60.
            DrawRectangle(20 + d, y, 80 - d, 12, kBarShade);
        }
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(current[i]), static_cast<int>(maximum[i]));
        DrawTextAligned(SheetFont(FONT_3X6), text, 60, kBarNumberY[i], GameFontSize(FONT_3X6), 2.0f, kSheetBarNumbers,
                        1, 1, 0);
    }
}

void DrawSheetNumbers(const Character& c, int32_t gold, const SpriteImage& lockSlot) {
    if (IsTwoHandedWeapon(c.equipment[EQUIP_WEAPON])) DrawSpriteFrame(LoadedOrNull(lockSlot), 472, 73, WHITE, 0, 0, 0, 0.0f, 1.0f);
    // The lock lies over this slot for every class but the Pikeman.
    if (c.characterClass != CLASS_PIKEMAN) DrawSpriteFrame(LoadedOrNull(lockSlot), 491, 23, WHITE, 0, 0, 0, 0.0f, 1.0f);
    char text[48];
    std::snprintf(text, sizeof text, "%d", c.level);
    DrawTextAligned(UsableFont(gFonts[FONT_KINDLY]), text, 99, 54, 18, 2.0f, kSheetOrange, 1, 1, 0);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(gold));
    DrawText(FONT_5X7, text, 46, 149, 2.0f, kSheetOrange);
    // Printed twice, one pixel apart, to make the number look bold.
    DrawText(FONT_5X7, text, 47, 149, 2.0f, kSheetOrange);
    for (int e = 0; e < kElementCount; ++e) {
        std::snprintf(text, sizeof text, "%d", GetResistance(&c, e));
        DrawTextAligned(SheetFont(FONT_3X6), text, 140 + 50 * e, 123, GameFontSize(FONT_3X6), 1.0f, kSheetOrange, 1, 1,
                        0);
    }
    std::snprintf(text, sizeof text, "%s: %d", GetText(gLanguage, "acABB"), GetArmorClass(&c));
    DrawText(FONT_5X7, text, 406, 17, 2.0f, kSheetText);
}

// Null for an index out of range and for a picture that failed to load. The pointer leads into
// gPics and is good only until the sheet is unloaded.
SpriteImage* GetCreationPortrait(int index) {
    return index >= 0 && index < gPics.portraitCount && gPics.portraits[index].texture.id != 0 ? &gPics.portraits[index]
                                                                                               : nullptr;
}

int GetCreationPortraitCount() { return gPics.portraitCount; }

const char* GetSpellbookPictureName(int profession) {
    const int index = SheetBookIndex(profession);
    return index >= 0 ? kSheetBookPictures[index] : nullptr;
}

bool OpenCreationSpellbook() {
    // Refused while the name box is open, so the two popups are not started on top of each other
    // from here.
    if (!GetSpellbookPictureName(gCreationRecord.characterClass) || gSheetUi.nameBoxOpen) return false;
    OpenSpellbookOf(&gCreationRecord);
    ResetSpellbookPages();
    return true;
}

void SelectCreationSkillPage(int page) { SelectSkillPage(gButtons.tabs, page); }

// Wraps at both ends: with 12 portraits, a step back from 0 gives 11. Without any portraits
// nothing changes.
void StepCreationPortrait(int step) {
    const int count = gPics.portraitCount;
    if (count <= 0) return;
    // A stored number beyond the loaded pictures is treated as 0 before stepping.
    const int current = gCreationRecord.portrait < count ? gCreationRecord.portrait : 0;
    int index = current + (step < 0 ? -1 : 1);
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    // Stored in one byte, so no more than 256 portraits can be told apart.
    gCreationRecord.portrait = static_cast<uint8_t>(index);
    // May become null for a picture that did not load; the number is kept all the same, so the
    // next step moves on from it.
    gCreationRecord.portraitPicture = GetCreationPortrait(index);
}

void LoadCreationSheet() {
    // Loading over a loaded sheet would lose the old textures and buttons, so they are released
    // first.
    if (gLoaded) UnloadCreationSheet();
    LoadPictures();
    MakeButtons();
    ResetSheetUiState();
    // An item held on an earlier sheet must not come along into this one.
    gHeldItem = ItemSlot{};
    PrepareNameBox();
    // The sheet's item drawing keeps this pointer; UnloadCreationSheet sets it back to null when
    // the picture goes.
    SetSheetQuantityTagPicture(LoadedOrNull(gPics.quantityTag));
    gLoaded = 1;
}

void UnloadCreationSheet() {
    if (!gLoaded) return;
    // Quads still waiting in the batch refer to the textures freed below, so they are drawn first.
    rlDrawRenderBatchActive();
    // The record's portrait is cleared only when it points into this sheet's array, which is about
    // to be freed; a picture from elsewhere is left in place.
    if (gCreationRecord.portraitPicture && gCreationRecord.portraitPicture >= gPics.portraits &&
        gCreationRecord.portraitPicture < gPics.portraits + kMaxPortraitPictures) {
        gCreationRecord.portraitPicture = nullptr;
    }
    FreePortraitPictures(gPics.portraits, gPics.portraitCount);
    // With a count of 0, GetCreationPortrait returns null instead of a freed picture.
    gPics.portraitCount = 0;
    Pictures& p = gPics;
    for (SpriteImage* s : {&p.background, &p.bars[0], &p.bars[1], &p.bars[2], &p.magicOn, &p.potionOn, &p.tabs,
                           &p.portraitArrows, &p.lockSlot, &p.quantityTag, &p.plusMinus, &p.done, &p.books[0],
                           &p.books[1], &p.books[2], &p.spellIcons, &p.closeBook, &p.nextPage, &p.prevPage,
                           &p.learnLeft, &p.learnRight}) {
        UnloadPicture(s);
    }
    for (SpriteImage& s : p.resistances) UnloadPicture(&s);
    for (SpriteImage& s : p.skillPictures) UnloadPicture(&s);
    for (SpriteImage& s : p.statGlows) UnloadPicture(&s);
    for (int i = 0; i < kSpellbookRows; ++i) {
        UnloadPicture(&p.spellLeft[i]);
        UnloadPicture(&p.spellRight[i]);
    }
    for (auto& frames : p.areaHighlights) {
        for (SpriteImage& s : frames) UnloadPicture(&s);
    }
    CreationSheetButtons& b = gButtons;
    FreeUiButton(&b.done);
    for (UiButton*& t : b.tabs) FreeUiButton(&t);
    FreeUiButton(&b.portraitUp);
    FreeUiButton(&b.portraitDown);
    FreeUiButton(&b.potSpot);
    FreeUiButton(&b.bookSpot);
    for (UiButton*& s : b.equipSpots) FreeUiButton(&s);
    for (UiButton*& s : b.backpackSpots) FreeUiButton(&s);
    for (int area = 0; area < kSkillAreaCount; ++area) {
        // Runs over the whole array instead of the area's row count, so it also passes the places
        // that MakeButtons left empty.
        for (int row = 0; row < kSheetSkillRowsMax; ++row) {
            FreeUiButton(&b.minus[area][row]);
            FreeUiButton(&b.plus[area][row]);
        }
    }
    SpellbookWidgets& w = gSpellbookWidgets;
    for (int i = 0; i < kSpellbookRows; ++i) {
        FreeUiButton(&w.left[i]);
        FreeUiButton(&w.right[i]);
    }
    for (UiButton** s : {&w.learnLeft, &w.learnRight, &w.close, &w.next, &w.prev}) FreeUiButton(s);
    // The icon sheet belongs to gPics and was unloaded above, so the widgets must not keep
    // pointing at it.
    w.icons = nullptr;
    FreeNameBoxButtons();
    SetSheetQuantityTagPicture(nullptr);
    gLoaded = 0;
}

bool IsCreationSheetLoaded() { return gLoaded != 0; }

// The portrait is set after loading because the pictures do not exist before, and because loading
// over an old sheet clears the record's pointer.
void EnterCreationSheet() {
    LoadCreationSheet();
    gCreationRecord.portrait = 0;
    gCreationRecord.portraitPicture = GetCreationPortrait(0);
    AssignStartingBonuses(&gCreationRecord);
}

void HandleCreationSheetItems() { RunPointerItemMoves(); }

void UpdateCreationSheet() {
    if (!gLoaded) return;
    // Latches are cleared before any step looks at a press, so a release followed by a new press
    // is not held back by the old latch.
    RunLatches();
    if (gInput.cursor.active) UpdateVirtualCursor();
    BeginScreenTarget();
    ClearBackground(BLACK);
    // Without its background the sheet still works on black, so the player is never stranded.
    DrawSpriteFrame(LoadedOrNull(gPics.background), 0, 0, WHITE, 0, 0, 0, 0.0f, 1.0f);
    if (Gamepad() && !gInput.cursor.active) {
        // The pad needs an area to work on, so it starts at the portrait when none has the focus.
        if (gSheetUi.focusArea < 1) gSheetUi.focusArea = 1;
        HandleCreationSheetPad();
    } else if (gInput.device == INPUT_KEYBOARD) {
        HandleCreationSheetKeys();
    }
    DrawFocusHighlight();
    RunHotSpots();
    RunTabs();
    RunPortrait();
    DrawBars();
    DrawNumbers();
    RunSkillRows();
    DrawPointsAndItems();
    DrawIdentityAndAttributes();
    // Hover comes before the item moves, which read the spot states it sets, so an item picked up
    // this frame still counts as hovered until the next one.
    UpdateHover();
    HandleCreationSheetItems();
    RunDone();
    // Drawn after the sheet's own parts, so the book covers them; the name dialog follows and lies
    // on top of both.
    RunSpellbookOverlay();
    // The cancel hold is told whether a popup is open, as the state stands after this frame's
    // clicks.
    RunCreationCancelHold(!NoPopup());
    if (gSheetUi.nameBoxOpen) UpdateNameDialog();
    // Left during this frame: the pictures go and nothing more is drawn.
    if (gGameState == STATE_MAIN_MENU) {
        UnloadCreationSheet();
        return;
    }
    if (IsPointerLive()) {
        DrawPointerTail();
    } else if (FocusMode()) {
        RunFocusTail();
    }
    if (NoPopup() && !IsHeld()) {
        DrawSheetTooltip();
    } else {
        // Forgetting the hovered spot makes the tooltip start afresh once the popup closes or the
        // item is put down.
        gSheetUi.hoverKey = -1;
    }
    PresentScreenFrame();
}

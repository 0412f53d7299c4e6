// The creation sheet by keyboard, pad and mouse through the real frame loop: focus areas, skill rows, item
// holds and moves, the spellbook commands, the Done hold and the number tooltips.
#include <gtest/gtest.h>

#include <vector>

#include "content/game_types.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/exploration_state.h"
#include "ui/screen_draw.h"
#include "frontend/frontend_fixture.h"
#include "frontend/main_menu.h"
#include "party/creation_rules.h"
#include "party/creation_sheet.h"
#include "party/party.h"
#include "party/party_fixtures.h"
#include "party/party_portraits.h"
#include "party/selection_panel.h"
#include "party/sheet_items.h"
#include "party/skill_rows.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "ui/ui_button.h"

namespace {

using namespace frontend_fixture;

constexpr Color kBackground{90, 90, 90, 255};

void StartAtMainMenu(const std::vector<KitPicture>& pictures = {}) {
    WriteDefaultConfig();
    if (!pictures.empty()) WriteInterfaceArchive(pictures);
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
}

void ClickAt(int x, int y) { ClickPointAt(x, y, 3); }

void ToSheet(int race, int profession) {
    const UiButton* b = gMainMenu.buttons[MENU_CREATE_CHARACTER];
    ClickAt(b->x + b->width / 2, b->y + b->height / 2);
    ASSERT_EQ(gGameState, STATE_RACE_SELECT);
    ClickAt(SelectionButtonX(race) + 65, SelectionButtonY(race) + 15);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    ClickAt(SelectionButtonX(profession) + 65, SelectionButtonY(profession) + 15);
    ASSERT_EQ(gGameState, STATE_CREATION_SHEET);
}

bool RunUntil(bool (*done)(), int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        RunFrames(1);
    }
    return done();
}

void TapTimes(int key, int times) {
    for (int i = 0; i < times; ++i) Tap(key);
}

int PageKey(int area) {
    constexpr int kKeys[4] = {KEY_F, KEY_P, KEY_K, KEY_A};
    return kKeys[area];
}

// The keyboard to a row of a page: the page key sets row 0, then one Down per row.
void KeysToRow(int area, int row) {
    Tap(PageKey(area));
    ASSERT_EQ(gSheetUi.skillPage, area + 1);
    ASSERT_EQ(gSheetUi.skillRow, 0);
    TapTimes(KEY_DOWN, row + 1);
    ASSERT_EQ(gSheetUi.skillRow, row + 1);
}

void SpendEveryPointByKeys() {
    for (int area = 0; area < kSkillAreaCount; ++area) {
        if (gCreationRecord.skillPoints[area] == 0) continue;
        const int row = FindFirstOpenSkillRow(&gCreationRecord, area);
        ASSERT_GE(row, 0);
        KeysToRow(area, row);
        for (int guard = 0; guard < 60 && gCreationRecord.skillPoints[area] > 0; ++guard) Tap(KEY_RIGHT);
        ASSERT_EQ(gCreationRecord.skillPoints[area], 0);
    }
}

bool EquipHoldAt39() { return gSheetUi.equipHold == 39; }
bool UnequipHoldAt39() { return gSheetUi.unequipHold == 39; }
bool DoneHoldAt39() { return gSheetUi.doneHold == 39; }
bool DoneHoldAt38() { return gSheetUi.doneHold == 38; }
bool LearnHoldAt39() { return gSheetUi.learnHold == 39; }

TEST(CreationSheetKeys, AreasRowsPointsAndPages) {
    StartAtMainMenu();
    ToSheet(RACE_HUMAN, CLASS_MAGE);
    EXPECT_EQ(gSheetUi.focusArea, 0);
    std::vector<int> areas;
    for (int i = 0; i < 5; ++i) {
        Tap(KEY_TAB);
        areas.push_back(gSheetUi.focusArea);
    }
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
    EXPECT_EQ(areas, (std::vector<int>{1, 2, 3, 4, 1}));
    PushKeyDown(KEY_LEFT_SHIFT);
    RunFrames(2);
    areas.clear();
    for (int i = 0; i < 4; ++i) {
        Tap(KEY_TAB);
        areas.push_back(gSheetUi.focusArea);
        RunFrames(12);  // Shift held keeps the one key latch running: the next Tab fires 14 frames on
    }
    PushKeyUp(KEY_LEFT_SHIFT);
    RunFrames(2);
    EXPECT_EQ(areas, (std::vector<int>{4, 3, 2, 1}));
    Tap(KEY_TAB);
    ASSERT_EQ(gSheetUi.focusArea, 2);

    // Physical rows wrap 1 <-> 8; a page change sets the row to 0 so that Down gives row 1.
    Tap(KEY_P);
    EXPECT_EQ(gSheetUi.skillPage, 2);
    Tap(KEY_UP);
    EXPECT_EQ(gSheetUi.skillRow, 8);
    Tap(KEY_DOWN);
    EXPECT_EQ(gSheetUi.skillRow, 1);
    Tap(KEY_UP);
    EXPECT_EQ(gSheetUi.skillRow, 8);
    Tap(KEY_F);
    EXPECT_EQ(gSheetUi.skillRow, 0);
    Tap(KEY_DOWN);
    EXPECT_EQ(gSheetUi.skillRow, 1);

    // Right spends a point, the plus shows pressed while Right is held; A then picks Ancient and takes nothing back.
    int area = -1, row = -1;
    for (int a = 0; a < kSkillAreaCount && area < 0; ++a) {
        if (gCreationRecord.skillPoints[a] > 0 && FindFirstOpenSkillRow(&gCreationRecord, a) >= 0) {
            area = a;
            row = FindFirstOpenSkillRow(&gCreationRecord, a);
        }
    }
    ASSERT_GE(area, 0);
    uint8_t* skill = FindSkillValue(&gCreationRecord, area, row);
    ASSERT_NE(skill, nullptr);
    const int before = *skill;
    const int points = gCreationRecord.skillPoints[area];
    KeysToRow(area, row);
    Press(KEY_RIGHT);
    EXPECT_EQ(*skill, before + 1);
    EXPECT_EQ(gCreationRecord.skillPoints[area], points - 1);
    EXPECT_EQ(gCreationButtons.plus[area][row]->state, BUTTON_PRESSED);
    Release(KEY_RIGHT);
    EXPECT_EQ(gCreationButtons.plus[area][row]->state, BUTTON_NORMAL);
    Tap(KEY_A);
    EXPECT_EQ(gSheetUi.skillPage, 4);
    EXPECT_EQ(*skill, before + 1);
    EXPECT_EQ(gSheetUi.pointsAdded[area][row], 1);
    KeysToRow(area, row);
    Tap(KEY_LEFT);
    EXPECT_EQ(*skill, before);
    EXPECT_EQ(gCreationRecord.skillPoints[area], points);
    Tap(KEY_LEFT);  // nothing added on this visit is left to take back
    EXPECT_EQ(*skill, before);

    // Shozumu at 0 stays closed to the keys.
    ASSERT_GT(gCreationRecord.skillPoints[SKILL_AREA_KNOWLEDGE], 0);
    ASSERT_EQ(gCreationRecord.knowledgeSkills[SKILL_SHOZUMU], 0);
    KeysToRow(SKILL_AREA_KNOWLEDGE, SKILL_SHOZUMU);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gCreationRecord.knowledgeSkills[SKILL_SHOZUMU], 0);

    // With the Knowledge points spent, Right does nothing and the plus keeps its normal look.
    SpendEveryPointByKeys();
    const int open = FindFirstOpenSkillRow(&gCreationRecord, SKILL_AREA_KNOWLEDGE);
    KeysToRow(SKILL_AREA_KNOWLEDGE, open);
    const int spent = *FindSkillValue(&gCreationRecord, SKILL_AREA_KNOWLEDGE, open);
    Press(KEY_RIGHT);
    EXPECT_EQ(*FindSkillValue(&gCreationRecord, SKILL_AREA_KNOWLEDGE, open), spent);
    EXPECT_NE(gCreationButtons.plus[SKILL_AREA_KNOWLEDGE][open]->state, BUTTON_PRESSED);
    Release(KEY_RIGHT);
}

TEST(CreationSheetKeys, BackpackAndEquipmentHoldsAndTheInfoPanelCopy) {
    StartAtMainMenu();
    ToSheet(RACE_HUMAN, CLASS_MAGE);
    ItemDefPtr helm(NewTestArmor(901, 2, ARMOR_SLOT_HELM));
    for (ItemSlot& cell : gScratchParty.backpack) cell = ItemSlot{};
    for (ItemSlot& slot : gCreationRecord.equipment) slot = ItemSlot{};
    gScratchParty.backpack[7] = ItemSlot{helm.get(), 1, 0, 0};
    TapTimes(KEY_TAB, 3);
    ASSERT_EQ(gSheetUi.focusArea, 3);
    EXPECT_EQ(gSheetUi.backpackFocus, -1);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gSheetUi.backpackFocus, 0);
    Tap(KEY_LEFT);
    EXPECT_EQ(gSheetUi.backpackFocus, 39);
    Tap(KEY_DOWN);
    EXPECT_EQ(gSheetUi.backpackFocus, 7);

    // S opens the book and moves nothing; S closes it again.
    Tap(KEY_S);
    EXPECT_TRUE(gSpellbook.open);
    EXPECT_EQ(gSheetUi.backpackFocus, 7);
    Tap(KEY_S);
    EXPECT_FALSE(gSpellbook.open);
    EXPECT_EQ(gSheetUi.backpackFocus, 7);

    // I held shows the panel of a copy: the backpack item stays unidentified.
    Press(KEY_I);
    EXPECT_EQ(gSheetUi.infoHeld, 1);
    EXPECT_EQ(gHoveredItem.item, helm.get());
    RunFrames(3);
    Release(KEY_I);
    EXPECT_EQ(gSheetUi.infoHeld, 0);
    EXPECT_EQ(gScratchParty.backpack[7].identified, 0);

    // Space held: at 39 nothing, at 40 the helm goes on.
    PushKeyDown(KEY_SPACE);
    ASSERT_TRUE(RunUntil(EquipHoldAt39, 80));
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_HELM].item, nullptr);
    RunFrames(1);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_HELM].item, helm.get());
    EXPECT_EQ(gScratchParty.backpack[7].item, nullptr);
    RunFrames(45);  // still held over the now empty cell: nothing more happens
    EXPECT_EQ(gSheetUi.equipHold, 0);
    Release(KEY_SPACE);

    // Equipment: from no focus Down gives the helm; Left and Right on the shoes keep the focus.
    Tap(KEY_TAB);
    ASSERT_EQ(gSheetUi.focusArea, 4);
    Tap(KEY_UP);
    EXPECT_EQ(gSheetUi.equipmentFocus, EQUIP_SHOES);
    Tap(KEY_LEFT);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gSheetUi.equipmentFocus, EQUIP_SHOES);
    Tap(KEY_DOWN);
    EXPECT_EQ(gSheetUi.equipmentFocus, EQUIP_HELM);
    PushKeyDown(KEY_SPACE);
    ASSERT_TRUE(RunUntil(UnequipHoldAt39, 80));
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_HELM].item, helm.get());
    RunFrames(1);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_HELM].item, nullptr);
    EXPECT_EQ(gScratchParty.backpack[0].item, helm.get());
    Release(KEY_SPACE);

    // With every cell full the item stays worn.
    gCreationRecord.equipment[EQUIP_HELM] = ItemSlot{helm.get(), 1, 1, 0};
    for (ItemSlot& cell : gScratchParty.backpack) cell = ItemSlot{helm.get(), 1, 1, 0};
    PushKeyDown(KEY_SPACE);
    RunFrames(50);
    Release(KEY_SPACE);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_HELM].item, helm.get());
    for (ItemSlot& cell : gScratchParty.backpack) cell = ItemSlot{};
    gCreationRecord.equipment[EQUIP_HELM] = ItemSlot{};
}

TEST(CreationSheetKeys, SpellbookLearnAndTheDoneHoldToTheNameBox) {
    StartAtMainMenu();
    ToSheet(RACE_HUMAN, CLASS_MAGE);
    gCreationRecord.knowledgeSkills[SKILL_MAGIC] = 3;
    Tap(KEY_TAB);
    Tap(KEY_S);
    ASSERT_TRUE(gSpellbook.open);
    const int8_t first = SpellbookCursorOf(NextSpellbookEntry(gSpellbook.left, -1));
    ASSERT_GE(first, 0);
    Tap(KEY_DOWN);
    Tap(KEY_UP);
    ASSERT_EQ(gSpellbook.leftCursor, first);
    const int32_t spell = gSpellbook.chosenLeft;
    ASSERT_GT(spell, 0);
    ASSERT_EQ(gCreationRecord.spellPoints, 1);
    PushKeyDown(KEY_ENTER);
    ASSERT_TRUE(RunUntil(LearnHoldAt39, 80));
    EXPECT_FALSE(KnowsSpell(&gCreationRecord, spell));
    RunFrames(1);
    EXPECT_TRUE(KnowsSpell(&gCreationRecord, spell));
    EXPECT_EQ(gCreationRecord.spellPoints, 0);
    RunFrames(3);
    EXPECT_EQ(gSheetUi.learnHold, 0);  // no spell point left
    Release(KEY_ENTER);
    // Page Down turns on release; Page Up back.
    Tap(KEY_PAGE_DOWN);
    EXPECT_EQ(gSpellbook.page, 2);
    Tap(KEY_PAGE_UP);
    EXPECT_EQ(gSpellbook.page, 1);
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(gSpellbook.open);
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);

    Tap(KEY_TAB);
    SpendEveryPointByKeys();
    ASSERT_TRUE(IsCreationComplete(&gCreationRecord));
    // Let go at 39: no name box, and the next press starts from 0. A key let go is seen a frame later.
    PushKeyDown(KEY_ENTER);
    ASSERT_TRUE(RunUntil(DoneHoldAt38, 80));
    PushKeyUp(KEY_ENTER);
    RunFrames(1);
    EXPECT_EQ(gSheetUi.doneHold, 39);
    RunFrames(2);
    EXPECT_EQ(gSheetUi.nameBoxOpen, 0);
    EXPECT_EQ(gSheetUi.doneHold, 0);
    Press(KEY_ENTER);
    EXPECT_EQ(gSheetUi.doneHold, 1);
    ASSERT_TRUE(RunUntil(DoneHoldAt39, 80));
    EXPECT_EQ(gSheetUi.nameBoxOpen, 0);
    RunFrames(1);
    EXPECT_EQ(gSheetUi.nameBoxOpen, 1);
    Release(KEY_ENTER);
}

TEST(CreationSheetKeys, AnItemOnThePointerKeepsTheBookAndTheNameBoxShut) {
    StartAtMainMenu();
    ToSheet(RACE_HUMAN, CLASS_MAGE);
    ItemDefPtr helm(NewTestArmor(907, 2, ARMOR_SLOT_HELM));
    for (uint8_t& points : gCreationRecord.skillPoints) points = 0;
    gCreationRecord.spellPoints = 0;
    gHeldItem = ItemSlot{helm.get(), 1, 1, 0};
    Tap(KEY_TAB);
    Tap(KEY_S);
    EXPECT_FALSE(gSpellbook.open);
    PushKeyDown(KEY_ENTER);
    RunFrames(50);
    EXPECT_EQ(gSheetUi.nameBoxOpen, 0);
    EXPECT_EQ(gSheetUi.doneHold, 0);
    Release(KEY_ENTER);
    gHeldItem = ItemSlot{};
}

// --- pad ----------------------------------------------------------------------------------------------------

void HoldPad(int button, int frames) {
    SetPadButton(button, true);
    RunFrames(frames);
}

void LetGo(int button) {
    SetPadButton(button, false);
    RunFrames(2);
}

TEST(CreationSheetPad, WithoutAPadFamilyNothingChanges) {
    StartAtMainMenu();
    ToSheet(RACE_HUMAN, CLASS_FIGHTER);
    ASSERT_EQ(gInput.padFamily, PAD_UNKNOWN);
    gSheetUi.focusArea = 2;
    const uint8_t device = gInput.device;
    for (int i = 0; i < 30; ++i) HandleCreationSheetPad();
    EXPECT_EQ(gInput.device, device);
    EXPECT_EQ(gSheetUi.focusArea, 2);
    EXPECT_EQ(gSheetUi.highlightTick, 0);
    // S with a Fighter opens no book.
    Tap(KEY_S);
    EXPECT_FALSE(gSpellbook.open);
}

TEST(CreationSheetPad, TriggersBumpersHoldsAndTheBook) {
    StartAtMainMenu();
    ToSheet(RACE_HUMAN, CLASS_MAGE);
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    ASSERT_NE(gInput.padFamily, PAD_UNKNOWN);
    ItemDefPtr ring(NewTestRing(902, {}));
    for (ItemSlot& cell : gScratchParty.backpack) cell = ItemSlot{};
    for (ItemSlot& slot : gCreationRecord.equipment) slot = ItemSlot{};
    gScratchParty.backpack[0] = ItemSlot{ring.get(), 1, 1, 0};

    // The left trigger held: one step per 14 frames, 2, 3, 4, 1, 2 from area 1.
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_UP);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    ASSERT_EQ(gSheetUi.focusArea, 1);
    SetPadButton(GAMEPAD_BUTTON_LEFT_TRIGGER_2, true);
    std::vector<int> areas;
    std::vector<int> frames;
    int last = gSheetUi.focusArea, frame = 0;
    for (; frame < 14 * 5 + 4 && areas.size() < 5; ++frame) {
        RunFrames(1);
        if (gSheetUi.focusArea != last) {
            last = gSheetUi.focusArea;
            areas.push_back(last);
            frames.push_back(frame);
        }
    }
    LetGo(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    ASSERT_EQ(areas, (std::vector<int>{2, 3, 4, 1, 2}));
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 14) << i;

    // Bumpers change the page and reset the row.
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    EXPECT_EQ(gSheetUi.skillRow, 1);
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    EXPECT_EQ(gSheetUi.skillPage, 2);
    EXPECT_EQ(gSheetUi.skillRow, 0);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    EXPECT_EQ(gSheetUi.skillPage, 4);

    // Area 3: entering sets the focus to 0; X held equips the ring into slot 1.
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    ASSERT_EQ(gSheetUi.focusArea, 3);
    EXPECT_EQ(gSheetUi.backpackFocus, 0);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT, true);
    ASSERT_TRUE(RunUntil(EquipHoldAt39, 80));
    RunFrames(1);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_RING_1].item, ring.get());
    LetGo(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    EXPECT_EQ(gSheetUi.equipHold, 0);

    // Area 4 from no focus starts on the helm; to ring 1 and X held unequips it.
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    ASSERT_EQ(gSheetUi.focusArea, 4);
    EXPECT_EQ(gSheetUi.equipmentFocus, 0);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);  // helm -> second shield
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);  // -> missiles
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);   // -> ring 1
    ASSERT_EQ(gSheetUi.equipmentFocus, EQUIP_RING_1);
    HoldPad(GAMEPAD_BUTTON_RIGHT_FACE_UP, 3);
    EXPECT_EQ(gSheetUi.infoHeld, 1);
    LetGo(GAMEPAD_BUTTON_RIGHT_FACE_UP);
    EXPECT_EQ(gSheetUi.infoHeld, 0);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT, true);
    ASSERT_TRUE(RunUntil(UnequipHoldAt39, 80));
    RunFrames(1);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_RING_1].item, nullptr);
    EXPECT_EQ(gScratchParty.backpack[0].item, ring.get());
    LetGo(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);

    // The right stick's button opens the book, B closes it.
    ASSERT_GT(gCreationRecord.manaMax, 0);
    TapPad(GAMEPAD_BUTTON_RIGHT_THUMB);
    ASSERT_TRUE(gSpellbook.open);
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    EXPECT_EQ(gSpellbook.page, 2);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_FALSE(gSpellbook.open);
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);

    // A held opens the name box once every point is spent.
    for (uint8_t& points : gCreationRecord.skillPoints) points = 0;
    gCreationRecord.spellPoints = 0;
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    ASSERT_TRUE(RunUntil(DoneHoldAt38, 80));
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    RunFrames(1);
    EXPECT_EQ(gSheetUi.doneHold, 39);
    RunFrames(2);
    EXPECT_EQ(gSheetUi.doneHold, 0);
    EXPECT_EQ(gSheetUi.nameBoxOpen, 0);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    ASSERT_TRUE(RunUntil(DoneHoldAt39, 80));
    RunFrames(1);
    EXPECT_EQ(gSheetUi.nameBoxOpen, 1);
    LetGo(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    DetachVirtualPad();
}

// --- mouse --------------------------------------------------------------------------------------------------

void ClickCell(int index) { ClickAt(388 + 30 * (index % 8) + 12, 198 + 30 * (index / 8) + 12); }

TEST(CreationSheetMouse, PickPutStackAndSwap) {
    StartAtMainMenu();
    ToSheet(RACE_HUMAN, CLASS_FIGHTER);
    ItemBasics basics = BasicsOf(903);
    basics.stackable = true;
    ItemDefPtr stars(NewMissileDef(basics, MissileData{}));
    ItemDefPtr helm(NewTestArmor(904, 2, ARMOR_SLOT_HELM));
    ItemDefPtr shield(NewTestShield(905, 3));
    ItemDefPtr pike(NewTestWeapon(906, 0, 2));
    for (ItemSlot& cell : gScratchParty.backpack) cell = ItemSlot{};
    for (ItemSlot& slot : gCreationRecord.equipment) slot = ItemSlot{};
    gCreationRecord.equipment[EQUIP_WEAPON] = ItemSlot{stars.get(), 20, 1, 0};
    gScratchParty.backpack[1] = ItemSlot{stars.get(), 90, 1, 0};
    gScratchParty.backpack[2] = ItemSlot{helm.get(), 1, 1, 0};

    ClickAt(407 + 12, 78 + 12);  // the weapon slot: the 20 come up whole
    EXPECT_EQ(gHeldItem.item, stars.get());
    EXPECT_EQ(gHeldItem.count, 20);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_WEAPON].item, nullptr);
    ClickCell(0);
    EXPECT_EQ(gScratchParty.backpack[0].count, 20);
    EXPECT_EQ(gHeldItem.item, nullptr);
    ClickCell(0);
    ClickCell(1);  // onto the 90: 99 there, 11 held
    EXPECT_EQ(gScratchParty.backpack[1].count, 99);
    EXPECT_EQ(gHeldItem.count, 11);
    ClickCell(2);  // onto the helm: they change places
    EXPECT_EQ(gScratchParty.backpack[2].item, stars.get());
    EXPECT_EQ(gHeldItem.item, helm.get());
    ClickAt(475 + 12, 78 + 12);  // the helm does not fit the shield slot
    EXPECT_EQ(gHeldItem.item, helm.get());
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_SHIELD].item, nullptr);
    ClickAt(441 + 12, 42 + 12);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_HELM].item, helm.get());
    EXPECT_EQ(gHeldItem.item, nullptr);
    // A shield goes beside a two-hander by the pointer.
    gCreationRecord.equipment[EQUIP_WEAPON] = ItemSlot{pike.get(), 1, 1, 0};
    gScratchParty.backpack[5] = ItemSlot{shield.get(), 1, 1, 0};
    ClickCell(5);
    ClickAt(475 + 12, 78 + 12);
    EXPECT_EQ(gCreationRecord.equipment[EQUIP_SHIELD].item, shield.get());
    for (ItemSlot& cell : gScratchParty.backpack) cell = ItemSlot{};
    for (ItemSlot& slot : gCreationRecord.equipment) slot = ItemSlot{};
    gHeldItem = ItemSlot{};
}

// The tooltip box: pure black text on the flat background, above the Poison value.
int BlackPixelsAbovePoison() {
    Image image = ReadScreenTarget();
    int black = 0;
    for (int y = 20; y < 112; ++y) {
        for (int x = 17; x < 217; ++x) {
            const Color c = GetImageColor(image, x, y);
            if (c.r < 10 && c.g < 10 && c.b < 10) ++black;
        }
    }
    UnloadImage(image);
    return black;
}

bool HoverAt59() { return gSheetUi.hoverKey == 0 && gSheetUi.hoverCounter == 59; }

TEST(CreationSheetMouse, TooltipOnTheSixtiethFrameAndNotByKeys) {
    StartAtMainMenu({{"cc-charscr.png", FlatPng(640, 360, kBackground)}});
    ToSheet(RACE_HUMAN, CLASS_FIGHTER);
    gTooltipSwitch = 1;
    MovePointerTo(117, 120);
    ASSERT_TRUE(RunUntil(HoverAt59, 120));
    const int before = BlackPixelsAbovePoison();
    RunFrames(1);
    EXPECT_EQ(gSheetUi.hoverCounter, 60);
    const int shown = BlackPixelsAbovePoison();
    EXPECT_GT(shown, before + 50) << before;
    RunFrames(10);
    EXPECT_GT(BlackPixelsAbovePoison(), before + 50);
    // The keyboard in focus mode shows none.
    Tap(KEY_TAB);
    EXPECT_EQ(gSheetUi.hoverKey, -1);
    EXPECT_LE(BlackPixelsAbovePoison(), before);
}

}  // namespace

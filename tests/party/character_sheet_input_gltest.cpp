// The game's character sheet with items through the real frame loop from exploration: the mouse's picks,
// put-downs and drops, the drop target, the Craft hold, and the keyboard and pad with their areas, holds and
// the crafting pot.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assets/gfx_registry.h"
#include "core/settings.h"
#include "exploration/exploration_fixture.h"
#include "journal/tutorial_window.h"
#include "party/character_sheet.h"
#include "party/creation_state.h"
#include "party/party_fixtures.h"
#include "party/sheet_items.h"
#include "party/sheet_layout.h"
#include "party/spellbook.h"
#include "ui/status_toast.h"
#include "world/floor_items.h"

using namespace exploration_fixture;
using frontend_fixture::ClickPointAt;
using frontend_fixture::MovePointerTo;

namespace {

// A small kit of items for the first member, a human Fighter, freed after the test.
struct ItemFixture {
    // The definitions belong to this struct, while the slots in the party, the pot and on the
    // pointer hold bare pointers to them. The ids run from 901 to 907 so that a floor item can be
    // traced to its definition.
    ItemDefPtr sword{NewGameWeapon(901, 1)};
    ItemDefPtr staff{NewGameWeapon(902, 2)};
    ItemDefPtr stars{NewGameWeapon(903, 1, true)};
    ItemDefPtr cap{NewGameArmor(904, ARMOR_SLOT_HELM)};
    ItemDefPtr shield{NewGameShield(905)};
    // The 10 is the Hit Point bonus: worn by a member with a maximum of 20 it gives 30, and taken
    // off 20 again.
    ItemDefPtr necklace{NewGameJewel(906, ITEM_NECKLACE, 10)};
    ItemDefPtr potion{NewPotionDef(BasicsOf(907), PotionData{})};

    // Empties the slots on creation, so a test must create the fixture before it hands out items,
    // and after the start that sets up the party.
    ItemFixture() { ClearItems(); }
    // The destructor's body runs before the definitions are destroyed, so no slot is left pointing
    // at a freed item when the next test starts.
    ~ItemFixture() { ClearItems(); }
    static void ClearItems() {
        gHeldItem = ItemSlot{};
        for (ItemSlot& cell : gParty.backpack) cell = ItemSlot{};
        for (ItemSlot& cell : gParty.craftingPot) cell = ItemSlot{};
        for (Character* m : gParty.members) {
            if (!m) continue;
            for (ItemSlot& slot : m->equipment) slot = ItemSlot{};
        }
    }
};

// An identified stack. The slot borrows the definition, so the fixture must outlive it. A third
// value of 0 instead makes the item unidentified, as with the sword in the first test.
ItemSlot Known(const ItemDefPtr& def, int32_t count = 1) { return ItemSlot{def.get(), count, 1, 0}; }

// Sets every value the tests later compare: 20 Hit Points for the necklace, no Mana or spell
// points, and an empty floor and log so that counts and newest lines start from nothing. Tests
// that want a book change the class and Mana afterwards.
Character* StartWithFighter() {
    StartOnOpenField();
    gSettings.tutorialWord = TUTORIAL_FLAG_SKIP | (1u << TUTORIAL_TIP_BOOK);
    ClearFloorItems();
    ClearAdventureLog();
    Character* m = gParty.members[0];
    m->characterClass = CLASS_FIGHTER;
    m->race = RACE_HUMAN;
    m->hitPoints = m->hitPointsMax = 20;
    m->manaMax = m->mana = 0;
    m->spellPoints = 0;
    return m;
}

// As in any helper, a failed ASSERT returns from here alone and the test goes on.
void OpenFirstSheet() {
    Tap(KEY_ONE);
    ASSERT_EQ(gGameState, STATE_CHARACTER_SHEET);
    ASSERT_EQ(gSheetMember, gParty.members[0]);
}

void ClickAt(int x, int y) { ClickPointAt(x, y, 3); }
// The backpack is drawn in rows of eight, 30 pixels apart, and the 12 moves the point inside the
// cell. Cell 9 is column 1, row 1: x = 388 + 30 + 12 = 430, y = 198 + 30 + 12 = 240.
void ClickCell(int i) { ClickAt(388 + 30 * (i % 8) + 12, 198 + 30 * (i / 8) + 12); }
// The pot's places stand in one column, 32 pixels apart: place 1 is clicked at (336, 233).
void ClickPot(int i) { ClickAt(324 + 12, 189 + 32 * i + 12); }
void ClickEquip(int slot) { ClickAt(kSheetEquipSpots[slot].x + 12, kSheetEquipSpots[slot].y + 12); }

// Checks before each frame and once more after the last, so it stops on the very frame at which
// the condition becomes true. Tests use this to halt just short of a hold's end, whatever the
// delay before the hold began.
bool RunUntil(bool (*done)(), int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        RunFrames(1);
    }
    return done();
}

const char* NewestLogLine() {
    const AdventureLogEntry* e = GetAdventureLogLineFromNewest(0);
    // An empty log gives no entry. The empty string keeps the text comparisons from reading a null
    // pointer.
    return e ? e->text : "";
}

// Floor items lying on the party's square.
int FloorItemsHere() {
    int n = 0;
    const FloorPlace here = GetPartyFloorPlace();
    for (const FloorItem& f : gFloorItems) {
        // An id of 0 or less is an unused place. Each stack counts once, so three potions dropped
        // together add 1.
        if (f.itemId > 0 && f.map == here.map && f.x == here.x && f.y == here.y) ++n;
    }
    return n;
}

// Leaves the button down on return, so later frames continue the same hold. Each call needs a
// LetGo.
void HoldPad(int button, int frames) {
    SetPadButton(button, true);
    RunFrames(frames);
}

// The two frames let the sheet see the release and reset its hold counters before the next input.
void LetGo(int button) {
    SetPadButton(button, false);
    RunFrames(2);
}

// --- mouse --------------------------------------------------------------------------------------------------

TEST(CharacterSheetMouse, PickPutStackSwapAndRefusals) {
    Character* m = StartWithFighter();
    ItemFixture k;
    gParty.backpack[0] = Known(k.stars, 60);
    gParty.backpack[1] = Known(k.stars, 60);
    gParty.backpack[2] = Known(k.cap);
    gParty.backpack[3] = ItemSlot{k.sword.get(), 1, 0, 0};  // not identified
    OpenFirstSheet();

    ClickCell(0);
    EXPECT_EQ(gHeldItem.count, 60);
    EXPECT_EQ(gParty.backpack[0].item, nullptr);
    // 60 + 60 is 120, and a stack holds at most 99, so 21 stay on the pointer.
    ClickCell(1);  // 60 onto 60: 99 and 21 held
    EXPECT_EQ(gParty.backpack[1].count, 99);
    EXPECT_EQ(gHeldItem.count, 21);
    // A full stack cannot take more, so the click swaps the two instead of merging. Cell 1 now has
    // the 21, which the drag below picks up.
    ClickCell(1);  // onto 99: they change places
    EXPECT_EQ(gParty.backpack[1].count, 21);
    EXPECT_EQ(gHeldItem.count, 99);
    ClickCell(2);  // onto the cap: exchanged
    EXPECT_EQ(gParty.backpack[2].item, k.stars.get());
    ASSERT_EQ(gHeldItem.item, k.cap.get());
    ClickEquip(EQUIP_RING_1);
    EXPECT_EQ(gHeldItem.item, k.cap.get()) << "the cap does not go on a ring slot";
    EXPECT_EQ(m->equipment[EQUIP_RING_1].item, nullptr);
    ClickEquip(EQUIP_HELM);
    EXPECT_EQ(m->equipment[EQUIP_HELM].item, k.cap.get());
    EXPECT_EQ(gHeldItem.item, nullptr);

    ClickCell(3);
    ASSERT_EQ(gHeldItem.item, k.sword.get());
    // The free hand would suit the sword, so being unidentified is the one reason for the refusal.
    // The item stays on the pointer and can still go into the pot.
    ClickEquip(EQUIP_WEAPON);
    EXPECT_EQ(m->equipment[EQUIP_WEAPON].item, nullptr) << "unidentified: refused";
    ClickPot(1);  // the pot takes anything
    EXPECT_EQ(gParty.craftingPot[1].item, k.sword.get());
    EXPECT_EQ(gHeldItem.item, nullptr);

    // A press dragged over other slots does nothing more until the release.
    MovePointerTo(388 + 12, 198 + 12);
    // The button goes down over an empty cell and stays down through the moves that follow, so
    // this is one single press.
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    ASSERT_EQ(gHeldItem.item, nullptr) << "cell 0 is empty";
    MovePointerTo(388 + 30 + 12, 198 + 12);  // cell 1, still pressed
    RunFrames(2);
    EXPECT_EQ(gHeldItem.item, k.stars.get()) << "a drag onto a filled cell picks it";
    MovePointerTo(388 + 12, 198 + 12);
    RunFrames(2);
    EXPECT_EQ(gParty.backpack[0].item, nullptr) << "but does not put down before the release";
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    // With the button released, a fresh click may put the stars back, which leaves the pointer
    // empty.
    ClickCell(1);
    EXPECT_EQ(gHeldItem.item, nullptr);
}

TEST(CharacterSheetMouse, DropTargetRightButtonAndDWithAClick) {
    Character* m = StartWithFighter();
    ItemFixture k;
    m->equipment[EQUIP_WEAPON] = Known(k.staff);
    gParty.backpack[0] = Known(k.necklace);
    gParty.backpack[1] = Known(k.potion, 3);
    // A red square as the drop target's picture.
    archive_fixture::WriteWholeFile("drop-fixture.png", frontend_fixture::FlatPng(8, 8, RED));
    // Registered before the sheet is opened, since that is when the sheet loads this picture.
    ASSERT_TRUE(RegisterGfx(53, "drop-item.png", 0, GFX_SOURCE_FILE, nullptr, "drop-fixture.png", 0, SPRITE_SINGLE,
                            0, 0, 0));
    OpenFirstSheet();
    MovePointerTo(300, 100);
    // The slide stops at exactly 0 and exactly 1, so comparing the floats for equality is sound.
    EXPECT_EQ(gCharacterSheet.dropSlide, 0.0f);
    EXPECT_FALSE(SameColor(ScreenPixel(599, 150), RED));

    ClickEquip(EQUIP_WEAPON);
    ASSERT_EQ(gHeldItem.item, k.staff.get());
    RunFrames(40);
    EXPECT_EQ(gCharacterSheet.dropSlide, 1.0f) << "the target slid in";
    // The picture's left edge is at x = 596 and it is 8 pixels wide, so x = 599 falls inside it
    // once the slide is complete.
    EXPECT_TRUE(SameColor(ScreenPixel(599, 150), RED)) << "drawn at 640 - 44";
    ClickAt(617, 167);
    EXPECT_EQ(gHeldItem.item, nullptr);
    EXPECT_STREQ(NewestLogLine(), "Dropped Test item.");
    // The floor was cleared at the start, so the first drop lands in place 0 and carries the
    // staff's id.
    EXPECT_EQ(gFloorItems[0].itemId, 902);
    EXPECT_EQ(FloorItemsHere(), 1);
    RunFrames(40);
    EXPECT_EQ(gCharacterSheet.dropSlide, 0.0f) << "and out again";
    EXPECT_FALSE(SameColor(ScreenPixel(599, 150), RED));

    // The right button held 80 frames with an item on the pointer drops it.
    ClickCell(1);
    ASSERT_EQ(gHeldItem.item, k.potion.get());
    MovePointerTo(200, 300);
    PushMouseButton(MOUSE_BUTTON_RIGHT, true);
    // Checked on both sides of the 80 frames: 60 must not be enough, and 60 + 30 = 90 must be. The
    // counter is compared with 50 and not with 60, to allow for frames before the hold starts.
    RunFrames(60);
    EXPECT_EQ(gHeldItem.item, k.potion.get()) << "still held after 60 frames";
    EXPECT_GT(gCharacterSheet.dropHold, 50);
    RunFrames(30);
    EXPECT_EQ(gHeldItem.item, nullptr);
    // The whole stack goes in one drop, and the line names the count when it is above one.
    EXPECT_STREQ(NewestLogLine(), "Dropped Test item (3x).");
    PushMouseButton(MOUSE_BUTTON_RIGHT, false);
    RunFrames(2);
    EXPECT_EQ(gCharacterSheet.dropHold, 0);

    // The necklace worn, then dropped from its slot with D held: its Hit Points go with it.
    ClickCell(0);
    ClickEquip(EQUIP_NECKLACE);
    ASSERT_EQ(m->equipment[EQUIP_NECKLACE].item, k.necklace.get());
    EXPECT_EQ(m->hitPointsMax, 30);
    // With D down the click drops the worn item straight from its slot. It does not pass over the
    // pointer, and its bonus must come off just as when it is taken off by hand.
    PushKeyDown(KEY_D);
    ClickEquip(EQUIP_NECKLACE);
    PushKeyUp(KEY_D);
    RunFrames(2);
    EXPECT_EQ(m->equipment[EQUIP_NECKLACE].item, nullptr);
    EXPECT_EQ(gHeldItem.item, nullptr);
    EXPECT_EQ(m->hitPointsMax, 20);
    // Three stacks by now: the staff, the potions and the necklace.
    EXPECT_EQ(FloorItemsHere(), 3);
    Tap(KEY_ESCAPE);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
}

TEST(CharacterSheetMouse, FullFloorRefusesTheDropTarget) {
    StartWithFighter();
    ItemFixture k;
    gParty.backpack[0] = Known(k.cap);
    // Any id above 0 marks a place as taken, so this leaves no room for another item.
    for (FloorItem& f : gFloorItems) f.itemId = 1;
    OpenFirstSheet();
    ClickCell(0);
    RunFrames(40);
    ClickAt(617, 167);
    // A refused drop must not lose the item, and it must not write a log line either.
    EXPECT_EQ(gHeldItem.item, k.cap.get()) << "the item stays on the pointer";
    EXPECT_EQ(gAdventureLog.count, 0);
    ClickCell(0);
    // The floor is global, so the made-up items are removed for the tests that follow.
    ClearFloorItems();
}

// A named function, because RunUntil takes a plain function pointer.
bool CraftHoldRunning() { return gCharacterSheet.craftHold > 0; }

TEST(CharacterSheetMouse, CraftHeldBrewsOnceOnTheSixtiethFrame) {
    StartWithFighter();
    ItemFixture k;
    gParty.backpack[0] = Known(k.potion, 3);
    OpenFirstSheet();
    ClickCell(0);
    ClickPot(0);
    ASSERT_EQ(gParty.craftingPot[0].count, 3);
    MovePointerTo(334, 329);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    // Waits for the hold to begin, so that the frame counts below start from the hold and not from
    // the press.
    ASSERT_TRUE(RunUntil(CraftHoldRunning, 5));
    // About 51 frames are counted here, short of 60. The next 40 go past it, to about 91.
    RunFrames(50);
    EXPECT_EQ(gParty.craftingPot[0].count, 3) << "nothing before the 60th frame";
    RunFrames(40);
    EXPECT_EQ(gParty.craftingPot[0].count, 2) << "one brew, a failed one";
    EXPECT_STREQ(gStatusToast.text, "Failed!");
    // This mark stays set until the button is let go, which keeps one long press from brewing a
    // second time.
    EXPECT_EQ(gCharacterSheet.craftDone, 1);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(gCharacterSheet.craftDone, 0);
    EXPECT_EQ(gCharacterSheet.craftHold, 0);
}

// --- keyboard -----------------------------------------------------------------------------------------------

bool EquipHoldAt39() { return gSheetUi.equipHold == 39; }
// Both holds complete on frame 40. Stopping at 39 lets the test run the deciding frame by itself.
bool UnequipHoldAt39() { return gSheetUi.unequipHold == 39; }

// Shift with Tab, both let go after: the keyboard's one latch only restarts with every key up.
void ShiftTab() {
    // Shift must already be down when Tab arrives, or the step would go the other way.
    PushKeyDown(KEY_LEFT_SHIFT);
    Tap(KEY_TAB);
    PushKeyUp(KEY_LEFT_SHIFT);
    RunFrames(2);
}

TEST(CharacterSheetKeys, AreasHoldsAndThePot) {
    Character* m = StartWithFighter();
    ItemFixture k;
    gParty.backpack[0] = Known(k.sword);
    gParty.backpack[1] = Known(k.potion, 2);
    OpenFirstSheet();
    // The first arrow key makes the keyboard the active device and puts the focus in area 1. The
    // same press already moves to the next member.
    Tap(KEY_DOWN);
    ASSERT_EQ(gInput.device, INPUT_KEYBOARD);
    ASSERT_EQ(gSheetUi.focusArea, 1);
    EXPECT_EQ(gSheetMember, gParty.members[1]) << "Down in area 1: the next member";
    Tap(KEY_UP);
    ASSERT_EQ(gSheetMember, m);

    // Tab goes back, 1 to 4; Shift with Tab forward, 4 to 1.
    Tap(KEY_TAB);
    EXPECT_EQ(gSheetUi.focusArea, 4);
    EXPECT_EQ(gSheetUi.equipmentFocus, 0) << "entering area 4 focuses the helm";
    ShiftTab();
    EXPECT_EQ(gSheetUi.focusArea, 1);
    // The focus is in area 1, so two steps forward lead over 2 to 3.
    ShiftTab();
    ShiftTab();
    ASSERT_EQ(gSheetUi.focusArea, 3);
    EXPECT_EQ(gSheetUi.backpackFocus, 0);

    // Space held 40 frames equips the sword.
    PushKeyDown(KEY_SPACE);
    // The limit of 80 is twice the length of the hold, so a hold that does not start fails the
    // test instead of looping on.
    ASSERT_TRUE(RunUntil(EquipHoldAt39, 80));
    RunFrames(1);
    EXPECT_EQ(m->equipment[EQUIP_WEAPON].item, k.sword.get());
    PushKeyUp(KEY_SPACE);
    RunFrames(2);

    // Left Shift moves the focused potions into the pot; C held 60 frames brews; Right Shift empties it.
    Tap(KEY_RIGHT);
    ASSERT_EQ(gSheetUi.backpackFocus, 1);
    // Shift tapped alone is the pot command. Together with Tab it is part of a step between areas,
    // which the later Shift+Tab into area 3 checks.
    Tap(KEY_LEFT_SHIFT);
    ASSERT_EQ(gParty.craftingPot[0].item, k.potion.get());
    EXPECT_EQ(gParty.backpack[1].item, nullptr);
    // Ten frames more than the 60 needed, yet too few for a second brew: 2 potions become 1.
    HoldKey(KEY_C, 70);
    EXPECT_EQ(gParty.craftingPot[0].count, 1);
    EXPECT_STREQ(gStatusToast.text, "Failed!");
    // The sword has left cell 0 for the weapon slot, so that cell is now the first empty one.
    Tap(KEY_RIGHT_SHIFT);
    EXPECT_EQ(gParty.craftingPot[0].item, nullptr);
    EXPECT_EQ(gParty.backpack[0].item, k.potion.get()) << "into the first empty backpack slot";

    // Shift+Tab into area 3 over the potions leaves them in the backpack.
    Tap(KEY_LEFT);
    ASSERT_EQ(gSheetUi.backpackFocus, 0);
    // Going out and back ends with Left Shift released while the potions have the focus. That must
    // not be read as the command to fill the pot.
    Tap(KEY_TAB);  // 3 -> 2
    ShiftTab();
    ASSERT_EQ(gSheetUi.focusArea, 3);
    EXPECT_EQ(gParty.backpack[0].item, k.potion.get());
    EXPECT_EQ(gParty.craftingPot[0].item, nullptr);

    // Area 4: to the weapon and Space held unequips it into the first empty slot.
    ShiftTab();
    ASSERT_EQ(gSheetUi.focusArea, 4);
    Tap(KEY_LEFT);  // helm -> necklace
    Tap(KEY_DOWN);  // -> weapon
    ASSERT_EQ(gSheetUi.equipmentFocus, EQUIP_WEAPON);
    PushKeyDown(KEY_SPACE);
    // Unequipping has its own counter, also 40 frames long. Cell 0 holds the potions, so the sword
    // comes to rest in cell 1.
    ASSERT_TRUE(RunUntil(UnequipHoldAt39, 80));
    RunFrames(1);
    PushKeyUp(KEY_SPACE);
    RunFrames(2);
    EXPECT_EQ(m->equipment[EQUIP_WEAPON].item, nullptr);
    EXPECT_EQ(gParty.backpack[1].item, k.sword.get());
}

TEST(CharacterSheetKeys, TabLettersAndTheBook) {
    Character* m = StartWithFighter();
    m->characterClass = CLASS_MAGE;
    m->mana = m->manaMax = 10;
    OpenFirstSheet();
    // Three steps back from area 1 go 4, 3, 2, which is the area with the skill tabs.
    Tap(KEY_TAB);
    Tap(KEY_TAB);
    Tap(KEY_TAB);
    ASSERT_EQ(gSheetUi.focusArea, 2);
    Tap(KEY_A);
    EXPECT_EQ(gSheetUi.skillPage, 4) << "A selects the Ancient tab";
    Tap(KEY_K);
    EXPECT_EQ(gSheetUi.skillPage, 3);
    // The same key opens the book and closes it again. Closing it must leave the sheet open, so
    // that Enter has a sheet to close at the end.
    Tap(KEY_S);
    ASSERT_EQ(gSpellbook.open, 1);
    Tap(KEY_PAGE_DOWN);
    EXPECT_EQ(gSpellbook.page, 2);
    Tap(KEY_PAGE_UP);
    EXPECT_EQ(gSpellbook.page, 1);
    Tap(KEY_S);
    EXPECT_EQ(gSpellbook.open, 0);
    EXPECT_EQ(gGameState, STATE_CHARACTER_SHEET);
    Tap(KEY_ENTER);
    EXPECT_EQ(gGameState, STATE_IN_GAME) << "Enter released closes the sheet";
}

// --- pad ----------------------------------------------------------------------------------------------------

TEST(CharacterSheetPad, TriggersHoldsDropAndThePot) {
    // The shield, potions and cap fill cells 0 to 2 in this order, and the steps below count on
    // it.
    Character* m = StartWithFighter();
    m->characterClass = CLASS_MAGE;  // a book to open, but not from area 3
    m->mana = m->manaMax = 10;
    ItemFixture k;
    gParty.backpack[0] = Known(k.shield);
    gParty.backpack[1] = Known(k.potion, 2);
    gParty.backpack[2] = Known(k.cap);
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    OpenFirstSheet();
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_UP);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    ASSERT_EQ(gSheetUi.focusArea, 1);
    EXPECT_EQ(gSheetMember, gParty.members[5]) << "up on the first member shows the sixth";
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gSheetMember, m);

    // The triggers walk the same ring as Tab: right goes from 1 to 4, and left goes from 4 to 1
    // and on to 3.
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    EXPECT_EQ(gSheetUi.focusArea, 4) << "the right trigger goes back";
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    EXPECT_EQ(gSheetUi.focusArea, 1);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    ASSERT_EQ(gSheetUi.focusArea, 3);
    EXPECT_EQ(gSheetUi.backpackFocus, 0);

    // X held equips the shield.
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT, true);
    // The pad's hold runs on the same counter as the Space key's, so the same stop at 39 serves
    // here.
    ASSERT_TRUE(RunUntil(EquipHoldAt39, 80));
    RunFrames(1);
    EXPECT_EQ(m->equipment[EQUIP_SHIELD].item, k.shield.get());
    LetGo(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);

    // The right stick held 80 frames on the cap drops it; in area 3 it opens no book.
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    // Cell 0 is empty since the shield was equipped, but the focus moves by place and not by item,
    // so two steps right reach the cap in cell 2.
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    ASSERT_EQ(gSheetUi.backpackFocus, 2);
    HoldPad(GAMEPAD_BUTTON_RIGHT_THUMB, 60);
    EXPECT_EQ(gParty.backpack[2].item, k.cap.get());
    EXPECT_GT(gCharacterSheet.dropHold, 50);
    // The stick is still pressed from HoldPad, so these frames bring the one hold to 90, past the
    // 80 it needs.
    RunFrames(30);
    EXPECT_EQ(gParty.backpack[2].item, nullptr);
    EXPECT_STREQ(NewestLogLine(), "Dropped Test item.");
    EXPECT_EQ(FloorItemsHere(), 1);
    LetGo(GAMEPAD_BUTTON_RIGHT_THUMB);
    EXPECT_EQ(gCharacterSheet.dropHold, 0);
    // The member is a Mage with Mana, so it is the focus area that keeps the stick from opening
    // the book. In area 1 the same button opens it, as the last test shows.
    EXPECT_EQ(gSpellbook.open, 0);

    // The left bumper fills the pot; A held brews once.
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_LEFT);
    ASSERT_EQ(gSheetUi.backpackFocus, 1);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    ASSERT_EQ(gParty.craftingPot[0].count, 2);
    // 90 frames pass the 60 of one brew, and the count falls by one alone although the button
    // stays down.
    HoldPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, 90);
    EXPECT_EQ(gParty.craftingPot[0].count, 1);
    LetGo(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);

    // The right bumper in area 2 turns the tab and empties the pot on the same press.
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    ASSERT_EQ(gSheetUi.focusArea, 2);
    const int page = gSheetUi.skillPage;
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    // Pages run from 1 to 4 and wrap: page 2 gives 3, and page 4 gives 4 % 4 + 1 = 1.
    EXPECT_EQ(gSheetUi.skillPage, page % 4 + 1);
    EXPECT_EQ(gParty.craftingPot[0].item, nullptr);
    EXPECT_EQ(gParty.backpack[0].item, k.potion.get()) << "into the first empty backpack slot";
    DetachVirtualPad();
}

TEST(CharacterSheetPad, BClosesTheBookThenTheSheet) {
    Character* m = StartWithFighter();
    m->characterClass = CLASS_MAGE;
    m->mana = m->manaMax = 10;
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    OpenFirstSheet();
    TapPad(GAMEPAD_BUTTON_RIGHT_THUMB);  // area 1: the book opens
    ASSERT_EQ(gSpellbook.open, 1);
    // The book lies over the sheet and takes B first. The same button has to be pressed again
    // before the sheet itself closes.
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gSpellbook.open, 0);
    EXPECT_EQ(gGameState, STATE_CHARACTER_SHEET) << "the first B closes only the book";
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    DetachVirtualPad();
}

}  // namespace

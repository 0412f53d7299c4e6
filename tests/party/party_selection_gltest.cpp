// The party selection screen through the real frame loop, with real SDL input.
#include "party/party_selection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/exploration_screens.h"
#include "ui/screen_draw.h"
#include "frontend/frontend_fixture.h"
#include "frontend/main_menu.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_window.h"
#include "party/party_portraits.h"
#include "party/roster_file.h"
#include "party/sheet_items.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "party/sheet_items.h"
#include "party_fixtures.h"

namespace {

using namespace frontend_fixture;

// Without data the book is 302 x 226 with its corner at (169, 67).
constexpr int kBookX = 169;
constexpr int kBookY = 67;

// Seven different classes, so the first seven generated characters differ in class as well as in
// name.
constexpr uint8_t kRosterClasses[] = {CLASS_FIGHTER, CLASS_ARCHER, CLASS_MAGE, CLASS_KNIGHT,
                                      CLASS_NINJA,   CLASS_PRIEST, CLASS_THIEF};

// The same index gives the same record each time, so tests fill the roster with it and later call
// it again for the expected name.
Character MakeCharacter(int i) {
    Character c{};
    std::snprintf(c.name, sizeof c.name, "Hero%d", i);
    c.race = 0;
    c.characterClass = kRosterClasses[i % 7];
    c.portrait = static_cast<uint8_t>(i);
    for (uint8_t& a : c.attributes) a = 10;
    c.hitPoints = c.hitPointsMax = 20 + i;
    c.stamina = c.staminaMax = 15;
    return c;
}

std::string RosterPath() {
    char path[1024];
    FormatRosterPath(path, sizeof path);
    return path;
}

// Start-up with a stored settings file and a roster of `count` characters, then the main menu; the
// tutorials are done unless the test watches them.
void EnterMenuWithRoster(int count, bool tutorials = false) {
    // The settings file has to exist before start-up, which is why this choice comes first.
    if (tutorials) {
        WriteDefaultConfig();
    } else {
        WriteTutorialsDoneConfig();
    }
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(StartUpGameForTest());
    for (int i = 0; i < count; ++i) {
        Character c = MakeCharacter(i);
        ASSERT_TRUE(AppendRosterCharacter(&c));
    }
    gGameState = STATE_MAIN_MENU;
    // One frame runs the menu state before EnterByClick reads the menu's buttons.
    RunFrames(1);
}

void ClickAt(int x, int y) { ClickPointAt(x, y); }

// Clicks the middle of the real menu button rather than setting the state, so the normal way into
// the screen is what runs. Call it with the main menu showing.
void EnterByClick() {
    const UiButton* b = gMainMenu.buttons[MENU_PARTY_SELECTION];
    ClickAt(b->x + b->width / 2, b->y + b->height / 2);
    ASSERT_EQ(gGameState, STATE_PARTY_SELECT);
    ASSERT_TRUE(IsPartySelectionLoaded());
}

// Places 0 to 2 run down the left page and 3 to 5 down the right one. The extra 24 pixels move the
// click from the picture's corner well inside it.
void ClickRosterPlace(int place) {
    static const int kX[] = {18, 18, 18, 249, 249, 249};
    static const int kY[] = {22, 74, 126, 22, 74, 126};
    ClickAt(kBookX + kX[place] + 24, kBookY + kY[place] + 24);
}

// Takes the place from the portrait code, so these clicks follow the column if its layout moves.
void ClickPartySlot(int slot) { ClickAt(GetPortraitSlotPlace(slot).x + 24, GetPortraitSlotPlace(slot).y + 24); }

void ClickNextPage() { ClickAt(kBookX + 283 + 9, kBookY + 177 + 9); }

void ClickConfirm() { ClickAt(340 + 20, 167 + 6); }

// Keeps the key down for the given number of frames, then runs two more so the screen sees the
// release. A hold acts at 40 frames, so callers pass 30 to fall short and 45 to get past it.
void Hold(int key, int frames) {
    PushKeyDown(key);
    RunFrames(frames);
    PushKeyUp(key);
    RunFrames(2);
}

// Points into the live record, so the text changes when the slot is refilled.
const char* MemberName(int slot) { return gParty.members[slot]->name; }

TEST(PartySelection, MouseRoadFillsTheSixSlotsRefusesRepeatsAndStarts) {
    EnterMenuWithRoster(7);
    // Gives slot 0 a name before entering, so the empty name afterwards proves that entering
    // cleared it.
    std::snprintf(gParty.members[0]->name, kCharacterNameSize, "Left over");
    EnterByClick();
    EXPECT_STREQ(MemberName(0), "");  // the click emptied the party
    // Choosing takes two clicks, the roster picture first and the party slot second. Five rounds
    // leave slot 5 open for the refusal below.
    for (int slot = 0; slot < 5; ++slot) {
        ClickRosterPlace(slot);
        ClickPartySlot(slot);
        EXPECT_STREQ(MemberName(slot), MakeCharacter(slot).name);
    }
    // The same character again is refused; START is off with five members.
    ClickRosterPlace(0);
    ClickPartySlot(5);
    EXPECT_STREQ(MemberName(5), "");
    EXPECT_FALSE(IsPartyComplete());
    Tap(KEY_ENTER);
    EXPECT_EQ(gGameState, STATE_PARTY_SELECT);

    ClickRosterPlace(5);
    ClickPartySlot(5);
    ASSERT_TRUE(IsPartyComplete());
    // Left-overs of an earlier game go when the new one starts.
    ItemDefPtr junk(NewTestWeapon(77));
    // These are planted after the party is complete, just before the start button is clicked, so
    // that entering the screen cannot be what removed them.
    gParty.backpack[12] = ItemSlot{junk.get(), 1, 1, 0};
    gParty.craftingPot[2] = ItemSlot{junk.get(), 1, 1, 0};
    gHeldItem = ItemSlot{junk.get(), 1, 1, 0};
    // START NEW ADVENTURE at the book's corner + (180, 211).
    ClickAt(kBookX + 230, kBookY + 217);
    RunFrames(3);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_FALSE(IsPartySelectionLoaded());
    EXPECT_EQ(gParty.backpack[12].item, nullptr);
    EXPECT_EQ(gParty.craftingPot[2].item, nullptr);
    EXPECT_EQ(gHeldItem.item, nullptr);
    for (int slot = 0; slot < kPartySize; ++slot) {
        // The start clears the items but must keep the chosen members in their slots.
        EXPECT_EQ(gParty.members[slot]->characterClass, kRosterClasses[slot]);
    }
}

TEST(PartySelection, SameNameWithAnotherClassIsAccepted) {
    WriteTutorialsDoneConfig();
    ASSERT_TRUE(StartUpGameForTest());
    Character a = MakeCharacter(0);
    // The copy differs in class alone; name, race, hit points and stamina match. MakeCharacter
    // never gives two such records by itself, so this roster is built by hand.
    Character b = a;
    b.characterClass = CLASS_MAGE;
    ASSERT_TRUE(AppendRosterCharacter(&a));
    ASSERT_TRUE(AppendRosterCharacter(&b));
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    EnterByClick();
    ClickRosterPlace(0);
    ClickPartySlot(0);
    ClickRosterPlace(1);
    ClickPartySlot(1);
    EXPECT_EQ(gParty.members[1]->characterClass, CLASS_MAGE);
    EXPECT_STREQ(MemberName(1), a.name);
}

TEST(PartySelection, KeyboardHoldsChooseOnlyAfterFortyFrames) {
    EnterMenuWithRoster(7);
    EnterByClick();
    Tap(KEY_DOWN);  // the keyboard takes over; the cursor goes to place 0
    ASSERT_EQ(gInput.device, INPUT_KEYBOARD);
    ASSERT_EQ(GetPartySelectionState().rosterCursor, 0);
    Tap(KEY_DOWN);
    EXPECT_EQ(GetPartySelectionState().rosterCursor, 1);
    // Thirty frames are too few, and the release drops the count, so the next hold has to last its
    // full forty frames again.
    Hold(KEY_SPACE, 30);
    EXPECT_STREQ(MemberName(0), "");
    Hold(KEY_SPACE, 45);
    // The roster cursor stands on place 1 and the party cursor on slot 0, hence the second
    // character in the first slot.
    EXPECT_STREQ(MemberName(0), "Hero1");
    RunFrames(14);
    Tap(KEY_TAB);
    EXPECT_EQ(GetPartySelectionState().partyCursor, 1);
    RunFrames(14);
    // Shift has to be down before Tab is tapped, because it reverses the step. The party cursor
    // goes 1, 0, 1, 0 over the rest of this sequence.
    PushKeyDown(KEY_LEFT_SHIFT);
    Tap(KEY_TAB);
    PushKeyUp(KEY_LEFT_SHIFT);
    RunFrames(16);
    Tap(KEY_TAB);
    RunFrames(14);
    PushKeyDown(KEY_LEFT_SHIFT);
    Tap(KEY_TAB);
    PushKeyUp(KEY_LEFT_SHIFT);
    RunFrames(2);
    EXPECT_EQ(GetPartySelectionState().partyCursor, 0);
    Tap(KEY_PAGE_DOWN);
    // Seven characters make two pages of six places. Turning the page also takes the roster cursor
    // off the page, which -1 stands for.
    EXPECT_EQ(GetPartySelectionState().page, 2);
    EXPECT_EQ(GetPartySelectionState().rosterCursor, -1);
}

TEST(PartySelection, PadChoosesWithTheFaceUpHold) {
    EnterMenuWithRoster(6);
    EnterByClick();
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller")) << "no virtual pad at rest";
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    // The place is read back instead of assumed, and the expected name below is built from it.
    const int8_t cursor = GetPartySelectionState().rosterCursor;
    ASSERT_GE(cursor, 0);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, true);
    // Five frames more than the hold needs.
    RunFrames(45);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, false);
    RunFrames(2);
    EXPECT_STREQ(MemberName(0), MakeCharacter(cursor).name);
    // The right trigger moves the party cursor up, the left one down past 0 to 5.
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f);
    RunFrames(2);
    // A trigger axis rests at -1 and is fully pressed at 1. It returns to rest here so that the
    // next pull counts as a new press.
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, -1.0f);
    RunFrames(16);
    EXPECT_EQ(GetPartySelectionState().partyCursor, 1);
    // Two pulls take the party cursor from 1 to 0 and then round to 5.
    for (int i = 0; i < 2; ++i) {
        SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f);
        RunFrames(2);
        SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, -1.0f);
        RunFrames(16);
    }
    EXPECT_EQ(GetPartySelectionState().partyCursor, 5);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_STREQ(MemberName(0), MakeCharacter(cursor).name);  // the chosen member stays
}

TEST(PartySelection, DeleteByClickRemovesTheRecordAndPullsThePageBack) {
    EnterMenuWithRoster(7);
    EnterByClick();
    ClickNextPage();
    ASSERT_EQ(GetPartySelectionState().page, 2);
    // The seventh character is alone on page 2, in place 0, and this is the delete button beside
    // it.
    ClickAt(kBookX + 132 + 7, kBookY + 54 + 7);
    ASSERT_TRUE(GetPartySelectionState().dialogOpen);
    ClickConfirm();
    EXPECT_FALSE(GetPartySelectionState().dialogOpen);
    EXPECT_EQ(GetPartySelectionState().rosterCount, 6);
    // Six characters fit on one page, so page 2 no longer exists and the screen must fall back to
    // page 1.
    EXPECT_EQ(GetPartySelectionState().page, 1);
    EXPECT_EQ(GetPartySelectionState().pageCount, 1);
    // The stored roster has to agree with the count the screen keeps.
    EXPECT_EQ(CountRosterCharacters(), 6);
}

TEST(PartySelection, DeleteHoldOpensTheBoxAndOnlyAFreshPressConfirms) {
    EnterMenuWithRoster(7);
    EnterByClick();
    Tap(KEY_DOWN);
    RunFrames(14);
    Tap(KEY_PAGE_DOWN);
    ASSERT_EQ(GetPartySelectionState().page, 2);
    // The page turn cleared the cursor, and a delete by key needs a character under it, so Down is
    // tapped once more.
    Tap(KEY_DOWN);
    ASSERT_EQ(GetPartySelectionState().rosterCursor, 0);
    // The box opens at the fortieth frame with the key still down. The remaining frames and the
    // release must not count as the answer to it.
    Hold(KEY_DELETE, 45);
    ASSERT_TRUE(GetPartySelectionState().dialogOpen);
    RunFrames(3);
    EXPECT_TRUE(GetPartySelectionState().dialogOpen);
    EXPECT_EQ(CountRosterCharacters(), 7);
    // A new press of the same key does confirm.
    Tap(KEY_DELETE);
    EXPECT_FALSE(GetPartySelectionState().dialogOpen);
    EXPECT_EQ(CountRosterCharacters(), 6);
}

TEST(PartySelection, FailedRemovalKeepsTheBoxAndTheRoster) {
    EnterMenuWithRoster(7);
    EnterByClick();
    const std::string blocker = RosterPath() + ".tmp" + std::to_string(getpid());
    // A directory now occupies the path of the temporary file used for rewriting the roster. A
    // directory cannot be opened for writing, so the removal fails. The name includes the process
    // id and must match the one the roster code builds.
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    ClickNextPage();
    ClickAt(kBookX + 132 + 7, kBookY + 54 + 7);
    ASSERT_TRUE(GetPartySelectionState().dialogOpen);
    ClickConfirm();
    // The box stays open and both counts stay at seven, so a failed write loses no character on
    // screen or in storage.
    EXPECT_TRUE(GetPartySelectionState().dialogOpen);
    EXPECT_EQ(GetPartySelectionState().rosterCount, 7);
    EXPECT_EQ(CountRosterCharacters(), 7);
    // Cleared away before the test goes on, so that later roster writes can succeed.
    rmdir(blocker.c_str());
    // Escape closes the box; letting it go does not leave the screen, a second Escape does.
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(GetPartySelectionState().dialogOpen);
    EXPECT_EQ(gGameState, STATE_PARTY_SELECT);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

TEST(PartySelection, BackButtonReturnsToTheLoadedMenu) {
    EnterMenuWithRoster(6);
    // Loaded up front so that the last check means something: the pictures must be gone after the
    // visit, not merely never loaded.
    LoadGameScreenAssets();
    EnterByClick();
    ClickRosterPlace(2);
    // Slots need not be filled in order; slot 3 is taken while 0 to 2 are empty.
    ClickPartySlot(3);
    ClickAt(kBookX + 34 + 50, kBookY + 211 + 6);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_TRUE(IsMainMenuLoaded());
    EXPECT_FALSE(IsPartySelectionLoaded());
    EXPECT_STREQ(MemberName(3), "Hero2");
    // The in-game pictures load again before the next in-game frame.
    EXPECT_FALSE(AreGameScreenAssetsLoaded());
}

// Without the button sheet the book's buttons keep the flat stand-in look with their captions.
TEST(PartySelection, ButtonsWithoutTheSheetShowTheStandInLook) {
    EnterMenuWithRoster(6);
    EnterByClick();
    // The pointer is parked away from the book, so no hover look changes the pixels read below.
    MovePointerTo(630, 350);
    RunFrames(60);
    const int x = kBookX + 34;
    const int y = kBookY + 211;
    const Color edge = ScreenPixel(x, y);
    // Two pixels in from the corner is past the border and inside the fill.
    const Color inside = ScreenPixel(x + 2, y + 2);
    EXPECT_TRUE(edge.r == kFallbackEdge.r && edge.g == kFallbackEdge.g && edge.b == kFallbackEdge.b)
        << int(edge.r) << " " << int(edge.g) << " " << int(edge.b);
    EXPECT_TRUE(inside.r == kFallbackFill.r && inside.g == kFallbackFill.g && inside.b == kFallbackFill.b)
        << int(inside.r) << " " << int(inside.g) << " " << int(inside.b);
}

TEST(PartySelection, RosterPastNinetyNineShowsTheFirstNinetyNine) {
    EnterMenuWithRoster(101);
    // Capture starts before the screen is entered, because the warning is written while the roster
    // loads.
    StartLogCapture();
    EnterByClick();
    EXPECT_EQ(GetPartySelectionState().rosterCount, kRosterCapacity);
    // Sixteen full pages hold 96 characters and the last three need a seventeenth.
    EXPECT_EQ(GetPartySelectionState().pageCount, 17);
    EXPECT_TRUE(LogContains("WARNING: PARTY: The roster holds 101 characters; the first 99 are shown"));
    StopLogCapture();
    // The limit applies to what is shown; the stored roster keeps its 101 characters.
    EXPECT_EQ(CountRosterCharacters(), 101);
}

TEST(PartySelection, IdleTutorialOpensOnceAndIsStored) {
    EnterMenuWithRoster(1, true);
    EnterByClick();
    ASSERT_FALSE(IsTutorialBitSet(TUTORIAL_NEW_PARTY));
    // Taken before the idle time, so the comparison below shows that the tutorial bit reached the
    // settings file and not just memory.
    const std::vector<uint8_t> before = ReadConfig();
    // Sixty frames without input are well past the idle time that opens the tutorial.
    RunFrames(60);
    EXPECT_TRUE(IsTutorialBitSet(TUTORIAL_NEW_PARTY));
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_NEW_PARTY) << "a real window";
    EXPECT_NE(ReadConfig(), before);
    Tap(KEY_ESCAPE);
    RunFrames(90);
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_NONE) << "Escape ends the topic";
    // The same idle time passes again with the bit now set, and nothing may open.
    RunFrames(60);
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_NONE) << "it opens once";
}

// A red bar picture for the three bars.
void InstallBars(Texture2D* texture, SpriteImage* sprite) {
    // A single plain red picture serves all three bars, so a changed colour on screen comes from
    // the cover drawn over it, not from the picture.
    Image image = GenImageColor(kBarWidth, 4, RED);
    *texture = LoadTextureFromImage(image);
    UnloadImage(image);
    *sprite = SpriteImage{};
    sprite->kind = SPRITE_SINGLE;
    sprite->texture = *texture;
    for (int id : {45, 46, 47}) {
        SetGfxSprite(id, sprite);
        ClearGfxSource(id);
    }
}

// The white background lets a test read an untouched pixel as "nothing was drawn here".
void DrawPortraitsOnWhite() {
    BeginScreenTarget();
    ClearBackground(WHITE);
    DrawPartyPortraits();
}

TEST(PartyPortraits, BarsAreCoveredFromTheRightAndManaNeedsAMaximum) {
    WriteTutorialsDoneConfig();
    ASSERT_TRUE(StartUpGameForTest());
    Texture2D texture{};
    SpriteImage sprite{};
    InstallBars(&texture, &sprite);
    Character& m = *gParty.members[0];
    m = MakeCharacter(0);
    // No hit points means a fill of 0, so the cover spans the whole bar.
    m.hitPoints = 0;
    m.stamina = m.staminaMax;
    // BarFillWidth(0, 0) returns a full 73, so without a separate check on the maximum this member
    // would show a full Mana bar.
    m.manaMax = 0;
    gGameState = STATE_IN_GAME;
    RunFrameWith(DrawPortraitsOnWhite);
    const Color covered = ScreenPixel(4, 131);
    // The cover leaves 100/255 of the red, about 101, which is why 120 serves as the limit.
    EXPECT_LT(covered.r, 120);  // red under (1, 1, 1, 155)
    // Offset 72 is the last column of the 73 wide bar; both ends must look the same.
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 72, 131), covered, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 72, 138), RED, 2));     // full Stamina
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 10, 145), WHITE, 2));   // no Mana bar
    m.manaMax = 10;
    m.mana = 5;
    RunFrameWith(DrawPortraitsOnWhite);
    // Offset 10 lies left of the 37 filled columns and offset 40 right of them, so one stays red
    // and the other is covered.
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 10, 145), RED, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 40, 145), covered, 2));  // u = round(50 * 0.73) = 37
    // An empty slot draws nothing.
    EXPECT_TRUE(SameColor(ScreenPixel(588 + 10, 131), WHITE, 2));
}

}  // namespace

namespace {

// Red alone tells the frames apart, in steps of 25, far more than the tolerance of 2 used when
// comparing. The highest, 40 + 25 * 7 = 215, still fits a byte.
Color StatusColour(int n) { return Color{static_cast<unsigned char>(40 + 25 * n), 200, 90, 255}; }

// The status sheet (eight 15 x 15 frames) and the dead picture, installed as loaded GFX entries.
struct MarkPictures {
    SpriteImage status{}, dead{};
    // Uploading textures needs the graphics context, so create this only after the game has
    // started up.
    MarkPictures() {
        Image sheet = GenImageColor(8 * 15, 15, BLANK);
        for (int n = 0; n < 8; ++n) ImageDrawRectangle(&sheet, n * 15, 0, 15, 15, StatusColour(n));
        status.kind = SPRITE_SHEET;
        status.frameWidth = 15;
        status.frameHeight = 15;
        status.texture = LoadTextureFromImage(sheet);
        UnloadImage(sheet);
        Image deadImage = GenImageColor(48, 48, PURPLE);
        dead.kind = SPRITE_SINGLE;
        dead.texture = LoadTextureFromImage(deadImage);
        UnloadImage(deadImage);
        SetGfxSprite(833, &status);
        ClearGfxSource(833);
        SetGfxSprite(737, &dead);
        ClearGfxSource(737);
    }
};

TEST(PartyPortraits, MarksShowOnlyOutsidePartySelection) {
    WriteTutorialsDoneConfig();
    ASSERT_TRUE(StartUpGameForTest());
    MarkPictures pictures;
    Character& m = *gParty.members[0];
    m = MakeCharacter(0);
    for (int a = 0; a < 4; ++a) m.afflictions[a] = 50;
    gGameState = STATE_IN_GAME;
    RunFrameWith(DrawPortraitsOnWhite);
    // Three icons in the first row, the fourth alone in the second.
    EXPECT_TRUE(SameColor(ScreenPixel(5 + 7, 79 + 7), StatusColour(0), 2));
    EXPECT_TRUE(SameColor(ScreenPixel(35 + 7, 79 + 7), StatusColour(2), 2));
    EXPECT_TRUE(SameColor(ScreenPixel(5 + 7, 95 + 7), StatusColour(3), 2));
    // Four afflictions leave the second place of the second row bare.
    EXPECT_TRUE(SameColor(ScreenPixel(20 + 7, 95 + 7), WHITE, 2));
    m.deadMarker = 1;
    RunFrameWith(DrawPortraitsOnWhite);
    // The point lies below both icon rows, which end at y 110, so purple here can only come from
    // the dead picture.
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 40, 78 + 40), PURPLE, 2));

    // The afflictions and the dead marker stay set; the state is all that changes, so it alone
    // must hide both marks.
    gGameState = STATE_PARTY_SELECT;
    RunFrameWith(DrawPortraitsOnWhite);
    EXPECT_TRUE(SameColor(ScreenPixel(5 + 7, 79 + 7), WHITE, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 40, 78 + 40), WHITE, 2));
    gGameState = STATE_MAIN_MENU;
}

}  // namespace

// Character creation through the real frame loop with real SDL input: race and class selection, the
// creation sheet, its spellbook and name box, and the roads back to the main menu.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/game_types.h"
#include "content/section_fixture.h"
#include "content/spells.h"
#include "content/text_overrides.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/text_table.h"
#include "frontend/frontend_fixture.h"
#include "frontend/main_menu.h"
#include "party/class_selection.h"
#include "party/creation_sheet.h"
#include "party/name_box.h"
#include "party/party_selection.h"
#include "party/race_class_rules.h"
#include "party/race_selection.h"
#include "party/roster_file.h"
#include "party/selection_panel.h"
#include "party/skill_rows.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "ui/message_window.h"
#include "ui/screen_draw.h"
#include "ui/text_entry.h"
#include "ui/ui_button.h"

namespace {

using namespace frontend_fixture;

constexpr Color kBarColour{40, 200, 60, 255};
constexpr Color kGlowColour{200, 40, 200, 255};
// The sheet's Done button as its corner plus the offset to its middle.
constexpr int kDoneMiddleX = 596 + 11;
constexpr int kDoneMiddleY = 14 + 5;

// Start-up with a stored settings file and the given interface pictures, then the main menu.
void StartAtMainMenu(const std::vector<KitPicture>& pictures = {}) {
    // The settings and the picture archive have to be on disk before start-up runs.
    WriteDefaultConfig();
    if (!pictures.empty()) WriteInterfaceArchive(pictures);
    ASSERT_TRUE(StartUpGameForTest());
    // Goes straight to the menu state. The one frame lets the menu run before a test reads or
    // clicks its buttons.
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
}

void MoveTo(int x, int y) { MovePointerTo(x, y); }

// The release acts in the second frame after it; the third is the first of a screen it opened.
void ClickAt(int x, int y) { ClickPointAt(x, y, 3); }

// Takes the click point from the button itself, so the main menu must have run and made its
// buttons.
void ClickCreateCharacter() {
    const UiButton* b = gMainMenu.buttons[MENU_CREATE_CHARACTER];
    ClickAt(b->x + b->width / 2, b->y + b->height / 2);
}

// The middle of a race or profession button, clear of its info button.
void ClickChoice(int index) { ClickAt(SelectionButtonX(index) + 65, SelectionButtonY(index) + 15); }

// Tabs are 66 pixels apart from x = 15, and 33 is half a tab. Area 3 gives 15 + 198 + 33 = 246.
void ClickTab(int area) { ClickAt(15 + 66 * area + 33, 189); }

// Skill rows are 14 pixels apart from y = 204. Row 2 is clicked at 204 + 28 + 4 = 236.
void ClickPlus(int row) { ClickAt(263, 204 + 14 * row + 4); }

// Main menu to the creation sheet of a race and profession, by mouse.
void CreateByMouse(int race, int profession) {
    ClickCreateCharacter();
    // A failed ASSERT leaves only this helper, not the test that called it, so the first wrong
    // state in the output is the one to look at.
    ASSERT_EQ(gGameState, STATE_RACE_SELECT);
    ClickChoice(race);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    ClickChoice(profession);
    ASSERT_EQ(gGameState, STATE_CREATION_SHEET);
}

// Done opens the name box only when no skill points are left. For each area that has some, this
// opens the tab, finds the first row that can be raised and clicks its plus until the area is used
// up.
void SpendSkillPoints() {
    for (int area = 0; area < kSkillAreaCount; ++area) {
        if (gCreationRecord.skillPoints[area] == 0) continue;
        ClickTab(area);
        const int row = FindFirstOpenSkillRow(&gCreationRecord, area);
        ASSERT_GE(row, 0) << area;
        // The guard ends the loop when clicks spend nothing. The assertion after it then names the
        // area instead of the test hanging.
        for (int guard = 0; guard < 60 && gCreationRecord.skillPoints[area] > 0; ++guard) ClickPlus(row);
        ASSERT_EQ(gCreationRecord.skillPoints[area], 0) << area;
    }
}

// Tests the condition before every frame and once more after the last, so a condition that already
// holds runs no frame. It takes a plain function pointer, which is why the conditions are small
// named functions and not lambdas with captures.
bool RunUntil(bool (*done)(), int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        RunFrames(1);
    }
    return done();
}

bool NameBoxShown() { return GetNameBox().phase == WINDOW_PHASE_SHOWN; }
bool AtMainMenu() { return gGameState == STATE_MAIN_MENU; }
bool NameBoxGone() { return gSheetUi.nameBoxOpen == 0; }
bool RaceBoxShown() { return GetRaceDescriptionBox().phase == WINDOW_PHASE_SHOWN; }
bool RaceBoxClosed() { return GetRaceDescriptionBox().phase == WINDOW_PHASE_CLOSED; }

// Works only on a sheet with all skill points spent. The box takes some frames to open, and the
// tests wait until it is fully shown before they type or click.
void OpenNameBox() {
    ClickAt(kDoneMiddleX, kDoneMiddleY);
    ASSERT_TRUE(RunUntil(NameBoxShown, 300));
}

// Sends one byte at a time with two frames after each, so it suits plain ASCII only. A letter of
// several bytes would be torn apart and has to go through PushText whole.
void Type(const char* text) {
    for (const char* p = text; *p; ++p) {
        const char one[2] = {*p, '\0'};
        PushText(one);
        RunFrames(2);
    }
}

std::vector<uint8_t> Roster() { return archive_fixture::ReadWholeFile("data/chars.zkc"); }

// The colour channels; the screen target's alpha follows the blending of what was drawn.
bool NearRgb(Color a, Color b, int tolerance = 3) {
    return Near(Color{a.r, a.g, a.b, 255}, Color{b.r, b.g, b.b, 255}, tolerance);
}

std::string Show(Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

TEST(Creation, MouseRoadMakesAHumanFighterOf417Bytes) {
    StartAtMainMenu();
    // No roster may exist yet, or the 417 bytes expected below would not be the size of a file
    // with one character.
    ASSERT_FALSE(FileExists("data/chars.zkc"));
    CreateByMouse(RACE_HUMAN, CLASS_FIGHTER);
    EXPECT_FALSE(IsClassSelectionLoaded());  // unloaded on the way to the sheet
    SpendSkillPoints();
    OpenNameBox();
    Type("Abc");
    EXPECT_STREQ(gCreationRecord.name, "Abc");
    // With the screen's middle at (320, 180) the button covers x 340 to 380 and y 167 to 180, so
    // this hits its centre.
    ClickAt(360, 173);  // SAVE at (cx + 20, cy - 13), 40 x 13
    ASSERT_TRUE(RunUntil(AtMainMenu, 300));
    EXPECT_FALSE(IsCreationSheetLoaded());

    const std::vector<uint8_t> r = Roster();
    ASSERT_EQ(r.size(), 417u);
    // The length of 4 is given so that the ending zero is compared as well. A string built from
    // the literal alone would stop before it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[29]), 4), std::string("Abc\0", 4));
    EXPECT_EQ(r[49], 0);
    EXPECT_EQ(r[50], 0);
    EXPECT_EQ(r[51], 0);
    // The sum of the eight bytes is fixed, but how they share it is not, apart from the lower
    // limit on the first.
    int sum = 0;
    for (int i = 52; i <= 59; ++i) sum += r[i];
    EXPECT_EQ(sum, 65);
    EXPECT_GE(r[52], 11);
    // The two bytes of this pair must be equal, while their value only has to lie in a range. The
    // next pair is tested the same way.
    EXPECT_EQ(r[60], r[61]);
    EXPECT_GE(r[60], 12);
    EXPECT_LE(r[60], 17);
    EXPECT_EQ(r[62], r[63]);
    EXPECT_GE(r[62], 20);
    EXPECT_LE(r[62], 30);
    for (int i = 64; i <= 69; ++i) EXPECT_EQ(r[i], 0) << i;
    EXPECT_EQ(r[70], 1);
    const uint8_t resistances[] = {25, 25, 25, 25, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r[71 + i], resistances[i]) << 71 + i;
    for (int i = 104; i <= 410; ++i) EXPECT_EQ(r[i], 0) << i;
    const uint8_t tail[] = {20, 10, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r[411 + i], tail[i]) << 411 + i;

    // Party selection lists the new character.
    const UiButton* b = gMainMenu.buttons[MENU_PARTY_SELECTION];
    ClickAt(b->x + b->width / 2, b->y + b->height / 2);
    ASSERT_EQ(gGameState, STATE_PARTY_SELECT);
    // One entry shows that SAVE stored the character once and that party selection can read back
    // what creation wrote.
    ASSERT_EQ(GetPartySelectionState().rosterCount, 1);
    EXPECT_STREQ(GetPartySelectionState().roster[0]->name, "Abc");
}


// Pictures of the sheet drawn in flat colours, so pixels tell them apart.
std::vector<KitPicture> SheetPictures() {
    return {
        {"cc-hp-full.png", FlatPng(82, 12, kBarColour)},
        {"cc-st-full.png", FlatPng(82, 12, kBarColour)},
        {"cc-mp-full.png", FlatPng(82, 12, kBarColour)},
        {"cc-statr1-1.png", FlatPng(80, 12, kGlowColour)},
    };
}

TEST(Creation, RaceScreenWithoutDataDrawsStandInsAndItsDescriptionHoldsEscape) {
    StartAtMainMenu();
    ClickCreateCharacter();
    ASSERT_EQ(gGameState, STATE_RACE_SELECT);
    ASSERT_TRUE(IsRaceSelectionLoaded());
    // Stand-in buttons 130 x 30 on the stand-in panel 302 x 257 at (237, 91).
    EXPECT_TRUE(NearRgb(ScreenPixel(300, 140), kFallbackFill)) << Show(ScreenPixel(300, 140)) << "Human";
    EXPECT_TRUE(NearRgb(ScreenPixel(518, 142), kFallbackFill)) << Show(ScreenPixel(518, 142)) << "Voolk's right end";
    // Right of the button but still on the panel, which reaches to 237 + 302 = 539. Together with
    // the check at 518 this pins down where the right column ends.
    EXPECT_TRUE(NearRgb(ScreenPixel(524, 142), Color{40, 30, 22, 255})) << Show(ScreenPixel(524, 142)) << "the panel past the right column";
    EXPECT_TRUE(NearRgb(ScreenPixel(245, 330), Color{40, 30, 22, 255})) << Show(ScreenPixel(245, 330)) << "the panel";
    // The info button of the left column sits on the button's left end.
    ClickAt(SelectionButtonX(0) + 7, SelectionButtonY(0) + 8);
    // The info button lies on top of the race button, and its click must open the description
    // without also choosing the race.
    EXPECT_EQ(gGameState, STATE_RACE_SELECT);
    EXPECT_STREQ(GetRaceDescriptionBox().title, "Human description");
    EXPECT_NE(std::strstr(GetRaceDescriptionBox().body, "Humans"), nullptr);
    ASSERT_TRUE(RunUntil(RaceBoxShown, 300));
    Tap(KEY_ESCAPE);  // closes the box only
    EXPECT_EQ(gGameState, STATE_RACE_SELECT);
    // The box needs frames to close, and the next Escape is meant for the race screen, so the test
    // waits for it.
    ASSERT_TRUE(RunUntil(RaceBoxClosed, 300));
    Tap(KEY_DOWN);  // the keyboard takes over
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(IsRaceSelectionLoaded());
    // Leaving by keyboard puts the focus on the button that opened the screen, which lets the
    // Enter below work without an arrow key first.
    EXPECT_EQ(gMainMenu.buttons[MENU_CREATE_CHARACTER]->state, BUTTON_HOVER);
    Tap(KEY_ENTER);  // from there Enter creates again
    EXPECT_EQ(gGameState, STATE_RACE_SELECT);
}

TEST(Creation, KeysChooseARaceAndSkipDisabledProfessions) {
    StartAtMainMenu();
    ClickCreateCharacter();
    ASSERT_EQ(gGameState, STATE_RACE_SELECT);
    // The first arrow key only sets the focus on the first race. The second one moves it, and left
    // from the first race wraps to the last.
    Tap(KEY_RIGHT);  // the keyboard takes over: Human
    Tap(KEY_LEFT);   // wraps to Himsha
    Tap(KEY_ENTER);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    EXPECT_EQ(gCreationRecord.race, RACE_HIMSHA);
    const int disabled[] = {CLASS_FIGHTER, CLASS_KNIGHT, CLASS_NINJA,     CLASS_SAMURAI,
                            CLASS_MAGE,    CLASS_PRIEST, CLASS_ALCHEMIST, CLASS_PIKEMAN};
    // Compares every profession in both directions, so one that is wrongly open fails as well as
    // one that is wrongly closed.
    for (int p = 0; p < kClassCount; ++p) {
        bool off = false;
        for (int d : disabled) off = off || d == p;
        EXPECT_EQ(GetClassButton(p)->disabled != 0, off) << GetClassName(p);
    }
    Tap(KEY_UP);  // no focus: Pikeman, disabled
    // A disabled button can hold the focus. Enter on it must then do nothing, which the unchanged
    // state below shows.
    EXPECT_EQ(GetClassButton(CLASS_PIKEMAN)->state, BUTTON_HOVER);
    Tap(KEY_ENTER);
    EXPECT_EQ(gGameState, STATE_CLASS_SELECT);
    Tap(KEY_RIGHT);  // Bard
    Tap(KEY_ENTER);
    ASSERT_EQ(gGameState, STATE_CREATION_SHEET);
    EXPECT_EQ(gCreationRecord.characterClass, CLASS_BARD);
}

TEST(Creation, PadMovesTheFocusAndChooses) {
    StartAtMainMenu();
    ClickCreateCharacter();
    ASSERT_EQ(gGameState, STATE_RACE_SELECT);
    // The pad is attached only after the screen was opened by mouse, so the screen has to take up
    // the new device while it runs.
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);  // no focus: Human
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);  // Giant
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);  // Melnar
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    EXPECT_EQ(gCreationRecord.race, RACE_MELNAR);
    // Back to race selection with the pad's back button.
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gGameState, STATE_RACE_SELECT);
    // Takes the pad away again so that the tests after this one start without it.
    DetachVirtualPad();
}

TEST(Creation, BackFromClassesAndTheSameRaceAgainStartsAfresh) {
    StartAtMainMenu();
    ClickCreateCharacter();
    ClickChoice(RACE_GIANT);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    // The record as it is right after the race was chosen, before the class is known.
    const Character fresh = gCreationRecord;
    // Marks the record by hand with values the race would not give. Choosing the same race again
    // must build the record anew and not skip the work because the race is unchanged.
    gCreationRecord.attributes[ATTR_STRENGTH] = 99;
    gCreationRecord.knownSpells[0] = 7;
    Tap(KEY_ESCAPE);
    ASSERT_EQ(gGameState, STATE_RACE_SELECT);
    EXPECT_FALSE(IsClassSelectionLoaded());
    ClickChoice(RACE_GIANT);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    EXPECT_EQ(gCreationRecord.attributes[ATTR_STRENGTH], fresh.attributes[ATTR_STRENGTH]);
    EXPECT_EQ(gCreationRecord.knownSpells[0], 0);
}

TEST(Creation, SlovenianShowsEnglishNamesAndItsOwnBoxTitles) {
    StartAtMainMenu();
    // Set before the race screen opens, so the screen is opened in Slovenian. The global is set
    // back to English at the end of the test.
    gLanguage = LANGUAGE_SLOVENIAN;
    ClickCreateCharacter();
    EXPECT_STREQ(GetText(gLanguage, "selCharRace"), "Izberi raso");
    ClickAt(SelectionButtonX(0) + 7, SelectionButtonY(0) + 8);
    EXPECT_STREQ(GetRaceDescriptionBox().title, "Human - opis");
    // The empty Slovenian description shows the English one.
    EXPECT_NE(std::strstr(GetRaceDescriptionBox().body, "Humans"), nullptr);
    ASSERT_TRUE(RunUntil(RaceBoxShown, 300));
    Tap(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil(RaceBoxClosed, 300));
    ClickChoice(RACE_HUMAN);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    EXPECT_STREQ(GetText(gLanguage, "selCharProfession"), "Izberi poklic");
    // The profession keeps its English name even though the title around it is translated.
    EXPECT_STREQ(GetClassButton(CLASS_SAMURAI)->caption, "Samurai");
    gLanguage = LANGUAGE_ENGLISH;
}

TEST(Creation, ManaBarShadeAndNoManaBarForAFighter) {
    StartAtMainMenu(SheetPictures());
    CreateByMouse(RACE_HUMAN, CLASS_MAGE);
    // Fixed values instead of those creation gave, so the width of the shade can be worked out.
    gCreationRecord.mana = 4;
    gCreationRecord.manaMax = 5;
    MoveTo(600, 300);
    // The bar colour darkened to about two fifths: 200 becomes 79.
    const Color shaded{16, 79, 24, 255};

    // One of five points is missing, and a fifth of 80 pixels is 16: x 84 to 99 are shaded. The
    // pixels on both sides, 83 and 100, must keep the full colour.
    EXPECT_TRUE(NearRgb(ScreenPixel(83, 121), kBarColour)) << Show(ScreenPixel(83, 121));
    EXPECT_TRUE(NearRgb(ScreenPixel(84, 121), shaded, 4)) << Show(ScreenPixel(84, 121));
    EXPECT_TRUE(NearRgb(ScreenPixel(99, 121), shaded, 4)) << Show(ScreenPixel(99, 121));
    EXPECT_TRUE(NearRgb(ScreenPixel(100, 121), kBarColour)) << Show(ScreenPixel(100, 121));
    gCreationRecord.mana = 5;
    RunFrames(1);
    EXPECT_TRUE(NearRgb(ScreenPixel(90, 121), kBarColour)) << Show(ScreenPixel(90, 121)) << "full: no shade";

    // Hold Escape to leave, then a Fighter: Hit Points but no Mana bar.
    PushKeyDown(KEY_ESCAPE);
    // Leaving the sheet takes a hold of 160 frames, so 200 are enough.
    ASSERT_TRUE(RunUntil(AtMainMenu, 200));
    PushKeyUp(KEY_ESCAPE);
    // Lets the release of Escape reach the game before the next road through creation starts.
    RunFrames(2);
    CreateByMouse(RACE_HUMAN, CLASS_FIGHTER);
    MoveTo(600, 300);
    EXPECT_EQ(gCreationRecord.manaMax, 0);
    EXPECT_TRUE(NearRgb(ScreenPixel(30, 85), kBarColour)) << Show(ScreenPixel(30, 85));
    // Black at the height where the mage's mana bar was: with a maximum of 0 no bar is drawn at
    // all, not an empty one.
    EXPECT_TRUE(NearRgb(ScreenPixel(30, 121), BLACK)) << Show(ScreenPixel(30, 121));
}

TEST(Creation, PicksLandOneASecondWithTheirGlow) {
    StartAtMainMenu(SheetPictures());
    ClickCreateCharacter();
    ClickChoice(RACE_HUMAN);
    int before = 0;
    // Summed after the race but before the profession, so the five picks that land on the sheet
    // are the whole difference.
    for (uint8_t a : gCreationRecord.attributes) before += a;
    ClickChoice(CLASS_FIGHTER);
    ASSERT_EQ(gGameState, STATE_CREATION_SHEET);
    MoveTo(600, 300);
    const int attribute = gSheetUi.pick.attribute;
    // A pick is already under way when the sheet opens. The value -1 would mean that there is
    // none.
    ASSERT_GE(attribute, 0);
    while (gSheetUi.pick.frame < 31) RunFrames(1);
    // Left and top of the glow for each attribute, indexed by attribute. The picture is 80 wide,
    // so + 77 below lands near its right end.
    static constexpr int kGlowX[kAttributeCount] = {123, 123, 205, 205, 123, 287, 205, 287};
    static constexpr int kGlowY[kAttributeCount] = {50, 78, 50, 64, 64, 50, 78, 64};
    // The glow's right end, clear of the attribute texts; drawn with the frame before the current one.
    const int drawn = gSheetUi.pick.frame - 1;
    // The glow's alpha rises by 4 a frame up to 120 at frame 30, then falls from 116 at frame 31
    // to 0 at frame 60. The loop stops at frame 31, so frame 30 was drawn with alpha 120, and red
    // is 200 * 120 / 255 = 94 over black.
    const int a = drawn < 31 ? 4 * drawn : 240 - 4 * drawn;
    const Color expected{static_cast<uint8_t>(kGlowColour.r * a / 255), static_cast<uint8_t>(kGlowColour.g * a / 255),
                         static_cast<uint8_t>(kGlowColour.b * a / 255), 255};
    EXPECT_TRUE(NearRgb(ScreenPixel(kGlowX[attribute] + 77, kGlowY[attribute] + 6), expected, 4)) << Show(ScreenPixel(kGlowX[attribute] + 77, kGlowY[attribute] + 6))
        << "frame " << drawn << " attribute " << attribute;
    // Five picks of 60 frames take 300, so by now all have landed. The list then starts with a
    // free entry and no pick is under way.
    RunFrames(320);
    int after = 0;
    for (uint8_t v : gCreationRecord.attributes) after += v;
    EXPECT_EQ(after, before + 5);
    EXPECT_EQ(gCreationRecord.pendingPicks[0], kFreePick);
    EXPECT_EQ(gSheetUi.pick.attribute, -1);
}

TEST(Creation, PlusAndMinusAndClosedRows) {
    StartAtMainMenu();
    CreateByMouse(RACE_HUMAN, CLASS_MAGE);
    // Done does not open the name box while points are left.
    ClickAt(kDoneMiddleX, kDoneMiddleY);
    EXPECT_EQ(gSheetUi.nameBoxOpen, 0);
    ClickTab(SKILL_AREA_KNOWLEDGE);
    ASSERT_EQ(gSheetUi.skillPage, 3);
    // The values creation gave are the floor: minus takes back only what was added on this sheet.
    const Character start = gCreationRecord;
    ASSERT_GT(start.skillPoints[SKILL_AREA_KNOWLEDGE], 0);
    ASSERT_EQ(start.knowledgeSkills[SKILL_SHOZUMU], 0);
    ClickPlus(SKILL_SHOZUMU);  // closed although the profession may take it
    EXPECT_EQ(gCreationRecord.knowledgeSkills[SKILL_SHOZUMU], 0);
    ClickAt(230, 204 + 14 * SKILL_MAGIC + 4);  // minus with nothing added: not there
    EXPECT_EQ(gCreationRecord.knowledgeSkills[SKILL_MAGIC], start.knowledgeSkills[SKILL_MAGIC]);
    ClickPlus(SKILL_MAGIC);
    ClickPlus(SKILL_MAGIC);
    EXPECT_EQ(gCreationRecord.knowledgeSkills[SKILL_MAGIC], start.knowledgeSkills[SKILL_MAGIC] + 2);
    EXPECT_EQ(gCreationRecord.skillPoints[SKILL_AREA_KNOWLEDGE], start.skillPoints[SKILL_AREA_KNOWLEDGE] - 2);
    // Three clicks for two added points. The third must neither lower the skill below its start
    // nor hand out an extra point.
    for (int i = 0; i < 3; ++i) ClickAt(230, 204 + 14 * SKILL_MAGIC + 4);
    EXPECT_EQ(gCreationRecord.knowledgeSkills[SKILL_MAGIC], start.knowledgeSkills[SKILL_MAGIC]);
    EXPECT_EQ(gCreationRecord.skillPoints[SKILL_AREA_KNOWLEDGE], start.skillPoints[SKILL_AREA_KNOWLEDGE]);
}

TEST(Creation, PortraitArrowsWrapOverTheLoadedPortraits) {
    std::vector<uint8_t> port;
    // Builds a portrait archive with three pictures of one colour each, so the portrait on the
    // screen can be told from a single pixel.
    archive_fixture::AppendHeader(port);
    const Color colours[3] = {RED, GREEN, BLUE};
    for (int i = 0; i < 3; ++i) {
        archive_fixture::AppendEntry(port, "port-" + std::to_string(i + 1) + ".png", FlatPng(48, 48, colours[i]));
    }
    // The archive is written before StartAtMainMenu, so the folder is made here. The result is not
    // checked, as an existing folder will do.
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile("data/port.zkd", port);
    StartAtMainMenu();
    CreateByMouse(RACE_HUMAN, CLASS_THIEF);
    ASSERT_EQ(GetCreationPortraitCount(), 3);
    EXPECT_EQ(gCreationRecord.portrait, 0);
    EXPECT_TRUE(NearRgb(ScreenPixel(40, 40), RED)) << Show(ScreenPixel(40, 40));
    ClickAt(43, 11);  // up from the first wraps to the last
    EXPECT_EQ(gCreationRecord.portrait, 2);
    // The record holds the portrait's index and its picture side by side, and an arrow has to
    // change both together.
    EXPECT_EQ(gCreationRecord.portraitPicture, GetCreationPortrait(2));
    MoveTo(600, 300);
    EXPECT_TRUE(NearRgb(ScreenPixel(40, 40), BLUE)) << Show(ScreenPixel(40, 40));
    ClickAt(43, 73);  // down from the last wraps to the first
    EXPECT_EQ(gCreationRecord.portrait, 0);
    ClickAt(43, 73);
    EXPECT_EQ(gCreationRecord.portrait, 1);
}

// Without the book picture the pages sit on a nominal 315 x 211 book centred on the screen.
constexpr int kBookX = 163;
constexpr int kBookY = 75;

bool SpellbookOpen() { return gSpellbook.open != 0; }

TEST(Creation, MageLearnsASpellAndThePagesStopAtTheirEnds) {
    StartAtMainMenu();
    CreateByMouse(RACE_HUMAN, CLASS_FIGHTER);
    ClickAt(588, 129);  // a Fighter has no spellbook
    EXPECT_FALSE(SpellbookOpen());
    PushKeyDown(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil(AtMainMenu, 200));
    PushKeyUp(KEY_ESCAPE);
    RunFrames(2);

    CreateByMouse(RACE_HUMAN, CLASS_MAGE);
    // Fixed skills make the expected page known: Magic spells up to a requirement of 3, and no
    // divine ones. They are set before the book is opened.
    gCreationRecord.knowledgeSkills[SKILL_MAGIC] = 3;
    gCreationRecord.knowledgeSkills[SKILL_DIVINE_MAGIC] = 0;
    // With a single point, the second click on Learn below would show at once if it spent
    // anything.
    ASSERT_EQ(gCreationRecord.spellPoints, 1);
    ClickAt(588, 129);
    ASSERT_TRUE(SpellbookOpen());
    EXPECT_EQ(gSpellbook.page, 1);
    // Page 1: every Magic spell of levels 1..5 as a button when its requirement is at most 3, no Priest spells.
    int expected = 0;
    // Counts the spells straight from the table, which can have empty entries, instead of asking
    // the spellbook. The page is then compared with a number it did not produce.
    for (const SpellDef* spell : gSpellTable) {
        if (spell && spell->school == SKILL_MAGIC && spell->level <= 5 && spell->requiredSkill <= 3) ++expected;
    }
    int buttons = 0;
    for (int r = 0; r < kSpellbookRows; ++r) {
        // A negative entry is a row without a spell button and must not be used as an index into
        // the spell table.
        const int32_t entry = gSpellbook.left[r];
        if (entry < 0) continue;
        ++buttons;
        EXPECT_EQ(gSpellTable[entry]->school, SKILL_MAGIC) << r;
        EXPECT_LE(gSpellTable[entry]->requiredSkill, 3) << r;
    }
    EXPECT_EQ(buttons, expected);
    ASSERT_GT(buttons, 0);
    // Finds the first spell button on the left page, since the rows above it may have none.
    const int row = SpellbookCursorOf(NextSpellbookEntry(gSpellbook.left, -1));
    const SpellDef* spell = gSpellTable[gSpellbook.left[row]];

    // Rows are 15 pixels apart: row 2 is clicked at y = 75 + 36 + 30 + 6 = 147.
    ClickAt(kBookX + 23 + 60, kBookY + 36 + 15 * row + 6);
    EXPECT_EQ(gSpellbook.chosenLeft, spell->id);
    ClickAt(kBookX + 102 + 20, kBookY + 170 + 10);  // Learn
    EXPECT_TRUE(KnowsSpell(&gCreationRecord, spell->id));
    EXPECT_EQ(gCreationRecord.spellPoints, 0);
    ClickAt(kBookX + 102 + 20, kBookY + 170 + 10);  // gone: nothing more is spent
    EXPECT_EQ(gCreationRecord.spellPoints, 0);

    ClickAt(kBookX + 14 + 9, kBookY + 177 + 9);  // previous on page 1
    EXPECT_EQ(gSpellbook.page, 1);
    // Five clicks from page 1 would lead to page 6, so one of them must have no effect.
    for (int i = 0; i < 5; ++i) ClickAt(kBookX + 283 + 9, kBookY + 177 + 9);
    EXPECT_EQ(gSpellbook.page, 5);
    ClickAt(kBookX + 14 + 9, kBookY + 177 + 9);
    EXPECT_EQ(gSpellbook.page, 4);
    ClickAt(kBookX + 290 + 5, kBookY + 8 + 6);  // close
    EXPECT_FALSE(SpellbookOpen());
}

// A lang record that would hand the spellbook title's two numbers to four texts: the built-in title stays.
TEST(Creation, ASpellbookTitleOverrideWithOtherConversionsIsRefused) {
    StartAtMainMenu();
    ByteWriter record;
    // A record is three texts, the key first, each with its length in 16 bits before the bytes.
    // The new title asks for four strings where the built-in one takes two integers. Used as the
    // format, it would read arguments that are not there, or numbers as pointers.
    for (const std::string text : {"spellsLvlTXT", "Spells %s %s %s %s", ""}) {
        WriteU16(record, static_cast<uint16_t>(text.size()));
        WriteBytes(record, text.data(), text.size());
    }
    const std::vector<uint8_t> lang =
        section_fixture::BuildSection("ZKL", kLangSectionVersion, kTextOverridesKey, {record.bytes});
    // The section as a whole still loads. Only the text whose conversions do not fit is left out.
    ASSERT_TRUE(LoadLangSectionBytes(lang.data(), lang.size(), "gamedata.zkd"));
    EXPECT_STREQ(GetText(gLanguage, "spellsLvlTXT"), "Spells (lvl %d-%d)");

    CreateByMouse(RACE_HUMAN, CLASS_MAGE);
    ClickAt(588, 129);
    ASSERT_TRUE(SpellbookOpen());
    RunFrames(10);  // the title is drawn every frame
    EXPECT_TRUE(SpellbookOpen());
    ClickAt(kBookX + 283 + 9, kBookY + 177 + 9);
    EXPECT_EQ(gSpellbook.page, 2);
    // Overrides are global, so they are cleared for the tests that follow.
    ResetTextOverridesForTest();
}

// A character with every point spent, on its sheet, with the name box open.
void NameBoxOfAFinishedCharacter(const char* name = nullptr) {
    CreateByMouse(RACE_HUMAN, CLASS_ARCHER);
    SpendSkillPoints();
    OpenNameBox();
    // Without a name the box stays open and empty, which some tests need as their starting point.
    if (name) Type(name);
}

TEST(Creation, NameBoxTypingAndBackspace) {
    StartAtMainMenu();
    // Twenty letters are typed and the first 14 are kept. The rest are dropped without moving or
    // replacing anything.
    NameBoxOfAFinishedCharacter("abcdefghijklmnopqrst");
    EXPECT_STREQ(gCreationRecord.name, "abcdefghijklmn");
    PushText("\xC3\xA9");  // an accented letter is dropped
    RunFrames(2);
    EXPECT_EQ(std::strlen(gCreationRecord.name), 14u);
    PushKeyDown(KEY_BACKSPACE);
    RunFrames(2);
    EXPECT_EQ(std::strlen(gCreationRecord.name), 13u);  // one at once
    // The 29 frames stop just before the repeat, and the single frame after them must bring it, so
    // the delay is tested to the exact frame.
    RunFrames(29);
    EXPECT_EQ(std::strlen(gCreationRecord.name), 13u);
    RunFrames(1);
    EXPECT_EQ(std::strlen(gCreationRecord.name), 12u);  // the next after 30 frames
    RunFrames(10);
    EXPECT_EQ(std::strlen(gCreationRecord.name), 11u);  // then one every 10
    // At one letter every 10 frames, 200 frames are good for 20, and only 11 are left. The key
    // stays held on an empty name, which must simply stay empty.
    RunFrames(200);
    EXPECT_STREQ(gCreationRecord.name, "");
    PushKeyUp(KEY_BACKSPACE);
    RunFrames(2);
}

// Picks keep landing while the name box is open. Both the waiting list and the pick under way have
// to be done before the attributes stand still.
bool PicksLanded() { return gCreationRecord.pendingPicks[0] == kFreePick && gSheetUi.pick.attribute < 0; }

TEST(Creation, CancelReturnsToTheSheetWithTheNameEmptiedAndThePointsKept) {
    StartAtMainMenu();
    NameBoxOfAFinishedCharacter("Zed");
    // Without this wait a pick could land between the copy below and the comparison, and the
    // attributes would differ for a reason that has nothing to do with cancelling.
    ASSERT_TRUE(RunUntil(PicksLanded, 400));
    const Character before = gCreationRecord;
    // The button starts at x = 320 - 60 = 260, and the click lands 20 pixels inside it.
    ClickAt(280, 173);  // CANCEL at (cx - 60, cy - 13)
    ASSERT_TRUE(RunUntil(NameBoxGone, 300));
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);
    EXPECT_STREQ(gCreationRecord.name, "");
    EXPECT_EQ(std::memcmp(gCreationRecord.skillPoints, before.skillPoints, sizeof before.skillPoints), 0);
    EXPECT_EQ(std::memcmp(gCreationRecord.fightingSkills, before.fightingSkills, sizeof before.fightingSkills), 0);
    EXPECT_EQ(std::memcmp(gCreationRecord.attributes, before.attributes, sizeof before.attributes), 0);
    // Done again opens an empty box; Escape's release cancels it too.
    OpenNameBox();
    EXPECT_STREQ(gCreationRecord.name, "");
    Tap(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil(NameBoxGone, 300));
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);
    // Neither way of cancelling may have written a roster.
    EXPECT_FALSE(FileExists("data/chars.zkc"));
}

TEST(Creation, HeldEnterSavesAfterFortyFramesAndTheMenuIgnoresIt) {
    StartAtMainMenu();
    NameBoxOfAFinishedCharacter();
    // No SAVE while the name is empty: the held Enter does nothing.
    PushKeyDown(KEY_ENTER);
    RunFrames(60);
    // The hold does not even begin to count while there is no name, although 60 frames are more
    // than the 40 a save needs.
    EXPECT_EQ(gSheetUi.saveHold, 0);
    EXPECT_EQ(GetNameBox().phase, WINDOW_PHASE_SHOWN);
    PushKeyUp(KEY_ENTER);
    RunFrames(2);
    Type("Held");
    PushKeyDown(KEY_ENTER);
    // Half of the 40 frames: the count is running, but nothing may be saved yet.
    RunFrames(20);
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);
    EXPECT_GT(gSheetUi.saveHold, 0);
    ASSERT_TRUE(RunUntil(AtMainMenu, 300));
    ASSERT_EQ(Roster().size(), 417u);
    // Enter is still held on the menu: nothing is focused, nothing moves, nothing opens.
    EXPECT_GT(gInput.keyboardLatch, 0);
    // More than twice the time a held Enter needed to save, with the state checked after every
    // frame so that a brief visit to another screen is caught too.
    for (int i = 0; i < 90; ++i) {
        RunFrames(1);
        ASSERT_EQ(gGameState, STATE_MAIN_MENU) << i;
    }
    for (const UiButton* b : gMainMenu.buttons) EXPECT_EQ(b->state, BUTTON_NORMAL);
    PushKeyUp(KEY_ENTER);
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    // The size is still that of one character, so the long hold did not save twice.
    EXPECT_EQ(Roster().size(), 417u);
}

// Pixels of the name box's title colour at the left end of "Name your character", where "Error!" (narrower,
// also centred) has none.
int TitleLeftEndPixels() {
    // ReadScreenTarget hands over an image that belongs to this function and has to be unloaded
    // before it returns.
    Image screen = ReadScreenTarget();
    int lit = 0;
    for (int y = 130; y < 137; ++y) {
        // Each match adds one, over 16 x 7 pixels. Callers only ask whether there are any, so the
        // exact number does not matter.
        for (int x = 284; x < 300; ++x) lit += NearRgb(GetImageColor(screen, x, y), kNameBoxText, 40);
    }
    UnloadImage(screen);
    return lit;
}

TEST(Creation, ASaveTheRosterCannotTakeKeepsTheBoxWithAnErrorAndTheRecord) {
    StartAtMainMenu();
    NameBoxOfAFinishedCharacter("Kept");
    ASSERT_TRUE(RunUntil(PicksLanded, 400));
    EXPECT_GT(TitleLeftEndPixels(), 0);
    // No temporary file can be made beside the roster: the write fails.
    const std::string blocker = "data/chars.zkc.tmp" + std::to_string(getpid());
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    // Copied after the picks have landed, so every difference found later comes from the failed
    // save.
    const Character before = gCreationRecord;
    StartLogCapture();
    ClickAt(360, 173);  // SAVE
    RunFrames(2);
    StopLogCapture();
    int warnings = 0;
    for (const std::string& line : CapturedLogLines()) {
        // Finding the text at position 0 means that the line starts with it. Exactly one such line
        // is expected: a failed save is reported once and not tried again every frame.
        warnings += line.rfind("WARNING: ROSTER: cannot write ", 0) == 0 && line.find("chars.zkc (") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);
    EXPECT_EQ(GetNameBox().phase, WINDOW_PHASE_SHOWN);
    // After a failure the player can try again, so the name, the attributes and the picks have to
    // be just as they were.
    EXPECT_STREQ(gCreationRecord.name, "Kept");
    EXPECT_EQ(std::memcmp(gCreationRecord.attributes, before.attributes, sizeof before.attributes), 0);
    EXPECT_EQ(std::memcmp(gCreationRecord.pendingPicks, before.pendingPicks, sizeof before.pendingPicks), 0);
    EXPECT_FALSE(FileExists("data/chars.zkc"));
    EXPECT_EQ(TitleLeftEndPixels(), 0) << "\"Error!\" stands in the title line";
    // Runs past the time the error stands in the title line. The box must stay open when the error
    // goes.
    RunFrames(60);
    EXPECT_GT(TitleLeftEndPixels(), 0) << "the title is back after the toast time";
    EXPECT_EQ(GetNameBox().phase, WINDOW_PHASE_SHOWN);

    // The folder writable again: SAVE stores the character once and leaves.
    ASSERT_EQ(rmdir(blocker.c_str()), 0);
    ClickAt(360, 173);
    ASSERT_TRUE(RunUntil(AtMainMenu, 300));
    const std::vector<uint8_t> r = Roster();
    // One record, although SAVE was clicked twice: the failed attempt left nothing in the file.
    ASSERT_EQ(r.size(), 417u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[29]), "Kept");
}

// Two frames short of the limit, which leaves room for the frame that passes before a release
// arrives.
bool CancelHoldAt158() { return gSheetUi.cancelHold >= 158; }

TEST(Creation, CancelHoldLeavesAt160FramesOnly) {
    StartAtMainMenu();
    CreateByMouse(RACE_HUMAN, CLASS_THIEF);
    PushKeyDown(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil(CancelHoldAt158, 200));
    // The release reaches the game one frame later: let go at 159.
    PushKeyUp(KEY_ESCAPE);
    RunFrames(1);
    // 159 is the longest hold that must not leave. The release then sets the count back to 0.
    EXPECT_EQ(gSheetUi.cancelHold, 159);
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);
    EXPECT_EQ(gSheetUi.cancelHold, 0);
    // The second hold starts again from 0 and needs the full 160 frames, since nothing is carried
    // over from the first.
    PushKeyDown(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil(AtMainMenu, 200));
    EXPECT_FALSE(IsCreationSheetLoaded());
    EXPECT_FALSE(FileExists("data/chars.zkc"));
    PushKeyUp(KEY_ESCAPE);
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

bool TextEntryActive() { return gTextEntry.active != 0; }

TEST(Creation, EscapeWithTheOnScreenKeyboardClosesOnlyTheKeyboard) {
    StartAtMainMenu();
    NameBoxOfAFinishedCharacter();
    ASSERT_TRUE(AttachRestingPad());
    // The last input came from mouse and keyboard, so the device is set by hand to make the game
    // treat the pad as the one in use.
    gInput.device = INPUT_GAMEPAD;
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);  // an empty name: the keyboard opens
    ASSERT_TRUE(RunUntil(TextEntryActive, 10));
    // The first Escape goes to the keyboard alone and the name box stays shown. Only the second
    // one reaches the box and cancels it.
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(TextEntryActive());
    EXPECT_EQ(GetNameBox().phase, WINDOW_PHASE_SHOWN);
    Tap(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil(NameBoxGone, 300));
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);
    DetachVirtualPad();
}

TEST(Creation, TheNinetyNinthCharacterClosesCreationAtOnce) {
    WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    // Writes 98 characters straight to the roster before the menu runs, because the menu counts
    // them when it opens. That is why StartAtMainMenu is not used here.
    for (int i = 0; i < 98; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Old %d", i);
        ASSERT_TRUE(AppendRosterCharacter(&c));
    }
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    // One place is left at 98, so creation must still be open. The character made below fills it.
    ASSERT_EQ(gMainMenu.buttons[MENU_CREATE_CHARACTER]->disabled, 0);
    NameBoxOfAFinishedCharacter("Last");
    ClickAt(360, 173);
    ASSERT_TRUE(RunUntil(AtMainMenu, 300));
    EXPECT_EQ(CountRosterCharacters(), 99);
    // The menu counts again: no hundredth character.
    EXPECT_NE(gMainMenu.buttons[MENU_CREATE_CHARACTER]->disabled, 0);
    // A click on the disabled button must leave the menu as it is.
    ClickCreateCharacter();
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

}  // namespace

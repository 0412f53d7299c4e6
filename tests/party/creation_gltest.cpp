// Character creation through the real frame loop with real SDL input: race and class selection, the
// creation sheet, its spellbook and name box, and the roads back to the main menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/game_types.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/text_table.h"
#include "exploration/exploration_flags.h"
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
#include "ui/message_window.h"
#include "ui/ui_button.h"

namespace {

using namespace frontend_fixture;

constexpr Color kBarColour{40, 200, 60, 255};
constexpr Color kGlowColour{200, 40, 200, 255};
constexpr int kDoneMiddleX = 596 + 11;
constexpr int kDoneMiddleY = 14 + 5;

// Start-up with a stored settings file and the given interface pictures, then the main menu.
void StartAtMainMenu(const std::vector<KitPicture>& pictures = {}) {
    WriteDefaultConfig();
    if (!pictures.empty()) WriteInterfaceArchive(pictures);
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
}

void MoveTo(int x, int y) {
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
}

void ClickAt(int x, int y) {
    MoveTo(x, y);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

void ClickCreateCharacter() {
    const UiButton* b = gMainMenu.buttons[MENU_CREATE_CHARACTER];
    ClickAt(b->x + b->width / 2, b->y + b->height / 2);
}

// The middle of a race or profession button, clear of its info button.
void ClickChoice(int index) { ClickAt(SelectionButtonX(index) + 65, SelectionButtonY(index) + 15); }

void ClickTab(int area) { ClickAt(15 + 66 * area + 33, 189); }

void ClickPlus(int row) { ClickAt(263, 204 + 14 * row + 4); }

// Main menu to the creation sheet of a race and profession, by mouse.
void CreateByMouse(int race, int profession) {
    ClickCreateCharacter();
    ASSERT_EQ(gGameState, STATE_RACE_SELECT);
    ClickChoice(race);
    ASSERT_EQ(gGameState, STATE_CLASS_SELECT);
    ClickChoice(profession);
    ASSERT_EQ(gGameState, STATE_CREATION_SHEET);
}

void SpendSkillPoints() {
    for (int area = 0; area < kSkillAreaCount; ++area) {
        if (gCreationRecord.skillPoints[area] == 0) continue;
        ClickTab(area);
        const int row = FindFirstOpenSkillRow(&gCreationRecord, area);
        ASSERT_GE(row, 0) << area;
        for (int guard = 0; guard < 60 && gCreationRecord.skillPoints[area] > 0; ++guard) ClickPlus(row);
        ASSERT_EQ(gCreationRecord.skillPoints[area], 0) << area;
    }
}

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

void OpenNameBox() {
    ClickAt(kDoneMiddleX, kDoneMiddleY);
    ASSERT_TRUE(RunUntil(NameBoxShown, 300));
}

void Type(const char* text) {
    for (const char* p = text; *p; ++p) {
        const char one[2] = {*p, '\0'};
        PushText(one);
        RunFrames(2);
    }
}

std::vector<uint8_t> Roster() { return archive_fixture::ReadWholeFile("data/chars.zkc"); }

bool Exists(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0;
}

TEST(Creation, MouseRoadMakesAHumanFighterOf417Bytes) {
    StartAtMainMenu();
    ASSERT_FALSE(Exists("data/chars.zkc"));
    CreateByMouse(RACE_HUMAN, CLASS_FIGHTER);
    EXPECT_FALSE(IsClassSelectionLoaded());  // unloaded on the way to the sheet
    SpendSkillPoints();
    OpenNameBox();
    Type("Abc");
    EXPECT_STREQ(gCreationRecord.name, "Abc");
    ClickAt(360, 173);  // SAVE at (cx + 20, cy - 13), 40 x 13
    ASSERT_TRUE(RunUntil(AtMainMenu, 300));
    EXPECT_FALSE(IsCreationSheetLoaded());

    const std::vector<uint8_t> r = Roster();
    ASSERT_EQ(r.size(), 417u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[29]), 4), std::string("Abc\0", 4));
    EXPECT_EQ(r[49], 0);
    EXPECT_EQ(r[50], 0);
    EXPECT_EQ(r[51], 0);
    int sum = 0;
    for (int i = 52; i <= 59; ++i) sum += r[i];
    EXPECT_EQ(sum, 65);
    EXPECT_GE(r[52], 11);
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
    ASSERT_EQ(GetPartySelectionState().rosterCount, 1);
    EXPECT_STREQ(GetPartySelectionState().roster[0]->name, "Abc");
}

}  // namespace

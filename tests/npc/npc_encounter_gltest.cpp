// The encounter screen through the real frame loop after a Quick Start: meeting the prisoner in his cell on
// map 1, his intro, the menu, talking, attacking and leaving.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "assets/anim_player.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "content/item_defs.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "exploration/exploration_state.h"
#include "exploration/party_movement.h"
#include "frontend/frontend_fixture.h"
#include "npc/conversation.h"
#include "npc/keyword_panel.h"
#include "npc/npc_encounter.h"
#include "npc/npc_screen.h"
#include "npc/talk_screen.h"
#include "party/party.h"
#include "npc/npc_road.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "assets/fonts.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "world/npc_table.h"
#include "world/world_state.h"

namespace {

using namespace npc_road;

std::vector<std::string> TalkLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < gTalkLog.lineCount; ++i) lines.emplace_back(gTalkLog.lines[i]);
    return lines;
}

bool AnyLineStartsWith(const std::string& prefix) {
    for (const std::string& line : TalkLines()) {
        if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(NpcEncounter, StepOntoThePrisonersCellMeetsHimAndByeLetsAStepAwayAndBackMeetHimAgain) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_ARRIVE);

    // The figure's player is made from its animation, though data/ holds no picture for it.
    EXPECT_GT(prisoner->animPlayer.frameCount, 0);
    EXPECT_EQ(prisoner->animPlayer.running, 1);
    // Arrival: 4, 3 and 2 px by distance, snapping at the target. data/ holds no figure: it counts 64 wide.
    EXPECT_EQ(NpcFigureWidth(*prisoner), 64);
    const int32_t target = gNpcEncounter.npcTargetX;
    EXPECT_EQ(target, 110 + 210 - 32);
    int frames = 0;
    while (gNpcEncounter.mode == NPC_MODE_ARRIVE && frames < 200) {
        const int32_t before = gNpcEncounter.npcX;
        RunFrames(1);
        ++frames;
        const int32_t moved = before - gNpcEncounter.npcX;
        if (gNpcEncounter.npcX != target) {
            EXPECT_EQ(moved, NpcSlideStep(before - target)) << before;
        }
    }
    EXPECT_EQ(gNpcEncounter.npcX, target);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_INTRO);
    EXPECT_GT(frames, 50);

    // The panel rises to its rest, then the first segment types out: one more character a frame.
    const int32_t rest = GetNpcPanelRow(gSettings.infoWindowFont).restY;
    for (int i = 0; i < 200 && gNpcEncounter.panelY != rest; ++i) RunFrames(1);
    EXPECT_EQ(gNpcEncounter.panelY, rest);
    EXPECT_STREQ(gNpcEncounter.segment, "Well, well...  wait, did you escape?");
    const int32_t timer = gNpcEncounter.typeTimer;
    RunFrames(3);
    EXPECT_EQ(gNpcEncounter.typeTimer, timer - 3);
    for (int i = 0; i < 181 && gNpcEncounter.typeTimer > 0; ++i) RunFrames(1);
    EXPECT_EQ(gNpcEncounter.typeTimer, 0);
    // Two segments: the first waits for OK.
    RunFrames(20);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_INTRO);
    EXPECT_EQ(gNpcEncounter.segmentIndex, 0);
    Tap(KEY_ENTER);
    EXPECT_EQ(gNpcEncounter.segmentIndex, 1);
    EXPECT_GT(gNpcEncounter.typeTimer, 170);
    // Space shows it whole on its release, not on its press; the last segment needs no OK.
    Down(KEY_SPACE);
    RunFrames(2);
    Up(KEY_SPACE);
    EXPECT_GT(gNpcEncounter.typeTimer, 0);
    RunFrames(1);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);

    const int32_t besideX = prisoner->lastMetX;  // not met here yet
    EXPECT_EQ(besideX, -1);
    // Bye on the release of B: "Goodbye!" while he slides out, then exploration.
    RunFrames(10);
    Down(KEY_B);
    RunFrames(2);
    Up(KEY_B);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    RunFrames(1);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_LEAVE);
    EXPECT_STREQ(gNpcEncounter.segment, "Goodbye!");
    EXPECT_EQ(gNpcEncounter.npcTargetX, 110 - 64);
    for (int i = 0; i < 400 && gWorld.inGameScreen == SCREEN_NPC; ++i) RunFrames(1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gCurrentNpc, nullptr);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_NONE);
    EXPECT_EQ(gNpcEncounter.panelY, 361);
    EXPECT_EQ(gTalkKeywordCount, 0);
    EXPECT_EQ(prisoner->stepsSinceMet, 0);
    EXPECT_EQ(prisoner->lastMetX, kCellX);
    EXPECT_EQ(prisoner->lastMetY, kCellY);
    EXPECT_EQ(prisoner->active, 1);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);

    // One step away: no meeting; he counts it and forgets the cell. One step back meets him again.
    Key(KEY_DOWN);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(prisoner->stepsSinceMet, 1);
    EXPECT_EQ(prisoner->lastMetX, -1);
    Key(KEY_UP);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_NPC);
    EXPECT_EQ(gCurrentNpc, prisoner);
    // Escape as Bye: its release leaves, and it opens no pause menu.
    SkipToMenu();
    Tap(KEY_ESCAPE);
    for (int i = 0; i < 400 && gWorld.inGameScreen == SCREEN_NPC; ++i) RunFrames(1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
}

TEST(NpcEncounter, TalkTypesAQuestionPicksAKeywordAndEscapeEndsIt) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    SkipToMenu();
    if (HasFatalFailure()) return;
    Tap(KEY_T);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_TALK);
    ASSERT_EQ(gTalkLog.active, 1);
    ASSERT_NE(prisoner->dialogue, nullptr);
    const std::string speaker = std::string(prisoner->dialogue->name) + "> ";
    ASSERT_GE(gTalkLog.lineCount, 1);
    EXPECT_EQ(TalkLines()[0].rfind(speaker, 0), 0u) << TalkLines()[0];
    for (int i = 0; i < 600 && !gTalkLog.typeDone; ++i) RunFrames(1);
    ASSERT_TRUE(gTalkLog.typeDone);

    // Typed characters, one event each, then Enter: the party's line and his answer.
    for (const char c : std::string("Who are you?")) {
        const char text[2] = {c, '\0'};
        PushText(text);
        RunFrames(1);
    }
    RunFrames(1);
    EXPECT_STREQ(gTalkInput.text, "Who are you?");
    const int32_t before = gTalkLog.lineCount;
    Tap(KEY_ENTER);
    EXPECT_TRUE(AnyLineStartsWith("Party> Who are you?"));
    EXPECT_GT(gTalkLog.lineCount, before + 1);
    EXPECT_STREQ(gTalkInput.text, "");
    EXPECT_EQ(gTalkLog.typeDone, 0);  // the answer types out

    // Ctrl+K opens the keywords; its K is not typed. Enter's release asks the selected one.
    RunFrames(12);
    PushKeyDown(KEY_LEFT_CONTROL);
    PushKeyDown(KEY_K);
    PushText("k");
    RunFrames(2);
    PushKeyUp(KEY_K);
    PushKeyUp(KEY_LEFT_CONTROL);
    RunFrames(2);
    ASSERT_EQ(gKeywordPanel.open, 1);
    EXPECT_STREQ(gTalkInput.text, "");
    RunFrames(10);  // the cooldown
    Tap(KEY_ENTER);
    EXPECT_EQ(gKeywordPanel.open, 0);
    EXPECT_TRUE(AnyLineStartsWith(std::string("Party> ") + gParty.talkKeywords[0]));

    // Escape ends the talk: back to the menu with its cooldown, and its release there does nothing more.
    for (int i = 0; i < 20; ++i) RunFrames(1);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(gTalkLog.active, 0);
    RunFrames(12);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_NPC);
}

TEST(NpcEncounter, TalkInputRefusesCharactersPastTheLineWidthAndByeEndsTheTalk) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    SkipToMenu();
    if (HasFatalFailure()) return;
    Tap(KEY_T);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_TALK);
    int typed = 0;
    while (typed < 200 && InsertTalkInputChar('W')) ++typed;
    EXPECT_LT(gTalkInput.length, 127);
    EXPECT_EQ(gTalkInput.length, typed);
    // Refused by the width: "> " and the line with one more W would pass 230 px.
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const float size = static_cast<float>(GameFontSize(FONT_5X7));
    const float prompt = MeasureTextEx(font, "> ", size, 1.0f).x;
    const std::string more = std::string(gTalkInput.text) + "W";
    EXPECT_LE(prompt + MeasureTextEx(font, gTalkInput.text, size, 1.0f).x, 230.0f);
    EXPECT_GT(prompt + MeasureTextEx(font, more.c_str(), size, 1.0f).x, 230.0f);
    // Backspace repeats while held: once on the press, again from the 13th frame, then every third.
    Down(KEY_BACKSPACE);
    RunFrames(1);
    EXPECT_EQ(gTalkInput.length, typed - 1);
    RunFrames(12);
    EXPECT_EQ(gTalkInput.length, typed - 1);
    RunFrames(1);
    EXPECT_EQ(gTalkInput.length, typed - 2);
    RunFrames(3);
    EXPECT_EQ(gTalkInput.length, typed - 3);
    PushKeyUp(KEY_BACKSPACE);
    RunFrames(2);
    // "bye" typed ends the talk like End Conversation.
    gTalkInput = TalkInput{};
    for (const char* c : {"B", "y", "e", "!"}) {
        PushText(c);
        RunFrames(1);
    }
    RunFrames(1);
    Tap(KEY_ENTER);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(gTalkLog.active, 0);
}

TEST(NpcEncounter, AttackAsksFirstThenStartsTheBattleAndTheNpcIsNeverMetAgain) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    SkipToMenu();
    if (HasFatalFailure()) return;
    Tap(KEY_A);
    ASSERT_EQ(gNpcEncounter.attackConfirmOpen, 1);
    RunFrames(10);
    Tap(KEY_T);  // nothing while the box is open
    RunFrames(10);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(gNpcEncounter.attackConfirmOpen, 1);
    // Escape cancels on its press, and its release then acts as Bye (no cooldown after a cancel).
    Down(KEY_ESCAPE);
    RunFrames(1);
    EXPECT_EQ(gNpcEncounter.attackConfirmOpen, 0);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    Up(KEY_ESCAPE);
    RunFrames(1);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_LEAVE);
    for (int i = 0; i < 400 && gWorld.inGameScreen == SCREEN_NPC; ++i) RunFrames(1);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);

    // Met again after a step away and back; this time OK on the press of Enter.
    Key(KEY_DOWN);
    Key(KEY_UP);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_NPC);
    SkipToMenu();
    if (HasFatalFailure()) return;
    Tap(KEY_A);
    ASSERT_EQ(gNpcEncounter.attackConfirmOpen, 1);
    Down(KEY_ENTER);
    RunFrames(1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    EXPECT_EQ(gCurrentNpc, nullptr);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_NONE);
    EXPECT_EQ(prisoner->active, 0);
    EXPECT_EQ(prisoner->stepsSinceMet, 0);
    EXPECT_EQ(prisoner->lastMetX, kCellX);
    PushKeyUp(KEY_ENTER);
}

TEST(NpcEncounter, ThePanelRestsByTheInfoWindowFontAndAHeldEnterHandsTheWantedItemOver) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    const int32_t rests[3] = {298, 291, 263};
    for (uint8_t setting = 0; setting < 3; ++setting) {
        gSettings.infoWindowFont = setting;
        StartNpcEncounter(prisoner);
        SkipToMenu();
        if (HasFatalFailure()) return;
        EXPECT_EQ(gNpcEncounter.panelY, rests[setting]) << int(setting);
    }
    gSettings.infoWindowFont = 1;

    // A wanted item carried: a short press of Enter does nothing, a hold of 40 frames hands it over.
    int free = 0;
    while (free < kItemTableSize - 1 && gItemTable[free]) ++free;
    gItemTable[free] = NewUnknownItemDef(ItemBasics{.id = 977, .name = "Odd Seal"});
    ItemSlot* slot = FindFreeBackpackSlot(&gParty);
    ASSERT_NE(slot, nullptr);
    slot->item = gItemTable[free];
    slot->count = 1;
    prisoner->wantedItemIds[2] = 977;
    prisoner->wantedHandedOver[2] = 0;
    prisoner->wantedRequestTexts[2] = "My seal!";
    prisoner->wantedThanksTexts[2] = nullptr;
    StartNpcEncounter(prisoner);
    for (int i = 0; i < 600 && gNpcEncounter.mode != NPC_MODE_WANTED; ++i) {
        if (gNpcEncounter.mode == NPC_MODE_INTRO && gNpcEncounter.typeTimer == 0) {
            Tap(KEY_ENTER);
        } else {
            RunFrames(1);
        }
    }
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_WANTED);
    Tap(KEY_SPACE);  // shown whole on the press
    EXPECT_EQ(gNpcEncounter.typeTimer, 0);
    Down(KEY_ENTER);
    RunFrames(9);
    Up(KEY_ENTER);
    RunFrames(2);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_WANTED);
    EXPECT_EQ(slot->count, 1);
    Down(KEY_ENTER);
    RunFrames(39);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_WANTED);
    RunFrames(1);
    EXPECT_NE(gNpcEncounter.mode, NPC_MODE_WANTED);
    EXPECT_EQ(prisoner->wantedHandedOver[2], 1);
    EXPECT_EQ(slot->item, nullptr);
    PushKeyUp(KEY_ENTER);
    RunFrames(2);
}

TEST(NpcEncounter, TheTalkLogScrollsByWheelAndKeysOnlyOnceTypedOut) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    SkipToMenu();
    if (HasFatalFailure()) return;
    Tap(KEY_T);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_TALK);
    for (int i = 0; i < 20; ++i) AddTalkLogLine("Warden> One more line of the long story.", 0);
    ASSERT_GT(gTalkLog.lineCount, gTalkLog.visibleLines + 5);
    // While the typewriter writes, the log follows the typed line and the wheel is refused.
    for (int i = 0; i < 3000 && gTalkLog.typeLine < gTalkLog.visibleLines + 2; ++i) RunFrames(1);
    ASSERT_FALSE(gTalkLog.typeDone);
    for (int i = 0; i < 4; ++i) {
        PushMouseWheel(1.0f);
        RunFrames(1);
    }
    EXPECT_EQ(gTalkLog.scroll, gTalkLog.typeLine - gTalkLog.visibleLines + 1);
    for (int i = 0; i < 3000 && !gTalkLog.typeDone; ++i) RunFrames(1);
    ASSERT_TRUE(gTalkLog.typeDone);
    const int32_t end = gTalkLog.lineCount - gTalkLog.visibleLines;
    EXPECT_EQ(gTalkLog.scroll, end);
    // Three notches scroll one line up; Up one more; Down back.
    for (int i = 0; i < 3; ++i) {
        PushMouseWheel(1.0f);
        RunFrames(1);
    }
    RunFrames(1);
    EXPECT_EQ(gTalkLog.scroll, end - 1);
    Tap(KEY_UP);
    EXPECT_EQ(gTalkLog.scroll, end - 2);
    Tap(KEY_DOWN);
    EXPECT_EQ(gTalkLog.scroll, end - 1);
}

int CountColour(const Image& image, Color colour, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (SameColor(GetImageColor(image, x, y), colour)) ++n;
        }
    }
    return n;
}

TEST(NpcEncounter, TheFigureIsClippedToTheViewAndStandsOnItsCentre) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    // A 40 x 100 magenta figure in place of the missing picture.
    Image image = GenImageColor(40, 100, MAGENTA);
    static SpriteImage figure{};
    figure.kind = SPRITE_SINGLE;
    figure.texture = LoadTextureFromImage(image);
    UnloadImage(image);
    ASSERT_TRUE(SetGfxSprite(595, &figure));
    InitGfxAnimPlayer(&prisoner->animPlayer);
    AddGfxAnimFrame(&prisoner->animPlayer, 595, 0, -1, 1.0f, 0.0f, 1);
    StartGfxAnimPlayer(&prisoner->animPlayer, nullptr);
    StartNpcEncounter(prisoner);
    EXPECT_EQ(gNpcEncounter.npcX, 530);
    EXPECT_EQ(gNpcEncounter.npcTargetX, 320 - 20);

    RunFrames(1);  // the first arrival frame: the figure starts 4 px inside the view
    ASSERT_EQ(gNpcEncounter.npcX, 526);
    Image first = ReadScreenTarget();
    EXPECT_EQ(CountColour(first, MAGENTA, 530, 640, 0, 360), 0);
    EXPECT_EQ(CountColour(first, MAGENTA, 526, 530, 190, 290), 4 * 100);
    UnloadImage(first);

    for (int i = 0; i < 200 && gNpcEncounter.mode == NPC_MODE_ARRIVE; ++i) RunFrames(1);
    ASSERT_EQ(gNpcEncounter.npcX, 300);
    Image standing = ReadScreenTarget();
    // Anchored at its bottom-left on (npcX, 290): the figure's rows 190..289, less what the panel covers.
    EXPECT_GT(CountColour(standing, MAGENTA, 300, 340, 190, 290), 40 * 50);
    EXPECT_EQ(CountColour(standing, MAGENTA, 0, 300, 0, 360), 0);
    EXPECT_EQ(CountColour(standing, MAGENTA, 340, 640, 0, 360), 0);
    UnloadImage(standing);
}

TEST(NpcEncounter, ThePadsKeyboardTypesLowerCaseLettersAndItsEnterSubmits) {
    NpcRecord* prisoner = MeetPrisoner();
    ASSERT_NE(prisoner, nullptr);
    ASSERT_TRUE(AttachRestingPad());
    SkipToMenu();
    if (HasFatalFailure()) return;
    // Talk with the pad's right face up.
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, true);
    RunFrames(3);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, false);
    RunFrames(3);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_TALK);
    for (int i = 0; i < 600 && !gTalkLog.typeDone; ++i) RunFrames(1);
    RunFrames(10);
    auto tapPad = [](int button) {
        SetPadButton(button, true);
        RunFrames(3);
        SetPadButton(button, false);
        RunFrames(3);
    };
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);  // its release opens the keyboard on Q
    ASSERT_EQ(gTalkScreen.padKeyboardOpen, 1);
    EXPECT_EQ(gTalkScreen.padKeyboardRow, 1);
    EXPECT_EQ(gTalkScreen.padKeyboardColumn, 0);
    RunFrames(10);
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_STREQ(gTalkInput.text, "q");
    tapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    EXPECT_EQ(gTalkScreen.padKeyboardColumn, 1);
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_STREQ(gTalkInput.text, "qw");
    for (int i = 0; i < 3; ++i) tapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    EXPECT_EQ(gTalkScreen.padKeyboardRow, 4);
    EXPECT_EQ(gTalkScreen.padKeyboardColumn, 1);
    tapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    tapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    EXPECT_EQ(gTalkScreen.padKeyboardColumn, 8);
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);  // ENTER: submitted, closed, and its release opens nothing
    EXPECT_EQ(gTalkScreen.padKeyboardOpen, 0);
    EXPECT_EQ(gTalkScreen.padKeyboardJustSubmitted, 0);
    EXPECT_TRUE(AnyLineStartsWith("Party> qw"));
    RunFrames(10);

    // Escape with the keyboard open closes only the keyboard; a second Escape ends the talk.
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_EQ(gTalkScreen.padKeyboardOpen, 1);
    RunFrames(10);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gTalkScreen.padKeyboardOpen, 0);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_TALK);
    RunFrames(2);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
}

}  // namespace

// Teleports in the running game: map 1's stairs, teleport 3's portal journey, and a teleport that asks,
// answered by keys, by the pad and by clicks.
#include "exploration/teleports.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_logs.h"
#include "exploration/exploration_fixture.h"
#include "exploration/game_screen_assets.h"
#include "exploration/party_movement.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "view/world_gfx_sets.h"
#include "world/teleports_objects.h"

using namespace exploration_fixture;

namespace {

// The id goes into both the record and the map cell below, and that match is how stepping on the
// cell finds the record.
constexpr int32_t kAskingId = 50;

// Compares whole lines, so a longer line that merely contains the text is not counted. Returning a
// number lets a test assert that a message came exactly once.
int CountLogLines(const char* text) {
    int n = 0;
    for (int i = 0; i < gAdventureLog.count; ++i) {
        if (std::strcmp(GetAdventureLogLine(i)->text, text) == 0) ++n;
    }
    return n;
}

// The asserts leave this function but not its caller, so a test has to look at HasFatalFailure()
// after the call. Config and roster come before start-up, and the opening event is closed last so
// that the next key moves the party.
void QuickStartOnMap1() {
    frontend_fixture::WriteTutorialsDoneConfig();
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
}

// False while there is no current map, so the loops below can poll it during a journey.
bool OnMap(int32_t id, int32_t x, int32_t y) {
    return gWorld.currentMap && gWorld.currentMap->id == id && gWorld.x == x && gWorld.y == y;
}

TEST(TeleportsInGame, Map1StairsLeadToMap2AtOnce) {
    QuickStartOnMap1();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlacePartyAt(1, 17, 14, 0));
    RunFrames(2);
    // Facing 0, a step forward raises y by one: from (17, 14) the party lands on the stairs at
    // (17, 15).
    Tap(KEY_UP);
    RunFrames(2);
    EXPECT_TRUE(OnMap(2, 14, 2));
    EXPECT_EQ(gExploration.portalEffect, 0);
    char entered[160];
    // Read after the move, so the name is the destination's.
    std::snprintf(entered, sizeof entered, "Entered %s.", gWorld.currentMap->name);
    EXPECT_EQ(CountLogLines(entered), 1);
}

TEST(TeleportsInGame, Teleport3PlaysTheDepartureMovesToMap3AndPlaysTheArrival) {
    QuickStartOnMap1();
    if (HasFatalFailure()) return;
    // One step short of the teleport cell at (15, 12).
    ASSERT_TRUE(PlacePartyAt(2, 15, 11, 0));
    RunFrames(2);
    PortalGfxSet* set = FindPortalGfxSet(1);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->departureAnimation, nullptr);
    ASSERT_NE(set->arrivalAnimation, nullptr);
    Press(KEY_UP);
    PushKeyUp(KEY_UP);
    // The frame limit turns a portal that does not start into a failed assert instead of an
    // endless loop.
    int frames = 0;
    while (!gExploration.portalEffect && frames++ < 30) RunFrames(1);
    ASSERT_EQ(gExploration.portalEffect, 1);
    EXPECT_TRUE(OnMap(2, 15, 12));
    EXPECT_TRUE(set->departureAnimation->running);
    // Polling frame by frame stops at the frame of the move. The checks after it therefore see the
    // handover: departure stopped, arrival running, effect still 1.
    frames = 0;
    while (!OnMap(3, 13, 5) && frames++ < 600) RunFrames(1);
    ASSERT_TRUE(OnMap(3, 13, 5));
    EXPECT_FALSE(set->departureAnimation->running);
    EXPECT_TRUE(set->arrivalAnimation->running);
    EXPECT_EQ(gExploration.portalEffect, 1);
    // The effect outlasts the move and drops to 0 when the arrival has played.
    frames = 0;
    while (gExploration.portalEffect && frames++ < 600) RunFrames(1);
    EXPECT_EQ(gExploration.portalEffect, 0);
    EXPECT_TRUE(OnMap(3, 13, 5));
    EXPECT_EQ(gParty.arrivedByTeleport, 1);  // the arrival cell does not fire before a step
}

// The open field with a teleport that asks on the cell ahead of the party, to (3, 3) of the second field.
class AskingTeleport : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnOpenField();
        if (HasFatalFailure()) return;
        TeleportRecord& t = gTeleports[kTeleportSlots - 1];
        // Clearing the slot leaves the record's own text empty, so the prompt shows the default
        // question that StepOnAndWait measures. It also leaves the journey unanimated, so a yes
        // moves the party at once.
        t = TeleportRecord{};
        t.id = kAskingId;
        t.destMap = kSecondFieldId;
        t.destX = 3;
        t.destY = 3;
        t.ask = 1;
        WritableCellAt(gWorld.currentMap, kStartX, kStartY + 1)->teleport = kAskingId;
        // With the flag at 1 the cell would stay silent.
        gParty.arrivedByTeleport = 0;
    }
    // Steps onto the teleport and waits for the whole question.
    void StepOnAndWait() {
        // On a second call the party may already stand on the cell. The prompt then opens during
        // the tap, and the y check shows that the party did not walk on.
        Tap(KEY_UP);
        ASSERT_EQ(gWorld.y, kStartY + 1);
        ASSERT_EQ(gExploration.teleportPromptOpen, 1);
        const int32_t length = static_cast<int32_t>(std::strlen("Do you want to go through?"));
        // The 200 frames cover both the slide and the typing of 26 characters at one per frame.
        for (int i = 0; i < 200 && gTeleportPrompt.shown < length; ++i) RunFrames(1);
        ASSERT_EQ(gTeleportPrompt.shown, length);
        RunFrames(2);
    }
    // Aims at the middle of the button. A null button fails the test before it is dereferenced.
    static void ClickButton(const SpriteButton* b) {
        ASSERT_NE(b, nullptr);
        frontend_fixture::ClickPointAt(b->x + b->width / 2, b->y + b->height / 2);
    }
};

TEST_F(AskingTeleport, EnterHeldFortyFramesTravels) {
    StepOnAndWait();
    if (HasFatalFailure()) return;
    PushKeyDown(KEY_ENTER);
    // 30 frames are short of the 40 needed, so the party is still on the first field. The 20 that
    // follow carry the hold past 40.
    RunFrames(30);
    EXPECT_EQ(gWorld.currentMap->id, kFieldId);
    EXPECT_GT(gTeleportPrompt.hold, 20);
    RunFrames(20);
    PushKeyUp(KEY_ENTER);
    RunFrames(2);
    EXPECT_TRUE(OnMap(kSecondFieldId, 3, 3));
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
}

TEST_F(AskingTeleport, EscapeCancelsAndTheCellDoesNotAskAgainUntilAStep) {
    // A bare tap instead of StepOnAndWait, so that Escape arrives while the panel is still moving.
    Tap(KEY_UP);
    ASSERT_EQ(gExploration.teleportPromptOpen, 1);
    Tap(KEY_ESCAPE);  // during the slide
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    // The prompt uses the Escape up: the same key press must not also pause the game.
    EXPECT_FALSE(gPauseFlag);
    RunFrames(10);
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    EXPECT_TRUE(OnMap(kFieldId, kStartX, kStartY + 1));
    // Leaving the cell clears the arrival flag, and coming back asks afresh.
    Tap(KEY_DOWN);
    RunFrames(4);
    Tap(KEY_UP);
    EXPECT_EQ(gExploration.teleportPromptOpen, 1);
}

TEST_F(AskingTeleport, ClicksOnNoAndYes) {
    StepOnAndWait();
    if (HasFatalFailure()) return;
    ClickButton(gGameButtons.no);
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    EXPECT_TRUE(OnMap(kFieldId, kStartX, kStartY + 1));
    gParty.arrivedByTeleport = 0;  // as a step off and back does
    StepOnAndWait();
    if (HasFatalFailure()) return;
    ClickButton(gGameButtons.yes);
    EXPECT_TRUE(OnMap(kSecondFieldId, 3, 3));
}

TEST_F(AskingTeleport, PadFaceDownShowsAllThenHeldTravelsAndFaceRightCancels) {
    ASSERT_TRUE(AttachRestingPad());
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_UP, true);  // the d-pad steps forward
    RunFrames(3);
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_UP, false);
    // The prompt may open some frames after the d-pad is released, hence the bounded wait.
    for (int i = 0; i < 30 && !gExploration.teleportPromptOpen; ++i) RunFrames(1);
    ASSERT_EQ(gExploration.teleportPromptOpen, 1);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    // With the flag cleared by hand the prompt reopens under the standing party, without a step.
    gParty.arrivedByTeleport = 0;
    for (int i = 0; i < 30 && !gExploration.teleportPromptOpen; ++i) RunFrames(1);
    ASSERT_EQ(gExploration.teleportPromptOpen, 1);
    // Typing starts when the panel reaches its resting top, so the button is not pressed before
    // that.
    for (int i = 0; i < 40 && gExploration.panelBackdropY != TeleportPromptRestY(); ++i) RunFrames(1);
    RunFrames(2);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);  // shows all, then counts
    RunFrames(3);
    EXPECT_STREQ(gTeleportPrompt.shownText, "Do you want to go through?");
    RunFrames(50);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    RunFrames(2);
    EXPECT_TRUE(OnMap(kSecondFieldId, 3, 3));
}

TEST(PortalEffectPicture, TheRunningPlayerIsDrawnAtTheViewOrigin) {
    StartOnOpenField();
    if (HasFatalFailure()) return;
    Image green = GenImageColor(24, 16, GREEN);
    SpriteImage sprite{SPRITE_SINGLE, 0, 0, LoadTextureFromImage(green)};
    UnloadImage(green);
    // Static storage, because the global portal set keeps a pointer to this player.
    static SpriteAnimPlayer departure;
    InitSpriteAnimPlayer(&departure);
    AddSpriteAnimFrame(&departure, &sprite, 0, -1, 1.0f, 0.0f);
    // Long enough for the picture to be up during the pixel checks, short enough to end within the
    // 200 frames of the loop below.
    departure.length = 120;
    PortalGfxSet& set = gPortalGfxSets[0];
    set = PortalGfxSet{};
    // The journey's portalSet has the same 4, which ties the two together.
    set.code = 4;
    set.departureAnimation = &departure;
    static TeleportRecord journey{};
    journey.id = 60;
    journey.destMap = kSecondFieldId;
    journey.destX = 2;
    journey.destY = 2;
    journey.animated = 1;
    journey.portalSet = 4;
    // No cell is involved: EnterTeleport starts the journey of the record in teleportInUse, which
    // must be set first.
    gExploration.teleportInUse = &journey;
    EnterTeleport();
    RunFrames(3);
    ASSERT_EQ(gExploration.portalEffect, 1);
    // Drawn unscaled from (110, 49), the 24 x 16 picture covers x 110 to 133 and y 49 to 64. The
    // checks take its first pixel, its last, and the one diagonally past it.
    EXPECT_TRUE(SameColor(ScreenPixel(110, 49), GREEN));
    EXPECT_TRUE(SameColor(ScreenPixel(110 + 23, 49 + 15), GREEN));
    EXPECT_FALSE(SameColor(ScreenPixel(110 + 24, 49 + 16), GREEN));
    // Past its end the party moves, and with no arrival player the picture goes.
    for (int i = 0; i < 200 && gExploration.portalEffect; ++i) RunFrames(1);
    EXPECT_TRUE(OnMap(kSecondFieldId, 2, 2));
    RunFrames(2);
    EXPECT_FALSE(SameColor(ScreenPixel(110, 49), GREEN));
    // The set lets go of the player before the texture is unloaded.
    set = PortalGfxSet{};
    UnloadTexture(sprite.texture);
}

}  // namespace

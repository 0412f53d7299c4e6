// Teleport cells, the prompt's slide, typing and answers, and the portal journey.
#include "exploration/teleports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/anim_player.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/movement_fixture.h"
#include "view/world_gfx_sets.h"
#include "world/events.h"
#include "world/running_event.h"

namespace {

using movement_fixture::MovementTest;
using view_fixture::FakeSprite;

constexpr int32_t kHomeMap = 5;  // the fixture's current map, party at (10, 10) facing 1
// An id, not an index: this map sits in slot 1 of gMaps.
constexpr int32_t kFarMap = 7;
constexpr int32_t kDepartureSound = 40;
constexpr int32_t kArrivalSound = 41;

// Adds to the movement fixture a second map, two sounds whose playing can be detected and two
// short animation players. The tests call the teleport functions directly, one call standing for
// one frame, so frame counts are exact.
class TeleportTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        far_ = &gMaps[1];
        far_->id = kFarMap;
        ResetMapRecord(far_);
        // CheckTeleportCell does nothing while this is 1, so each test starts with it down.
        gParty.arrivedByTeleport = 0;
        ResetExplorationState();
        ResetTeleports();
        gRunningEvent = nullptr;
        // Font and language are pinned because the panel's resting top depends on the one and the
        // default question on the other.
        gSettings.infoWindowFont = 1;
        gLanguage = LANGUAGE_ENGLISH;
        for (int32_t id : {kDepartureSound, kArrivalSound}) {
            gSoundSlots[id].baseVolume = 1.0f;
            // A marker volume: Played tells from it whether the sound was started since.
            gSoundSlots[id].volume = movement_fixture::kUnplayed;
        }
        InitSpriteAnimPlayer(&departure_);
        InitSpriteAnimPlayer(&arrival_);
        // Frames at 0 and 3 make the departure end on its fifth update, a count the journey test
        // relies on. The arrival, at 0 and 2, is a separate player so that the two can be told
        // apart by their running flags.
        AddSpriteAnimFrame(&departure_, &sprite_, 0, -1, 1.0f, 0.0f);
        AddSpriteAnimFrame(&departure_, &sprite_, 3, -1, 1.0f, 0.0f);
        AddSpriteAnimFrame(&arrival_, &sprite_, 0, -1, 1.0f, 0.0f);
        AddSpriteAnimFrame(&arrival_, &sprite_, 2, -1, 1.0f, 0.0f);
    }
    void TearDown() override {
        ResetTeleports();
        ResetExplorationState();
        gRunningEvent = nullptr;
        gParty.arrivedByTeleport = 0;
        MovementTest::TearDown();
    }

    // Teleport id 3 on the party's cell, to (4, 6) of the far map.
    TeleportRecord* AddTeleport(int32_t id, int32_t x, int32_t y, int32_t destMap, int32_t destX, int32_t destY) {
        TeleportRecord* t = nullptr;
        // An id of 0 or less marks a free slot. One has to be free, so tests that add teleports in
        // a loop empty gTeleports between rounds.
        for (TeleportRecord& slot : gTeleports) {
            if (slot.id <= 0) {
                t = &slot;
                break;
            }
        }
        *t = TeleportRecord{};
        t->id = id;
        t->destMap = destMap;
        t->destX = destX;
        t->destY = destY;
        // Both sounds are set on plain teleports too, which lets a test show that a plain move
        // leaves the arrival sound out.
        t->departureSound = kDepartureSound;
        t->arrivalSound = kArrivalSound;
        // The cell is taken from the current map. To put a teleport on another map, make that one
        // current first, as the chain test does.
        MapRecord* map = gWorld.currentMap;
        WritableCellAt(map, x, y)->teleport = id;
        return t;
    }
    // Takes a new slot on each call and points the party's cell at id 3.
    TeleportRecord* HereToFar() { return AddTeleport(3, 10, 10, kFarMap, 4, 6); }
    // Portal set code 2 with the players the test asks for.
    void AddPortalSet(bool withDeparture, bool withArrival) {
        // A null player stands for a set without that animation. Both pointers are written each
        // time, so nothing is left from an earlier round.
        PortalGfxSet& set = gPortalGfxSets[0];
        set.code = 2;
        set.departureAnimation = withDeparture ? &departure_ : nullptr;
        set.arrivalAnimation = withArrival ? &arrival_ : nullptr;
    }
    static bool Played(int32_t id) { return MovementTest::Played(id); }
    static bool At(int32_t map, int32_t x, int32_t y) {
        return gWorld.currentMap && gWorld.currentMap->id == map && gWorld.x == x && gWorld.y == y;
    }
    // Frames of the prompt with the same controls.
    static TeleportPromptOutcome Frames(int n, const TeleportPromptInput& in) {
        // This is also the result when n is 0 or the prompt is already closed.
        TeleportPromptOutcome out = PROMPT_STAYS;
        // Stops as soon as the prompt closes, so the outcome returned is the one that closed it
        // and not that of a later frame.
        for (int i = 0; i < n && gExploration.teleportPromptOpen; ++i) {
            // Slide and typing come before the answer, so the answer sees the text as it stands in
            // the same frame.
            SlideAndTypeTeleportPrompt();
            out = AnswerTeleportPrompt(in);
        }
        return out;
    }
    // An open prompt at rest with its whole text shown.
    void OpenAtRest(TeleportRecord* t) {
        // Placing the panel at rest skips the slide. At one character per frame, 1000 frames are
        // enough even for the longest text of 998 characters.
        OpenTeleportPrompt(t);
        gExploration.panelBackdropY = TeleportPromptRestY();
        Frames(1000, TeleportPromptInput{});
        ASSERT_EQ(gTeleportPrompt.shown, static_cast<int32_t>(std::strlen(TeleportQuestion(t))));
    }

    MapRecord* far_ = nullptr;
    SpriteImage sprite_ = FakeSprite(901, 420, 261);
    SpriteAnimPlayer departure_{};
    SpriteAnimPlayer arrival_{};
};

TEST_F(TeleportTest, APlainTeleportMovesAtOnceWithItsSoundAndReveals) {
    HereToFar();
    CheckTeleportCell();
    EXPECT_TRUE(At(kFarMap, 4, 6));
    // Without a facing request the party keeps its direction.
    EXPECT_EQ(gWorld.facing, 1);
    EXPECT_TRUE(Played(kDepartureSound));
    // The record has an arrival sound, but it belongs to animated journeys.
    EXPECT_FALSE(Played(kArrivalSound));
    // The grid is indexed by x first, then y.
    EXPECT_EQ(far_->explored[4][6], 1);
    // A plain move leaves the flag down, so a teleport on the destination cell can fire in the
    // next frame.
    EXPECT_EQ(gParty.arrivedByTeleport, 0);
    EXPECT_EQ(gExploration.portalEffect, 0);
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
}

TEST_F(TeleportTest, AChainOfPlainTeleportsFiresOnePerFrame) {
    HereToFar();
    // AddTeleport writes to the current map, so the far map is made current for the second
    // teleport and the home map put back before the first check.
    SetCurrentMap(far_);
    AddTeleport(4, 4, 6, kHomeMap, 2, 2);
    SetCurrentMap(&gMaps[0]);
    // Three calls, at most one hop each: home (10, 10) to far (4, 6), then to home (2, 2), where
    // no teleport lies and the party stays.
    CheckTeleportCell();
    EXPECT_TRUE(At(kFarMap, 4, 6));
    CheckTeleportCell();
    EXPECT_TRUE(At(kHomeMap, 2, 2));
    CheckTeleportCell();
    EXPECT_TRUE(At(kHomeMap, 2, 2));
}

TEST_F(TeleportTest, NothingHappensWithoutARecordOrAfterArrivingByTeleport) {
    WritableCellAt(gWorld.currentMap, 10, 10)->teleport = 9;  // no record has id 9
    CheckTeleportCell();
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    // Replaces the cell's id 9 with 3, which does have a record. From here the flag is the sole
    // reason why nothing happens.
    HereToFar();
    gParty.arrivedByTeleport = 1;
    CheckTeleportCell();
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    EXPECT_FALSE(Played(kDepartureSound));
}

// Destinations that would index past the grids: the party stays, the sound still plays.
TEST_F(TeleportTest, AnUnusableDestinationLeavesThePartyInPlace) {
    struct Case {
        const char* name;
        int32_t map, x, y;
        bool noCells;
    };
    const Case cases[] = {
        {"no such map", 12, 4, 6, false},
        {"x past the grid", kFarMap, 299, 6, false},
        {"negative y", kFarMap, 4, -1, false},
        {"map without cells", kFarMap, 4, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A round must not depend on the one before it: position, records, the sound marker and
        // the map's cells are set anew.
        SetCurrentMap(&gMaps[0]);
        gWorld.x = gWorld.y = 10;
        gTeleports.fill(TeleportRecord{});
        ArmSounds();
        gSoundSlots[kDepartureSound].volume = movement_fixture::kUnplayed;
        // Clears just the presence mark, and sets it again for the rounds that need a usable map.
        far_->cells.present = c.noCells ? 0 : 1;
        AddTeleport(3, 10, 10, c.map, c.x, c.y);
        CheckTeleportCell();
        EXPECT_TRUE(At(kHomeMap, 10, 10));
        // The sound is the sign that the teleport did fire and that the move itself was refused.
        EXPECT_TRUE(Played(kDepartureSound));
    }
}

TEST_F(TeleportTest, AnAskingTeleportOpensThePromptOncePerArrival) {
    TeleportRecord* t = HereToFar();
    t->ask = 1;
    CheckTeleportCell();
    EXPECT_EQ(gExploration.teleportPromptOpen, 1);
    // The prompt points at the record itself, so the record has to stay in place while the
    // question is open.
    EXPECT_EQ(gTeleportPrompt.record, t);
    EXPECT_EQ(gTeleportPrompt.shown, 0);
    // Raised when the prompt opens, not when it is answered. That is what keeps a cancelled
    // question from coming back in the next frame.
    EXPECT_EQ(gParty.arrivedByTeleport, 1);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    // Cancelled, it does not open again while the party stands there.
    EXPECT_EQ(AnswerTeleportPrompt(TeleportPromptInput{true, false, false, false, false}), PROMPT_CANCELLED);
    CheckTeleportCell();
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    // A step clears the flag: back on the cell it asks again.
    gParty.arrivedByTeleport = 0;
    CheckTeleportCell();
    EXPECT_EQ(gExploration.teleportPromptOpen, 1);
}

TEST_F(TeleportTest, NoPromptOverARunningPortalEffectOrEventPanel) {
    TeleportRecord* t = HereToFar();
    t->ask = 1;
    gExploration.portalEffect = 1;
    CheckTeleportCell();
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    // A blocked prompt leaves the flag down, so the question is put off and not lost: it opens
    // once the effect and the event are gone.
    EXPECT_EQ(gParty.arrivedByTeleport, 0);
    gExploration.portalEffect = 0;
    // A local event is enough, since the pointer to it is cleared again before the test ends.
    EventRecord event{};
    gRunningEvent = &event;
    CheckTeleportCell();
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    gRunningEvent = nullptr;
    CheckTeleportCell();
    EXPECT_EQ(gExploration.teleportPromptOpen, 1);
}

TEST_F(TeleportTest, ThePanelSlidesUpToItsRestingTop) {
    struct Case {
        int32_t distance, next;  // from the resting top
    };
    // y grows downwards, so sliding up lowers it. The pairs sit on the borders where the step
    // changes: 6 from a distance of 26, 3 from 25 down to 9, 2 from 8 on, cut to what is left at
    // 1. A panel above its rest, at -4, is put on it at once.
    const Case cases[] = {{70, 64}, {26, 20}, {25, 22}, {9, 6}, {8, 6}, {2, 0}, {1, 0}, {0, 0}, {-4, 0}};
    const int32_t rests[3] = {298, 291, 263};
    for (uint8_t font = 0; font < 3; ++font) {
        gSettings.infoWindowFont = font;
        // Read after the font is set, as the rest differs per font.
        const int32_t rest = TeleportPromptRestY();
        EXPECT_EQ(rest, rests[font]);
        for (const Case& c : cases) {
            OpenTeleportPrompt(HereToFar());
            gExploration.panelBackdropY = rest + c.distance;
            SlideAndTypeTeleportPrompt();
            EXPECT_EQ(gExploration.panelBackdropY, rest + c.next) << "font " << int(font) << " d " << c.distance;
            // Frees the slot for the next case and its HereToFar.
            gTeleports.fill(TeleportRecord{});
        }
    }
}

TEST_F(TeleportTest, TypingStartsAtRestOneCharacterPerFrame) {
    OpenTeleportPrompt(HereToFar());
    // 70 below the rest of 291 for font 1. With the steps of the slide test that takes 17 frames:
    // eight of 6, five of 3, then 2, 2, 2 and 1.
    gExploration.panelBackdropY = 361;
    int frames = 0;
    while (gExploration.panelBackdropY != TeleportPromptRestY() && frames < 100) {
        EXPECT_EQ(gTeleportPrompt.shown, 0);
        SlideAndTypeTeleportPrompt();
        ++frames;
    }
    EXPECT_EQ(gTeleportPrompt.shown, 1);  // the frame that reached the rest shows the first character
    Frames(3, TeleportPromptInput{});
    // One character from the arriving frame and three more make four, the space included.
    EXPECT_STREQ(gTeleportPrompt.shownText, "Do y");
}

TEST_F(TeleportTest, SkippingShowsAllAndFortyMoreHeldFramesConfirm) {
    TeleportRecord* t = HereToFar();
    t->ask = 1;
    OpenTeleportPrompt(t);
    gExploration.panelBackdropY = TeleportPromptRestY();
    Frames(3, TeleportPromptInput{});
    // The five flags are, in order: cancel, pressed in this frame, held down, click on YES, click
    // on NO.
    const TeleportPromptInput enter{false, true, true, false, false};
    EXPECT_EQ(Frames(1, enter), PROMPT_STAYS);
    EXPECT_STREQ(gTeleportPrompt.shownText, "Do you want to go through?");
    // Still held, but no longer newly pressed. The frame that showed the whole text does not count
    // towards the hold, so the count starts here.
    const TeleportPromptInput held{false, false, true, false, false};
    EXPECT_EQ(Frames(39, held), PROMPT_STAYS);
    // One frame short of the 40 that confirm.
    EXPECT_EQ(gTeleportPrompt.hold, 39);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    EXPECT_EQ(Frames(1, held), PROMPT_CONFIRMED);
    EXPECT_TRUE(At(kFarMap, 4, 6));
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    // Confirming also drops the pointer to the record.
    EXPECT_EQ(gTeleportPrompt.record, nullptr);
}

TEST_F(TeleportTest, ReleasingTheHoldStartsItAgain) {
    OpenAtRest(HereToFar());
    const TeleportPromptInput held{false, false, true, false, false};
    Frames(30, held);
    // A single frame without the key puts the count back to 0. The 30 frames before it are lost,
    // and a full 40 are needed again.
    Frames(1, TeleportPromptInput{});
    EXPECT_EQ(gTeleportPrompt.hold, 0);
    EXPECT_EQ(Frames(39, held), PROMPT_STAYS);
    EXPECT_EQ(Frames(1, held), PROMPT_CONFIRMED);
}

TEST_F(TeleportTest, AnswersByClickAndCancelAtAnyTime) {
    struct Case {
        const char* name;
        bool atRest;
        TeleportPromptInput input;
        TeleportPromptOutcome outcome;
    };
    // Clicks on YES and NO answer once the panel rests with its whole text, while cancel works
    // during the slide too. In the last row the click comes too early and the prompt stays open.
    const Case cases[] = {
        {"YES", true, {false, false, false, true, false}, PROMPT_CONFIRMED},
        {"NO", true, {false, false, false, false, true}, PROMPT_CANCELLED},
        {"Escape at rest", true, {true, false, false, false, false}, PROMPT_CANCELLED},
        {"Escape during the slide", false, {true, false, false, false, false}, PROMPT_CANCELLED},
        {"a click while typing", false, {false, false, false, true, false}, PROMPT_STAYS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrentMap(&gMaps[0]);
        gWorld.x = gWorld.y = 10;
        gTeleports.fill(TeleportRecord{});
        TeleportRecord* t = HereToFar();
        if (c.atRest) {
            OpenAtRest(t);
        } else {
            // Opened directly instead of through the cell, so the arrival flag plays no part and
            // needs no reset between rounds.
            OpenTeleportPrompt(t);
            gExploration.panelBackdropY = 361;
            // One step from 361 leaves the panel well below its rest, with no character typed.
            SlideAndTypeTeleportPrompt();
        }
        EXPECT_EQ(AnswerTeleportPrompt(c.input), c.outcome);
        // The party moves in the confirmed round and in no other.
        EXPECT_EQ(At(kFarMap, 4, 6), c.outcome == PROMPT_CONFIRMED);
        EXPECT_EQ(gExploration.teleportPromptOpen, c.outcome == PROMPT_STAYS ? 1 : 0);
        ResetTeleports();
    }
}

TEST_F(TeleportTest, TheQuestionIsTheRecordsOwnElseTheLocalisedDefault) {
    TeleportRecord* t = HereToFar();
    EXPECT_STREQ(TeleportQuestion(t), "Do you want to go through?");
    gLanguage = LANGUAGE_SLOVENIAN;  // its text is empty: the English one shows
    EXPECT_STREQ(TeleportQuestion(t), "Do you want to go through?");
    gLanguage = LANGUAGE_ENGLISH;
    // A text in the record wins over the default, whatever the language table holds.
    std::strcpy(t->text, "Step into the light?");
    EXPECT_STREQ(TeleportQuestion(t), "Step into the light?");
}

TEST_F(TeleportTest, AnUnterminatedQuestionShowsAtMost998Characters) {
    TeleportRecord* t = HereToFar();
    // Fills the field to its last byte, leaving no terminator, so the length has to come from the
    // field's size.
    std::memset(t->text, 'q', sizeof t->text);
    OpenTeleportPrompt(t);
    gExploration.panelBackdropY = TeleportPromptRestY();
    // The pressed flag alone brings up the whole text in one frame instead of 998.
    Frames(1, TeleportPromptInput{false, true, false, false, false});
    // One byte less than the field, which leaves room for the terminator in shownText.
    EXPECT_EQ(gTeleportPrompt.shown, kTeleportTextSize - 1);
    EXPECT_EQ(std::strlen(gTeleportPrompt.shownText), static_cast<size_t>(kTeleportTextSize - 1));
}

// Advances the journey until it ends; returns the frame in which the party moved (-1 never).
int RunJourney(int32_t map, int32_t x, int32_t y, int limit = 100) {
    int moved = -1;
    // With the limit, a journey that does not end returns here and shows up as portalEffect still
    // being 1 in the caller's check.
    for (int frame = 0; frame < limit && gExploration.portalEffect; ++frame) {
        AdvancePortalEffect();
        // The first match is kept, so standing on the destination during the arrival does not
        // change the result.
        if (moved < 0 && gWorld.currentMap && gWorld.currentMap->id == map && gWorld.x == x && gWorld.y == y) {
            moved = frame;
        }
    }
    return moved;
}

TEST_F(TeleportTest, AnAnimatedJourneyMovesWhenTheDepartureEndsThenPlaysTheArrival) {
    TeleportRecord* t = HereToFar();
    t->animated = 1;
    t->portalSet = 2;
    AddPortalSet(true, true);
    CheckTeleportCell();
    EXPECT_EQ(gExploration.portalEffect, 1);
    // An animated journey raises the flag at its start, unlike a plain move, so the destination
    // cell does not fire on arrival.
    EXPECT_EQ(gParty.arrivedByTeleport, 1);
    EXPECT_TRUE(departure_.running);
    EXPECT_TRUE(Played(kDepartureSound));
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    int frame = 0;
    // Checked before each update: as long as the departure runs, the party has not moved and the
    // arrival is silent.
    while (departure_.running && frame < 100) {
        EXPECT_TRUE(At(kHomeMap, 10, 10));
        EXPECT_FALSE(Played(kArrivalSound));
        AdvancePortalEffect();
        ++frame;
    }
    EXPECT_EQ(frame, 5);  // frames at 0 and 3: the fifth update ends it
    EXPECT_TRUE(At(kFarMap, 4, 6));
    EXPECT_TRUE(arrival_.running);
    EXPECT_TRUE(Played(kArrivalSound));
    // The move does not end the journey: the arrival still has to play.
    EXPECT_EQ(gExploration.portalEffect, 1);
    RunJourney(kFarMap, 4, 6);
    EXPECT_EQ(gExploration.portalEffect, 0);
    // The record is let go at the end, together with the effect.
    EXPECT_EQ(gExploration.teleportInUse, nullptr);
    EXPECT_FALSE(arrival_.running);
}

TEST_F(TeleportTest, JourneysWithoutADepartureOrWithoutASetMoveAtOnce) {
    struct Case {
        const char* name;
        uint8_t code;
        bool arrivalPlays;
    };
    // The set in the table has code 2 and just an arrival. The first round finds it, moves at once
    // and plays the arrival; the second asks for code 4, finds nothing and is over in the same
    // call.
    const Case cases[] = {{"arrival only", 2, true}, {"unknown set code", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrentMap(&gMaps[0]);
        gWorld.x = gWorld.y = 10;
        gParty.arrivedByTeleport = 0;
        gTeleports.fill(TeleportRecord{});
        gSoundSlots[kDepartureSound].volume = movement_fixture::kUnplayed;
        gSoundSlots[kArrivalSound].volume = movement_fixture::kUnplayed;
        AddPortalSet(false, true);
        TeleportRecord* t = HereToFar();
        t->animated = 1;
        t->portalSet = c.code;
        CheckTeleportCell();
        EXPECT_TRUE(At(kFarMap, 4, 6));
        // This sound goes with the departure animation, so neither round plays it.
        EXPECT_FALSE(Played(kDepartureSound));
        EXPECT_EQ(Played(kArrivalSound), c.arrivalPlays);
        EXPECT_EQ(gExploration.portalEffect, c.arrivalPlays ? 1 : 0);
        RunJourney(kFarMap, 4, 6);
        EXPECT_EQ(gExploration.portalEffect, 0);
        // Stops the shared player so that the next round starts with it idle.
        StopSpriteAnimPlayer(&arrival_);
    }
}

TEST_F(TeleportTest, AMissingMapStillPlaysTheWholeJourney) {
    TeleportRecord* t = HereToFar();
    t->destMap = 12;
    t->animated = 1;
    t->portalSet = 2;
    AddPortalSet(true, true);
    CheckTeleportCell();
    // No map has id 12, so the party is not seen there and the result is -1. The loop still runs
    // until the effect ends.
    EXPECT_EQ(RunJourney(12, 4, 6), -1);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    EXPECT_TRUE(Played(kDepartureSound));
    EXPECT_TRUE(Played(kArrivalSound));
    EXPECT_EQ(gExploration.portalEffect, 0);
}

TEST_F(TeleportTest, AnAnimatedTeleportDuringARunningEffectDoesNothing) {
    TeleportRecord* t = HereToFar();
    t->animated = 1;
    t->portalSet = 2;
    AddPortalSet(true, true);
    // Set by hand to look like a journey under way. EnterTeleport must then leave the player, the
    // sound and the arrival flag as they are.
    gExploration.portalEffect = 1;
    gExploration.teleportInUse = t;
    EnterTeleport();
    EXPECT_FALSE(departure_.running);
    EXPECT_FALSE(Played(kDepartureSound));
    EXPECT_EQ(gParty.arrivedByTeleport, 0);
}

TEST_F(TeleportTest, AFacingRequestAppliesOnlyOnTheMove) {
    TeleportRecord* t = HereToFar();
    t->animated = 1;
    t->portalSet = 2;
    AddPortalSet(true, true);
    gExploration.facingRequest = 3;
    CheckTeleportCell();
    // One update into the departure the request is still waiting and the party still faces 1.
    AdvancePortalEffect();
    EXPECT_EQ(gWorld.facing, 1);
    EXPECT_EQ(gExploration.facingRequest, 3);
    RunJourney(kFarMap, 4, 6);
    EXPECT_TRUE(At(kFarMap, 4, 6));
    EXPECT_EQ(gWorld.facing, 3);
    // -1 means that no request is pending: the move has used it up.
    EXPECT_EQ(gExploration.facingRequest, -1);
}

TEST_F(TeleportTest, AFacingRequestPastThreeMovesNobody) {
    TeleportRecord* t = HereToFar();
    t->animated = 1;
    t->portalSet = 2;
    AddPortalSet(true, true);
    // Directions run from 0 to 3. A request outside them cancels the move as a whole, not just the
    // turn, but the journey still plays to its end.
    gExploration.facingRequest = 7;
    CheckTeleportCell();
    RunJourney(kFarMap, 4, 6);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    EXPECT_EQ(gWorld.facing, 1);
    EXPECT_EQ(gExploration.portalEffect, 0);
}

TEST_F(TeleportTest, AnEmptyDepartureCannotHoldTheJourneyForever) {
    TeleportRecord* t = HereToFar();
    t->animated = 1;
    t->portalSet = 2;
    AddPortalSet(true, true);
    InitSpriteAnimPlayer(&departure_);  // no frames: it would never end
    CheckTeleportCell();
    // The default limit of 100 frames is what this test allows for the journey to get past the
    // empty player.
    RunJourney(kFarMap, 4, 6);
    EXPECT_TRUE(At(kFarMap, 4, 6));
    EXPECT_EQ(gExploration.portalEffect, 0);
}

}  // namespace

// Timing of the sprite animation players: passes, loops, random frames, auto start, callbacks, copies.
#include "assets/anim_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "assets/gfx_registry.h"
#include "assets/sprite.h"

namespace {

SpriteImage gPics[4];  // distinct addresses stand for distinct pictures

// The index of the current picture among gPics, or -1 when none is current.
int CurrentPic(const SpriteAnimPlayer& p) {
    for (int i = 0; i < 4; ++i) {
        if (p.currentSprite == &gPics[i]) return i;
    }
    return -1;
}

// GFX ids 101..104 are loaded with pictures whose texture width tells them apart.
constexpr uint16_t kFirstGfx = 101;

void LoadFixtureGfx() {
    ResetGfxRegistry();
    // Only the width is set and no texture is uploaded, as these tests compare sprites and never
    // draw them.
    for (int i = 0; i < 4; ++i) {
        RegisterGfx(kFirstGfx + i, "pic", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0);
        SpriteImage s{};
        s.kind = SPRITE_SINGLE;
        s.texture.width = 10 + i;
        SetGfxSprite(kFirstGfx + i, &s);
    }
}

// The current frame of a GFX player as 0..3, or -1; checks that id and sprite agree.
int CurrentPic(const GfxAnimPlayer& p) {
    // Id 0 stands for no current frame, so no sprite may be left over with it.
    if (p.currentGfxId == 0) {
        EXPECT_EQ(p.currentSprite, nullptr);
        return -1;
    }
    // For an unloaded id both sides are null, so the check holds there too.
    EXPECT_EQ(p.currentSprite, GetLoadedGfxSprite(p.currentGfxId));
    return p.currentGfxId - kFirstGfx;
}

// These overloads give both player types the same calls, so a typed test is written once and runs
// for each. Picture 2 is &gPics[2] for one player and GFX id 103 for the other.
void AddFrame(SpriteAnimPlayer& p, int pic, int32_t start) { AddSpriteAnimFrame(&p, &gPics[pic], start, -1, 1, 0); }
void AddFrame(GfxAnimPlayer& p, int pic, int32_t start) {
    AddGfxAnimFrame(&p, static_cast<uint16_t>(kFirstGfx + pic), start, -1, 1, 0, 1);
}
void Init(SpriteAnimPlayer& p) { InitSpriteAnimPlayer(&p); }
void Init(GfxAnimPlayer& p) { InitGfxAnimPlayer(&p); }
void Start(SpriteAnimPlayer& p, SpriteAnimCallback cb) { StartSpriteAnimPlayer(&p, cb); }
void Start(GfxAnimPlayer& p, GfxAnimCallback cb) { StartGfxAnimPlayer(&p, cb); }
void Stop(SpriteAnimPlayer& p) { StopSpriteAnimPlayer(&p); }
void Stop(GfxAnimPlayer& p) { StopGfxAnimPlayer(&p); }
void Update(SpriteAnimPlayer& p) { UpdateSpriteAnimPlayer(&p); }
void Update(GfxAnimPlayer& p) { UpdateGfxAnimPlayer(&p); }

// Outlives a single test, so the fixture's SetUp clears it.
int gCallbackCalls = 0;
// A template, since each player type has a callback type of its own; CountCallback<TypeParam>
// picks the matching one.
template <typename Player>
void CountCallback(Player*) {
    ++gCallbackCalls;
}

// The callback starts the player again with itself, as a chained effect would.
template <typename Player>
void RestartCallback(Player* p) {
    ++gCallbackCalls;
    Start(*p, RestartCallback<Player>);
}

// Runs each timing test once per player type, with a fresh player each time. The registry is
// filled before frames are added, because the first GFX frame looks up its sprite when it is
// added.
template <typename Player>
class AnimPlayerTiming : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadFixtureGfx();
        Init(player);
        gCallbackCalls = 0;
    }
    // Frames 0, 1, 2 at starts 0, 3, 6.
    void AddThreeFrames() {
        AddFrame(player, 0, 0);
        AddFrame(player, 1, 3);
        AddFrame(player, 2, 6);
    }
    Player player;
};

using PlayerTypes = ::testing::Types<SpriteAnimPlayer, GfxAnimPlayer>;
TYPED_TEST_SUITE(AnimPlayerTiming, PlayerTypes);

TYPED_TEST(AnimPlayerTiming, OnePassShowsEachFrameFromItsStartThenEndsOnce) {
    TypeParam& p = this->player;
    this->AddThreeFrames();
    // The length is one past the last start: 6 + 1 = 7.
    EXPECT_EQ(p.length, 7);
    EXPECT_EQ(CurrentPic(p), 0);  // the first frame added is current before any update

    Start(p, CountCallback<TypeParam>);
    // The counter moves before the frame is picked, so the first update shows t = 1 and frame 0 is
    // seen for two updates only. Update 3 is t = 3 and brings frame 1, update 6 is t = 6 and
    // brings frame 2.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2};
    for (int u = 0; u < 7; ++u) {
        Update(p);
        EXPECT_EQ(CurrentPic(p), expected[u]) << "update " << u + 1;
        EXPECT_EQ(p.running, 1) << "update " << u + 1;
    }
    EXPECT_EQ(gCallbackCalls, 0);
    Update(p);  // the eighth update ends the pass
    EXPECT_EQ(p.running, 0);
    EXPECT_EQ(CurrentPic(p), 2);
    EXPECT_EQ(gCallbackCalls, 1);
    EXPECT_EQ(p.onComplete, nullptr);

    // More updates neither repeat the callback nor change the last picture.
    for (int u = 0; u < 20; ++u) Update(p);
    EXPECT_EQ(gCallbackCalls, 1);
    EXPECT_EQ(CurrentPic(p), 2);

    // A new start without a callback plays a pass and calls nothing at its end.
    Start(p, nullptr);
    for (int u = 0; u < 8; ++u) Update(p);
    EXPECT_EQ(p.running, 0);
    EXPECT_EQ(gCallbackCalls, 1);
}

TYPED_TEST(AnimPlayerTiming, LoopingShowsFirstFrameAtWrapAndRepeatsEveryEightUpdates) {
    TypeParam& p = this->player;
    this->AddThreeFrames();
    p.loop = 1;
    Start(p, CountCallback<TypeParam>);
    std::vector<int> seen;
    for (int u = 0; u < 40; ++u) {
        Update(p);
        seen.push_back(CurrentPic(p));
    }
    // Index 0 is t = 1 and index 6 is t = 7. The next update wraps to t = 0, so a cycle has eight
    // steps although the length is 7.
    const int firstPass[] = {0, 0, 1, 1, 1, 2, 2};
    for (int u = 0; u < 7; ++u) EXPECT_EQ(seen[u], firstPass[u]) << "update " << u + 1;
    EXPECT_EQ(seen[7], 0) << "the wrap shows t = 0";
    // Index 7 is the first wrap, so from index 15 on each value has a partner one cycle earlier.
    for (int u = 15; u < 40; ++u) EXPECT_EQ(seen[u], seen[u - 8]) << "update " << u + 1;
    EXPECT_EQ(seen[10], 1) << "t = 3 of the second cycle";
    EXPECT_EQ(p.running, 1);
    EXPECT_EQ(gCallbackCalls, 0);
}

TYPED_TEST(AnimPlayerTiming, LoneFrameAtZeroHasLengthZero) {
    TypeParam& p = this->player;
    AddFrame(p, 3, 0);
    // A start raises the length only when it is above it, and 0 is not above 0.
    EXPECT_EQ(p.length, 0);

    Start(p, CountCallback<TypeParam>);
    // t = 1 is already past the length, so the pass ends in its first update.
    Update(p);
    EXPECT_EQ(p.running, 0);
    EXPECT_EQ(gCallbackCalls, 1);
    EXPECT_EQ(CurrentPic(p), 3);

    // With the loop on, every update wraps back to t = 0, so the player goes on running and shows
    // its frame.
    p.loop = 1;
    Start(p, nullptr);
    for (int u = 0; u < 5; ++u) {
        Update(p);
        EXPECT_EQ(CurrentPic(p), 3);
        EXPECT_EQ(p.running, 1);
    }
}

TYPED_TEST(AnimPlayerTiming, LengthRisesOnlyPastItAndFramesInHighestSlotWin) {
    TypeParam& p = this->player;
    AddFrame(p, 0, 5);  // length 6
    AddFrame(p, 1, 6);  // equal to the length: stays 6
    AddFrame(p, 2, 2);  // out of order: the highest qualifying slot wins
    EXPECT_EQ(p.length, 6);
    Start(p, nullptr);
    // Slot 0 qualifies from t = 5 and slot 1 at t = 6, but slot 2 qualifies from t = 2 and is the
    // highest, so picture 2 stays. The order of adding decides, not the latest start.
    const int expected[] = {-1, 2, 2, 2, 2, 2};  // t = 1: nothing qualifies, the frame stays empty
    for (int u = 0; u < 6; ++u) {
        Update(p);
        EXPECT_EQ(CurrentPic(p), expected[u]) << "update " << u + 1;
    }
}

TYPED_TEST(AnimPlayerTiming, StopDropsCallbackWithoutCallingIt) {
    TypeParam& p = this->player;
    this->AddThreeFrames();
    Start(p, CountCallback<TypeParam>);
    // Four updates reach t = 4, inside frame 1, which lasts from 3 to 5.
    for (int u = 0; u < 4; ++u) Update(p);
    Stop(p);
    EXPECT_EQ(p.running, 0);
    EXPECT_EQ(p.counter, 0);
    EXPECT_EQ(p.onComplete, nullptr);
    EXPECT_EQ(CurrentPic(p), 1);  // the current frame stays
    // Twenty updates are more than a full pass of eight, so a player that still ran or still held
    // its callback would show it here.
    for (int u = 0; u < 20; ++u) Update(p);
    EXPECT_EQ(gCallbackCalls, 0);
    EXPECT_EQ(CurrentPic(p), 1);
}

TYPED_TEST(AnimPlayerTiming, CallbackMayRestartThePlayer) {
    TypeParam& p = this->player;
    this->AddThreeFrames();
    Start(p, RestartCallback<TypeParam>);
    for (int u = 0; u < 8; ++u) Update(p);
    EXPECT_EQ(gCallbackCalls, 1);
    EXPECT_EQ(p.running, 1);
    // The player has to clear its callback before calling it. Clearing it afterwards would wipe
    // the one set by the restart, and the second pass would end without a call.
    EXPECT_NE(p.onComplete, nullptr) << "the callback set inside the callback must survive";
    // A second call after exactly eight more updates shows that the restart began again from t =
    // 0.
    for (int u = 0; u < 8; ++u) Update(p);
    EXPECT_EQ(gCallbackCalls, 2);
}

TYPED_TEST(AnimPlayerTiming, HundredthFrameIsIgnored) {
    TypeParam& p = this->player;
    // The starts run 0, 2, 4 up to 2 x 98 = 196, which gives the length 197 and fills all 99
    // slots.
    for (int k = 0; k < 99; ++k) AddFrame(p, k % 4, 2 * k);
    EXPECT_EQ(p.frameCount, 99);
    EXPECT_EQ(p.length, 197);
    // Accepted, this frame would raise the length to 501; a full player must leave both values
    // alone.
    AddFrame(p, 0, 500);
    EXPECT_EQ(p.frameCount, 99);
    EXPECT_EQ(p.length, 197);
}

TYPED_TEST(AnimPlayerTiming, NoFramesNeverShowsAnythingButAutoStartMayRun) {
    TypeParam& p = this->player;
    p.autoStartFlag = 1;
    p.autoStartDelay = 0;
    p.autoStartChance = 1;  // 1 / 4 = 0 and r mod 1 = 0: starts at the first chance
    Update(p);
    EXPECT_EQ(p.running, 1);
    for (int u = 0; u < 10; ++u) Update(p);
    EXPECT_EQ(CurrentPic(p), -1);
    // Without frames the time stands still: the player runs, but its counter reads 0 after eleven
    // updates.
    EXPECT_EQ(p.counter, 0);
}

// Random-frame mode: the C generator decides; replaying its sequence predicts every jump.
TYPED_TEST(AnimPlayerTiming, RandomFramesJumpAsTheGeneratorDecides) {
    TypeParam& p = this->player;
    // All starts are 0, so the length is 0 and an ordinary pass would end at once. In random-frame
    // mode the length does not end the run.
    for (int k = 0; k < 4; ++k) AddFrame(p, k, 0);
    p.randomFrameFlag = 1;
    p.randomFrameChance = 3;
    p.randomFrameMinimum = 20;
    Start(p, nullptr);

    const unsigned kSeed = 1234;
    // Seeded after the set-up, so the first number drawn belongs to the first update.
    srand(kSeed);
    std::vector<int> actual;
    for (int u = 0; u < 2000; ++u) {
        Update(p);
        actual.push_back(CurrentPic(p));
    }

    // The same seed gives the same sequence, so this loop can replay the player's decisions
    // without the player.
    srand(kSeed);
    std::vector<int> expected;
    int shown = 0;  // frame 0 was made current when it was added
    int sinceJump = 0;
    int jumps = 0;
    int shortestGap = 1 << 30;
    for (int u = 0; u < 2000; ++u) {
        ++sinceJump;
        // The order of the two tests matters: before 20 updates have passed since the last jump no
        // number is drawn, and an extra draw would shift all later ones. A jump then draws a
        // second number for the frame, which may be the one already shown.
        if (sinceJump >= 20 && rand() % 3 == 1) {
            shown = rand() % 4;
            shortestGap = std::min(shortestGap, sinceJump);
            sinceJump = 0;
            ++jumps;
        }
        expected.push_back(shown);
    }
    // Without enough jumps the two lists could agree while showing nothing.
    EXPECT_GT(jumps, 10);
    // A gap of exactly 20 shows that the twentieth update may already jump.
    EXPECT_EQ(shortestGap, 20);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(p.running, 1) << "random-frame players run until stopped";
}

TYPED_TEST(AnimPlayerTiming, RandomFramesWithChanceOneOrZeroNeverJump) {
    // A jump needs the remainder 1. rand() % 1 is always 0, and a chance of 0 cannot be a divisor,
    // so the player must leave it out before the division.
    for (uint8_t chance : {uint8_t{1}, uint8_t{0}}) {
        TypeParam& p = this->player;
        Init(p);
        // Picture 2 goes into slot 0 and is current from the start, so a jump to slot 1 would show
        // as picture 1.
        AddFrame(p, 2, 0);
        AddFrame(p, 1, 0);
        p.randomFrameFlag = 1;
        p.randomFrameChance = chance;
        // No waiting time, so the chance alone keeps the player from jumping.
        p.randomFrameMinimum = 0;
        Start(p, nullptr);
        for (int u = 0; u < 3000; ++u) Update(p);
        EXPECT_EQ(CurrentPic(p), 2) << "chance " << int(chance);
    }
}

// Auto start 200/200: no start in the first 200 idle updates; then a start when rand() % 200 == 50.
TYPED_TEST(AnimPlayerTiming, AutoStartFollowsDelayAndTheGenerator) {
    TypeParam& p = this->player;
    AddFrame(p, 0, 0);
    AddFrame(p, 1, 4);
    p.autoStartFlag = 1;
    // The remainder that starts the player is a quarter of the chance, 200 / 4 = 50, as in the
    // prediction below.
    p.autoStartChance = 200;
    p.autoStartDelay = 200;

    const unsigned kSeed = 77;
    srand(kSeed);
    int predicted = -1;
    for (int u = 1; u <= 100000 && predicted < 0; ++u) {
        // u - 1 is the number of idle updates already behind, so update 201 is the first to draw a
        // number. The earlier ones must draw none, or the prediction and the player would fall out
        // of step.
        if (u - 1 >= 200 && rand() % 200 == 50) predicted = u;
    }
    // Stops here if no start came up within the search, as the loop below needs a real update
    // number.
    ASSERT_GT(predicted, 200);

    srand(kSeed);
    int started = -1;
    for (int u = 1; u <= predicted; ++u) {
        Update(p);
        if (p.running == 1) {
            started = u;
            break;
        }
    }
    EXPECT_EQ(started, predicted);
    EXPECT_EQ(p.idleCounter, 0);
    EXPECT_EQ(p.counter, 1) << "the update that starts also plays t = 1";

    // Running players do not count idle updates.
    for (int u = 0; u < 3; ++u) Update(p);
    EXPECT_EQ(p.idleCounter, 0);
}

TYPED_TEST(AnimPlayerTiming, AutoStartNeedsFlagExactlyOneAndAChanceAboveZero) {
    struct Case {
        uint8_t flag;
        int32_t chance;
    };
    // Each case breaks one condition: a flag other than 1, a chance of 0, a flag of 0. With chance
    // 1 and no delay, a flag of 1 would start at the first update.
    for (Case c : {Case{2, 1}, Case{1, 0}, Case{0, 1}}) {
        TypeParam& p = this->player;
        Init(p);
        AddFrame(p, 0, 0);
        p.autoStartFlag = c.flag;
        p.autoStartChance = c.chance;
        p.autoStartDelay = 0;
        for (int u = 0; u < 500; ++u) Update(p);
        EXPECT_EQ(p.running, 0) << "flag " << int(c.flag) << " chance " << c.chance;
    }
}

TEST(GfxAnimPlayer, FramesOfUnloadedGfxRunWithoutASprite) {
    LoadFixtureGfx();
    // Unloaded before its frame is added, so the player has the id but no sprite to go with it.
    UnloadGfx(kFirstGfx + 1);
    GfxAnimPlayer p;
    InitGfxAnimPlayer(&p);
    AddGfxAnimFrame(&p, kFirstGfx + 1, 0, -1, 1, 0, 1);
    AddGfxAnimFrame(&p, kFirstGfx + 2, 2, -1, 1, 0, 1);
    AddGfxAnimFrame(&p, 900, 4, -1, 1, 0, 1);  // outside the registry's ids
    EXPECT_EQ(p.currentGfxId, kFirstGfx + 1);
    EXPECT_EQ(p.currentSprite, nullptr);
    StartGfxAnimPlayer(&p, nullptr);
    Update(p);
    EXPECT_EQ(p.currentGfxId, kFirstGfx + 1);
    EXPECT_EQ(p.currentSprite, nullptr);
    Update(p);
    EXPECT_EQ(p.currentSprite, GetLoadedGfxSprite(kFirstGfx + 2));
    // These two updates reach t = 4, the start of the last frame. The length is 5, so the player
    // still runs although it has nothing to show.
    Update(p);
    Update(p);
    EXPECT_EQ(p.currentGfxId, 900);
    EXPECT_EQ(p.currentSprite, nullptr);
    EXPECT_EQ(p.running, 1);
}

TEST(GfxAnimPlayer, AddedFrameKeepsItsMarkerAndCarriesItIntoTheCurrentFrame) {
    LoadFixtureGfx();
    GfxAnimPlayer p;
    InitGfxAnimPlayer(&p);
    AddGfxAnimFrame(&p, kFirstGfx, 0, 3, 2.0f, 45.0f, 7);
    AddGfxAnimFrame(&p, kFirstGfx + 1, 2, -1, 1.0f, 0.0f, 9);
    StartGfxAnimPlayer(&p, nullptr);
    Update(p);
    EXPECT_EQ(p.currentMarker, 7);
    EXPECT_EQ(p.currentSheetCell, 3);
    EXPECT_FLOAT_EQ(p.currentScale, 2.0f);
    EXPECT_FLOAT_EQ(p.currentRotation, 45.0f);
    // t = 2 brings the second frame; its marker and cell must replace the 7 and 3 of the first.
    Update(p);
    EXPECT_EQ(p.currentMarker, 9);
    EXPECT_EQ(p.currentSheetCell, -1);
}

TEST(GfxAnimPlayer, CopyFindsTheCurrentSpriteAgain) {
    LoadFixtureGfx();
    GfxAnimPlayer source;
    InitGfxAnimPlayer(&source);
    UnloadGfx(kFirstGfx);
    AddGfxAnimFrame(&source, kFirstGfx, 0, -1, 1, 0, 1);
    ASSERT_EQ(source.currentSprite, nullptr);

    SpriteImage pic{};
    SetGfxSprite(kFirstGfx, &pic);  // loaded after the frame was added
    GfxAnimPlayer copy;
    // The copy looks the sprite up by its id again, so it has the picture although the source
    // still holds null.
    CopyGfxAnimPlayer(&source, &copy);
    EXPECT_EQ(copy.currentSprite, GetLoadedGfxSprite(kFirstGfx));
    EXPECT_NE(copy.currentSprite, nullptr);

    // With current GFX id 0 the copied pointer is kept as it was.
    source.currentGfxId = 0;
    source.currentSprite = &gPics[1];
    CopyGfxAnimPlayer(&source, &copy);
    EXPECT_EQ(copy.currentSprite, &gPics[1]);

    // A null source or a null target makes the call do nothing, so the earlier copy keeps its
    // sprite.
    CopyGfxAnimPlayer(nullptr, &copy);
    CopyGfxAnimPlayer(&source, nullptr);
    EXPECT_EQ(copy.currentSprite, &gPics[1]);
}

TEST(SpriteAnimPlayer, NewGivesInitDefaultsAndCopyTakesEverything) {
    SpriteAnimPlayer* p = NewSpriteAnimPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->frameCount, 0);
    // Slot 98 is the last of 99, which shows that the defaults reach the end of the array.
    EXPECT_EQ(p->frameSheetCell[98], -1);
    EXPECT_EQ(p->frameMarker[0], 1);
    EXPECT_EQ(p->autoStartChance, 200);
    EXPECT_EQ(p->randomFrameChance, 200);
    EXPECT_EQ(p->randomFrameMinimum, 20);
    EXPECT_EQ(p->currentSheetCell, -1);
    AddSpriteAnimFrame(p, &gPics[0], 0, 2, 1.5f, 0);
    StartSpriteAnimPlayer(p, CountCallback<SpriteAnimPlayer>);

    SpriteAnimPlayer copy;
    InitSpriteAnimPlayer(&copy);
    CopySpriteAnimPlayer(p, &copy);
    EXPECT_EQ(copy.frameSprite[0], &gPics[0]);
    EXPECT_EQ(copy.frameSheetCell[0], 2);
    // The copy also takes over the callback and the running state, so it goes on as a second
    // running player.
    EXPECT_EQ(copy.onComplete, p->onComplete);
    EXPECT_EQ(copy.running, 1);
    FreeSpriteAnimPlayer(p);
    // Freeing null is allowed and does nothing.
    FreeSpriteAnimPlayer(nullptr);

    GfxAnimPlayer* g = NewGfxAnimPlayer();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->currentGfxId, 0);
    EXPECT_EQ(g->sourceAnimId, 0);
    FreeGfxAnimPlayer(g);
}

}  // namespace

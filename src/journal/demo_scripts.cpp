// The scripted demonstrations of the tutorial illustrations as pure functions of their clock.
#include "journal/demo_scripts.h"

#include <algorithm>

#include "content/game_types.h"
#include "party/race_class_rules.h"

namespace {

float Envelope(int32_t f, int32_t period, int32_t rise) {
    if (f < 0) return 0.0f;
    if (f < rise) return static_cast<float>(f) / static_cast<float>(rise);
    if (f < period - 60) return 1.0f;
    if (f < period - 30) return 1.0f - static_cast<float>(f - (period - 60)) / 30.0f;
    return 0.0f;
}

// One scripted change of the level-up page: at time + 4 the row gains (+1), gives back (-1) or takes the focus.
struct LevelUpStep {
    int32_t time, row, delta;
};
// Times must ascend, because InitLevelUpDemoState stops at the first step not yet due. They equal
// kLevelUpDemoClicks, so each change lands four frames into the eight-frame press.
constexpr LevelUpStep kLevelUpMouseSteps[5] = {{60, 0, 1}, {95, 0, 1}, {150, 9, 1}, {210, 0, -1}, {270, 1, 1}};
// Row 1 takes the focus at 140 before its +1 at 180, so the focus is already there when the value
// changes.
constexpr LevelUpStep kLevelUpPadSteps[5] = {{60, 0, 1}, {95, 0, 1}, {140, 1, 0}, {180, 1, 1}, {225, 1, -1}};
constexpr int32_t kLevelUpStartValues[kLevelUpDemoRows] = {6, 2, 3, 1, 0, 0, 0, 0, 0, 4};

// The value goes from start towards maximum by step, at frame first and then once per interval.
struct RestingRow {
    int32_t maximum, start, step, first, interval;
};
constexpr RestingRow kRestingRows[3] = {{40, 14, 4, 100, 80}, {52, 12, 13, 40, 30}, {30, 9, 5, 70, 60}};

}  // namespace

// The mouse periods here, for crafting and for leveling up equal the time of the last waypoint,
// which lies where the first one does, so the pointer does not jump when the clock starts over.
// Scripted changes have to land before period - 60, where the content begins to fade.
int32_t InventoryDemoPeriod(bool gamepad) { return gamepad ? 330 : 480; }
int32_t CraftingDemoPeriod(bool gamepad) { return gamepad ? 360 : 450; }
// Eight entries of 60 frames make 480 and eight wheel segments of 50 make 400, so one period shows
// each once.
int32_t ExploringDemoPeriod(bool gamepad) { return gamepad ? 400 : 480; }
int32_t LevelUpDemoPeriod(bool gamepad) { return gamepad ? 330 : 420; }

float DemoContentEnvelope(int32_t f, int32_t period) { return Envelope(f, period, 20); }
float DemoPointerEnvelope(int32_t f, int32_t period) { return Envelope(f, period, 15); }

// The clamp keeps the product within 0..alpha, so the byte conversion cannot overflow; 0.5 of 255
// becomes 127.
uint8_t DemoAlpha(float envelope, uint8_t alpha) {
    const float v = std::clamp(envelope, 0.0f, 1.0f) * static_cast<float>(alpha);
    return static_cast<uint8_t>(v);
}

// Rows must be sorted by time; two rows with the same position make the pointer rest. From {15,
// 315, 95} to {50, 225, 35}, frame 22 gives u = 0.2 and s = 0.104, so the point is (306, 89).
DemoPoint DemoPointerAt(const DemoWaypoint* rows, int count, int32_t f) {
    if (count <= 0) return DemoPoint{0, 0};
    if (f <= rows[0].time) return DemoPoint{rows[0].x, rows[0].y};
    for (int i = 0; i + 1 < count; ++i) {
        const DemoWaypoint& a = rows[i];
        const DemoWaypoint& b = rows[i + 1];
        // The half-open test means a matching pair has b.time > a.time, so the division below
        // never has a zero divisor.
        if (f >= a.time && f < b.time) {
            const float u = static_cast<float>(f - a.time) / static_cast<float>(b.time - a.time);
            const float s = u * u * (3.0f - 2.0f * u);
            return DemoPoint{a.x + static_cast<int32_t>(static_cast<float>(b.x - a.x) * s),
                             a.y + static_cast<int32_t>(static_cast<float>(b.y - a.y) * s)};
        }
    }
    return DemoPoint{rows[count - 1].x, rows[count - 1].y};
}

// A click at 60 counts as pressed for frames 60 to 67.
bool DemoClickPressed(const int32_t* clickTimes, int count, int32_t f) {
    for (int i = 0; i < count; ++i) {
        if (f >= clickTimes[i] && f < clickTimes[i] + 8) return true;
    }
    return false;
}

// Frames before start clamp to 0, and face 5 is reached ten frames after start and then held.
int32_t DemoFocusFrame(int32_t f, int32_t start) { return std::clamp((f - start) / 2, 0, 5); }

// --- Inventory -----------------------------------------------------------------------------------------------

namespace {
constexpr DemoPoint kInvR{315, 95}, kInvA{225, 35}, kInvB{43, 84}, kInvC{255, 35}, kInvD{77, 50};
}  // namespace

// Every click in kInventoryDemoClicks falls inside a rest between two equal positions, so the
// pointer stands still while pressed. Moving a waypoint means checking the click times and the
// thresholds in InitInventoryDemoState as well.
const DemoWaypoint kInventoryDemoWaypoints[14] = {
    {0, kInvR.x, kInvR.y},   {15, kInvR.x, kInvR.y},  {50, kInvA.x, kInvA.y},  {75, kInvA.x, kInvA.y},
    {110, kInvB.x, kInvB.y}, {135, kInvB.x, kInvB.y}, {170, kInvA.x, kInvA.y}, {195, kInvA.x, kInvA.y},
    {230, kInvC.x, kInvC.y}, {255, kInvC.x, kInvC.y}, {290, kInvD.x, kInvD.y}, {315, kInvD.x, kInvD.y},
    {360, kInvR.x, kInvR.y}, {480, kInvR.x, kInvR.y},
};
const int32_t kInventoryDemoClicks[5] = {60, 120, 180, 240, 300};

// Rebuilds the whole state from f alone, so frames may be asked for in any order. The blocks run
// in time order and each builds on the ones before it. Both control sets end alike: weapon 2, item
// 1 in slot 0, head 19 and slot 1 empty.
void InitInventoryDemoState(InventoryDemoState* s, int32_t f, bool gamepad) {
    *s = InventoryDemoState{};
    const int32_t startItems[5] = {2, 19, 41, 40, 0};
    const int32_t startCounts[5] = {1, 1, 3, 2, 0};
    for (int c = 0; c < 5; ++c) {
        s->item[c] = startItems[c];
        s->count[c] = startCounts[c];
    }
    s->item[5] = 45;
    s->count[5] = 1;
    s->weapon = 1;
    if (gamepad) {
        // The pad swaps slot 0 with the weapon in one step, so nothing is carried and the slot's
        // count stays 1.
        if (f >= 90) {
            s->weapon = 2;
            s->item[0] = 1;
        }
        if (f >= 210) {
            s->head = 19;
            s->item[1] = 0;
            s->count[1] = 0;
        }
        return;
    }
    // Mouse changes land four frames after their click. At frame 130 the first two have happened:
    // slot 0 is empty, weapon is 2 and the old weapon 1 is carried.
    if (f >= 64) {
        s->item[0] = 0;
        s->count[0] = 0;
        s->carried = 2;
    }
    if (f >= 124) {
        s->weapon = 2;
        s->carried = 1;
    }
    if (f >= 184) {
        s->item[0] = 1;
        s->count[0] = 1;
        s->carried = 0;
    }
    if (f >= 244) {
        s->item[1] = 0;
        s->count[1] = 0;
        s->carried = 19;
    }
    if (f >= 304) {
        s->head = 19;
        s->carried = 0;
    }
}

// --- Crafting ------------------------------------------------------------------------------------------------

namespace {
constexpr DemoPoint kCraR{252, 97}, kCraS0{102, 37}, kCraP0{36, 26}, kCraS1{132, 37}, kCraP1{36, 58},
    kCraB{36, 156};
// Left and top edges count, right and bottom do not. The waypoint kCraB at (36, 156) lies inside.
bool OnBrewButton(DemoPoint p) { return p.x >= 20 && p.x < 52 && p.y >= 141 && p.y < 171; }
}  // namespace

const DemoWaypoint kCraftingDemoWaypoints[14] = {
    {0, kCraR.x, kCraR.y},     {15, kCraR.x, kCraR.y},    {42, kCraS0.x, kCraS0.y},  {58, kCraS0.x, kCraS0.y},
    {92, kCraP0.x, kCraP0.y},  {108, kCraP0.x, kCraP0.y}, {142, kCraS1.x, kCraS1.y}, {158, kCraS1.x, kCraS1.y},
    {192, kCraP1.x, kCraP1.y}, {208, kCraP1.x, kCraP1.y}, {240, kCraB.x, kCraB.y},   {330, kCraB.x, kCraB.y},
    {380, kCraR.x, kCraR.y},   {450, kCraR.x, kCraR.y},
};
const int32_t kCraftingDemoClicks[4] = {50, 100, 150, 200};

// Like the inventory state, this is computed afresh from f. Brewing takes 60 frames, 250 to 309
// with the mouse and 200 to 259 with the pad.
void InitCraftingDemoState(CraftingDemoState* s, int32_t f, bool gamepad) {
    *s = CraftingDemoState{};
    const int32_t items[4] = {64, 65, 67, 40};
    const int32_t counts[4] = {3, 2, 2, 1};
    for (int n = 0; n < 4; ++n) {
        s->item[n] = items[n];
        s->count[n] = counts[n];
    }
    // Gamepad and mouse differ only in when each change lands.
    const int32_t takeFirst = gamepad ? 64 : 104;
    const int32_t takeSecond = gamepad ? 154 : 204;
    const int32_t brewStart = gamepad ? 200 : 250;
    const int32_t result = brewStart + 60;
    // Each stack is carried from four frames after its pick-up click until the frame it appears in
    // the pot, so it is never shown in both places. The pad moves stacks straight to the pot, with
    // nothing carried.
    if (!gamepad && f >= 54 && f < 104) s->carried = 64;
    if (!gamepad && f >= 154 && f < 204) s->carried = 65;
    if (f >= (gamepad ? 64 : 54)) s->item[0] = s->count[0] = 0;
    if (f >= 154) s->item[1] = s->count[1] = 0;
    if (f >= takeFirst) {
        s->potItem[0] = 64;
        s->potCount[0] = 3;
    }
    if (f >= takeSecond) {
        s->potItem[1] = 65;
        s->potCount[1] = 2;
    }
    if (f >= brewStart && f < result) {
        s->brewing = true;
        s->brewFrame = f - brewStart;
    }
    // Brewing uses one of each ingredient, 3 to 2 and 2 to 1, and puts item 43 in pot slot 2. This
    // must follow the two take blocks, which would otherwise write the full counts back.
    if (f >= result) {
        s->potCount[0] = 2;
        s->potCount[1] = 1;
        s->potItem[2] = 43;
        s->potCount[2] = 1;
    }
    if (gamepad) {
        s->potLit = f >= 200 && f < 270;
        return;
    }
    s->pointer = DemoPointerAt(kCraftingDemoWaypoints, 14, f);
    // The pot lights from the pointer's position rather than from a time, so it comes on at frame
    // 233, before the pointer comes to rest at 240, and goes off after 338.
    s->potLit = OnBrewButton(s->pointer);
    // The brew button is held for 70 frames, not the usual 8, so it has its own range instead of
    // an entry in the click table.
    s->pressed = DemoClickPressed(kCraftingDemoClicks, 4, f) || (f >= 250 && f < 320);
}

// --- Leveling Up ---------------------------------------------------------------------------------------------

namespace {
constexpr DemoPoint kLvR{140, 127}, kLvA{253, 35}, kLvB{253, 161}, kLvC{220, 35}, kLvD{253, 49};
}  // namespace

const DemoWaypoint kLevelUpDemoWaypoints[12] = {
    {0, kLvR.x, kLvR.y},   {15, kLvR.x, kLvR.y},  {52, kLvA.x, kLvA.y},  {103, kLvA.x, kLvA.y},
    {142, kLvB.x, kLvB.y}, {158, kLvB.x, kLvB.y}, {202, kLvC.x, kLvC.y}, {218, kLvC.x, kLvC.y},
    {262, kLvD.x, kLvD.y}, {278, kLvD.x, kLvD.y}, {320, kLvR.x, kLvR.y}, {420, kLvR.x, kLvR.y},
};
const int32_t kLevelUpDemoClicks[5] = {60, 95, 150, 210, 270};

// Replays the due steps from the start values. With the mouse, row 0 goes 6, 7, 8, then back to 7,
// rows 9 and 1 gain one each, and 1 of the 4 points is left unspent.
void InitLevelUpDemoState(LevelUpDemoState* s, int32_t f, bool gamepad) {
    *s = LevelUpDemoState{};
    for (int r = 0; r < kLevelUpDemoRows; ++r) s->value[r] = kLevelUpStartValues[r];
    s->unspent = 4;
    const LevelUpStep* steps = gamepad ? kLevelUpPadSteps : kLevelUpMouseSteps;
    for (int i = 0; i < 5 && f >= steps[i].time + 4; ++i) {
        const int row = steps[i].row;
        // A gain needs an unspent point, and only points added during the demonstration can be
        // given back, so value never drops below its start.
        if (steps[i].delta > 0 && s->unspent > 0) {
            ++s->value[row];
            ++s->added[row];
            --s->unspent;
        } else if (steps[i].delta < 0 && s->added[row] > 0) {
            --s->value[row];
            --s->added[row];
            ++s->unspent;
        } else if (steps[i].delta == 0) {
            s->focusRow = row;
        }
    }
}

bool IsLevelUpDemoRowAvailable(int row) {
    // The range test comes first, so GetSkillAvailability is asked only about rows the page has.
    return row >= 0 && row < kLevelUpDemoRows && GetSkillAvailability(CLASS_FIGHTER, SKILL_AREA_FIGHTING, row) != 0;
}

int32_t LevelUpDemoGlyphCell(int32_t f) {
    // The glyph changes at the step's own time, four frames before the value or focus does.
    for (const LevelUpStep& step : kLevelUpPadSteps) {
        if (f >= step.time && f < step.time + 12) return step.delta > 0 ? 100 : step.delta == 0 ? 101 : 102;
    }
    return 99;
}

// A sawtooth that climbs from 0 to 250 over 44 frames and drops back. Multiplying before dividing
// keeps the precision: f = 20 with e = 128 gives 5 * 25 * 128 / 255 = 62.
int32_t LevelUpDemoPulse(int32_t f, uint8_t e) { return ((f / 4) % 11) * 25 * e / 255; }

// --- Exploring -----------------------------------------------------------------------------------------------

int32_t ExploringDemoEntry(int32_t f) {
    if (f < 0 || f / 60 > 7) return -1;
    return f / 60;
}

int32_t ExploringDemoSegment(int32_t f) {
    // The eight-frame gap separates segments: frame 57 gives -1 and frame 58 gives 1.
    if (f < 0 || f % 50 < 8 || f / 50 > 7) return -1;
    return f / 50;
}

// --- Resting -------------------------------------------------------------------------------------------------

int32_t GetRestingDemoValue(int row, int32_t frame, int32_t* lastStep) {
    int32_t last = -1;
    int32_t value = 0;
    if (row >= 0 && row < 3) {
        const RestingRow& r = kRestingRows[row];
        value = r.start;
        // Stopping at the maximum also freezes last at the step that filled the bar.
        for (int32_t t = r.first; frame >= t && value < r.maximum; t += r.interval) {
            value += r.step;
            last = t;
        }
        value = std::min(value, r.maximum);
    }
    if (lastStep) *lastStep = last;
    return value;
}

int32_t RestingDemoMaximum(int row) { return row >= 0 && row < 3 ? kRestingRows[row].maximum : 0; }

// Fades 20 frames later than Envelope would for this period, so row 0's step at frame 420 still
// shows at full strength.
float RestingBarEnvelope(int32_t f) {
    if (f < 0) return 0.0f;
    if (f < 20) return static_cast<float>(f) / 20.0f;
    if (f < 440) return 1.0f;
    if (f < 470) return 1.0f - static_cast<float>(f - 440) / 30.0f;
    return 0.0f;
}

RestingLetter RestingDemoLetter(int i, int32_t f) {
    // The second modulo keeps the phase in 0..119 for negative f too. Letters run 40 frames apart,
    // so i and i + 3 coincide.
    const int32_t u = ((f + 40 * i) % 120 + 120) % 120;
    float z = 1.0f;
    if (u < 20) z = static_cast<float>(u) / 20.0f;
    else if (u > 90) z = static_cast<float>(120 - u) / 30.0f;
    // The letter drifts right and up: phase 60 is at (48, 15), fully opaque. Alpha is 0 at phase
    // 0, which hides the jump back to the start.
    return RestingLetter{38 + u * 43 / 256, 30 - u / 4, z};
}

// Rules of the party selection screen.
#include "party/party_selection_rules.h"

#include <cstring>

namespace {

constexpr SpreadPlace kSpread[kSpreadPlaces] = {
    {18, 22, 69, 24, 132, 54},   {18, 74, 69, 76, 132, 106},   {18, 126, 69, 128, 132, 158},
    {249, 22, 246, 24, 168, 54}, {249, 74, 246, 76, 168, 106}, {249, 126, 246, 128, 168, 158},
};

}  // namespace

const SpreadPlace& GetSpreadPlace(int place) { return kSpread[place < 0 || place >= kSpreadPlaces ? 0 : place]; }

// Rounds up by adding 5 before dividing by 6: 13 entries give 18 / 6 = 3 pages. An empty roster
// still has one page to show.
int PartyPageCount(int rosterCount) {
    if (rosterCount <= 0) return 1;
    return (rosterCount + kSpreadPlaces - 1) / kSpreadPlaces;
}

int RosterEntryIndex(int page, int place) { return (page - 1) * kSpreadPlaces + place; }

// The upper bound is applied first, so a page count of 0 still yields page 1.
int ClampPage(int page, int pageCount) {
    if (page > pageCount) page = pageCount;
    return page < 1 ? 1 : page;
}

bool IsAlreadyInParty(const Party& party, const Character& candidate) {
    for (const Character* m : party.members) {
        if (!m) continue;
        // strncmp stops at the end of either name, so bytes after the terminator do not count.
        if (std::strncmp(m->name, candidate.name, kCharacterNameSize) == 0 &&
            m->hitPointsMax == candidate.hitPointsMax && m->staminaMax == candidate.staminaMax &&
            m->race == candidate.race && m->characterClass == candidate.characterClass) {
            return true;
        }
    }
    return false;
}

// With no entry selected (-1), moving up lands on the last place and moving down on the first.
int8_t RosterCursorUp(int8_t cursor) { return cursor <= 0 ? 5 : static_cast<int8_t>(cursor - 1); }

int8_t RosterCursorDown(int8_t cursor) { return cursor < 0 || cursor >= 5 ? 0 : static_cast<int8_t>(cursor + 1); }

int8_t RosterCursorAcross(int8_t cursor) {
    if (cursor < 0) return 0;
    return static_cast<int8_t>(IsRightPage(cursor) ? cursor - 3 : cursor + 3);
}

// A negative cursor counts as slot 0 before the step.
int8_t PartyCursorStep(int8_t cursor, int delta) {
    int next = (cursor < 0 ? 0 : cursor) + delta;
    if (next > 5) next = 0;
    if (next < 0) next = 5;
    return static_cast<int8_t>(next);
}

void StepPulse(int32_t* value, int8_t* step) {
    *value += *step;
    // The turn comes after the move, so the value overshoots by one step: 140 goes to 144, then
    // back to 140.
    if (*value > kPulseHigh) *step = -kPulseStep;
    if (*value < kPulseLow) *step = kPulseStep;
}

int32_t StepDim(int32_t dim, bool hovered) {
    if (hovered) return dim - kDimStep < 0 ? 0 : dim - kDimStep;
    return dim + kDimStep > kDimMax ? kDimMax : dim + kDimStep;
}

// A held counter climbs to 40, and the next held frame restarts it at 0.
uint8_t StepHold(uint8_t hold, bool held) {
    return held && hold < kChooseHoldFrames ? static_cast<uint8_t>(hold + 1) : 0;
}

bool StepIdleCount(int32_t* count, bool idleFrame) {
    if (!idleFrame) {
        *count = 0;
        return false;
    }
    // Frames 1 to 19 return false; the twentieth idle frame in a row returns true.
    if (++*count < kIdleTutorialFrames) return false;
    *count = 0;
    return true;
}

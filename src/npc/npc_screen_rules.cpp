// The encounter screen's rules without drawing: slides, the typewriter, hold counters and the menu.
#include "npc/npc_screen_rules.h"

namespace {

// Works out the encounter screen's motion, text lengths, button holds and menu picks from plain
// values, without drawing or reading devices. The caller keeps the state: positions and counters
// come in by pointer and advance by one step per call, so each is meant to be called once a frame.
// The slides share one speed rule, and the menu functions share the order Talk, Trade, Attack,
// Bye, so an index means the same button throughout.
constexpr NpcPanelRow kPanelRows[3] = {
    {118, "viewport-fightinf.png", 173, 298, 190, 0},
    {119, "infowin-med.png", 153, 291, 170, 7},
    {120, "infowin-big.png", 123, 263, 140, 35},
};

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

}  // namespace

const NpcPanelRow& GetNpcPanelRow(int setting) { return kPanelRows[setting >= 0 && setting < 3 ? setting : 1]; }

int32_t NpcSlideStep(int32_t distance) {
    if (distance >= 61) return 4;
    if (distance >= 30) return 3;
    return 2;
}

bool StepNpcArrival(int32_t* x, int32_t target) {
    const int32_t step = NpcSlideStep(Abs(target - *x));
    *x += target > *x ? step : -step;
    // The rest is measured after the move: from 5 pixels away the step is 2 and 3 remain, then 1
    // remains and x snaps.
    if (Abs(target - *x) <= step) {
        *x = target;
        return true;
    }
    return false;
}

void StepNpcLeaving(int32_t* x, int32_t target) {
    if (*x == target) return;
    const int32_t step = NpcSlideStep(Abs(target - *x));
    *x += target > *x ? step : -step;
}

void StepNpcPanelRise(int32_t* y, int32_t restY) {
    const int32_t d = *y - restY;
    // A panel already above its rest y gives a negative d and snaps too.
    if (d < 2) {
        *y = restY;
    } else if (d >= 26) {
        *y -= 4;
    } else if (d >= 9) {
        *y -= 2;
    } else {
        *y -= 1;
    }
}

int32_t NpcTypedLength(int32_t length, int32_t timer) {
    // As the timer falls, one more character shows per count: none at 181, 81 at 100, 179 at 2.
    // Any timer outside 2 to 181 shows the whole text.
    if (timer >= 2 && timer <= 181 && length > 181 - timer) return 181 - timer;
    return length;
}

bool StepNpcHold(int32_t* hold, bool down) {
    // A button kept down after firing starts over at 1, so it fires again 40 calls later.
    if (*hold > kNpcHoldFrames - 1) *hold = 0;
    if (!down) {
        *hold = 0;
        return false;
    }
    ++*hold;
    return *hold >= kNpcHoldFrames;
}

bool StepNpcIntroHold(int32_t* hold, bool down) {
    if (down) {
        if (*hold < kNpcHoldFrames) ++*hold;
        return false;
    }
    // The counter is not cleared here, so the result stays true while the button is up until the
    // caller zeroes it.
    return *hold >= 1;
}

NpcMenuLayout LayoutNpcMenu(int32_t panelX, int32_t panelWidth, bool talk, bool trade, bool attack, bool padGlyphs) {
    NpcMenuLayout layout{};
    layout.shown = {talk, trade, attack, true};
    const int32_t optional = (talk ? 1 : 0) + (trade ? 1 : 0) + (attack ? 1 : 0);
    const int32_t gap = padGlyphs ? 14 : 6;
    // Bye has no gap after it. With panelX 0, width 200, two optional buttons and gap 6, x starts
    // at (200 - 92 - 40) / 2 = 34.
    int32_t x = panelX + (panelWidth - optional * (kNpcMenuButtonWidth + gap) - kNpcMenuButtonWidth) / 2;
    for (int i = 0; i < kNpcMenuButtons; ++i) {
        // A hidden button gets the x of the next shown one, so check shown before using x.
        layout.x[i] = x;
        if (layout.shown[i]) x += kNpcMenuButtonWidth + gap;
    }
    return layout;
}

bool NpcMenuActionDown(int action, const NpcMenuInputs& now) {
    switch (action) {
        case NPC_ACTION_TALK: return now[NPC_IN_KEY_T] || now[NPC_IN_KEY_Y] || now[NPC_IN_PAD_FACE_UP];
        case NPC_ACTION_TRADE: return now[NPC_IN_KEY_R] || now[NPC_IN_KEY_X] || now[NPC_IN_PAD_FACE_LEFT];
        case NPC_ACTION_ATTACK: return now[NPC_IN_KEY_A] || now[NPC_IN_PAD_LEFT_BUMPER];
        case NPC_ACTION_BYE: return now[NPC_IN_KEY_B] || now[NPC_IN_KEY_ESCAPE] || now[NPC_IN_PAD_FACE_RIGHT];
        default: return false;
    }
}

int NpcMenuReleasedAction(const NpcMenuInputs& previous, const NpcMenuInputs& now,
                          const std::array<bool, kNpcMenuButtons>& shown) {
    static constexpr NpcMenuInput kInputsOf[kNpcMenuButtons][3] = {
        {NPC_IN_KEY_T, NPC_IN_KEY_Y, NPC_IN_PAD_FACE_UP},
        {NPC_IN_KEY_R, NPC_IN_KEY_X, NPC_IN_PAD_FACE_LEFT},
        {NPC_IN_KEY_A, NPC_IN_PAD_LEFT_BUMPER, NPC_IN_PAD_LEFT_BUMPER},
        {NPC_IN_KEY_B, NPC_IN_KEY_ESCAPE, NPC_IN_PAD_FACE_RIGHT},
    };
    for (int action = 0; action < kNpcMenuButtons; ++action) {
        if (!shown[action]) continue;
        for (NpcMenuInput input : kInputsOf[action]) {
            if (previous[input] && !now[input]) return action;
        }
    }
    return NPC_ACTION_NONE;
}

bool AnyNpcMenuInputDown(const NpcMenuInputs& now) {
    for (uint8_t v : now) {
        if (v) return true;
    }
    return false;
}

// The battle's reset, result clears, slot queries and the layout of a monster group.
#include "battle/battle_state.h"

#include <cstring>

#include "assets/gfx_registry.h"
#include "battle/battle_member_select.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "ui/ui_button.h"

// The single battle shared by the screens, the orders and the rules; the queries below read the
// monsters from gBattleMonsters, not from here.
BattleState gBattleState = {};
char gBattleAnnouncement[kBattleAnnouncementSize] = {};

namespace {

int32_t gResetCalls = 0;

struct Anchor {
    int16_t x, y;
};

// [group][count - 1][monster]: x the centre, y the bottom of the sprite.
constexpr Anchor kGroupAnchors[kMonsterGroupCount][kMonsterGroupSize][kMonsterGroupSize] = {
    {{{210, 250}},
     {{140, 250}, {280, 250}},
     {{106, 230}, {310, 230}, {210, 260}},
     {{112, 225}, {304, 225}, {144, 260}, {274, 260}},
     {{156, 224}, {287, 224}, {74, 260}, {210, 260}, {341, 260}}},
    {{{210, 194}},
     {{161, 194}, {258, 194}},
     {{138, 180}, {278, 180}, {209, 201}},
     {{142, 177}, {274, 177}, {164, 201}, {254, 201}},
     {{172, 177}, {263, 177}, {115, 201}, {209, 201}, {300, 201}}},
    {{{210, 149}},
     {{179, 149}, {241, 149}},
     {{163, 140}, {252, 140}, {208, 153}},
     {{166, 138}, {250, 138}, {197, 153}, {237, 153}},
     {{184, 137}, {243, 137}, {149, 153}, {208, 153}, {267, 153}}},
    {{{210, 119}},
     {{190, 119}, {228, 119}},
     {{180, 113}, {235, 113}, {208, 121}},
     {{182, 112}, {233, 112}, {190, 121}, {226, 121}},
     {{193, 111}, {229, 111}, {171, 121}, {208, 121}, {224, 121}}},
};

// Sprites shrink with the group's distance. MonsterSize truncates the product, so a 100 pixel
// frame is 75 wide in group 1 and 44 in group 2.
constexpr float kGroupScale[kMonsterGroupCount] = {1.0f, 0.75f, 0.44f, 0.27f};
// In the 3D view a group drops by this many pixels and then moves by the k3DPull share of its
// distance to kViewCentreX.
constexpr int32_t k3DDrop[kMonsterGroupCount] = {4, 8, 14, 20};
constexpr float k3DPull[kMonsterGroupCount] = {0.10f, 0.16f, 0.24f, 0.32f};
constexpr int32_t kDefaultMonsterSize = 64;
constexpr int32_t kViewCentreX = 210;

constexpr ButtonCallback kSelectMember[kPartySize] = {SelectBattleMember0, SelectBattleMember1,
                                                      SelectBattleMember2, SelectBattleMember3,
                                                      SelectBattleMember4, SelectBattleMember5};

// Only entries still in the registered state are loaded, so a later battle does not load the same
// pictures again.
void LoadCategory(uint16_t id, GfxEntry* entry, void*) {
    if (entry->state == GFX_REGISTERED) EnsureGfxLoaded(id);
}

// The sprite size from the idle animation's first picture, scaled for the group; 64 x 64 without one.
void MonsterSize(const BattleMonster& m, int group, int32_t* w, int32_t* h) {
    *w = kDefaultMonsterSize;
    *h = kDefaultMonsterSize;
    // Each early return leaves the default 64 x 64 unscaled, even for the rear groups, so layout
    // works before any picture is loaded.
    if (!m.idleAnimAvailable || m.idleAnim.frameCount == 0) return;
    const int id = m.idleAnim.frameGfxId[0];
    if (id < kGfxMinId || id > kGfxMaxId || GetGfxState(id) != GFX_LOADED) return;
    const GfxEntry* entry = GetGfxEntry(id);
    if (!entry) return;
    const SpriteImage& s = entry->sprite;
    // A picture without a frame size counts as a single frame as large as its texture.
    const int32_t fw = s.frameWidth > 0 ? s.frameWidth : s.texture.width;
    const int32_t fh = s.frameHeight > 0 ? s.frameHeight : s.texture.height;
    *w = static_cast<int32_t>(static_cast<float>(fw) * kGroupScale[group]);
    *h = static_cast<int32_t>(static_cast<float>(fh) * kGroupScale[group]);
}

// Guards every use of a group as an index into the anchors and the 20 slots.
bool ValidGroup(int group) { return group >= 0 && group < kMonsterGroupCount; }

}  // namespace

// Forgets the last member action. A null first target ends the list at once; panelStep, inserted
// and queuePosition keep their values.
void ClearPartyActionResult() {
    PartyActionResult& r = gBattleState.partyResult;
    r.actor = nullptr;
    std::memset(r.targets, 0, sizeof r.targets);
    std::memset(r.hit, 0, sizeof r.hit);
    std::memset(r.damage, 0, sizeof r.damage);
    std::memset(r.inflicted, 0, sizeof r.inflicted);
    r.panelFrames = 0;
    r.messageArgument = 0;
    r.messageCode = kNoResultMessage;
    ClearBattleTextBands();
}

// Forgets the last monster action but keeps its actor, which ResetBattleState therefore clears by
// itself.
void ClearMonsterActionResult() {
    MonsterActionResult& r = gBattleState.monsterResult;
    r.action = nullptr;
    std::memset(r.targets, 0, sizeof r.targets);
    r.hit = 0;
    std::memset(r.damage, 0, sizeof r.damage);
    std::memset(r.inflicted, 0, sizeof r.inflicted);
    r.panelFrames = 0;
    r.messageArgument = 0;
    r.messageCode = kNoResultMessage;
    r.panelStep = 0;
    ClearBattleTextBands();
}

// Brings the shared state back to the start of a battle. It must run before monsters are spawned,
// because it empties all slots. The initiative queue, the markers and eventAfterBattle are not
// touched here.
void ResetBattleState() {
    ++gResetCalls;
    ForEachGfxInCategory(GFX_CAT_ACTORS, LoadCategory, nullptr);
    ForEachGfxInCategory(GFX_CAT_SPELLS, LoadCategory, nullptr);
    ForEachGfxInCategory(GFX_CAT_BATTLE, LoadCategory, nullptr);

    // The effect pointers are dropped so that no effect of the previous battle is carried into
    // this one.
    gBattleEffectSprite = nullptr;
    gBattleEffectGfx = nullptr;
    gBattleEffectMirror = 0;

    ClearPartyActionResult();
    ClearMonsterActionResult();
    gBattleState.monsterResult.actor = nullptr;

    // A null definition alone marks a slot as empty. The other fields keep their old values, so
    // code must test the definition before it relies on them.
    for (BattleMonster& m : gBattleMonsters) m.definition = nullptr;
    gAutoBattleMode = 0;
    gBattleAnnouncement[0] = '\0';

    BattleState& b = gBattleState;
    // LayOutMonsterGroup reads this phase to decide whether monsters get a starting position at
    // the side.
    b.phase = PHASE_OPENING;
    b.round = 1;
    b.experienceWon = 0;
    b.goldWon = 0;
    b.victoryStep = 1;
    b.victoryFrames = 0;
    b.membersLevelled = 0;
    std::memset(b.levelsGained, 0, sizeof b.levelsGained);
    b.reorganizing = 0;
    b.reorganizeFrontGroup = 0;
    b.reorganizeNewGroup = 0;
    std::memset(b.lootItemIds, 0, sizeof b.lootItemIds);
    std::memset(b.lootCounts, 0, sizeof b.lootCounts);
    b.lootCount = 0;

    gBattleScreen.fadeAlpha = 0;
    gExploration.panelBackdropY = kResultPanelHiddenY;
    gBattleScreen.selectedMember = 0;
    // No choice, menu or cursor of the last battle stays open into this one.
    gBattleScreen.orderMenuMember = -1;
    // Member 0 and monster slot 0 are real choices, so "none" needs its own value in these fields
    // and zeroing them would select something.
    gBattleScreen.targetingMember = kNoChoice;
    gBattleScreen.itemPopupMember = kNoChoice;
    gBattleScreen.spellPopupMember = kNoChoice;
    gBattleScreen.fortifyMember = kNoChoice;
    gBattleScreen.hoveredMonster = kNoTargetMonster;
    gBattleScreen.highlightedMarker = kNoTargetMonster;
    gBattleScreen.orderCursor = -1;
    gBattleScreen.fortifyCursor = -1;
    gBattleScreen.fightHold = 0;
    gBattleScreen.giveUpHold = 0;
    std::memset(gBattleScreen.memberShade, 0, sizeof gBattleScreen.memberShade);

    for (Character* member : gParty.members) {
        if (!member) continue;
        member->targetGroup = 0;
        // 255 lies beyond the last slot, so GetMemberTarget returns null until a target is chosen.
        member->targetMonster = kNoTargetMonster;
        std::memset(member->orderAvailable, 0, sizeof member->orderAvailable);
        member->hidden = 0;
    }

    // Hovering an order button in column s selects member s, whichever order the row stands for.
    // Buttons that do not exist are skipped.
    for (int order = 0; order < kBattleOrderCount; ++order) {
        for (int s = 0; s < kPartySize; ++s) {
            UiButton* button = gGameButtons.battleOrders[order][s];
            if (button) button->onHover.fn = kSelectMember[s];
        }
    }
}

int32_t GetResetBattleStateCalls() { return gResetCalls; }

// The loosest of the three tests: a monster at 0 hit points is still present while its deadFlag is
// 0. Living adds hit points and no death status, and able to act adds two more statuses.
bool IsMonsterPresent(const BattleMonster* monster) {
    return monster && monster->definition && monster->deadFlag == 0;
}

bool IsMonsterLiving(const BattleMonster* monster) {
    return IsMonsterPresent(monster) && monster->statusStrengths[kMonsterStatusDeath] == 0 &&
           monster->hitPoints > 0;
}

// Status kinds 1 and 2 each stop the monster at any strength above 0.
bool IsMonsterAbleToAct(const BattleMonster* monster) {
    return IsMonsterLiving(monster) && monster->statusStrengths[1] == 0 && monster->statusStrengths[2] == 0;
}

// The target is checked anew on each call, so a monster that has died since it was chosen gives
// null. The range test also catches kNoTargetMonster.
BattleMonster* GetMemberTarget(const Character* member) {
    if (!member || member->targetMonster >= kBattleMonsterCount) return nullptr;
    BattleMonster* monster = &gBattleMonsters[member->targetMonster];
    return IsMonsterLiving(monster) ? monster : nullptr;
}

// Uses the present test, so a monster at 0 hit points keeps its group occupied until deadFlag is
// set.
bool GroupHasLivingMonster(int group) { return CountPresentMonsters(group) > 0; }

int CountLivingMonsters(int group) {
    if (!ValidGroup(group)) return 0;
    int n = 0;
    for (int k = 0; k < kMonsterGroupSize; ++k) n += IsMonsterLiving(&gBattleMonsters[group * kMonsterGroupSize + k]);
    return n;
}

int CountPresentMonsters(int group) {
    if (!ValidGroup(group)) return 0;
    int n = 0;
    for (int k = 0; k < kMonsterGroupSize; ++k) n += IsMonsterPresent(&gBattleMonsters[group * kMonsterGroupSize + k]);
    return n;
}

// The pointer is to the whole slot array, not to the group's first slot. Anchors go to the
// monsters in slot order and skip empty or dead slots, so survivors close the gaps.
void LayOutMonsterGroup(BattleMonster* monsters, int group, int count) {
    if (!monsters || !ValidGroup(group) || count < 1) return;
    if (count > kMonsterGroupSize) count = kMonsterGroupSize;
    // The count picks the formation, so it should match the monsters still standing: a lower one
    // leaves the last of them where they were.
    const Anchor* anchors = kGroupAnchors[group][count - 1];
    const bool view3d = gSettings.viewMode == VIEW_3D;
    int next = 0;
    for (int k = 0; k < kMonsterGroupSize && next < count; ++k) {
        BattleMonster& m = monsters[group * kMonsterGroupSize + k];
        if (!m.definition || m.deadFlag != 0 || m.statusStrengths[kMonsterStatusDeath] != 0) continue;
        const Anchor a = anchors[next++];
        int32_t w = 0;
        int32_t h = 0;
        MonsterSize(m, group, &w, &h);
        // Turns the anchor's centre and bottom into the sprite's left and top. A lone 64 x 64
        // monster in group 0 gets 210 - 32 = 178 and 250 - 64 = 186.
        m.targetX = a.x - w / 2;
        m.y = a.y - h;
        m.targetY = m.y;
        // Narrow sprites in the front group are spread outward. At width 64 the push is 120 -
        // 76.8, cut to 43, so a pair at 140 and 280 moves from 108 and 248 to 65 and 291. It
        // reaches zero at width 100 and is negative above. An anchor at exactly 210 stays put.
        if (group == 0 && w <= 119) {
            const int32_t push = static_cast<int32_t>(120.0f - 1.2f * static_cast<float>(w));
            if (a.x >= 211) m.targetX += push;
            else if (a.x < 210) m.targetX -= push;
        }
        const bool opening = gBattleState.phase == PHASE_OPENING;
        // Only the opening sets xNow, 50 pixels beyond the sprite's half width on its own side; a
        // centred monster starts 25 to the right. In later phases xNow is kept, so a group moves
        // from where it stands.
        if (opening) {
            if (a.x >= 211) m.xNow = a.x + w / 2 + 50;
            else if (a.x == 210) m.xNow = a.x + 25;
            else m.xNow = a.x - w / 2 - 50;
        }
        if (view3d) {
            m.y += k3DDrop[group];
            m.targetY = m.y;
            // The pull is measured after the push, from the sprite's final centre. For 64 wide
            // sprites in group 1 at 161 and 258 it is 49 x 0.16, cut to 7, and -48 x 0.16, cut to
            // -7, so both move inward.
            const int32_t pull = static_cast<int32_t>(
                static_cast<float>(kViewCentreX - (m.targetX + w / 2)) * k3DPull[group]);
            m.targetX += pull;
            if (!opening) m.xNow += pull;
        }
    }
}

// The orders panel: order buttons and their row, target groups, Fight and Give up holds, auto battle.
#include "battle/orders_panel.h"

#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "battle/auto_battle.h"
#include "battle/battle_screen_rules.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_state.h"
#include "battle/monster_sprites.h"
#include "battle/order_availability.h"
#include "battle/result_panel.h"
#include "battle/round_sequencer.h"
#include "content/item_defs.h"
#include "core/input.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "journal/log_window.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/ui_button.h"

namespace {

// Runs the orders phase of a battle, with input and drawing mixed in one pass per frame.
// RunBattleOrdersPanel refreshes the order flags, handles each present member, then Fight, Give up
// and auto battle, so an order changed in a frame counts for a round started in it.
// ConfirmPendingOrder is the separate road for Escape, keys and pad. Both work on gBattleScreen,
// whose selected member, open menu and open choice decide what may react, and both save a member's
// order before opening a choice so that it can be restored.
constexpr int kHoldRingGfx = 4;
constexpr int kItemIconGfx = 138;
constexpr int32_t kGiveUpLatchFrames = 200;
constexpr int kShadeStep = 10;
constexpr int kShadeMax = 150;
constexpr int kPortraitSize = 48;
constexpr int kPadFightButton = 17;   // right thumb
constexpr int kPadGiveUpButton = 16;  // left thumb
constexpr int kPadAutoRound = 13;     // middle left
constexpr int kPadAutoFull = 15;      // middle right
constexpr int kTargetingIconGfx = 125;  // "gfx-icotactics.png", 21 x 20 frames
constexpr int kTargetingButtonWidth = 21;
constexpr int kTargetingButtonHeight = 20;

// The six targeting buttons, made on first use and kept for the run.
UiButton* gTargetingButtons[kPartySize] = {};

// The reference binds to the member's slot in the array, so a new button is stored there at once;
// if none could be made, the slot stays null and the next call tries again. The picture is set on
// every call because the button is created without one and the picture may load later.
UiButton* TargetingButton(int member) {
    UiButton*& b = gTargetingButtons[member];
    if (!b) {
        b = NewUiButton(IsLeftColumnMember(member) ? 78 : 542, GetMemberRowY(member) + 47, kTargetingButtonWidth,
                        kTargetingButtonHeight, nullptr, 0, 1, 2, nullptr, 0, -1);
        if (b) b->silent = 1;
    }
    if (b) b->sprite = GetLoadedGfxSprite(kTargetingIconGfx);
    return b;
}

UiButton* OrderButton(int order, int member) {
    return order >= 0 && order < kBattleOrderCount ? gGameButtons.battleOrders[order][member] : nullptr;
}

// The gate for nearly all clicks here. It is asked again right before a click is acted on, because
// an earlier member in the same frame may just have opened a choice or the targeting panel.
bool NothingOpen() { return NoBattleChoiceOpen() && gBattleScreen.targetingMember == kNoChoice; }

bool IsHovered(const UiButton* b) { return b && (b->state == BUTTON_HOVER || b->state == BUTTON_PRESSED); }

// Counts whole frames only: a 105 x 40 sheet with 21 x 20 frames gives 5 * 2 = 10. A missing sheet
// or a zero frame size gives 0, which also keeps the division from failing.
int SheetFrameCount(const SpriteImage* s) {
    if (!s || s->frameWidth <= 0 || s->frameHeight <= 0) return 0;
    return (s->texture.width / s->frameWidth) * (s->texture.height / s->frameHeight);
}

// A frame named by data is drawn only when the sheet holds it.
void DrawSheetFrameIfHeld(const SpriteImage* sheet, int32_t x, int32_t y, int frame, float scale, uint8_t alpha) {
    if (!sheet || frame < 0 || frame >= SheetFrameCount(sheet)) return;
    DrawSpriteFrame(sheet, x, y, Color{255, 255, 255, alpha}, frame, -1, -1, 0.0f, scale);
}

// The item choice opened with keys starts on the first occupied backpack slot when no slot is selected.
void PlaceBackpackCursorOnFirstItem() {
    int32_t& sel = gExploration.chosenBackpackSlot;
    if (sel >= 0 && sel < kBackpackSize) return;
    // An out-of-range selection becomes -1, and it stays -1 when the backpack holds nothing.
    sel = -1;
    for (int i = 0; i < kBackpackSize; ++i) {
        if (HasItem(gParty.backpack[i])) {
            sel = i;
            return;
        }
    }
}

// The initiative order has to exist before the first action runs, and the phase is switched first
// so that code called from that action already sees PHASE_ROUND.
void StartRound() {
    BuildInitiativeOrder();
    gBattleState.phase = PHASE_ROUND;
    RunNextBattleAction();
}

void GiveUp() {
    for (Character* c : gParty.members) {
        if (!c) continue;
        c->hitPoints = 0;
        c->deadMarker = 1;
    }
    // The running effect is stopped before its pointers are dropped; clearing them afterwards
    // keeps later frames from using a stopped player.
    if (gBattleEffectSprite) StopSpriteAnimPlayer(gBattleEffectSprite);
    if (gBattleEffectGfx) StopGfxAnimPlayer(gBattleEffectGfx);
    gBattleEffectSprite = nullptr;
    gBattleEffectGfx = nullptr;
    gInput.keyboardLatch = kGiveUpLatchFrames;
    gInput.padLatches[kPadStickLatchX] = kGiveUpLatchFrames;
    gInput.padLatches[kPadStickLatchY] = kGiveUpLatchFrames;
}

// The held-key road of Fight and Give up: the counter, the pressed look, the click on the 81st frame.
void StepHold(UiButton* b, int32_t* counter, bool keyHeld, bool padHeld) {
    const bool held = keyHeld || padHeld;
    const bool fired = AdvanceHoldCounter(counter, held);
    if (!b) return;
    // The click is set in the frame in which RunFightAndAuto reads it, and that function puts the
    // button back to normal. A key hold also gives the pressed look; a pad hold leaves the button
    // normal and shows its progress by the ring alone.
    if (fired) b->state = BUTTON_CLICKED;
    else if (held && keyHeld) b->state = BUTTON_PRESSED;
    else b->state = BUTTON_NORMAL;
}

void DrawHoldRing(const UiButton* b, int32_t counter, bool pad, bool rightEdge) {
    if (!b || counter <= 0) return;
    const SpriteImage* ring = GetLoadedGfxSprite(kHoldRingGfx);
    // A missing ring picture counts 0 frames, and DrawSheetFrameIfHeld then draws nothing, so no
    // separate test is needed here.
    const int frame = GetHoldRingFrame(counter, SheetFrameCount(ring));
    int32_t x = rightEdge ? b->x + b->width - (pad ? 21 : 15) : b->x + (pad ? 10 : 1);
    const int32_t y = b->y + (rightEdge ? (pad ? 5 : 13) : (pad ? 7 : 15));
    DrawSheetFrameIfHeld(ring, x, y, frame, 1.0f, 255);
}

// One member's share of the frame. The steps run in drawing order: targeting button, menu orders,
// current order with its icon, group buttons, portrait shade. The current order is drawn after the
// menu orders, so it covers those that slide home beneath it.
void UpdateMemberOrders(int i, Character* c, bool ordersPhase, bool pointer) {
    BattleScreenState& s = gBattleScreen;
    const int home = GetOrderHomeX(i);
    const int rowY = GetMemberRowY(i);
    const bool left = IsLeftColumnMember(i);
    UiButton* current = OrderButton(c->battleOrder, i);
    // Clamped before the cast, since a fade value of 256 would wrap to 0 and make the buttons
    // vanish.
    const uint8_t alpha = static_cast<uint8_t>(s.fadeAlpha < 0 ? 0 : s.fadeAlpha > 255 ? 255 : s.fadeAlpha);

    if (ordersPhase) {
        if (UiButton* t = TargetingButton(i)) {
            if (pointer) UpdateUiButton(t);
            if (IsHovered(t) && s.selectedMember != i && NothingOpen()) {
                // An open menu follows the selection: with the menu at member 2, hovering the
                // targeting button of member 4 moves both to 4. With no menu open, only the
                // selection moves.
                if (s.orderMenuMember >= 0 && s.orderMenuMember != i) s.orderMenuMember = static_cast<int8_t>(i);
                else s.orderMenuMember = -1;
                s.selectedMember = i;
            }
            if (t->state == BUTTON_CLICKED && NothingOpen()) {
                t->state = BUTTON_NORMAL;
                s.orderMenuMember = -1;
                ResetMonsterSprites();
                s.targetingMember = i;
            }
            DrawUiButton(t, 255, 0);
            if (gInput.device == INPUT_GAMEPAD && i == s.selectedMember && s.targetingMember == kNoChoice) {
                const int cell = kGlyphTargetingCell + (IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP) ? 1 : 0);
                DrawPadGlyphCell(left ? t->x + 10 : t->x - 6, t->y + 12, cell);
            }
        }
        // A menu belongs to the selected member. Once the selection has gone elsewhere it closes
        // here, and the branch below slides its buttons home.
        if (s.orderMenuMember == i && s.selectedMember != i) s.orderMenuMember = -1;
        const bool menuOpen = s.orderMenuMember == i;
        int index = 0;
        for (int o = 0; o < kBattleOrderCount; ++o) {
            UiButton* b = OrderButton(o, i);
            if (!b || o == c->battleOrder) continue;
            b->y = rowY;
            if (menuOpen) {
                if (!c->orderAvailable[o]) continue;
                // The index grows only for orders that are available and not current, so the row
                // has no gaps: if orders 2 and 5 are the only ones to show, they take places 0 and
                // 1.
                b->x = SlideOrderButtonX(b->x, GetOrderRowX(left, index++));
                if (NothingOpen() && pointer) UpdateUiButton(b);
                if (b->state == BUTTON_CLICKED && NothingOpen()) {
                    b->state = BUTTON_NORMAL;
                    // Saved before the order is overwritten, because Escape in the item or spell
                    // choice brings the old order back through RestoreMemberOrder.
                    SaveMemberOrder(i, c->battleOrder);
                    c->battleOrder = static_cast<uint8_t>(o);
                    OpenOrderChoice(i, static_cast<uint8_t>(o));
                    s.orderMenuMember = -1;
                }
                DrawUiButton(b, 255, 0);
            } else {
                b->x = SlideOrderButtonX(b->x, home);
                // A button of a closed menu disappears only once it has reached home; until then
                // it is still drawn, which gives the closing slide.
                if (b->x == home) continue;
                if (NothingOpen() && pointer) UpdateUiButton(b);
                DrawUiButton(b, 255, 0);
            }
        }
        if (current && pointer) UpdateUiButton(current);
    }
    // Looked up again because a menu click above may have changed the order; the old pointer would
    // draw the previous order as the current one. An order without a button ends the member's
    // frame here, before the group buttons and the shade.
    current = OrderButton(c->battleOrder, i);
    if (!current) return;
    current->x = SlideOrderButtonX(current->x, home);
    current->y = rowY;
    if (ordersPhase) DrawUiButton(current, alpha, 0);

    if (current->state == BUTTON_CLICKED && NothingOpen()) {
        current->state = BUTTON_NORMAL;
        s.selectedMember = i;
        // A click on the current order toggles the menu: the member's own open menu closes, while
        // a closed menu or one open at another member opens here.
        s.orderMenuMember = static_cast<int8_t>(s.orderMenuMember == i ? -1 : i);
    } else if (ordersPhase && IsHovered(current) && IsMouseButtonPressed(MOUSE_BUTTON_RIGHT) && NothingOpen()) {
        // A right click opens the choice again without changing the order. Saving first lets
        // Escape bring back the former item or spell.
        if (c->battleOrder == ORDER_USE_ITEM || c->battleOrder == ORDER_CAST_SPELL || c->battleOrder == ORDER_FORTIFY) {
            SaveMemberOrder(i, c->battleOrder);
            OpenOrderChoice(i, c->battleOrder);
        }
    }

    if (ordersPhase) {
        const Color tint{255, 255, 255, alpha};
        // The argument is an item id for Use Item but directly a frame of the small icon sheet for
        // Cast Spell. A value of 0 means nothing is chosen yet, so no icon is drawn; a spell also
        // needs a power level above 0.
        if (c->battleOrder == ORDER_USE_ITEM && c->orderArgument > 0) {
            DrawRectangle(current->x + 6, current->y + 6, 14, 14, Color{94, 95, 60, 200});
            DrawRectangleLines(current->x + 6, current->y + 6, 14, 14, BLACK);
            if (const ItemDef* item = FindItemDefById(c->orderArgument)) {
                DrawSheetFrameIfHeld(GetLoadedGfxSprite(kItemIconGfx), current->x + 7, current->y + 7, item->iconFrame, 0.5f,
                                     alpha);
            }
        } else if (c->battleOrder == ORDER_CAST_SPELL && c->orderArgument > 0 && c->powerLevel > 0) {
            DrawSheetFrameIfHeld(GetGameScreenPicture(GSP_SPELL_ICONS_SMALL), current->x + 7, current->y + 7,
                                 c->orderArgument, 1.0f, tint.a);
        }
    }

    for (int g = 0; g < kMonsterGroupCount; ++g) {
        UiButton* b = gGameButtons.battleMemberRows[i][g];
        if (!b) continue;
        if (CountPresentMonsters(g) == 0 && c->targetGroup == g) {
            b->disabled = 1;
            c->targetGroup = 0;
        } else {
            b->disabled = 0;
        }
        if (ordersPhase && NothingOpen() && pointer) UpdateUiButton(b);
        if (b->state == BUTTON_PRESSED && g != c->targetGroup && !b->disabled) {
            c->targetGroup = static_cast<uint8_t>(g);
            // A single-monster target belongs to the old group, so it is dropped when the group
            // changes. While the targeting panel is open it is kept.
            if (s.targetingMember == kNoChoice) c->targetMonster = kNoTargetMonster;
        }
        // Holding the target group's button pressed makes the row a choice of one. Without a live
        // pointer UpdateUiButton does not run, so the other buttons are put back to normal here.
        if (g == c->targetGroup) b->state = BUTTON_PRESSED;
        else if (!pointer) b->state = BUTTON_NORMAL;
        if (ordersPhase) DrawUiButton(b, alpha, 0);
    }

    if (ordersPhase && s.fortifyMember == kNoChoice) {
        int32_t& shade = s.memberShade[i];
        // Steps by 10 per frame between 0 and 150, so a portrait brightens or darkens fully in 15
        // frames. While the Fortify choice is open the shade is neither stepped nor drawn.
        shade = i == s.selectedMember ? (shade > kShadeStep ? shade - kShadeStep : 0)
                                      : (shade + kShadeStep < kShadeMax ? shade + kShadeStep : kShadeMax);
        if (shade > 0) {
            // Members come in pairs per row: i / 2 puts members 2 and 3 both at 78 + 80 = 158.
            DrawRectangle(left ? 4 : 588, 78 + 80 * (i / 2), kPortraitSize, kPortraitSize,
                          Color{0, 0, 0, static_cast<uint8_t>(shade)});
        }
    }
}

void DrawPhaseButtons(bool ordersPhase) {
    const uint8_t alpha = static_cast<uint8_t>(gBattleScreen.fadeAlpha < 0 ? 0 : gBattleScreen.fadeAlpha > 255 ? 255 : gBattleScreen.fadeAlpha);
    if (gGameButtons.battleGiveUp) DrawUiButton(gGameButtons.battleGiveUp, alpha, 0);
    if (gGameButtons.battleFight) DrawUiButton(gGameButtons.battleFight, alpha, 0);
    if (!ordersPhase) return;
    if (gGameButtons.autoBattleRound) DrawUiButton(gGameButtons.autoBattleRound, alpha, 0);
    if (gGameButtons.autoBattleFull) DrawUiButton(gGameButtons.autoBattleFull, alpha, 0);
}

void RunFightAndAuto() {
    BattleScreenState& s = gBattleScreen;
    UiButton* fight = gGameButtons.battleFight;
    UiButton* giveUp = gGameButtons.battleGiveUp;
    const bool pointer = IsPointerLive();
    bool roundClicked = false;
    bool fullClicked = false;
    if (NothingOpen()) {
        // A live pointer clicks the buttons; otherwise keys and pad must hold them. With a choice
        // open neither road runs, so the hold counters stand still.
        if (pointer) {
            if (fight) UpdateUiButton(fight);
            if (giveUp) UpdateUiButton(giveUp);
        } else {
            StepHold(fight, &s.fightHold, IsKeyDown(KEY_F), IsGamepadButtonDown(0, kPadFightButton));
            StepHold(giveUp, &s.giveUpHold, IsKeyDown(KEY_Q), IsGamepadButtonDown(0, kPadGiveUpButton));
        }
        if (pointer) {
            if (gGameButtons.autoBattleRound) UpdateUiButton(gGameButtons.autoBattleRound);
            if (gGameButtons.autoBattleFull) UpdateUiButton(gGameButtons.autoBattleFull);
            roundClicked = gGameButtons.autoBattleRound && gGameButtons.autoBattleRound->state == BUTTON_CLICKED;
            fullClicked = gGameButtons.autoBattleFull && gGameButtons.autoBattleFull->state == BUTTON_CLICKED;
        }
        // A release that ends the hold which opened the log window clicks nothing.
        if (IsGamepadButtonReleased(0, kPadAutoRound) && !IsLogHotkeyLongHold()) roundClicked = true;
        else if (IsGamepadButtonReleased(0, kPadAutoFull)) fullClicked = true;
        if (roundClicked) gAutoBattleMode = 1;
        // Tested last, so full auto battle wins if both were asked for in one frame.
        if (fullClicked) gAutoBattleMode = 2;
    }
    // The mode waits while the party reorganizes and takes effect on a later frame. Orders are
    // chosen before the round starts, because StartRound runs the first action at once.
    if (NothingOpen() && (gAutoBattleMode == 1 || gAutoBattleMode == 2) && gBattleState.reorganizing == 0) {
        ChooseAutoBattleOrders();
        // Mode 1 ends after one round. Mode 2 stays set, so each following orders phase starts its
        // round by itself.
        if (gAutoBattleMode == 1) gAutoBattleMode = 0;
        StartRound();
    } else if (fight && fight->state == BUTTON_CLICKED) {
        fight->state = BUTTON_NORMAL;
        StartRound();
    }
    if (giveUp && giveUp->state == BUTTON_CLICKED) {
        giveUp->state = BUTTON_NORMAL;
        GiveUp();
    }
}

// The pad's blinking glyphs on Fight and Give up and the held look of the auto buttons' glyphs.
void DrawFightGlyphs() {
    BattleScreenState& s = gBattleScreen;
    s.fightGlyphClock = AdvanceGlyphClock(s.fightGlyphClock, kFightGlyphPeriod);
    const int blink = s.fightGlyphClock < kFightGlyphFirstPart ? 0 : 2;
    if (const UiButton* f = gGameButtons.battleFight) DrawPadGlyphCell(f->x, f->y + 14, kGlyphFightCell + blink);
    if (const UiButton* q = gGameButtons.battleGiveUp) {
        DrawPadGlyphCell(q->x + q->width - 16, q->y + 12, kGlyphGiveUpCell + blink);
    }
    if (const UiButton* r = gGameButtons.autoBattleRound) {
        // The held picture is the cell before the resting one here, but the cell after it for the
        // full auto button below.
        DrawPadGlyphCell(r->x - 12, r->y - 6, kGlyphAutoRoundCell - (IsGamepadButtonDown(0, kPadAutoRound) ? 1 : 0));
    }
    if (const UiButton* a = gGameButtons.autoBattleFull) {
        DrawPadGlyphCell(a->x + a->width - 4, a->y - 6, kGlyphAutoFullCell + (IsGamepadButtonDown(0, kPadAutoFull) ? 1 : 0));
    }
}

void DrawPadHints() {
    // Hold rings and glyphs help only where no pointer is in use. Past this test the rings show
    // for keys and pad alike, the glyphs for the pad only.
    if (gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active) return;
    const bool pad = gInput.device == INPUT_GAMEPAD;
    if (pad && gBattleScreen.targetingMember == kNoChoice) DrawFightGlyphs();
    DrawHoldRing(gGameButtons.battleFight, gBattleScreen.fightHold, pad, false);
    DrawHoldRing(gGameButtons.battleGiveUp, gBattleScreen.giveUpHold, pad, true);
}

}  // namespace

UiButton* GetTargetingButton(int member) {
    return member >= 0 && member < kPartySize ? TargetingButton(member) : nullptr;
}

// There is one saved slot for the whole party, not one per member, so a second save overwrites the
// first. This works because a choice opens only when no other is open.
void SaveMemberOrder(int member, uint8_t order) {
    Character* c = member >= 0 && member < kPartySize ? gParty.members[member] : nullptr;
    if (!c) return;
    gBattleScreen.savedOrder = order;
    gBattleScreen.savedArgument = c->orderArgument;
    gBattleScreen.savedPowerLevel = c->powerLevel;
    gBattleScreen.savedProtectedMember = c->protectedMember;
}

// Writes back whatever was saved last, so it must be given the member of the latest
// SaveMemberOrder call.
void RestoreMemberOrder(int member) {
    Character* c = member >= 0 && member < kPartySize ? gParty.members[member] : nullptr;
    if (!c) return;
    c->battleOrder = gBattleScreen.savedOrder;
    c->orderArgument = gBattleScreen.savedArgument;
    c->powerLevel = gBattleScreen.savedPowerLevel;
    c->protectedMember = gBattleScreen.savedProtectedMember;
}

// The member must be a valid party index, as it is used unchecked to fill the spellbook. The pages
// are reset and refilled on every opening because they may still show another member's spells.
void OpenOrderChoice(int member, uint8_t order) {
    if (order == ORDER_USE_ITEM) gBattleScreen.itemPopupMember = member;
    else if (order == ORDER_CAST_SPELL) {
        gBattleScreen.spellPopupMember = member;
        ResetSpellbookPages();
        FillSpellbookPages(gParty.members[member]);
    }
    else if (order == ORDER_FORTIFY) gBattleScreen.fortifyMember = member;
}

// Works on the selected member, so callers that move the selection set it first and thereby clear
// the new member's row.
void ClearOrderButtons() {
    const int member = gBattleScreen.selectedMember;
    if (member < 0 || member >= kPartySize) return;
    for (int o = 0; o < kBattleOrderCount; ++o) {
        if (UiButton* b = OrderButton(o, member)) {
            b->state = BUTTON_NORMAL;
            b->hoverCounter = 0;
        }
    }
}

void RunBattleOrdersPanel() {
    UpdateAvailableOrders();
    // Read once for the whole frame: when RunFightAndAuto starts a round, the rest of this frame
    // still draws the orders look.
    const bool ordersPhase = gBattleState.phase == PHASE_ORDERS;
    const bool pointer = IsPointerLive();
    for (int i = 0; i < kPartySize; ++i) {
        if (Character* c = gParty.members[i]) UpdateMemberOrders(i, c, ordersPhase, pointer);
    }
    if (ordersPhase) RunFightAndAuto();
    DrawPhaseButtons(ordersPhase);
    if (ordersPhase) DrawPadHints();
    RunActionResultPanel();
}

// Each command that fires returns at once, so one key press does one thing and the earlier tests
// take precedence.
void ConfirmPendingOrder() {
    if (gBattleState.phase != PHASE_ORDERS) return;
    BattleScreenState& s = gBattleScreen;
    // Counts down on every frame of the orders phase; confirm is ignored until it reaches 0, so
    // one press cannot both open the menu and pick from it.
    if (s.enterLatch > 0) --s.enterLatch;
    const bool escape = IsKeyPressed(KEY_ESCAPE);
    if (s.itemPopupMember != kNoChoice && escape) {
        // Escape undoes the order and shows the member's menu again. Without the return, the same
        // key press would reach the later Escape test and close that menu too.
        RestoreMemberOrder(s.itemPopupMember);
        s.orderMenuMember = static_cast<int8_t>(s.itemPopupMember);
        s.itemPopupMember = kNoChoice;
        return;
    }
    if (s.spellPopupMember != kNoChoice && escape) {
        RestoreMemberOrder(s.spellPopupMember);
        s.orderMenuMember = static_cast<int8_t>(s.spellPopupMember);
        s.spellPopupMember = kNoChoice;
        return;
    }
    // Cancelling with Escape above also works with a live pointer; everything below is for keys
    // and pad only.
    if (IsPointerLive()) return;

    for (int k = 0; k < kPartySize; ++k) {
        if (IsKeyPressed(KEY_ONE + k) && s.selectedMember != k && NoBattleChoiceOpen()) {
            s.selectedMember = k;
            s.orderMenuMember = -1;
            ClearOrderButtons();
            return;
        }
    }
    const int m = s.selectedMember;
    Character* c = m >= 0 && m < kPartySize ? gParty.members[m] : nullptr;
    const bool confirm = (IsKeyReleased(KEY_ENTER) || IsKeyReleased(KEY_KP_ENTER) ||
                          IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) &&
                         s.enterLatch == 0;
    if (confirm && NothingOpen() && c) {
        s.enterLatch = kEnterLatchFrames;
        // The first confirm opens the menu, the second takes the order under the cursor. With the
        // cursor still at -1 the second one just closes the menu and the order stays.
        if (s.orderMenuMember != m) {
            s.orderMenuMember = static_cast<int8_t>(m);
        } else {
            if (s.orderCursor >= 0) {
                SaveMemberOrder(m, c->battleOrder);
                c->battleOrder = static_cast<uint8_t>(s.orderCursor);
                OpenOrderChoice(m, c->battleOrder);
                if (c->battleOrder == ORDER_USE_ITEM) PlaceBackpackCursorOnFirstItem();
            }
            s.orderMenuMember = -1;
            ClearOrderButtons();
        }
        s.orderCursor = -1;
        return;
    }
    if (c && s.orderMenuMember == m && NothingOpen()) {
        const bool right = IsKeyNavRightRepeat() || IsPadNavRightRepeat();
        const bool leftKey = !right && (IsKeyNavLeftRepeat() || IsPadNavLeftRepeat());
        if (right || leftKey) {
            // The rows of the two columns are mirrored, so the right key steps to higher orders in
            // the left column and to lower ones in the right column.
            const int towardsHigh = IsLeftColumnMember(m) ? 1 : -1;
            s.orderCursor = static_cast<int8_t>(
                StepOrderCursor(c->orderAvailable, c->battleOrder, s.orderCursor, right ? towardsHigh : -towardsHigh));
            ClearOrderButtons();
            // No pointer sets the hover look here, so it is set by hand after the whole row has
            // been cleared, leaving one button lit.
            if (UiButton* b = OrderButton(s.orderCursor, m)) b->state = BUTTON_HOVER;
            return;
        }
    }
    if (c && NothingOpen() && (IsKeyPressed(KEY_T) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_UP))) {
        s.orderMenuMember = -1;
        ResetMonsterSprites();
        s.targetingMember = m;
        return;
    }
    if (escape && s.orderMenuMember >= 0 && NothingOpen()) {
        s.orderMenuMember = -1;
        return;
    }
    if (NoBattleChoiceOpen()) {
        const bool previous = IsPadLeftTriggerRepeat();
        const bool next = !previous && IsPadRightTriggerRepeat();
        if (previous || next) {
            // Going back adds 5, as in (0 + 5 + 6) % 6 = 5, and going on from 5 gives 12 % 6 = 0.
            // Empty places are not skipped, which is why the other commands test the member for
            // null.
            s.selectedMember = (s.selectedMember + (next ? 1 : kPartySize - 1) + kPartySize) % kPartySize;
            s.orderMenuMember = -1;
            ClearOrderButtons();
            return;
        }
    }
    if (c && (IsKeyPressed(KEY_SPACE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_LEFT)) &&
        (c->battleOrder == ORDER_USE_ITEM || c->battleOrder == ORDER_CAST_SPELL || c->battleOrder == ORDER_FORTIFY) &&
        NoBattleChoiceOpen()) {
        ClearOrderButtons();
        s.orderMenuMember = -1;
        SaveMemberOrder(m, c->battleOrder);
        OpenOrderChoice(m, c->battleOrder);
    }
}

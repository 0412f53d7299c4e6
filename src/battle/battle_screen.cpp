// The battle screen's frame: the party's defeat, the overlays, the view with the monsters, the opening and
// end-of-round phases, member selection and the protection choice, the orders panel and the pointer.
#include "battle/battle_screen.h"

#include <algorithm>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "battle/auto_battle.h"
#include "battle/cast_spell_popup.h"
#include "battle/battle_screen_rules.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_state.h"
#include "battle/monster_sprites.h"
#include "battle/monster_sprite_rules.h"
#include "battle/orders_panel.h"
#include "battle/round_sequencer.h"
#include "battle/targeting_panel.h"
#include "battle/use_item_popup.h"
#include "core/game_logs.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/exploration_frame.h"
#include "exploration/exploration_state.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/held_item.h"
#include "journal/log_window.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "party/item_info_panel.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"
#include "view/view_records.h"

namespace {

constexpr int kPadStopFullAuto = 15;  // middle right

bool AnyPopupOpen() { return !NoBattleChoiceOpen(); }

bool AllMonstersArrived() {
    for (const BattleMonster& m : gBattleMonsters) {
        if (IsMonsterPresent(&m) && m.xNow != m.targetX) return false;
    }
    return true;
}

void ClearResultsForOrders() {
    ClearPartyActionResult();
    ClearMonsterActionResult();
    ClearBattleTextBands();
}

// A pending group swap is carried out once the front group has walked off; true while the phase waits.
bool HandlePendingSwap() {
    BattleState& b = gBattleState;
    if (b.reorganizing == 1) {
        SwapMonsterGroups(b.reorganizeFrontGroup, b.reorganizeNewGroup);
        for (int g : {static_cast<int>(b.reorganizeFrontGroup), static_cast<int>(b.reorganizeNewGroup)}) {
            const int n = CountPresentMonsters(g);
            if (n > 0) LayOutMonsterGroup(gBattleMonsters, g, n);
        }
        b.reorganizing = 2;
        return true;
    }
    if (b.reorganizing == 2) b.reorganizing = 0;
    return false;
}

void DrawBanner(int picture) {
    const SpriteImage* banner = GetGameScreenPicture(picture);
    if (!banner) return;
    const int32_t x = kBattleViewX + kBattleViewWidth / 2 - banner->texture.width / 2;
    DrawSpriteFrame(banner, x, kBattleViewY, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

// The walk-in, the panel's arrival and the full auto battle's next round.
void RunOpeningAndRoundEnd() {
    BattleState& b = gBattleState;
    const bool opening = b.phase == PHASE_OPENING;
    bool drawBanner = true;
    if (opening || b.phase == PHASE_ROUND_END) {
        if (AllMonstersArrived() && !HandlePendingSwap()) {
            if (b.phase == PHASE_ROUND_END && gAutoBattleMode == 2 && !AnyPopupOpen() &&
                gBattleScreen.targetingMember == kNoChoice) {
                ClearResultsForOrders();
                b.phase = PHASE_ORDERS;
                ChooseAutoBattleOrders();
                BuildInitiativeOrder();
                b.phase = PHASE_ROUND;
                RunNextBattleAction();
            } else if (AdvanceResultPanelArrival(&gExploration.panelBackdropY, &gBattleScreen.fadeAlpha)) {
                b.phase = PHASE_ORDERS;
                ClearResultsForOrders();
                drawBanner = false;
            }
        }
    }
    if (drawBanner && opening) DrawBanner(GSP_AMBUSH);
    if (b.phase == PHASE_VICTORY) DrawBanner(GSP_VICTORY);
}

void SelectHoveredPortrait() {
    if (!IsPointerLive()) return;
    const int portrait = GetPortraitIndexUnderCursor();
    if (portrait < 0 || portrait >= kPartySize || portrait == gBattleScreen.selectedMember || AnyPopupOpen()) return;
    gBattleScreen.selectedMember = portrait;
}

// Pad face down, the comma key or Enter released; not in the frame whose Enter or face down opened the choice.
bool ChoiceConfirmReleased() {
    if (gBattleScreen.enterLatch >= kEnterLatchFrames) return false;
    return IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) || IsKeyReleased(KEY_COMMA) ||
           IsKeyReleased(KEY_ENTER);
}

Character* ItemChooser() {
    const int m = gBattleScreen.itemPopupMember;
    return m >= 0 && m < kPartySize ? gParty.members[m] : nullptr;
}

// The item in the hovered item becomes the chooser's order when the member may use it in battle; otherwise
// the popup stays open and the order is unchanged.
void ChooseHoveredItem() {
    Character* c = ItemChooser();
    if (!c || !HasItem(gHoveredItem) || !ItemUsableInBattle(*c, gHoveredItem)) return;
    c->battleOrder = ORDER_USE_ITEM;
    c->orderArgument = gHoveredItem.item->id;
    gBattleScreen.itemPopupMember = kNoChoice;
    gBattleScreen.choiceClosePressed = 0;
}

// The item choice with a pointer: a left press over the popup's backpack grid.
void RunItemChoiceWithPointer() {
    if (!IsPointerLive() || gBattleScreen.itemPopupMember == kNoChoice || !IsActionButtonPressed(ACTION_PRIMARY)) return;
    UpdateBackpackHover(gUseItemPopup.originX, gUseItemPopup.originY);
    ChooseHoveredItem();
}

bool BackpackSlotValid(int32_t slot) { return slot >= 0 && slot < kBackpackSize; }

// The item choice with keys or the pad: the backpack cursor and its confirm.
void RunBackpackWalk() {
    int32_t& sel = gExploration.chosenBackpackSlot;
    bool occupied[kBackpackSize];
    for (int i = 0; i < kBackpackSize; ++i) occupied[i] = HasItem(gParty.backpack[i]);
    bool moved = true;
    GridStep step = GRID_LEFT;
    if (IsKeyNavLeftRepeat() || IsPadNavLeftRepeat()) step = GRID_LEFT;
    else if (IsKeyNavRightRepeat() || IsPadNavRightRepeat()) step = GRID_RIGHT;
    else if (IsKeyNavUpRepeat() || IsPadNavUpRepeat()) step = GRID_UP;
    else if (IsKeyNavDownRepeat() || IsPadNavDownRepeat()) step = GRID_DOWN;
    else moved = false;
    if (moved) sel = StepBackpackSelection(occupied, sel, step);
    if (!ChoiceConfirmReleased() || !BackpackSlotValid(sel) || !occupied[sel] || !gParty.backpack[sel].identified) return;
    gHoveredItem = gParty.backpack[sel];
    ChooseHoveredItem();
}

void RunProtectionChoiceWithPointer() {
    BattleScreenState& s = gBattleScreen;
    if (!IsPointerLive() || s.fortifyMember == kNoChoice || !IsActionButtonPressed(ACTION_PRIMARY)) return;
    const int portrait = GetPortraitIndexUnderCursor();
    if (portrait < 0 || portrait >= kPartySize) return;
    if (Character* c = gParty.members[s.fortifyMember]) c->protectedMember = static_cast<uint8_t>(portrait);
    s.fortifyMember = kNoChoice;
}

// The choices with the keyboard or pad: closing a choice and the protection cursor over the portraits.
void RunChoicesWithKeys() {
    BattleScreenState& s = gBattleScreen;
    if (IsPointerLive() || (s.itemPopupMember == kNoChoice && s.fortifyMember == kNoChoice)) return;
    if (IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        s.choiceClosePressed = 1;
        return;
    }
    if (s.choiceClosePressed && IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        s.choiceClosePressed = 0;
        if (s.itemPopupMember != kNoChoice) {
            RestoreMemberOrder(s.itemPopupMember);
            s.orderMenuMember = static_cast<int8_t>(s.itemPopupMember);
            s.itemPopupMember = kNoChoice;
        } else {
            s.fortifyMember = kNoChoice;
        }
        return;
    }
    s.choiceClosePressed = 0;
    if (s.itemPopupMember != kNoChoice) {
        if (s.fortifyMember == kNoChoice) RunBackpackWalk();
        return;
    }
    int dx = 0;
    int dy = 0;
    if (IsKeyNavRightRepeat() || IsPadNavRightRepeat()) dx = 1;
    else if (IsKeyNavLeftRepeat() || IsPadNavLeftRepeat()) dx = -1;
    else if (IsKeyNavUpRepeat() || IsPadNavUpRepeat()) dy = -1;
    else if (IsKeyNavDownRepeat() || IsPadNavDownRepeat()) dy = 1;
    if (dx != 0 || dy != 0 || s.fortifyCursor < 0) s.fortifyCursor = static_cast<int8_t>(MoveFortifyCursor(s.fortifyCursor, dx, dy));
    if (ChoiceConfirmReleased()) {
        if (Character* c = gParty.members[s.fortifyMember]) c->protectedMember = static_cast<uint8_t>(s.fortifyCursor);
        s.fortifyMember = kNoChoice;
        return;
    }
    const int scale = gSettings.windowScale > 0 ? gSettings.windowScale : 1;
    SetPointerPosition(GetPortraitCentreX(s.fortifyCursor) * scale, GetPortraitCentreY(s.fortifyCursor) * scale, true);
}

bool PadHeld(int button) { return IsGamepadButtonDown(0, button) ? 1 : 0; }

// The pad hints of an open order row: its confirm glyphs and the blinking end marker.
void DrawOrderRowHints(int m) {
    BattleScreenState& s = gBattleScreen;
    const bool left = IsLeftColumnMember(m);
    int outermost = GetOrderHomeX(m);
    for (int o = 0; o < kBattleOrderCount; ++o) {
        const UiButton* b = gGameButtons.battleOrders[o][m];
        if (!b) continue;
        if (b->state == BUTTON_HOVER || b->state == BUTTON_PRESSED) DrawPadGlyphCell(b->x + 8, b->y + 24, kGlyphConfirmCell);
        outermost = left ? std::max(outermost, b->x) : std::min(outermost, b->x);
    }
    s.orderGlyphClock = AdvanceGlyphClock(s.orderGlyphClock, kOrderGlyphPeriod);
    const int cell = s.orderGlyphClock < kOrderGlyphPeriod / 2 ? kGlyphRowEndFirstCell : kGlyphRowEndSecondCell;
    DrawPadGlyphCell(left ? outermost + 31 : outermost - 14, GetMemberRowY(m) + 8, cell);
}

// The pad hints beside the current order: confirm on one side, face left on the other for orders with a choice.
void DrawCurrentOrderHints(int m) {
    const Character* c = gParty.members[m];
    const UiButton* b = c && c->battleOrder < kBattleOrderCount ? gGameButtons.battleOrders[c->battleOrder][m] : nullptr;
    if (!b) return;
    const bool left = IsLeftColumnMember(m);
    const int near = left ? b->x + 26 : b->x - 10;
    const int far = left ? b->x - 10 : b->x + 26;
    DrawPadGlyphFaceDown(near, b->y + 8, PadHeld(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    if (c->battleOrder == ORDER_CAST_SPELL || c->battleOrder == ORDER_FORTIFY || c->battleOrder == ORDER_USE_ITEM) {
        DrawPadGlyphFaceLeft(far, b->y + 8, PadHeld(GAMEPAD_BUTTON_RIGHT_FACE_LEFT));
    }
}

// The pad hints: the trigger glyphs beside the selected portrait, the order row's or the current
// order's glyphs; face right closes an open order row.
void RunPadHints() {
    if (gInput.device != INPUT_GAMEPAD) return;
    BattleScreenState& s = gBattleScreen;
    const int m = s.selectedMember;
    if (m < 0 || m >= kPartySize) return;
    const int x = IsLeftColumnMember(m) ? 0 : 584;
    const int y = 72 + 80 * (m / 2);
    DrawPadGlyphLeftTrigger(x, y, PadHeld(GAMEPAD_BUTTON_LEFT_TRIGGER_2));
    DrawPadGlyphRightTrigger(x + 39, y, PadHeld(GAMEPAD_BUTTON_RIGHT_TRIGGER_2));
    if (s.orderMenuMember >= 0 && s.orderMenuMember == m) {
        DrawOrderRowHints(m);
        if (IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
            ClearOrderButtons();
            s.orderMenuMember = -1;
        }
    } else if (gBattleState.phase == PHASE_ORDERS && s.targetingMember == kNoChoice) {
        DrawCurrentOrderHints(m);
    }
}

// The pointer over items, and the selected slot's details while the item popup is open.
void RunItemPointerAndDetails() {
    BattleScreenState& s = gBattleScreen;
    const bool itemPopup = s.itemPopupMember != kNoChoice;
    if (s.targetingMember == kNoChoice) {
        gExploration.hoveredFloorItem = nullptr;  // no floor item lies under the pointer in battle
        UpdateHeldItem(itemPopup);
    }
    if (!itemPopup || !(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP) || IsKeyDown(KEY_I))) return;
    const int32_t sel = gExploration.chosenBackpackSlot;
    if (sel < 0 || sel >= kBackpackSize || !HasItem(gParty.backpack[sel])) return;
    gHoveredItem = gParty.backpack[sel];
    DrawItemInfoPanel(GetPointerX() + 2, GetPointerY() + 22, &gHoveredItem, -1);
    if (gHoveredItem.identified) IdentifyFirstBackpackCopy(gHoveredItem.item);
}

// The pointer sheet's fourth frame marks the protection choice, when the sheet has it.
void DrawBattlePointer() {
    constexpr int kPointerSheet = 2;
    constexpr int kProtectionFrame = 3;
    const SpriteImage* sheet = GetLoadedGfxSprite(kPointerSheet);
    const int frames = sheet && sheet->frameWidth > 0 && sheet->frameHeight > 0
                           ? (sheet->texture.width / sheet->frameWidth) * (sheet->texture.height / sheet->frameHeight)
                           : 0;
    if (gBattleScreen.fortifyMember != kNoChoice && frames > kProtectionFrame) {
        DrawGfxCursorFrame(kPointerSheet, GetPointerX(), GetPointerY(), WHITE, kProtectionFrame, 0, 0, 0.0f, 1.0f);
        return;
    }
    DrawGamePointer();
}

void DrawAnnouncement() {
    if (gBattleAnnouncement[0] == '\0' || gBattleState.reorganizing == 0) return;
    DrawViewLineBox(gBattleAnnouncement, UsableFont(GetGameFont(FONT_5X7)), GameFontSize(FONT_5X7), 1.0f, 4,
                    kStatusLineColour);
}

}  // namespace

void RunBattleScreen() {
    if (CheckPartyWipedOut()) {
        gBattleState.eventAfterBattle = 0;
        return;
    }
    UpdateLogWindowHotkey(1);
    if (RunLogWindowOverlay()) return;
    TriggerBattleTutorials();
    if (RunTutorialWindow()) return;
    if (gAutoBattleMode == 2 && gBattleState.phase != PHASE_ORDERS && IsGamepadAvailable(0) &&
        IsGamepadButtonReleased(0, kPadStopFullAuto)) {
        gAutoBattleMode = 0;
    }
    if (gViewCamera.is3D) {
        AimViewCamera(0.0f, 0.0f);  // an idle camera snaps to the party's cell first
        RenderDungeonView3D();
    }
    BeginScreenTarget();
    ClearBackground(BLACK);
    ConfirmPendingOrder();
    SelectHoveredPortrait();
    RunItemChoiceWithPointer();
    RunProtectionChoiceWithPointer();
    RunChoicesWithKeys();
    if (gViewCamera.is3D) DrawDungeonView3DTargets(WHITE);
    else DrawDungeonView2D();
    AnimateMonsterApproach();
    RunOpeningAndRoundEnd();
    DrawBattleMonsters();
    DrawGameHud();
    RunBattleOrdersPanel();
    RunPadHints();
    if (gBattleScreen.itemPopupMember != kNoChoice) RunBattleUseItemPopup();
    if (gBattleScreen.spellPopupMember != kNoChoice) RunCastSpellPopup(false);
    if (gBattleScreen.targetingMember != kNoChoice) RunTargetingPanel();
    DrawPartyPanel();
    RunItemPointerAndDetails();
    DrawAnnouncement();
    DrawRequestedTooltip();
    if (IsMouseActiveDevice() || gInput.cursor.active || gBattleScreen.fortifyMember != kNoChoice ||
        gBattleScreen.itemPopupMember != kNoChoice) {
        DrawBattlePointer();
    }
    RollBattleTextBands();
    PresentScreenFrame();
}

// The battle screen's frame: the party's defeat, the overlays, the view with the monsters, the opening and
// end-of-round phases, member selection and the protection choice, the orders panel and the pointer.
#include "battle/battle_screen.h"

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "battle/auto_battle.h"
#include "battle/battle_screen_rules.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_state.h"
#include "battle/monster_sprites.h"
#include "battle/monster_sprite_rules.h"
#include "battle/orders_panel.h"
#include "battle/round_sequencer.h"
#include "battle/cast_spell_popup.h"
#include "battle/targeting_panel.h"
#include "core/game_logs.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/exploration_frame.h"
#include "exploration/exploration_state.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "journal/log_window.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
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

// Step 12: the walk-in, the panel's arrival and the full auto battle's next round.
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

void RunProtectionChoiceWithPointer() {
    BattleScreenState& s = gBattleScreen;
    if (!IsPointerLive() || s.fortifyMember == kNoChoice || !IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) return;
    const int portrait = GetPortraitIndexUnderCursor();
    if (portrait < 0 || portrait >= kPartySize) return;
    if (Character* c = gParty.members[s.fortifyMember]) c->protectedMember = static_cast<uint8_t>(portrait);
    s.fortifyMember = kNoChoice;
}

// Step 9 with the keyboard or pad: closing a choice and the protection cursor over the portraits.
void RunChoicesWithKeys() {
    BattleScreenState& s = gBattleScreen;
    if (IsPointerLive() || (s.itemPopupMember == kNoChoice && s.fortifyMember == kNoChoice)) return;
    if (IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        if (s.itemPopupMember != kNoChoice) {
            RestoreMemberOrder(s.itemPopupMember);
            s.orderMenuMember = static_cast<int8_t>(s.itemPopupMember);
            s.itemPopupMember = kNoChoice;
        } else {
            s.fortifyMember = kNoChoice;
        }
        return;
    }
    if (s.fortifyMember == kNoChoice) return;
    int dx = 0;
    int dy = 0;
    if (IsKeyNavRightRepeat() || IsPadNavRightRepeat()) dx = 1;
    else if (IsKeyNavLeftRepeat() || IsPadNavLeftRepeat()) dx = -1;
    else if (IsKeyNavUpRepeat() || IsPadNavUpRepeat()) dy = -1;
    else if (IsKeyNavDownRepeat() || IsPadNavDownRepeat()) dy = 1;
    if (dx != 0 || dy != 0 || s.fortifyCursor < 0) s.fortifyCursor = static_cast<int8_t>(MoveFortifyCursor(s.fortifyCursor, dx, dy));
    if (IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) || IsKeyReleased(KEY_COMMA) || IsKeyReleased(KEY_ENTER)) {
        if (Character* c = gParty.members[s.fortifyMember]) c->protectedMember = static_cast<uint8_t>(s.fortifyCursor);
        s.fortifyMember = kNoChoice;
        return;
    }
    const int scale = gSettings.windowScale > 0 ? gSettings.windowScale : 1;
    SetPointerPosition(GetPortraitCentreX(s.fortifyCursor) * scale, GetPortraitCentreY(s.fortifyCursor) * scale, true);
}

// Step 14 with the pad: the trigger glyphs beside the selected portrait; face right closes an open order row.
void RunPadHints() {
    if (gInput.device != INPUT_GAMEPAD) return;
    BattleScreenState& s = gBattleScreen;
    const int m = s.selectedMember;
    if (m >= 0 && m < kPartySize) {
        const int x = IsLeftColumnMember(m) ? 0 : 584;
        const int y = 72 + 80 * (m / 2);
        DrawPadGlyphLeftTrigger(x, y, IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_2) ? 1 : 0);
        DrawPadGlyphRightTrigger(x + 39, y, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2) ? 1 : 0);
    }
    if (s.orderMenuMember >= 0 && s.orderMenuMember == m && IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        ClearOrderButtons();
        s.orderMenuMember = -1;
    }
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
    if (gBattleScreen.spellPopupMember != kNoChoice) RunCastSpellPopup(false);
    if (gBattleScreen.targetingMember != kNoChoice) RunTargetingPanel();
    DrawPartyPanel();
    DrawAnnouncement();
    DrawRequestedTooltip();
    if (IsMouseActiveDevice() || gInput.cursor.active || gBattleScreen.fortifyMember != kNoChoice) DrawBattlePointer();
    RollBattleTextBands();
    PresentScreenFrame();
}

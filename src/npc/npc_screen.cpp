// The NPC encounter screen: the figure slides in, its intro types out, wanted items and rewards, then the
// menu of Talk, Trade, Attack and Bye.
#include "npc/npc_screen.h"

#include <cstdio>
#include <cstring>

#include "assets/anim_player.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "audio/sound.h"
#include "battle/battle_setup.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/exploration_view.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/rich_text.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "npc/npc_encounter.h"
#include "npc/talk_screen.h"
#include "npc/trade_screen.h"
#include "party/give_items.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "world/encounters.h"
#include "world/npc_table.h"
#include "world/world_state.h"

namespace {

// Runs an encounter as a chain of modes, one frame per call of RunNpcEncounterScreen. After the
// arrival and the intro, AdvanceWantedItems looks for an item to ask for, passes on to
// AdvanceNpcRewards when it finds none, and that one opens the menu when no reward is left. Most
// mode steps both update and draw, so their order within a frame matters. The progress is kept in
// gNpcEncounter and the NPC in gCurrentNpc, which leaving and attacking both set to null; code
// that runs after those must not use it.
constexpr LogKind kLogTalk = 8;
constexpr LogKind kLogReward = 5;
constexpr int kGfxActorCategory = 9;
constexpr int kMeetSound = 51;
constexpr const char* kGoodbye = "Goodbye!";
constexpr const char* kNoText = "...";
constexpr const char* kAttackQuestion = "Are you sure you want to attack?";
constexpr const char* kMenuCaptions[kNpcMenuButtons] = {"Talk", "Trade", "Attack", "Bye"};
constexpr GameFontId kPanelFonts[3] = {FONT_3X6, FONT_5X7, FONT_7X12};

SpriteButton* gMenuButtons[kNpcMenuButtons] = {};
SpriteButton* gAttackOk = nullptr;
SpriteButton* gAttackCancel = nullptr;
// Static storage keeps the block valid after ConfirmAttackNpc has handed its address to
// SetUpBattle.
MonsterGroupBlock gAttackBlock;

// A setting of 3 or more falls back to 1, the 5x7 font, so it cannot index past kPanelFonts. The
// same number picks the panel row, which keeps font and panel matched.
int Setting() { return gSettings.infoWindowFont < 3 ? gSettings.infoWindowFont : 1; }
GameFontId PanelFont() { return kPanelFonts[Setting()]; }

void CopyText(char* out, size_t size, const char* text) {
    std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

// Returns null when the first frame has no id, its sprite is not loaded or its texture has no
// width. StartNpcEncounter takes null as the sign to load the actor pictures, and the width
// calculations then use a default.
const SpriteImage* FirstFramePicture(const NpcRecord& npc) {
    const uint16_t id = npc.animPlayer.frameGfxId[0];
    if (id == 0) return nullptr;
    const SpriteImage* sprite = GetLoadedGfxSprite(id);
    return sprite != nullptr && sprite->texture.id != 0 && sprite->texture.width > 0 ? sprite : nullptr;
}

// Falls back to the nominal width while the picture is not loaded, so text wrapping and button
// positions still work without it.
int32_t PanelWidth(const NpcPanelRow& row) {
    const SpriteImage* picture = GetLoadedGfxSprite(row.gfxId);
    if (picture != nullptr && picture->texture.id != 0 && picture->texture.width > 0) return picture->texture.width;
    return NominalPictureWidth(row.entry);
}

bool PadGlyphsShown() { return gInput.device == INPUT_GAMEPAD && CurrentPadGlyphSheet() != nullptr; }
bool PadPresent() { return IsGamepadAvailable(0); }
bool PadDown(int button) { return PadPresent() && IsGamepadButtonDown(0, button); }
bool PadPressed(int button) { return PadPresent() && IsGamepadButtonPressed(0, button); }
bool PadReleased(int button) { return PadPresent() && IsGamepadButtonReleased(0, button); }

// Null text becomes "...", so a request or reward without words still shows something before its
// continue button. Setting the timer restarts the typing; a caller that fills the segment itself
// must set it too.
void StartText(const char* text) {
    CopyText(gNpcEncounter.segment, sizeof gNpcEncounter.segment, text != nullptr ? text : kNoText);
    gNpcEncounter.typeTimer = kNpcTypeFrames;
}

void StartLeaving() {
    NpcEncounterState& s = gNpcEncounter;
    s.mode = NPC_MODE_LEAVE;
    StartText(kGoodbye);
    // One figure width left of the view's edge puts the whole figure out of sight: a view at x 10
    // and a figure 60 wide give a target of -50.
    s.npcTargetX = static_cast<int32_t>(kViewRect.x) - NpcFigureWidth(*gCurrentNpc);
}

void DrawFigure() {
    const NpcRecord& npc = *gCurrentNpc;
    // The figure starts and ends outside the view, so it is clipped here to keep it from covering
    // the screen around the view as it slides.
    BeginScissorMode(static_cast<int>(kViewRect.x), static_cast<int>(kViewRect.y), static_cast<int>(kViewRect.width),
                     static_cast<int>(kViewRect.height));
    DrawGfxAnimPlayer(&npc.animPlayer, gNpcEncounter.npcX,
                      static_cast<int32_t>(kViewRect.y + kViewRect.height) - 20, 1.0f, kAnchorBottomLeft, false);
    EndScissorMode();
}

void DrawPanel() {
    const NpcPanelRow& row = GetNpcPanelRow(Setting());
    if (IsGfxLoaded(row.gfxId)) DrawGfxFrame(row.gfxId, row.x, gNpcEncounter.panelY, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

// Works on a copy because SplitWords receives a writable buffer, while the segment must stay whole
// for the next frame. The length is capped at 511 to leave room for the terminator.
void DrawPanelText(const char* text, int32_t length) {
    static char shown[kNpcSegmentSize];
    const int32_t n = length < kNpcSegmentSize - 1 ? length : kNpcSegmentSize - 1;
    std::memcpy(shown, text, static_cast<size_t>(n));
    shown[n] = '\0';
    const NpcPanelRow& row = GetNpcPanelRow(Setting());
    SplitWords(shown);
    const GameFontId fontId = PanelFont();
    const int width = PanelWidth(row) - 30;
    DrawWrappedWords(UsableFont(GetGameFont(fontId)), row.textX, gNpcEncounter.panelY + 14, width > 0 ? width : 1,
                     GameFontSize(fontId), 1, kNpcPanelTextColour);
}

// In the intro the keys and the pad button skip on release, elsewhere on press; the mouse skips on
// press in both. The intro's continue button reads Space and the same pad button as held down.
bool SkipInput(bool intro) {
    if (intro) {
        return IsKeyReleased(KEY_ESCAPE) || IsKeyReleased(KEY_SPACE) || IsMouseButtonPressed(MOUSE_BUTTON_LEFT) ||
               PadReleased(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    }
    return IsKeyPressed(KEY_ESCAPE) || IsKeyPressed(KEY_SPACE) || IsMouseButtonPressed(MOUSE_BUTTON_LEFT) ||
           PadPressed(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
}

// One typewriter frame and the text; true once the whole text shows.
bool TypeAndDraw(bool intro) {
    NpcEncounterState& s = gNpcEncounter;
    if (s.typeTimer > 0) --s.typeTimer;
    // Skipping zeroes the timer before the text is drawn, so the full text appears, and the
    // function returns true, in the same frame.
    if (SkipInput(intro)) s.typeTimer = 0;
    const int32_t length = static_cast<int32_t>(std::strlen(s.segment));
    DrawPanelText(s.segment, NpcTypedLength(length, s.typeTimer));
    return s.typeTimer == 0;
}

// The continue button; true when it fired.
bool RunContinueButton(bool intro, int32_t* hold) {
    const NpcPanelRow& row = GetNpcPanelRow(Setting());
    const int32_t width = PanelWidth(row);
    SpriteButton* ok = gGameButtons.ok;
    bool clicked = false;
    int32_t bx = 0;
    const int32_t by = gNpcEncounter.panelY + row.buttonOffset + 43;
    // Without the button sprite nothing is drawn or clicked, but holding a key or the pad button
    // can still fire below.
    if (ok != nullptr) {
        bx = intro ? row.x + width - ok->width - 17 : row.x + width - 76;
        ok->x = bx;
        ok->y = by;
        if (IsPointerLive()) UpdateSpriteButton(ok);
        clicked = ok->state == BUTTON_CLICKED;
    }
    bool fired = false;
    bool down = false;
    if (intro) {
        down = IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_SPACE) || PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        fired = StepNpcIntroHold(hold, down);
    } else {
        down = IsKeyDown(KEY_ENTER) || PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        fired = StepNpcHold(hold, down);
    }
    if (ok != nullptr) {
        // The pressed look is set only after the click was read above, so a held key cannot hide a
        // click from the same frame.
        if (down) ok->state = BUTTON_PRESSED;
        DrawSliceCaptionButton(ok, 255);
        if (*hold > 0) DrawFireCircleMarker(ok->x + ok->width - 5, ok->y + 3, static_cast<uint8_t>(*hold / 4));
        if (PadGlyphsShown()) DrawPadGlyphFaceDown(ok->x - 6, ok->y - 6, down ? 1 : 0);
    }
    if (clicked || fired) {
        *hold = 0;
        // The click is read from this stored state, which is not updated while the pointer is not
        // live. Left as clicked, it could fire again on the next text.
        if (ok != nullptr) ok->state = BUTTON_NORMAL;
        return true;
    }
    return false;
}

// Reads which inputs are held now, not which changed. RunMenu compares the result with the
// previous frame's copy in menuLatches to find a release.
NpcMenuInputs ReadMenuInputs() {
    NpcMenuInputs in{};
    in[NPC_IN_PAD_FACE_UP] = PadDown(GAMEPAD_BUTTON_RIGHT_FACE_UP);
    in[NPC_IN_PAD_FACE_LEFT] = PadDown(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    in[NPC_IN_PAD_FACE_RIGHT] = PadDown(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    in[NPC_IN_PAD_LEFT_BUMPER] = PadDown(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    in[NPC_IN_KEY_T] = IsKeyDown(KEY_T);
    in[NPC_IN_KEY_Y] = IsKeyDown(KEY_Y);
    in[NPC_IN_KEY_R] = IsKeyDown(KEY_R);
    in[NPC_IN_KEY_X] = IsKeyDown(KEY_X);
    in[NPC_IN_KEY_A] = IsKeyDown(KEY_A);
    in[NPC_IN_KEY_ESCAPE] = IsKeyDown(KEY_ESCAPE);
    in[NPC_IN_KEY_B] = IsKeyDown(KEY_B);
    return in;
}

void DrawMenuGlyph(int action, int32_t x, int32_t y, bool down) {
    const uint8_t pressed = down ? 1 : 0;
    switch (action) {
        case NPC_ACTION_TALK: DrawPadGlyphFaceUp(x, y, pressed); break;
        case NPC_ACTION_TRADE: DrawPadGlyphFaceLeft(x, y, pressed); break;
        case NPC_ACTION_ATTACK: DrawPadGlyphLeftBumper(x, y, pressed); break;
        default: DrawPadGlyphFaceRight(x, y, pressed); break;
    }
}

void ActOnMenu(int action) {
    NpcEncounterState& s = gNpcEncounter;
    switch (action) {
        case NPC_ACTION_TALK:
            s.mode = NPC_MODE_TALK;
            OpenTalk();
            break;
        case NPC_ACTION_TRADE:
            s.mode = NPC_MODE_TRADE;
            OpenTrade();
            break;
        // Attack only opens the question; the mode stays on the menu, and RunMenu runs the dialog
        // from there.
        case NPC_ACTION_ATTACK: s.attackConfirmOpen = 1; break;
        case NPC_ACTION_BYE:
            // The farewell is spoken only when a relocation is pending and there is a text for it;
            // otherwise the figure starts leaving at once.
            if (gCurrentNpc->relocationPending && gCurrentNpc->farewellText != nullptr) {
                s.mode = NPC_MODE_FAREWELL;
                StartText(gCurrentNpc->farewellText);
                s.farewellHold = 0;
            } else {
                StartLeaving();
            }
            break;
        default: return;
    }
    // Reached after every handled action. The cooldown and the cleared latches keep the input that
    // made this choice from making another one when the menu runs again.
    s.inputCooldown = kNpcCooldownFrames;
    s.menuLatches = {};
}

void RunMenu() {
    NpcEncounterState& s = gNpcEncounter;
    const NpcRecord& npc = *gCurrentNpc;
    // The segment is whatever text was shown last, for instance the final part of the intro, and
    // it is drawn in full without typing.
    DrawPanelText(s.segment, static_cast<int32_t>(std::strlen(s.segment)));
    if (s.inputCooldown > 0) --s.inputCooldown;
    const NpcMenuInputs now = ReadMenuInputs();
    const NpcPanelRow& row = GetNpcPanelRow(Setting());
    const bool glyphs = PadGlyphsShown();
    const NpcMenuLayout layout =
        LayoutNpcMenu(row.x, PanelWidth(row), npc.canTalk == 1, npc.canTrade != 0, npc.canBeAttacked != 0, glyphs);
    const int32_t y = s.panelY + row.buttonOffset + 43;
    int clicked = NPC_ACTION_NONE;
    for (int i = 0; i < kNpcMenuButtons; ++i) {
        SpriteButton* b = gMenuButtons[i];
        if (!layout.shown[i] || b == nullptr) continue;
        b->x = layout.x[i];
        b->y = y;
        // While the attack question is open the menu buttons are still drawn but do not follow the
        // pointer, so a click meant for the dialog cannot also press one of them.
        if (!s.attackConfirmOpen && IsPointerLive()) UpdateSpriteButton(b);
        if (b->state == BUTTON_CLICKED && clicked == NPC_ACTION_NONE) clicked = i;
        const bool down = NpcMenuActionDown(i, now);
        if (down) b->state = BUTTON_PRESSED;
        DrawSliceCaptionButton(b, 255);
        if (glyphs) DrawMenuGlyph(i, b->x - 8, b->y - 8, down);
    }
    int action = NPC_ACTION_NONE;
    if (s.inputCooldown == 0 && !s.attackConfirmOpen) {
        // A click takes precedence over a released key or pad button. Releases are looked up with
        // layout.shown, the same list that decides which buttons are drawn.
        action = clicked != NPC_ACTION_NONE ? clicked : NpcMenuReleasedAction(s.menuLatches, now, layout.shown);
    }
    // Stored before ActOnMenu, which clears the latches. In the other order the inputs still held
    // would be put back, and letting them go could count as a new choice.
    s.menuLatches = now;
    if (action != NPC_ACTION_NONE) {
        if (gMenuButtons[action] != nullptr) gMenuButtons[action]->state = BUTTON_NORMAL;
        ActOnMenu(action);
    }
    // Comes last because it draws over the menu and, on OK, sets gCurrentNpc to null. Choosing
    // Attack shows the question in the same frame.
    if (s.attackConfirmOpen && s.mode == NPC_MODE_MENU) ConfirmAttackNpc();
}

// Wanted, reward and farewell: the text and, once it shows whole, the continue button.
bool RunHeldText(int32_t* hold) {
    const NpcPanelRow& row = GetNpcPanelRow(Setting());
    // A larger y is lower on the screen, so text waits until the panel is within one pixel of its
    // resting place: with a rest of 300 it waits at 302 and starts at 301.
    if (gNpcEncounter.panelY > row.restY + 1) return false;
    if (!TypeAndDraw(false)) return false;
    return RunContinueButton(false, hold);
}

}  // namespace

// Runs once for each press of the continue button in the wanted mode, so an item with a thanks
// text passes through twice. The first call takes the item and shows the thanks; the second finds
// thanksShown set and only moves on, so nothing is taken twice.
void HandOverNpcWantedItem() {
    NpcEncounterState& s = gNpcEncounter;
    NpcRecord& npc = *gCurrentNpc;
    const int i = s.wantedIndex;
    if (i < 0 || i >= kNpcWanted) {
        AdvanceWantedItems();
        return;
    }
    if (s.thanksShown) {
        AdvanceWantedItems();
        return;
    }
    if (npc.wantedCallbacks[i] != nullptr) npc.wantedCallbacks[i]();
    // Takes a single item and resets the slot when its count reaches zero. The callback ran first,
    // so the slot is looked up afterwards and may be gone by then.
    if (ItemSlot* slot = FindBackpackSlotByItemId(npc.wantedItemIds[i])) {
        if (--slot->count <= 0) *slot = ItemSlot{};
    }
    // Without this mark AdvanceWantedItems would ask for the same item again while the backpack
    // still holds another one.
    npc.wantedHandedOver[i] = 1;
    if (npc.wantedThanksTexts[i] != nullptr) {
        s.thanksShown = 1;
        StartText(npc.wantedThanksTexts[i]);
    } else {
        AdvanceWantedItems();
    }
}

// One reward may combine a callback, an item and gold. Marking it as given before
// AdvanceNpcRewards runs is what makes that search go on to the next one instead of offering this
// one again.
void GiveNpcReward() {
    NpcEncounterState& s = gNpcEncounter;
    NpcRecord& npc = *gCurrentNpc;
    const int i = s.rewardIndex;
    if (i >= 0 && i < kNpcRewards) {
        if (npc.rewardCallbacks[i] != nullptr) npc.rewardCallbacks[i]();
        char line[256];
        if (npc.rewardItemIds[i] != -1) {
            const char* name = GetItemDisplayName(FindItemDefById(npc.rewardItemIds[i]), true, npc.rewardItemCounts[i]);
            std::snprintf(line, sizeof line, GetText(gLanguage, "npcReceivedItemTXT"), name);
            AddAdventureLogLine(kLogReward, "%s", line);
            GiveItemToParty(npc.rewardItemIds[i], npc.rewardItemCounts[i], CurrentMapId(), gWorld.x, gWorld.y, 1, 1);
        }
        if (npc.rewardGold[i] > 0) {
            // Added in 64 bits because the sum can pass the 32-bit limit: 2147483000 + 1000 is
            // stored as 2147483647. The log line still names the full reward.
            const int64_t gold = static_cast<int64_t>(gParty.gold) + npc.rewardGold[i];
            gParty.gold = gold > INT32_MAX ? INT32_MAX : static_cast<int32_t>(gold);
            std::snprintf(line, sizeof line, GetText(gLanguage, "npcReceivedGoldTXT"), npc.rewardGold[i]);
            AddAdventureLogLine(kLogReward, "%s", line);
        }
        npc.rewardGiven[i] = 1;
    }
    AdvanceNpcRewards();
}

namespace {

void EndByLeaving() {
    EndNpcEncounterByLeaving();
    gNpcEncounter.mode = NPC_MODE_NONE;
    gNpcEncounter.panelY = kNpcPanelHidden;
}

void RunMode() {
    NpcEncounterState& s = gNpcEncounter;
    const NpcPanelRow& row = GetNpcPanelRow(Setting());
    switch (s.mode) {
        case NPC_MODE_ARRIVE:
            if (StepNpcArrival(&s.npcX, s.npcTargetX)) {
                s.mode = NPC_MODE_INTRO;
                s.typeTimer = kNpcTypeFrames;
            }
            DrawFigure();
            break;
        case NPC_MODE_INTRO:
            DrawFigure();
            StepNpcPanelRise(&s.panelY, row.restY);
            DrawPanel();
            // Typing begins only when the panel has risen, so the timer does not run down while
            // the text is still out of view.
            if (s.panelY > row.restY + 1) break;
            if (!TypeAndDraw(true)) break;
            // The last segment has no continue button: once it is fully typed, the encounter moves
            // on by itself. With three segments, index 2 is the last.
            if (s.segmentIndex >= CountTextSegments(s.introText) - 1) {
                AdvanceWantedItems();
            } else if (RunContinueButton(true, &s.introHold)) {
                ++s.segmentIndex;
                // The index moves first because the copy reads it, and the log line is taken from
                // the segment just copied.
                CopyTextSegment(s.introText, s.segmentIndex, s.segment, kNpcSegmentSize);
                LogNpcIntroSegment();
                s.typeTimer = kNpcTypeFrames;
            }
            break;
        case NPC_MODE_WANTED:
            DrawFigure();
            DrawPanel();
            if (RunHeldText(&s.wantedHold)) HandOverNpcWantedItem();
            break;
        case NPC_MODE_REWARD:
            DrawFigure();
            DrawPanel();
            if (RunHeldText(&s.rewardHold)) GiveNpcReward();
            break;
        case NPC_MODE_FAREWELL:
            DrawFigure();
            DrawPanel();
            if (RunHeldText(&s.farewellHold)) StartLeaving();
            break;
        case NPC_MODE_MENU:
            DrawFigure();
            DrawPanel();
            RunMenu();
            break;
        case NPC_MODE_LEAVE: {
            StepNpcLeaving(&s.npcX, s.npcTargetX);
            if (s.npcX > s.npcTargetX) DrawFigure();
            DrawPanel();
            const bool typed = s.panelY <= row.restY + 1 ? TypeAndDraw(false) : false;
            // The goodbye types while the figure walks off, and the encounter ends only when both
            // are done. This comes after the drawing because it clears gCurrentNpc, which
            // DrawFigure uses.
            if (s.npcX <= s.npcTargetX && typed) EndByLeaving();
            break;
        }
        default: break;
    }
}

void DrawNpcFrameEnd() {
    if (IsPointerLive()) DrawGamePointer();
    PresentScreenFrame();
}

}  // namespace

int32_t NpcFigureWidth(const NpcRecord& npc) {
    const SpriteImage* picture = FirstFramePicture(npc);
    return picture != nullptr ? picture->texture.width : 2 * kNpcDefaultHalfWidth;
}

// Logs a segment when it starts to show, not when it is fully typed, so skipping loses nothing.
// Empty segments and the "..." filler are left out.
void LogNpcIntroSegment() {
    const char* segment = gNpcEncounter.segment;
    if (segment[0] == '\0' || std::strcmp(segment, kNoText) == 0) return;
    AddAdventureLogLine(kLogTalk, "%s", segment);
}

// Resets what an earlier encounter left in the shared state. With a null record it stops after
// setting the mode, and the next frame of the screen goes back to exploration.
void StartNpcEncounter(NpcRecord* npc) {
    NpcEncounterState& s = gNpcEncounter;
    gCurrentNpc = npc;
    s.mode = NPC_MODE_ARRIVE;
    s.panelY = kNpcPanelHidden;
    if (npc == nullptr) return;
    // A missing picture means the actor graphics are not loaded, so they are loaded and the
    // animation restarted before the width is read again below.
    if (FirstFramePicture(*npc) == nullptr) {
        LoadGfxCategory(kGfxActorCategory);
        StartNpcAnimation(npc, npc->animId);
    }
    npc->animPlaying = 1;
    npc->animRunning = 1;
    const SpriteImage* picture = FirstFramePicture(*npc);
    const int32_t half = picture != nullptr ? picture->texture.width / 2 : kNpcDefaultHalfWidth;
    // The left edge starts at the view's right border and stops where the figure is centred. A
    // view 320 wide at x 0 and a figure 60 wide give 320 to start and 160 - 30 = 130 as the
    // target.
    s.npcX = static_cast<int32_t>(kViewRect.x + kViewRect.width);
    s.npcTargetX = static_cast<int32_t>(kViewRect.x + kViewRect.width / 2) - half;
    s.segmentIndex = 0;
    s.introHold = 0;
    char key[kNpcIntroKeySize];
    std::memcpy(key, npc->introKey, sizeof key);
    // The last byte is forced to zero, so a key that fills its whole field still ends inside the
    // buffer.
    key[sizeof key - 1] = '\0';
    if (key[0] == '\0') {
        CopyText(s.introText, sizeof s.introText, kNoText);
    } else {
        CopyText(s.introText, sizeof s.introText, TextOrFallback(GetText(gLanguage, key), kNoText));
    }
    CopyTextSegment(s.introText, 0, s.segment, kNpcSegmentSize);
    LogNpcIntroSegment();
    s.typeTimer = kNpcTypeFrames;
    s.attackConfirmOpen = 0;
    s.menuLatches = {};
    s.inputCooldown = 0;
    s.waitForRelease = 0;
    s.wantedHold = s.rewardHold = s.farewellHold = 0;
    s.thanksShown = 0;
    npc->animPlayer.running = 1;
    npc->animPlayer.counter = 0;
    if (gSettings.effectsOn) {
        if (SoundSlot* slot = FindSoundSlot(kMeetSound)) PlaySoundSlot(slot, false);
    }
}

// Finds the first item that is wanted, not yet handed over and in the backpack. Items the party
// lacks are skipped without a mark, so a later meeting can still ask for them. If slot 0 is done,
// slot 1 is not carried and slot 2 is, wantedIndex becomes 2.
void AdvanceWantedItems() {
    NpcEncounterState& s = gNpcEncounter;
    const NpcRecord& npc = *gCurrentNpc;
    for (int i = 0; i < kNpcWanted; ++i) {
        if (npc.wantedItemIds[i] == -1 || npc.wantedHandedOver[i]) continue;
        if (FindBackpackSlotByItemId(npc.wantedItemIds[i]) == nullptr) continue;
        s.wantedIndex = i;
        s.thanksShown = 0;
        s.wantedHold = 0;
        StartText(npc.wantedRequestTexts[i]);
        s.mode = NPC_MODE_WANTED;
        return;
    }
    AdvanceNpcRewards();
}

void AdvanceNpcRewards() {
    NpcEncounterState& s = gNpcEncounter;
    const NpcRecord& npc = *gCurrentNpc;
    for (int i = 0; i < kNpcRewards; ++i) {
        if (npc.rewardGiven[i]) continue;
        // A slot with neither an item nor gold counts as empty, even if it has a text or a
        // callback.
        if (npc.rewardItemIds[i] == -1 && npc.rewardGold[i] < 1) continue;
        s.rewardIndex = i;
        s.rewardHold = 0;
        StartText(npc.rewardTexts[i]);
        s.mode = NPC_MODE_REWARD;
        return;
    }
    s.mode = NPC_MODE_MENU;
}

// Called every frame, but each button is created only once and then kept for later encounters.
void CreateNpcMenuButtons() {
    const SpriteImage* slices = GetGameScreenPicture(GSP_BUTTON_SLICES);
    for (int i = 0; i < kNpcMenuButtons; ++i) {
        if (gMenuButtons[i] == nullptr) {
            gMenuButtons[i] = NewSliceCaptionButton(slices, kNpcMenuButtonWidth, 13, kMenuCaptions[i],
                                                    kGameCaptionBrown, kGameCaptionLight);
        }
        gMenuButtons[i]->sprite = slices;  // the sheet may have loaded since
    }
}

void CreateAttackConfirmButtons() {
    const SpriteImage* slices = GetGameScreenPicture(GSP_BUTTON_SLICES);
    if (gAttackOk == nullptr) {
        gAttackOk = NewSliceCaptionButton(slices, 30, 13, "OK", kGameCaptionBrown, kGameCaptionLight);
    }
    if (gAttackCancel == nullptr) {
        gAttackCancel = NewSliceCaptionButton(slices, 45, 13, "Cancel", kGameCaptionBrown, kGameCaptionLight);
    }
    gAttackOk->sprite = slices;
    gAttackCancel->sprite = slices;
}

// The arrays are flat, with kMonsterGroupEntries places per group. The NPC alone fills the first
// place of group 0, and companion group c goes to the first place of group c + 1. Each has 100
// percent, and the other places keep their default values.
void BuildNpcAttackBlock(const NpcRecord& npc, MonsterGroupBlock* block) {
    *block = MonsterGroupBlock{};
    block->actorIds[0] = npc.attackActorId;
    block->percents[0] = 100;
    block->minCounts[0] = 1;
    block->maxCounts[0] = 1;
    for (int c = 0; c < kNpcCompanionGroups && c < npc.companionGroupCount; ++c) {
        const int e = (c + 1) * kMonsterGroupEntries;
        block->actorIds[e] = npc.companionActorIds[c];
        block->percents[e] = 100;
        block->minCounts[e] = npc.companionMinCounts[c];
        block->maxCounts[e] = npc.companionMaxCounts[c];
    }
}

void ConfirmAttackNpc() {
    NpcEncounterState& s = gNpcEncounter;
    CreateAttackConfirmButtons();
    const int x = static_cast<int>(kViewRect.x + (kViewRect.width - 190) / 2);
    const int y = static_cast<int>(kViewRect.y + (kViewRect.height - 65) / 2);
    DrawInfoWindowFrame(x, y, 190, 65);
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    const int size = GameFontSize(FONT_3X6);
    const Vector2 measured = MeasureTextEx(font, kAttackQuestion, static_cast<float>(size), 1.0f);
    // x + 95 is the middle of the 190-pixel window. Adding 0.5 before the cast rounds to a whole
    // pixel.
    const float left = static_cast<float>(x + 95) - measured.x / 2.0f;
    DrawTextEx(font, kAttackQuestion, {static_cast<float>(static_cast<int>(left + 0.5f)), static_cast<float>(y + 18)},
               static_cast<float>(size), 1.0f, kNpcPanelTextColour);
    gAttackOk->x = x + 45;
    gAttackOk->y = y + 42;
    gAttackCancel->x = x + 105;
    gAttackCancel->y = y + 42;
    if (IsPointerLive()) {
        UpdateSpriteButton(gAttackOk);
        UpdateSpriteButton(gAttackCancel);
    }
    DrawSliceCaptionButton(gAttackOk, 255);
    DrawSliceCaptionButton(gAttackCancel, 255);
    if (PadGlyphsShown()) {
        DrawPadGlyphFaceDown(gAttackOk->x - 8, gAttackOk->y - 8, PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ? 1 : 0);
        DrawPadGlyphFaceRight(gAttackCancel->x - 8, gAttackCancel->y - 8,
                              PadDown(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) ? 1 : 0);
    }
    const bool ok = gAttackOk->state == BUTTON_CLICKED || IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER) ||
                    PadPressed(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    const bool cancel = gAttackCancel->state == BUTTON_CLICKED || IsKeyPressed(KEY_ESCAPE) ||
                        PadPressed(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    // OK is tested first, so it wins if both answers arrive in the same frame.
    if (ok) {
        gAttackOk->state = BUTTON_NORMAL;
        s.attackConfirmOpen = 0;
        NpcRecord& npc = *gCurrentNpc;
        // The block is built while the record is unchanged, since AttackNpcEncounter receives it
        // writable. The battle is set up from the block alone, after gCurrentNpc has been cleared.
        BuildNpcAttackBlock(npc, &gAttackBlock);
        AttackNpcEncounter(&npc, gWorld.x, gWorld.y);
        gCurrentNpc = nullptr;
        gTalkKeywordCount = 0;
        s.mode = NPC_MODE_NONE;
        s.panelY = kNpcPanelHidden;
        SetUpBattle(&gAttackBlock);
        gStatusToast.frames = 0;
        gWorld.inGameScreen = SCREEN_BATTLE;
    } else if (cancel) {
        gAttackCancel->state = BUTTON_NORMAL;
        s.attackConfirmOpen = 0;
    }
}

void RunNpcEncounterScreen() {
    NpcEncounterState& s = gNpcEncounter;
    if (gCurrentNpc == nullptr) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        return;
    }
    // Trade and talk draw and handle the whole frame themselves, so nothing below runs while one
    // of them is open.
    if (s.mode == NPC_MODE_TRADE) {
        RunTradeScreen();
        return;
    }
    if (s.mode == NPC_MODE_TALK) {
        RunTalkScreen();
        return;
    }
    if (s.mode == NPC_MODE_NONE) s.mode = NPC_MODE_MENU;  // met without StartNpcEncounter: offer the menu
    TriggerNpcTutorial(NpcTutorialSituation{s.mode == NPC_MODE_MENU, s.attackConfirmOpen != 0, s.inputCooldown});
    // While the tutorial window is up, the encounter stands still. Each such frame renews the
    // cooldown and asks for a release, so the key that closes the window does not also choose from
    // the menu.
    if (RunTutorialWindow()) {
        s.menuLatches = {};
        s.inputCooldown = kNpcCooldownFrames;
        s.waitForRelease = 1;
        return;
    }
    if (s.waitForRelease) {
        // RunMenu stores the held inputs every frame, so they are cleared again until all are up;
        // otherwise letting go of the old key would count as a choice.
        s.menuLatches = {};
        if (!AnyNpcMenuInputDown(ReadMenuInputs())) s.waitForRelease = 0;
    }
    CreateNpcMenuButtons();
    PrepareExplorationView();
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawExplorationView();
    DrawGameHud();
    if (s.mode == NPC_MODE_ARRIVE) {
        if (const SpriteImage* ambush = GetGameScreenPicture(GSP_AMBUSH)) {
            DrawSpriteFrame(ambush, static_cast<int>(kViewRect.x + (kViewRect.width - ambush->texture.width) / 2),
                            static_cast<int>(kViewRect.y), WHITE, 0, 0, 0, 0.0f, 1.0f);
        }
    }
    UpdateGfxAnimPlayer(&gCurrentNpc->animPlayer);
    // May end the encounter and set gCurrentNpc to null, so the animation is updated before it and
    // only the end of the frame follows.
    RunMode();
    DrawNpcFrameEnd();
}

// The group list and the targeting panel.
#include "battle/targeting_panel.h"

#include <cstdio>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "audio/sound.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_state.h"
#include "battle/monster_sprite_rules.h"
#include "battle/monster_sprites.h"
#include "battle/targeting_rules.h"
#include "content/actor_defs.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "party/party.h"
#include "party/race_class_rules.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"

namespace {

constexpr Color kGroupHighlight{255, 209, 119, 125};
constexpr Color kBarFrame{50, 50, 50, 255};
constexpr Color kUnknownColour{125, 125, 125, 200};
constexpr int32_t kGroupLineX = 195;
// The pad glyph clock counts 0 to 120 and then restarts at 0, so the first glyph shows for clock
// values 0..59 and the second for 60..120.
constexpr int32_t kGroupGlyphClockEnd = 120;
constexpr int32_t kGroupGlyphFirstPhase = 60;
constexpr int32_t kCloseX = 458;
constexpr int32_t kCloseY = 274;
constexpr int kClickSound = 1;
constexpr int kMonsterIconGfx = 133;
constexpr int kMonsterPortraitGfx = 134;
constexpr int kSelectMarkerGfx = 127;
constexpr int kStateMarkerGfx = 126;
// The element icons in Element order: poison, fire, cold, electricity, magic.
constexpr int kElementIconGfx[kElementCount] = {43, 41, 40, 44, 42};

// Null when no valid member is selected or the party slot is empty, so callers test the result
// before they touch a target.
Character* SelectedMember() {
    const int m = gBattleScreen.selectedMember;
    return m >= 0 && m < kPartySize ? gParty.members[m] : nullptr;
}

// The pad steers directly here, without its virtual cursor. The glyphs in the group list are
// drawn, and their clock runs, under this condition.
bool IsPadActive() { return gInput.device == INPUT_GAMEPAD && !gInput.cursor.active; }

// Works the member's four group buttons like radio buttons: the one for `group` goes down and the
// others come up, which keeps the row in step with targetGroup. Missing buttons are skipped.
void PressTargetGroupButton(int member, int group) {
    if (member < 0 || member >= kPartySize) return;
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        if (UiButton* b = gGameButtons.battleMemberRows[member][g]) b->state = g == group ? BUTTON_PRESSED : BUTTON_NORMAL;
    }
}

// The left click's toggle: the target clears when it is hovered again, else the hovered monster is aimed at.
void ToggleHoveredTarget() {
    BattleScreenState& s = gBattleScreen;
    Character* c = SelectedMember();
    if (c && s.hoveredMonster == c->targetMonster) {
        // Only the single target is dropped. targetGroup stays, so the member still has that
        // group.
        c->targetMonster = kNoTargetMonster;
        return;
    }
    // A click beside the markers ends here and leaves an existing target alone.
    if (!c || s.hoveredMonster == kNoMarker || s.hoveredMonster >= kBattleMonsterCount) return;
    c->targetMonster = s.hoveredMonster;
    // A group's monsters occupy neighbouring slots, so the integer division of the slot by the
    // group size gives the group. The group has to follow the new target, and the button row with
    // it.
    c->targetGroup = static_cast<uint8_t>(s.hoveredMonster / kMonsterGroupSize);
    PressTargetGroupButton(s.selectedMember, c->targetGroup);
    if (gSettings.effectsOn) {
        if (SoundSlot* slot = FindSoundSlot(kClickSound)) PlaySoundSlot(slot, false);
    }
}

// A negative monster marks an unused entry. The hit test and the drawing loop stop at the first
// unused marker, so the used ones must lie without gaps from index 0.
bool IsMarkerUsed(int i) { return i >= 0 && i < kBattleMonsterCount && gBattleState.markers[i].monster >= 0; }

// Takes -1 or an unused index as "nothing highlighted". The blink restarts on a change alone:
// HandlePointer calls this on each run, and an unconditional reset would hold the animation at its
// first frame.
void Highlight(int marker) {
    BattleScreenState& s = gBattleScreen;
    const uint8_t next = IsMarkerUsed(marker) ? static_cast<uint8_t>(marker) : kNoMarker;
    if (next != s.highlightedMarker) s.markerBlinkClock = s.markerBlinkFrame = 0;
    s.highlightedMarker = next;
}

// Mouse or virtual cursor: finds the marker under the pointer, then handles the left button as the
// target toggle and the right button as a clear.
void HandlePointer() {
    BattleScreenState& s = gBattleScreen;
    const int px = GetPointerX();
    const int py = GetPointerY();
    int found = -1;
    for (int i = 0; i < kBattleMonsterCount && IsMarkerUsed(i); ++i) {
        const MonsterMarker& m = gBattleState.markers[i];
        // The hit box reaches 2 pixels left of and above the marker and 25 right and down, edges
        // included: a marker at x 100 answers from 98 to 125. Where boxes overlap, the lower index
        // wins.
        if (px >= m.x - 2 && px <= m.x + 25 && py >= m.y - 2 && py <= m.y + 25) {
            found = i;
            break;
        }
    }
    Highlight(found);
    // Two different numbers are kept: highlightedMarker is an index into the markers,
    // hoveredMonster the slot in gBattleMonsters. Targets are stored as monster slots.
    s.hoveredMonster = found >= 0 ? static_cast<uint8_t>(gBattleState.markers[found].monster) : kNoMarker;

    // While the virtual cursor is active, the comma key or the pad's lower face button stands in
    // for the left mouse button.
    const bool virtualDown = gInput.cursor.active &&
                             (IsKeyDown(KEY_COMMA) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    // The button is polled as a state, not as an event. Without the latch a held button would set
    // and clear the target on alternate frames.
    if ((IsMouseButtonDown(MOUSE_BUTTON_LEFT) || virtualDown) && !s.leftLatch) {
        s.leftLatch = 1;
        ToggleHoveredTarget();
    }
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT) || (gInput.cursor.active && !virtualDown)) s.leftLatch = 0;

    if (IsMouseButtonPressed(MOUSE_BUTTON_RIGHT)) s.rightLatch = 1;
    // A release counts after a press noted here. The right release that opens the panel from the
    // group list may still be reported in the same frame, and without this test it could clear the
    // member's target.
    if (IsMouseButtonReleased(MOUSE_BUTTON_RIGHT) && s.rightLatch) {
        s.rightLatch = 0;
        if (Character* c = SelectedMember()) c->targetMonster = kNoTargetMonster;
    }
}

// Steps through the marker indices with wrap-around and returns the first used one. The start
// itself is tried last, so a lone marker finds itself again; -1 means no marker is used. The
// second modulo is for steps to the left: index 0 with step -1 gives -1, which becomes the last
// index.
int NextUsedMarker(int from, int step) {
    for (int n = 1; n <= kBattleMonsterCount; ++n) {
        const int i = ((from + step * n) % kBattleMonsterCount + kBattleMonsterCount) % kBattleMonsterCount;
        if (IsMarkerUsed(i)) return i;
    }
    return -1;
}

// Tries the groups in the step's direction and returns the first marker of the first group that
// has one. From group 0 with step -1 the formula gives (-1 + 4) % 4 = 3. The fourth try is the
// starting group, so with one group left the highlight goes to that group's first marker.
int FirstMarkerOfNextGroup(int from, int step) {
    const int group = IsMarkerUsed(from) ? gBattleState.markers[from].group : 0;
    for (int n = 1; n <= kMonsterGroupCount; ++n) {
        const int g = ((group + step * n) % kMonsterGroupCount + kMonsterGroupCount) % kMonsterGroupCount;
        const int first = FindFirstMarkerOfGroup(g);
        if (first != kNoMarker) return first;
    }
    return from;
}

// Escape or the pad's right face button: the close button shows pressed while held and closes on release.
// Escape takes no device, so this runs with the mouse as well.
bool gCloseKeyHeld = false;

void HandleCloseKeys(UiButton* close) {
    BattleScreenState& s = gBattleScreen;
    const bool held = IsKeyDown(KEY_ESCAPE) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    if (held) {
        if (close) close->state = BUTTON_PRESSED;
        gCloseKeyHeld = true;
        return;
    }
    // Reached with the keys up: the panel closes if an earlier run saw them held, otherwise
    // nothing happens.
    if (!gCloseKeyHeld) return;
    gCloseKeyHeld = false;
    if (close) close->state = BUTTON_NORMAL;
    // Highlight and hover are cleared so that neither carries over to the next opening.
    // gEscapeLatch is raised on this path, not when the close button is clicked.
    s.highlightedMarker = kNoMarker;
    s.hoveredMonster = kNoMarker;
    s.targetingMember = kNoChoice;
    gEscapeLatch = true;
}

// Keyboard and pad: left and right walk the markers, up and down jump between groups, and the
// confirm keys toggle the target through the same ToggleHoveredTarget as the pointer.
void HandleKeys() {
    BattleScreenState& s = gBattleScreen;
    const int current = s.highlightedMarker == kNoMarker ? -1 : s.highlightedMarker;
    // -2 stands for "no direction pressed", apart from the -1 of NextUsedMarker for "no marker
    // found". In both cases the highlight stays as it is.
    int next = -2;
    if (IsPadNavRightRepeat() || IsKeyPressed(KEY_RIGHT) || IsKeyPressed(KEY_D)) {
        // With nothing highlighted the walk starts one step outside the list: right goes from the
        // last index to 0, left goes from 0 to the last index and on down to the last used marker.
        next = NextUsedMarker(current < 0 ? kBattleMonsterCount - 1 : current, 1);
    } else if (IsPadNavLeftRepeat() || IsKeyPressed(KEY_LEFT) || IsKeyPressed(KEY_A)) {
        next = NextUsedMarker(current < 0 ? 0 : current, -1);
    } else if (IsPadNavUpRepeat() || IsKeyPressed(KEY_UP) || IsKeyPressed(KEY_W)) {
        next = current < 0 ? 0 : FirstMarkerOfNextGroup(current, 1);
    } else if (IsPadNavDownRepeat() || IsKeyPressed(KEY_DOWN) || IsKeyPressed(KEY_S)) {
        next = current < 0 ? 0 : FirstMarkerOfNextGroup(current, -1);
    }
    // hoveredMonster moves along with the highlight because confirming acts on the hovered
    // monster, not on the marker index.
    if (next != -2 && IsMarkerUsed(next)) {
        s.highlightedMarker = static_cast<uint8_t>(next);
        s.markerBlinkClock = s.markerBlinkFrame = 0;
        s.hoveredMonster = static_cast<uint8_t>(gBattleState.markers[next].monster);
    }
    const bool confirm = IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) || IsKeyPressed(KEY_ENTER) ||
                         IsKeyPressed(KEY_KP_ENTER) || IsKeyPressed(KEY_SPACE);
    if (confirm && s.hoveredMonster != kNoMarker) ToggleHoveredTarget();
}

// Writes the name into the caller's buffer, cut to its size, and returns that buffer. The monster
// must have a definition, as it is read without a test; the callers check it first.
const char* MonsterName(const BattleMonster& m, char* out, size_t size) {
    const ActorDef* def = m.definition;
    if (m.identified) std::snprintf(out, size, "%s", GetText(gLanguage, def->nameKey));
    else std::snprintf(out, size, "?? %s ??", GetText(gLanguage, def->unidentifiedNameKey));
    return out;
}

// Two rows of one pixel, the lower one in its own colour. A length of zero draws nothing.
void DrawBar(int x, int y, int length, const HealthBarColours& colours) {
    if (length <= 0) return;
    DrawRectangle(x, y, length, 1, colours.upper);
    DrawRectangle(x, y + 1, length, 1, colours.lower);
}

// White as a tint leaves the sprite's own colours and changes just its opacity.
Color Alpha(uint8_t a) { return Color{255, 255, 255, a}; }

// Known values are padded to two digits, so 7 prints as "07"; unknown ones show a grey question
// mark. `lead` puts a space before the label.
void DrawAttributeLine(const Font& small, int size, int x, int y, const char* label, int value, bool known,
                       bool lead) {
    char text[32];
    if (known) std::snprintf(text, sizeof text, lead ? " %s: %.2d" : "%s: %.2d", label, value);
    else std::snprintf(text, sizeof text, lead ? " %s: ?" : "%s: ?", label);
    DrawTextAligned(small, text, x, y, size, 1.0f, known ? kTargetingTextColour : kUnknownColour, 0, 0, 0);
}

// Shows the target's data as far as the party's lore reaches. For identifyLevel 10 the thresholds
// are 11, 12, 14 and 16, so a lore of 13 reveals Hit Points and element resistances but neither
// special resistances nor attributes. The name and the affliction icons do not depend on lore.
void DrawDetailBox(const BattleMonster& m, int x0, int y0) {
    const ActorDef* def = m.definition;
    const int32_t lore = GetMonsterLore();
    const bool knowsHp = lore >= GetLoreThreshold(LORE_HIT_POINTS, def->identifyLevel);
    const bool knowsElements = lore >= GetLoreThreshold(LORE_ELEMENTS, def->identifyLevel);
    const bool knowsSpecial = lore >= GetLoreThreshold(LORE_SPECIAL, def->identifyLevel);
    const bool knowsAttributes = lore >= GetLoreThreshold(LORE_ATTRIBUTES, def->identifyLevel);
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const int size = GameFontSize(FONT_5X7);
    const Font small = UsableFont(GetGameFont(FONT_3X6));
    const int smallSize = GameFontSize(FONT_3X6);
    char text[96];

    // One text buffer serves the name and the Hit Points, so the name has to be drawn before the
    // next snprintf overwrites it.
    DrawTextAligned(font, MonsterName(m, text, sizeof text), x0 + 164, y0 + 211, size, 1.0f, kTargetingTextColour, 1, 0, 0);
    if (const SpriteImage* portrait = GetLoadedGfxSprite(kMonsterPortraitGfx)) {
        DrawSpriteFrame(portrait, x0 + 224, y0 + 127, WHITE, def->iconFrame, 0, 0, 0.0f, 1.0f);
    }
    if (knowsHp) std::snprintf(text, sizeof text, "%s %d/%d", "HP", m.hitPoints, m.maxHitPoints);
    else std::snprintf(text, sizeof text, "%s ?/?", "HP");
    DrawTextAligned(font, text, x0 + 269, y0 + 37, size, 1.0f, kTargetingTextColour, 1, 0, 0);
    DrawRectOutline(x0 + 228, y0 + 47, 82, 4, kBarFrame);
    const int32_t percent = GetHealthPercent(m.hitPoints, m.maxHitPoints);
    // The bar sits inside the 82 x 4 frame with a border of one pixel. 45 of 60 Hit Points are 75
    // percent, which gives 60 of 80 pixels in green. Without enough lore the bar is grey at full
    // length, so it gives away nothing.
    DrawBar(x0 + 229, y0 + 48, knowsHp ? GetHealthBarLength(percent, 80) : 80, GetHealthBarColours(percent, knowsHp));

    DrawTextAligned(font, "Resistances", x0 + 269, y0 + 56, size, 1.0f, kTargetingTextColour, 1, 0, 0);
    for (int i = 0; i < kElementCount; ++i) {
        // An unknown resistance leaves the icon barely visible behind its question mark, and the
        // alpha does not depend on the true value.
        const uint8_t alpha = knowsElements ? GetResistanceIconAlpha(def->resistances[i]) : 10;
        if (const SpriteImage* icon = GetLoadedGfxSprite(kElementIconGfx[i])) {
            DrawSpriteFrame(icon, x0 + 226 + 17 * i, y0 + 68, Alpha(alpha), 0, 0, 0, 0.0f, 1.0f);
        }
        if (!knowsElements) DrawTextAligned(small, "?", x0 + 230 + 17 * i, y0 + 70, smallSize, 1.0f, kUnknownColour, 0, 0, 0);
    }
    const SpriteImage* states = GetGameScreenPicture(GSP_STATUS_ICONS);
    for (int j = 0; j < kSpecialResistanceCount && j < 5; ++j) {
        if (!knowsSpecial) {
            DrawTextAligned(small, "?", x0 + 232 + 17 * j, y0 + 85, smallSize, 1.0f, kUnknownColour, 0, 0, 0);
            continue;
        }
        // Special resistance j takes frame j + 1 of the same picture that the afflictions below
        // index directly with k, so it shares the icon of affliction j + 1.
        if (states) {
            DrawSpriteFrame(states, x0 + 226 + 17 * j, y0 + 82, Alpha(GetResistanceIconAlpha(def->specialResistances[j])),
                            j + 1, 0, 0, 0.0f, 1.0f);
        }
    }

    DrawTextAligned(font, "Attributes", x0 + 269, y0 + 100, size, 1.0f, kTargetingTextColour, 1, 0, 0);
    // The label numbers 0, 5, 4 and 2 do not follow the display order. Label and value have to be
    // changed together, or a figure appears under the wrong name.
    DrawAttributeLine(small, smallSize, x0 + 225, y0 + 110, GetAttributeLabel(0), def->strength, knowsAttributes, false);
    DrawAttributeLine(small, smallSize, x0 + 255, y0 + 110, GetAttributeLabel(5), def->speed, knowsAttributes, false);
    DrawAttributeLine(small, smallSize, x0 + 285, y0 + 110, GetAttributeLabel(4), def->accuracy, knowsAttributes, false);
    DrawAttributeLine(small, smallSize, x0 + 225, y0 + 118, GetAttributeLabel(2), def->defence, knowsAttributes, false);
    DrawAttributeLine(small, smallSize, x0 + 255, y0 + 118, "AC", def->armorClass, knowsAttributes, true);
    DrawAttributeLine(small, smallSize, x0 + 285, y0 + 118, "SK", def->skill, knowsAttributes, true);

    // Counts the active afflictions so that their icons close up to the left: with afflictions 1
    // and 4 active they stand at x0 + 228 and x0 + 245.
    int drawn = 0;
    for (int k = 0; k < kAfflictionCount; ++k) {
        const uint8_t counter = m.statusStrengths[k];
        if (counter == 0) continue;
        if (states) {
            DrawSpriteFrame(states, x0 + 228 + 17 * drawn, y0 + 188, Alpha(GetStateIconAlpha(counter)), k, 0, 0, 0.0f,
                            1.0f);
        }
        ++drawn;
    }
}

}  // namespace

void OpenTargetingPanel(int member) {
    // A hold left over from an earlier panel would otherwise count as a key release and close the
    // new one at once.
    gCloseKeyHeld = false;
    ResetMonsterSprites();
    // A value other than kNoChoice marks the panel as open. Within the panel, targets are set for
    // selectedMember, so `member` should be that same index.
    gBattleScreen.targetingMember = member;
}

// Handles the choice of a group first and then draws the lines, so a new choice is highlighted in
// the same frame. Input is ignored while another choice or the targeting panel is open; the lines
// are drawn regardless.
void RunBattleGroupList() {
    BattleScreenState& s = gBattleScreen;
    const int32_t panelY = gExploration.panelBackdropY;
    Character* c = SelectedMember();
    const bool choicesClosed = NoBattleChoiceOpen() && s.targetingMember == kNoChoice;
    if (IsPointerLive()) {
        const uint8_t row = HitTestGroupRow(GetPointerX(), GetPointerY());
        // The test is for a held button, so dragging over the list moves the choice along.
        // Choosing a line aims at the group, hence the single target is dropped.
        if (row != kNoGroupRow && c && IsMouseButtonDown(MOUSE_BUTTON_LEFT) && choicesClosed) {
            c->targetGroup = row;
            c->targetMonster = kNoTargetMonster;
        } else if (row != kNoGroupRow && c && IsMouseButtonReleased(MOUSE_BUTTON_RIGHT) && choicesClosed) {
            OpenTargetingPanel(s.selectedMember);
        }
    } else if (c && choicesClosed) {
        bool moved = false;
        if (IsKeyNavDownRepeat() || IsPadNavDownRepeat()) {
            // The limit of 2 keeps the next group within 0..3. The choice stops in front of a
            // group without a living monster and does not jump over it.
            if (c->targetGroup <= 2 && GroupHasLivingMonster(c->targetGroup + 1)) ++c->targetGroup;
            moved = true;
        } else if (IsKeyNavUpRepeat() || IsPadNavUpRepeat()) {
            if (c->targetGroup > 0) --c->targetGroup;
            moved = true;
        }
        if (moved) PressTargetGroupButton(s.selectedMember, c->targetGroup);
    }

    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const int size = GameFontSize(FONT_5X7);
    char line[96];
    char name[80];
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        const int n = CountPresentMonsters(g);
        // The group's first slot names it; a group whose first slot was emptied takes its first present one.
        int firstSlot = g * kMonsterGroupSize;
        for (int k = 0; k < kMonsterGroupSize && !gBattleMonsters[firstSlot].definition; ++k) {
            firstSlot = g * kMonsterGroupSize + k;
        }
        const BattleMonster& first = gBattleMonsters[firstSlot];
        // Catches groups with nobody present and the case where the search above ended on an empty
        // slot; MonsterName and the plural names need a definition.
        if (n <= 0 || !first.definition) continue;
        // Top and step must match the row constants of the hit test in targeting_rules.cpp. An
        // empty group leaves its place blank and the later lines do not move up, so line g stays
        // group g for the pointer.
        const int32_t y = panelY + 14 + 11 * g;
        if (c && c->targetGroup == g) {
            DrawRectangleRounded(Rectangle{190.0f, static_cast<float>(y), 258.0f, 9.0f}, 0.3f, 0, kGroupHighlight);
            if (IsPadActive() && s.targetingMember == kNoChoice) {
                if (s.groupGlyphClock < kGroupGlyphFirstPhase) DrawPadGlyphCell103(432, y - 4);
                else DrawPadGlyphCell101(432, y - 4);
            }
        }
        const ActorDef* def = first.definition;
        if (n == 1) {
            MonsterName(first, line, sizeof line);
        } else {
            // The first monster found speaks for the group: its identified flag decides which
            // plural name is shown.
            if (first.identified) std::snprintf(name, sizeof name, "%s", GetText(gLanguage, def->pluralKey));
            else std::snprintf(name, sizeof name, "?? %s ??", GetText(gLanguage, def->unidentifiedPluralKey));
            std::snprintf(line, sizeof line, "%s (%d)", name, n);
        }
        DrawTextAligned(font, line, kGroupLineX, y, size, 1.0f, kGroupListColour, 0, 0, 0);
    }
    if (IsPadActive()) s.groupGlyphClock = s.groupGlyphClock >= kGroupGlyphClockEnd ? 0 : s.groupGlyphClock + 1;
}

// Input of the open panel, in a fixed order: pointer, highlight animation, close button, close
// keys, then the direction and confirm keys. A negative targetingMember means closed.
void HandleMonsterTargeting() {
    BattleScreenState& s = gBattleScreen;
    if (s.targetingMember < 0) return;
    UiButton* close = gGameButtons.automapClose;
    if (IsPointerLive()) HandlePointer();
    if (s.highlightedMarker != kNoMarker) {
        // The animation advances one frame per two calls and stays at frame 4, which it reaches
        // after eight calls.
        if (++s.markerBlinkClock >= 2) {
            s.markerBlinkClock = 0;
            if (s.markerBlinkFrame < 4) ++s.markerBlinkFrame;
        }
    }
    if (close) {
        // The button is shared with the automap, so its position is set anew before it is
        // hit-tested here and before it is drawn in DrawMonsterInfoPanel.
        close->x = kCloseX;
        close->y = kCloseY;
        if (IsPointerLive()) UpdateUiButton(close);
        if (close->state == BUTTON_CLICKED) {
            // The click is used up here, since a state left at BUTTON_CLICKED would close the
            // panel again the next time it opens.
            close->state = BUTTON_NORMAL;
            s.targetingMember = kNoChoice;
            return;
        }
    }
    HandleCloseKeys(close);
    // HandleCloseKeys may just have closed the panel, so the member is tested again before the
    // keys can change a target.
    if (s.targetingMember != kNoChoice && !IsPointerLive()) HandleKeys();
}

// Draws the parchment, the markers and the target's detail box. It also advances each drawn
// marker's fade by one step, so it should run once per frame.
void DrawMonsterInfoPanel() {
    BattleScreenState& s = gBattleScreen;
    if (s.targetingMember < 0) return;
    const SpriteImage* panel = GetTargetingPanelPicture();
    // Without the picture a nominal size still gives the origin, since the detail box is placed
    // relative to it.
    const int32_t width = panel ? panel->texture.width : NominalPictureWidth("gfx-scroll-battle.png");
    const int32_t height = panel ? panel->texture.height : NominalPictureHeight("gfx-scroll-battle.png");
    const int32_t x0 = kBattleViewX + kBattleViewWidth / 2 - width / 2;
    const int32_t y0 = kBattleViewY + kBattleViewHeight / 2 - height / 2;
    if (panel) DrawSpriteFrame(panel, x0, y0, WHITE, 0, 0, 0, 0.0f, 1.0f);

    const Character* c = SelectedMember();
    const uint8_t target = c ? c->targetMonster : kNoTargetMonster;
    const int32_t lore = GetMonsterLore();
    const SpriteImage* icons = GetLoadedGfxSprite(kMonsterIconGfx);
    const SpriteImage* stateMarker = GetLoadedGfxSprite(kStateMarkerGfx);
    const SpriteImage* selectMarker = GetLoadedGfxSprite(kSelectMarkerGfx);
    for (int i = 0; i < kBattleMonsterCount && IsMarkerUsed(i); ++i) {
        MonsterMarker& marker = gBattleState.markers[i];
        const BattleMonster& m = gBattleMonsters[marker.monster % kBattleMonsterCount];
        const ActorDef* def = m.definition;
        // Without a definition or an icon the monster gets neither a marker nor, as the target, a
        // detail box.
        if (!def || def->iconFrame < 0) continue;
        const int x = marker.x;
        const int y = marker.y;
        // The new alpha is stored in the marker, because the next step of the fade starts from it.
        marker.alpha = StepMarkerAlpha(marker.alpha, marker.monster == target, marker.monster == s.hoveredMonster);
        if (icons) DrawSpriteFrame(icons, x - 2, y - 2, Alpha(marker.alpha), def->iconFrame, 0, 0, 0.0f, 1.0f);
        DrawRectOutline(x - 1, y - 5, 26, 4, kBarFrame);
        // The threshold depends on the monster's own level, so with the same lore one marker can
        // show its health while another stays grey.
        const bool known = lore >= GetLoreThreshold(LORE_HIT_POINTS, def->identifyLevel);
        const int32_t percent = GetHealthPercent(m.hitPoints, m.maxHitPoints);
        DrawBar(x, y - 4, known ? GetHealthBarLength(percent, 24) : 24, GetHealthBarColours(percent, known));
        bool afflicted = false;
        for (int k = 0; k < kAfflictionCount; ++k) afflicted = afflicted || m.statusStrengths[k] != 0;
        if (afflicted && stateMarker) DrawSpriteFrame(stateMarker, x - 1, y - 1, WHITE, 0, 0, 0, 0.0f, 1.0f);
        if (i == s.highlightedMarker && selectMarker) {
            DrawSpriteFrame(selectMarker, x - 1, y - 1, WHITE, s.markerBlinkFrame, 0, 0, 0.0f, 1.0f);
        }
        // The box belongs to the chosen target, not to the hovered monster. It is drawn within the
        // loop, so later markers lie above it where they overlap.
        if (marker.monster == target) DrawDetailBox(m, x0, y0);
    }
    if (UiButton* close = gGameButtons.automapClose) {
        close->x = kCloseX;
        close->y = kCloseY;
        DrawUiButton(close, 255, 0);
    }
}

void RunTargetingPanel() {
    // Input goes first so that the drawing shows its result: a new target gets its box in the same
    // frame, and a panel just closed is no longer drawn.
    HandleMonsterTargeting();
    DrawMonsterInfoPanel();
}

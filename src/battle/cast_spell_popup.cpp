// The spell window over the screen centre: the two pages, the selected spell's text, the power bar and
// Select.
#include "battle/cast_spell_popup.h"

#include <cstdio>

#include "assets/fonts.h"
#include "assets/sprite.h"
#include "battle/battle_screen_state.h"
#include "battle/cast_spell_rules.h"
#include "battle/orders_panel.h"
#include "battle/spell_casting.h"
#include "content/game_types.h"
#include "content/spells.h"
#include "core/input.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "party/battle_orders.h"
#include "party/creation_sheet.h"
#include "party/party.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"

SpellWindowOrigin gSpellWindowOrigin;

namespace {

constexpr Color kBrown = kSpellWindowBrown;
constexpr Color kLightBrown = kSpellWindowLightBrown;
constexpr const char* kUncastableGlyphs = "*?+#&%?*%#*+";
constexpr int kRowStep = 15;
constexpr int kDescriptionWidth = 120;
constexpr int kFadeEnd = 80;

bool gOutsideBattle = false;
// Frames a pad or keyboard press of Select has been seen, for the release that clicks it.
bool gSelectHeld = false;

bool IsPadActive() { return gInput.device == INPUT_GAMEPAD && !gInput.cursor.active; }

int BookPicture(uint8_t profession) {
    switch (profession) {
        case CLASS_KNIGHT:
        case CLASS_PRIEST: return GSP_BOOK_PRIEST;
        case CLASS_NINJA:
        case CLASS_ALCHEMIST: return GSP_BOOK_ALCHEMIST;
        case CLASS_SAMURAI:
        case CLASS_MAGE: return GSP_BOOK_MAGE;
        default: return -1;
    }
}

int PowerBarPicture(uint8_t profession) {
    switch (profession) {
        case CLASS_KNIGHT:
        case CLASS_PRIEST: return GSP_POWER_PRIEST;
        case CLASS_NINJA:
        case CLASS_ALCHEMIST: return GSP_POWER_ALCHEMIST;
        default: return GSP_POWER_MAGE;
    }
}

void DrawPicture(int picture, int x, int y, int frame, uint8_t alpha) {
    if (const SpriteImage* p = GetGameScreenPicture(picture)) {
        DrawSpriteFrame(p, x, y, Color{255, 255, 255, alpha}, frame, 0, 0, 0.0f, 1.0f);
    }
}

struct Page {
    int32_t (&entries)[kSpellbookRows];
    int8_t& cursor;
    int32_t& chosen;
    int32_t& previous;
    uint8_t& fade;
    UiButton* (&buttons)[kSpellRowsPerPage];
    int firstLevel;
    bool right;
};

void ResetEntryButtons() {
    for (UiButton* b : gGameButtons.spellRowsLeft) {
        if (b) b->state = BUTTON_NORMAL;
    }
    for (UiButton* b : gGameButtons.spellRowsRight) {
        if (b) b->state = BUTTON_NORMAL;
    }
}

void Select(Page& page, Page& other, int32_t spellId) {
    if (spellId == page.chosen) return;
    page.previous = page.chosen;
    other.previous = other.chosen;
    other.chosen = 0;
    page.fade = 0;
    page.chosen = spellId;
}

void DrawRows(Character* member, Page& page, Page& other, int32_t x, int32_t y) {
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const int size = GameFontSize(FONT_5X7);
    const SpriteImage* icons = GetGameScreenPicture(GSP_SPELL_ICONS_SMALL);
    int32_t rows[kSpellbookRows];
    const int count = ListSpellbookBand(member, page.firstLevel, page.firstLevel + 4, rows);
    const int textX = page.right ? x + 276 : x + 38;
    for (int r = 0; r < count; ++r) {
        const SpellDef* spell = gSpellTable[rows[r]];
        const int rowY = y + 38 + kRowStep * r;
        if (GetKnowledgeSkill(member, spell->school) < spell->requiredSkill) {
            DrawTextAligned(font, kUncastableGlyphs, textX, rowY, size, 1.0f, kLightBrown, 0, 0, page.right);
            continue;
        }
        const bool known = KnowsSpell(member, spell->id);
        if (UiButton* b = page.buttons[r]) {
            b->x = page.right ? x + 171 : x + 23;
            b->y = y + 36 + kRowStep * r;
            if (IsPointerLive()) UpdateUiButton(b);
            if (b->state == BUTTON_PRESSED) Select(page, other, spell->id);
            if (page.chosen == spell->id) b->state = BUTTON_PRESSED;
            DrawUiButton(b, 255, 0);
            if (b->state == BUTTON_PRESSED && IsPadActive()) {
                DrawPadGlyphCell99(page.right ? b->x + b->width : b->x - 15, b->y - 2);
            }
            if (known && icons && !page.right) DrawSpriteFrame(icons, b->x + 1, b->y + 1, WHITE, spell->id, 0, 0, 0.0f, 1.0f);
        }
        if (known && icons && page.right) {
            DrawSpriteFrame(icons, x + 281, y + 37 + kRowStep * r, WHITE, spell->id, 0, 0, 0.0f, 1.0f);
        }
        DrawTextAligned(font, spell->name, textX, rowY, size, 1.0f, known ? kBrown : kLightBrown, 0, 0, page.right);
    }
}

void DrawDescription(const SpellDef* spell, int32_t centreX, int32_t textX, int32_t y, uint8_t alpha) {
    if (!spell) return;
    const Color ink{kBrown.r, kBrown.g, kBrown.b, alpha};
    DrawTextAligned(UsableFont(GetGameFont(FONT_5X7)), spell->name, centreX, y + 127, GameFontSize(FONT_5X7), 1.0f, ink,
                    1, 0, 0);
    SplitWords(spell->description ? spell->description : "");
    DrawWrappedWords(UsableFont(GetGameFont(FONT_3X6)), textX, y + 138, kDescriptionWidth, GameFontSize(FONT_3X6), 1,
                     ink);
}

bool PlaceAndClick(UiButton* b, int32_t x, int32_t y, bool hitTest) {
    if (!b) return false;
    b->x = x;
    b->y = y;
    if (hitTest && IsPointerLive()) UpdateUiButton(b);
    DrawUiButton(b, 255, 0);
    if (b->state != BUTTON_CLICKED) return false;
    b->state = BUTTON_NORMAL;
    return true;
}

void MoveHighlight(SpellNavDirection direction) {
    SpellbookState& s = gSpellbook;
    // A highlight left on a row that cannot be cast here (another book, another page) counts as none.
    const auto live = [](int8_t cursor, const int32_t (&entries)[kSpellbookRows]) {
        return cursor >= 0 && cursor < kSpellbookRows && entries[cursor] != -1 ? cursor : int8_t{-1};
    };
    const int8_t leftRow = live(s.leftCursor, s.left);
    const int8_t rightRow = live(s.rightCursor, s.right);
    const SpellHighlight from{static_cast<int8_t>(rightRow >= 0 ? 1 : 0), rightRow >= 0 ? rightRow : leftRow};
    const SpellHighlight to = StepSpellHighlight(from, direction, s.left, s.right);
    if (to.row < 0) return;
    s.chosenLeft = s.chosenRight = -1;
    ResetEntryButtons();
    if (to.page == 1) {
        s.rightCursor = to.row;
        s.leftCursor = -1;
        if (UiButton* b = gGameButtons.spellRowsRight[to.row]) b->state = BUTTON_PRESSED;
    } else {
        s.leftCursor = to.row;
        s.rightCursor = -1;
        if (UiButton* b = gGameButtons.spellRowsLeft[to.row]) b->state = BUTTON_PRESSED;
    }
}

void TurnPage(Character* member, int step) {
    gSpellbook.page = static_cast<uint8_t>(gSpellbook.page + step);
    FillSpellbookPages(member);
}

// A bumper or its key presses the page button and its release turns the page.
bool HeldThenReleased(UiButton* b, bool held, bool released) {
    if (!b) return released;
    if (held) b->state = BUTTON_PRESSED;
    if (released && b->state == BUTTON_PRESSED) {
        b->state = BUTTON_NORMAL;
        return true;
    }
    return false;
}

void CloseFromBattle() {
    const int m = gBattleScreen.spellPopupMember;
    RestoreMemberOrder(m);
    gBattleScreen.spellPopupMember = kNoChoice;
}

void SelectSpell(Character* member, int memberIndex, const SpellDef* spell) {
    if (!gOutsideBattle) {
        if (spell && spell->id > 0) {
            member->battleOrder = ORDER_CAST_SPELL;
            member->orderArgument = spell->id;
            if (spell->kind == SPELL_SUPPORT) gBattleScreen.fortifyMember = memberIndex;
        }
        gBattleScreen.spellPopupMember = kNoChoice;
        return;
    }
    gExploration.chosenSpell = spell;
    if (spell && spell->kind == SPELL_SUPPORT) {
        gExploration.castStage = CAST_STAGE_TARGET;
        return;
    }
    gExploration.castPopupOpen = 0;
    gExploration.castStage = CAST_STAGE_SPELL;
    CastSpell(memberIndex, -1, spell, member->powerLevel);
}

int MemberIndex() {
    return gOutsideBattle ? gExploration.casterIndex : gBattleScreen.spellPopupMember;
}

}  // namespace

Character* GetSpellPopupMember() {
    const int m = MemberIndex();
    return m >= 0 && m < kPartySize ? gParty.members[m] : nullptr;
}

void DrawSpellList(Character* member, int32_t x, int32_t y) {
    SpellbookState& s = gSpellbook;
    if (s.page < 1 || s.page > kSpellbookPages) {  // a state never shown yet: the first pages
        s.page = 1;
        FillSpellbookPages(member);
    }
    const int p = s.page;
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const int size = GameFontSize(FONT_5X7);
    char title[64];
    std::snprintf(title, sizeof title, GetText(gLanguage, "spellsLvlTXT"), 10 * p - 9, 10 * p - 5);
    DrawTextAligned(font, title, x + 84, y + 24, size, 1.0f, kBrown, 1, 0, 0);
    std::snprintf(title, sizeof title, GetText(gLanguage, "spellsLvlTXT"), 10 * p - 4, 10 * p);
    DrawTextAligned(font, title, x + 231, y + 24, size, 1.0f, kBrown, 1, 0, 0);

    Page left{s.left, s.leftCursor, s.chosenLeft, s.previousLeft, s.leftFade, gGameButtons.spellRowsLeft,
              SpellbookLeftFirstLevel(p), false};
    Page right{s.right, s.rightCursor, s.chosenRight, s.previousRight, s.rightFade, gGameButtons.spellRowsRight,
               SpellbookRightFirstLevel(p), true};
    DrawRows(member, left, right, x, y);
    DrawRows(member, right, left, x, y);

    // The left page's text shows at once; the right page's earlier choice fades out under the new one.
    s.leftFade = kFadeEnd;
    if (s.chosenLeft > 0) DrawDescription(FindSpellDef(s.chosenLeft), x + 80, x + 20, y, 255);
    if (s.rightFade < kFadeEnd) {
        ++s.rightFade;
        if (s.previousRight > 0 && s.rightFade < kFadeEnd) {
            DrawDescription(FindSpellDef(s.previousRight), x + 232, x + 172, y,
                            static_cast<uint8_t>(255 - 3 * s.rightFade));
        }
    }
    if (s.chosenRight > 0) DrawDescription(FindSpellDef(s.chosenRight), x + 232, x + 172, y, 255);

    UiButton* close = gGameButtons.spellbookClose;
    UiButton* previous = gGameButtons.spellbookPrevious;
    UiButton* next = gGameButtons.spellbookNext;
    bool closeClicked = PlaceAndClick(close, x + 290, y + 8, true);
    const bool previousClicked = PlaceAndClick(previous, x + 14, y + 177, true);
    const bool nextClicked = PlaceAndClick(next, x + 283, y + 177, true);
    if (IsPointerLive()) {
        if (nextClicked && p < kSpellbookPages) TurnPage(member, 1);
        else if (previousClicked && p > 1) TurnPage(member, -1);
    } else {
        if (IsKeyNavRightRepeat() || IsPadNavRightRepeat()) MoveHighlight(SPELL_NAV_RIGHT);
        else if (IsKeyNavLeftRepeat() || IsPadNavLeftRepeat()) MoveHighlight(SPELL_NAV_LEFT);
        else if (IsKeyNavDownRepeat() || IsPadNavDownRepeat()) MoveHighlight(SPELL_NAV_DOWN);
        else if (IsKeyNavUpRepeat() || IsPadNavUpRepeat()) MoveHighlight(SPELL_NAV_UP);
        const bool nextHeld = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1) || IsKeyDown(KEY_PAGE_DOWN);
        const bool nextReleased =
            IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1) || IsKeyReleased(KEY_PAGE_DOWN);
        const bool previousHeld = IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1) || IsKeyDown(KEY_PAGE_UP);
        const bool previousReleased =
            IsGamepadButtonReleased(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1) || IsKeyReleased(KEY_PAGE_UP);
        if (p < kSpellbookPages && HeldThenReleased(next, nextHeld, nextReleased)) TurnPage(member, 1);
        else if (p > 1 && HeldThenReleased(previous, previousHeld, previousReleased)) TurnPage(member, -1);
        if (close) {
            if (IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) close->state = BUTTON_PRESSED;
            else if (IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) && close->state == BUTTON_PRESSED) {
                closeClicked = true;
                close->state = BUTTON_NORMAL;
            }
        }
    }
    if (closeClicked) {
        // Outside battle the host cancels the cast flow on the click.
        if (gOutsideBattle) {
            if (close) close->state = BUTTON_CLICKED;
        } else {
            CloseFromBattle();
        }
    }
}

void DrawSpellWindow() {
    Character* member = GetSpellPopupMember();
    if (!member) return;
    const int picture = BookPicture(member->characterClass);
    if (picture < 0 || !GetSpellbookPictureName(member->characterClass)) return;
    const SpriteImage* book = GetGameScreenPicture(picture);
    const int32_t width = book ? book->texture.width : kSpellbookWidth;
    const int32_t height = book ? book->texture.height : kSpellbookHeight;
    const int32_t x = 320 - width / 2;
    const int32_t y = 180 - height / 2 - 8;
    gSpellWindowOrigin = {x, y};
    if (book) DrawSpriteFrame(book, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    DrawSpellList(member, x, y);
    if (IsPadActive()) {
        const UiButton* previous = gGameButtons.spellbookPrevious;
        const UiButton* next = gGameButtons.spellbookNext;
        if (gSpellbook.page > 1) DrawPadGlyphLeftBumper(x + 1, y + 186, previous && previous->state == BUTTON_PRESSED);
        if (gSpellbook.page < kSpellbookPages) {
            DrawPadGlyphRightBumper(x + 298, y + 186, next && next->state == BUTTON_PRESSED);
        }
    }
}

void RunCastSpellPopup(bool outsideBattle) {
    gOutsideBattle = outsideBattle;
    Character* member = GetSpellPopupMember();
    if (!member) return;
    const int memberIndex = MemberIndex();
    member->powerLevel = SanitizePowerLevel(member->powerLevel);
    const int picture = BookPicture(member->characterClass);
    if (picture < 0) return;  // a profession without a book sees no window
    const SpriteImage* book = GetGameScreenPicture(picture);
    const int32_t width = book ? book->texture.width : kSpellbookWidth;
    const int32_t height = book ? book->texture.height : kSpellbookHeight;
    const int32_t bx = 320 - width / 2;
    const int32_t by = 180 - height / 2 - 8;
    DrawPicture(GSP_SPELLBOOK_TITLE, bx + 82, by - 13, 0, 255);
    DrawSpellWindow();
    if (GetSpellPopupMember() != member) return;
    const int32_t x = gSpellWindowOrigin.x;
    const int32_t y = gSpellWindowOrigin.y;
    DrawPicture(GSP_POWER_BASE, x + 15, y + 207, 0, 255);
    char text[48];
    std::snprintf(text, sizeof text, GetText(gLanguage, "powerlevelInfoTXT"), member->powerLevel);
    DrawTextAligned(UsableFont(GetGameFont(FONT_3X6)), text, x + 25, y + 213, GameFontSize(FONT_3X6), 1.0f, kPowerLevelColour, 0,
                    0, 0);
    if (gBattleScreen.spellPopupMember == kNoChoice && !outsideBattle) return;  // closed by its close button

    const int32_t spellId = gSpellbook.chosenRight > 0 ? gSpellbook.chosenRight : gSpellbook.chosenLeft;
    const bool leftReady = gSpellbook.chosenLeft > 0 && KnowsSpell(member, gSpellbook.chosenLeft);
    const bool rightReady = gSpellbook.chosenRight > 0 && KnowsSpell(member, gSpellbook.chosenRight);
    if (!leftReady && !rightReady) {
        gSelectHeld = false;
        return;
    }
    const SpellDef* spell = FindSpellDef(spellId);

    UiButton* select = gGameButtons.castSelect;
    bool clicked = false;
    if (select) {
        select->x = x + 201;
        select->y = y + 209;
    }
    if (IsPointerLive()) {
        if (select) UpdateUiButton(select);
        clicked = select && select->state == BUTTON_CLICKED;
    } else {
        const bool held = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) || IsKeyDown(KEY_ENTER) ||
                          IsKeyDown(KEY_KP_ENTER) || IsKeyDown(KEY_COMMA);
        if (held) {
            gSelectHeld = true;
            if (select) select->state = BUTTON_PRESSED;
        } else if (gSelectHeld) {
            gSelectHeld = false;
            clicked = true;
        }
    }
    if (select) DrawUiButton(select, 255, 0);
    if (clicked) {
        if (select) select->state = BUTTON_NORMAL;
        SelectSpell(member, memberIndex, spell);
        return;
    }

    const int32_t most = GetMaxPowerLevel(member, spell);
    if (member->powerLevel > most) member->powerLevel = static_cast<uint8_t>(most);
    const int32_t px = GetPointerX() - x;
    const int32_t py = GetPointerY() - y;
    const bool dragging = IsMouseButtonDown(MOUSE_BUTTON_LEFT) ||
                          (gInput.cursor.active &&
                           (IsKeyDown(KEY_COMMA) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)));
    if (dragging && IsOnPowerBar(px, py)) {
        const int32_t level = GetPowerLevelFromBar(px);
        member->powerLevel = static_cast<uint8_t>(level < most ? level : most);
    }
    if (!IsMouseActiveDevice() && !gInput.cursor.active) {
        if (IsPadLeftTriggerRepeat() && member->powerLevel > 1) --member->powerLevel;
        if (IsPadRightTriggerRepeat() && member->powerLevel < most) ++member->powerLevel;
        for (int k = 1; k <= kMaxPowerLevel; ++k) {
            if (IsKeyPressed(KEY_ZERO + k) && k <= most) member->powerLevel = static_cast<uint8_t>(k);
        }
    }
    if (most < kMaxPowerLevel) DrawPicture(GSP_POWER_DISABLED, x + 83, y + 211, most, 255);
    DrawPicture(PowerBarPicture(member->characterClass), x + 83, y + 211, member->powerLevel - 1, 255);
    if (IsPadActive()) {
        const SpriteImage* base = GetGameScreenPicture(GSP_POWER_BASE);
        DrawPadGlyphLeftTrigger(x + 70, y + 219, IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_2));
        DrawPadGlyphRightTrigger(x + (base ? base->texture.width : 0) + 9, y + 219,
                                 IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2));
        if (select) {
            DrawPadGlyphFaceDown(select->x + select->width - 4, select->y + 2,
                                 IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
        }
    }
}

// The spellbook pages: the lists of each page, the cursor walks, and drawing with the page buttons.
#include "party/spellbook.h"

#include <cstdio>

#include "assets/fonts.h"
#include "content/spells.h"
#include "core/input.h"
#include "core/text_table.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"

// Keeps the state of the spellbook and draws its two open pages, handling choice, learning and
// page turning while it draws. gSpellbook holds the state and gSpellbookWidgets the buttons and
// pictures; the drawing helpers reach one page's part of both through PageRefs. ListSpellbookBand
// decides the rows of a page for both FillSpellbookPages and DrawSpellRows, so entry r, button r
// and drawn row r mean the same spell. OpenSpellbookOf fills the entries, and DrawSpellbook then
// expects one call a frame.
SpellbookState gSpellbook;
SpellbookWidgets gSpellbookWidgets;

namespace {

constexpr int kRowStep = 15;
constexpr int kDescriptionWidth = 120;
constexpr const char* kUnknownGlyphs = "*?+#&%?*%#*+";

// Where one page's parts stand, relative to the book's corner.
struct PageLayout {
    int buttonX, textX;
    uint8_t rightAligned;
    int iconX, titleX;
    int nameCentreX, descriptionX;
    int learnX, markerX;
};
constexpr PageLayout kLeftPage{23, 38, 0, 25, 84, 80, 20, 102, 132};
constexpr PageLayout kRightPage{171, 276, 1, 281, 231, 232, 172, 172, 202};
constexpr int kLearnY = 170;
constexpr int kMarkerY = 164;

// One page's part of the state.
struct PageRefs {
    int32_t (&entries)[kSpellbookRows];
    int8_t& cursor;
    int32_t& chosen;
    int32_t& previous;
    uint8_t& fade;
    UiButton* (&buttons)[kSpellbookRows];
    UiButton*& learn;
};

int SchoolSkill(const Character* c, const SpellDef* spell) { return GetKnowledgeSkill(c, spell->school); }

void ResetSpellButtons() {
    for (UiButton* b : gSpellbookWidgets.left) {
        if (b) b->state = BUTTON_NORMAL;
    }
    for (UiButton* b : gSpellbookWidgets.right) {
        if (b) b->state = BUTTON_NORMAL;
    }
}

void Choose(PageRefs& page, int32_t spellId) {
    // A button that stays down leads here again and again; without this test the fade would
    // restart each time and the previous choice would be lost.
    if (spellId == page.chosen) return;
    page.previous = page.chosen;
    page.chosen = spellId;
    page.fade = 0;
}

void DrawSpellRows(Character* c, PageRefs& page, const PageLayout& at, int x, int y, int first) {
    const Font font = GetGameFont(FONT_5X7);
    const int size = GameFontSize(FONT_5X7);
    int32_t rows[kSpellbookRows];
    const int count = ListSpellbookBand(c, first, first + 4, rows);
    for (int r = 0; r < count; ++r) {
        const SpellDef* spell = gSpellTable[rows[r]];
        const int rowY = y + 38 + kRowStep * r;
        // A listed spell has a skill above 0, but it may still be below what the spell asks. Such
        // a row keeps its place with masked text and gets no button, so it can't be chosen here.
        if (SchoolSkill(c, spell) < spell->requiredSkill) {
            DrawTextAligned(font, kUnknownGlyphs, x + at.textX, rowY, size, 1.0f, kSpellbookDimText, 0, 0,
                            at.rightAligned);
            continue;
        }
        UiButton* b = page.buttons[r];
        if (b) {
            b->x = x + at.buttonX;
            b->y = y + 36 + kRowStep * r;
            if (IsPointerLive()) UpdateUiButton(b);
            if (b->state == BUTTON_PRESSED) Choose(page, spell->id);
            // The pressed state also marks the current choice, so the chosen spell's button is set
            // back to it after the update.
            if (page.chosen == spell->id) b->state = BUTTON_PRESSED;
            DrawUiButton(b, 255, 0);
            if (b->state == BUTTON_PRESSED && gInput.device == INPUT_GAMEPAD && !gInput.cursor.active) {
                DrawPadGlyphFaceDown(b->x - 15, b->y - 2, 1);
            }
        }
        // A spell not yet known is dimmed and has no icon, yet its button works, since it must be
        // chosen before it can be learned.
        const bool known = KnowsSpell(c, spell->id);
        if (known && gSpellbookWidgets.icons) {
            DrawSpriteFrame(gSpellbookWidgets.icons, x + at.iconX, y + 37 + kRowStep * r, WHITE, spell->id, 0, 0,
                            0.0f, 1.0f);
        }
        const Color ink = known ? kSpellbookText : kSpellbookDimText;
        DrawTextAligned(font, spell->name, x + at.textX, rowY, size, 1.0f, ink, 0, 0, at.rightAligned);
    }
}

void DrawChosenSpell(Character* c, PageRefs& page, const PageLayout& at, int x, int y) {
    if (page.chosen < 0) return;
    if (page.fade < kSpellbookFadeFrames) ++page.fade;
    const SpellDef* spell = FindSpellDef(page.chosen);
    if (!spell) return;
    DrawTextAligned(GetGameFont(FONT_5X7), spell->name, x + at.nameCentreX, y + 127, GameFontSize(FONT_5X7), 1.0f,
                    kSpellbookText, 1, 0, 0);
    // Must come before DrawWrappedWords, which is given no text and works on the words split last.
    SplitWords(spell->description ? spell->description : "");
    DrawWrappedWords(GetGameFont(FONT_3X6), x + at.descriptionX, y + 138, kDescriptionWidth, GameFontSize(FONT_3X6), 1,
                     kSpellbookText);
    // The spell chosen before is drawn fully transparent: nothing to draw.
    if (KnowsSpell(c, spell->id) || c->spellPoints == 0 || !page.learn) return;
    UiButton* learn = page.learn;
    learn->x = x + at.learnX;
    learn->y = y + kLearnY;
    if (IsPointerLive()) UpdateUiButton(learn);
    DrawUiButton(learn, 255, 0);
    // Shows pictures 0 to 10 for four ticks each, a loop of 44: tick 43 gives 10 and tick 44 gives
    // 0 again.
    DrawFireCircleMarker(x + at.markerX, y + kMarkerY, static_cast<uint8_t>(gSpellbook.markerTick / 4 % 11));
    if (gInput.device == INPUT_GAMEPAD && !gInput.cursor.active) {
        DrawPadGlyphFaceUp(learn->x + learn->width + 2, learn->y + 2, learn->state == BUTTON_PRESSED);
    }
    if (learn->state != BUTTON_CLICKED) return;
    learn->state = BUTTON_NORMAL;
    LearnSpell(c, spell->id);
    // The point goes even when the list of known spells is full.
    --c->spellPoints;
}

// Places, updates and draws a button, and reports a click once by setting the state back to
// normal. Drawing happens inside, so a button whose call is skipped is also not drawn in that
// frame.
bool ClickedAt(UiButton* b, int x, int y) {
    if (!b) return false;
    b->x = x;
    b->y = y;
    if (IsPointerLive()) UpdateUiButton(b);
    DrawUiButton(b, 255, 0);
    if (b->state != BUTTON_CLICKED) return false;
    b->state = BUTTON_NORMAL;
    return true;
}

}  // namespace

void ClearSpellbookState() {
    gSpellbook = SpellbookState{};
    gSpellbook.page = 1;
    // 0 is a real row and table index, so the marks for none must be set to -1 after the zeroing.
    for (int32_t& e : gSpellbook.left) e = -1;
    for (int32_t& e : gSpellbook.right) e = -1;
    gSpellbook.leftCursor = gSpellbook.rightCursor = -1;
    gSpellbook.chosenLeft = gSpellbook.chosenRight = -1;
    gSpellbook.previousLeft = gSpellbook.previousRight = -1;
}

// A page covers ten levels, five a side: page 1 has 1 to 5 and 6 to 10, page 3 has 21 to 25 and 26
// to 30.
int SpellbookLeftFirstLevel(int page) { return 10 * page - 9; }
int SpellbookRightFirstLevel(int page) { return 10 * page - 4; }

// Writes table indices in table order and stops at kSpellbookRows; later matches are dropped. Only
// the first places of rows are set, so callers mustn't read beyond the returned count.
int ListSpellbookBand(const Character* character, int firstLevel, int lastLevel, int32_t (&rows)[kSpellbookRows]) {
    int count = 0;
    for (int i = 0; i < kSpellTableSize && count < kSpellbookRows; ++i) {
        const SpellDef* spell = gSpellTable[i];
        if (!spell || spell->level < firstLevel || spell->level > lastLevel) continue;
        if (SchoolSkill(character, spell) == 0) continue;
        rows[count++] = i;
    }
    return count;
}

void FillSpellbookPages(const Character* character) {
    const int firsts[2] = {SpellbookLeftFirstLevel(gSpellbook.page), SpellbookRightFirstLevel(gSpellbook.page)};
    int32_t* pages[2] = {gSpellbook.left, gSpellbook.right};
    for (int p = 0; p < 2; ++p) {
        for (int r = 0; r < kSpellbookRows; ++r) pages[p][r] = -1;
        if (!character) continue;
        int32_t rows[kSpellbookRows];
        const int count = ListSpellbookBand(character, firsts[p], firsts[p] + 4, rows);
        for (int r = 0; r < count; ++r) {
            const SpellDef* spell = gSpellTable[rows[r]];
            // A spell still too hard leaves -1 in its own row instead of closing the gap: with the
            // second of three too hard, only rows 0 and 2 are filled. That keeps entries and
            // buttons in step.
            if (SchoolSkill(character, spell) >= spell->requiredSkill) pages[p][r] = rows[r];
        }
    }
}

void OpenSpellbookOf(const Character* character) {
    gSpellbook.open = 1;
    gSpellbook.page = 1;
    FillSpellbookPages(character);
}

// From no cursor it gives the first filled row, otherwise the next one with wrapping: with rows 0
// and 2 filled, 0 leads to 2 and 2 back to 0. The search ends at the cursor, so a lone entry gives
// its own row.
uint8_t NextSpellbookEntry(const int32_t (&entries)[kSpellbookRows], int cursor) {
    const bool none = cursor < 0 || cursor >= kSpellbookRows;
    if (none) {
        for (int i = 0; i < kSpellbookRows; ++i) {
            if (entries[i] != -1) return static_cast<uint8_t>(i);
        }
        return kNoSpellbookEntry;
    }
    int i = cursor == kSpellbookRows - 1 ? 0 : cursor + 1;
    while (i != cursor && entries[i] == -1) i = (i + 1) % kSpellbookRows;
    return static_cast<uint8_t>(i);
}

// Walks the other way, from no cursor starting at the last row. The loop adds kSpellbookRows - 1
// instead of taking 1 away, so stepping back from row 0 can't give a negative index.
uint8_t PrevSpellbookEntry(const int32_t (&entries)[kSpellbookRows], int cursor) {
    const bool none = cursor < 0 || cursor >= kSpellbookRows;
    if (none) {
        for (int i = kSpellbookRows - 1; i >= 0; --i) {
            if (entries[i] != -1) return static_cast<uint8_t>(i);
        }
        return kNoSpellbookEntry;
    }
    int i = cursor == 0 ? kSpellbookRows - 1 : cursor - 1;
    while (i != cursor && entries[i] == -1) i = (i + kSpellbookRows - 1) % kSpellbookRows;
    return static_cast<uint8_t>(i);
}

uint8_t NextLeftSpellbookEntry() { return NextSpellbookEntry(gSpellbook.left, gSpellbook.leftCursor); }
uint8_t NextRightSpellbookEntry() { return NextSpellbookEntry(gSpellbook.right, gSpellbook.rightCursor); }
uint8_t PrevLeftSpellbookEntry() { return PrevSpellbookEntry(gSpellbook.left, gSpellbook.leftCursor); }
uint8_t PrevRightSpellbookEntry() { return PrevSpellbookEntry(gSpellbook.right, gSpellbook.rightCursor); }

int8_t SpellbookCursorOf(uint8_t entry) { return entry < kSpellbookRows ? static_cast<int8_t>(entry) : -1; }

void ResetSpellbookPages() {
    gSpellbook.chosenLeft = gSpellbook.chosenRight = -1;
    ResetSpellButtons();
}

int DrawSpellbook(Character* character, int x, int y) {
    SpellbookState& s = gSpellbook;
    SpellbookWidgets& w = gSpellbookWidgets;
    ++s.markerTick;
    if (s.leftCursor < 0 && s.rightCursor < 0) {
        // Without a choosable spell on the left the choices stay, so a right-page choice is not undone every frame.
        const int8_t first = SpellbookCursorOf(NextLeftSpellbookEntry());
        if (first >= 0) {
            s.leftCursor = first;
            ResetSpellbookPages();
            // The choice itself is left to DrawSpellRows, which picks the spell of a button it
            // finds pressed.
            if (w.left[first]) w.left[first]->state = BUTTON_PRESSED;
        }
    }
    const int leftFirst = SpellbookLeftFirstLevel(s.page);
    const int rightFirst = SpellbookRightFirstLevel(s.page);
    char title[48];
    const Font font = GetGameFont(FONT_5X7);
    const int size = GameFontSize(FONT_5X7);
    // The format comes from the text table, so it must take exactly two integers in each language;
    // a longer title is cut at 47 characters.
    std::snprintf(title, sizeof title, GetText(gLanguage, "spellsLvlTXT"), leftFirst, leftFirst + 4);
    DrawTextAligned(font, title, x + kLeftPage.titleX, y + 24, size, 1.0f, kSpellbookText, 1, 0, 0);
    std::snprintf(title, sizeof title, GetText(gLanguage, "spellsLvlTXT"), rightFirst, rightFirst + 4);
    DrawTextAligned(font, title, x + kRightPage.titleX, y + 24, size, 1.0f, kSpellbookText, 1, 0, 0);

    PageRefs left{s.left, s.leftCursor, s.chosenLeft, s.previousLeft, s.leftFade, w.left, w.learnLeft};
    PageRefs right{s.right, s.rightCursor, s.chosenRight, s.previousRight, s.rightFade, w.right, w.learnRight};
    DrawSpellRows(character, left, kLeftPage, x, y, leftFirst);
    DrawChosenSpell(character, left, kLeftPage, x, y);
    DrawSpellRows(character, right, kRightPage, x, y, rightFirst);
    DrawChosenSpell(character, right, kRightPage, x, y);

    if (ClickedAt(w.close, x + 290, y + 8)) {
        s.open = 0;
        ResetSpellbookPages();
    }
    // Both calls are made before either result is used, as each one also draws its button.
    const bool previous = ClickedAt(w.prev, x + 14, y + 177);
    const bool next = ClickedAt(w.next, x + 283, y + 177);
    // The page changes after drawing, so the new spells appear with the next call. If both buttons
    // report a click, next wins except on the last page.
    if (next && s.page < kSpellbookPages) {
        ++s.page;
        FillSpellbookPages(character);
    } else if (previous && s.page > 1) {
        --s.page;
        FillSpellbookPages(character);
    }
    return s.page;
}

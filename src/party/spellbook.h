// The spellbook: a character's spells on a pair of pages, five spell levels a page, with choosing and
// learning. The sheets own its buttons and pictures and draw it over themselves.
#pragma once

#include <cstdint>

#include "party/party.h"
#include "raylib.h"

struct SpriteImage;
struct UiButton;

inline constexpr int kSpellbookRows = 6;
inline constexpr int kSpellbookPages = 5;
inline constexpr uint8_t kNoSpellbookEntry = 255;  // what the walks give for "none"
inline constexpr int kSpellbookFadeFrames = 80;
// Spell names and texts; names of spells not yet known and the glyphs of those out of reach (a wash).
inline constexpr Color kSpellbookText{255, 244, 182, 255};
inline constexpr Color kSpellbookDimText{255, 244, 182, 75};
// The nominal book when its picture is missing: the size the data kit makes.
inline constexpr int kSpellbookWidth = 315;
inline constexpr int kSpellbookHeight = 211;

struct SpellbookState {
    uint8_t open;
    uint8_t page;                       // 1..5
    int32_t left[kSpellbookRows];       // spell table index of a choosable spell, -1 for none
    int32_t right[kSpellbookRows];
    int8_t leftCursor, rightCursor;     // -1 none
    int32_t chosenLeft, chosenRight;    // spell ids, -1 none
    int32_t previousLeft, previousRight;
    uint8_t leftFade, rightFade;
    uint8_t markerTick;
};
extern SpellbookState gSpellbook;

// Made and freed by the sheet that shows the book; a missing picture leaves its pointer null.
struct SpellbookWidgets {
    UiButton* left[kSpellbookRows];
    UiButton* right[kSpellbookRows];
    UiButton* learnLeft;
    UiButton* learnRight;
    UiButton* close;
    UiButton* next;
    UiButton* prev;
    const SpriteImage* icons;  // "gfx-spico_sm.png", frame = spell id
};
extern SpellbookWidgets gSpellbookWidgets;

// Page 1, every entry, cursor and choice none, the book closed.
void ClearSpellbookState();
// The spells of a level band listed for the character (school skill above 0), in table order, at most six:
// their table indexes; returns how many.
int ListSpellbookBand(const Character* character, int firstLevel, int lastLevel, int32_t (&rows)[kSpellbookRows]);
// Levels of the left and right page of a page pair.
int SpellbookLeftFirstLevel(int page);
int SpellbookRightFirstLevel(int page);
void FillSpellbookPages(const Character* character);
// Opens the book on its first page pair with the character's spells.
void OpenSpellbookOf(const Character* character);

// The walks over one page's entries from a cursor (-1 or 255: none); 0..5, or 255 when nothing is found.
uint8_t NextSpellbookEntry(const int32_t (&entries)[kSpellbookRows], int cursor);
uint8_t PrevSpellbookEntry(const int32_t (&entries)[kSpellbookRows], int cursor);
uint8_t NextLeftSpellbookEntry();
uint8_t NextRightSpellbookEntry();
uint8_t PrevLeftSpellbookEntry();
uint8_t PrevRightSpellbookEntry();
// The one stored form of a walk's result: 255 becomes -1.
int8_t SpellbookCursorOf(uint8_t entry);

void ResetSpellbookPages();
// Draws both pages with the book's corner at (x, y) and handles their buttons; the page after this frame.
int DrawSpellbook(Character* character, int x, int y);

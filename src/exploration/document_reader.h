// The document reader: a book's description shown page by page on a scroll over the view.
#pragma once

#include <cstdint>

#include "raylib.h"

struct ItemDef;
struct UiButton;

enum DocumentPhase : uint8_t {
    DOC_REVEALING = 0,
    DOC_SHOWN = 1,
    DOC_TURNING = 2,
};

inline constexpr int32_t kDocumentRevealFrames = 30;
inline constexpr int32_t kDocumentTurnFrames = 15;  // 14 receding, then one at progress 0 with the new page
inline constexpr int kDocumentLabelSize = 32;
// The page and the title in black, the page label in brown, on the scroll.
inline constexpr Color kDocumentTextColour{0, 0, 0, 255};
inline constexpr Color kDocumentLabelColour{80, 60, 40, 255};

// One record for the whole run.
struct DocumentReader {
    const ItemDef* open;  // null: no document
    int32_t page;
    int32_t pageCount;  // at least 1
    int32_t frameCounter;
    uint8_t phase;  // DocumentPhase
    int32_t pendingPage;  // -1 none
    uint8_t buttonsMade;
    UiButton* close;
    UiButton* previous;
    UiButton* next;
    int assetsLoadCount;  // the in-game assets' load the buttons were made with
};

extern DocumentReader gDocumentReader;

// Segments minus 1 when there are 3 or more, else 1.
int32_t DocumentPageCount(const char* description);

// Opens a book; nothing for null or an item without a description. Makes the buttons when they are gone.
void OpenDocument(const ItemDef* item);
void CloseDocument();
// Starts a page turn towards page.
void TurnDocumentPage(int32_t page);
// The frame's phase step: advances the counter and returns the page's progress 0..1.
float StepDocumentPhase(DocumentReader& reader);

// What the player did in one frame, read after presenting.
struct DocumentInput {
    bool showAll;      // Space or Enter released, left button pressed, pad 7 released
    bool closeKey;     // Escape released or pad 6 pressed
    bool closeButton;  // the close button clicked
    bool previous;     // previous button clicked, pad 9 or Left pressed
    bool next;         // next button clicked, pad 11 or Right pressed
};
// The input rules: framePhase is the phase of this frame's step. True when the reader closes.
bool ApplyDocumentInput(DocumentReader& reader, const DocumentInput& input, uint8_t framePhase);

// The title's x for a title t pixels wide on a scroll at x: centred in 144 from x + 93, or at x + 93 when
// wider than 145.
int DocumentTitleX(int scrollX, int titleWidth);

// The frame function of the reader screen.
void RunDocumentScreen();
// Frees the three buttons (at shutdown); a reload of the in-game assets makes them again.
void FreeDocumentButtons();

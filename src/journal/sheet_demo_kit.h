// What the scripted sheet demonstrations share: their copy of the character-sheet pictures, item icons with
// quantity tags, the drawn pointer and the gamepad focus frame.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "journal/demo_scripts.h"
#include "raylib.h"
#include "ui/message_window_state.h"

// The illustrations' text colours: labels, highlights and warnings.
inline constexpr Color kDemoCream{255, 244, 182, 255};
inline constexpr Color kDemoYellow{255, 219, 105, 255};
inline constexpr Color kDemoWarning{255, 96, 64, 255};

// This file's own records of the sheet pictures; a record whose picture failed has texture id 0.
struct SheetIllustrationImages {
    SpriteImage background;   // "cc-charscr.png"
    SpriteImage lockSlot;     // "cc-lockslot.png"
    SpriteImage quantityTag;  // "cc-qtytag.png"
    SpriteImage potionOn;     // "cc-potionon.png"
    SpriteImage tabs;         // "cc-tabs.png", 66 x 20 frames
    SpriteImage plusMinus;    // "cc-plminbut.png", 9 x 9 frames
};
extern SheetIllustrationImages gSheetIllustrationImages;

// Loads the six pictures unless the background is already loaded; true when it is loaded afterwards.
bool LoadSheetIllustrationImages();
bool SheetIllustrationImagesLoaded();
// The loaded picture, or null.
const SpriteImage* SheetIllustrationPicture(const SpriteImage& record);

// The clock periods by the current input device.
int32_t GetInventoryDemoPeriod();
int32_t GetCraftingDemoPeriod();
int32_t GetExploringDemoPeriod();
int32_t GetLevelUpDemoPeriod();
bool IsDemoGamepad();

// The illustration corner and the content alpha byte of the window.
struct DemoOrigin {
    int32_t x, y;
    uint8_t alpha;
};
DemoOrigin GetDemoOrigin(const MessageWindow* window);
inline Color DemoTint(uint8_t alpha) { return Color{255, 255, 255, alpha}; }

// The icon of the item with that id at (x, y); nothing for an id below 1 or without a definition.
void DrawItemIconById(int32_t id, int32_t x, int32_t y, Color tint);
// The icon, and above a count of 1 its tag at (x + 13, y - 4) with the count while the tag picture is loaded.
void DrawItemIconWithCount(int32_t id, int32_t count, int32_t x, int32_t y, uint8_t alpha);
// The tag at (x, y) with the number centred on (x + 7, y + 5), any number; nothing without the tag picture.
void DrawQuantityTag(int32_t number, int32_t x, int32_t y, uint8_t alpha);

// The scripted pointer at p (a press draws it one pixel lower), carrying the item when carried is not 0,
// in alpha; nothing at alpha 0 or while the game's pointer is suppressed.
void DrawDemoPointer(DemoPoint p, bool pressed, int32_t carried, uint8_t alpha);
// "sel-slot.png" face `frame` at (x, y) in alpha; nothing at alpha 0.
void DrawDemoFocusFrame(int32_t x, int32_t y, int32_t frame, uint8_t alpha);
// One cell of the current pad's glyph sheet in alpha.
void DrawDemoPadGlyph(int32_t x, int32_t y, int32_t cell, uint8_t alpha);
// The fire-circle effect's frame at (x, y), white; nothing when it is not loaded.
void DrawDemoFireCircle(int32_t x, int32_t y, int32_t frame);
// A piece of a picture drawn unscaled at (x, y).
void DrawPicturePiece(const SpriteImage* picture, Rectangle source, int32_t x, int32_t y, Color tint);

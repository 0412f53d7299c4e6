// Helpers shared by the screens: font sizes, the game's pointer, the interface archive and its
// pictures, and the plain stand-in looks used when an interface picture is missing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "assets/fonts.h"
#include "assets/sprite.h"
#include "raylib.h"

struct SpriteButton;
struct UiButton;

// The font's own base size, or the size it is drawn at by design when it did not load (3x6: 6,
// 5x7: 7, 7x12: 12), so that raylib's default font stands in at about the same size.
int GameFontSize(GameFontId id);

// Whether the pointer drives the buttons: the mouse is the active device or the virtual pointer is on.
bool IsPointerLive();
bool IsMouseActiveDevice();
// The arrow of the pointer sheet at the pointer (nothing while suppressed for the frame).
void DrawGamePointer();

// The interface archive's path below the archive base; empty when it does not fit.
void FormatGuiArchivePath(char* out, size_t outSize);
// The picture when it loaded, else null (the drawers' and buttons' sign for a missing picture).
const SpriteImage* LoadedOrNull(const SpriteImage& sprite);
// Releases a screen's picture and clears its record; a missing one is fine.
void UnloadPicture(SpriteImage* sprite);

// A button of the slice sheet (null: missing) with a caption in the 3x6 font, drawn in `normal` (also
// when disabled) and in `active` while hovered or pressed.
SpriteButton* NewSliceCaptionButton(const SpriteImage* slices, int width, int height, const char* caption,
                                    Color normal, Color active);

// Stand-in looks for missing pictures.
constexpr Color kFallbackFill{70, 52, 34, 255};
constexpr Color kFallbackHover{112, 84, 50, 255};
constexpr Color kFallbackPressed{44, 32, 20, 255};
constexpr Color kFallbackEdge{255, 186, 19, 255};
constexpr Color kFallbackText{255, 244, 182, 255};

// A flat button in the look of its state (ButtonState), with an optional caption centred in it and
// the grey shade of a disabled button.
void DrawFallbackButton(int x, int y, int width, int height, uint8_t state, bool disabled, const char* caption,
                        GameFontId font);
// A button in its picture, or in the flat look (greyed when disabled) while the picture is missing.
void DrawUiButtonOrFallback(UiButton* b, const char* fallbackCaption, GameFontId font);
// A slice caption button in its picture, or in the flat look with its caption while the sheet is missing.
void DrawSliceCaptionButton(const SpriteButton* b, uint8_t alpha);
// A filled panel with a two-pixel edge.
void DrawFallbackPanel(int x, int y, int width, int height);

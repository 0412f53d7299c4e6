// The Mapping pages' scripted demonstrations on the demo map: the map buttons with zooming, writing a note
// and auto-walk. Frame functions are pure; the Draw functions are the illustration callbacks.
#pragma once

#include <cstdint>

#include "journal/demo_map.h"
#include "ui/message_window_state.h"

inline constexpr int kMappingButtonsLoop = 420;
inline constexpr int kMappingNotesLoop = 360;
inline constexpr int kMappingWalkLoop = 340;
inline constexpr int kMappingButtonsWidth = 350;
inline constexpr int kMappingButtonsHeight = 163;
inline constexpr int kMappingSmallWidth = 135;
inline constexpr int kMappingSmallHeight = 116;
inline constexpr int kMappingNoteMax = 20;
// The map buttons' descriptions, the note and its counter.
inline constexpr Color kMappingDescriptionColour{191, 183, 136, 255};
inline constexpr Color kMappingNoteColour{0, 0, 0, 255};
inline constexpr Color kMappingCounterColour{70, 70, 70, 255};
// Each map button draws only the top rows of its frame.
inline constexpr int kMappingButtonSlotHeight = 31;

// The map button shown pressed at a frame of the 420-frame loop (0..4), or -1.
int GetMappingDemoStep(int frame);
// The zoom index: Zoom Out clicks minus Zoom In clicks landed (click + 4), 0..2.
int CountMappingDemoClicks(int frame);

struct MappingButtonSize {
    int fw, fh;
};
// The frame width and min(frame height, 31) of "mapui.png"; 21 x 31 without it.
MappingButtonSize GetMappingButtonSize(const SpriteImage* sheet);
// The pointer of the map-button page relative to the illustration corner.
Vector2 GetMappingButtonsCursor(int frame, MappingButtonSize size);

// Characters of the note typed at a frame of the 360-frame loop, at most the text's length and 20.
int GetMappingNoteLength(int frame, int textLength);
// The pad glyph cell under the note pointer at a frame (85, 86 or 111), or -1 for none.
int GetMappingNotesGlyph(int frame);

// Where the party stands on the auto-walk page: the path point and its facing side.
struct MappingWalkStep {
    int point;
    int facing;
};
MappingWalkStep GetMappingWalkStep(int frame, const DemoMapPoint* path, int count);
// The side a path point faces along the path (the last point faces as it arrived).
int GetDemoPathFacing(const DemoMapPoint* path, int count, int point);
// The footprint cell of a path point after the first: 2 right, 0 left, 3 up, else 1.
int GetDemoFootprintFrame(const DemoMapPoint* path, int count, int point);

void MappingButtonsArea(int32_t* width, int32_t* height);
void MappingSmallArea(int32_t* width, int32_t* height);
void DrawMappingIllustration(MessageWindow* window);
void DrawMappingNotesIllustration(MessageWindow* window);
void DrawMappingWalkIllustration(MessageWindow* window);

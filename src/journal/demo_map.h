// The Mapping pages' built-in map: its grid and doors, the path search, the zooming view and the timing
// helpers the scripted illustrations share.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "raylib.h"

inline constexpr int kDemoMapWidth = 24;
inline constexpr int kDemoMapHeight = 14;
inline constexpr int kDemoMapPathMax = 64;
inline constexpr int kDemoMapDoorCount = 7;

// Screen directions of the demo map: 0 up, 1 right, 2 down, 3 left.
inline constexpr int kDemoStepX[4] = {0, 1, 0, -1};
inline constexpr int kDemoStepY[4] = {-1, 0, 1, 0};

// GFX ids of the sheets: the big map's, its 10- and 5-pixel versions, the paper, the footprints, the pointer.
inline constexpr int kGfxDemoMapIcons = 65;
inline constexpr int kGfxDemoMapIcons50 = 70;
inline constexpr int kGfxDemoMapIcons25 = 71;
inline constexpr int kGfxDemoMapPaper = 50;
inline constexpr int kGfxDemoFootprints = 5;
inline constexpr int kGfxDemoPointer = 2;

// Sheet cells.
inline constexpr int kDemoCellFloor = 7;
inline constexpr int kDemoCellWall[4] = {8, 10, 11, 9};
inline constexpr int kDemoCellDoor[4] = {12, 14, 15, 13};
inline constexpr int kDemoCellArrow[4] = {16, 18, 19, 17};
inline constexpr int kDemoCellChest = 26;
inline constexpr int kDemoCellObject = 21;

struct DemoMapPoint {
    int32_t x, y;
};

// The cell's character: ' ' rock, '.' open, 'c' chest, 'o' object; ' ' outside the grid.
char GetDemoMapCell(int x, int y);
bool IsDemoMapFloor(int x, int y);
// A door on this side of the cell, listed for it or for the neighbour facing it.
bool IsDemoMapDoor(int x, int y, int side);
// Breadth-first over sides 0..3 (doors do not block); the points from the start to the target, the 64
// nearest the target when longer; 0 when the target is off the grid, rock or the start.
int FindDemoMapPath(int fromX, int fromY, int toX, int toY, DemoMapPoint (&path)[kDemoMapPathMax]);

struct DemoMapView {
    int32_t x, y, width, height;
    int zoom;                  // 0..2
    const SpriteImage* sheet;  // null: cells are not drawn
    float scale;
    float cellSize;
    int32_t columns, rows;
    int32_t firstX, firstY;    // first visible cell
    int32_t originX, originY;  // pixel of the first visible cell's corner
};

// The view with the sheets given (null: missing): zoom 1 the 10-pixel sheet, zoom 2 the 5-pixel one, each
// at scale 1; else the big map's at 1, 0.5 or 0.25 with cells of 19 x scale.
void InitDemoMapViewWith(DemoMapView* view, int32_t x, int32_t y, int32_t width, int32_t height, int centreX,
                         int centreY, int zoom, const SpriteImage* bigSheet, const SpriteImage* sheet50,
                         const SpriteImage* sheet25);
// The same with the loaded sheets.
void InitDemoMapView(DemoMapView* view, int32_t x, int32_t y, int32_t width, int32_t height, int centreX, int centreY,
                     int zoom);
// The pixel of the cell's corner (each product truncated).
DemoMapPoint DemoMapCellToScreen(const DemoMapView& view, int cellX, int cellY);
bool IsDemoMapCellInView(const DemoMapView& view, int cellX, int cellY);
struct DemoMapHit {
    bool found;  // false left of or above the origin
    bool inView;
    int32_t x, y;
};
DemoMapHit DemoMapScreenToCell(const DemoMapView& view, float px, float py);

// Paper, cells, doors, walls, chest and object, the party's arrow (facing -1: none) and the outline.
void DrawDemoMap(const DemoMapView& view, unsigned char alpha, int partyX, int partyY, int facing,
                 unsigned char arrowAlpha);

// A pointer keyframe of a scripted demonstration.
struct DemoKeyframe {
    int frame;
    float x, y;
};
// Smoothstep between the pair around the frame; outside every pair the last keyframe.
Vector2 GetDemoMapCursor(const DemoKeyframe* keys, int count, int frame);
// t / a below a, 1 until b, falling to 0 at c, 0 from c.
float FadeRamp(float t, float a, float b, float c);
// A pad glyph at (x + 10, y + 4): cell 111 while moving, else 85 + offset; nothing without a glyph sheet.
void DrawTutorialPadGlyph(int x, int y, bool moving, int cellOffset, Color colour);
// An alpha byte of a 0..1 alpha.
unsigned char DemoAlphaByte(float alpha);

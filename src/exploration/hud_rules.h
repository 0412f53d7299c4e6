// The HUD's rules without drawing: orb alpha and glow, the day dial frame, the log button's rest count
// and the small map's tiles.
#pragma once

#include <cstdint>

#include "party/party.h"
#include "world/map_record.h"

inline constexpr int kOrbGlowPeriod = 120;  // counter values 0..119; frame = counter / 5
inline constexpr int kGfxDialDay = 90;
inline constexpr int kGfxDialNight = 91;
inline constexpr int kDialFrames = 77;
inline constexpr int kLogRestFrames = 20;

// Alpha of a party-effect orb with that many rounds left (above 0): opaque above 8, else 100 + 16 x d.
uint8_t OrbAlpha(uint8_t duration);
// The glow counter after one shown orb.
int AdvanceOrbGlow(int counter);

struct DialFrame {
    int gfxId;  // kGfxDialDay or kGfxDialNight
    int frame;  // 0..76
};
// Day and dusk on the day sheet, dawn and night on the night sheet; dusk and dawn continue the half day.
DialFrame GetDialFrame(uint8_t dayPhase, int32_t clockTicks);

// The log button's rest count: how long the pointer has stayed still over it.
struct LogButtonRest {
    int counter;
    int lastX, lastY;
};
// Hovered only in game on the exploration or battle screen, with the log window closed, in pointer mode, with
// the pointer from (507, 21) to (528, 42).
bool IsLogButtonHovered(uint8_t gameState, bool logWindowOpen, uint8_t screen, bool pointerLive, int x, int y);
// One frame; true when the tooltip shows in this frame.
bool StepLogButtonRest(LogButtonRest* rest, bool hovered, int x, int y);

// The step and turn arrows show on every in-game screen but the NPC screen.
bool AreViewArrowsShown(uint8_t screen);

// Small-map tile frames of "viewport-mmaptile.png".
inline constexpr int kMinimapColumns = 9;
inline constexpr int kMinimapRows = 7;
inline constexpr int kMinimapTile = 10;
inline constexpr int kMinimapLeft = 545;
inline constexpr int kMinimapTop = 2;
inline constexpr int kTileOutdoorFloor = 2;
inline constexpr int kTileWater = 6;
inline constexpr int kTileIndoorFloor = 7;
inline constexpr int kTileObject = 22;
inline constexpr int kTileBoat = 25;
// The chest symbol is frame 26 of "map-ico.png".
inline constexpr int kChestSymbolFrame = 26;

// What one small-map tile shows; -1 where it shows nothing.
struct MinimapTile {
    int8_t floor;
    int8_t edges[4];  // up, left, right, down
    int16_t symbol;   // a cell symbol, an object's symbol, 22 or 25
    bool chest;
};

// The tile of cell (x, y) for a party whose best living Mapping skill is mapping; nothing outside the grid
// or on an unexplored cell. The boat is the party's.
MinimapTile GetMinimapTile(const MapRecord* map, int32_t x, int32_t y, int mapping, const Party& party);
// The party frame by facing: 16, 18, 19, 17 for +y, +x, -y, -x.
int PartyTileFrame(uint8_t facing);
// The map cell of tile column j and row i around the party's cell (+y up).
void MinimapTileCell(int32_t partyX, int32_t partyY, int column, int row, int32_t* x, int32_t* y);

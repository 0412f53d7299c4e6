// Map 5, Pakrashka Cemetery, and map 6, Skaelthezur's Crypt: settings and solid blocks only.
#include "world/maps/maps_5_6.h"

#include <iterator>

#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"

namespace {

// Builds an outdoor map walled in by trees and an indoor map of crypt walls, each from a table of
// block runs. A builder first resets its record through BeginMapBuild, then sets the encounters,
// expands its table into solid cells and finally adds one special block in a gap that the table
// leaves open. The tables are read once per build and hold blocks only; a cell that no run names
// stays as the reset left it. Music, footsteps and ambient sounds are not set here.
constexpr int32_t kMap5Id = 5;
// The id serves twice: it is stored in the record, and less one it is the index into gMaps.
constexpr int32_t kMap6Id = 6;

// Together with the second tree code it forms a closed border: in rows 1 to 18 the columns 1, 2,
// 24 and 25 are all blocks, and row 1 is filled from x 1 to 25. Removing one of the outer runs
// could open the map to cells that have no blocks.
constexpr uint8_t kTreeCode = 16;        // "c-forest-F5_"
// Blocks as solidly as the first tree code; just the stored wall code differs. The two are mixed
// along a row, and since a run holds a single code, that splits the rows into many short runs. Row
// 2 needs 20 runs for its 24 blocks, x 1 to 3 and 5 to 25, and leaves x 4 open.
constexpr uint8_t kTree2Code = 17;       // "c-forest2-F6_"
// Appears in no run of the table; BuildMap5 places it once, at the end of the southern passage.
constexpr uint8_t kCryptFaceCode = 20;   // "p-crypt-C1_"
// The codes are uint8_t constants because they go into the uint8_t code field of BlockRun inside
// braces, where a narrowing conversion that does not fit is a compile error.
constexpr uint8_t kCryptWallCode = 21;   // "crypt1-W1_"
// Alternates with the first wall code and blocks in the same way. In row 7 the stretch from x 13
// to 20 changes code at every cell, so it takes eight runs of one cell each. Where two neighbours
// share a code one run covers both, as {8, kCryptWall2Code, 0, 2} does for x 0, 1 and 2.
constexpr uint8_t kCryptWall2Code = 22;  // "crypt1-W2_"
// Despite the door picture this is used as an ordinary solid block. No door placement is added for
// it here, so its cell has no passable side.
constexpr uint8_t kCryptDoorCode = 23;   // "crypt1-D1_"

// Tree blocks as runs per row: {y, code, first x, last x}.
constexpr BlockRun kMap5Blocks[] = {
    {1, kTreeCode, 1, 1}, {1, kTree2Code, 2, 2}, {1, kTreeCode, 3, 25},
    {2, kTree2Code, 1, 1}, {2, kTreeCode, 2, 2}, {2, kTree2Code, 3, 3}, {2, kTree2Code, 5, 5}, {2, kTreeCode, 6, 6}, {2, kTree2Code, 7, 7}, {2, kTreeCode, 8, 8}, {2, kTree2Code, 9, 10}, {2, kTreeCode, 11, 12}, {2, kTree2Code, 13, 13}, {2, kTreeCode, 14, 14}, {2, kTree2Code, 15, 16}, {2, kTreeCode, 17, 17}, {2, kTree2Code, 18, 18}, {2, kTreeCode, 19, 19}, {2, kTree2Code, 20, 20}, {2, kTreeCode, 21, 21}, {2, kTree2Code, 22, 23}, {2, kTreeCode, 24, 24}, {2, kTree2Code, 25, 25},
    {3, kTreeCode, 1, 1}, {3, kTree2Code, 2, 2}, {3, kTreeCode, 3, 3}, {3, kTreeCode, 5, 5}, {3, kTree2Code, 6, 6}, {3, kTreeCode, 7, 7}, {3, kTreeCode, 11, 11}, {3, kTreeCode, 24, 25},
    {4, kTree2Code, 1, 1}, {4, kTreeCode, 2, 2}, {4, kTree2Code, 3, 3}, {4, kTree2Code, 5, 5}, {4, kTree2Code, 7, 7}, {4, kTreeCode, 8, 8}, {4, kTree2Code, 11, 11}, {4, kTreeCode, 12, 12}, {4, kTree2Code, 13, 13}, {4, kTreeCode, 14, 14}, {4, kTree2Code, 15, 15}, {4, kTreeCode, 16, 16}, {4, kTree2Code, 17, 17}, {4, kTreeCode, 18, 18}, {4, kTree2Code, 19, 19}, {4, kTreeCode, 20, 20}, {4, kTree2Code, 22, 22}, {4, kTreeCode, 23, 23}, {4, kTree2Code, 24, 25},
    {5, kTree2Code, 1, 1}, {5, kTreeCode, 2, 2}, {5, kTreeCode, 24, 25},
    {6, kTree2Code, 1, 1}, {6, kTreeCode, 2, 2}, {6, kTree2Code, 3, 3}, {6, kTree2Code, 8, 8}, {6, kTreeCode, 9, 9}, {6, kTree2Code, 10, 10}, {6, kTreeCode, 11, 11}, {6, kTree2Code, 12, 12}, {6, kTreeCode, 13, 13}, {6, kTree2Code, 14, 14}, {6, kTreeCode, 15, 15}, {6, kTree2Code, 17, 18}, {6, kTreeCode, 19, 19}, {6, kTree2Code, 20, 20}, {6, kTreeCode, 21, 21}, {6, kTree2Code, 22, 22}, {6, kTree2Code, 24, 24}, {6, kTreeCode, 25, 25},
    {7, kTree2Code, 1, 1}, {7, kTreeCode, 2, 2}, {7, kTree2Code, 3, 3}, {7, kTreeCode, 4, 4}, {7, kTree2Code, 5, 6}, {7, kTreeCode, 7, 7}, {7, kTree2Code, 8, 8}, {7, kTreeCode, 12, 12}, {7, kTree2Code, 13, 13}, {7, kTreeCode, 14, 14}, {7, kTree2Code, 15, 15}, {7, kTreeCode, 17, 17}, {7, kTree2Code, 18, 18}, {7, kTreeCode, 19, 19}, {7, kTree2Code, 20, 20}, {7, kTreeCode, 21, 21}, {7, kTree2Code, 22, 22}, {7, kTreeCode, 24, 24}, {7, kTree2Code, 25, 25},
    {8, kTree2Code, 1, 1}, {8, kTreeCode, 2, 2}, {8, kTree2Code, 24, 24}, {8, kTreeCode, 25, 25},
    {9, kTreeCode, 1, 1}, {9, kTree2Code, 2, 2}, {9, kTree2Code, 4, 4}, {9, kTreeCode, 5, 5}, {9, kTreeCode, 7, 7}, {9, kTree2Code, 9, 9}, {9, kTreeCode, 10, 10}, {9, kTree2Code, 11, 11}, {9, kTreeCode, 12, 12}, {9, kTree2Code, 13, 13}, {9, kTreeCode, 14, 14}, {9, kTree2Code, 15, 15}, {9, kTreeCode, 17, 17}, {9, kTree2Code, 18, 18}, {9, kTreeCode, 19, 19}, {9, kTree2Code, 20, 20}, {9, kTreeCode, 22, 25},
    {10, kTree2Code, 1, 1}, {10, kTreeCode, 2, 2}, {10, kTreeCode, 4, 4}, {10, kTree2Code, 5, 5}, {10, kTreeCode, 18, 18}, {10, kTree2Code, 19, 19}, {10, kTreeCode, 20, 20}, {10, kTree2Code, 23, 23}, {10, kTreeCode, 24, 24}, {10, kTree2Code, 25, 25},
    {11, kTreeCode, 1, 1}, {11, kTree2Code, 2, 2}, {11, kTree2Code, 4, 5}, {11, kTree2Code, 11, 11}, {11, kTreeCode, 12, 12}, {11, kTree2Code, 13, 14}, {11, kTreeCode, 15, 15}, {11, kTree2Code, 16, 16}, {11, kTree2Code, 24, 25},
    {12, kTree2Code, 1, 1}, {12, kTreeCode, 2, 2}, {12, kTree2Code, 4, 4}, {12, kTreeCode, 5, 5}, {12, kTree2Code, 6, 6}, {12, kTreeCode, 7, 7}, {12, kTree2Code, 8, 8}, {12, kTreeCode, 9, 9}, {12, kTree2Code, 10, 10}, {12, kTreeCode, 11, 11}, {12, kTree2Code, 16, 16}, {12, kTree2Code, 20, 20}, {12, kTreeCode, 21, 21}, {12, kTree2Code, 22, 22}, {12, kTreeCode, 24, 25},
    {13, kTree2Code, 1, 2}, {13, kTree2Code, 13, 14}, {13, kTreeCode, 16, 16}, {13, kTree2Code, 17, 17}, {13, kTreeCode, 18, 18}, {13, kTree2Code, 19, 19}, {13, kTreeCode, 20, 20}, {13, kTree2Code, 22, 22}, {13, kTree2Code, 24, 25},
    {14, kTree2Code, 1, 1}, {14, kTreeCode, 2, 2}, {14, kTree2Code, 3, 3}, {14, kTreeCode, 4, 4}, {14, kTree2Code, 5, 5}, {14, kTreeCode, 6, 6}, {14, kTree2Code, 7, 7}, {14, kTreeCode, 8, 8}, {14, kTree2Code, 9, 9}, {14, kTreeCode, 10, 10}, {14, kTree2Code, 11, 11}, {14, kTreeCode, 12, 12}, {14, kTree2Code, 13, 13}, {14, kTree2Code, 22, 22}, {14, kTreeCode, 24, 25},
    {15, kTreeCode, 1, 1}, {15, kTree2Code, 2, 2}, {15, kTreeCode, 13, 13}, {15, kTree2Code, 14, 15}, {15, kTreeCode, 16, 16}, {15, kTree2Code, 17, 17}, {15, kTreeCode, 18, 18}, {15, kTree2Code, 19, 19}, {15, kTreeCode, 22, 22}, {15, kTree2Code, 24, 25},
    {16, kTree2Code, 1, 1}, {16, kTreeCode, 2, 2}, {16, kTreeCode, 4, 11}, {16, kTree2Code, 22, 22}, {16, kTreeCode, 24, 25},
    {17, kTree2Code, 1, 12}, {17, kTreeCode, 13, 13}, {17, kTree2Code, 14, 14}, {17, kTreeCode, 15, 15}, {17, kTree2Code, 16, 16}, {17, kTreeCode, 17, 17}, {17, kTree2Code, 18, 18}, {17, kTreeCode, 22, 22}, {17, kTree2Code, 23, 23}, {17, kTreeCode, 24, 24}, {17, kTree2Code, 25, 25},
    {18, kTree2Code, 1, 12}, {18, kTreeCode, 13, 13}, {18, kTree2Code, 14, 14}, {18, kTreeCode, 15, 15}, {18, kTree2Code, 16, 16}, {18, kTreeCode, 17, 17}, {18, kTree2Code, 18, 18}, {18, kTreeCode, 19, 19}, {18, kTree2Code, 21, 21}, {18, kTreeCode, 22, 22}, {18, kTree2Code, 23, 23}, {18, kTreeCode, 24, 24}, {18, kTree2Code, 25, 25},
    {19, kTree2Code, 18, 18}, {19, kTreeCode, 19, 19}, {19, kTreeCode, 21, 21}, {19, kTree2Code, 22, 22},
    {20, kTreeCode, 18, 18}, {20, kTree2Code, 19, 19}, {20, kTree2Code, 21, 21}, {20, kTreeCode, 22, 22},
    {21, kTree2Code, 18, 18}, {21, kTreeCode, 19, 19}, {21, kTreeCode, 21, 21}, {21, kTree2Code, 22, 22},
};

// Crypt wall blocks as runs per row.
constexpr BlockRun kMap6Blocks[] = {
    {1, kCryptWall2Code, 1, 1}, {1, kCryptWallCode, 2, 2}, {1, kCryptWall2Code, 3, 4}, {1, kCryptWallCode, 5, 5}, {1, kCryptWallCode, 7, 7},
    {2, kCryptWallCode, 1, 1}, {2, kCryptWall2Code, 4, 5}, {2, kCryptWallCode, 7, 7}, {2, kCryptWall2Code, 8, 8}, {2, kCryptWallCode, 9, 9}, {2, kCryptWall2Code, 10, 10},
    {3, kCryptWall2Code, 1, 1}, {3, kCryptWallCode, 2, 2}, {3, kCryptWall2Code, 7, 7}, {3, kCryptWall2Code, 10, 11}, {3, kCryptWallCode, 12, 12}, {3, kCryptWall2Code, 13, 13},
    {4, kCryptWall2Code, 2, 2}, {4, kCryptWallCode, 4, 4}, {4, kCryptWall2Code, 5, 5}, {4, kCryptWallCode, 6, 6}, {4, kCryptWall2Code, 7, 7}, {4, kCryptWallCode, 8, 8}, {4, kCryptWall2Code, 13, 13},
    {5, kCryptWallCode, 0, 0}, {5, kCryptWall2Code, 1, 1}, {5, kCryptWallCode, 2, 2}, {5, kCryptWall2Code, 8, 8}, {5, kCryptWallCode, 9, 9}, {5, kCryptWall2Code, 10, 11}, {5, kCryptWallCode, 13, 13},
    {6, kCryptWallCode, 0, 0}, {6, kCryptWall2Code, 2, 2}, {6, kCryptWallCode, 3, 3}, {6, kCryptWall2Code, 4, 4}, {6, kCryptWallCode, 5, 5}, {6, kCryptWall2Code, 6, 6}, {6, kCryptWall2Code, 8, 8}, {6, kCryptWallCode, 11, 11}, {6, kCryptWall2Code, 13, 13},
    {7, kCryptWallCode, 0, 0}, {7, kCryptWall2Code, 5, 5}, {7, kCryptWallCode, 6, 6}, {7, kCryptWall2Code, 8, 8}, {7, kCryptWallCode, 9, 9}, {7, kCryptWall2Code, 11, 11}, {7, kCryptWallCode, 13, 13}, {7, kCryptWall2Code, 14, 14}, {7, kCryptWallCode, 15, 15}, {7, kCryptWall2Code, 16, 16}, {7, kCryptWallCode, 17, 17}, {7, kCryptWall2Code, 18, 18}, {7, kCryptWallCode, 19, 19}, {7, kCryptWall2Code, 20, 20},
    {8, kCryptWall2Code, 0, 2}, {8, kCryptWallCode, 3, 3}, {8, kCryptWall2Code, 5, 5}, {8, kCryptWallCode, 9, 9}, {8, kCryptWall2Code, 11, 11}, {8, kCryptWallCode, 13, 13}, {8, kCryptWall2Code, 14, 14}, {8, kCryptWallCode, 18, 18}, {8, kCryptWall2Code, 20, 20},
    {9, kCryptWallCode, 3, 3}, {9, kCryptWall2Code, 5, 5}, {9, kCryptWallCode, 9, 9}, {9, kCryptWall2Code, 11, 11}, {9, kCryptWallCode, 13, 13}, {9, kCryptWall2Code, 14, 14}, {9, kCryptWallCode, 16, 16}, {9, kCryptWall2Code, 18, 18}, {9, kCryptWallCode, 20, 20},
    {10, kCryptWall2Code, 3, 3}, {10, kCryptWallCode, 11, 11}, {10, kCryptWall2Code, 13, 13}, {10, kCryptWallCode, 14, 14}, {10, kCryptWall2Code, 16, 16}, {10, kCryptWallCode, 18, 18}, {10, kCryptWall2Code, 20, 20},
    {11, kCryptWallCode, 3, 3}, {11, kCryptWall2Code, 4, 4}, {11, kCryptWallCode, 5, 5}, {11, kCryptWall2Code, 6, 6}, {11, kCryptWallCode, 8, 8}, {11, kCryptWall2Code, 9, 9}, {11, kCryptWallCode, 10, 10}, {11, kCryptWall2Code, 11, 11}, {11, kCryptWallCode, 13, 13}, {11, kCryptWall2Code, 14, 14}, {11, kCryptWallCode, 16, 16}, {11, kCryptWall2Code, 18, 18}, {11, kCryptWallCode, 20, 20},
    {12, kCryptWall2Code, 6, 6}, {12, kCryptWallCode, 8, 8}, {12, kCryptWall2Code, 16, 16}, {12, kCryptWallCode, 18, 18}, {12, kCryptWall2Code, 20, 20},
    {13, kCryptWall2Code, 1, 2}, {13, kCryptWallCode, 3, 3}, {13, kCryptWall2Code, 4, 4}, {13, kCryptWallCode, 5, 5}, {13, kCryptWall2Code, 6, 6}, {13, kCryptWallCode, 8, 8}, {13, kCryptWall2Code, 11, 11}, {13, kCryptWallCode, 12, 12}, {13, kCryptWall2Code, 13, 13}, {13, kCryptWallCode, 14, 14}, {13, kCryptWall2Code, 15, 15}, {13, kCryptWallCode, 16, 16}, {13, kCryptWall2Code, 18, 18}, {13, kCryptWallCode, 20, 20},
    {14, kCryptWall2Code, 1, 1}, {14, kCryptWallCode, 8, 8}, {14, kCryptWall2Code, 9, 9}, {14, kCryptWall2Code, 11, 11}, {14, kCryptWallCode, 16, 16}, {14, kCryptWall2Code, 20, 20},
    {15, kCryptWallCode, 1, 1}, {15, kCryptWall2Code, 3, 4}, {15, kCryptWallCode, 5, 6}, {15, kCryptWall2Code, 7, 7}, {15, kCryptWallCode, 8, 8}, {15, kCryptWall2Code, 9, 9}, {15, kCryptWallCode, 11, 12}, {15, kCryptWall2Code, 16, 16}, {15, kCryptWallCode, 18, 18}, {15, kCryptWall2Code, 19, 20},
    {16, kCryptWall2Code, 1, 1}, {16, kCryptWall2Code, 12, 12}, {16, kCryptWallCode, 16, 16}, {16, kCryptWall2Code, 18, 18},
    {17, kCryptWallCode, 1, 1}, {17, kCryptWall2Code, 2, 2}, {17, kCryptWallCode, 3, 3}, {17, kCryptWall2Code, 4, 5}, {17, kCryptWallCode, 6, 6}, {17, kCryptWall2Code, 8, 8}, {17, kCryptWallCode, 9, 9}, {17, kCryptWall2Code, 10, 10}, {17, kCryptWallCode, 12, 12}, {17, kCryptWall2Code, 13, 13}, {17, kCryptWallCode, 14, 14}, {17, kCryptWall2Code, 15, 15}, {17, kCryptWallCode, 16, 16}, {17, kCryptWallCode, 18, 18},
    {18, kCryptWall2Code, 1, 1}, {18, kCryptWallCode, 8, 8}, {18, kCryptWall2Code, 10, 10}, {18, kCryptWallCode, 13, 13}, {18, kCryptWall2Code, 18, 18}, {18, kCryptWallCode, 19, 19}, {18, kCryptWall2Code, 20, 20}, {18, kCryptWallCode, 21, 21}, {18, kCryptWall2Code, 22, 22},
    {19, kCryptWall2Code, 1, 1}, {19, kCryptWallCode, 2, 3}, {19, kCryptWall2Code, 4, 5}, {19, kCryptWallCode, 6, 6}, {19, kCryptWall2Code, 8, 8}, {19, kCryptWallCode, 10, 10}, {19, kCryptWall2Code, 11, 11}, {19, kCryptWallCode, 12, 12}, {19, kCryptWall2Code, 13, 13}, {19, kCryptWallCode, 15, 15}, {19, kCryptWall2Code, 16, 16}, {19, kCryptWallCode, 22, 22},
    {20, kCryptWall2Code, 6, 6}, {20, kCryptWallCode, 8, 8}, {20, kCryptWall2Code, 13, 13}, {20, kCryptWallCode, 16, 16}, {20, kCryptWall2Code, 17, 18}, {20, kCryptWallCode, 19, 19}, {20, kCryptWall2Code, 20, 20}, {20, kCryptWallCode, 21, 21}, {20, kCryptWall2Code, 22, 22},
    {21, kCryptWall2Code, 6, 6}, {21, kCryptWallCode, 7, 7}, {21, kCryptWall2Code, 8, 8}, {21, kCryptWallCode, 13, 13}, {21, kCryptWall2Code, 14, 14}, {21, kCryptWallCode, 16, 16},
    {22, kCryptWall2Code, 14, 14}, {22, kCryptWallCode, 16, 16},
    {23, kCryptWallCode, 14, 15}, {23, kCryptWall2Code, 16, 16},
};

}  // namespace

void BuildMap5() {
    // Map 5 is gMaps[4], as the array starts at 0.
    MapRecord* map = &gMaps[kMap5Id - 1];
    // The name comes from the text table under this key, in the language that is current when the
    // map is built; a later change of language does not alter the stored name by itself. The 0
    // marks the map as outdoor and 10 is the environment set.
    BeginMapBuild(map, kMap5Id, 0, "pakrashkaCemetery", 10, nullptr, nullptr);
    // Up to 3 groups with chance 12, both higher than in the crypt below. The four percents of the
    // shared table add up to 100 (35 + 25 + 20 + 20). The table also serves other maps, so editing
    // it changes their monsters too.
    SetMapEncounterSet(map, kGraveyardEncounters, 3, 12);
    // The count is taken from the array itself, so runs can be added or removed without touching
    // this call. Should two runs name the same cell, the later one in the table decides its code.
    PlaceBlockRuns(map, kMap5Blocks, static_cast<int>(std::size(kMap5Blocks)));
    // Closes the passage that leads out of the trees. Row 18 is open at x 20 alone, and rows 19
    // and 20 have blocks at x 18, 19, 21 and 22, which leaves a lane one cell wide. Row 21 has the
    // same four blocks and no run at x 20, so without this call the lane would stay open at its
    // end. The party meets this face from (20, 20) and cannot step into it.
    PlaceSolidBlock(map, 20, 21, kCryptFaceCode);
}

void BuildMap6() {
    // Map 6 is gMaps[5].
    MapRecord* map = &gMaps[kMap6Id - 1];
    // Indoor this time, with environment set 9 and again no weather or backdrop animation.
    BeginMapBuild(map, kMap6Id, 1, "skaelthezurCrypt", 9, nullptr, nullptr);
    // At most 2 groups with chance 8, and the step threshold of 10 that SetMapEncounterSet gives
    // to its maps. The percents add up to 100 (50 + 35 + 15).
    SetMapEncounterSet(map, kCryptEncounters, 2, 8);
    // Set after BeginMapBuild, like the other settings, so that the reset cannot undo it. Map 5
    // stores no hook of its own.
    map->scriptHook = OnMapHookNoop;
    // The runs reach x 0 in rows 5 to 8, so the west wall there stands on the edge of the grid.
    PlaceBlockRuns(map, kMap6Blocks, static_cast<int>(std::size(kMap6Blocks)));
    // Fills the gap in the north wall: row 1 has blocks at x 1 to 5 and at x 7, and the open cell
    // (6, 2) lies right behind the gap. Without this block the party could walk out of the crypt
    // into row 0, where the table places nothing. If the gap in the table moves, these coordinates
    // have to move with it.
    PlaceSolidBlock(map, 6, 1, kCryptDoorCode);
}

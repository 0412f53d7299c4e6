// The block layout of map 10 that maps 17, 19 and 27 reuse with their own wall codes.
#include "world/maps/mire_layout.h"

#include "world/maps/map_builder.h"

namespace {

// The layout's two kinds of block, given a wall code by each map.
constexpr uint8_t kA = 0;
// Kinds are not wall codes. PlaceMireLayout compares only with kA, so a third kind added here
// would come out as code B until that choice is extended.
constexpr uint8_t kB = 1;

// Runs per row: {y, kind, first x, last x}.
struct LayoutRun {
    uint8_t y;
    uint8_t kind;
    uint8_t first;
    uint8_t last;
};

// A run ends where the kind changes or a gap begins: row 36 needs four runs for x 18 to 21, as the
// kinds go B, A, B, A.
constexpr LayoutRun kMireLayout[] = {
    {29, kA, 14, 14}, {29, kA, 16, 16}, {29, kA, 31, 31}, {29, kB, 32, 32}, {29, kA, 33, 33}, {29, kA, 35, 35},
    {29, kB, 37, 37}, {29, kA, 38, 38},
    {30, kA, 11, 12}, {30, kB, 13, 13}, {30, kA, 14, 14}, {30, kA, 16, 16}, {30, kB, 17, 18}, {30, kA, 19, 19},
    {30, kB, 20, 20}, {30, kA, 21, 22}, {30, kB, 23, 23}, {30, kA, 25, 26}, {30, kB, 27, 27}, {30, kA, 28, 29},
    {30, kB, 33, 33},
    {31, kB, 11, 11}, {31, kA, 25, 25}, {31, kA, 29, 29}, {31, kB, 31, 31}, {31, kA, 33, 33}, {31, kA, 35, 36},
    {31, kB, 37, 37}, {31, kA, 38, 38},
    {32, kA, 11, 11}, {32, kB, 13, 13}, {32, kA, 14, 15}, {32, kB, 16, 16}, {32, kA, 17, 18}, {32, kA, 20, 22},
    {32, kB, 23, 24}, {32, kA, 25, 25}, {32, kA, 29, 29}, {32, kA, 31, 31}, {32, kA, 33, 33}, {32, kB, 34, 34},
    {32, kA, 35, 35}, {32, kA, 38, 38},
    {33, kA, 11, 11}, {33, kA, 13, 13}, {33, kB, 18, 18}, {33, kA, 20, 21}, {33, kA, 29, 29}, {33, kB, 30, 30},
    {33, kA, 31, 31}, {33, kB, 38, 38},
    {34, kA, 11, 11}, {34, kB, 12, 12}, {34, kA, 13, 13}, {34, kA, 18, 18}, {34, kB, 21, 21}, {34, kA, 29, 29},
    {34, kA, 33, 34}, {34, kB, 35, 35}, {34, kA, 36, 38},
    {35, kB, 18, 18}, {35, kA, 21, 21}, {35, kB, 29, 29}, {35, kA, 31, 31}, {35, kB, 32, 32}, {35, kA, 33, 33},
    {36, kB, 18, 18}, {36, kA, 19, 19}, {36, kB, 20, 20}, {36, kA, 21, 21},
};

}  // namespace

void PlaceMireLayout(MapRecord* map, uint8_t codeA, uint8_t codeB, int32_t fromRow) {
    for (const LayoutRun& run : kMireLayout) {
        // Rows are filtered one by one rather than by stopping early, so the result does not
        // depend on the table's order.
        if (run.y < fromRow) continue;
        // Each run is turned into a block run of its own and placed singly. With codes 32 and 33,
        // {30, kB, 17, 18} becomes {30, 33, 17, 18}, two blocks of code 33.
        const BlockRun block{run.y, run.kind == kA ? codeA : codeB, run.first, run.last};
        PlaceBlockRuns(map, &block, 1);
    }
}

// The block layout of map 10 that maps 17, 19 and 27 reuse with their own wall codes.
#include "world/maps/mire_layout.h"

#include "world/maps/map_builder.h"

namespace {

constexpr uint8_t kSlotA = 0;
constexpr uint8_t kSlotB = 1;

// Runs per row: {y, kind, first x, last x}.
struct LayoutRun {
    uint8_t y;
    uint8_t kind;
    uint8_t first;
    uint8_t last;
};

constexpr LayoutRun kMireLayout[] = {
    {29, kSlotA, 14, 14}, {29, kSlotA, 16, 16}, {29, kSlotA, 31, 31}, {29, kSlotB, 32, 32}, {29, kSlotA, 33, 33}, {29, kSlotA, 35, 35}, {29, kSlotB, 37, 37}, {29, kSlotA, 38, 38},
    {30, kSlotA, 11, 12}, {30, kSlotB, 13, 13}, {30, kSlotA, 14, 14}, {30, kSlotA, 16, 16}, {30, kSlotB, 17, 18}, {30, kSlotA, 19, 19}, {30, kSlotB, 20, 20}, {30, kSlotA, 21, 22}, {30, kSlotB, 23, 23}, {30, kSlotA, 25, 26}, {30, kSlotB, 27, 27}, {30, kSlotA, 28, 29}, {30, kSlotB, 33, 33},
    {31, kSlotB, 11, 11}, {31, kSlotA, 25, 25}, {31, kSlotA, 29, 29}, {31, kSlotB, 31, 31}, {31, kSlotA, 33, 33}, {31, kSlotA, 35, 36}, {31, kSlotB, 37, 37}, {31, kSlotA, 38, 38},
    {32, kSlotA, 11, 11}, {32, kSlotB, 13, 13}, {32, kSlotA, 14, 15}, {32, kSlotB, 16, 16}, {32, kSlotA, 17, 18}, {32, kSlotA, 20, 22}, {32, kSlotB, 23, 24}, {32, kSlotA, 25, 25}, {32, kSlotA, 29, 29}, {32, kSlotA, 31, 31}, {32, kSlotA, 33, 33}, {32, kSlotB, 34, 34}, {32, kSlotA, 35, 35}, {32, kSlotA, 38, 38},
    {33, kSlotA, 11, 11}, {33, kSlotA, 13, 13}, {33, kSlotB, 18, 18}, {33, kSlotA, 20, 21}, {33, kSlotA, 29, 29}, {33, kSlotB, 30, 30}, {33, kSlotA, 31, 31}, {33, kSlotB, 38, 38},
    {34, kSlotA, 11, 11}, {34, kSlotB, 12, 12}, {34, kSlotA, 13, 13}, {34, kSlotA, 18, 18}, {34, kSlotB, 21, 21}, {34, kSlotA, 29, 29}, {34, kSlotA, 33, 34}, {34, kSlotB, 35, 35}, {34, kSlotA, 36, 38},
    {35, kSlotB, 18, 18}, {35, kSlotA, 21, 21}, {35, kSlotB, 29, 29}, {35, kSlotA, 31, 31}, {35, kSlotB, 32, 32}, {35, kSlotA, 33, 33},
    {36, kSlotB, 18, 18}, {36, kSlotA, 19, 19}, {36, kSlotB, 20, 20}, {36, kSlotA, 21, 21},
};

}  // namespace

void PlaceMireLayout(MapRecord* map, uint8_t codeA, uint8_t codeB, int32_t fromRow) {
    for (const LayoutRun& run : kMireLayout) {
        if (run.y < fromRow) continue;
        const BlockRun block{run.y, run.kind == kSlotA ? codeA : codeB, run.first, run.last};
        PlaceBlockRuns(map, &block, 1);
    }
}

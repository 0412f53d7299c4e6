// The view-slot name tables and the entry-name formatter the set loaders share.
#include "view/view_slots.h"

#include <cstdarg>
#include <cstdio>

// Holds the name parts of view slots in fixed orders, plus the formatter that builds a full entry
// name in a caller's buffer. A slot is known by its index, so entries can't be reordered or
// dropped without shifting whatever is stored by that index. The classic and full tables number
// the same name differently: "front2-c" is 3 here and 7 in FullViewSlots.
const std::array<const char*, kClassicSlotCount> ClassicViewSlots = {
    "side0-l1", "front1-c", "side1-l1", "front2-c", "side2-l1", "side2-l2", "front3-c",
    "side3-l1", "side3-l2", "side3-l3", "front4-c", "side4-l1", "side4-l2", "side4-l3"};

const std::array<const char*, kFullSlotCount> FullViewSlots = {
    "side0-l1",  "side0-r1",  "front1-c",  "front1-l1", "front1-r1", "side1-l1",  "side1-r1",  "front2-c",
    "front2-l1", "front2-r1", "side2-l1",  "side2-l2",  "side2-r1",  "side2-r2",  "front3-c",  "front3-l1",
    "front3-l2", "front3-r1", "front3-r2", "side3-l1",  "side3-l2",  "side3-l3",  "side3-r1",  "side3-r2",
    "side3-r3",  "front4-c",  "front4-l1", "front4-l2", "front4-l3", "front4-r1", "front4-r2", "front4-r3",
    "side4-l1",  "side4-l2",  "side4-l3",  "side4-r1",  "side4-r2",  "side4-r3"};

const std::array<const char*, kFloorObjectSlotCount> FloorObjectSlots = {
    "-f0-c", "-f0-l1", "-f0-r1", "-f1-c", "-f1-l1", "-f1-r1", "-f2-c",  "-f2-l1", "-f2-r1", "-f3-c", "-f3-l1",
    "-f3-l2", "-f3-r1", "-f3-r2", "-f4-c", "-f4-l1", "-f4-l2", "-f4-l3", "-f4-r1", "-f4-r2", "-f4-r3"};

const std::array<const char*, kChestSlotCount> ChestSlots = {
    "-0-c", "-1-c", "", "", "-2-c", "", "", "-3-c", "", "", "", "", "-4-c", "", "", "", "", "", ""};

// Indices of the "-c" entries for rows 0 to 4 in the tables above; they must change together with
// them.
const std::array<int, 5> kChestCentreSlots = {0, 1, 4, 7, 12};
const std::array<int, 5> kFloorObjectCentreSlots = {0, 3, 6, 9, 14};

// Unlike the other tables this one runs from row 4 down to row 0, with the centre last in each
// row.
const std::array<const char*, kFloorPositionCount> FloorPositions = {
    "-4-l3", "-4-l2", "-4-l1", "-4-r3", "-4-r2", "-4-r1", "-4-c",  //
    "-3-l3", "-3-l2", "-3-l1", "-3-r3", "-3-r2", "-3-r1", "-3-c",  //
    "-2-l2", "-2-l1", "-2-r2", "-2-r1", "-2-c",                    //
    "-1-l1", "-1-r1", "-1-c",                                      //
    "-0-l1", "-0-r1", "-0-c"};

bool FormatEntryName(char* out, size_t outSize, const char* format, ...) {
    if (!out || outSize == 0) return false;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(out, outSize, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs without its terminator, so 7 characters
    // fit a buffer of 8 and 8 don't. A cut name is emptied, so it can't pass for another entry's
    // name.
    if (n < 0 || static_cast<size_t>(n) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}

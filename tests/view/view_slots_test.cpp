/*
 * Checks the slot-name tables of the 2D view and the formatter that builds picture file names from
 * such parts. Spot checks pin chosen names to their indexes, and two further tests compare the
 * tables with each other and with the lists of centre slots. Slot numbers also index the picture
 * arrays of the loaded sets, so a name that moves would put a picture in the wrong place.
 */
#include "view/view_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

template <typename Table>
void ExpectNoMissingNames(const Table& table, const char* what) {
    // A table with fewer initialisers than elements would end in null pointers, which the
    // std::string conversions in the later tests cannot take.
    for (size_t i = 0; i < table.size(); ++i) EXPECT_NE(table[i], nullptr) << what << " " << i;
}

}  // namespace

TEST(ViewSlots, TablesHoldEveryNameAtItsIndex) {
    ExpectNoMissingNames(ClassicViewSlots, "classic");
    ExpectNoMissingNames(FullViewSlots, "full");
    ExpectNoMissingNames(FloorObjectSlots, "floor object");
    ExpectNoMissingNames(ChestSlots, "chest");
    ExpectNoMissingNames(FloorPositions, "floor position");
    struct Case {
        const char* table;
        const char* actual;
        const char* expected;
    };
    const Case cases[] = {
        {"classic 0", ClassicViewSlots[0], "side0-l1"},     {"classic 9", ClassicViewSlots[9], "side3-l3"},
        {"classic 13", ClassicViewSlots[13], "side4-l3"},   {"full 1", FullViewSlots[1], "side0-r1"},
        {"full 16", FullViewSlots[16], "front3-l2"},        {"full 24", FullViewSlots[24], "side3-r3"},
        {"full 31", FullViewSlots[31], "front4-r3"},        {"full 37", FullViewSlots[37], "side4-r3"},
        {"floor object 13", FloorObjectSlots[13], "-f3-r2"}, {"floor object 20", FloorObjectSlots[20], "-f4-r3"},
        {"chest 7", ChestSlots[7], "-3-c"},                 {"chest 12", ChestSlots[12], "-4-c"},
        {"position 0", FloorPositions[0], "-4-l3"},         {"position 12", FloorPositions[12], "-3-r1"},
        {"position 13", FloorPositions[13], "-3-c"},        {"position 18", FloorPositions[18], "-2-c"},
        {"position 21", FloorPositions[21], "-1-c"},        {"position 24", FloorPositions[24], "-0-c"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.actual, c.expected) << c.table;
}

// The classic table is the full table's centre fronts and left-hand sides, in full-table order.
TEST(ViewSlots, ClassicSlotsAreTheCentreFrontsAndLeftSidesOfTheFullTable) {
    size_t next = 0;
    for (const char* full : FullViewSlots) {
        const std::string name = full;
        const bool centreFront = name.rfind("front", 0) == 0 && name.back() == 'c';
        const bool leftSide = name.rfind("side", 0) == 0 && name.find("-l") != std::string::npos;
        if (!centreFront && !leftSide) continue;
        // Stops before reading past the end of the classic table when the full table yields too
        // many matches.
        ASSERT_LT(next, ClassicViewSlots.size()) << name;
        EXPECT_EQ(name, ClassicViewSlots[next]);
        ++next;
    }
    // Catches the opposite mismatch: classic names left over after the last match.
    EXPECT_EQ(next, ClassicViewSlots.size());
}

TEST(ViewSlots, CentreSlotsAreTheCentreNames) {
    for (int slot : kFloorObjectCentreSlots) {
        const std::string name = FloorObjectSlots[slot];
        EXPECT_EQ(name.substr(name.size() - 2), "-c") << slot;
    }
    int named = 0;
    // An unnamed slot holds an empty string, not a null pointer, so its first character is enough
    // to tell.
    for (int i = 0; i < kChestSlotCount; ++i) named += ChestSlots[i][0] != '\0';
    EXPECT_EQ(named, 5);
    for (int slot : kChestCentreSlots) EXPECT_NE(ChestSlots[slot][0], '\0') << slot;
}

TEST(ViewSlots, EntryNamesThatDoNotFitAreRefused) {
    char out[12];
    EXPECT_TRUE(FormatEntryName(out, sizeof out, "%s%s.png", "ab-", "c1"));
    EXPECT_STREQ(out, "ab-c1.png");
    // This name needs 17 characters plus the terminator. The buffer must come back empty, not
    // holding a cut-off name.
    EXPECT_FALSE(FormatEntryName(out, sizeof out, "%s%s.png", "abcdef-", "front1"));
    EXPECT_STREQ(out, "");
}

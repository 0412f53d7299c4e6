#include "content/map_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

TEST(DefaultMapCell, TheOpenCellAndAnUnwrittenPlaceAreOpen) {
    EXPECT_TRUE(IsDefaultMapCell(MapCell{}));
    auto map = std::make_unique<MapRecord>();
    ResetMapRecord(map.get());
    EXPECT_TRUE(IsDefaultMapCell(*CellAt(map.get(), 150, 150)));
}

struct FieldCase {
    const char* name;
    void (*change)(MapCell& cell);
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class DefaultMapCellField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DefaultMapCellField, OneChangedFieldMakesTheCellSpecial) {
    MapCell cell;
    GetParam().change(cell);
    EXPECT_FALSE(IsDefaultMapCell(cell));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultMapCellField,
    ::testing::Values(FieldCase{"Kind0", [](MapCell& c) { c.kind = 0; }},
                      FieldCase{"MapWalls0", [](MapCell& c) { c.mapWalls = 0; }},
                      FieldCase{"Passable3Blocked", [](MapCell& c) { c.passable[3] = 0; }},
                      FieldCase{"Water", [](MapCell& c) { c.water = 1; }},
                      FieldCase{"Roof", [](MapCell& c) { c.roof = 1; }},
                      FieldCase{"OverlayA", [](MapCell& c) { c.overlayA = 2; }},
                      FieldCase{"OverlayB", [](MapCell& c) { c.overlayB = 2; }},
                      FieldCase{"MapSymbol", [](MapCell& c) { c.mapSymbol = 5; }},
                      FieldCase{"Wall1", [](MapCell& c) { c.walls[1] = 12; }},
                      FieldCase{"LeverMinus1", [](MapCell& c) { c.levers[0] = -1; }},
                      FieldCase{"Lever2", [](MapCell& c) { c.levers[2] = 3; }},
                      FieldCase{"FountainMinus1", [](MapCell& c) { c.fountains[3] = -1; }},
                      FieldCase{"EventId0", [](MapCell& c) { c.events[0] = 0; }},
                      FieldCase{"PortcullisId0", [](MapCell& c) { c.portcullises[2] = 0; }},
                      FieldCase{"Teleport", [](MapCell& c) { c.teleport = 0; }}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(DefaultMapCell, NonZeroFlagsCountAsSet) {
    // Kind, mapWalls and the passable bytes are tested for not 0, as files may store other values.
    MapCell cell;
    cell.kind = 2;
    cell.mapWalls = 7;
    cell.passable = {1, 255, 3, 1};
    EXPECT_TRUE(IsDefaultMapCell(cell));
}

}  // namespace

// Crafting recipes: pot matching against the built-in set and the recipes section.
#include "content/recipes.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/archive_fixture.h"
#include "content/cipher.h"
#include "support/log_capture.h"

namespace {

// The tests overwrite slots of the shared gRecipeTable, so the built-in recipes are put back
// before each one.
class Recipes : public ::testing::Test {
  protected:
    void SetUp() override { BuildBuiltInRecipes(); }
};

// Pads the pot to four places with id 0, which counts as empty, because the matcher gets bare
// pointers without a length. Returns 0 for no match, which is also the id of an unused slot, so it
// cannot be mistaken for a recipe.
int MatchId(std::vector<int32_t> ids, std::vector<int32_t> counts) {
    ids.resize(4, 0);
    counts.resize(4, 0);
    const RecipeRecord* recipe = FindMatchingRecipe(ids.data(), counts.data());
    return recipe != nullptr ? recipe->id : 0;
}

TEST_F(Recipes, BuiltInRecipesMatchThePot) {
    struct Case { std::vector<int32_t> ids; std::vector<int32_t> counts; int expected; };
    // More of a listed item is accepted, as with 3 of item 64 where 1 is needed, and the order of
    // places does not matter. Item 66 belongs to recipes 2 to 5, so the other ingredient decides
    // which one matches.
    const Case cases[] = {
        {{64, 65}, {1, 1}, 1},
        {{64, 65}, {3, 1}, 1},
        {{65, 64}, {1, 1}, 1},
        {{64, 65, 41}, {1, 1, 1}, 0},  // a third item the recipe does not list
        {{66}, {1}, 0},
        {{64, 66}, {1, 1}, 2},
        {{67, 66}, {2, 2}, 3},
        {{68, 66}, {1, 1}, 4},
        {{71, 66}, {1, 1}, 5},
        {{64, 65}, {0, 1}, 0},         // an empty stack of nettle is not enough
        {{64, 0, 65}, {1, 5, 1}, 1},   // a place with id 0 is empty whatever its count
        {{}, {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchId(c.ids, c.counts), c.expected) << c.ids.size();

    const RecipeRecord& first = gRecipeTable[0];
    EXPECT_EQ(first.resultItemId, 43);
    EXPECT_EQ(first.resultCount, 1);
    EXPECT_EQ(first.requiredSkill, 3);
    EXPECT_EQ(first.ingredientCounts[2], 0);
    EXPECT_EQ(gRecipeTable[4].requiredSkill, 7);
    // The five built-ins fill slots 0 to 4; id 0 in slot 5 marks the end of the list.
    EXPECT_EQ(gRecipeTable[5].id, 0);
}

TEST_F(Recipes, AnIngredientListedTwiceNeedsBothCounts) {
    // The arguments are the recipe id, four pairs of ingredient id and count, then result id,
    // result count and skill. Item 64 is listed with 2 and with 3, so the pot needs 5 in total, in
    // one stack or spread as 1 + 2 + 2.
    InitRecipe(&gRecipeTable[0], 9, 64, 2, 64, 3, 0, 0, 0, 0, 40, 1, 1);
    // An unused slot ends the search, so no built-in recipe further on can match instead.
    gRecipeTable[1].id = 0;
    EXPECT_EQ(MatchId({64}, {5}), 9);
    EXPECT_EQ(MatchId({64, 64, 64}, {1, 2, 2}), 9);
    EXPECT_EQ(MatchId({64}, {4}), 0);
    EXPECT_EQ(MatchId({64, 64}, {2, 2}), 0);
}

// Both sides have to be summed in more than 32 bits. Twice 0x7FFFFFFF is 4294967294, which would
// wrap to -2 in a signed 32-bit number, and a pot of 5 would then seem to be enough.
TEST_F(Recipes, CountsFromTheFileCannotWrapIntoAMatch) {
    InitRecipe(&gRecipeTable[0], 9, 64, 0x7FFFFFFF, 64, 0x7FFFFFFF, 0, 0, 0, 0, 40, 1, 1);
    gRecipeTable[1].id = 0;
    EXPECT_EQ(MatchId({64}, {5}), 0);
    EXPECT_EQ(MatchId({64, 64}, {0x7FFFFFFF, 0x7FFFFFFF}), 9);
    // A negative stack must not help. Read as unsigned, -5 would be 4294967291 and lift a 64-bit
    // total above the need.
    EXPECT_EQ(MatchId({64, 64}, {0x7FFFFFFF, -5}), 0);
}

TEST_F(Recipes, EmptyRecipeMatchesOnlyAnEmptyPotAndAnUnusedSlotEndsTheSearch) {
    // Ids of 0 and below are empty places, so their counts of 4 and 9 are stored as 0 and the
    // recipe asks for nothing.
    InitRecipe(&gRecipeTable[0], 3, 0, 4, -1, 9, 0, 0, 0, 0, 40, 1, 1);
    EXPECT_EQ(gRecipeTable[0].ingredientCounts[0], 0);
    EXPECT_EQ(gRecipeTable[0].ingredientCounts[1], 0);
    EXPECT_EQ(MatchId({}, {}), 3);
    EXPECT_EQ(MatchId({0, -2}, {1, 1}), 3);
    EXPECT_EQ(MatchId({64, 66}, {1, 1}), 2) << "recipe 2 in slot 1 still matches";

    // Freeing slot 0 hides recipe 2 in slot 1 from the matcher. Recipes therefore have to sit in
    // consecutive slots from 0.
    gRecipeTable[0].id = 0;
    EXPECT_EQ(MatchId({64, 66}, {1, 1}), 0);
}

TEST_F(Recipes, InitRecipeRaisesCountsAndTakesTheResultCountAsAByte) {
    RecipeRecord r;
    // Real ingredients get a count of at least 1, so 0 and -3 both become 1, while the empty last
    // place drops its 5. As a byte, 300 is 300 - 256 = 44.
    InitRecipe(&r, 4, 10, 0, 11, -3, 12, 7, 0, 5, 99, static_cast<uint8_t>(300), 200);
    EXPECT_EQ(r.ingredientCounts[0], 1);
    EXPECT_EQ(r.ingredientCounts[1], 1);
    EXPECT_EQ(r.ingredientCounts[2], 7);
    EXPECT_EQ(r.ingredientCounts[3], 0);
    EXPECT_EQ(r.resultCount, 44);
    EXPECT_EQ(r.requiredSkill, 200);
}

TEST_F(Recipes, IsRecipeIngredientTakesTheLastSlotWithTheId) {
    EXPECT_TRUE(IsRecipeIngredient(65, 1));
    EXPECT_FALSE(IsRecipeIngredient(66, 1));
    EXPECT_FALSE(IsRecipeIngredient(0, 1));
    EXPECT_FALSE(IsRecipeIngredient(64, 42));
    // Slot 7 lies beyond the unused slot 5, yet it is found: unlike the matcher, this lookup does
    // not stop at id 0. The later recipe 1 hides the one in slot 0, so item 65 is no longer an
    // ingredient.
    InitRecipe(&gRecipeTable[7], 1, 66, 1, 0, 0, 0, 0, 0, 0, 40, 1, 1);
    EXPECT_TRUE(IsRecipeIngredient(66, 1));
    EXPECT_FALSE(IsRecipeIngredient(65, 1));
}

// The version byte and the record layout are independent here. Eight fields give the 29-byte
// version-1 layout and twelve the 45-byte version-2 layout, so a test can put a short record into
// a version-2 section.
std::vector<uint8_t> SectionBytes(uint8_t version, const std::vector<std::vector<int32_t>>& records,
                                  const char* magic = "REC") {
    ByteWriter w;
    WriteDataFileHeader(w, magic, version, static_cast<uint32_t>(records.size()), kRecipesKey);
    for (const std::vector<int32_t>& fields : records) {
        // id, four ids, result id, result count, skill, then (version 2) four counts.
        ByteWriter rec;
        // The use of at() makes a record with fewer than eight fields throw instead of reading
        // past its end.
        for (size_t i = 0; i < 7; ++i) WriteI32(rec, fields.at(i));
        WriteU8(rec, static_cast<uint8_t>(fields.at(7)));
        for (size_t i = 8; i < fields.size(); ++i) WriteI32(rec, fields[i]);
        WriteRecordFrame(w, rec.bytes.data(), static_cast<uint32_t>(rec.bytes.size()), kRecipesKey);
    }
    return w.bytes;
}

TEST_F(Recipes, SectionOfTheBuiltInsHasItsExactBytesAndReadsBack) {
    StartLogCapture();
    ByteWriter w;
    SaveRecipesSectionBytes(w);
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Saved 5 recipes (v2)"));
    // The header takes 8 bytes, and each of the five frames a 4-byte length plus 45 bytes of
    // record: 8 + 5 * 49 = 253.
    ASSERT_EQ(w.bytes.size(), 253u);
    EXPECT_EQ(w.bytes[0], 0x52);
    EXPECT_EQ(w.bytes[1], 0x45);
    EXPECT_EQ(w.bytes[2], 0x43);
    EXPECT_EQ(w.bytes[3], 0x02);
    // The count is stored masked in bytes 4 to 7, so it is read with the key instead of being
    // compared as raw bytes.
    ByteReader r = MakeByteReader(w.bytes.data() + 4, 4);
    uint32_t count = 0;
    ASSERT_TRUE(ReadMaskedCount(r, kRecipesKey, &count));
    EXPECT_EQ(count, 5u);
    for (size_t frame = 0; frame < 5; ++frame) {
        const size_t at = 8 + frame * 49;
        // The frame length is stored unmasked with its low byte first: 0x2D is 45.
        EXPECT_EQ(std::vector<uint8_t>(w.bytes.begin() + at, w.bytes.begin() + at + 4),
                  (std::vector<uint8_t>{0x2D, 0, 0, 0}))
            << frame;
    }

    const RecipeRecord before = gRecipeTable[2];
    // Clearing the table makes sure that the values checked below can only come from the section.
    for (RecipeRecord& recipe : gRecipeTable) recipe = RecipeRecord{};
    ASSERT_TRUE(LoadRecipesSectionBytes(w.bytes.data(), w.bytes.size()));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 5 recipes (v2)"));
    StopLogCapture();
    EXPECT_EQ(gRecipeTable[2].id, before.id);
    EXPECT_EQ(gRecipeTable[2].resultItemId, before.resultItemId);
    EXPECT_EQ(gRecipeTable[2].requiredSkill, before.requiredSkill);
    EXPECT_EQ(gRecipeTable[2].ingredientCounts[1], 1);
    EXPECT_EQ(MatchId({71, 66}, {1, 1}), 5);
}

TEST_F(Recipes, VersionOneRecordsTakeCountsFromTheIds) {
    StartLogCapture();
    // Version 1 has no counts: each real id gets 1 and each empty place 0. The last two fields are
    // the result count 2 and the skill 4.
    const std::vector<uint8_t> bytes = SectionBytes(1, {{7, 64, 65, 0, 0, 43, 2, 4}});
    ASSERT_TRUE(LoadRecipesSectionBytes(bytes.data(), bytes.size()));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 1 recipes (v1)"));
    StopLogCapture();
    const RecipeRecord& r = gRecipeTable[0];
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.ingredientCounts[0], 1);
    EXPECT_EQ(r.ingredientCounts[1], 1);
    EXPECT_EQ(r.ingredientCounts[2], 0);
    EXPECT_EQ(r.ingredientCounts[3], 0);
    EXPECT_EQ(r.resultCount, 2);
    EXPECT_EQ(r.requiredSkill, 4);
    EXPECT_EQ(gRecipeTable[1].id, 0) << "the built-ins are replaced";
}

TEST_F(Recipes, RecordsBeyondTheTableAreDropped) {
    std::vector<std::vector<int32_t>> records;
    // One record more than the 99 slots; the last one kept has id 99 in slot 98.
    for (int i = 1; i <= 100; ++i) records.push_back({i, 64, 0, 0, 0, 40, 1, 1, 1, 0, 0, 0});
    const std::vector<uint8_t> bytes = SectionBytes(2, records);
    StartLogCapture();
    ASSERT_TRUE(LoadRecipesSectionBytes(bytes.data(), bytes.size()));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 99 recipes (v2)"));
    StopLogCapture();
    EXPECT_EQ(gRecipeTable[98].id, 99);
}

TEST_F(Recipes, DamagedSections) {
    // A wrong magic changes nothing.
    const std::vector<uint8_t> wrong = SectionBytes(2, {{7, 64, 0, 0, 0, 40, 1, 1, 1, 0, 0, 0}}, "RED");
    EXPECT_FALSE(LoadRecipesSectionBytes(wrong.data(), wrong.size()));
    EXPECT_EQ(MatchId({64, 65}, {1, 1}), 1);

    // A version-2 record cut to the version-1 layout ends the reading; what came before stays.
    std::vector<std::vector<int32_t>> records = {{7, 64, 0, 0, 0, 40, 1, 1, 2, 0, 0, 0},
                                                 {8, 65, 0, 0, 0, 40, 1, 1},
                                                 {9, 66, 0, 0, 0, 40, 1, 1, 1, 0, 0, 0}};
    const std::vector<uint8_t> cut = SectionBytes(2, records);
    ASSERT_TRUE(LoadRecipesSectionBytes(cut.data(), cut.size()));
    EXPECT_EQ(gRecipeTable[0].id, 7);
    EXPECT_EQ(gRecipeTable[0].ingredientCounts[0], 2);
    EXPECT_EQ(gRecipeTable[1].id, 0);

    // A truncated section keeps the records read so far.
    std::vector<uint8_t> truncated = SectionBytes(2, {records[0], records[2]});
    // The last frame still announces 45 bytes, but only 42 are left.
    truncated.resize(truncated.size() - 3);
    ASSERT_TRUE(LoadRecipesSectionBytes(truncated.data(), truncated.size()));
    EXPECT_EQ(gRecipeTable[0].id, 7);
    EXPECT_EQ(gRecipeTable[1].id, 0);

    // A record over 4,096 bytes ends the reading even when its fields would parse.
    std::vector<int32_t> oversized = records[2];
    // Seven 32-bit fields, one skill byte and 1,018 further 32-bit values: 28 + 1 + 4,072 = 4,101.
    oversized.resize(1026, 0);  // 4,101 bytes
    const std::vector<uint8_t> big = SectionBytes(2, {records[0], oversized, records[2]});
    ASSERT_TRUE(LoadRecipesSectionBytes(big.data(), big.size()));
    EXPECT_EQ(gRecipeTable[0].id, 7);
    EXPECT_EQ(gRecipeTable[1].id, 0);
}

TEST_F(Recipes, SectionFiles) {
    archive_fixture::TempDir dir;
    EXPECT_FALSE(SaveRecipesSection((dir / "missing/recipes").c_str()));
    EXPECT_FALSE(LoadRecipesSection((dir / "recipes").c_str()));
    ASSERT_TRUE(SaveRecipesSection((dir / "recipes").c_str()));
    // Puts another recipe in slot 0, so finding id 1 there afterwards proves that the file was
    // read.
    InitRecipe(&gRecipeTable[0], 30, 1, 1, 0, 0, 0, 0, 0, 0, 2, 1, 1);
    ASSERT_TRUE(LoadRecipesSection((dir / "recipes").c_str()));
    EXPECT_EQ(gRecipeTable[0].id, 1);
    EXPECT_EQ(archive_fixture::ReadWholeFile(dir / "recipes").size(), 253u);
}

}  // namespace

// Crafting recipes: the recipe table, its built-in set, pot matching and the "recipes" content section.
#include "content/recipes.h"

#include <algorithm>

#include "content/cipher.h"
#include "content/section_io.h"
#include "raylib.h"

// Holds the table of pot recipes and answers two questions about it: which recipe a pot of four
// places fulfils, and whether an item belongs to a given recipe. The table is filled either by
// BuildBuiltInRecipes or by the section loader, which read and write the same global array, so a
// later fill replaces the earlier one. Matching compares amounts summed per item, not places one
// against one. Saving writes the layout that ParseRecipeRecord reads for version 2, so a change to
// one needs the same change to the other.
RecipeRecord gRecipeTable[kRecipeTableSize];

namespace {

constexpr uint32_t kRecordSizeV1 = 29;
constexpr uint32_t kRecordSizeV2 = 45;
constexpr uint32_t kMaxRecordSize = 4096;

// Sums over the ingredient places, so a recipe that lists item 64 twice with count 1 needs two of
// it. A count below 1 still asks for one, and the 64-bit sum cannot overflow from four 32-bit
// counts.
int64_t RequiredAmount(const RecipeRecord& recipe, int32_t itemId) {
    int64_t required = 0;
    for (int j = 0; j < kRecipeIngredientCount; ++j) {
        if (recipe.ingredientItemIds[j] == itemId) required += std::max(recipe.ingredientCounts[j], 1);
    }
    return required;
}

// Stacks of one item spread over several pot places count together: two places with 3 and 2 of
// item 64 give 5.
int64_t AvailableAmount(const int32_t itemIds[], const int32_t counts[], int32_t itemId) {
    int64_t available = 0;
    for (int p = 0; p < kRecipeIngredientCount; ++p) {
        if (itemIds[p] == itemId) available += counts[p];
    }
    return available;
}

bool ListsIngredient(const RecipeRecord& recipe, int32_t itemId) {
    for (int32_t id : recipe.ingredientItemIds) {
        if (id == itemId) return true;
    }
    return false;
}

// Checks both directions: the pot must cover the recipe, and the recipe must list what the pot
// holds. For a recipe of items 64 and 65, a pot of 64 and 65 passes, 64 alone fails the first
// loop, and 64, 65 and 66 fail the second.
bool PotSatisfies(const RecipeRecord& recipe, const int32_t itemIds[], const int32_t counts[]) {
    for (int32_t id : recipe.ingredientItemIds) {
        // Unused ingredient places hold 0 and are skipped. Surplus is accepted, since only a
        // smaller amount fails.
        if (id > 0 && AvailableAmount(itemIds, counts, id) < RequiredAmount(recipe, id)) return false;
    }
    for (int p = 0; p < kRecipeIngredientCount; ++p) {
        if (itemIds[p] > 0 && !ListsIngredient(recipe, itemIds[p])) return false;
    }
    return true;
}

// Reads one record of the version's layout; false when the record is too short for it.
bool ParseRecipeRecord(ByteReader& r, uint8_t version, RecipeRecord* out) {
    const bool withCounts = version >= 2;
    // Version 1 takes 4 bytes of id, 16 of ingredients, 8 of result and 1 of skill, 29 together;
    // version 2 appends four 4-byte counts for 45. A longer record passes and its extra bytes are
    // ignored.
    if (r.size < (withCounts ? kRecordSizeV2 : kRecordSizeV1)) return false;
    RecipeRecord recipe;
    ReadI32(r, &recipe.id);
    for (int32_t& id : recipe.ingredientItemIds) ReadI32(r, &id);
    ReadI32(r, &recipe.resultItemId);
    ReadI32(r, &recipe.resultCount);
    ReadU8(r, &recipe.requiredSkill);
    for (int j = 0; j < kRecipeIngredientCount; ++j) {
        if (withCounts) {
            ReadI32(r, &recipe.ingredientCounts[j]);
        } else {
            // Version 1 stores no counts, so ingredients 64, 65, 0, 0 become counts 1, 1, 0, 0.
            recipe.ingredientCounts[j] = recipe.ingredientItemIds[j] > 0 ? 1 : 0;
        }
    }
    *out = recipe;
    return !r.failed;
}

}  // namespace

void InitRecipe(RecipeRecord* recipe, int32_t id, int32_t item1, int32_t count1, int32_t item2, int32_t count2,
                int32_t item3, int32_t count3, int32_t item4, int32_t count4, int32_t resultItemId,
                uint8_t resultCount, uint8_t requiredSkill) {
    const int32_t items[kRecipeIngredientCount] = {item1, item2, item3, item4};
    const int32_t counts[kRecipeIngredientCount] = {count1, count2, count3, count4};
    recipe->id = id;
    for (int j = 0; j < kRecipeIngredientCount; ++j) {
        recipe->ingredientItemIds[j] = items[j];
        // An item of 64 with count 0 is stored with count 1, while item 0 with count 5 is stored
        // with count 0.
        recipe->ingredientCounts[j] = items[j] < 1 ? 0 : std::max(counts[j], 1);
    }
    recipe->resultItemId = resultItemId;
    recipe->resultCount = resultCount;
    recipe->requiredSkill = requiredSkill;
}

void BuildBuiltInRecipes() {
    // Clearing the id is enough to mark a slot unused; its other fields keep their old values.
    for (RecipeRecord& recipe : gRecipeTable) recipe.id = 0;
    // Green nettle, blue clover, yellow moss and devil flower with a vial or bottle brew the five potions.
    InitRecipe(&gRecipeTable[0], 1, 64, 1, 65, 1, 0, 0, 0, 0, 43, 1, 3);
    // After slot and id come four pairs of item and count, then result item, result count and
    // skill: one 64 and one 66 make one 41 at skill 5.
    InitRecipe(&gRecipeTable[1], 2, 64, 1, 66, 1, 0, 0, 0, 0, 41, 1, 5);
    InitRecipe(&gRecipeTable[2], 3, 67, 1, 66, 1, 0, 0, 0, 0, 40, 1, 5);
    InitRecipe(&gRecipeTable[3], 4, 68, 1, 66, 1, 0, 0, 0, 0, 44, 1, 2);
    InitRecipe(&gRecipeTable[4], 5, 71, 1, 66, 1, 0, 0, 0, 0, 42, 1, 7);
}

const RecipeRecord* FindMatchingRecipe(const int32_t itemIds[kRecipeIngredientCount],
                                       const int32_t counts[kRecipeIngredientCount]) {
    for (const RecipeRecord& recipe : gRecipeTable) {
        if (recipe.id < 1) return nullptr;
        // Slot order decides between several fitting recipes. The required skill plays no part
        // here; it travels in the returned record, which points into the table and changes when
        // the table is refilled.
        if (PotSatisfies(recipe, itemIds, counts)) return &recipe;
    }
    return nullptr;
}

bool IsRecipeIngredient(int32_t itemId, int32_t recipeId) {
    const RecipeRecord* found = nullptr;
    for (const RecipeRecord& recipe : gRecipeTable) {
        if (recipe.id == recipeId) found = &recipe;
    }
    // Without the test for a positive item, 0 would match the unused ingredient places.
    return itemId > 0 && found != nullptr && ListsIngredient(*found, itemId);
}

void SaveRecipesSectionBytes(ByteWriter& w) {
    uint32_t count = 0;
    for (const RecipeRecord& recipe : gRecipeTable) {
        // The header carries the count ahead of the records, so this test must pick the same slots
        // as the writing loop below.
        if (recipe.id > 0) ++count;
    }
    WriteDataFileHeader(w, "REC", kRecipesSectionVersion, count, kRecipesKey);
    ByteWriter record;
    for (const RecipeRecord& recipe : gRecipeTable) {
        if (recipe.id <= 0) continue;
        WriteI32(record, recipe.id);
        for (int32_t id : recipe.ingredientItemIds) WriteI32(record, id);
        WriteI32(record, recipe.resultItemId);
        WriteI32(record, recipe.resultCount);
        WriteU8(record, recipe.requiredSkill);
        // The counts come last, which keeps the first 29 bytes in the version 1 order.
        for (int32_t c : recipe.ingredientCounts) WriteI32(record, c);
        FlushSectionRecord(w, record, kRecipesKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d recipes (v2)", static_cast<int>(count));
}

bool SaveRecipesSection(const char* path) { return SaveSectionFile(path, SaveRecipesSectionBytes); }

bool LoadRecipesSectionBytes(const uint8_t* data, size_t size) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    if (!ReadSectionHeader(r, "REC", kRecipesKey, &header)) return false;
    // Cleared only once the header is accepted, so a refused section leaves the table alone.
    for (RecipeRecord& recipe : gRecipeTable) recipe = RecipeRecord{};
    int placed = 0;
    ReadSectionRecords(
        r, header, kRecipesKey,
        [&](ByteReader& fields) {
            RecipeRecord recipe;
            // Returning false ends the record loop; recipes placed before the short record stay in
            // the table.
            if (!ParseRecipeRecord(fields, header.version, &recipe)) return false;
            // Records beyond the table are read and counted, then dropped.
            if (placed < kRecipeTableSize) gRecipeTable[placed++] = recipe;
            return true;
        },
        kMaxRecordSize);
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d recipes (v%d)", placed, static_cast<int>(header.version));
    return true;
}

bool LoadRecipesSection(const char* path) { return LoadSectionFile(path, LoadRecipesSectionBytes); }

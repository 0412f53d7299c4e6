// Crafting recipes: the recipe table, its built-in set, pot matching and the "recipes" content section.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

constexpr int kRecipeTableSize = 99;
constexpr int kRecipeIngredientCount = 4;
constexpr uint8_t kRecipesSectionVersion = 2;

struct RecipeRecord {
    int32_t id = 0;  // below 1: unused slot
    int32_t ingredientItemIds[kRecipeIngredientCount] = {};  // 0: no ingredient
    int32_t ingredientCounts[kRecipeIngredientCount] = {};   // 0 for no ingredient, else at least 1
    int32_t resultItemId = 0;
    int32_t resultCount = 0;
    uint8_t requiredSkill = 0;  // best Mich-An-Pot skill in the party
};

// Filled from slot 0 without gaps; matching stops at the first unused slot.
extern RecipeRecord gRecipeTable[kRecipeTableSize];

// A count is stored as 0 for an id below 1, else raised to at least 1.
void InitRecipe(RecipeRecord* recipe, int32_t id, int32_t item1, int32_t count1, int32_t item2, int32_t count2,
                int32_t item3, int32_t count3, int32_t item4, int32_t count4, int32_t resultItemId,
                uint8_t resultCount, uint8_t requiredSkill);
// Marks all 99 slots unused and writes the five built-in recipes into slots 0 to 4.
void BuildBuiltInRecipes();

// The first recipe in slot order that the pot satisfies: enough of every ingredient (a pot id of 0 or
// below is an empty place) and nothing in the pot that the recipe does not list. Null when none.
const RecipeRecord* FindMatchingRecipe(const int32_t itemIds[kRecipeIngredientCount],
                                       const int32_t counts[kRecipeIngredientCount]);

// True when the recipe with that id lists the item; the last slot with the id counts.
bool IsRecipeIngredient(int32_t itemId, int32_t recipeId);

// The section "REC", version 2: the used slots in slot order, one 45-byte record each.
bool SaveRecipesSection(const char* path);
void SaveRecipesSectionBytes(ByteWriter& w);
// False on a missing file or a wrong magic (the table is left as it was); otherwise the table is
// replaced by the records read, and true.
bool LoadRecipesSection(const char* path);
bool LoadRecipesSectionBytes(const uint8_t* data, size_t size);

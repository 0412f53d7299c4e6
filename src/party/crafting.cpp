// Brewing the crafting pot: recipe match, skill test, consumption and where the result goes.
#include "party/crafting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/sound.h"
#include "content/recipes.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "party/give_items.h"
#include "party/party_queries.h"
#include "raylib.h"
#include "ui/ui_button.h"
#include "world/floor_items.h"
#include "world/world_state.h"

namespace {

// These two texts have no Slovenian version: English whatever the language.
constexpr const char* kNoRoomText = "No room for %s | Free a backpack slot!";
constexpr const char* kOnGroundText = "No room in the backpack | %s was put on the ground!";

// Leaves potTakes alone: each caller decides whether the failure costs ingredients.
void Fail(CraftingOutcome* out) {
    out->success = false;
    out->soundId = kCraftFailSound;
    std::snprintf(out->status, sizeof out->status, "%s", GetText(gLanguage, "failedTXT"));
}

// A failed test costs one item of every occupied pot slot, identified or not.
void FailWithPenalty(CraftingOutcome* out, bool triedSomething) {
    Fail(out);
    // The log line depends on identified ingredients only. A pot holding nothing but unidentified
    // items still pays below, without a line.
    if (triedSomething) std::snprintf(out->logLine, sizeof out->logLine, "Tried to craft something, but failed.");
    for (int i = 0; i < kCraftingPotSize; ++i) {
        const ItemSlot& slot = gParty.craftingPot[i];
        if (slot.item && slot.count > 0) out->potTakes[i] = 1;
    }
}

// Spreads each ingredient's need over the pot slots in order. A need of 3 with slots of 2 and 5 of
// that item takes 2 from the first and 1 from the second.
void PlanTakes(const RecipeRecord& recipe, CraftingOutcome* out) {
    for (int k = 0; k < kRecipeIngredientCount; ++k) {
        const int32_t id = recipe.ingredientItemIds[k];
        if (id <= 0) continue;
        // A count below 1 in the recipe is treated as 1, so a named ingredient is always asked
        // for.
        int32_t need = std::max(1, recipe.ingredientCounts[k]);
        for (int i = 0; i < kCraftingPotSize && need > 0; ++i) {
            const ItemSlot& slot = gParty.craftingPot[i];
            if (!slot.item || slot.item->id != id) continue;
            // What is already planned for the slot is subtracted, so a recipe naming the same item
            // twice cannot take the same units twice.
            const int32_t give = std::min(std::max(0, slot.count - out->potTakes[i]), need);
            out->potTakes[i] += give;
            need -= give;
        }
    }
}

// Tries the pot, then the backpack, then the floor. It relies on potTakes being filled already,
// since a slot the brew will use up counts as free: 2 items with 2 taken is free, 3 with 2 taken
// is not.
bool ChooseResultPlace(CraftingOutcome* out) {
    for (int i = 0; i < kCraftingPotSize; ++i) {
        const ItemSlot& slot = gParty.craftingPot[i];
        if (IsSlotEmpty(slot) || (out->potTakes[i] > 0 && out->potTakes[i] >= slot.count)) {
            out->resultPlace = CRAFT_RESULT_POT;
            out->resultIndex = i;
            return true;
        }
    }
    const int backpack = FindFreeBackpackIndex(&gParty);
    if (backpack >= 0) {
        out->resultPlace = CRAFT_RESULT_BACKPACK;
        out->resultIndex = backpack;
        return true;
    }
    if (gWorld.currentMap && FindFreeFloorItemIndex() >= 0) {
        out->resultPlace = CRAFT_RESULT_FLOOR;
        // The place is stored in the outcome, so applying it does not have to read the world
        // again.
        out->floorMap = gWorld.currentMap->id;
        out->floorX = gWorld.x;
        out->floorY = gWorld.y;
        return true;
    }
    return false;
}

}  // namespace

void PlanCraftingPot(CraftingOutcome* out) {
    // BrewCraftingPot reuses one static outcome; without clearing, the takes and texts of the last
    // brew would be applied again.
    std::memset(out, 0, sizeof *out);
    int32_t ids[kRecipeIngredientCount] = {};
    int32_t counts[kRecipeIngredientCount] = {};
    int gathered = 0;
    for (const ItemSlot& slot : gParty.craftingPot) {
        // Unidentified items take no part in the match. The two arrays have kRecipeIngredientCount
        // entries, so the pot may not have more slots than that.
        if (!slot.item || slot.count <= 0 || !slot.identified) continue;
        ids[gathered] = slot.item->id;
        counts[gathered] = slot.count;
        ++gathered;
    }
    const RecipeRecord* recipe = gathered > 0 ? FindMatchingRecipe(ids, counts) : nullptr;
    // A skill equal to the requirement is enough. Too little skill costs the same as a mixture
    // that matches no recipe.
    if (!recipe || GetBestCraftingSkill() < recipe->requiredSkill) {
        FailWithPenalty(out, gathered > 0);
        return;
    }
    PlanTakes(*recipe, out);
    out->result = FindItemDefById(recipe->resultItemId);
    if (!out->result) {
        // Nothing could be made: keep the ingredients rather than consume them for nothing.
        TraceLog(LOG_WARNING, "CRAFT: recipe %d makes item %d, which has no definition", static_cast<int>(recipe->id),
                 static_cast<int>(recipe->resultItemId));
        std::memset(out->potTakes, 0, sizeof out->potTakes);
        Fail(out);
        return;
    }
    // A recipe's count is data: an item slot takes only what it can hold of the item.
    out->resultCount = ClampSlotCount(out->result, recipe->resultCount);
    if (out->resultCount != recipe->resultCount) {
        TraceLog(LOG_WARNING, "CRAFT: recipe %d makes %d of item %d; made %d", static_cast<int>(recipe->id),
                 static_cast<int>(recipe->resultCount), static_cast<int>(recipe->resultItemId),
                 static_cast<int>(out->resultCount));
    }
    if (!ChooseResultPlace(out)) {
        // With no place for the result the ingredients stay in the pot. Fail runs before the text
        // below because it writes its own status, which is then replaced.
        std::memset(out->potTakes, 0, sizeof out->potTakes);
        Fail(out);
        std::snprintf(out->status, sizeof out->status, kNoRoomText, out->result->name);
        return;
    }
    out->success = true;
    out->soundId = kCraftSuccessSound;
    std::snprintf(out->logLine, sizeof out->logLine, "Crafted %s.",
                  GetItemDisplayName(out->result, true, out->resultCount));
    // Otherwise the status stays empty from the clearing above, and BrewCraftingPot shows no
    // toast.
    if (out->resultPlace == CRAFT_RESULT_FLOOR) std::snprintf(out->status, sizeof out->status, kOnGroundText, out->result->name);
}

// Takes go first, because the result may belong in a pot slot that this brew empties; the other
// order would subtract from the new item.
void ApplyCraftingOutcome(const CraftingOutcome& out) {
    for (int i = 0; i < kCraftingPotSize; ++i) {
        ItemSlot& slot = gParty.craftingPot[i];
        if (out.potTakes[i] <= 0 || !slot.item) continue;
        slot.count -= out.potTakes[i];
        if (slot.count <= 0) ClearItemSlot(&slot);
    }
    // The line contains an item name, so it is passed as an argument and not as the format.
    if (out.logLine[0]) AddAdventureLogLine(kCraftLogKind, "%s", out.logLine);
    // A failed brew has already paid its penalty and written its log line by now; only the result
    // is skipped.
    if (!out.success || !out.result) return;
    const ItemSlot made{out.result, out.resultCount, 1, 1};
    if (out.resultPlace == CRAFT_RESULT_POT) gParty.craftingPot[out.resultIndex] = made;
    if (out.resultPlace == CRAFT_RESULT_BACKPACK) gParty.backpack[out.resultIndex] = made;
    if (out.resultPlace == CRAFT_RESULT_FLOOR) DropItemOnFloor(made, out.floorMap, out.floorX, out.floorY);
}

UiButton* gCraftHotSpot = nullptr;

int BrewCraftingPot() {
    static CraftingOutcome outcome;  // large; one Craft press at a time
    PlanCraftingPot(&outcome);
    ApplyCraftingOutcome(outcome);
    if (gCraftHotSpot) gCraftHotSpot->state = BUTTON_NORMAL;
    int played = 0;
    if (gSettings.effectsOn) {
        PlaySoundSlot(FindSoundSlot(outcome.soundId), true);
        played = outcome.soundId;
    }
    if (outcome.status[0]) ShowStatusToast(kStatusDefaultFrames, "%s", outcome.status);
    return played;
}

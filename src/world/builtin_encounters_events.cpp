// The world's built-in fixed encounters and events, rebuilt at every new game.
#include "world/builtin_encounters_events.h"

#include <cstdint>
#include <iterator>

#include "core/text_table.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/running_event.h"

namespace {

// Fills the encounter and event tables from constant rows at each new game. Encounter rows are
// unpacked into static monster blocks and then either added through AddEncounter or written to a
// fixed slot. Event rows go through StoreEvents, which builds each event, with its texts in the
// current language, and swaps it into its table. One search event starts a battle and finds it by
// the address of its block, so the encounters must be in place before that link is made.
struct MonsterEntry {
    int32_t actor;
    int32_t percent;
    int32_t minCount;
    int32_t maxCount;
};

// A row describes at most three groups of two entries. A block has room for kMonsterGroupEntries
// per group, and what a row does not cover stays as the clearing left it.
constexpr int kRowGroups = 3;
constexpr int kRowEntries = 2;

struct MonsterGroup {
    MonsterEntry entries[kRowEntries];
};

// An encounter's map square and its monsters. Groups left out of a row are zero in every field.
struct EncounterRow {
    uint8_t map;
    int32_t x;
    int32_t y;
    MonsterGroup groups[kRowGroups];
    int8_t sharesBlockOf;  // index of an earlier encounter of the same table whose block this one fights; -1 none
};

// One group of a single monster kind at 100 percent.
constexpr MonsterGroup Only(int32_t actor, int32_t minCount, int32_t maxCount) {
    // The second entry is all zeros. Only(1, 1, 3) gives actor 1 at 100 percent with a count from
    // 1 to 3.
    return {{{actor, 100, minCount, maxCount}, {}}};
}
// One group of two monster kinds, each at its own percent.
constexpr MonsterGroup Mixed(MonsterEntry first, MonsterEntry second) { return {{first, second}}; }

// Actors: 1 Giant Rat, 3 Insane Rat, 4 Frenzied Rat, 5 Mutated Beetle, 7 Horror Beetle, 56 CrudCreep,
// 57 Dung Devil, 69 Mako the Undead Prisoner.
constexpr EncounterRow kMap1Encounters[] = {
    {1, 6, 9, {Only(1, 1, 3)}, -1},
    {1, 2, 9, {Only(1, 2, 2), Only(5, 2, 2)}, -1},
    {1, 10, 8, {Only(5, 2, 3)}, -1},
    {1, 17, 3, {Only(57, 1, 1), Only(56, 2, 3)}, -1},
    {1, 16, 13, {Only(1, 2, 4), Only(5, 1, 3)}, -1},
    {1, 11, 14, {Only(3, 2, 4), Only(7, 1, 2), Only(4, 3, 4)}, -1},
    {1, 2, 16, {Only(69, 1, 1)}, -1},
    {1, 7, 13, {Only(56, 3, 4)}, -1},
    {1, 13, 19, {Only(5, 2, 2), Only(56, 1, 3)}, -1},
    {1, 19, 12, {Only(1, 3, 4)}, -1},
    {1, 21, 18, {Only(5, 3, 4)}, -1},
    {1, 23, 9, {Only(56, 3, 3), Only(1, 3, 3)}, -1},
    {1, 21, 6, {Only(57, 1, 2), Only(56, 2, 3)}, -1},
};

// Actors: 9 Forest Wolf, 10 Dreadwolf, 13 Shkra Warrior, 14 Shkra Smashface, 17 Razorleaf, 18 Fangflower,
// 78 Gorookh, 83 Root Walker.
constexpr EncounterRow kMap2Encounters[] = {
    {2, 14, 8, {Only(9, 1, 2)}, -1},
    {2, 15, 10, {Only(17, 2, 3)}, -1},
    {2, 10, 7, {Only(13, 2, 2)}, -1},
    {2, 5, 9, {Only(17, 3, 3), Only(18, 1, 2)}, -1},
    {2, 10, 12, {Only(9, 2, 3), Only(17, 2, 3)}, -1},
    {2, 4, 15, {Only(13, 2, 3), Only(13, 2, 3)}, -1},
    {2, 3, 11, {Only(17, 4, 4)}, -1},
    {2, 3, 6, {Mixed({17, 50, 3, 5}, {9, 50, 3, 4})}, -1},
    {2, 13, 16, {}, 7},  // the same block as the one before
    {2, 18, 12, {Only(18, 2, 2)}, -1},
    {2, 20, 4, {Only(13, 2, 3), Only(17, 2, 3)}, -1},
    {2, 27, 6, {Only(10, 1, 1), Only(9, 2, 3)}, -1},
    {2, 24, 2, {Only(13, 2, 2), Mixed({9, 50, 3, 3}, {17, 50, 3, 3})}, -1},
    {2, 8, 9, {Only(17, 4, 4)}, -1},
    {2, 21, 14, {Only(83, 3, 3)}, -1},
    {2, 31, 15, {Only(78, 1, 2)}, -1},
    {2, 24, 13, {Only(78, 1, 1), Only(18, 2, 2)}, -1},
    {2, 7, 2, {Only(17, 2, 3), Only(14, 1, 1)}, -1},
};

// The search event finds this encounter through its block, so the square 0, 0 plays no part in
// that link.
constexpr EncounterRow kHalardoGhost = {2, 0, 0, {Only(82, 1, 1)}, -1};     // fought through search event 17
constexpr EncounterRow kEncounter9 = {3, 16, 11, {Only(13, 3, 3)}, -1};     // Shkra Warrior
constexpr EncounterRow kEncounter11 = {4, 13, 16, {Only(23, 1, 1)}, -1};    // Defiled Wolf
constexpr EncounterRow kEncounter12 = {11, 7, 10, {Only(56, 3, 3)}, -1};    // CrudCreep
constexpr EncounterRow kSkeletonMages = {16, 6, 9, {Only(64, 3, 3)}, -1};
constexpr EncounterRow kTritoxaSnakes = {10, 32, 33, {Only(35, 3, 3)}, -1};

// The built-in blocks: static, one per encounter.
MonsterGroupBlock gMap1Blocks[std::size(kMap1Encounters)];
// Block i belongs to row i. Row 8 fights block 7, so block 8 is not filled.
MonsterGroupBlock gMap2Blocks[std::size(kMap2Encounters)];
// This block's address also serves as the key by which the encounter's id is looked up, so no
// other encounter should share it.
MonsterGroupBlock gHalardoGhostBlock;
MonsterGroupBlock gEncounter9Block;
MonsterGroupBlock gEncounter11Block;
MonsterGroupBlock gEncounter12Block;
MonsterGroupBlock gSkeletonMageBlock;
MonsterGroupBlock gTritoxaBlock;

// Copies a row's groups into the block's flat arrays and returns the block, so the call can stand
// directly as an argument.
MonsterGroupBlock* FillBlock(MonsterGroupBlock* block, const EncounterRow& row) {
    // The blocks are static and outlive a game, so old contents are cleared before the row is
    // written.
    ClearMonsterGroupBlock(block);
    for (int g = 0; g < kRowGroups; ++g) {
        for (int e = 0; e < kRowEntries; ++e) {
            const MonsterEntry& entry = row.groups[g].entries[e];
            // The stride is the block's entries per group, not the row's two: group 2, entry 1
            // goes to 2 * kMonsterGroupEntries + 1. Using kRowEntries would misplace the later
            // groups wherever the two differ.
            const int at = g * kMonsterGroupEntries + e;
            block->actorIds[at] = entry.actor;
            block->percents[at] = entry.percent;
            block->minCounts[at] = entry.minCount;
            block->maxCounts[at] = entry.maxCount;
        }
    }
    return block;
}

// Both arrays take the same N, so a block array of a different length than its table does not
// compile.
template <size_t N>
void AddEncounterTable(const EncounterRow (&rows)[N], MonsterGroupBlock (&blocks)[N]) {
    for (size_t i = 0; i < N; ++i) {
        const EncounterRow& row = rows[i];
        // A sharing row passes the earlier row's block and its own groups are not read. The index
        // must point backwards, because only earlier blocks have been filled in this pass.
        MonsterGroupBlock* block =
            row.sharesBlockOf >= 0 ? &blocks[row.sharesBlockOf] : FillBlock(&blocks[i], row);
        AddEncounter(row.map, row.x, row.y, block);
    }
}

// For a table of one. It does not look at sharesBlockOf, which is -1 in each of these rows.
void AddSingleEncounter(const EncounterRow& row, MonsterGroupBlock* block) {
    AddEncounter(row.map, row.x, row.y, FillBlock(block, row));
}

// Writes a chosen slot instead of adding, and replaces whatever the slot holds. The callers pass
// an id one above the slot, such as slot 8 with id 9.
void SetEncounterInSlot(int slot, int32_t id, const EncounterRow& row, MonsterGroupBlock* block) {
    EncounterRecord& encounter = gEncounters[slot];
    encounter.id = id;
    encounter.map = row.map;
    encounter.x = row.x;
    encounter.y = row.y;
    SetEncounterGroups(&encounter, FillBlock(block, row), false);
    // Both are reset so that nothing from the slot's earlier use carries over.
    encounter.done = 0;
    encounter.eventAfterBattle = 0;
}

// Event texts as {English, Slovenian} pairs by their number.
struct EventText {
    // Looked up by value, so the numbers may have gaps, as between 31 and 38. If one appeared
    // twice, the first would win.
    int number;
    // Indexed by the language constants, so the order of the pair has to match their values.
    const char* texts[2];
};

constexpr EventText kEventTexts[] = {
    {8, {"This is your cell. You landed here after a drunken brawl yesterday.", ""}},
    {9, {"You don't really like the decor | ... and it smells really bad, especially from the eastern corner of the cell.", ""}},
    {10, {"It's pretty obvious that this cell corner was used by prisoners as a makeshift latrine.", ""}},
    {11, {"You didn't really want to, but did search through a pile of old excrement. It was worth it! You found some gloves in what looked like a big pile of old Kehk-Grawur dung.", ""}},
    {12, {"You see Shkra chained to the wall of the cell. | Searching the poor soul, you recover a small parchment with a few words scribbled on it in a hurry, using his own blood.", ""}},
    {13, {"Another cell with Shkra prisoner that looks to be dead. | You spot a bit of old rubbish lying on the ground in the corner of the cell.", ""}},
    {14, {"You carefully sift through the rubbish scattered on the floor and uncover a small key.", ""}},
    {15, {"There is an old writing on the wall that says: | TO UNLOCK THE PATH AND LIFT THE GATE | SOME MUST RISE WHILE OTHERS WAIT", ""}},
    {16, {"The moment you lift the coin, a chilling wind sweeps across the clearing. The grave trembles, and before you materializes a spectral figure - Halardo's ghost, eyes aflame with ancient fury.", ""}},
    {17, {"Without warning, the spirit lunges at you!", ""}},
    {18, {"After you manage to escape from your cell, you notice that there are no guards in sight.", ""}},
    {19, {"The only sounds are the pitter-patter of a mouse or, God forbid, something more sinister.", ""}},
    {20, {"There is a note pinned to the door with a rusty nail", ""}},
    {21, {"It reads: | Prisoner died unexpectedly | Prisoner came back from the dead | DO NOT ENTER !!!", ""}},
    {22, {"There's a plaque on the door that says: | Storage room | Authorized access only! | Trespassers will be quartered! (You've been warned!)", ""}},
    {23, {"The woods close in around the party, the oppressive silence broken only by the creak of branches overhead.", ""}},
    {24, {"Shadows dance between the trees, perfect cover for unseen threats!", ""}},
    {25, {"Every instinct screams danger - this place was made ... | ... for an AMBUSH!", ""}},
    {26, {"A pile of chewed bones lies scattered. | Victims of the local man-eating Fangflowers for sure.", ""}},
    {27, {"Among the remains, a small, weathered bag sits untouched.", ""}},
    {28, {"In front of you is a solitary, moss-covered grave. | The worn stone is inscribed with the name Halardo - a Koranum name.", ""}},
    {29, {"As you look closer, a faint glimmer catches your eye - a lone coin, half-buried in the earth.", ""}},
    {30, {"As you step forward, a sudden rustling breaks the stillness. | The leaves on the forest floor tremble - not with the wind, but as if stirred by unseen hands.", ""}},
    {31, {"Then, from all around, hushed voices rise in an eerie chorus: | 'Do not proceed! This area belongs to the trees! You are not welcome!'", ""}},
    {38, {"Your head pounds like a war drum, the taste of last night's ale still clinging to your tongue.", ""}},
    {39, {"The cold mud beneath you is unforgiving, and as your vision clears, you realize - you're not in the tavern anymore.", ""}},
    {40, {"The air is thick with rot, a putrid stench wafting from the eastern side of the cell. Chains rattle faintly in the distance. Your memories are hazy, but one thing is clear: you need to get out.", ""}},
    {41, {"Hey, we should check the rubbish lying here. I think I see something underneath it!", ""}},
    {42, {"The wall here looks different... somehow", ""}},
    {43, {"We should check these walls more closely. | I got a feeling something is different here.", ""}},
};

// Searches the table from the top. A language other than Slovenian falls back to the English
// column.
const char* EventTextInLanguage(int number) {
    const int column = gLanguage == LANGUAGE_SLOVENIAN ? LANGUAGE_SLOVENIAN : LANGUAGE_ENGLISH;
    for (const EventText& text : kEventTexts) {
        if (text.number == number) return text.texts[column];
    }
    // An unknown number gives an empty string, not null, so callers can pass the result on without
    // a test.
    return "";
}

constexpr int kRowTexts = 3;

// One event as plain data; the table it stands in decides its type. A row with three texts has no
// closing 0, so readers must also stop at kRowTexts.
struct EventRow {
    int32_t id;
    int32_t map;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint8_t once;
    uint8_t scoutDifficulty;
    int texts[kRowTexts];  // text numbers in page order; 0 ends
    int32_t item;           // handed over after the texts; 0 none
    int32_t itemCount;
};

// A row's place here is its slot in gSearchEvents and differs from its id: event 17 is in slot 7.
constexpr EventRow kSearchEvents[] = {
    {1, 1, 5, 2, 3, 2, 0, 0, {8, 9}, 0, 0},
    {2, 1, 8, 2, 1, 1, 1, 0, {10}, 0, 0},
    {3, 1, 8, 2, 1, 1, 1, 0, {11}, 57, 1},
    {4, 1, 1, 12, 1, 1, 1, 0, {12}, 63, 1},
    {5, 1, 1, 9, 2, 2, 0, 0, {13}, 0, 0},
    {6, 1, 1, 8, 1, 1, 1, 0, {14}, 79, 1},
    {7, 11, 15, 18, 1, 1, 0, 0, {15}, 0, 0},
    {17, 2, 29, 8, 1, 1, 1, 0, {16, 17}, 152, 1},  // then the battle against the Ghost of Halardo
};
// Must stay the index of event 17 in the table above. Inserting a row before it means raising this
// number too.
constexpr int kHalardoSearchSlot = 7;

// Ids are unique within one table only: 17 is used here and among the search events. Area event 16
// lies on the same square as search event 17, so the grave is described there and the ghost is
// raised by searching.
constexpr EventRow kAreaEvents[] = {
    {8, 1, 6, 4, 1, 1, 1, 0, {18, 19}, 0, 0},
    {9, 1, 3, 16, 1, 1, 1, 0, {20, 21}, 0, 0},
    {10, 1, 17, 5, 1, 1, 1, 0, {22}, 0, 0},
    {11, 2, 5, 10, 1, 1, 1, 0, {23, 24, 25}, 0, 0},
    {12, 2, 20, 11, 1, 1, 1, 0, {26, 27}, 0, 0},
    {16, 2, 29, 8, 1, 1, 1, 0, {28, 29}, 0, 0},
    {17, 2, 21, 15, 1, 1, 1, 0, {30, 31}, 0, 0},
    {20, 1, 6, 2, 1, 1, 1, 0, {38, 39, 40}, 0, 0},
};

// These rows alone have a scout difficulty above 0. Event 13 hints at the rubbish on the square
// where search event 6 gives the key.
constexpr EventRow kScoutEvents[] = {
    {13, 1, 1, 8, 1, 1, 1, 2, {41}, 0, 0},
    {14, 1, 11, 12, 1, 1, 1, 8, {42}, 0, 0},
    {15, 1, 14, 9, 1, 1, 1, 5, {43}, 0, 0},
};

using NewEventFn = EventRecord* (*)(uint8_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t);

// Builds each event and stores it from slot 0, freeing an event a slot still held.
template <size_t N>
void StoreEvents(const EventRow (&rows)[N], NewEventFn make, EventTable* table) {
    // Touches slots 0 to N - 1 and no others: eight search, eight area and three scout events.
    for (size_t slot = 0; slot < N; ++slot) {
        const EventRow& row = rows[slot];
        EventRecord* event = make(1, row.id, row.map, row.x, row.y, row.width, row.height, row.once);
        event->scoutDifficulty = row.scoutDifficulty;
        // Stops at the first 0 or after three texts: {8, 9} adds two, {23, 24, 25} adds three.
        for (int number : row.texts) {
            if (number == 0) break;
            AddEventText(event, EventTextInLanguage(number));
        }
        // Built-in events hand over at most one kind of item, so just the first place is written;
        // 0 means none.
        event->itemIds[0] = row.item;
        event->itemCounts[0] = row.itemCount;
        // A reference to the table's own pointer, so the assignment at the end changes the slot
        // itself.
        EventRecord*& held = (*table)[slot];
        // If the event about to be freed is the running one, that pointer is cleared first;
        // otherwise it would point at freed memory.
        if (held == gRunningEvent) gRunningEvent = nullptr;
        FreeEvent(held);
        // The table now owns the new event, which is freed here when a later new game refills the
        // slot.
        held = event;
    }
}

}  // namespace

void AddMap1Encounters() { AddEncounterTable(kMap1Encounters, gMap1Blocks); }

void AddMap2Encounters() { AddEncounterTable(kMap2Encounters, gMap2Blocks); }

void AddHalardoGhostEncounter() { AddSingleEncounter(kHalardoGhost, &gHalardoGhostBlock); }

void AddSkeletonMageEncounter() { AddSingleEncounter(kSkeletonMages, &gSkeletonMageBlock); }

void AddTritoxaEncounter() { AddSingleEncounter(kTritoxaSnakes, &gTritoxaBlock); }

void SetFixedEncounter9() { SetEncounterInSlot(8, 9, kEncounter9, &gEncounter9Block); }

void SetFixedEncounter11() { SetEncounterInSlot(10, 11, kEncounter11, &gEncounter11Block); }

void SetFixedEncounter12() { SetEncounterInSlot(11, 12, kEncounter12, &gEncounter12Block); }

// Rebuilds everything in order: encounters, search events, the link to the ghost, then the other
// events. It can be called again for each new game, since the encounters are cleared and old
// events are freed as they are replaced.
void AddBuiltinEncountersAndEvents() {
    ClearEncounters();
    AddMap1Encounters();
    AddMap2Encounters();
    AddHalardoGhostEncounter();
    // These three write slots 8, 11 and 10, so their order among themselves does not matter. It
    // does matter that they follow ClearEncounters.
    SetFixedEncounter9();
    SetFixedEncounter12();
    SetFixedEncounter11();
    AddSkeletonMageEncounter();
    AddTritoxaEncounter();
    StoreEvents(kSearchEvents, NewSearchEvent, &gSearchEvents);
    // Needs the ghost encounter and the stored search events, so it has to follow both. Looking
    // the id up by block avoids a fixed number that would go stale when encounters are added
    // before it.
    gSearchEvents[kHalardoSearchSlot]->encounter = FindEncounterIdByGroup(&gHalardoGhostBlock);
    StoreEvents(kAreaEvents, NewAreaEvent, &gAreaEvents);
    StoreEvents(kScoutEvents, NewScoutEvent, &gScoutEvents);
}

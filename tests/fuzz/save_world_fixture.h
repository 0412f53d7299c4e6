// A small world for the saved-game tests, the fuzz target and its seeds, built with the game's own
// functions: two maps, a few records per table, six members and a few item definitions.
#pragma once

#include <cstdio>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "content/item_defs.h"
#include "content/map_file.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "frontend/save_container.h"
#include "frontend/save_journal_sections.h"
#include "frontend/save_loader.h"
#include "frontend/save_map_sections.h"
#include "world/npc_table.h"
#include "frontend/save_party_sections.h"
#include "party/party.h"
#include "view/environment_sets.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/cell_baseline.h"
#include "world/map_record.h"
#include "world/new_game.h"
#include "world/portcullises.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

inline constexpr int32_t kFixtureSwordId = 101;
inline constexpr int32_t kFixtureHelmId = 102;
inline constexpr int32_t kFixturePotionId = 103;
inline constexpr int32_t kFixtureMapA = 1;
inline constexpr int32_t kFixtureMapB = 3;
inline constexpr int64_t kFixtureStartTime = 1700000000;

// The members live here, so building the fixture again allocates nothing that could leak.
inline Character gFixtureMembers[kPartySize];

inline ItemBasics FixtureBasics(int32_t id, const char* name, bool stackable = false) {
    ItemBasics basics;
    basics.id = id;
    basics.name = name;
    basics.stackable = stackable;
    return basics;
}

inline void BuildFixtureItems() {
    FreeItemDefs();
    WeaponData sword{};
    sword.hands = 1;
    sword.damageMin = 2;
    sword.damageMax = 6;
    gItemTable[0] = NewWeaponDef(FixtureBasics(kFixtureSwordId, "Short Sword"), sword);
    ArmorData helm{};
    helm.armorValue = 3;
    helm.blockChanceOrSlot = ARMOR_SLOT_HELM;
    gItemTable[1] = NewArmorDef(FixtureBasics(kFixtureHelmId, "Iron Helm"), helm);
    PotionData potion{};
    gItemTable[2] = NewPotionDef(FixtureBasics(kFixturePotionId, "Red Potion", true), potion);
}

inline void BuildFixtureMaps() {
    for (MapRecord& map : gMaps) {
        map.id = 0;
        map.name[0] = '\0';
        for (MapNote& note : map.notes) note = MapNote{};
    }
    for (MapBaseline& baseline : gMapBaselines) baseline = MapBaseline{};
    // Whatever earlier tests left in these slots (explored places, doors, counters) goes.
    gMaps[0].id = kFixtureMapA;
    std::snprintf(gMaps[0].name, sizeof gMaps[0].name, "%s", "Fixture Keep");
    ResetMapRecord(&gMaps[0]);
    gMaps[1].id = kFixtureMapB;
    std::snprintf(gMaps[1].name, sizeof gMaps[1].name, "%s", "Fixture Lake");
    ResetMapRecord(&gMaps[1]);
}

inline void BuildFixtureTables() {
    ClearEncounters();
    for (FountainRecord& fountain : gFountains) fountain.id = 0;
    for (TeleportRecord& teleport : gTeleports) teleport.id = 0;
    ClearFloorItems();
    gSearchEvents[0] = NewSearchEvent(0, 5, kFixtureMapA, 2, 2, 1, 1, 1);
    gAreaEvents[0] = NewAreaEvent(0, 7, kFixtureMapA, 4, 4, 1, 1, 1);
    gAreaEvents[3] = NewAreaEvent(0, 7, kFixtureMapB, 4, 4, 1, 1, 1);  // the same id on the other map
    gAreaEvents[5] = NewAreaEvent(0, -2, kFixtureMapA, 8, 8, 1, 1, 0);
    gScoutEvents[1] = NewScoutEvent(0, 9, kFixtureMapB, 1, 1, 2, 2, 1);
    AddEncounter(kFixtureMapA, 5, 5, nullptr);
    AddEncounter(kFixtureMapB, 6, 6, nullptr);
    AddLock(20, 3, 0, 0, 4);
    AddLock(40, 5, kFixtureSwordId, 0, 9);
    InitFountainRecord(&gFountains[0], 2, 0, 3, 1, 10, 1, 0);
    InitFountainRecord(&gFountains[4], 6, 0, -1, 2, 20, 2, 0);
    ChestRecord& chest = gChests[0];
    chest.id = 1;
    chest.map = kFixtureMapA;
    chest.x = 3;
    chest.y = 3;
    chest.gold = 25;
    chest.itemIds[0] = kFixtureSwordId;
    chest.itemCounts[0] = 1;
    chest.itemIds[1] = kFixturePotionId;
    chest.itemCounts[1] = 4;
    gChests[1].id = 2;
    gChests[1].map = kFixtureMapB;
    gChests[1].gold = -1;
    gPortcullises[0].id = 1;
    gPortcullises[1].id = 2;
    InitLeverRecord(&gLevers[0], 1, 0, 0, 1, 0, 0, 0, {0, 0, -1, -1}, {});
    InitLeverRecord(&gLevers[2], 3, 0, 1, 0, 0, 0, 0, {0, 0, -1, -1}, {});
    gSecretButtons[0].id = 3;
    gSecretButtons[0].map = kFixtureMapA;
    gSecretButtons[1].id = 8;
    gWorldObjects[0].id = 5;
    gWorldObjects[0].map = kFixtureMapB;
    gTeleports[0].id = 2;
    gTeleports[1].id = 8;
    AddFloorItem(kFixturePotionId, kFixtureMapA, 6, 3, 2, 1, 0);
    AddFloorItem(kFixtureHelmId, kFixtureMapB, 10, 11, 1, 0, 0);
    for (int s = 0; s < kEnvironmentSetCount; ++s) {
        for (int row = 0; row < kCloudOffsetRows; ++row) {
            for (int c = 0; c < kCloudCount; ++c) {
                gEnvironmentSets[s].cloudOffsets[row][c] = static_cast<float>(s * 40 + row * 11 + c) - 420.0f;
            }
        }
    }
}

inline void BuildFixtureParty() {
    ResetParty(&gParty);
    for (int k = 0; k < kPartySize; ++k) {
        Character& c = gFixtureMembers[k];
        c = Character{};
        std::snprintf(c.name, sizeof c.name, "Member %d", k + 1);
        c.race = static_cast<uint8_t>(k);
        c.characterClass = static_cast<uint8_t>(k + 2);
        c.portrait = static_cast<uint8_t>(10 + k);
        std::memset(c.pendingPicks, kFreePick, sizeof c.pendingPicks);
        for (int a = 0; a < kAttributeCount; ++a) c.attributes[a] = static_cast<uint8_t>(10 + a + k);
        c.hitPoints = c.hitPointsMax = 30 + k;
        c.level = 1;
        c.equipment[EQUIP_WEAPON].item = FindItemDefById(kFixtureSwordId);
        c.equipment[EQUIP_WEAPON].count = 1;
        c.equipment[EQUIP_WEAPON].identified = 1;
        c.targetMonster = kNoMember;
        c.protectedMember = kNoMember;
        c.savedProtectedMember = kNoMember;
        gParty.members[k] = &c;
    }
    gParty.backpack[0].item = FindItemDefById(kFixturePotionId);
    gParty.backpack[0].count = 3;
}

// The whole fixture: map 1 current with the party at (6, 2), a known start time and play clock.
inline void BuildSaveFixtureWorld() {
    BuildFixtureItems();
    BuildFixtureMaps();
    ResetWorld(&gWorld);
    SetCurrentMapById(kFixtureMapA);
    gWorld.mapId = kFixtureMapA;
    BuildFixtureTables();
    BuildFixtureParty();
    NpcCount = 0;
    ClearWaypoints();
    ClearAdventureLog();
    ClearNotes();
    gSavePictures = SavePictures{};
    gGameStartTime = kFixtureStartTime;
    gPlaySeconds = 1234;
    gPlayFrames = 17;
}

// Puts back what a fresh process has, so tests that run after these in one process find free tables.
inline void ClearSaveFixtureWorld() {
    FreeItemDefs();
    ResetWorld(&gWorld);
    gWorld = WorldState{};
    ClearEncounters();
    for (FountainRecord& fountain : gFountains) fountain = FountainRecord{};
    for (TeleportRecord& teleport : gTeleports) teleport.id = 0;
    ClearFloorItems();
    for (int i = 0; i < 2; ++i) {
        gMaps[i].id = 0;
        gMaps[i].name[0] = '\0';
        OpenAllMapCells(&gMaps[i]);
        gMaps[i].cells.present = 0;
    }
    for (EnvironmentSet& set : gEnvironmentSets) set.cloudOffsets = {};
    ResetParty(&gParty);
    NpcCount = 0;
    ClearWaypoints();
    ClearAdventureLog();
    ClearNotes();
    gSavePictures = SavePictures{};
    for (MapBaseline& baseline : gMapBaselines) baseline = MapBaseline{};
    for (MapRecord& map : gMaps) {
        for (MapNote& note : map.notes) note = MapNote{};
    }
    gGameStartTime = 0;
    ResetPlayClock();
}

// Parses a whole file and applies every section the game knows, in directory order; false when the
// header is refused.
inline bool ApplyWholeSaveFile(const std::vector<uint8_t>& bytes) {
    static ParsedSaveFile file;
    if (!ParseSaveFile(bytes.data(), bytes.size(), &file)) return false;
    for (int i = 0; i < file.count; ++i) ApplySaveSection(file, file.sections[i]);
    return true;
}

inline constexpr int64_t kFixtureSaveTime = 1700000100;

struct SeedSection {
    std::string name;
    uint8_t version;
    std::vector<uint8_t> payload;
};

// Lays sections out as a container with an 8- or a 4-byte save time.
inline std::vector<uint8_t> AssembleSaveFile(int64_t saveTime, bool shortTime, const std::vector<SeedSection>& sections) {
    ByteWriter w;
    WriteBytes(w, "ZKSV", 4);
    WriteU8(w, kSaveFormatVersion);
    if (shortTime) {
        WriteI32(w, static_cast<int32_t>(saveTime));
    } else {
        WriteI64(w, saveTime);
    }
    WriteU32(w, static_cast<uint32_t>(sections.size()));
    uint32_t offset = static_cast<uint32_t>(w.bytes.size());
    for (const SeedSection& s : sections) offset += static_cast<uint32_t>(kSaveEntryFixedSize + s.name.size());
    for (const SeedSection& s : sections) {
        WriteU8(w, static_cast<uint8_t>(s.name.size()));
        WriteBytes(w, s.name.data(), s.name.size());
        WriteU32(w, offset);
        WriteU32(w, static_cast<uint32_t>(s.payload.size()));
        WriteU8(w, s.version);
        offset += static_cast<uint32_t>(s.payload.size());
    }
    for (const SeedSection& s : sections) WriteBytes(w, s.payload.data(), s.payload.size());
    return w.bytes;
}

// What the later sections carry, on top of the fixture world: special cells with a baseline and play's
// changes to them, explored places, door placements, NPCs, keywords, a waypoint, a wrapped Adventure Log,
// map notes and the notes page. The waypoint's picture goes into gSavePictures when pictures is set.
inline void AddJournalFixture(bool pictures) {
    MapRecord& a = gMaps[0];
    for (const auto& [x, y] : {std::pair{0, 0}, {17, 33}, {298, 298}}) {
        MapCell* cell = WritableCellAt(&a, x, y);
        cell->walls = {2, 0, 2, 0};
        cell->roof = 1;
    }
    WritableCellAt(&gMaps[1], 5, 5)->water = 1;
    BuildCellBaseline();
    WritableCellAt(&a, 17, 33)->walls[1] = 9;
    *WritableCellAt(&a, 298, 298) = MapCell{};
    WritableCellAt(&a, 40, 40)->events[0] = 7;
    a.explored[6][2] = 1;
    a.explored[6][3] = 1;
    a.encounterStepCounter = 3;
    AddDoorPlacement(1, &a, 6, 3, 0);
    for (int k = 0; k < 3; ++k) {
        NpcRecord* npc = AddNpc(kFixtureMapA, 10 + k, 11, 0, 0);
        if (!npc) continue;
        npc->stepsSinceMet = k;
        npc->wantedHandedOver[1] = 1;
        npc->relocationPending = 1;
    }
    AddTalkKeyword(&gParty, "lantern");
    AddTalkKeyword(&gParty, "ferry");
    gWaypoints[1].mapId = kFixtureMapA;
    std::snprintf(gWaypoints[1].mapName, sizeof gWaypoints[1].mapName, "%s", "Fixture Keep");
    gWaypoints[1].x = 6;
    gWaypoints[1].y = 3;
    gWaypoints[1].facing = 2;
    if (pictures) {
        Image image = GenImageColor(kSavePictureWidth, kSavePictureHeight, Color{30, 60, 90, 255});
        int size = 0;
        unsigned char* png = ExportImageToMemory(image, ".png", &size);
        if (png) gSavePictures.waypoints[1].assign(png, png + size);
        MemFree(png);
        UnloadImage(image);
    }
    for (int i = 0; i < 1010; ++i) AddAdventureLogLine(static_cast<LogKind>(i % 9), "Line %d of the log", i);
    a.notes[0] = {1, 6.5f, 3.5f, "stairs"};
    a.notes[4] = {1, 1.0f, 2.0f, "lever"};
    std::snprintf(gNotesText, sizeof gNotesText, "%s", "abc\ndef");
}

// A whole file's sections as seed sections.
inline std::vector<SeedSection> SeedSectionsOf(const std::vector<uint8_t>& bytes) {
    ParsedSaveFile file;
    std::vector<SeedSection> sections;
    if (!ParseSaveFile(bytes.data(), bytes.size(), &file)) return sections;
    for (int i = 0; i < file.count; ++i) {
        const SaveSectionView& s = file.sections[i];
        sections.push_back({s.name, s.version, std::vector<uint8_t>(s.data, s.data + s.available)});
    }
    return sections;
}

// A map block's explored places: the count, then x and y of each, x major.
inline void WriteExploredPlaces(ByteWriter& w, const MapRecord& map) {
    ByteWriter places;
    uint32_t explored = 0;
    for (int32_t x = 0; x < kMapSize; ++x) {
        for (int32_t y = 0; y < kMapSize; ++y) {
            if (map.explored[x][y] != 1) continue;
            WriteU16(places, static_cast<uint16_t>(x));
            WriteU16(places, static_cast<uint16_t>(y));
            ++explored;
        }
    }
    WriteU32(w, explored);
    WriteBytes(w, places.bytes.data(), places.bytes.size());
}

// The "maps" section of the live maps in an older layout: version 1 without cells, 2 and 3 with 98-byte
// records (version 2 lists every special cell, as it knew no baseline).
inline std::vector<uint8_t> OlderMapsSection(uint8_t version) {
    ByteWriter w;
    uint32_t count = 0;
    for (const MapRecord& map : gMaps) count += map.id >= 1 ? 1 : 0;
    WriteU32(w, count);
    for (int slot = 0; slot < kMapCount; ++slot) {
        const MapRecord& map = gMaps[slot];
        if (map.id < 1) continue;
        ByteWriter block;
        WriteI32(block, map.id);
        WriteI32(block, map.encounterStepCounter);
        WriteExploredPlaces(block, map);
        if (version >= 2) {
            ByteWriter cells;
            uint32_t changed = 0;
            ForEachStoredCell(map, [&](int32_t x, int32_t y, const MapCell& cell) {
                if (IsDefaultMapCell(cell)) return;
                WriteCellRecord(cells, x, y, cell, version);
                ++changed;
            });
            WriteU32(block, changed);
            WriteBytes(block, cells.bytes.data(), cells.bytes.size());
        }
        uint32_t doors = 0;
        for (const DoorPlacement& d : map.doors) doors += d.doorId >= 1 ? 1 : 0;
        WriteU32(block, doors);
        for (const DoorPlacement& d : map.doors) {
            if (d.doorId < 1) continue;
            WriteI32(block, d.doorId);
            WriteI32(block, d.x);
            WriteI32(block, d.y);
            WriteU8(block, d.side);
        }
        WriteU32(w, static_cast<uint32_t>(block.bytes.size()));
        WriteBytes(w, block.bytes.data(), block.bytes.size());
    }
    return w.bytes;
}

struct SaveSeed {
    const char* name;
    std::vector<uint8_t> bytes;
};

// The fuzz seeds, written by the game's writer from the fixture world: the current file, a 4-byte save
// time, member records of 100 and 5,000 bytes, a section size of FF FF FF FF, and the journal fixture's
// file with its "maps" in versions 4, 1, 2 and 3.
inline std::vector<SaveSeed> BuildSaveFileSeeds() {
    BuildSaveFixtureWorld();
    std::vector<SaveSeed> seeds;
    std::vector<uint8_t> current;
    BuildSaveFile(kFixtureSaveTime, &current);
    ParsedSaveFile file;
    ParseSaveFile(current.data(), current.size(), &file);
    std::vector<SeedSection> sections;
    for (int i = 0; i < file.count; ++i) {
        const SaveSectionView& s = file.sections[i];
        sections.push_back({s.name, s.version, std::vector<uint8_t>(s.data, s.data + s.available)});
    }
    seeds.push_back({"current", current});

    // A 4-byte header time: "world" stores its start time in 4 bytes too.
    std::vector<SeedSection> shortTime = sections;
    for (SeedSection& s : shortTime) {
        if (s.name != "world") continue;
        const size_t startTime = s.payload.size() - 12;
        s.payload.erase(s.payload.begin() + static_cast<std::ptrdiff_t>(startTime) + 4,
                        s.payload.begin() + static_cast<std::ptrdiff_t>(startTime) + 8);
    }
    seeds.push_back({"short_time", AssembleSaveFile(kFixtureSaveTime, true, shortTime)});

    // Member 1 from an older, shorter record; member 2 from a later, longer one.
    std::vector<SeedSection> lengths = sections;
    for (SeedSection& s : lengths) {
        if (s.name != "members") continue;
        ByteWriter w;
        WriteU32(w, kPartySize);
        for (int k = 0; k < kPartySize; ++k) {
            ByteWriter record;
            WriteMemberRecord(record, *gParty.members[k]);
            if (k == 0) record.bytes.resize(100);
            if (k == 1) record.bytes.resize(5000, 0xA5);
            WriteU32(w, static_cast<uint32_t>(record.bytes.size()));
            WriteBytes(w, record.bytes.data(), record.bytes.size());
        }
        s.payload = w.bytes;
    }
    seeds.push_back({"member_lengths", AssembleSaveFile(kFixtureSaveTime, false, lengths)});

    // "map_basics" claims FF FF FF FF bytes.
    std::vector<uint8_t> huge = current;
    size_t at = kSaveHeaderSize;
    for (int i = 0; i < file.count; ++i) {
        const size_t nameLength = huge[at];
        if (std::strcmp(file.sections[i].name, "map_basics") == 0) {
            for (int b = 0; b < 4; ++b) huge[at + 1 + nameLength + 4 + b] = 0xFF;
        }
        at += kSaveEntryFixedSize + nameLength;
    }
    seeds.push_back({"size_ffffffff", huge});

    // Everything the later sections carry, and its "maps" in each older layout.
    AddJournalFixture(true);
    std::vector<uint8_t> journal;
    BuildSaveFile(kFixtureSaveTime, &journal);
    gSavePictures = SavePictures{};
    seeds.push_back({"journal", journal});
    for (uint8_t version = 1; version <= 3; ++version) {
        std::vector<SeedSection> older = SeedSectionsOf(journal);
        for (SeedSection& s : older) {
            if (s.name != "maps") continue;
            s.version = version;
            s.payload = OlderMapsSection(version);
        }
        const char* names[] = {"maps_v1", "maps_v2", "maps_v3"};
        seeds.push_back({names[version - 1], AssembleSaveFile(kFixtureSaveTime, false, older)});
    }
    return seeds;
}

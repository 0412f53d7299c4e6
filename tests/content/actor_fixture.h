// Test fixtures for monster types: a scratch table, a record builder, raw actor-file builders and a
// scratch working directory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "content/actor_defs.h"
#include "content/actor_file.h"
#include "content/cipher.h"
#include "core/byte_io.h"
#include "core/paths.h"

namespace actor_fixture {

// A 1,000-slot table that frees its file records when it goes.
struct ScratchTable {
    ActorDef* slots[kActorTableSize] = {};
    ~ScratchTable() { FreeLoadedActorDefs(slots, kActorTableSize); }
    int Count() const {
        int n = 0;
        for (const ActorDef* def : slots) n += def ? 1 : 0;
        return n;
    }
};

// A static record with up to three actions, filled through the game's own setters.
struct TestActor {
    ActorDef def{};
    ActorAction actions[kActorActionSlots]{};
    explicit TestActor(int32_t id, int32_t hpMin = 5, int32_t hpMax = 9) {
        const uint8_t stats[kActorStatCount] = {1, 2, 3, 4, 5, 6, 7};
        const uint8_t res[kElementCount] = {10, 20, 30, 40, 50};
        const uint8_t special[kSpecialResistanceCount] = {1, 2, 3, 4, 5, 6};
        InitActorDef(&def, id, 1, 14, "testName", "testNamePl", "testNameID", "testNamePlID", hpMin, hpMax, stats,
                     100, 7, 0, res, special, 3);
    }
    // Puts action slot `slot` in use with a verb and a distinct parameter pattern.
    ActorAction* AddAction(int slot, const char* verb, int16_t animId = 0) {
        ActorAction* a = &actions[slot];
        std::strncpy(a->verb, verb, kActorVerbSize);
        a->animId = animId;
        uint8_t params[kActionParamSize];
        for (int i = 0; i < kActionParamSize; ++i) params[i] = static_cast<uint8_t>(slot * 50 + i);
        SetActorActionParams(a, params, 30 + slot, 40 + slot);
        a->effectId = 11 + slot;
        def.actions[slot] = a;
        return a;
    }
};

inline std::vector<uint8_t> FileBytesOf(ActorDef* const* table, int count) {
    ByteWriter w;
    WriteActorDefFileBytes(w, table, count);
    return w.bytes;
}

// One record of the actor file as plain bytes, for damaged and unusual records.
inline std::vector<uint8_t> RawRecord(int32_t id, uint8_t actionCount, int blocksPresent, uint8_t unique = 0,
                                      const std::string& nameKey = "rawName") {
    ByteWriter w;
    WriteI32(w, id);
    WriteU8(w, 1);   // recordFlag
    WriteU8(w, 14);  // kind
    std::vector<uint8_t> key(kActorKeySize, 0);
    std::memcpy(key.data(), nameKey.data(), std::min<size_t>(nameKey.size(), key.size()));
    WriteBytes(w, key.data(), key.size());
    for (int k = 0; k < 3; ++k) WriteFixedText(w, "rawKey", kActorKeySize);
    WriteU8(w, unique);
    WriteI32(w, 2);
    WriteI32(w, 6);
    while (w.bytes.size() < kActorRecordBaseSize - 1) WriteU8(w, 0);
    WriteU8(w, actionCount);
    for (int b = 0; b < blocksPresent; ++b) {
        std::vector<uint8_t> block(kActorActionBlockSize, 0);
        std::snprintf(reinterpret_cast<char*>(block.data()), kActorVerbSize, "verb%d", b);
        w.bytes.insert(w.bytes.end(), block.begin(), block.end());
    }
    return w.bytes;
}

// A whole file from records given as plain bytes; count is the stored record count.
inline std::vector<uint8_t> RawFile(uint32_t count, const std::vector<std::vector<uint8_t>>& records) {
    ByteWriter w;
    WriteDataFileHeader(w, "ZKA", kActorFileVersion, count, kActorFileKey);
    for (const std::vector<uint8_t>& r : records) {
        WriteRecordFrame(w, r.data(), static_cast<uint32_t>(r.size()), kActorFileKey);
    }
    return w.bytes;
}

// A fresh folder with an empty data/, made the definitions base; removed when the holder goes.
struct ScratchWorkDir {
    archive_fixture::TempDir dir;
    std::string path = dir.path;
    ScratchWorkDir() {
        std::filesystem::create_directories(path + "/data");
        std::snprintf(gDefinitionsBase, kPathSize, "%s", path.c_str());
    }
    std::string Data(const std::string& name) const { return path + "/data/" + name; }
};

}  // namespace actor_fixture

// The lever and fountain tables.
#include "world/levers_fountains.h"

#include "world/record_lookup.h"

// Holds the levers and fountains in two fixed tables, with functions that fill a record, look it
// up by id and, for levers, return the table to its free state. An id below 1 marks a free record,
// so filling one with a real id is what makes it count as taken. The values are stored as given,
// without range checks.
std::array<LeverRecord, kLeverSlots> gLevers;
std::array<FountainRecord, kFountainSlots> gFountains;

void InitLeverRecord(LeverRecord* lever, uint8_t id, uint8_t setCode, uint8_t state, uint8_t reversible,
                     uint8_t jammed, int32_t extra, int32_t effectType, const std::array<int32_t, 4>& effectArgs,
                     const std::array<int32_t, 4>& hotspot) {
    if (!lever) return;
    // The parameter is one byte wide although the field has 32 bits, which is what limits lever
    // ids to 255.
    lever->id = id;
    lever->setCode = setCode;
    lever->state = state;
    lever->reversible = reversible;
    lever->jammed = jammed;
    lever->extra = extra;
    lever->effectType = effectType;
    lever->effectArgs = effectArgs;
    lever->hotspot = hotspot;
}

void ResetLevers() {
    for (LeverRecord& lever : gLevers) {
        // Id 0 frees the slot. The reversible flag and the hotspot are not touched by this loop;
        // InitLeverRecord overwrites both when the slot is filled again.
        lever.id = 0;
        lever.setCode = 0;
        lever.state = 0;
        lever.jammed = 0;
        lever.extra = 0;
        lever.effectType = 0;
        lever.effectArgs = {0, 0, -1, -1};
    }
}

LeverRecord* FindLeverById(int32_t id) {
    return FindRecordById(gLevers, id);
}

// Replaces the whole record in one assignment, so the parameters are listed in the field order of
// FountainRecord.
void InitFountainRecord(FountainRecord* fountain, int32_t id, int32_t setCode, int32_t usesLeft,
                        int32_t effectKind, int32_t amount, int32_t amountMode, int32_t extra) {
    if (!fountain) return;
    *fountain = {id, setCode, usesLeft, effectKind, amount, amountMode, extra};
}

FountainRecord* FindFountainById(int32_t id) {
    return FindRecordById(gFountains, id);
}

// Portal, lever, door-kind and floor-overlay graphics sets: tables, lookups and the lever loader.
#include "view/world_gfx_sets.h"

#include "world/levers_fountains.h"

// Holds the portal, lever, door-kind and floor-overlay tables and searches them linearly, the
// first match winning. A lever's picture takes two steps: the lever id selects a record in
// gLevers, and that record's setCode selects a graphics set. LoadLeverGfxSet fills the pictures of
// both lever states in one pass. The overlay and lever sets hold pointers to pictures, so a lookup
// can find its set and still return null.
std::array<PortalGfxSet, kPortalGfxSetCount> gPortalGfxSets;
std::array<LeverGfxSet, kLeverGfxSetCount> gLeverGfxSets;
std::array<DoorKind, kDoorKindCount> gDoorKinds;
std::array<FloorOverlaySet, kFloorOverlaySetCount> gFloorOverlaySetsA;
std::array<FloorOverlaySet, kFloorOverlaySetCount> gFloorOverlaySetsB;

namespace {

const SpriteImage* FindOverlayPicture(const std::array<FloorOverlaySet, kFloorOverlaySetCount>& family, uint8_t code,
                                      uint8_t position) {
    for (const FloorOverlaySet& set : family) {
        if (set.code != code) continue;
        // The first set with this code settles the result: if its picture is null, a later set
        // with the same code is not tried.
        return position < kFloorPositionCount ? set.pictures[position] : nullptr;
    }
    return nullptr;
}

}  // namespace

PortalGfxSet* FindPortalGfxSet(int32_t code) {
    for (PortalGfxSet& set : gPortalGfxSets) {
        if (static_cast<int32_t>(set.code) == code) return &set;
    }
    return nullptr;
}

DoorKind* FindDoorKindById(int32_t id) {
    for (DoorKind& kind : gDoorKinds) {
        // Entries that were never filled have id 0, so searching for 0 can return one of them.
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

LeverGfxSet* FindLeverGfxSetByCode(uint8_t code) {
    for (LeverGfxSet& set : gLeverGfxSets) {
        // Code 0 is no special case: it finds the first set that has not been given a code.
        if (set.code == code) return &set;
    }
    return nullptr;
}

void LoadLeverGfxSet(const char* archivePath, const char* prefix, LeverGfxSet* set, uint8_t code) {
    if (!set || !archivePath || !prefix) return;
    // Stored before the source check, so a set can change its code without its pictures being
    // loaded again.
    if (code != 0) set->code = code;
    // Lever sets have no layout flag, so the same constant is used here and when the source is
    // recorded.
    if (IsSameGfxSetSource(set->source, archivePath, prefix, kClassicLayout)) return;
    FreeSetPictureRefs(set->onPictures.data(), kClassicSlotCount);
    FreeSetPictureRefs(set->offPictures.data(), kClassicSlotCount);
    char entry[kEntryNameSize];
    for (int i = 0; i < kClassicSlotCount; ++i) {
        // With the prefix "lever1" the entry is "lever1-on-", the slot name and ".png". A name
        // that does not fit skips this picture only.
        if (FormatEntryName(entry, sizeof entry, "%s-on-%s.png", prefix, ClassicViewSlots[i])) {
            ReplaceSetPictureRef(&set->onPictures[i], archivePath, entry);
        }
        if (FormatEntryName(entry, sizeof entry, "%s-off-%s.png", prefix, ClassicViewSlots[i])) {
            ReplaceSetPictureRef(&set->offPictures[i], archivePath, entry);
        }
    }
    RecordGfxSetSource(&set->source, archivePath, prefix, kClassicLayout);
}

const SpriteImage* GetFloorOverlaySprite(uint8_t code, uint8_t position) {
    return FindOverlayPicture(gFloorOverlaySetsA, code, position);
}

const SpriteImage* GetSecondOverlaySprite(uint8_t code, uint8_t position) {
    return FindOverlayPicture(gFloorOverlaySetsB, code, position);
}

const LeverGfxSet* FindLeverGfxSetForLever(uint8_t leverId) {
    for (const LeverRecord& lever : gLevers) {
        if (lever.id != leverId) continue;
        if (const LeverGfxSet* set = FindLeverGfxSetByCode(lever.setCode)) return set;
    }
    return nullptr;
}

const SpriteImage* GetLeverSprite(uint8_t leverId, uint8_t slot) {
    for (const LeverRecord& lever : gLevers) {
        if (lever.id != leverId) continue;
        const LeverGfxSet* set = FindLeverGfxSetByCode(lever.setCode);
        if (!set) continue;
        // Ends the search instead of trying further records, since every lever set has the same
        // number of slots.
        if (slot >= kClassicSlotCount) return nullptr;
        return lever.state != 0 ? set->onPictures[slot] : set->offPictures[slot];
    }
    return nullptr;
}

// Fountain, floor-object, chest and portcullis graphics sets: tables, lookups and loaders.
#include "view/object_gfx_sets.h"

#include "assets/archive.h"

// Keeps four fixed tables of graphics sets, finds entries in them by key and fills them with
// pictures. The finders scan a table from the start and return the first match, or null. The
// archive loaders store the key in the set, compare the requested source with the recorded one,
// and only for a new source drop the old pictures, load and record again. Fountains and
// portcullises hold pictures by value in separate classic and full arrays, while floor objects and
// chests hold pointers. The folder loaders read loose files and clear the recorded source.
std::array<FountainGfxSet, kFountainGfxSetCount> gFountainGfxSets;
std::array<FloorObjectGfxSet, kFloorObjectGfxSetCount> gFloorObjectGfxSets;
std::array<ChestGfxSet, kChestGfxSetCount> gChestGfxSets;
std::array<PortcullisGfxSet, kPortcullisGfxSetCount> gPortcullisGfxSets;

namespace {

// Cuts a code to its low byte before a compare: 259 (0x103) becomes 3, and -1 becomes 255.
uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

bool IsFloorObjectCentreSlot(int slot) {
    for (int centre : kFloorObjectCentreSlots) {
        if (slot == centre) return true;
    }
    return false;
}

// The four views of a floor object, in load order, with the word that starts their entry names.
struct FloorObjectView {
    const char* word;
    // A pointer to member lets one constant table serve any set: (set->*v.pictures)[i] is slot i
    // of that view's array.
    std::array<SpriteImage*, kFloorObjectSlotCount> FloorObjectGfxSet::*pictures;
};
constexpr FloorObjectView kFloorObjectViews[4] = {{"front", &FloorObjectGfxSet::front},
                                                  {"back", &FloorObjectGfxSet::back},
                                                  {"left", &FloorObjectGfxSet::left},
                                                  {"right", &FloorObjectGfxSet::right}};

// Goes through every slot of all four views whatever the layout, since an earlier full load may
// have filled slots that a classic load skips.
void FreeFloorObjectPictures(FloorObjectGfxSet* set) {
    for (const FloorObjectView& v : kFloorObjectViews) FreeSetPictureRefs((set->*v.pictures).data(), kFloorObjectSlotCount);
}

// Chest entries in load order, each with the variant it fills.
struct ChestEntry {
    const char* code;
    ChestVariant variant;
};
// Load order differs from the enum order, so the variant, not the position here, is the index into
// pictures: "cb" is loaded first but fills index 3.
constexpr ChestEntry kChestEntries[kChestVariantCount] = {
    {"cb", CHEST_CLOSED_BACK},  {"cf", CHEST_CLOSED_FRONT}, {"ob", CHEST_OPEN_BACK},   {"of", CHEST_OPEN_FRONT},
    {"s1c", CHEST_CLOSED_SIDE1}, {"s1o", CHEST_OPEN_SIDE1},  {"s2c", CHEST_CLOSED_SIDE2}, {"s2o", CHEST_OPEN_SIDE2}};

void FreeChestPictures(ChestGfxSet* set) {
    for (auto& variant : set->pictures) FreeSetPictureRefs(variant.data(), kChestSlotCount);
}

// Releases both layouts, because a set may change layout between loads and the textures of the
// former one would otherwise stay loaded.
void ReleasePortcullisPictures(PortcullisGfxSet* set) {
    for (auto& slot : set->classicFrames) ReleaseSetPictures(slot.data(), kPortcullisFrameCount);
    for (auto& slot : set->fullFrames) ReleaseSetPictures(slot.data(), kPortcullisFrameCount);
}

// Covers stills and animation frames of both layouts. The players are not touched here; the loader
// sets up those of the chosen layout afterwards.
void ReleaseFountainPictures(FountainGfxSet* set) {
    ReleaseSetPictures(set->classicStills.data(), kClassicSlotCount);
    ReleaseSetPictures(set->fullStills.data(), kFullSlotCount);
    for (auto& frames : set->classicFrames) ReleaseSetPictures(frames.data(), 2);
    for (auto& frames : set->fullFrames) ReleaseSetPictures(frames.data(), 2);
}

// A fountain slot's animation: both frame entries present gives two frames at 0 and 20 of a 40-frame loop,
// not running; otherwise a player with no frames.
void SetUpFountainSlot(const char* archive, const char* prefix, const char* slotName, const char* const frameFormats[2],
                       bool loadPictures, SpriteImage* still, std::array<SpriteImage, 2>* frames,
                       SpriteAnimPlayer* animation) {
    char entry[kEntryNameSize];
    // The still is independent of the animation: it is loaded even if the frame entries turn out
    // to be missing.
    if (loadPictures && FormatEntryName(entry, sizeof entry, "%s%s.png", prefix, slotName)) {
        LoadSetPicture(still, archive, entry);
    }
    // Reset before the checks below, so that their early return leaves a player without frames
    // rather than one from an earlier load.
    InitSpriteAnimPlayer(animation);
    char frameEntries[2][kEntryNameSize];
    // Both names are checked before either picture is loaded, so a slot with just one of its two
    // frames loads neither.
    for (int k = 0; k < 2; ++k) {
        if (!FormatEntryName(frameEntries[k], sizeof frameEntries[k], frameFormats[k], prefix, slotName) ||
            !ArchiveEntryExists(archive, frameEntries[k])) {
            return;
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (loadPictures) LoadSetPicture(&(*frames)[k], archive, frameEntries[k]);
    }
    // The frames are added even when the pictures were kept, because the reset above emptied the
    // player. The second starts at 20 of 40, so each picture gets 20.
    AddSpriteAnimFrame(animation, &(*frames)[0], 0, 0, 1.0f, 0.0f);
    AddSpriteAnimFrame(animation, &(*frames)[1], kFountainSecondFrameStart, 0, 1.0f, 0.0f);
    animation->length = kFountainAnimationLength;
    animation->loop = 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Fountains

FountainGfxSet* FindFountainGfxSet(int32_t code) {
    for (FountainGfxSet& set : gFountainGfxSets) {
        // Only the argument is cut to a byte; the stored code is compared whole. A set that was
        // never loaded has code 0 and so answers to 0.
        if (set.code == LowByte(code)) return &set;
    }
    return nullptr;
}

// The result points into the table, so releasing or reloading the set changes what the caller
// sees.
const SpriteImage* GetFountainSprite(int32_t code, uint8_t slot) {
    const FountainGfxSet* set = FindFountainGfxSet(code);
    return set ? SelectViewSlot(set->classic, set->classicStills, set->fullStills, slot) : nullptr;
}

// Not const, unlike the still, because playing an animation changes the player itself.
SpriteAnimPlayer* GetFountainAnimation(int32_t code, uint8_t slot) {
    FountainGfxSet* set = FindFountainGfxSet(code);
    return set ? SelectViewSlot(set->classic, set->classicAnimations, set->fullAnimations, slot) : nullptr;
}

void LoadFountainGfxSet(const char* archivePath, const char* prefix, FountainGfxSet* set, uint8_t code,
                        uint8_t classic) {
    if (!set || !archivePath || !prefix) return;
    const uint8_t layout = StoreLayoutAndCode(set, code, classic);
    // Must be worked out before anything is released or recorded. A match does not end the load
    // here: the slots are still walked to set up their players again, with the pictures left
    // alone.
    const bool keep = IsSameGfxSetSource(set->source, archivePath, prefix, layout);
    // LoadSetPicture does not release what a picture holds, so the old textures have to go first;
    // otherwise a missing entry would also leave the former picture showing.
    if (!keep) ReleaseFountainPictures(set);
    // The two layouts spell the frame suffix differently: the first frame ends in "-f1.png" for
    // classic and in "-frame-1.png" for full.
    static const char* const kClassicFrameFormats[2] = {"%s%s-f1.png", "%s%s-f2.png"};
    static const char* const kFullFrameFormats[2] = {"%s%s-frame-1.png", "%s%s-frame-2.png"};
    if (layout) {
        for (int i = 0; i < kClassicSlotCount; ++i) {
            SetUpFountainSlot(archivePath, prefix, ClassicViewSlots[i], kClassicFrameFormats, !keep,
                              &set->classicStills[i], &set->classicFrames[i], &set->classicAnimations[i]);
        }
    } else {
        for (int i = 0; i < kFullSlotCount; ++i) {
            SetUpFountainSlot(archivePath, prefix, FullViewSlots[i], kFullFrameFormats, !keep, &set->fullStills[i],
                              &set->fullFrames[i], &set->fullAnimations[i]);
        }
    }
    if (!keep) RecordGfxSetSource(&set->source, archivePath, prefix, layout);
}

// ---------------------------------------------------------------------------------------------------------
// Floor objects

FloorObjectGfxSet* FindFloorObjectGfxSet(int32_t kind) {
    for (FloorObjectGfxSet& set : gFloorObjectGfxSets) {
        if (set.kind == kind) return &set;
    }
    return nullptr;
}

void LoadFloorObjectGfxSet(const char* name, const char* archivePath, FloorObjectGfxSet* set, int32_t kind,
                           uint8_t classic) {
    // With the same kind and a first front picture present, a different name, archive or layout is
    // ignored until the set is unloaded.
    if (!set || (set->kind == kind && set->front[0])) return;
    if (!name || !archivePath) return;
    // Stored before the source check, so pictures already held can be given a new kind without
    // loading them again.
    set->kind = kind;
    set->classic = classic;
    // Folds every nonzero flag into one layout value, so that classic 1 and classic 2 count as the
    // same source.
    const uint8_t layout = classic != 0 ? kClassicLayout : 0;
    if (IsSameGfxSetSource(set->source, archivePath, name, layout)) return;
    FreeFloorObjectPictures(set);
    char entry[kEntryNameSize];
    for (int i = 0; i < kFloorObjectSlotCount; ++i) {
        // Slots outside the centre were already freed above and are left without a new picture in
        // the classic layout.
        if (layout && !IsFloorObjectCentreSlot(i)) continue;
        for (const FloorObjectView& v : kFloorObjectViews) {
            if (FormatEntryName(entry, sizeof entry, "%s-%s%s.png", v.word, name, FloorObjectSlots[i])) {
                ReplaceSetPictureRef(&(set->*v.pictures)[i], archivePath, entry);
            }
        }
    }
    RecordGfxSetSource(&set->source, archivePath, name, layout);
}

void UnloadFloorObjectGfxSet(FloorObjectGfxSet* set) {
    if (!set) return;
    FreeFloorObjectPictures(set);
    // Without this the next load from the same source would be taken as already done and return
    // with no pictures. The kind stays, so the finder still returns this set.
    ForgetGfxSetSource(&set->source);
}

void LoadFloorObjectGfxSetFromFolder(const char* folder, const char* name, FloorObjectGfxSet* set, int32_t kind) {
    if (!folder || !name || !set) return;
    set->kind = kind;
    // The pictures will no longer match the archive recorded earlier, so a later archive load must
    // not be skipped on its account.
    ForgetGfxSetSource(&set->source);
    char path[kPathSize];
    // Nothing is freed up front: other slots, and centre slots whose file is missing, keep what
    // they held.
    for (int slot : kFloorObjectCentreSlots) {
        for (const FloorObjectView& v : kFloorObjectViews) {
            if (FormatEntryName(path, sizeof path, "%s/%s/%s/%s%s.png", gArchiveBase, folder, v.word, name,
                                FloorObjectSlots[slot])) {
                ReplaceSetPictureRefFromFile(&(set->*v.pictures)[slot], path);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Chests

ChestGfxSet* FindChestGfxSet(int32_t id) {
    for (ChestGfxSet& set : gChestGfxSets) {
        if (set.id == id) return &set;
    }
    return nullptr;
}

void LoadChestGfxSet(const char* prefix, const char* archivePath, ChestGfxSet* set, int32_t id) {
    // The closed back picture of slot 0 stands for the whole set: if it is there and the id is the
    // same, prefix and archive are not even compared.
    if (!set || (set->id == id && set->pictures[CHEST_CLOSED_BACK][0])) return;
    if (!prefix || !archivePath) return;
    set->id = id;
    // Chests have a single layout, so the layout part of the source is the constant 0 here and in
    // the record below.
    if (IsSameGfxSetSource(set->source, archivePath, prefix, 0)) return;
    FreeChestPictures(set);
    char entry[kEntryNameSize];
    for (int slot : kChestCentreSlots) {
        for (const ChestEntry& e : kChestEntries) {
            if (FormatEntryName(entry, sizeof entry, "%s-%s%s.png", prefix, e.code, ChestSlots[slot])) {
                ReplaceSetPictureRef(&set->pictures[e.variant][slot], archivePath, entry);
            }
        }
    }
    RecordGfxSetSource(&set->source, archivePath, prefix, 0);
}

void LoadChestGfxSetFromFolder(const char* prefix, ChestGfxSet* set, int32_t id) {
    if (!prefix || !set) return;
    set->id = id;
    // Makes the next archive load read its entries again instead of keeping these loose pictures.
    ForgetGfxSetSource(&set->source);
    char path[kPathSize];
    for (int slot : kChestCentreSlots) {
        for (const ChestEntry& e : kChestEntries) {
            if (FormatEntryName(path, sizeof path, "%s/%s-%s%s.png", gArchiveBase, prefix, e.code, ChestSlots[slot])) {
                ReplaceSetPictureRefFromFile(&set->pictures[e.variant][slot], path);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Portcullises

PortcullisGfxSet* FindPortcullisGfxSet(int32_t code) {
    for (PortcullisGfxSet& set : gPortcullisGfxSets) {
        // A code of 259 finds the set stored as 3, as only the low byte counts.
        if (set.code == LowByte(code)) return &set;
    }
    return nullptr;
}

const SpriteImage* GetPortcullisSprite(int32_t code, uint8_t slot, uint8_t frame) {
    const PortcullisGfxSet* set = FindPortcullisGfxSet(code);
    // Valid frames are 0 to 3; the check must come before the frame is used as an index below.
    if (!set || frame >= kPortcullisFrameCount) return nullptr;
    const auto* frames = SelectViewSlot(set->classic, set->classicFrames, set->fullFrames, slot);
    return frames ? &(*frames)[frame] : nullptr;
}

void LoadPortcullisGfxSet(const char* archivePath, const char* prefix, PortcullisGfxSet* set, uint8_t code,
                          uint8_t classic) {
    if (!set || !archivePath || !prefix) return;
    const uint8_t layout = StoreLayoutAndCode(set, code, classic);
    // Code and classic flag are already stored, so the same pictures can serve a new code. With no
    // players to set up, nothing else is left to do.
    if (IsSameGfxSetSource(set->source, archivePath, prefix, layout)) return;
    ReleasePortcullisPictures(set);
    // Names and count must come from the same layout, since i also indexes that layout's picture
    // array below.
    const char* const* names = layout ? ClassicViewSlots.data() : FullViewSlots.data();
    const int count = layout ? kClassicSlotCount : kFullSlotCount;
    char entry[kEntryNameSize];
    for (int frame = 0; frame < kPortcullisFrameCount; ++frame) {
        for (int i = 0; i < count; ++i) {
            // A name that cannot be formed skips this one picture and the rest still load.
            if (!FormatEntryName(entry, sizeof entry, "%s%s-%d.png", prefix, names[i], frame)) continue;
            SpriteImage* picture = layout ? &set->classicFrames[i][frame] : &set->fullFrames[i][frame];
            LoadSetPicture(picture, archivePath, entry);
        }
    }
    // Recorded whether or not each entry was found, so a repeat from the same source does not try
    // the missing ones again.
    RecordGfxSetSource(&set->source, archivePath, prefix, layout);
}

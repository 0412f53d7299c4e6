// Wall graphics sets: the table, its lookups and its loaders.
#include "view/wall_sets.h"

// Keeps the wall graphics sets and fills their pictures from an archive or from loose files. A set
// is found by its code, and the classic flag that both loaders store decides which of its two
// picture arrays GetWallSprite reads. An archive load records its source so that the same request
// can return early; a folder load forgets that record.
std::array<WallSet, kWallSetCount> gWallSets;

WallSet* FindWallSet(int32_t code) {
    // Only the low byte counts: 0x0102 finds code 2. A low byte of 0 matches the first set not in
    // use instead of giving null.
    const uint8_t low = static_cast<uint8_t>(code & 0xFF);
    for (WallSet& set : gWallSets) {
        if (set.code == low) return &set;
    }
    return nullptr;
}

const SpriteImage* GetWallSprite(int32_t code, uint8_t slot) {
    const WallSet* set = FindWallSet(code);
    return set ? SelectViewSlot(set->classic, set->classicPictures, set->fullPictures, slot) : nullptr;
}

void LoadWallSet(const char* archivePath, const char* prefix, WallSet* set, uint8_t code, uint8_t classic) {
    if (!set || !archivePath || !prefix) return;
    // Comes before the source check, so a repeated load from the same source still takes a new
    // code.
    const uint8_t layout = StoreLayoutAndCode(set, code, classic);
    if (IsSameGfxSetSource(set->source, archivePath, prefix, layout)) return;
    // Both arrays are released, because the previous load may have used the other layout.
    ReleaseSetPictures(set->classicPictures.data(), kClassicSlotCount);
    ReleaseSetPictures(set->fullPictures.data(), kFullSlotCount);
    SpriteImage* pictures = layout ? set->classicPictures.data() : set->fullPictures.data();
    const char* const* names = layout ? ClassicViewSlots.data() : FullViewSlots.data();
    const int count = layout ? kClassicSlotCount : kFullSlotCount;
    char entry[kEntryNameSize];
    for (int i = 0; i < count; ++i) {
        if (FormatEntryName(entry, sizeof entry, "%s%s.png", prefix, names[i])) {
            LoadSetPicture(&pictures[i], archivePath, entry);
        }
    }
    RecordGfxSetSource(&set->source, archivePath, prefix, layout);
}

void LoadWallSetFromFolder(const char* prefix, WallSet* set, uint8_t code, uint8_t classic) {
    if (!set || !prefix) return;
    const bool classicLayout = StoreLayoutAndCode(set, code, classic) == kClassicLayout;
    // Loose files may replace some pictures only: the set no longer matches any archive source.
    ForgetGfxSetSource(&set->source);
    SpriteImage* pictures = classicLayout ? set->classicPictures.data() : set->fullPictures.data();
    const char* const* names = classicLayout ? ClassicViewSlots.data() : FullViewSlots.data();
    const int count = classicLayout ? kClassicSlotCount : kFullSlotCount;
    char path[kPathSize];
    for (int i = 0; i < count; ++i) {
        if (FormatEntryName(path, sizeof path, "%s/%s%s.png", gArchiveBase, prefix, names[i])) {
            LoadSetPictureFromFile(&pictures[i], path);
        }
    }
}

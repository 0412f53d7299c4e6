// The kit's generators, in the order they are asked for an entry.
#include "kit.h"

extern const KitGenerator kFontGenerator;
extern const KitGenerator kSoundGenerator;
extern const KitGenerator kViewPictureGenerator;
extern const KitGenerator kPictureGenerator;
extern const KitGenerator kItemGenerator;
extern const KitGenerator kRosterGenerator;
extern const KitGenerator kModelGenerator;

namespace {

// The picture generator takes every picture no earlier generator claims, so it stays last of those that
// claim entries; the item generator claims none.
const KitGenerator* const kGenerators[] = {
    &kModelGenerator,
    &kFontGenerator,
    &kSoundGenerator,
    &kViewPictureGenerator,
    &kPictureGenerator,
    &kItemGenerator,
    &kRosterGenerator,
};

}  // namespace

int CountKitGenerators() { return static_cast<int>(sizeof kGenerators / sizeof kGenerators[0]); }

const KitGenerator* GetKitGenerator(int index) {
    return index >= 0 && index < CountKitGenerators() ? kGenerators[index] : nullptr;
}

const KitGenerator* FindKitGenerator(const PackEntry& entry) {
    for (const KitGenerator* g : kGenerators) {
        if (g->claims && g->claims(entry)) return g;
    }
    return nullptr;
}

bool IsKitEntrySkipped(const PackEntry&) { return false; }

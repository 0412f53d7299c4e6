// Environment sets: the table, the archive and loose-file loaders, and the 3D sky colour.
#include "view/environment_sets.h"

#include <cstdlib>

#include "view/view_slots.h"

// Keeps the pictures, sky colours and cloud motion values of environments in a fixed table
// searched by id, where id 0 marks a free slot. A load takes a slot, writes the id, fills the
// picture references from an archive or from loose files, and runs FinishSet, which needs the sky
// pictures in place to derive their colours. The source recorded with a slot lets
// LoadEnvironmentSet keep the pictures already there when the same archive and module come back,
// so code that frees the pictures must also forget or replace that record.
std::array<EnvironmentSet, kEnvironmentSetCount> gEnvironmentSets;

namespace {

constexpr Color kOpaqueBlack{0, 0, 0, 255};
constexpr float kCloudSpeeds[kCloudCount] = {0.0332f, 0.032f, 0.034f,  0.031f,  0.033f, 0.0325f,
                                             0.0333f, 0.0312f, 0.0315f, 0.0341f, 0.073f};
// Phases in load order, with the text each phase puts between the module name and the picture name.
struct PhaseName {
    int phase;
    const char* infix;   // archive entries: "%s<infix>sky.png"
    const char* folder;  // loose files: ".../sky/<folder>sky.png"
};
// The phase number, not the row position, picks the slot: the third row loads dusk into index 3
// and the fourth loads night into index 2.
constexpr PhaseName kPhaseNames[kDayPhaseCount] = {
    {0, "-", ""}, {1, "-dawn-", "dawn/"}, {3, "-dusk-", "dusk/"}, {2, "-night-", "night/"}};

// Does not mark the slot as taken; the caller does that by writing the id. When the table is full
// it gives slot 0, whose current set is then replaced.
EnvironmentSet* TakeFreeSet() {
    for (EnvironmentSet& set : gEnvironmentSets) {
        if (set.id == 0) return &set;
    }
    return &gEnvironmentSets[0];
}

// Empties the picture references only; the id, the animation pointers and the source record are
// left to the callers.
void FreeSetPictures(EnvironmentSet* set) {
    FreeSpriteImage(&set->ceiling);
    FreeSpriteImage(&set->horizon);
    FreeSpriteImage(&set->floor);
    FreeSetPictureRefs(set->sky.data(), kDayPhaseCount);
    FreeSetPictureRefs(set->sky3d.data(), kDayPhaseCount);
    for (auto& row : set->clouds) FreeSetPictureRefs(row.data(), kCloudSlots);
}

// Drops the pointers without freeing what they point at.
void ClearAnimations(EnvironmentSet* set) {
    set->ceilingAnimation = nullptr;
    set->horizonAnimation = nullptr;
    set->floorAnimation = nullptr;
    set->skyAnimation.fill(nullptr);
    for (auto& row : set->cloudAnimations) row.fill(nullptr);
}

// Joins module and suffix into the entry name: "cave" and "-ceiling.png" give "cave-ceiling.png".
// If the name cannot be built, the reference is emptied rather than left on an old picture.
void LoadArchivePicture(SpriteImage** holder, const char* archive, const char* module, const char* suffix) {
    char entry[kEntryNameSize];
    if (FormatEntryName(entry, sizeof entry, "%s%s", module, suffix)) {
        ReplaceSetPictureRef(holder, archive, entry);
    } else {
        FreeSpriteImage(holder);
    }
}

// Ceiling, horizon and the skies and clouds of the phases in load order; the floor is loaded last, apart.
void LoadArchivePictures(EnvironmentSet* set, const char* archive, const char* module) {
    LoadArchivePicture(&set->ceiling, archive, module, "-ceiling.png");
    LoadArchivePicture(&set->horizon, archive, module, "-horizon.png");
    char suffix[kEntryNameSize];
    for (const PhaseName& p : kPhaseNames) {
        FormatEntryName(suffix, sizeof suffix, "%ssky.png", p.infix);
        LoadArchivePicture(&set->sky[p.phase], archive, module, suffix);
        FormatEntryName(suffix, sizeof suffix, "%ssky3d.png", p.infix);
        LoadArchivePicture(&set->sky3d[p.phase], archive, module, suffix);
        for (int k = 1; k <= kCloudCount; ++k) {
            FormatEntryName(suffix, sizeof suffix, "%scloud%d.png", p.infix, k);
            // Names count from 1 and slots from 0, so "-dawn-cloud1.png" goes to clouds[1][0].
            LoadArchivePicture(&set->clouds[p.phase][k - 1], archive, module, suffix);
        }
    }
}

// Sky colours, cloud offsets and speeds: redone at every load, kept pictures or not.
void FinishSet(EnvironmentSet* set) {
    for (int phase = 0; phase < kDayPhaseCount; ++phase) {
        // A phase without a sky picture keeps the colour already in the slot.
        if (!set->sky[phase]) continue;
        Image sky = LoadSpritePicture(*set->sky[phase]);
        set->skyColours[phase] = ScanSkyColour(sky);
        UnloadImage(sky);
    }
    for (auto& row : set->cloudOffsets) {
        // The remainder is 0 to 839, so offsets run from -420 to 419.
        for (float& offset : row) offset = static_cast<float>(std::rand() % 840 - 420);
    }
    for (int k = 0; k < kCloudCount; ++k) set->cloudSpeeds[k] = kCloudSpeeds[k];
}

// A loose picture kept only when it gives a texture; the reference is emptied first.
void LoadLoosePicture(SpriteImage** holder, const char* folder, const char* name) {
    FreeSpriteImage(holder);
    char path[kPathSize];
    if (FormatEntryName(path, sizeof path, "%s/%s/%s", gArchiveBase, folder, name)) {
        *holder = NewSpriteImage(SPRITE_SINGLE, path, 0, 0);
    }
}

}  // namespace

// Free slots carry id 0, so a search for 0 returns one of them; a real set needs another id.
EnvironmentSet* FindEnvironmentSet(int32_t id) {
    for (EnvironmentSet& set : gEnvironmentSets) {
        if (set.id == id) return &set;
    }
    return nullptr;
}

void LoadEnvironmentSet(const char* archivePath, const char* moduleName, int32_t id) {
    // An id already in the table ends the call, even when the archive or module differs.
    if (!archivePath || !moduleName || FindEnvironmentSet(id)) return;
    EnvironmentSet* set = TakeFreeSet();
    set->id = id;
    ClearAnimations(set);
    // A kept set redoes only the steps without pictures.
    const bool keep = IsSameGfxSetSource(set->source, archivePath, moduleName, 0);
    if (!keep) {
        FreeSetPictures(set);
        LoadArchivePictures(set, archivePath, moduleName);
    }
    FinishSet(set);
    if (!keep) {
        LoadArchivePicture(&set->floor, archivePath, moduleName, "-floor.png");
        // Recorded after the last picture, the floor, so that the next archive load into this slot
        // can compare its own source with it.
        RecordGfxSetSource(&set->source, archivePath, moduleName, 0);
    }
}

// The id stays, so the slot still counts as taken and FindEnvironmentSet still returns it, now
// without pictures.
void UnloadEnvironmentSetPictures(EnvironmentSet* set) {
    if (!set) return;
    FreeSetPictures(set);
    ForgetGfxSetSource(&set->source);
}

void LoadEnvironmentSky3dFromFolder(const char* moduleName, int32_t id) {
    EnvironmentSet* set = moduleName ? FindEnvironmentSet(id) : nullptr;
    if (!set) return;
    // Nothing is done when all four phases have a picture; if even one is missing, all four are
    // released and loaded again.
    if (set->sky3d[0] && set->sky3d[1] && set->sky3d[2] && set->sky3d[3]) return;
    char path[kPathSize];
    for (const PhaseName& p : kPhaseNames) {
        FreeSpriteImage(&set->sky3d[p.phase]);
        // For module "cave" the dawn row gives resource/modules/cave/sky/dawn/sky3d.png under
        // gArchiveBase.
        if (FormatEntryName(path, sizeof path, "%s/resource/modules/%s/sky/%ssky3d.png", gArchiveBase, moduleName,
                            p.folder)) {
            set->sky3d[p.phase] = NewSpriteImage(SPRITE_SINGLE, path, 0, 0);
        }
    }
}

void LoadEnvironmentSetFromFolder(const char* moduleFolder, int32_t id) {
    if (!moduleFolder) return;
    EnvironmentSet* set = TakeFreeSet();
    set->id = id;
    FreeSetPictures(set);
    // Without this, a later archive load into the slot could match the old record and keep these
    // loose pictures as its own.
    ForgetGfxSetSource(&set->source);
    LoadLoosePicture(&set->ceiling, moduleFolder, "ceiling.png");
    LoadLoosePicture(&set->horizon, moduleFolder, "horizon.png");
    LoadLoosePicture(&set->floor, moduleFolder, "floor.png");
    char name[kEntryNameSize];
    for (const PhaseName& p : kPhaseNames) {
        FormatEntryName(name, sizeof name, "sky/%ssky.png", p.folder);
        LoadLoosePicture(&set->sky[p.phase], moduleFolder, name);
        FormatEntryName(name, sizeof name, "sky/%ssky3d.png", p.folder);
        LoadLoosePicture(&set->sky3d[p.phase], moduleFolder, name);
        for (int k = 1; k <= kCloudCount; ++k) {
            FormatEntryName(name, sizeof name, "sky/%scloud%d.png", p.folder, k);
            LoadLoosePicture(&set->clouds[p.phase][k - 1], moduleFolder, name);
        }
    }
    FinishSet(set);
}

Color ScanSkyColour(const Image& image) {
    if (!image.data || image.width <= 0 || image.height <= 0) return kOpaqueBlack;
    const int x = image.width / 2;
    // Walks up the middle column, x = 120 in an image 240 wide, and takes the first pixel with
    // alpha above 128, so clear pixels at the foot are passed over. The colour keeps the pixel's
    // own alpha; a column without such a pixel gives opaque black.
    for (int y = image.height - 1; y >= 0; --y) {
        const Color c = GetImageColor(image, x, y);
        if (c.a > 128) return c;
    }
    return kOpaqueBlack;
}

Color GetSkyColourFromTexture(Texture2D texture) {
    if (texture.id == 0) return kOpaqueBlack;
    // Reads the texture back from the graphics card, which is slow and needs the window's graphics
    // context, so it suits loading better than each frame. If the read fails the image has no
    // data, and ScanSkyColour then gives black.
    Image image = LoadImageFromTexture(texture);
    const Color colour = ScanSkyColour(image);
    UnloadImage(image);
    return colour;
}

// Water frames and floor-overlay pictures: loading and release.
#include "view/floor_pictures.h"

// Fills and releases tables of picture references with one slot per floor position: the shared
// water frames and the overlay sets passed in by callers. Each table has a source record beside
// it. The archive loaders return early when that record matches the request; otherwise they free
// the old references, load the new ones and record the source last. The folder loaders forget the
// record instead, so that the next archive load really runs.
std::array<std::array<SpriteImage*, kFloorPositionCount>, kWaterFrameCount> gWaterFrames{};

namespace {

GfxSetSource gWaterSource;

// Leaves gWaterSource alone, so a caller must record or forget the source afterwards; a stale
// match would make the next load skip the emptied table.
void FreeWaterFrames() {
    for (auto& frame : gWaterFrames) FreeSetPictureRefs(frame.data(), kFloorPositionCount);
}

}  // namespace

void LoadWaterFrames(const char* prefix, const char* archivePath) {
    if (!prefix || !archivePath || IsSameGfxSetSource(gWaterSource, archivePath, prefix, 0)) return;
    // The loop passes over a slot whose name cannot be formatted, so without this step such a slot
    // would keep the previous set's picture.
    FreeWaterFrames();
    char entry[kEntryNameSize];
    for (int frame = 0; frame < kWaterFrameCount; ++frame) {
        for (int p = 0; p < kFloorPositionCount; ++p) {
            if (FormatEntryName(entry, sizeof entry, "%s-w%d%s.png", prefix, frame, FloorPositions[p])) {
                ReplaceSetPictureRef(&gWaterFrames[frame][p], archivePath, entry);
            }
        }
    }
    RecordGfxSetSource(&gWaterSource, archivePath, prefix, 0);
}

void UnloadWaterFrames() {
    FreeWaterFrames();
    ForgetGfxSetSource(&gWaterSource);
}

void LoadWaterFramesFromFolder(const char* folder) {
    if (!folder) return;
    // Once folder pictures replace slots, the table no longer matches its archive source, and an
    // unchanged record would keep LoadWaterFrames from restoring it.
    ForgetGfxSetSource(&gWaterSource);
    char path[kPathSize];
    for (int frame = 0; frame < kWaterFrameCount; ++frame) {
        for (int p = 0; p < kFloorPositionCount; ++p) {
            if (FormatEntryName(path, sizeof path, "%s/%s/w%d%s.png", gArchiveBase, folder, frame, FloorPositions[p])) {
                ReplaceSetPictureRefFromFile(&gWaterFrames[frame][p], path);
            }
        }
    }
}

void LoadFloorOverlaySet(const char* prefix, const char* archivePath, FloorOverlaySet* set, uint8_t code) {
    if (!set) return;
    // Stored ahead of the source check, so reloading the same pictures after
    // ResetFloorOverlayCodes still brings the code back.
    set->code = code;
    if (!prefix || !archivePath || IsSameGfxSetSource(set->source, archivePath, prefix, 0)) return;
    FreeSetPictureRefs(set->pictures.data(), kFloorPositionCount);
    char entry[kEntryNameSize];
    for (int p = 0; p < kFloorPositionCount; ++p) {
        if (FormatEntryName(entry, sizeof entry, "%s-floor%s.png", prefix, FloorPositions[p])) {
            ReplaceSetPictureRef(&set->pictures[p], archivePath, entry);
        }
    }
    RecordGfxSetSource(&set->source, archivePath, prefix, 0);
}

void UnloadFloorOverlaySet(FloorOverlaySet* set) {
    if (!set) return;
    FreeSetPictureRefs(set->pictures.data(), kFloorPositionCount);
    ForgetGfxSetSource(&set->source);
}

void LoadFloorOverlaySetFromFolder(const char* folder, FloorOverlaySet* set, uint8_t code) {
    if (!set) return;
    set->code = code;
    if (!folder) return;
    ForgetGfxSetSource(&set->source);
    char path[kPathSize];
    for (int p = 0; p < kFloorPositionCount; ++p) {
        if (FormatEntryName(path, sizeof path, "%s/%s/floor%s.png", gArchiveBase, folder, FloorPositions[p])) {
            ReplaceSetPictureRefFromFile(&set->pictures[p], path);
        }
    }
}

void ResetFloorOverlayCodes() {
    for (FloorOverlaySet& set : gFloorOverlaySetsA) set.code = 0;
}

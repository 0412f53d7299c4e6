// Pictures of the graphics sets: loading by value and by reference, release, and where a set's pictures
// came from, so that a set filled again from the same source keeps what it holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "assets/sprite.h"
#include "core/paths.h"

inline constexpr size_t kSetPrefixSize = 64;
inline constexpr size_t kEntryNameSize = 128;

// The archive, prefix (or module name) and layout a set's pictures were loaded from. A set loaded again
// from the same source would get the same pictures, so it keeps them (no decode, no leak).
struct GfxSetSource {
    char archive[kPathSize] = {};
    char prefix[kSetPrefixSize] = {};
    uint8_t layout = 0;
    bool filled = false;  // false: the set holds no pictures of a known source
};

bool IsSameGfxSetSource(const GfxSetSource& source, const char* archive, const char* prefix, uint8_t layout);
// A source whose texts do not fit is left unfilled, so that it never matches.
void RecordGfxSetSource(GfxSetSource* source, const char* archive, const char* prefix, uint8_t layout);
void ForgetGfxSetSource(GfxSetSource* source);

// By value: a single picture (frame size 0) whose texture comes from the archive entry; a missing entry
// leaves the texture as it was.
void LoadSetPicture(SpriteImage* picture, const char* archive, const char* entryName);
// By value, from a loose file, only when the file exists; the texture held before is released first.
void LoadSetPictureFromFile(SpriteImage* picture, const char* path);
// Unloads the texture and leaves an empty single picture.
void ReleaseSetPicture(SpriteImage* picture);
void ReleaseSetPictures(SpriteImage* pictures, int count);

// By reference: the old picture is released, then a newly allocated one stored, or null when the entry is
// missing or gives no texture.
void ReplaceSetPictureRef(SpriteImage** holder, const char* archive, const char* entryName);
// The same from a loose file, only when the file exists (a missing file leaves the reference as it was).
void ReplaceSetPictureRefFromFile(SpriteImage** holder, const char* path);
void FreeSetPictureRefs(SpriteImage** holders, int count);

// True when the picture exists and has a texture.
inline bool HasTexture(const SpriteImage* picture) { return picture && picture->texture.id != 0; }

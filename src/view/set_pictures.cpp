// Picture loading, release and source keys shared by every graphics-set loader.
#include "view/set_pictures.h"

#include <cstdio>
#include <cstring>

#include "assets/archive.h"
#include "raylib.h"

namespace {

// Loads and releases pictures held by value or through pointers, and keeps the record of where a
// set's pictures came from. Loaders ask IsSameGfxSetSource first, then release, load and call
// RecordGfxSetSource last. A text must be shorter than its buffer to leave room for the ending
// zero, so a 64-byte prefix field takes at most 63 characters.
bool Fits(const char* text, size_t size) { return text && std::strlen(text) < size; }

}  // namespace

bool IsSameGfxSetSource(const GfxSetSource& source, const char* archive, const char* prefix, uint8_t layout) {
    // An unfilled source matches nothing, not even another unfilled one.
    return source.filled && archive && prefix && source.layout == layout &&
           std::strcmp(source.archive, archive) == 0 && std::strcmp(source.prefix, prefix) == 0;
}

void RecordGfxSetSource(GfxSetSource* source, const char* archive, const char* prefix, uint8_t layout) {
    if (!source) return;
    // Cleared before the length check, so a text that is too long leaves no older source behind
    // that could still match.
    ForgetGfxSetSource(source);
    if (!Fits(archive, sizeof source->archive) || !Fits(prefix, sizeof source->prefix)) return;
    std::snprintf(source->archive, sizeof source->archive, "%s", archive);
    std::snprintf(source->prefix, sizeof source->prefix, "%s", prefix);
    source->layout = layout;
    source->filled = true;
}

void ForgetGfxSetSource(GfxSetSource* source) {
    if (!source) return;
    *source = GfxSetSource{};
}

void LoadSetPicture(SpriteImage* picture, const char* archive, const char* entryName) {
    LoadSpriteImageFromArchive(picture, SPRITE_SINGLE, archive, entryName, 0, 0);
}

void LoadSetPictureFromFile(SpriteImage* picture, const char* path) {
    // Checked before the release, so a missing file does not cost the picture already held.
    if (!FileExists(path)) return;
    ReleaseSetPicture(picture);
    LoadSpriteImage(picture, SPRITE_SINGLE, path, 0, 0);
}

void ReleaseSetPicture(SpriteImage* picture) {
    // Id 0 means no texture. The reset below puts it back to 0, so a second release unloads
    // nothing.
    if (picture->texture.id != 0) UnloadTexture(picture->texture);
    *picture = SpriteImage{SPRITE_SINGLE, 0, 0, Texture2D{}};
}

void ReleaseSetPictures(SpriteImage* pictures, int count) {
    for (int i = 0; i < count; ++i) ReleaseSetPicture(&pictures[i]);
}

void ReplaceSetPictureRef(SpriteImage** holder, const char* archive, const char* entryName) {
    FreeSpriteImage(holder);
    *holder = NewSpriteImageFromArchive(SPRITE_SINGLE, archive, entryName, 0, 0);
}

void ReplaceSetPictureRefFromFile(SpriteImage** holder, const char* path) {
    if (!FileExists(path)) return;
    FreeSpriteImage(holder);
    *holder = NewSpriteImage(SPRITE_SINGLE, path, 0, 0);
}

void FreeSetPictureRefs(SpriteImage** holders, int count) {
    for (int i = 0; i < count; ++i) FreeSpriteImage(&holders[i]);
}

// Sprite images: loading, release, frame addressing and the tiled drawing every 2D picture goes through.
#include "assets/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "assets/archive.h"
#include "assets/picture_prefetch.h"
#include "core/byte_io.h"

// Largest picture file read whole; a PNG of the largest accepted size fits well below it.
static constexpr size_t kSpriteFileMaxSize = 256u * 1024u * 1024u;

// Uploads a decoded single picture into the record (consumed): only its opaque part, or one clear texel when
// it has none, so that it still counts as loaded. The texture keeps the whole picture's size.
static void UploadDecodedPicture(SpriteImage* sprite, DecodedPicture* picture) {
    // A picture without pixels leaves opaqueKnown at 0 and a texture id of 0, which the loaders
    // report as not loaded.
    sprite->opaqueKnown = picture->part.data ? 1 : 0;
    sprite->opaqueBounds = picture->bounds;
    sprite->held = 0;
    sprite->heldPart = Rectangle{0, 0, 0, 0};
    sprite->texture = picture->part.data ? LoadTextureFromImage(picture->part) : Texture2D{};
    // The bounds test matters for a clear 1x1 picture: its part is as large as the picture, yet
    // its bounds are empty. It must count as held so that VisiblePart returns an empty area and
    // nothing is drawn.
    const bool whole = picture->part.width == picture->width && picture->part.height == picture->height &&
                       picture->bounds.width > 0;
    // From here on the record's texture size is the picture's, not that of the uploaded texture.
    // Layout code can go on using it, but drawing or reading back the texels has to go through
    // UploadedTexture and heldPart.
    if (sprite->texture.id != 0 && !whole) {
        sprite->texture.width = picture->width;
        sprite->texture.height = picture->height;
        sprite->held = 1;
        sprite->heldPart = picture->bounds;
    }
    UnloadDecodedPicture(picture);
}

// Uploads a decoded picture (consumed) into the record: a single picture through its opaque part, a sheet
// whole.
static void UploadPicture(SpriteImage* sprite, Image image) {
    // The kind decides the form of the upload, so callers must set it before they get here.
    if (sprite->kind == SPRITE_SINGLE) {
        DecodedPicture picture = CutToOpaquePart(image);
        UploadDecodedPicture(sprite, &picture);
        return;
    }
    sprite->opaqueKnown = 0;
    sprite->opaqueBounds = Rectangle{0, 0, 0, 0};
    sprite->held = 0;
    sprite->heldPart = Rectangle{0, 0, 0, 0};
    sprite->texture = image.data ? LoadTextureFromImage(image) : Texture2D{};
    UnloadImage(image);
}

// The texture field is overwritten without releasing what it held, so the record must come in
// without a live texture. With a null path the texture stays as it was, though kind and frame size
// have changed.
bool LoadSpriteImage(SpriteImage* sprite, uint8_t kind, const char* path, int32_t frameWidth, int32_t frameHeight) {
    if (!sprite) return false;
    sprite->kind = kind;
    sprite->frameWidth = frameWidth;
    sprite->frameHeight = frameHeight;
    if (!path) return false;
    // Paths can come from gfx.zkg: the file gets the checks of an archive payload before it is decoded.
    std::vector<uint8_t> bytes;
    Image image = ReadFileBytes(path, kSpriteFileMaxSize, &bytes) ? DecodeNamedPng(bytes.data(), bytes.size(), path,
                                                                                   nullptr)
                                                                    : Image{};
    UploadPicture(sprite, image);
    return sprite->texture.id != 0;
}

// The archive loaders' rule: a found entry replaces the texture held, decoded or not.
static bool PutArchivePicture(SpriteImage* sprite, bool found, const std::vector<uint8_t>& payload,
                              const char* archivePath, const char* entry) {
    if (!found) return false;
    Image image = DecodeNamedPng(payload.data(), payload.size(), archivePath, entry);
    // The old texture has to go before the upload overwrites its id. The true returned below means
    // only that the entry was found; after a failed decode the texture id can still be 0.
    if (sprite->texture.id != 0) UnloadTexture(sprite->texture);
    UploadPicture(sprite, image);
    return true;
}

// The result tells whether the record holds a texture afterwards, not whether this entry was read:
// when the entry is missing, an earlier texture stays and the call still returns true, with the
// new kind and frame size.
bool LoadSpriteImageFromArchive(SpriteImage* sprite, uint8_t kind, const char* archivePath, const char* entryName,
                                int32_t frameWidth, int32_t frameHeight) {
    if (!sprite) return false;
    sprite->kind = kind;
    sprite->frameWidth = frameWidth;
    sprite->frameHeight = frameHeight;
    // Kind must be set by now, because the call chooses between the prefetch and a direct read by
    // it.
    PutSpriteTextureFromArchive(sprite, archivePath, entryName);
    return sprite->texture.id != 0;
}

bool LoadSpriteImageFromArchiveIndex(SpriteImage* sprite, uint8_t kind, const char* archivePath, uint8_t index,
                                     int32_t frameWidth, int32_t frameHeight) {
    if (!sprite) return false;
    sprite->kind = kind;
    sprite->frameWidth = frameWidth;
    sprite->frameHeight = frameHeight;
    PutSpriteTextureFromArchiveIndex(sprite, archivePath, index);
    return sprite->texture.id != 0;
}

bool PutSpriteTextureFromArchive(SpriteImage* sprite, const char* archivePath, const char* entryName) {
    if (!sprite) return false;
    DecodedPicture prefetched;
    // Prefetched pictures are already cut to their opaque part, which suits single pictures only;
    // a sheet needs its full image. A false result, also for an entry handed out before, falls
    // through to reading the archive here.
    if (sprite->kind == SPRITE_SINGLE && TakePrefetchedPicture(archivePath, entryName, &prefetched)) {
        if (sprite->texture.id != 0) UnloadTexture(sprite->texture);
        UploadDecodedPicture(sprite, &prefetched);
        return true;
    }
    std::vector<uint8_t> payload;
    return PutArchivePicture(sprite, ReadArchiveEntry(archivePath, entryName, &payload), payload, archivePath,
                             entryName);
}

bool PutSpriteTextureFromArchiveIndex(SpriteImage* sprite, const char* archivePath, uint8_t index) {
    if (!sprite) return false;
    std::vector<uint8_t> payload;
    char entry[24];
    // ReadArchiveEntryAt finds the entry by number, so this text only serves as the entry's name
    // for DecodeNamedPng.
    std::snprintf(entry, sizeof entry, "entry %d", static_cast<int>(index));
    return PutArchivePicture(sprite, ReadArchiveEntryAt(archivePath, index, &payload), payload, archivePath, entry);
}

// The braces zero the texture id, which marks the record as empty: the put functions then unload
// nothing, and FreeSpriteImage can release it after a failed load.
static SpriteImage* NewEmptySprite(uint8_t kind, int32_t frameWidth, int32_t frameHeight) {
    SpriteImage* sprite = new SpriteImage{};
    sprite->kind = kind;
    sprite->frameWidth = frameWidth;
    sprite->frameHeight = frameHeight;
    return sprite;
}

// Takes over the sprite and either returns it or frees it, so the New functions never hand out a
// record without a texture. Both tests are needed, since a found entry may have failed to decode.
static SpriteImage* KeepIfLoaded(SpriteImage* sprite, bool found) {
    if (found && sprite->texture.id != 0) return sprite;
    FreeSpriteImage(&sprite);
    return nullptr;
}

SpriteImage* NewSpriteImage(uint8_t kind, const char* path, int32_t frameWidth, int32_t frameHeight) {
    SpriteImage* sprite = NewEmptySprite(kind, frameWidth, frameHeight);
    const bool loaded = LoadSpriteImage(sprite, kind, path, frameWidth, frameHeight);
    return KeepIfLoaded(sprite, loaded);
}

SpriteImage* NewSpriteImageFromArchive(uint8_t kind, const char* archivePath, const char* entryName, int32_t frameWidth,
                                       int32_t frameHeight) {
    SpriteImage* sprite = NewEmptySprite(kind, frameWidth, frameHeight);
    // The put function is enough here, as NewEmptySprite has already set the kind and frame size
    // that it does not touch.
    return KeepIfLoaded(sprite, PutSpriteTextureFromArchive(sprite, archivePath, entryName));
}

SpriteImage* NewSpriteImageFromArchiveIndex(uint8_t kind, const char* archivePath, uint8_t index, int32_t frameWidth,
                                            int32_t frameHeight) {
    SpriteImage* sprite = NewEmptySprite(kind, frameWidth, frameHeight);
    return KeepIfLoaded(sprite, PutSpriteTextureFromArchiveIndex(sprite, archivePath, index));
}

// Clears the caller's pointer as well, so a second call through the same holder does nothing.
// Other copies of the pointer are left dangling.
void FreeSpriteImage(SpriteImage** holder) {
    if (!holder || !*holder) return;
    if ((*holder)->texture.id != 0) UnloadTexture((*holder)->texture);
    delete *holder;
    *holder = nullptr;
}

// Needs a loaded sheet, since the frame size comes from the texture. The division drops the
// remainder: 100 texels in 3 columns give frames 33 wide, and the last texel belongs to no frame.
void SetSpriteGrid(SpriteImage* sprite, int32_t columns, int32_t rows) {
    if (!sprite || sprite->texture.id == 0 || sprite->kind != SPRITE_SHEET) return;
    if (columns < 1 || rows < 1) return;
    sprite->frameWidth = sprite->texture.width / columns;
    sprite->frameHeight = sprite->texture.height / rows;
}

Rectangle SpriteFrameSource(const SpriteImage& sprite, int32_t frame, int32_t column, int32_t row) {
    int64_t col = 0;
    int64_t line = 0;
    if (frame > 0) {
        // A frame wider than the sheet, or of width 0 or less, leaves one column.
        int32_t columns = sprite.frameWidth > 0 ? sprite.texture.width / sprite.frameWidth : 1;
        if (columns < 1) columns = 1;
        col = frame % columns;
        line = frame / columns;
    } else if (frame < 0) {
        col = column;
        line = row;
    }
    const float fw = static_cast<float>(sprite.frameWidth);
    const float fh = static_cast<float>(sprite.frameHeight);
    return Rectangle{static_cast<float>(col) * fw, static_cast<float>(line) * fh, fw, fh};
}

namespace {

// The texture as uploaded: the held part's size when it holds a part.
Texture2D UploadedTexture(const SpriteImage& sprite) {
    Texture2D texture = sprite.texture;
    if (sprite.held != 0) {
        // A picture with no opaque pixel has an empty held part but was uploaded as one texel,
        // hence the minimum of 1.
        texture.width = sprite.heldPart.width > 0 ? static_cast<int>(sprite.heldPart.width) : 1;
        texture.height = sprite.heldPart.height > 0 ? static_cast<int>(sprite.heldPart.height) : 1;
    }
    return texture;
}

// The picture's pixels that can show: the held part, or a single picture's opaque bounds when they fit it.
Rectangle VisiblePart(const SpriteImage& sprite) {
    if (sprite.held != 0) return sprite.heldPart;
    const float w = static_cast<float>(sprite.texture.width);
    const float h = static_cast<float>(sprite.texture.height);
    const Rectangle b = sprite.opaqueBounds;
    // Bounds that do not fit the texture belong to another picture: the whole texture shows.
    if (sprite.kind == SPRITE_SINGLE && sprite.opaqueKnown != 0 && b.x >= 0 && b.y >= 0 && b.x + b.width <= w &&
        b.y + b.height <= h) {
        return b;
    }
    return Rectangle{0, 0, w, h};
}

}  // namespace

// Trims a draw to the pixels that can show and shrinks the quad to match, so the screen result
// stays the same. Take a 100x100 picture holding {20, 10, 50, 60}, drawn whole at 200x200 with
// origin 0: the scale is 2, the source becomes {0, 0, 50, 60}, the size 100x120 and the origin
// {-40, -20}. False means there is nothing to draw.
bool SpriteTexturePart(const SpriteImage& sprite, Rectangle source, Rectangle dest, Vector2 origin,
                       SpriteTextureDraw* out) {
    if (!out || sprite.texture.id == 0 || source.width == 0.0f || source.height == 0.0f) return false;
    const bool flipX = source.width < 0.0f;
    const bool flipY = source.height < 0.0f;
    const float sw = std::fabs(source.width);
    const float sh = std::fabs(source.height);
    const Rectangle part = VisiblePart(sprite);
    const float x0 = std::max(source.x, part.x);
    const float x1 = std::min(source.x + sw, part.x + part.width);
    const float y0 = std::max(source.y, part.y);
    const float y1 = std::min(source.y + sh, part.y + part.height);
    // Written as negated comparisons so that NaN coordinates are refused too, along with areas
    // that do not overlap.
    if (!(x1 > x0) || !(y1 > y0)) return false;
    // An untrimmed draw passes through with its signs intact. A held part cannot take this way,
    // because its source must still be moved into the smaller texture.
    if (sprite.held == 0 && x0 == source.x && x1 == source.x + sw && y0 == source.y && y1 == source.y + sh) {
        *out = SpriteTextureDraw{sprite.texture, source, dest, origin};
        return true;
    }
    // The kept part's place inside the destination before turning; moving the origin by it keeps the turn
    // about the same point.
    const float kx = std::fabs(dest.width) / sw;
    const float ky = std::fabs(dest.height) / sh;
    // In a flipped draw the destination's left edge shows the source's right end, so the gap is
    // measured from there. With 20..70 kept of a width of 100, the offset is 30 source pixels when
    // flipped and 20 otherwise.
    const float offX = (flipX ? source.x + sw - x1 : x0 - source.x) * kx;
    const float offY = (flipY ? source.y + sh - y1 : y0 - source.y) * ky;
    const float baseX = sprite.held != 0 ? sprite.heldPart.x : 0.0f;
    const float baseY = sprite.held != 0 ? sprite.heldPart.y : 0.0f;
    out->texture = UploadedTexture(sprite);
    // x0 and y0 are picture coordinates; subtracting the held part's corner turns them into
    // texture coordinates. The reversed differences give back the negative sizes that make raylib
    // flip.
    out->source = Rectangle{x0 - baseX, y0 - baseY, flipX ? x0 - x1 : x1 - x0, flipY ? y0 - y1 : y1 - y0};
    out->dest = Rectangle{dest.x, dest.y, (x1 - x0) * kx, (y1 - y0) * ky};
    out->origin = Vector2{origin.x - offX, origin.y - offY};
    return true;
}

void DrawSpriteTexturePro(const SpriteImage& sprite, Rectangle source, Rectangle dest, Vector2 origin,
                          float rotation, Color tint) {
    SpriteTextureDraw draw;
    if (SpriteTexturePart(sprite, source, dest, origin, &draw)) {
        DrawTexturePro(draw.texture, draw.source, draw.dest, draw.origin, rotation, tint);
    }
}

// Rebuilds the full-size picture in memory, with clear pixels around a held part. The caller owns
// the returned image and must unload it.
Image LoadSpritePicture(const SpriteImage& sprite) {
    if (sprite.texture.id == 0) return Image{};
    if (sprite.held == 0) return LoadImageFromTexture(sprite.texture);
    Image whole = GenImageColor(sprite.texture.width, sprite.texture.height, BLANK);
    const Rectangle p = sprite.heldPart;
    if (p.width <= 0 || p.height <= 0) return whole;
    Image part = LoadImageFromTexture(UploadedTexture(sprite));
    // The row copy below assumes four bytes per pixel, the format GenImageColor produces for the
    // target.
    if (part.data) ImageFormat(&part, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    // If the readback failed or came back in another size, the copy is skipped and the clear
    // picture is returned, so the loop never reads past the part's rows.
    if (part.data && part.width == static_cast<int>(p.width) && part.height == static_cast<int>(p.height)) {
        auto* to = static_cast<uint8_t*>(whole.data);
        const auto* from = static_cast<const uint8_t*>(part.data);
        const size_t row = static_cast<size_t>(part.width) * 4;
        for (int y = 0; y < part.height; ++y) {
            // In a picture 100 wide with the part at (20, 10), the first row lands at pixel 10 *
            // 100 + 20 = 1020, which is byte 4080.
            const size_t at = (static_cast<size_t>(p.y) + y) * static_cast<size_t>(whole.width) + static_cast<size_t>(p.x);
            std::memcpy(to + at * 4, from + static_cast<size_t>(y) * row, row);
        }
    }
    UnloadImage(part);
    return whole;
}

// A single picture is drawn whole and ignores frame, column and row. A sheet's frame goes through
// the tiler with a destination of exactly one scaled frame.
void DrawSpriteFrame(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column,
                     int32_t row, float rotation, float scale) {
    if (!sprite) return;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (sprite->kind == SPRITE_SINGLE) {
        const float w = static_cast<float>(sprite->texture.width);
        const float h = static_cast<float>(sprite->texture.height);
        DrawSpriteTexturePro(*sprite, Rectangle{0, 0, w, h}, Rectangle{fx, fy, w * scale, h * scale}, Vector2{0, 0},
                             rotation, tint);
        return;
    }
    const Rectangle source = SpriteFrameSource(*sprite, frame, column, row);
    const Rectangle dest{fx, fy, source.width * scale, source.height * scale};
    DrawSpriteTiled(*sprite, source, dest, Vector2{0, 0}, rotation, scale, tint);
}

void DrawSpriteFrameMirrored(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, int32_t frame,
                             int32_t column, int32_t row, float rotation, float scale) {
    if (!sprite) return;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (sprite->kind == SPRITE_SINGLE) {
        const float w = static_cast<float>(sprite->texture.width);
        const float h = static_cast<float>(sprite->texture.height);
        // Only the source width is negative here: this path skips the tiler, and the destination
        // keeps its normal place and size.
        DrawSpriteTexturePro(*sprite, Rectangle{0, 0, -w, h}, Rectangle{fx, fy, w * scale, h * scale},
                             Vector2{0, 0}, rotation, tint);
        return;
    }
    // Both widths negative: the tiler takes its one-column path, raylib flips on the negative source
    // width and draws the destination at its absolute width.
    Rectangle source = SpriteFrameSource(*sprite, frame, column, row);
    const Rectangle dest{fx, fy, -(source.width * scale), source.height * scale};
    // The sign may change only after dest has been computed from the positive width. For a frame
    // 32 wide at scale 2, the tiler then sees -64 for both tile and destination, their ratio is 1,
    // and the source width stays -32.
    source.width = -source.width;
    DrawSpriteTiled(*sprite, source, dest, Vector2{0, 0}, rotation, scale, tint);
}

void DrawCursorSpriteFrame(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column,
                           int32_t row, float rotation, float scale) {
    if (gPointerSuppressed) return;
    DrawSpriteFrame(sprite, x, y, tint, frame, column, row, rotation, scale);
}

// Covers dest with copies of source scaled and truncated to whole units, cropping the last column
// and row in proportion. A source 32 wide at scale 2 over 150 gives tiles of 64 at offsets 0 and
// 64, then 22 units at 128 taken from 11 source texels. The visitor runs synchronously, column by
// column.
void ForEachTextureTile(Rectangle source, Rectangle dest, float scale, TileVisitFn visit, void* userData) {
    if (!visit || !(scale > 0.0f) || source.width == 0.0f || source.height == 0.0f) return;
    // Doubles keep the running offsets exact, as tile sizes are whole numbers. A float offset
    // would stop advancing at 16777216 with tiles of 1.
    const double sx = source.x, sy = source.y, sw = source.width, sh = source.height;
    const double dx0 = dest.x, dy0 = dest.y, dw = dest.width, dh = dest.height;
    // Same float product as the callers' destination sizes, so a frame's tile equals its destination.
    const double tw = std::trunc(source.width * scale);
    const double th = std::trunc(source.height * scale);
    // A tile that truncates to nothing would divide by zero and never advance its loop.
    if (!std::isfinite(tw) || !std::isfinite(th) || tw == 0.0 || th == 0.0) return;
    auto emit = [&](double srcW, double srcH, double x, double y, double w, double h) {
        visit(Rectangle{static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(srcW),
                        static_cast<float>(srcH)},
              Rectangle{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)},
              userData);
    };

    // Smaller than a tile both ways: one piece cropped from the source's top left corner.
    if (dw < tw && dh < th) {
        emit(dw / tw * sw, dh / th * sh, dx0, dy0, dw, dh);
        return;
    }
    if (dw <= tw) {
        // The offset grows by th on each pass, so a negative height would move it away from dh and
        // the loop would never end. Width needs no such test here, which lets mirrored frames
        // through.
        if (th < 1.0) return;
        double dy = 0;
        // The strict comparison leaves the last tile to the line after the loop even when it is a
        // full one: with dh 128 and th 64, the loop emits one tile and the remainder is 64, not an
        // empty piece.
        while (dy + th < dh) {
            emit(dw / tw * sw, sh, dx0, dy0 + dy, dw, th);
            dy += th;
        }
        if (dy < dh) emit(dw / tw * sw, (dh - dy) / th * sh, dx0, dy0 + dy, dw, dh - dy);
        return;
    }
    if (dh <= th) {
        if (tw < 1.0) return;
        double dx = 0;
        while (dx + tw < dw) {
            emit(sw, dh / th * sh, dx0 + dx, dy0, tw, dh);
            dx += tw;
        }
        if (dx < dw) emit((dw - dx) / tw * sw, dh / th * sh, dx0 + dx, dy0, dw - dx, dh);
        return;
    }
    // Both offsets advance below, so both tile sizes must be positive.
    if (tw < 1.0 || th < 1.0) return;
    double dx = 0;
    while (dx + tw < dw) {
        double dy = 0;
        while (dy + th < dh) {
            emit(sw, sh, dx0 + dx, dy0 + dy, tw, th);
            dy += th;
        }
        if (dy < dh) emit(sw, (dh - dy) / th * sh, dx0 + dx, dy0 + dy, tw, dh - dy);
        dx += tw;
    }
    // The last column is dw - dx wide, a full tile when dw is a multiple of tw. It needs its own
    // walk down the rows because each of its tiles crops the source width.
    if (dx < dw) {
        double dy = 0;
        while (dy + th < dh) {
            emit((dw - dx) / tw * sw, sh, dx0 + dx, dy0 + dy, dw - dx, th);
            dy += th;
        }
        if (dy < dh) emit((dw - dx) / tw * sw, (dh - dy) / th * sh, dx0 + dx, dy0 + dy, dw - dx, dh - dy);
    }
}

namespace {
// Carries the draw settings through the visitor's untyped pointer. It lives on DrawSpriteTiled's
// stack, which suffices because the tiles are visited before that call returns.
struct TileDraw {
    const SpriteImage* sprite;
    Vector2 origin;
    float rotation;
    Color tint;
    float stretchWidth;   // above 0: every tile is drawn this wide
    float stretchHeight;  // above 0: every tile is drawn this high
};

void DrawOneTile(Rectangle source, Rectangle dest, void* userData) {
    const TileDraw* d = static_cast<const TileDraw*>(userData);
    if (d->stretchWidth > 0.0f) dest.width = d->stretchWidth;
    if (d->stretchHeight > 0.0f) dest.height = d->stretchHeight;
    // Each tile is trimmed to the visible part separately, so tiles of a held picture work and
    // fully clear ones are dropped.
    DrawSpriteTexturePro(*d->sprite, source, dest, d->origin, d->rotation, d->tint);
}
}  // namespace

void DrawSpriteTiled(const SpriteImage& sprite, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                     float scale, Color tint) {
    if (sprite.texture.id == 0) return;
    TileDraw draw{&sprite, origin, rotation, tint, 0.0f, 0.0f};
    // Tiles one texel wide (or high) at scale 1 repeat one texel column (row): textures sample the nearest texel,
    // so one stretched quad covers the same pixels with the same colours as the thousands of tiles.
    if (scale == 1.0f && rotation == 0.0f) {
        // A source 1 wide over a destination 800 wide would take 800 tiles. Cutting dest to 1
        // makes the walk emit one column, which DrawOneTile widens back to 800. Rotation has to be
        // 0, since tiles turn about their own positions and one wide quad would not match them.
        if (source.width == 1.0f && dest.width > 1.0f) {
            draw.stretchWidth = dest.width;
            dest.width = 1.0f;
        }
        // Independent of the width case, so a 1x1 source filling an area becomes a single quad.
        if (source.height == 1.0f && dest.height > 1.0f) {
            draw.stretchHeight = dest.height;
            dest.height = 1.0f;
        }
    }
    ForEachTextureTile(source, dest, scale, DrawOneTile, &draw);
}

void DrawTiledTexture(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, float scale,
                      Color tint) {
    // The wrapper only borrows the texture, which is not unloaded here. Frame sizes can be 0,
    // because the tiler works from source and dest alone, and as a sheet it gets no opaque bounds
    // applied.
    const SpriteImage whole{SPRITE_SHEET, 0, 0, texture};
    DrawSpriteTiled(whole, source, dest, origin, rotation, scale, tint);
}

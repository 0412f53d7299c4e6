// Sprite images: a texture that is one picture or a sheet of equal frames, its loaders and drawing.
#pragma once

#include <cstdint>

#include "assets/decoded_picture.h"
#include "raylib.h"

// Stored as one byte; every value other than SPRITE_SINGLE draws as a sheet.
enum SpriteKind : uint8_t {
    SPRITE_SINGLE = 1,
    SPRITE_SHEET = 2,
};

struct SpriteImage {
    uint8_t kind;         // SpriteKind
    int32_t frameWidth;   // frame size in texture pixels (sheets only)
    int32_t frameHeight;
    // id 0: no texture. Width and height are always the whole picture's, also when the texture holds only a
    // part of it (see held): draw through the sprite functions or SpriteTexturePart, never the texture itself.
    Texture2D texture;
    // The part with any alpha, found when a single picture is decoded; draws of a single picture cover only
    // it. Unknown: the whole texture is drawn.
    uint8_t opaqueKnown = 0;
    Rectangle opaqueBounds{0, 0, 0, 0};  // empty: fully transparent
    // 1: the texture holds only heldPart of the picture (the loaders upload a single picture's opaque part;
    // a fully transparent one holds one clear texel and an empty part). 0: it holds the whole picture.
    uint8_t held = 0;
    Rectangle heldPart{0, 0, 0, 0};
};

// Loaders that fill a record the caller provides; true when the texture id is not 0 afterwards.
// LoadSpriteImage does not unload a texture already in the record; the archive loaders do. Like an archive
// entry, the file is decoded only when it is a PNG with sides of 1 to 8,192 pixels.
bool LoadSpriteImage(SpriteImage* sprite, uint8_t kind, const char* path, int32_t frameWidth, int32_t frameHeight);
bool LoadSpriteImageFromArchive(SpriteImage* sprite, uint8_t kind, const char* archivePath, const char* entryName,
                                int32_t frameWidth, int32_t frameHeight);
bool LoadSpriteImageFromArchiveIndex(SpriteImage* sprite, uint8_t kind, const char* archivePath, uint8_t index,
                                     int32_t frameWidth, int32_t frameHeight);

// LoadTextureFromArchive for a record: true when the entry was found (the held texture then replaced,
// decoded or not); kind and frame size stay as they are; the opaque bounds are recorded.
bool PutSpriteTextureFromArchive(SpriteImage* sprite, const char* archivePath, const char* entryName);
bool PutSpriteTextureFromArchiveIndex(SpriteImage* sprite, const char* archivePath, uint8_t index);

// Heap records; null when the picture did not load. Release with FreeSpriteImage.
SpriteImage* NewSpriteImage(uint8_t kind, const char* path, int32_t frameWidth, int32_t frameHeight);
SpriteImage* NewSpriteImageFromArchive(uint8_t kind, const char* archivePath, const char* entryName, int32_t frameWidth,
                                       int32_t frameHeight);
SpriteImage* NewSpriteImageFromArchiveIndex(uint8_t kind, const char* archivePath, uint8_t index, int32_t frameWidth,
                                            int32_t frameHeight);

// Unloads the texture, frees the record and nulls *holder; a null *holder is left alone.
void FreeSpriteImage(SpriteImage** holder);

// Sheets with a texture only: frame size = texture size div columns and rows. Counts below 1 change nothing.
void SetSpriteGrid(SpriteImage* sprite, int32_t columns, int32_t rows);

// Texture rectangle of a sheet frame: n > 0 counts left to right, top to bottom; n = 0 is the first
// frame; n < 0 takes column and row as given. A sheet narrower than one frame counts as one column.
Rectangle SpriteFrameSource(const SpriteImage& sprite, int32_t frame, int32_t column, int32_t row);

// One draw of part of a picture, ready for DrawTexturePro: the texture as uploaded, and the source, the
// destination and the origin narrowed to the pixels it holds.
struct SpriteTextureDraw {
    Texture2D texture;
    Rectangle source;
    Rectangle dest;
    Vector2 origin;
};

// Maps a draw of source (in whole-picture pixels; a negative width or height flips, as in DrawTexturePro)
// into dest, turned about origin, to the part of the picture the texture holds (and, for a single picture,
// to its opaque part). False when no held pixel lies inside the source: nothing to draw.
bool SpriteTexturePart(const SpriteImage& sprite, Rectangle source, Rectangle dest, Vector2 origin,
                       SpriteTextureDraw* out);
// DrawTexturePro of part of a sprite's picture, through SpriteTexturePart.
void DrawSpriteTexturePro(const SpriteImage& sprite, Rectangle source, Rectangle dest, Vector2 origin,
                          float rotation, Color tint);
// DrawTiledTexture of part of a sprite's picture.
void DrawSpriteTiled(const SpriteImage& sprite, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                     float scale, Color tint);
// The whole picture's pixels read back from the texture (transparent where nothing is held); an empty
// image without a texture. Release with UnloadImage.
Image LoadSpritePicture(const SpriteImage& sprite);

// Drawing on the virtual screen with the top-left corner at (x, y). A null sprite draws nothing.
void DrawSpriteFrame(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column,
                     int32_t row, float rotation, float scale);
// The same picture or frame flipped left to right, in the same rectangle.
void DrawSpriteFrameMirrored(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, int32_t frame,
                             int32_t column, int32_t row, float rotation, float scale);
// DrawSpriteFrame for the game's pointer; draws nothing while the pointer is suppressed this frame.
void DrawCursorSpriteFrame(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column,
                           int32_t row, float rotation, float scale);

// Fills dest with copies of source scaled by scale, cutting the last row and column to fit.
void DrawTiledTexture(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, float scale,
                      Color tint);

// The tiles DrawTiledTexture draws, in drawing order, without drawing: visit(source, dest, userData)
// once per tile. Nothing is visited when scale <= 0, the source is empty, a tile truncates to 0 or a
// row or column of tiles would step by less than one pixel.
using TileVisitFn = void (*)(Rectangle source, Rectangle dest, void* userData);
void ForEachTextureTile(Rectangle source, Rectangle dest, float scale, TileVisitFn visit, void* userData);

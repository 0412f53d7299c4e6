/*
 * Checks the arithmetic behind sprite drawing without opening a window: which texels a frame
 * covers, how a texture is cut into tiles, and how a draw is narrowed to the part of a picture
 * that was uploaded. The tiling code hands its rectangles to a callback that stores them in a
 * list, which the tests compare with tables. Texture records are made up, with an id that only
 * marks them as loaded, so they must not reach raylib's drawing. Other tests cover records that
 * fail to load, null arguments and the release of sprites.
 */
#include "assets/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/game_state.h"

namespace {

struct Tile {
    Rectangle source;
    Rectangle dest;
};

// Receives one tile at a time; userData is the vector that Tiles passes through
// ForEachTextureTile.
void KeepTile(Rectangle source, Rectangle dest, void* userData) {
    auto* tiles = static_cast<std::vector<Tile>*>(userData);
    tiles->push_back({source, dest});
    // The tables expect at most 6 tiles, so a list of 10,000 can only mean that the stepping makes
    // no progress.
    ASSERT_LT(tiles->size(), 10000u) << "tiling does not end";
}

// The list keeps the order in which the tiles were produced, and the tests rely on it.
std::vector<Tile> Tiles(Rectangle source, Rectangle dest, float scale) {
    std::vector<Tile> tiles;
    ForEachTextureTile(source, dest, scale, KeepTile, &tiles);
    return tiles;
}

// The name and number only label a failure; callers that check a single rectangle pass 0 as the
// number.
void ExpectRect(const Rectangle& r, float x, float y, float w, float h, const char* what, size_t i) {
    EXPECT_FLOAT_EQ(r.x, x) << what << " tile " << i;
    EXPECT_FLOAT_EQ(r.y, y) << what << " tile " << i;
    EXPECT_FLOAT_EQ(r.width, w) << what << " tile " << i;
    EXPECT_FLOAT_EQ(r.height, h) << what << " tile " << i;
}

// Makes a record that counts as loaded, since its texture id is not 0, though nothing was
// uploaded. The frame size is stored unchecked, so tests can pass 0 or negative values.
SpriteImage Sheet(int texW, int texH, int frameW, int frameH) {
    SpriteImage s{};
    s.kind = SPRITE_SHEET;
    s.frameWidth = frameW;
    s.frameHeight = frameH;
    s.texture.id = 1;  // never drawn here
    s.texture.width = texW;
    s.texture.height = texH;
    return s;
}

}  // namespace

TEST(SpriteFrames, FrameNumbersAddressTheSheet) {
    struct Case {
        int texW, frameW, frameH;
        int frame, column, row;
        float x, y;
    };
    const Case cases[] = {
        {96, 24, 24, 4, 9, 9, 0, 24},    // frame 4 is column 0, row 1
        {96, 24, 24, 5, 0, 0, 24, 24},   // frame 5 is column 1, row 1
        {96, 24, 24, 3, 0, 0, 72, 0},
        {96, 24, 24, -1, 3, 2, 72, 48},  // negative: column and row as given
        {96, 24, 24, 0, 3, 2, 0, 0},     // frame 0 is the first frame whatever column and row say
        {96, 24, 24, -1, 0, 0, 0, 0},
        {96, 25, 24, 4, 0, 0, 25, 24},   // 96 div 25 = 3 columns
        // Without a whole column the sheet counts as one column: no division by zero.
        {96, 0, 24, 5, 0, 0, 0, 120},
        {96, 200, 24, 2, 0, 0, 0, 48},
        {96, -8, 24, 3, 0, 0, 0, 72},
    };
    // A frame number n means column n % columns and row n / columns, where columns is the texture
    // width divided by the frame width. With a single column, frame 5 lands at y = 5 * 24 = 120.
    for (const Case& c : cases) {
        const SpriteImage s = Sheet(c.texW, 72, c.frameW, c.frameH);
        const Rectangle r = SpriteFrameSource(s, c.frame, c.column, c.row);
        EXPECT_FLOAT_EQ(r.x, c.x) << "frame " << c.frame << " width " << c.frameW;
        EXPECT_FLOAT_EQ(r.y, c.y) << "frame " << c.frame << " width " << c.frameW;
        // The frame size comes back as stored, even when it is 0 or -8; only the count of columns
        // is guarded.
        EXPECT_FLOAT_EQ(r.width, static_cast<float>(c.frameW));
        EXPECT_FLOAT_EQ(r.height, static_cast<float>(c.frameH));
    }
}

TEST(SpriteTiles, GridFillsColumnsTopToBottomAndCutsTheLastRowAndColumn) {
    const std::vector<Tile> t = Tiles({0, 0, 10, 10}, {0, 0, 50, 30}, 2);
    // Tiles are 10 * 2 = 20 pixels, so a 50 x 30 destination needs three columns and two rows, the
    // last of each cut in half.
    ASSERT_EQ(t.size(), 6u);
    // A row holds the source as x, y, width, height and then the destination in the same form. The
    // second entry lies below the first, not beside it, because a column is finished before the
    // next begins.
    const float expected[6][8] = {
        {0, 0, 10, 10, 0, 0, 20, 20},  {0, 0, 10, 5, 0, 20, 20, 10},  {0, 0, 10, 10, 20, 0, 20, 20},
        {0, 0, 10, 5, 20, 20, 20, 10}, {0, 0, 5, 10, 40, 0, 10, 20}, {0, 0, 5, 5, 40, 20, 10, 10},
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const float* e = expected[i];
        ExpectRect(t[i].source, e[0], e[1], e[2], e[3], "grid source", i);
        ExpectRect(t[i].dest, e[4], e[5], e[6], e[7], "grid dest", i);
    }
}

TEST(SpriteTiles, ColumnRowAndPartialPaths) {
    struct Case {
        const char* what;
        Rectangle source;
        Rectangle dest;
        float scale;
        // Each inner list has eight numbers, four for the source and four for the destination, in
        // the order the tiles are produced.
        std::vector<std::vector<float>> tiles;  // source then dest
    };
    const Case cases[] = {
        {"smaller than one tile: the source is cut in proportion", {4, 6, 10, 10}, {100, 50, 7, 5}, 2,
         {{4, 6, 3.5f, 2.5f, 100, 50, 7, 5}}},
        {"one column", {0, 0, 10, 10}, {5, 5, 20, 50}, 2,
         {{0, 0, 10, 10, 5, 5, 20, 20}, {0, 0, 10, 10, 5, 25, 20, 20}, {0, 0, 10, 5, 5, 45, 20, 10}}},
        {"one narrow column", {0, 0, 10, 10}, {0, 0, 10, 30}, 2,
         {{0, 0, 5, 10, 0, 0, 10, 20}, {0, 0, 5, 5, 0, 20, 10, 10}}},
        {"one row", {0, 0, 10, 10}, {0, 0, 45, 20}, 2,
         {{0, 0, 10, 10, 0, 0, 20, 20}, {0, 0, 10, 10, 20, 0, 20, 20}, {0, 0, 2.5f, 10, 40, 0, 5, 20}}},
        {"exactly one tile", {24, 48, 24, 24}, {7, 9, 48, 48}, 2, {{24, 48, 24, 24, 7, 9, 48, 48}}},
        {"mirrored frame: negative widths take the one-column path", {48, 0, -24, 24}, {7, 9, -48, 48}, 2,
         {{48, 0, -24, 24, 7, 9, -48, 48}}},
        {"tile size truncated toward zero", {0, 0, 3, 3}, {0, 0, 8, 4}, 1.5f,
         {{0, 0, 3, 3, 0, 0, 4, 4}, {0, 0, 3, 3, 4, 0, 4, 4}}},
    };
    // A cut tile shrinks its source by the same ratio as its destination: 7 of 20 pixels take 7 /
    // 20 * 10 = 3.5 texels. The tile size is truncated before stepping, so 3 * 1.5 = 4.5 becomes 4
    // and a width of 8 holds exactly two tiles.
    for (const Case& c : cases) {
        const std::vector<Tile> t = Tiles(c.source, c.dest, c.scale);
        // The size is asserted first because the loop indexes the table by the number of tiles
        // produced.
        ASSERT_EQ(t.size(), c.tiles.size()) << c.what;
        for (size_t i = 0; i < t.size(); ++i) {
            const std::vector<float>& e = c.tiles[i];
            ExpectRect(t[i].source, e[0], e[1], e[2], e[3], c.what, i);
            ExpectRect(t[i].dest, e[4], e[5], e[6], e[7], c.what, i);
        }
    }
}

TEST(SpriteTiles, NothingIsDrawnForEmptySourcesBadScalesOrTilesUnderOnePixel) {
    struct Case {
        const char* what;
        Rectangle source;
        Rectangle dest;
        float scale;
    };
    // NaN needs its own row: every ordered comparison with it is false, so a plain "scale <= 0"
    // test would let it through. The negative sizes here meet a positive destination, unlike the
    // mirrored frame above, whose source and destination widths are both negative and which does
    // give a tile.
    const Case cases[] = {
        {"scale 0", {0, 0, 10, 10}, {0, 0, 50, 50}, 0},
        {"negative scale", {0, 0, 10, 10}, {0, 0, 50, 50}, -1},
        {"scale not a number", {0, 0, 10, 10}, {0, 0, 50, 50}, std::nanf("")},
        {"source width 0", {0, 0, 0, 10}, {0, 0, 50, 50}, 1},
        {"source height 0", {0, 0, 10, 0}, {0, 0, 50, 50}, 1},
        {"tile truncates to 0", {0, 0, 10, 10}, {0, 0, 50, 50}, 0.05f},
        {"tile width truncates to 0", {0, 0, 0.5f, 10}, {0, 0, 50, 50}, 1},
        {"tile height truncates to 0", {0, 0, 10, 0.9f}, {0, 0, 50, 50}, 1},
        {"negative tile height in a column", {0, 0, 10, -10}, {0, 0, 5, 50}, 1},
        {"negative tile width in a row", {0, 0, -10, 10}, {0, 0, 50, 5}, 1},
        {"negative tiles in a grid", {0, 0, -10, -10}, {0, 0, 50, 50}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Tiles(c.source, c.dest, c.scale).empty()) << c.what;
    }
}

TEST(SpriteGrid, SetsFrameSizeOnlyOnLoadedSheets) {
    struct Case {
        const char* what;
        uint8_t kind;
        unsigned textureId;
        int columns, rows;
        int frameW, frameH;
    };
    const Case cases[] = {
        {"sheet 100 x 30 in 3 x 2", SPRITE_SHEET, 1, 3, 2, 33, 15},
        {"single picture", SPRITE_SINGLE, 1, 3, 2, 7, 8},
        {"other kind value", 5, 1, 3, 2, 7, 8},
        {"no texture", SPRITE_SHEET, 0, 3, 2, 7, 8},
        {"zero columns", SPRITE_SHEET, 1, 0, 2, 7, 8},
        {"negative rows", SPRITE_SHEET, 1, 3, -1, 7, 8},
    };
    for (const Case& c : cases) {
        // Every case starts from a frame size of 7 x 8, so a row that expects 7 x 8 says the call
        // left the record alone. Only the first row changes it, to 100 / 3 = 33 by 30 / 2 = 15.
        SpriteImage s = Sheet(100, 30, 7, 8);
        s.kind = c.kind;
        s.texture.id = c.textureId;
        SetSpriteGrid(&s, c.columns, c.rows);
        EXPECT_EQ(s.frameWidth, c.frameW) << c.what;
        EXPECT_EQ(s.frameHeight, c.frameH) << c.what;
    }
    // A null record must be ignored; reaching the next line is the whole check.
    SetSpriteGrid(nullptr, 1, 1);
}

TEST(SpriteImages, FreeNullsThePointerOnce) {
    // FreeSpriteImage releases the record as well, so it has to come from new. Its texture id is
    // 0, which keeps the test free of a graphics context.
    SpriteImage* s = new SpriteImage{};
    FreeSpriteImage(&s);
    EXPECT_EQ(s, nullptr);
    FreeSpriteImage(&s);
    EXPECT_EQ(s, nullptr);
    // Here the address of the pointer is itself null, a different case from the pointer to a null
    // record above.
    FreeSpriteImage(nullptr);
}

TEST(SpriteImages, PicturesThatDoNotLoadGiveNoRecord) {
    EXPECT_EQ(NewSpriteImage(SPRITE_SINGLE, "/nonexistent/picture.png", 0, 0), nullptr);
    EXPECT_EQ(NewSpriteImageFromArchive(SPRITE_SHEET, "/nonexistent/gui.zkd", "a.png", 4, 4), nullptr);
    EXPECT_EQ(NewSpriteImageFromArchiveIndex(SPRITE_SHEET, "/nonexistent/gui.zkd", 3, 4, 4), nullptr);
    SpriteImage s{};
    EXPECT_FALSE(LoadSpriteImage(&s, SPRITE_SHEET, "/nonexistent/picture.png", 5, 6));
    // The kind and the frame size are filled in even though the load fails; only the texture stays
    // empty. A caller must therefore go by the return value or the texture id, not by the other
    // fields.
    EXPECT_EQ(s.kind, SPRITE_SHEET);
    EXPECT_EQ(s.frameWidth, 5);
    EXPECT_EQ(s.frameHeight, 6);
    EXPECT_EQ(s.texture.id, 0u);
    EXPECT_FALSE(LoadSpriteImageFromArchive(&s, SPRITE_SINGLE, "/nonexistent/gui.zkd", "a.png", 1, 2));
    // Without a record to fill, the call must report failure.
    EXPECT_FALSE(LoadSpriteImage(nullptr, SPRITE_SHEET, "x.png", 1, 1));
}

TEST(SpriteImages, NullSpritesAndEmptyTexturesDrawNothing) {
    // No window here: any call that reached raylib's drawing would fail.
    DrawSpriteFrame(nullptr, 0, 0, WHITE, 0, 0, 0, 0, 1);
    DrawSpriteFrameMirrored(nullptr, 0, 0, WHITE, 0, 0, 0, 0, 1);
    DrawTiledTexture(Texture2D{}, {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0}, 0, 1, WHITE);
    // The sheet below has a nonzero texture id and a valid frame, so the flag is what stops this
    // draw from reaching raylib. It is cleared afterwards because it is shared with other tests.
    gPointerSuppressed = true;
    const SpriteImage s = Sheet(96, 72, 24, 24);
    DrawCursorSpriteFrame(&s, 0, 0, WHITE, 0, 0, 0, 0, 1);
    gPointerSuppressed = false;
}

namespace {

// A 40 x 30 single picture whose texture holds only the part given (as the loaders upload it).
SpriteImage HeldPicture(Rectangle part) {
    // The texture carries the size of the whole picture, 40 x 30, not that of the held part. The
    // id 7 lets the tests recognise it in the result.
    SpriteImage s{SPRITE_SINGLE, 0, 0, Texture2D{7, 40, 30, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8}};
    s.opaqueKnown = 1;
    s.opaqueBounds = part;
    s.held = 1;
    // Bounds and held part are the same rectangle, so nothing outside the uploaded texels is left
    // to draw.
    s.heldPart = part;
    return s;
}

}  // namespace

TEST(SpriteTexturePart, MapsWholePictureSourcesToTheHeldPart) {
    struct Case {
        const char* what;
        Rectangle part;            // held part of the 40 x 30 picture
        Rectangle source, dest;    // the draw in whole-picture terms
        Vector2 origin;
        bool drawn;
        Rectangle wantSource, wantDest;
        Vector2 wantOrigin;
        // The size the returned texture must report is that of the held part. Raylib divides
        // source coordinates by it, so the picture's 40 x 30 would sample the wrong texels.
        int textureW, textureH;
    };
    const Case cases[] = {
        {"inside, whole picture", {5, 6, 10, 8}, {0, 0, 40, 30}, {100, 50, 40, 30}, {0, 0}, true,
         {0, 0, 10, 8}, {100, 50, 10, 8}, {-5, -6}, 10, 8},
        {"inside, mirrored", {5, 6, 10, 8}, {0, 0, -40, 30}, {100, 50, 40, 30}, {0, 0}, true,
         {0, 0, -10, 8}, {100, 50, 10, 8}, {-25, -6}, 10, 8},
        {"inside, flipped upright", {5, 6, 10, 8}, {0, 0, 40, -30}, {100, 50, 40, 30}, {0, 0}, true,
         {0, 0, 10, -8}, {100, 50, 10, 8}, {-5, -16}, 10, 8},
        {"inside, scale 2 about an origin", {5, 6, 10, 8}, {0, 0, 40, 30}, {100, 50, 80, 60}, {40, 30}, true,
         {0, 0, 10, 8}, {100, 50, 20, 16}, {30, 18}, 10, 8},
        {"inside, source cuts the part", {5, 6, 10, 8}, {10, 0, 20, 10}, {0, 0, 20, 10}, {0, 0}, true,
         {5, 0, 5, 4}, {0, 0, 5, 4}, {0, -6}, 10, 8},
        {"inside, source misses the part", {5, 6, 10, 8}, {20, 0, 20, 30}, {0, 0, 20, 30}, {0, 0}, false,
         {}, {}, {}, 0, 0},
        {"touching the left edge", {0, 6, 10, 8}, {0, 0, 40, 30}, {3, 4, 40, 30}, {0, 0}, true,
         {0, 0, 10, 8}, {3, 4, 10, 8}, {0, -6}, 10, 8},
        {"touching the left edge, mirrored", {0, 6, 10, 8}, {0, 0, -40, 30}, {3, 4, 40, 30}, {0, 0}, true,
         {0, 0, -10, 8}, {3, 4, 10, 8}, {-30, -6}, 10, 8},
        {"fully transparent", {0, 0, 0, 0}, {0, 0, 40, 30}, {0, 0, 40, 30}, {0, 0}, false, {}, {}, {}, 0, 0},
    };
    // The destination keeps its x and y, the point raylib turns the quad about, and the shift of
    // the part goes into the origin instead. At scale 2 the part's offset (5, 6) becomes (10, 12),
    // so the origin (40, 30) turns into (30, 18). When mirrored, the offset counts from the other
    // side: 40 - (5 + 10) = 25, giving -25.
    for (const Case& c : cases) {
        const SpriteImage s = HeldPicture(c.part);
        SpriteTextureDraw out{};
        // For a source cut by the part the two are intersected: columns 10 to 30 and 5 to 15 share
        // 10 to 15, which is 5 wide and starts at 10 - 5 = 5 within the held texels.
        ASSERT_EQ(SpriteTexturePart(s, c.source, c.dest, c.origin, &out), c.drawn) << c.what;
        // When nothing is to be drawn the output has no meaning, so it is not compared.
        if (!c.drawn) continue;
        ExpectRect(out.source, c.wantSource.x, c.wantSource.y, c.wantSource.width, c.wantSource.height, c.what, 0);
        ExpectRect(out.dest, c.wantDest.x, c.wantDest.y, c.wantDest.width, c.wantDest.height, c.what, 0);
        EXPECT_FLOAT_EQ(out.origin.x, c.wantOrigin.x) << c.what;
        EXPECT_FLOAT_EQ(out.origin.y, c.wantOrigin.y) << c.what;
        EXPECT_EQ(out.texture.id, 7u) << c.what;
        EXPECT_EQ(out.texture.width, c.textureW) << c.what;
        EXPECT_EQ(out.texture.height, c.textureH) << c.what;
    }
}

TEST(SpriteTexturePart, WholeTexturesPassUnchangedAndOpaqueBoundsNarrowSinglePictures) {
    SpriteImage sheet = Sheet(40, 30, 10, 10);
    sheet.texture.id = 3;
    const Rectangle source{10, 10, -10, 10};
    const Rectangle dest{5, 5, -20, 20};
    SpriteTextureDraw out{};
    // A sheet has neither held part nor bounds, so negative widths must come through untouched and
    // not be turned into positive ones.
    ASSERT_TRUE(SpriteTexturePart(sheet, source, dest, Vector2{1, 2}, &out));
    ExpectRect(out.source, 10, 10, -10, 10, "sheet", 0);
    ExpectRect(out.dest, 5, 5, -20, 20, "sheet", 0);
    EXPECT_EQ(out.texture.width, 40);

    // An uploaded whole single picture with known bounds draws only them, from the whole texture.
    SpriteImage whole{SPRITE_SINGLE, 0, 0, Texture2D{4, 40, 30, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8}};
    whole.opaqueKnown = 1;
    whole.opaqueBounds = Rectangle{5, 6, 10, 8};
    ASSERT_TRUE(SpriteTexturePart(whole, Rectangle{0, 0, 40, 30}, Rectangle{0, 0, 40, 30}, Vector2{0, 0}, &out));
    // The source is in coordinates of the whole texture here, starting at (5, 6); for a held part
    // the same texels would start at (0, 0).
    ExpectRect(out.source, 5, 6, 10, 8, "bounds", 0);
    EXPECT_EQ(out.texture.width, 40);
    // Bounds that do not fit the texture are ignored.
    whole.opaqueBounds = Rectangle{35, 6, 10, 8};
    // 35 + 10 = 45 lies beyond the width of 40, so the draw falls back to the full source instead
    // of reading past the edge.
    ASSERT_TRUE(SpriteTexturePart(whole, Rectangle{0, 0, 40, 30}, Rectangle{0, 0, 40, 30}, Vector2{0, 0}, &out));
    ExpectRect(out.source, 0, 0, 40, 30, "stale bounds", 0);
    // No texture, an empty source: nothing.
    whole.texture.id = 0;
    EXPECT_FALSE(SpriteTexturePart(whole, Rectangle{0, 0, 40, 30}, Rectangle{0, 0, 40, 30}, Vector2{0, 0}, &out));
    // The sheet still has its texture, so the source width of 0 alone makes this fail.
    EXPECT_FALSE(SpriteTexturePart(sheet, Rectangle{0, 0, 0, 30}, Rectangle{0, 0, 40, 30}, Vector2{0, 0}, &out));
}

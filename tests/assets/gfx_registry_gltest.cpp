/*
 * Runs the registry with a real window and real pictures, where entries become textures, frame
 * sizes and drawn pixels. Tests write small PNG files into the working folder, register them, load
 * them and read back the entry's state, its sprite record or the screen. A registered entry
 * becomes loaded or failed; unloading a loaded one makes it registered again, while a failed one
 * has to be registered anew before it can load. The start-up tests let the game start itself and
 * read its log instead, and the built-in tests create an actors.zkd for the table to find.
 */
#include "assets/gfx_registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

#include "core/app.h"
#include "assets/archive.h"
#include "core/render_targets.h"
#include "gfx_file_fixture.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "support/log_capture.h"

namespace {

// Writes a w x h picture into the working folder.
void WritePicture(const char* path, int w, int h, Color color = ORANGE) {
    // The helper returns void because ASSERT needs that. A failed export leaves only this helper,
    // and the calling test goes on.
    Image img = GenImageColor(w, h, color);
    ASSERT_TRUE(ExportImage(img, path));
    UnloadImage(img);
}

bool RegisterFile(int id, const char* path, int32_t category, uint8_t kind, int32_t w, int32_t h, uint8_t grid) {
    // The path serves as both name and entry name: a file entry finds its picture through the
    // entry name, and its archive path is not needed.
    return RegisterGfx(id, path, category, GFX_SOURCE_FILE, nullptr, path, 0, kind, w, h, grid);
}

class GfxRegistryGl : public ::testing::Test {
protected:
    void SetUp() override {
        // The window comes first because raylib needs its graphics context before a texture can be
        // created.
        OpenTestWindow();
        ResetGfxRegistry();
    }
};

}  // namespace

TEST_F(GfxRegistryGl, GridEntryBecomesFrameSizeAtItsFirstLoad) {
    WritePicture("grat.png", 160, 32);
    WritePicture("skelpriest.png", 224, 32);
    struct Case {
        int id;
        const char* path;
        int32_t columns;
        int frameW, frameH;
    };
    // The first load divides the picture by its columns and rows: 160 / 5 = 32 and 224 / 7 = 32
    // wide, and 32 / 1 = 32 high.
    const Case cases[] = {{566, "grat.png", 5, 32, 32}, {584, "skelpriest.png", 7, 32, 32}};
    for (const Case& c : cases) {
        ASSERT_TRUE(RegisterFile(c.id, c.path, GFX_CAT_ACTORS, SPRITE_SHEET, c.columns, 1, 1));
        ASSERT_TRUE(EnsureGfxLoaded(c.id)) << c.path;
        const GfxEntry* e = GetGfxEntry(c.id);
        EXPECT_EQ(e->sprite.frameWidth, c.frameW) << c.path;
        EXPECT_EQ(e->sprite.frameHeight, c.frameH) << c.path;
        EXPECT_EQ(e->sprite.kind, SPRITE_SHEET);
        EXPECT_EQ(e->width, c.frameW);
        EXPECT_EQ(e->height, c.frameH);
        // The load writes the frame size over the column and row counts and clears the flag. If
        // the flag stayed set, the next load would divide again and get 160 / 32 = 5.
        EXPECT_EQ(e->gridFlag, 0);

        UnloadGfx(c.id);
        // Unloading drops the texture but keeps the description, so the entry can load again. The
        // pointer e stays usable throughout because the slot does not move.
        EXPECT_EQ(e->state, GFX_REGISTERED);
        EXPECT_EQ(e->sprite.texture.id, 0u);
        ASSERT_TRUE(EnsureGfxLoaded(c.id));
        EXPECT_EQ(e->sprite.frameWidth, c.frameW) << c.path;
        EXPECT_EQ(e->sprite.frameHeight, c.frameH) << c.path;
    }
}

TEST_F(GfxRegistryGl, GridEntryThatIsNotASheetKeepsZeroFramesAndItsFlag) {
    WritePicture("grat.png", 160, 32);
    ASSERT_TRUE(RegisterFile(10, "grat.png", GFX_CAT_GUI, SPRITE_SINGLE, 5, 1, 1));
    ASSERT_TRUE(EnsureGfxLoaded(10));
    const GfxEntry* e = GetGfxEntry(10);
    // Only sheets are divided. For a single picture the 5 and 1 are neither used as a frame size
    // nor replaced.
    EXPECT_EQ(e->sprite.frameWidth, 0);
    EXPECT_EQ(e->sprite.frameHeight, 0);
    EXPECT_EQ(e->width, 5);
    EXPECT_EQ(e->height, 1);
    EXPECT_EQ(e->gridFlag, 1);

    // A plain sheet takes its frame size as it stands.
    ASSERT_TRUE(RegisterFile(11, "grat.png", GFX_CAT_GUI, SPRITE_SHEET, 16, 8, 0));
    ASSERT_TRUE(EnsureGfxLoaded(11));
    EXPECT_EQ(GetGfxEntry(11)->sprite.frameWidth, 16);
    EXPECT_EQ(GetGfxEntry(11)->sprite.frameHeight, 8);
}

TEST_F(GfxRegistryGl, FailedLoadIsNotRetriedUntilRegisteredAgain) {
    ASSERT_TRUE(RegisterFile(30, "later.png", GFX_CAT_CORE, SPRITE_SINGLE, 0, 0, 0));
    EXPECT_FALSE(EnsureGfxLoaded(30));
    EXPECT_EQ(GetGfxState(30), GFX_FAILED);
    WritePicture("later.png", 4, 4);
    // The file exists by now, but a failed state is final for both the single load and the
    // category load. This spares repeated disk access for a missing picture; registering the id
    // again is what allows a new try.
    EXPECT_FALSE(EnsureGfxLoaded(30));
    EXPECT_EQ(GetGfxState(30), GFX_FAILED);
    LoadGfxCategory(GFX_CAT_CORE);
    EXPECT_EQ(GetGfxState(30), GFX_FAILED);
    ASSERT_TRUE(RegisterFile(30, "later.png", GFX_CAT_CORE, SPRITE_SINGLE, 0, 0, 0));
    EXPECT_TRUE(EnsureGfxLoaded(30));
    EXPECT_TRUE(IsGfxLoaded(30));
}

TEST_F(GfxRegistryGl, CategoryLoadsAndReloads) {
    WritePicture("a.png", 4, 4);
    RegisterFile(100, "a.png", GFX_CAT_ITEMS, SPRITE_SINGLE, 0, 0, 0);
    RegisterFile(101, "a.png", GFX_CAT_ITEMS, SPRITE_SINGLE, 0, 0, 0);
    RegisterFile(102, "missing.png", GFX_CAT_ITEMS, SPRITE_SINGLE, 0, 0, 0);
    RegisterFile(103, "a.png", GFX_CAT_CORE, SPRITE_SINGLE, 0, 0, 0);
    // One entry is loaded beforehand so that the reload meets a loaded, an unloaded and a missing
    // picture in one category.
    ASSERT_TRUE(EnsureGfxLoaded(100));

    ReloadGfxCategory(GFX_CAT_ITEMS);  // also loads 101, which was never loaded
    EXPECT_TRUE(IsGfxLoaded(100));
    EXPECT_TRUE(IsGfxLoaded(101));
    EXPECT_EQ(GetGfxState(102), GFX_FAILED);
    EXPECT_EQ(GetGfxState(103), GFX_REGISTERED);
    EXPECT_EQ(CountLoadedGfxInCategory(GFX_CAT_ITEMS), 2);

    UnloadGfxCategory(GFX_CAT_ITEMS);
    EXPECT_EQ(CountLoadedGfx(), 0);
    EXPECT_EQ(GetGfxEntry(100)->sprite.texture.id, 0u);
    LoadGfxCategory(GFX_CAT_ITEMS);
    EXPECT_EQ(CountLoadedGfx(), 2);
    LoadAllGfx();
    // The two items plus 103 from the other category; 102 has no file and adds nothing.
    EXPECT_EQ(CountLoadedGfx(), 3);
    EXPECT_TRUE(ReloadGfx(103));
    UnloadAllGfx();
    EXPECT_EQ(CountLoadedGfx(), 0);
    // Unloading never frees slots, and the entry that failed counts as registered too.
    EXPECT_EQ(CountRegisteredGfx(), 4);
}

TEST_F(GfxRegistryGl, SharedSpritesSurviveSourcedUnloads) {
    WritePicture("a.png", 4, 4);
    SpriteImage* own = NewSpriteImage(SPRITE_SINGLE, "a.png", 0, 0);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(RegisterFile(35, "a.png", GFX_CAT_GUI, SPRITE_SINGLE, 0, 0, 0));
    // The slot now holds the same texture id as own, so one texture has two holders and must be
    // released once.
    ASSERT_TRUE(SetGfxSprite(35, own));
    // With its source cleared the slot no longer counts as owner, so the unload below skips it.
    // The texture is then released through own at the end.
    ClearGfxSource(35);
    UnloadGfxIfSourced(35);
    EXPECT_TRUE(IsGfxLoaded(35));
    EXPECT_EQ(GetGfxEntry(35)->sprite.texture.id, own->texture.id);
    FreeSpriteImage(&own);
}

TEST_F(GfxRegistryGl, DrawingByIdDrawsOnlyLoadedEntriesAndNeverLoads) {
    WritePicture("red.png", 6, 6, RED);
    RegisterFile(40, "red.png", GFX_CAT_GUI, SPRITE_SHEET, 3, 3, 0);
    RegisterFile(41, "red.png", GFX_CAT_GUI, SPRITE_SINGLE, 0, 0, 0);
    BeginScreenTarget();
    // A black background makes a draw that did nothing distinguishable from a red one.
    ClearBackground(BLACK);
    DrawGfxFrame(40, 10, 10, WHITE, 0, 0, 0, 0, 1);
    DrawGfxFrameMirrored(40, 20, 10, WHITE, 0, 0, 0, 0, 1);
    DrawGfxCursorFrame(40, 30, 10, WHITE, 0, 0, 0, 0, 1);
    PresentScreenFrame();
    // Drawing must not trigger a load: a frame with unloaded ids stays black and the state does
    // not change.
    EXPECT_EQ(GetGfxState(40), GFX_REGISTERED);
    EXPECT_TRUE(SameColor(ScreenPixel(11, 11), BLACK));

    ASSERT_TRUE(EnsureGfxLoaded(40));
    ASSERT_TRUE(EnsureGfxLoaded(41));
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawGfxFrame(40, 10, 10, WHITE, 0, 0, 0, 0, 1);
    DrawGfxFrameMirrored(40, 20, 10, WHITE, 0, 0, 0, 0, 1);
    DrawGfxCursorFrame(40, 30, 10, WHITE, 0, 0, 0, 0, 1);
    DrawGfxFrame(41, 40, 10, WHITE, 0, 0, 0, 0, 1);
    PresentScreenFrame();
    Image img = ReadScreenTarget();
    // The frame drawn at x 10 covers 10 to 12, so 11 is red and 13 is not. The single picture
    // drawn at 40, 10 reaches to 45, 15, its last pixel.
    EXPECT_TRUE(SameColor(GetImageColor(img, 11, 11), RED));
    EXPECT_TRUE(SameColor(GetImageColor(img, 13, 11), BLACK));  // one 3 x 3 frame
    EXPECT_TRUE(SameColor(GetImageColor(img, 21, 11), RED));
    EXPECT_TRUE(SameColor(GetImageColor(img, 31, 11), RED));
    EXPECT_TRUE(SameColor(GetImageColor(img, 45, 15), RED));  // the whole 6 x 6 picture
    UnloadImage(img);
}

TEST(GfxStartUp, WithoutAFileTheBuiltInTableIsLogged) {
    StartLogCapture();
    ASSERT_TRUE(StartUpGameForTest());
    StopLogCapture();
    std::vector<std::string> stats;
    bool inStats = false;
    for (const std::string& line : CapturedLogLines()) {
        // rfind with position 0 tests for a prefix. Collecting starts at the total line and stops
        // at the first line that is not a category line, so other start-up messages stay out.
        if (line.rfind("INFO: GFX Registry Stats:", 0) == 0) inStats = true;
        else if (inStats && line.rfind("INFO:   [", 0) != 0) inStats = false;
        if (inStats) stats.push_back(line);
    }
    ASSERT_FALSE(stats.empty());
    // Start-up loads 19 pictures into ids the table already holds, which is why the total stays at
    // 378.
    EXPECT_EQ(stats[0], "INFO: GFX Registry Stats: 378 registered, 19 loaded");
    // The total line plus the 14 categories that have rows.
    EXPECT_EQ(stats.size(), 15u);
    EXPECT_EQ(stats.back(), "INFO:   [Weather] 0/5 loaded");
}

TEST(GfxStartUp, AFileWithCountZeroReplacesTheBuiltInTable) {
    mkdir("data", 0755);
    GfxFileLayout file;
    // A valid header with no records still counts as a loaded file, so the built-in rows are not
    // used as a fallback.
    file.count = 0;
    WriteBytesTo("data/gfx.zkg", GfxFileBytes(file));
    StartLogCapture();
    ASSERT_TRUE(StartUpGameForTest());
    StopLogCapture();
    // Only the interface pictures, which always go into their fixed ids.
    EXPECT_TRUE(LogContains("INFO: GFX Registry Stats: 19 registered, 19 loaded"));
    EXPECT_EQ(CountRegisteredGfx(), 19);
}

TEST(GfxBuiltinLoads, ActorSheetsTakeTheirFrameSizeFromThePicture) {
    OpenTestWindow();
    ResetGfxRegistry();
    mkdir("data", 0755);
    WritePicture("grat.png", 160, 32);
    WritePicture("skelpriest.png", 224, 40);
    ASSERT_TRUE(CreateArchive("data/actors.zkd", "grat.png", "grat.png"));
    ASSERT_TRUE(AppendArchiveEntry("data/actors.zkd", "skelpriest.png", "skelpriest.png"));
    RegisterBuiltinGfx(".");
    ASSERT_TRUE(EnsureGfxLoaded(566));
    EXPECT_EQ(GetGfxEntry(566)->sprite.frameWidth, 32);
    EXPECT_EQ(GetGfxEntry(566)->sprite.frameHeight, 32);
    ASSERT_TRUE(EnsureGfxLoaded(584));
    EXPECT_EQ(GetGfxEntry(584)->sprite.frameWidth, 32);
    // 224 / 7 = 32 wide and 40 / 1 = 40 high. The two pictures differ in height to show that the
    // size comes from the picture and not from a constant.
    EXPECT_EQ(GetGfxEntry(584)->sprite.frameHeight, 40);
    EXPECT_FALSE(EnsureGfxLoaded(567));  // not in the archive
    EXPECT_EQ(GetGfxState(567), GFX_FAILED);
    EXPECT_FALSE(EnsureGfxLoaded(1));  // no gui archive at all
    LoadGfxCategory(GFX_CAT_ACTORS);
    // The category load tries the remaining actor rows, whose pictures are not in the archive, and
    // leaves the two loaded ones as they are.
    EXPECT_EQ(CountLoadedGfx(), 2);

    // By position, and a found entry that is not a picture fails.
    WriteBytesTo("junk.bin", {1, 2, 3, 4, 5});
    ASSERT_TRUE(AppendArchiveEntry("data/actors.zkd", "junk.bin", "junk.png"));
    // Positions count from 0, so 1 is skelpriest.png, recognisable by its width of 224. The null
    // entry name leaves the slot's old text in place, which a lookup by position does not use.
    RegisterGfx(700, "second", GFX_CAT_ACTORS, GFX_SOURCE_ARCHIVE_INDEX, "data/actors.zkd", nullptr, 1, SPRITE_SINGLE,
                0, 0, 0);
    RegisterGfx(701, "junk", GFX_CAT_ACTORS, GFX_SOURCE_ARCHIVE_NAME, "data/actors.zkd", "junk.png", 0, SPRITE_SINGLE,
                0, 0, 0);
    ASSERT_TRUE(EnsureGfxLoaded(700));
    EXPECT_EQ(GetGfxEntry(700)->sprite.texture.width, 224);
    EXPECT_FALSE(EnsureGfxLoaded(701));
    EXPECT_EQ(GetGfxState(701), GFX_FAILED);
}

// A working folder more than 255 characters deep still finds every archive picture.
TEST(GfxBuiltinLoads, LongWorkingFolderKeepsWholeArchivePaths) {
    OpenTestWindow();
    ResetGfxRegistry();
    char cwd[kGfxArchivePathSize];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string base = cwd;
    for (int i = 0; i < 2; ++i) {
        // Two levels of 150 characters, because common file systems limit a single folder name to
        // 255. Each level has to exist before the next is made.
        base += "/" + std::string(150, static_cast<char>('p' + i));
        ASSERT_EQ(mkdir(base.c_str(), 0755), 0);
    }
    // Guards the premise: with a shorter path the test would pass without exercising anything
    // long.
    ASSERT_GT(base.size() + std::strlen("/data/actors.zkd"), 255u);
    ASSERT_EQ(mkdir((base + "/data").c_str(), 0755), 0);
    WritePicture("grat.png", 160, 32);
    ASSERT_TRUE(CreateArchive((base + "/data/actors.zkd").c_str(), "grat.png", "grat.png"));
    RegisterBuiltinGfx(base.c_str());
    EXPECT_TRUE(EnsureGfxLoaded(566));
    EXPECT_EQ(GetGfxEntry(566)->sprite.frameWidth, 32);
}

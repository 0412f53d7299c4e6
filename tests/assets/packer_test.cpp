#include "assets/packer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <functional>
#include <map>
#include <set>

#include "archive_fixture.h"
#include "core/paths.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

using namespace archive_fixture;

namespace {

struct ArchiveFacts {
    PackArchiveId archive;
    int count;  // with every source present, without the extra entries
    const char* first;
    const char* last;
};

const ArchiveFacts kFacts[] = {
    {PACK_FNT, 7, "kindly.ttf", "fnt7x12.png"},
    {PACK_MOD, 89, "pity/doorwall.glb", "reuse/teleport1.glb"},
    {PACK_GUI, 307, "cursors.png", "npc-trade.png"},
    {PACK_FX, 248, "shuriken-shur1.png", "cutani8.png"},
    {PACK_PORT, 99, "port-1.png", "port-99.png"},
    {PACK_ACTORS, 38, "actordie.png", "avatars/warden.png"},
    {PACK_ENV, 671, "secret1.png", "fountain4-side4-l3-f2.png"},
    {PACK_ENV2, 1084, "l1-dungn2-D2_side0-l1.png", "portcullis1-side4-l3-3.png"},
    {PACK_MBASICS, 994, "lvl1-ceiling.png", "fallsani3.png"},
    {PACK_SND, 113, "button1.wav", "intro-speech.wav"},
};

std::string ArchivePath(const std::string& base, int archive) {
    return base + "/data/" + PackArchiveFileName(archive);
}

// Writes every source of the table below the two bases, each file holding its own relative path, except the
// rows skip names. Extra rows are written only when asked for.
void MakeSourceTree(const std::string& archiveBase, const std::string& workBase, bool withExtras,
                    const std::function<bool(const PackEntry&)>& skip = nullptr) {
    std::filesystem::create_directories(archiveBase + "/data");
    for (int i = 0; i < CountPackEntries(); ++i) {
        const PackEntry& e = *GetPackEntry(i);
        if ((e.extra && !withExtras) || (skip && skip(e))) continue;
        char path[kPathSize];
        ASSERT_TRUE(FormatPackSourcePath(path, sizeof path, e, archiveBase.c_str(), workBase.c_str()));
        ASSERT_TRUE(WriteWholeFile(path, Bytes(e.source)));
    }
}

std::vector<std::string> Names(const std::vector<ArchiveItem>& items) {
    std::vector<std::string> names;
    for (const ArchiveItem& it : items) names.push_back(it.name);
    return names;
}

std::string PayloadOf(const std::vector<ArchiveItem>& items, const std::string& name) {
    for (const ArchiveItem& it : items) {
        if (it.name == name) return std::string(it.payload.begin(), it.payload.end());
    }
    return "<missing>";
}

bool IsSource(const PackEntry& e, const char* source) { return std::strcmp(e.source, source) == 0; }

}  // namespace

TEST(PackerTable, RowsFitTheArchiveFormat) {
    std::map<int, int> own;
    std::map<std::pair<int, std::string>, int> seen;
    int extras = 0;
    bool extraSeen[PACK_ARCHIVE_COUNT] = {};
    for (int i = 0; i < CountPackEntries(); ++i) {
        const PackEntry& e = *GetPackEntry(i);
        const std::string name = e.name;
        EXPECT_LE(name.size(), 50u) << name;  // longer names could only be reached by position
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        EXPECT_EQ(std::string(e.source).rfind("resource/", 0), 0u) << e.source;
        ++seen[{e.archive, name}];
        if (e.extra) {
            ++extras;
            extraSeen[e.archive] = true;
        } else {
            EXPECT_FALSE(extraSeen[e.archive]) << "own row after the extra rows: " << name;
            ++own[e.archive];
        }
    }
    for (const ArchiveFacts& f : kFacts) EXPECT_EQ(own[f.archive], f.count) << PackArchiveFileName(f.archive);
    EXPECT_EQ(extras, 60);
    for (const auto& [key, n] : seen) {
        bool knownTwin = key.second == "fnt3x6.png" || key.second == "hut-side-r_book.png";
        EXPECT_EQ(n, knownTwin ? 2 : 1) << key.second;
    }
    EXPECT_EQ(seen[std::make_pair(int{PACK_GUI}, std::string("gfx-closeBk.png"))], 1);
    EXPECT_EQ(seen[std::make_pair(int{PACK_GUI}, std::string("menubtns.png"))], 1);
    EXPECT_EQ(PackArchiveFileName(PACK_ARCHIVE_COUNT), nullptr);
}

TEST(PackerTable, SourcePathsFollowTheirBase) {
    PackEntry e = {};
    std::snprintf(e.source, sizeof e.source, "resource/fnt/kindly.ttf");
    char out[kPathSize];
    e.sourceBase = PACK_FROM_WORKDIR;
    ASSERT_TRUE(FormatPackSourcePath(out, sizeof out, e, "/arch", ""));
    EXPECT_STREQ(out, "resource/fnt/kindly.ttf");
    ASSERT_TRUE(FormatPackSourcePath(out, sizeof out, e, "/arch", "/work"));
    EXPECT_STREQ(out, "/work/resource/fnt/kindly.ttf");
    e.sourceBase = PACK_FROM_ARCHIVE_BASE;
    ASSERT_TRUE(FormatPackSourcePath(out, sizeof out, e, "/arch", "/work"));
    EXPECT_STREQ(out, "/arch/resource/fnt/kindly.ttf");
    EXPECT_FALSE(FormatPackSourcePath(out, 10, e, "/arch", "/work"));
    EXPECT_STREQ(out, "");
}

TEST(Packer, BuildsEveryArchiveFromACompleteTree) {
    TempDir dir;
    MakeSourceTree(dir.path, dir.path, false);
    EXPECT_TRUE(PackResourceArchives(dir.path.c_str(), dir.path.c_str()));

    std::map<int, std::vector<ArchiveItem>> archives;
    for (const ArchiveFacts& f : kFacts) {
        std::vector<ArchiveItem>& items = archives[f.archive] = WalkArchive(ArchivePath(dir.path, f.archive));
        ASSERT_EQ(static_cast<int>(items.size()), f.count) << PackArchiveFileName(f.archive);
        EXPECT_EQ(items.front().name, f.first);
        EXPECT_EQ(items.back().name, f.last);
    }
    // Every archive holds its rows in table order, each made from its own source.
    int next[PACK_ARCHIVE_COUNT] = {};
    for (int i = 0; i < CountPackEntries(); ++i) {
        const PackEntry& e = *GetPackEntry(i);
        if (e.extra) continue;
        const ArchiveItem& item = archives[e.archive][next[e.archive]++];
        EXPECT_EQ(item.name, e.name);
        EXPECT_EQ(std::string(item.payload.begin(), item.payload.end()), e.source) << e.name;
    }

    const std::vector<ArchiveItem>& fonts = archives[PACK_FNT];
    EXPECT_EQ(fonts[3].name, "fnt3x6.png");
    EXPECT_EQ(fonts[4].name, "fnt3x6.png");

    // Entries whose source is not simply their name below the group's folder.
    struct Special {
        PackArchiveId archive;
        const char* name;
        const char* source;
    };
    const Special specials[] = {
        {PACK_MOD, "cave1/cave2.glb", "resource/models/cave1/cave1.glb"},
        {PACK_MOD, "cave1/exit1.glb", "resource/models/cave1/exit2.glb"},
        {PACK_GUI, "options-main.png", "resource/gfx/options/options.png"},
        {PACK_GUI, "sr-panel.png", "resource/ccreate/panel.png"},
        {PACK_GUI, "sr-buttons.png", "resource/ccreate/buttons.png"},
        {PACK_GUI, "ps-ui.png", "resource/gfx/ui_gamepad/ps.png"},
        {PACK_GUI, "infoico.png", "resource/gfx/infoico2.png"},
        {PACK_GUI, "viewport-ico-log.png", "resource/viewport/ico-log2.png"},
        {PACK_GUI, "cc-race0.png", "resource/ccreate/race0.png"},
        {PACK_GUI, "gfx-box_over.png", "resource/gfx/battleui/gfx-box_over.png"},
        {PACK_GUI, "gfx-closebk.png", "resource/gfx/closebk.png"},
        {PACK_GUI, "camp-camp-cave.png", "resource/camp/camp-cave.png"},
        {PACK_GUI, "star1_8.png", "resource/titlescr/star1_8.png"},
        {PACK_GUI, "tilecent.png", "resource/win/tilecent.png"},
        {PACK_FX, "stone-st1.png", "resource/battlefx/stone/stone1.png"},
        {PACK_FX, "mon-frtouch-ft7.png", "resource/spells/monster_frtouch/ft7.png"},
        {PACK_FX, "pdarts-trap6.png", "resource/spells/pdarts_trap/pdr6.png"},
        {PACK_FX, "wardance-war-12.png", "resource/spells/wardance/war-12.png"},
        {PACK_ACTORS, "avatars/prisoner.png", "resource/actors/avatar/prisoner.png"},
        {PACK_ENV, "bag1-cb-0-c.png", "resource/chests/bag/bag-cb-0-c.png"},
        {PACK_ENV, "bag2-s2o-4-c.png", "resource/chests/bag2/bag-s2o-4-c.png"},
        {PACK_ENV, "lavafloorani5.png", "resource/modules/forgive/floorani/floor5.png"},
        {PACK_ENV, "right-sign1-f4-c.png", "resource/modules/evergreen/sign/right/sign-f4-c.png"},
        {PACK_ENV, "front-table-f1-c.png", "resource/modules/lvl1/desk/front/table-f1-c.png"},
        {PACK_ENV, "campani_r0.png", "resource/modules/cursed/campani/r0.png"},
        {PACK_ENV, "lever1-off-front1-c.png", "resource/gfx/lever1/off/lever-off-front1-c.png"},
        {PACK_ENV, "fountain2-side0-l1-f1.png", "resource/gfx/fountains/fountain2/side0-l1-frame-1.png"},
        {PACK_ENV2, "c-pa-passpak_side0-r1.png", "resource/modules/cursed/pakrashp/passpakr_side0-r1.png"},
        {PACK_ENV2, "transplane-C2_front1-c.png", "resource/modules/transplane/wall2/W2_front1-c.png"},
        {PACK_ENV2, "sewers-W3_side4-l3.png", "resource/modules/newristal_sewers/wall3/W3_side4-l3.png"},
        {PACK_ENV2, "portcullis1-front1-c-2.png", "resource/modules/abandoned/portcullis/p1_front1-c-2.png"},
        {PACK_MBASICS, "sewers-sky3d.png", "resource/modules/newristal_sewers/sky/sky3d.png"},
        {PACK_MBASICS, "phelontos-night-cloud11.png", "resource/modules/phelontos_maze/sky/night/cloud11.png"},
        {PACK_MBASICS, "undergroundpass-floor.png", "resource/modules/underground_passage/floor.png"},
        {PACK_MBASICS, "falls-horizon2.png", "resource/modules/kings/horizon2.png"},
        {PACK_SND, "f1_birds1.wav", "resource/sfx/dakhura_amb1.wav"},
        {PACK_SND, "forest_backmusic.wav", "resource/music/forest_music.wav"},
        {PACK_SND, "battle_start.mp3", "resource/music/battle_start.mp3"},
        {PACK_SND, "paral_confuse.wav", "resource/sfx/spells/paral_confuse.wav"},
        {PACK_SND, "antelion_attack.wav", "resource/sfx/actors/antelion_attack.wav"},
    };
    for (const Special& s : specials) EXPECT_EQ(PayloadOf(archives[s.archive], s.name), s.source) << s.name;

    // The game's own reader finds them by name.
    std::vector<uint8_t> payload;
    ASSERT_TRUE(ReadArchiveEntry(ArchivePath(dir.path, PACK_MOD).c_str(), "cave1/cave2.glb", &payload));
    EXPECT_EQ(std::string(payload.begin(), payload.end()), "resource/models/cave1/cave1.glb");
    const std::vector<std::string> env = Names(archives[PACK_ENV]);
    EXPECT_EQ(std::count(env.begin(), env.end(), "hut-side-r_book.png"), 2);
    const std::vector<std::string> sky = Names(archives[PACK_MBASICS]);
    EXPECT_EQ(sky[54], "lvl1-floor.png");
    EXPECT_EQ(sky[989], "transplane-floor.png");
}

TEST(Packer, AFailedWriteIsReportedWithTheEntryAndTheArchive) {
    {
        SCOPED_TRACE("a folder where an archive goes");
        TempDir dir;
        MakeSourceTree(dir.path, dir.path, false);
        std::filesystem::create_directories(ArchivePath(dir.path, PACK_GUI));
        StartLogCapture();
        EXPECT_FALSE(PackResourceArchives(dir.path.c_str(), dir.path.c_str()));
        StopLogCapture();
        EXPECT_TRUE(LogContains("WARNING: PACK: cursors.png could not be written into " + ArchivePath(dir.path, PACK_GUI)));
        // The other archives are still built.
        EXPECT_EQ(static_cast<int>(WalkArchive(ArchivePath(dir.path, PACK_SND)).size()), 113);
    }
    {
        SCOPED_TRACE("a disk that fills up");
        TempDir dir;
        MakeSourceTree(dir.path, dir.path, false);
        StartLogCapture();
        EXPECT_FALSE(WithFileSizeLimit(200, [&] { return PackResourceArchives(dir.path.c_str(), dir.path.c_str()); }));
        StopLogCapture();
        int warnings = 0;
        for (const std::string& line : CapturedLogLines()) warnings += line.rfind("WARNING: PACK: ", 0) == 0;
        EXPECT_GT(warnings, 0);
    }
}

TEST(Packer, PortraitsStopAtTheFirstGap) {
    TempDir dir;
    MakeSourceTree(dir.path, dir.path, false, [](const PackEntry& e) {
        if (e.archive != PACK_PORT) return false;
        int n = std::atoi(e.name + 5);
        return n == 41 || n > 42;
    });
    PackResourceArchives(dir.path.c_str(), dir.path.c_str());
    std::vector<ArchiveItem> port = WalkArchive(ArchivePath(dir.path, PACK_PORT));
    ASSERT_EQ(port.size(), 40u);
    EXPECT_EQ(port.back().name, "port-40.png");
    EXPECT_EQ(PayloadOf(port, "port-40.png"), "resource/portr/40.png");
}

TEST(Packer, WithoutTheFirstPortraitThePortraitArchiveStays) {
    TempDir dir;
    MakeSourceTree(dir.path, dir.path, false, [](const PackEntry& e) { return IsSource(e, "resource/portr/1.png"); });
    const std::vector<uint8_t> old = Bytes("an older portrait archive");
    WriteWholeFile(ArchivePath(dir.path, PACK_PORT), old);
    PackResourceArchives(dir.path.c_str(), dir.path.c_str());
    EXPECT_EQ(ReadWholeFile(ArchivePath(dir.path, PACK_PORT)), old);
    EXPECT_EQ(WalkArchive(ArchivePath(dir.path, PACK_ACTORS)).size(), 38u);  // the archives after it are built
}

TEST(Packer, MissingSourcesMoveLaterPositionsUp) {
    TempDir full, gaps;
    MakeSourceTree(full.path, full.path, false);
    MakeSourceTree(gaps.path, gaps.path, false, [](const PackEntry& e) {
        return IsSource(e, "resource/modules/lvl1/desk/front/table-f2-c.png") || IsSource(e, "resource/fnt/kindly.ttf");
    });
    PackResourceArchives(full.path.c_str(), full.path.c_str());
    PackResourceArchives(gaps.path.c_str(), gaps.path.c_str());

    std::vector<std::string> expected = Names(WalkArchive(ArchivePath(full.path, PACK_ENV)));
    expected.erase(std::find(expected.begin(), expected.end(), "front-table-f2-c.png"));
    EXPECT_EQ(Names(WalkArchive(ArchivePath(gaps.path, PACK_ENV))), expected);

    // A missing first source still starts the archive; the others follow it.
    std::vector<std::string> fonts = Names(WalkArchive(ArchivePath(gaps.path, PACK_FNT)));
    ASSERT_EQ(fonts.size(), 6u);
    EXPECT_EQ(fonts.front(), "breve.ttf");
}

TEST(Packer, ExtraEntriesFollowTheListedOnes) {
    TempDir plain, extra;
    MakeSourceTree(plain.path, plain.path, false);
    MakeSourceTree(extra.path, extra.path, true);
    PackResourceArchives(plain.path.c_str(), plain.path.c_str());
    PackResourceArchives(extra.path.c_str(), extra.path.c_str());

    std::vector<std::string> listed = Names(WalkArchive(ArchivePath(plain.path, PACK_GUI)));
    std::vector<std::string> all = Names(WalkArchive(ArchivePath(extra.path, PACK_GUI)));
    ASSERT_EQ(all.size(), listed.size() + 60);
    EXPECT_TRUE(std::equal(listed.begin(), listed.end(), all.begin()));
    EXPECT_EQ(all[307], "menubtns.png");
    EXPECT_EQ(all.back(), "gfx-closeBk.png");
    EXPECT_TRUE(ArchiveEntryExists(ArchivePath(extra.path, PACK_GUI).c_str(), "victory.png"));
}

TEST(Packer, SourcesComeFromTheirOwnBase) {
    TempDir archiveBase, workBase;
    MakeSourceTree(archiveBase.path, workBase.path, false);
    PackResourceArchives(archiveBase.path.c_str(), workBase.path.c_str());
    EXPECT_EQ(WalkArchive(ArchivePath(archiveBase.path, PACK_FNT)).size(), 7u);
    EXPECT_EQ(WalkArchive(ArchivePath(archiveBase.path, PACK_ENV2)).size(), 1084u);
    EXPECT_EQ(WalkArchive(ArchivePath(archiveBase.path, PACK_ENV)).size(), 671u);
    EXPECT_FALSE(std::filesystem::exists(workBase / "data"));
}

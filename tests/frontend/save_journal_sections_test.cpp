// The NPC, keyword, waypoint, log, map-note and notes sections: bytes, round trips and damaged input.
#include "frontend/save_journal_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game_logs.h"
#include "world/npc_table.h"
#include "party/party.h"
#include "world/map_record.h"

namespace {

using Builder = void (*)(ByteWriter&);
using Applier = void (*)(ByteReader&, const SaveSectionContext&);

// The tests pair this with Apply: a section writer turns the global game state into bytes, the
// test changes or clears that state, and Apply hands the bytes, or damaged ones built by hand, to
// the section reader. Results are then checked in the globals, as the readers return nothing.
std::vector<uint8_t> Build(Builder build) {
    ByteWriter w;
    build(w);
    return w.bytes;
}

// The reader is bounded by the vector's size, so a count or length inside the data can claim more
// than is there. The version matters to waypoints, where 2 brings pictures; the other tests use
// the default 1.
void Apply(Applier apply, const std::vector<uint8_t>& bytes, uint8_t version = 1) {
    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    SaveSectionContext context;
    context.version = version;
    apply(r, context);
}

// Makes a real PNG in memory without a window. The bytes are copied out before raylib's buffer is
// freed.
std::vector<uint8_t> Picture(int width, int height, Color color) {
    Image image = GenImageColor(width, height, color);
    int size = 0;
    unsigned char* png = ExportImageToMemory(image, ".png", &size);
    std::vector<uint8_t> bytes(png, png + size);
    MemFree(png);
    UnloadImage(image);
    return bytes;
}

// Clear sets this count back to 0. The colour below is not reset, so it means something only after
// an upload in the same test.
int gUploads = 0;
Color gUploadedTopLeft{};

// Counts and frees; the texture only carries the picture's size, as no window exists.
Texture2D CountingUpload(Image image) {
    ++gUploads;
    // The pixel has to be read before UnloadImage frees the image, which this function takes over
    // from its caller.
    gUploadedTopLeft = GetImageColor(image, 0, 0);
    Texture2D texture{};
    texture.width = image.width;
    texture.height = image.height;
    UnloadImage(image);
    return texture;
}

// All the state under test is global, so it is cleared both before and after each test, whatever
// ran earlier.
class SaveJournalTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        // Only the count is reset; old records stay in the table past it.
        NpcCount = 0;
        ClearWaypoints();
        ClearAdventureLog();
        ClearNotes();
        // This also puts back the three default keywords, which the Keywords test counts on.
        ResetParty(&gParty);
        for (MapRecord& map : gMaps) {
            map.id = 0;
            for (MapNote& note : map.notes) note = MapNote{};
        }
        gSavePictures = SavePictures{};
        // Withdraws CountingUpload, so a test that wants uploads has to set it again.
        SetWaypointPictureUpload(nullptr);
        gUploads = 0;
    }
};

TEST_F(SaveJournalTest, NpcRecordsRoundTripByTablePosition) {
    for (int k = 0; k < 3; ++k) {
        NpcRecord* npc = AddNpc(1, 10 + k, 20 + k, 0, 0);
        ASSERT_NE(npc, nullptr);
        npc->active = static_cast<uint8_t>(k % 2);
        npc->stepsSinceMet = 100 + k;
        npc->routeIndex = 2;
        npc->routeCounter = -3;
        npc->lastMetX = -1;
        npc->lastMetY = 7;
        npc->relocationPending = 1;
        npc->relocationMapId = 4;
        npc->relocationX = 5;
        npc->relocationY = 6;
        npc->wantedHandedOver = {1, 0, 1, 0, 0};
        npc->rewardGiven = {0, 0, 0, 0, 1};
    }
    const std::vector<uint8_t> saved = Build(WriteNpcsSection);
    // A 4-byte count, then 60 bytes for each record: its own 4-byte length and 56 bytes of fields.
    // Three records give 184 bytes.
    EXPECT_EQ(saved.size(), 4u + 3u * 60u);
    const NpcRecord before = NpcTable[1];
    // Positions and flags are wiped in memory, so the values checked below must come from the
    // saved bytes.
    for (int k = 0; k < 3; ++k) {
        NpcTable[k].x = NpcTable[k].y = 0;
        NpcTable[k].wantedHandedOver = {};
        NpcTable[k].relocationPending = 0;
    }
    // Two NPCs in the loading game: the third record is passed over.
    NpcCount = 2;
    Apply(ReadNpcsSection, saved);
    EXPECT_EQ(NpcTable[1].x, before.x);
    EXPECT_EQ(NpcTable[1].y, before.y);
    EXPECT_EQ(NpcTable[1].stepsSinceMet, 101);
    EXPECT_EQ(NpcTable[1].routeCounter, -3);
    EXPECT_EQ(NpcTable[1].lastMetX, -1);
    EXPECT_EQ(NpcTable[1].relocationY, 6);
    EXPECT_EQ(NpcTable[1].wantedHandedOver, before.wantedHandedOver);
    EXPECT_EQ(NpcTable[1].rewardGiven, before.rewardGiven);
    EXPECT_EQ(NpcTable[2].x, 0) << "past the table's count";

    // A short record: fields past its length become 0; flags as 0 or 1; the next record still found.
    ByteWriter w;
    WriteU32(w, 2);
    // The length 14 covers three 4-byte numbers (12), the active flag and one stray byte. That
    // byte is too little for the 4-byte stepsSinceMet, which becomes 0, and the next record starts
    // after all 14 bytes.
    WriteU32(w, 14);
    WriteI32(w, 9);
    WriteI32(w, 8);
    WriteI32(w, 7);
    WriteU8(w, 5);
    WriteU8(w, 0xEE);  // a stray byte inside the record's length
    // Eight bytes end the record after its map and x, so y must become 0 and not keep its old
    // value.
    WriteU32(w, 8);
    WriteI32(w, 3);
    WriteI32(w, 33);
    Apply(ReadNpcsSection, w.bytes);
    EXPECT_EQ(NpcTable[0].mapId, 9);
    EXPECT_EQ(NpcTable[0].active, 1);
    EXPECT_EQ(NpcTable[0].stepsSinceMet, 0);
    EXPECT_EQ(NpcTable[0].relocationPending, 0);
    EXPECT_EQ(NpcTable[1].mapId, 3);
    EXPECT_EQ(NpcTable[1].x, 33);
    EXPECT_EQ(NpcTable[1].y, 0);
}

TEST_F(SaveJournalTest, ConversationsAreReadPastWhateverTheyHold) {
    AddNpc(1, 1, 1, 0, 0);
    const std::vector<uint8_t> saved = Build(WriteConversationsSection);
    // A count of 1 for the one NPC, followed by five zero bytes.
    EXPECT_EQ(saved, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Topics of an NPC and a count past the data: no read beyond the section.
    ByteWriter w;
    WriteU32(w, 5);
    WriteU32(w, 2);
    WriteU8(w, 1);
    WriteU32(w, 0x01020304);
    WriteU32(w, 0x01010101);
    // The last count claims over four billion entries with no bytes behind it, so a reader that
    // believed it would run far past the vector.
    WriteU32(w, 0xFFFFFFFF);
    // Nothing is compared afterwards; the test asks only that the read comes back.
    Apply(ReadConversationsSection, w.bytes);
}

// The number of words is written without a cap, so a list of 130 makes a section that announces
// 130, more than the party can hold.
std::vector<uint8_t> KeywordsOf(const std::vector<std::string>& words) {
    ByteWriter w;
    WriteU32(w, static_cast<uint32_t>(words.size()));
    for (const std::string& word : words) WriteCountedText(w, word.c_str(), 31);
    return w.bytes;
}

std::vector<std::string> HeldKeywords() {
    std::vector<std::string> held;
    for (int i = 0; i < gParty.keywordCount; ++i) held.emplace_back(gParty.talkKeywords[i]);
    return held;
}

TEST_F(SaveJournalTest, Keywords) {
    // The count takes 4 bytes, the three lengths 12, and the texts 8 + 12 + 19 = 39, which makes
    // 55.
    EXPECT_EQ(Build(WriteKeywordsSection).size(), 55u) << "the three defaults";
    const std::vector<std::string> defaults = {"Quendrik", "Who are you?", "What are you doing?"};
    std::vector<std::string> many;
    for (int i = 0; i < 130; ++i) many.push_back("word " + std::to_string(i));
    std::vector<std::string> first128(many.begin(), many.begin() + 128);
    const std::string longWord(40, 'k');
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> expected;
    };
    // The file's words come first and in order, up to 128; then each default not yet held is added
    // while there is room. Case is ignored in that comparison, so "quendrik" keeps "Quendrik" out.
    // Repeats within the file stay, so "", "bell", "bell" and three defaults make six.
    const Case cases[] = {
        {"lower-case default", KeywordsOf({"quendrik"}), {"quendrik", "Who are you?", "What are you doing?"}},
        {"empty section", {}, defaults},
        {"no entries", KeywordsOf({}), defaults},
        {"128 others, no room for defaults", KeywordsOf(first128), first128},
        {"130 others: 128 kept", KeywordsOf(many), first128},
        {"empty and repeated kept", KeywordsOf({"", "bell", "bell"}), {"", "bell", "bell", "Quendrik", "Who are you?",
                                                                        "What are you doing?"}},
        {"cut to 31", KeywordsOf({longWord}), {longWord.substr(0, 31), "Quendrik", "Who are you?",
                                               "What are you doing?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gParty.keywordCount = 0;
        // A reader that added to the list instead of replacing it would leave this word at the
        // front.
        AddTalkKeyword(&gParty, "stale");
        Apply(ReadKeywordsSection, c.bytes);
        EXPECT_EQ(HeldKeywords(), c.expected);
    }
    // A round trip keeps the order.
    const std::vector<uint8_t> saved = Build(WriteKeywordsSection);
    // The list is back to the defaults before the load, so the order seen afterwards comes from
    // the file.
    ResetParty(&gParty);
    Apply(ReadKeywordsSection, saved);
    EXPECT_EQ(Build(WriteKeywordsSection), saved);
}

TEST_F(SaveJournalTest, WrappedAdventureLogComesBackOldestFirst) {
    for (int i = 0; i < 1100; ++i) AddAdventureLogLine(static_cast<LogKind>(i % 9), "line %d %%s%%n", i);
    const std::vector<uint8_t> saved = Build(WriteGamelogSection);
    ClearAdventureLog();
    // This line must be gone after the load, as the section replaces the log and does not add to
    // it.
    AddAdventureLogLine(1, "later");
    Apply(ReadGamelogSection, saved);
    ASSERT_EQ(gAdventureLog.count, 1000);
    EXPECT_STREQ(GetAdventureLogLine(0)->text, "line 100 %s%n") << "saved text is never a format";
    EXPECT_EQ(GetAdventureLogLine(0)->kind, 100 % 9);
    EXPECT_STREQ(GetAdventureLogLine(999)->text, "line 1099 %s%n");
    EXPECT_EQ(Build(WriteGamelogSection), saved);
    // A count past the data ends with the lines present.
    std::vector<uint8_t> cut(saved.begin(), saved.begin() + 4 + 2 * (1 + 4 + 13) + 5);
    // The cut keeps the count, two whole lines of 18 bytes (kind 1, length 4, text 13) and 5 bytes
    // of the third. Those are its kind and length without any text, so it is dropped.
    Apply(ReadGamelogSection, cut);
    EXPECT_EQ(gAdventureLog.count, 2);
}

TEST_F(SaveJournalTest, MapNotes) {
    // Saved notes find their map by id and not by its position in gMaps, so the slots need ids.
    gMaps[0].id = 1;
    gMaps[1].id = 2;
    gMaps[2].id = 3;
    gMaps[0].notes[3] = {1, 10.5f, 20.25f, "gate"};
    gMaps[0].notes[7] = {1, 1.0f, 2.0f, "well"};
    gMaps[0].notes[9] = {0, 1.0f, 2.0f, "unused"};
    gMaps[1].notes[0] = {1, 3.0f, 4.0f, ""};  // only an empty note: not written
    const std::vector<uint8_t> saved = Build(WriteMapNotesSection);
    // One map is written: 4 for the map count, 8 for its id and note count, 12 for each note's
    // place and text length, and 4 for each text, 44 in all. The unused note and the second map
    // add nothing.
    EXPECT_EQ(saved.size(), 4u + 8u + 2u * (8u + 4u) + 4u + 4u);
    for (MapRecord& map : gMaps) {
        for (MapNote& note : map.notes) note = MapNote{};
    }
    Apply(ReadMapNotesSection, saved);
    // The file holds no note positions, so the notes from slots 3 and 7 come back in 0 and 1.
    EXPECT_EQ(gMaps[0].notes[0].used, 1);
    EXPECT_FLOAT_EQ(gMaps[0].notes[0].x, 10.5f);
    EXPECT_STREQ(gMaps[0].notes[0].text, "gate");
    EXPECT_STREQ(gMaps[0].notes[1].text, "well");
    EXPECT_EQ(gMaps[0].notes[2].used, 0);
    EXPECT_EQ(gMaps[1].notes[0].used, 0);

    // 22 notes for map 3 with a long text, then a map no slot holds: 20 filled, text cut to 20.
    ByteWriter w;
    WriteU32(w, 2);
    WriteI32(w, 3);
    WriteU32(w, 22);
    for (int i = 0; i < 22; ++i) {
        WriteF32(w, static_cast<float>(i));
        WriteF32(w, 0.0f);
        // The limit of 100 leaves the text whole in the file, so the cut to 20 characters is the
        // reader's work.
        WriteCountedText(w, "a very long note text of thirty", 100);
    }
    WriteI32(w, 40);
    WriteU32(w, 1);
    WriteF32(w, 0.0f);
    WriteF32(w, 0.0f);
    WriteCountedText(w, "nowhere", 20);
    Apply(ReadMapNotesSection, w.bytes);
    // The twentieth note fills the last slot; the two after it have no place to go.
    EXPECT_FLOAT_EQ(gMaps[2].notes[19].x, 19.0f);
    EXPECT_STREQ(gMaps[2].notes[19].text, "a very long note tex");
}

TEST_F(SaveJournalTest, Notes) {
    std::snprintf(gNotesText, sizeof gNotesText, "abc\ndef");
    // A 4-byte length of 7 and then the text, without a closing NUL.
    EXPECT_EQ(Build(WriteNotesSection), (std::vector<uint8_t>{7, 0, 0, 0, 'a', 'b', 'c', '\n', 'd', 'e', 'f'}));
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // The tab becomes a space and the line feed stays; carriage return, NUL, tilde, 0x7F and 0xE9
    // are dropped. The length 12 is given because the string would otherwise end at the NUL.
    const Case cases[] = {
        {"tab, carriage return, NUL, tilde and high bytes", std::string("a\tb\r\nc\0d~\x7F\xE9z", 12), "a b\ncdz"},
        {"over 6,000 characters", std::string(6100, 'x'), std::string(6000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ByteWriter w;
        WriteU32(w, static_cast<uint32_t>(c.text.size()));
        WriteBytes(w, c.text.data(), c.text.size());
        Apply(ReadNotesSection, w.bytes);
        EXPECT_EQ(std::string(gNotesText), c.expected);
    }
    // Too short for its text: an empty page.
    Apply(ReadNotesSection, {9, 0, 0, 0, 'a', 'b'});
    // The length says 9 but two bytes follow. The 6,000 characters of the case before must not
    // survive either.
    EXPECT_STREQ(gNotesText, "");
}

TEST_F(SaveJournalTest, WaypointsWithPictures) {
    // A 4-byte count and 12 slots of 21 bytes: map, name length, x, y and picture size at 4 each,
    // and facing at 1. Unset slots are written too.
    EXPECT_EQ(Build(WriteWaypointsSection).size(), 256u) << "an empty book";
    gWaypoints[5].mapId = 2;
    std::snprintf(gWaypoints[5].mapName, sizeof gWaypoints[5].mapName, "Lake");
    gWaypoints[5].x = 12;
    gWaypoints[5].y = 298;
    gWaypoints[5].facing = 3;
    gSavePictures.waypoints[5] = Picture(84, 54, RED);
    gSavePictures.waypoints[6] = Picture(84, 54, RED);  // slot 6 is unset: no picture written
    const std::vector<uint8_t> saved = Build(WriteWaypointsSection);
    // Beyond the empty book's 256 bytes come the 4 letters of "Lake" and the one picture.
    EXPECT_EQ(saved.size(), 256u + 4u + gSavePictures.waypoints[5].size());
    ClearWaypoints();
    SetWaypointPictureUpload(CountingUpload);
    Apply(ReadWaypointsSection, saved, 2);
    EXPECT_EQ(gUploads, 1);
    // 230 is the red part of raylib's RED, so the upload received the decoded picture and not a
    // blank one.
    EXPECT_EQ(gUploadedTopLeft.r, 230);
    EXPECT_EQ(gWaypoints[5].picture.width, 84);
    EXPECT_EQ(gWaypoints[5].mapId, 2);
    EXPECT_STREQ(gWaypoints[5].mapName, "Lake");
    EXPECT_EQ(gWaypoints[5].y, 298);
    EXPECT_EQ(gWaypoints[5].facing, 3);
    EXPECT_EQ(gWaypoints[4].mapId, 0);

    // Pictures of another size, bytes that are no PNG, a 13th entry and a picture cut short.
    const std::vector<uint8_t> good = Picture(84, 54, BLUE);
    // Entry 0 has the wrong width and entry 1 is not a PNG; entries 2 to 12 are good, one more
    // than the 12 slots can take.
    std::vector<std::vector<uint8_t>> pngs = {Picture(100, 54, BLUE), {1, 2, 3, 4}, good};
    for (int i = 3; i < 13; ++i) pngs.push_back(good);
    ByteWriter w;
    WriteU32(w, 14);
    for (size_t i = 0; i < pngs.size(); ++i) {
        WriteI32(w, 1);
        WriteCountedText(w, "Keep", 98);
        // x carries the entry's number, so the checks can tell which entry landed in which slot.
        WriteI32(w, static_cast<int32_t>(i));
        WriteI32(w, 0);
        WriteU8(w, 0);
        WriteU32(w, static_cast<uint32_t>(pngs[i].size()));
        WriteBytes(w, pngs[i].data(), pngs[i].size());
    }
    WriteI32(w, 1);  // the 14th entry: cut inside its name
    // The name claims 50 bytes, but the data ends here.
    WriteU32(w, 50);
    gUploads = 0;
    Apply(ReadWaypointsSection, w.bytes, 2);
    EXPECT_EQ(gUploads, 10) << "slots 2 to 11; the 13th entry is not decoded";
    EXPECT_EQ(gWaypoints[0].picture.width, 0);
    EXPECT_EQ(gWaypoints[1].picture.width, 0);
    EXPECT_EQ(gWaypoints[0].x, 0);
    EXPECT_EQ(gWaypoints[1].x, 1) << "a waypoint without a picture still loads";
    EXPECT_EQ(gWaypoints[11].x, 11);

    // Version 1: places only.
    ByteWriter v1;
    WriteU32(v1, 1);
    WriteI32(v1, 3);
    WriteCountedText(v1, "Old", 98);
    WriteI32(v1, 4);
    WriteI32(v1, 5);
    // A version 1 entry ends with the facing, with no picture size after it. Read as version 2,
    // the same bytes would come up short.
    WriteU8(v1, 2);
    gUploads = 0;
    Apply(ReadWaypointsSection, v1.bytes, 1);
    EXPECT_EQ(gWaypoints[0].mapId, 3);
    EXPECT_EQ(gWaypoints[0].facing, 2);
    EXPECT_EQ(gWaypoints[1].mapId, 0) << "every slot cleared first";
    EXPECT_EQ(gUploads, 0);
}

TEST_F(SaveJournalTest, ThumbnailIsItsPngWithASize) {
    EXPECT_EQ(Build(WriteThumbnailSection), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Four bytes are enough, as the writer copies the picture as it is and does not decode it.
    gSavePictures.thumbnail = {0x89, 'P', 'N', 'G'};
    EXPECT_EQ(Build(WriteThumbnailSection), (std::vector<uint8_t>{4, 0, 0, 0, 0x89, 'P', 'N', 'G'}));
}

}  // namespace

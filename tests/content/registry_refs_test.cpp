// Name references to GFX and animation entries: writing, resolving by name, damaged records.
#include "content/registry_refs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/anim_registry.h"
#include "assets/gfx_registry.h"

namespace {

// References use only the id and the name, so the entry is registered without any source or image
// data.
void RegisterGfxName(int id, const char* name) {
    RegisterGfx(id, name, 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0);
}

// The registries are shared between tests and are emptied first. Each "twin" pair is registered
// with the higher id first, so taking the lower id can be told from taking the first one
// registered.
class RegistryRefs : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGfxRegistry();
        ResetAnimRegistry();
        RegisterGfxName(12, "chest_iron");
        RegisterGfxName(40, "twin");
        RegisterGfxName(30, "twin");
        RegisterAnim(15, "ANI_ID_MAGIC_MISSILE", ANIM_CAT_SPELLS);
        RegisterAnim(250, "twin", ANIM_CAT_ACTORS);
        RegisterAnim(200, "twin", ANIM_CAT_ACTORS);
    }
};

// Goes by the string's length, so zero bytes inside a record are kept.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A reference is a length byte followed by the name, so the empty one is a single 0. Reading it
// gives id 0 and moves on by one byte.
TEST_F(RegistryRefs, InvalidIdsWriteTheEmptyReference) {
    for (int id : {0, -1, 867, 5 /* in range, never registered */}) {
        ByteWriter w;
        WriteGfxRef(w, id);
        EXPECT_EQ(w.bytes, std::vector<uint8_t>{0}) << id;
        uint16_t out = 99;
        EXPECT_EQ(ReadGfxRef(w.bytes.data(), w.bytes.size(), 0, &out), 1u) << id;
        EXPECT_EQ(out, 0) << id;
    }
    for (int id : {0, -1, 395}) {
        ByteWriter w;
        WriteAnimRef(w, id);
        EXPECT_EQ(w.bytes, std::vector<uint8_t>{0}) << id;
    }
}

TEST_F(RegistryRefs, WrittenNameReadsBackAsTheIdItHasNow) {
    ByteWriter w;
    WriteU8(w, 0xEE);  // a field before the references
    WriteGfxRef(w, 12);
    WriteAnimRef(w, 15);
    WriteU8(w, 0xAB);  // a field after them
    // 10 and 20 are the lengths of the two names. No id is stored, which is why the names can
    // resolve to 700 and 33 further down.
    std::vector<uint8_t> expected = {0xEE, 10};
    for (char c : std::string("chest_iron")) expected.push_back(static_cast<uint8_t>(c));
    expected.push_back(20);
    for (char c : std::string("ANI_ID_MAGIC_MISSILE")) expected.push_back(static_cast<uint8_t>(c));
    expected.push_back(0xAB);
    EXPECT_EQ(w.bytes, expected);

    // The same names under other ids in a later run resolve to those ids.
    ResetGfxRegistry();
    ResetAnimRegistry();
    RegisterGfxName(700, "chest_iron");
    RegisterAnim(33, "ANI_ID_MAGIC_MISSILE", ANIM_CAT_SPELLS);

    ByteReader r = MakeByteReader(w.bytes.data(), w.bytes.size());
    uint8_t before = 0, after = 0;
    uint16_t gfx = 0, anim = 0;
    ASSERT_TRUE(ReadU8(r, &before));
    EXPECT_TRUE(ReadGfxRef(r, &gfx));
    EXPECT_TRUE(ReadAnimRef(r, &anim));
    ASSERT_TRUE(ReadU8(r, &after));
    EXPECT_EQ(gfx, 700);
    EXPECT_EQ(anim, 33);
    EXPECT_EQ(after, 0xAB);
    EXPECT_FALSE(r.failed);
}

enum RefKind { GFX_REF, ANIM_REF };

TEST_F(RegistryRefs, ReadsResolveOrFallBackToZero) {
    // The field next is the position the reader must return: past the whole reference, or the end
    // of the record when the reference is cut short.
    struct Case {
        const char* label;
        RefKind kind;
        std::string record;
        size_t position;
        uint16_t id;
        size_t next;
    };
    using namespace std::string_literals;
    // Some literals are split after the length because a hex escape takes in every hex digit that
    // follows: "\x0a" joined to "chest" would swallow the 'c'. The s suffix keeps zero bytes that
    // a plain literal would end at.
    const Case cases[] = {
        {"gfx name", GFX_REF, "\x0a" "chest_iron", 0, 12, 11},
        {"gfx duplicate name takes the lower id", GFX_REF, "\x04twin", 0, 30, 5},
        {"anim duplicate name takes the lower id", ANIM_REF, "\x04twin", 0, 200, 5},
        {"names are case-sensitive", GFX_REF, "\x04TWIN", 0, 0, 5},
        {"unknown name still advances", ANIM_REF, "\x03" "abcXY", 0, 0, 4},
        {"gfx name is not an anim name", ANIM_REF, "\x0a" "chest_iron", 0, 0, 11},
        {"empty reference", ANIM_REF, "\x00" "abc"s, 0, 0, 1},
        {"reference at an offset", GFX_REF, "zz\x04twin", 2, 30, 7},
        {"zero byte inside the name matches no prefix", GFX_REF, "\x05twin\x00"s, 0, 0, 6},
        {"length past the end reads 0 and stops at the end", GFX_REF, "\x0a" "chest", 0, 0, 6},
        {"length byte alone at the end", ANIM_REF, "ab\x01", 2, 0, 3},
        {"position at the end", GFX_REF, "\x04twin", 5, 0, 5},
        {"position past the end", GFX_REF, "\x04twin", 9, 0, 5},
        {"longest length in a short record", GFX_REF, "\xff" "twin", 0, 0, 5},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Bytes(c.record);
        // A start value that no case expects shows that the reader sets the id even when it finds
        // nothing.
        uint16_t id = 1234;
        size_t next = c.kind == GFX_REF ? ReadGfxRef(bytes.data(), bytes.size(), c.position, &id)
                                        : ReadAnimRef(bytes.data(), bytes.size(), c.position, &id);
        EXPECT_EQ(id, c.id) << c.label;
        EXPECT_EQ(next, c.next) << c.label;
    }
}

TEST_F(RegistryRefs, TruncatedReferenceStopsTheByteReader) {
    // The second reference announces 9 bytes but only 3 follow. The reader gives id 0, goes to the
    // end of the record and stays failed, so later reads fail too.
    const std::vector<uint8_t> record = Bytes("\x04twin\x09" "abc");
    ByteReader r = MakeByteReader(record.data(), record.size());
    uint16_t first = 0, second = 77;
    EXPECT_TRUE(ReadAnimRef(r, &first));
    EXPECT_EQ(first, 200);
    EXPECT_FALSE(ReadAnimRef(r, &second));
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.pos, record.size());
    uint8_t more = 0;
    EXPECT_FALSE(ReadU8(r, &more));

    // A reader that already failed reads nothing more.
    uint16_t third = 5;
    EXPECT_FALSE(ReadGfxRef(r, &third));
    EXPECT_EQ(third, 0);

    // With no data at all, the reader form fails, while the position form returns 0, which is both
    // the start and the end.
    ByteReader empty = MakeByteReader(nullptr, 0);
    EXPECT_FALSE(ReadGfxRef(empty, &third));
    EXPECT_EQ(ReadGfxRef(nullptr, 0, 0, &third), 0u);
}

}  // namespace

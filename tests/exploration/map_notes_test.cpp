// The automap's notes: counting, hits, the editor's typing and committing, and anchors read from saved games.
#include "exploration/map_notes.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ui/status_toast.h"
#include "world/map_record.h"

namespace {

// Gives text a fixed width of 4 pixels a character, so hit boxes can be worked out by hand without
// loading a font.
int FourPerChar(const char* text) { return 4 * static_cast<int>(std::strlen(text)); }

// Each test has its own map record, but the editor and the toast are globals, so SetUp resets them
// and TearDown closes an editor left open.
class MapNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMapRecord(&map_);
        CloseNoteEditor();
        gNoteEditor = NoteEditorState{};
        // An index of -1 stands for no existing note; slot 0 is a real note.
        gNoteEditor.index = -1;
        gStatusToast = StatusToast{};
        // The points clicked in the tests lie within a few cells of (50, 60), the last two
        // arguments.
        layout_ = GetAutomapLayout(330, 225, 0, 50, 60);
    }
    void TearDown() override { CloseNoteEditor(); }

    // Writes straight into a slot without the editor, so a test can place anchors that no click
    // could produce.
    void AddNote(int slot, float x, float y, const char* text) {
        MapNote& n = map_.notes[slot];
        n.used = 1;
        n.x = x;
        n.y = y;
        // strncpy writes no terminator when the text fills the limit, so the zeros put here first
        // have to end it.
        std::memset(n.text, 0, sizeof(n.text));
        std::strncpy(n.text, text, kMapNoteMaxLength);
    }
    // The screen point of a fractional cell.
    Vector2 At(float x, float y) const { return AutomapCellToScreen(layout_, x, y); }
    // Sends the whole text as the input of a single frame, at most 32 characters. The cast keeps
    // bytes above 127 from turning negative.
    void Type(const char* text) {
        int chars[32];
        int n = 0;
        for (const char* c = text; *c && n < 32; ++c) chars[n++] = static_cast<unsigned char>(*c);
        StepNoteTyping(&gNoteEditor, NoteTyping{chars, n, false});
    }

    MapRecord map_{};
    AutomapLayout layout_{};
};

TEST_F(MapNotesTest, TheHitBoxRunsFromTwoLeftToFourPastTheTextAndFiveUpAndDown) {
    AddNote(3, 50.5f, 60.5f, "abc");  // 12 pixels wide
    const Vector2 s = At(50.5f, 60.5f);
    const int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
    struct Case {
        int dx, dy;
        bool hit;
    };
    // Both edges count as hits. With 12 pixels of text the box runs from -2 to 12 + 4 = 16 across
    // and from -5 to 5 down, and the cases test the last pixel inside and the first one outside.
    const Case cases[] = {{0, 0, true},   {-2, 0, true},  {-3, 0, false}, {16, 0, true},
                          {17, 0, false}, {0, -5, true},  {0, -6, false}, {0, 5, true}, {0, 6, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindMapNoteAt(&map_, layout_, sx + c.dx, sy + c.dy, FourPerChar), c.hit ? 3 : -1)
            << c.dx << "," << c.dy;
    }
    map_.notes[3].used = 0;
    EXPECT_EQ(FindMapNoteAt(&map_, layout_, sx, sy, FourPerChar), -1) << "an unused note is no hit";
}

TEST_F(MapNotesTest, ANoteWithAnUnusableAnchorIsKeptButNeverHit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers NaN, both infinities, a finite value far too large for an int, and values just
    // outside the usable range of -1 to 300.
    for (const Vector2 anchor : {Vector2{nan, 60.0f}, Vector2{50.0f, inf}, Vector2{-inf, 60.0f}, Vector2{1e30f, 60.0f},
                                 Vector2{50.0f, -1.5f}, Vector2{300.5f, 60.0f}}) {
        // Run again for each anchor, so that only one note exists at a time.
        SetUp();
        AddNote(0, anchor.x, anchor.y, "x");
        EXPECT_FALSE(IsMapNoteAnchorUsable(map_.notes[0]));
        // Steps of 7 cannot jump over a hit: the box of a one-letter note is 11 pixels wide and 11
        // high.
        for (int px = 0; px < 640; px += 7) {
            for (int py = 0; py < 360; py += 7) ASSERT_EQ(FindMapNoteAt(&map_, layout_, px, py, FourPerChar), -1);
        }
        EXPECT_EQ(CountMapNotes(&map_), 1) << "kept";
    }
    // Both limits belong to the range: -1 and 300 are still usable.
    MapNote edge{};
    edge.x = -1.0f;
    edge.y = 300.0f;
    EXPECT_TRUE(IsMapNoteAnchorUsable(edge));
}

TEST_F(MapNotesTest, TheTwentyFirstNoteIsRefusedWithTheStatusLine) {
    for (int i = 0; i < kMapNotes; ++i) AddNote(i, 10.0f + static_cast<float>(i), 10.0f, "n");
    EXPECT_EQ(CountMapNotes(&map_), 20);
    // The twenty notes lie at x 10 to 29 and y 10, far from this point, so the click asks for a
    // new note and finds no free slot.
    const Vector2 free = At(55.0f, 62.0f);
    EXPECT_FALSE(BeginNoteEdit(&map_, layout_, static_cast<int>(free.x), static_cast<int>(free.y), false, FourPerChar));
    EXPECT_EQ(gNoteEditor.open, 0);
    EXPECT_STREQ(gStatusToast.text, "No more notes (max 20)");
    EXPECT_EQ(gStatusToast.frames, kStatusDefaultFrames);
    // An existing note still opens for editing.
    AddNote(5, 52.0f, 61.0f, "old");
    const Vector2 on = At(52.0f, 61.0f);
    ASSERT_TRUE(BeginNoteEdit(&map_, layout_, static_cast<int>(on.x), static_cast<int>(on.y), false, FourPerChar));
    EXPECT_EQ(gNoteEditor.index, 5);
    EXPECT_STREQ(gNoteEditor.text, "old");
}

TEST_F(MapNotesTest, TypingKeepsCharacters32To125UpToTwenty) {
    const Vector2 p = At(51.0f, 59.0f);
    ASSERT_TRUE(BeginNoteEdit(&map_, layout_, static_cast<int>(p.x), static_cast<int>(p.y), false, FourPerChar));
    // 31, 126 and 200 fall outside 32 to 125 and are dropped, which leaves four characters. Of the
    // 22 typed next only 16 fit, so the text ends at f.
    int chars[] = {'A', 31, ' ', 126, '}', 200, 'z'};
    StepNoteTyping(&gNoteEditor, NoteTyping{chars, 7, false});
    EXPECT_STREQ(gNoteEditor.text, "A }z");
    Type("0123456789abcdefghijkl");
    EXPECT_EQ(std::string(gNoteEditor.text), "A }z0123456789abcdef");
    EXPECT_EQ(std::strlen(gNoteEditor.text), 20u);
}

TEST_F(MapNotesTest, BackspaceDeletesAtOnceThenEveryNineFrames) {
    std::strcpy(gNoteEditor.text, "abcdefgh");
    gNoteEditor.open = 1;
    // Has room for one deletion more than expected, so a repeat that runs too fast shows up as a
    // wrong count.
    int deletedAt[4] = {};
    int deleted = 0;
    for (int frame = 0; frame < 20 && deleted < 4; ++frame) {
        const size_t before = std::strlen(gNoteEditor.text);
        StepNoteTyping(&gNoteEditor, NoteTyping{nullptr, 0, true});
        if (std::strlen(gNoteEditor.text) < before) deletedAt[deleted++] = frame;
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(deletedAt[0], 0);
    EXPECT_EQ(deletedAt[1], 9);
    EXPECT_EQ(deletedAt[2], 18);
    // A frame without backspace resets the repeat. Three deletions left "abcde", and the new press
    // takes the e without waiting nine frames.
    StepNoteTyping(&gNoteEditor, NoteTyping{nullptr, 0, false});
    StepNoteTyping(&gNoteEditor, NoteTyping{nullptr, 0, true});
    EXPECT_STREQ(gNoteEditor.text, "abcd") << "a new press deletes at once";
}

TEST_F(MapNotesTest, CommitStoresANewNoteInTheFirstFreeSlotAndAnEmptyTextDeletes) {
    AddNote(0, 40.0f, 50.0f, "kept");
    const Vector2 p = At(51.25f, 59.5f);
    ASSERT_TRUE(BeginNoteEdit(&map_, layout_, static_cast<int>(p.x), static_cast<int>(p.y), false, FourPerChar));
    Type("Well");
    CommitNoteEdit(&map_);
    EXPECT_EQ(gNoteEditor.open, 0);
    ASSERT_EQ(map_.notes[1].used, 1);
    EXPECT_STREQ(map_.notes[1].text, "Well");
    // The click is cut to whole pixels, so the stored anchor may differ from the chosen point by a
    // small part of a cell.
    EXPECT_NEAR(map_.notes[1].x, 51.25f, 0.06f);
    EXPECT_NEAR(map_.notes[1].y, 59.5f, 0.06f);

    // An empty commit on a new note stores nothing.
    const Vector2 q = At(45.0f, 62.0f);
    ASSERT_TRUE(BeginNoteEdit(&map_, layout_, static_cast<int>(q.x), static_cast<int>(q.y), false, FourPerChar));
    CommitNoteEdit(&map_);
    EXPECT_EQ(CountMapNotes(&map_), 2);

    // Emptying an existing note deletes it.
    const Vector2 r = At(map_.notes[1].x, map_.notes[1].y);
    ASSERT_TRUE(BeginNoteEdit(&map_, layout_, static_cast<int>(r.x), static_cast<int>(r.y), false, FourPerChar));
    ASSERT_EQ(gNoteEditor.index, 1);
    // Each press is followed by a release, because four frames of holding would delete only one
    // letter. Four presses empty "Well".
    for (int i = 0; i < 4; ++i) {
        StepNoteTyping(&gNoteEditor, NoteTyping{nullptr, 0, true});
        StepNoteTyping(&gNoteEditor, NoteTyping{nullptr, 0, false});
    }
    CommitNoteEdit(&map_);
    EXPECT_EQ(map_.notes[1].used, 0);
    EXPECT_STREQ(map_.notes[1].text, "");
    EXPECT_EQ(map_.notes[0].used, 1) << "the other note stays";
}

TEST_F(MapNotesTest, ClosingDropsTheEditWithoutTouchingTheNote) {
    AddNote(2, 52.0f, 61.0f, "same");
    const Vector2 on = At(52.0f, 61.0f);
    ASSERT_TRUE(BeginNoteEdit(&map_, layout_, static_cast<int>(on.x), static_cast<int>(on.y), false, FourPerChar));
    // Typing changes only the editor's own copy of the text; the note is written on commit, so
    // closing leaves it as it was.
    Type("!!");
    CloseNoteEditor();
    EXPECT_STREQ(map_.notes[2].text, "same");
    EXPECT_EQ(gNoteEditor.open, 0);
}

}  // namespace

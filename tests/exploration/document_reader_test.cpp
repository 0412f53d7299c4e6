// The reader's rules: page count, opening, the reveal and turn phases and the input of one frame.
#include "exploration/document_reader.h"

#include <gtest/gtest.h>

#include "content/item_defs.h"
#include "core/game_state.h"
#include "world/world_state.h"

namespace {

// Works on the global reader without running any frames: tests step the phase and feed the input
// by hand. SetUp starts from the exploration screen, which opening must leave and closing must
// restore.
class DocumentReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        ItemBasics basics;
        basics.id = 164;
        basics.name = "Letter";
        // Four segments make three pages, numbered 0 to 2, so page 2 is the last one in the input
        // cases below.
        basics.description = "Intro|Page A|Page B|Page C";
        book_ = NewBookDef(basics, BookData{0, 0});
    }
    void TearDown() override {
        // The reader holds a plain pointer to the book, so it is cleared before the book is freed.
        gDocumentReader.open = nullptr;
        FreeDocumentButtons();
        FreeItemDef(book_);
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
    ItemDef* book_ = nullptr;
};

// The first segment does not count, so two bars give two pages and "A|B" gives one. The result
// never drops below one here: a text without a bar, an empty one and a null pointer all count as a
// single page.
TEST(DocumentPages, CountFromTheSegments) {
    EXPECT_EQ(DocumentPageCount("Intro|Page A|Page B"), 2);
    EXPECT_EQ(DocumentPageCount("No bar"), 1);
    EXPECT_EQ(DocumentPageCount("A|B"), 1);
    EXPECT_EQ(DocumentPageCount(""), 1);
    EXPECT_EQ(DocumentPageCount(nullptr), 1);
}

// A title starts 93 from the given x plus half of what is left of 144. At width 44 that is (144 -
// 44) / 2 = 50. At 146 the half would be -1, yet 93 is still expected, so a title that is too wide
// keeps its left edge and runs over on the right.
TEST(DocumentTitle, CentredUnlessWiderThan145) {
    EXPECT_EQ(DocumentTitleX(100, 44), 100 + 93 + 50);
    EXPECT_EQ(DocumentTitleX(100, 145), 100 + 93 - 0);  // (144 - 145) / 2 truncates to 0
    EXPECT_EQ(DocumentTitleX(100, 146), 100 + 93);
    EXPECT_EQ(DocumentTitleX(100, 300), 100 + 93);
}

TEST_F(DocumentReaderTest, OpeningResetsTheReaderAndSkipsAnItemWithoutText) {
    // Leaves stale values behind so that the checks below prove a reset and not just untouched
    // defaults.
    gDocumentReader.page = 2;
    gDocumentReader.phase = DOC_TURNING;
    gDocumentReader.pendingPage = 1;
    OpenDocument(book_);
    EXPECT_EQ(gDocumentReader.open, book_);
    EXPECT_EQ(gDocumentReader.page, 0);
    EXPECT_EQ(gDocumentReader.pageCount, 3);
    EXPECT_EQ(gDocumentReader.phase, DOC_REVEALING);
    EXPECT_EQ(gDocumentReader.pendingPage, -1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_DOCUMENT);
    EXPECT_EQ(gDocumentReader.buttonsMade, 1);

    CloseDocument();
    EXPECT_EQ(gDocumentReader.open, nullptr);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    // This item has no description. Neither it nor a null item may open the reader or change the
    // screen.
    ItemBasics blank;
    blank.id = 9;
    ItemDef* mute = NewBookDef(blank, BookData{0, 0});
    OpenDocument(mute);
    OpenDocument(nullptr);
    EXPECT_EQ(gDocumentReader.open, nullptr);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    FreeItemDef(mute);
}

// Progress rises during a reveal and falls during a turn. Step 29 of the reveal gives 29/30 and
// step 30 gives 1 and ends it. The turn's step 14 gives 1/15 with the old page still current; step
// 15 gives 0, switches the page, clears the pending one and starts the new reveal, whose first
// step gives 1/30.
TEST_F(DocumentReaderTest, RevealTakes30FramesAndATurn14PlusOne) {
    OpenDocument(book_);
    // A reference and not a copy: TurnDocumentPage takes no reader, so both must work on the same
    // global state.
    DocumentReader& r = gDocumentReader;
    float progress = 0.0f;
    for (int i = 0; i < 29; ++i) progress = StepDocumentPhase(r);
    EXPECT_EQ(r.phase, DOC_REVEALING);
    EXPECT_FLOAT_EQ(progress, 29.0f / 30.0f);
    EXPECT_FLOAT_EQ(StepDocumentPhase(r), 1.0f);
    EXPECT_EQ(r.phase, DOC_SHOWN);

    TurnDocumentPage(1);
    for (int i = 0; i < 14; ++i) progress = StepDocumentPhase(r);
    EXPECT_EQ(r.phase, DOC_TURNING);
    EXPECT_EQ(r.page, 0);
    EXPECT_FLOAT_EQ(progress, 1.0f / 15.0f);
    EXPECT_FLOAT_EQ(StepDocumentPhase(r), 0.0f);
    EXPECT_EQ(r.phase, DOC_REVEALING);
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(r.pendingPage, -1);
    EXPECT_FLOAT_EQ(StepDocumentPhase(r), 1.0f / 30.0f);
}

TEST_F(DocumentReaderTest, InputRulesByPhase) {
    // One frame of input against one starting phase and page. The five input flags stand in the
    // order show all, escape, close button, previous, next, and a pending page of -1 means that no
    // turn was asked for.
    struct Case {
        const char* name;
        uint8_t phase;
        int32_t page;
        DocumentInput input;
        bool closes;
        uint8_t phaseAfter;
        int32_t pendingAfter;
    };
    const Case cases[] = {
        {"show all while revealing", DOC_REVEALING, 0, {true, false, false, false, false}, false, DOC_SHOWN, -1},
        {"show all does nothing when shown", DOC_SHOWN, 0, {true, false, false, false, false}, false, DOC_SHOWN, -1},
        {"escape closes when shown", DOC_SHOWN, 0, {false, true, false, false, false}, true, DOC_SHOWN, -1},
        {"escape closes while revealing", DOC_REVEALING, 0, {false, true, false, false, false}, true, DOC_REVEALING,
         -1},
        {"escape ignored while turning", DOC_TURNING, 0, {false, true, false, false, false}, false, DOC_TURNING, -1},
        {"close button closes while turning", DOC_TURNING, 0, {false, false, true, false, false}, true, DOC_TURNING,
         -1},
        {"next turns", DOC_SHOWN, 0, {false, false, false, false, true}, false, DOC_TURNING, 1},
        {"previous on the first page does nothing", DOC_SHOWN, 0, {false, false, false, true, false}, false,
         DOC_SHOWN, -1},
        {"next on the last page does nothing", DOC_SHOWN, 2, {false, false, false, false, true}, false, DOC_SHOWN, -1},
        {"next wins over previous", DOC_SHOWN, 1, {false, false, false, true, true}, false, DOC_TURNING, 2},
        {"previous turns back", DOC_SHOWN, 2, {false, false, false, true, false}, false, DOC_TURNING, 1},
        {"no turn while revealing", DOC_REVEALING, 1, {false, false, false, false, true}, false, DOC_REVEALING, -1},
    };
    for (const Case& c : cases) {
        // Opening again for each case puts the pending page back to -1, then phase and page are
        // forced. That is why the turning cases also expect -1: no real turn was started.
        OpenDocument(book_);
        DocumentReader& r = gDocumentReader;
        r.phase = c.phase;
        r.page = c.page;
        // The return value reports that the reader should close while the phase stays as it was.
        // The last argument is the phase the frame began in, here the same as the current one; the
        // next test makes them differ.
        EXPECT_EQ(ApplyDocumentInput(r, c.input, c.phase), c.closes) << c.name;
        EXPECT_EQ(r.phase, c.phaseAfter) << c.name;
        EXPECT_EQ(r.pendingPage, c.pendingAfter) << c.name;
    }
}

TEST_F(DocumentReaderTest, ShowAllDuringTheRevealTurnsOnlyFromTheNextFrame) {
    OpenDocument(book_);
    DocumentReader& r = gDocumentReader;
    StepDocumentPhase(r);
    // This frame's phase was the reveal: the next press, in the same frame, does not yet turn.
    EXPECT_FALSE(ApplyDocumentInput(r, DocumentInput{true, false, false, false, true}, DOC_REVEALING));
    EXPECT_EQ(r.phase, DOC_SHOWN);
    // Showing the page whole also moves the counter to the end of the reveal, so the next step
    // yields 1 and not 2/30, which would make the page fade back.
    EXPECT_EQ(r.frameCounter, 30);
    EXPECT_EQ(r.pendingPage, -1);
    EXPECT_FLOAT_EQ(StepDocumentPhase(r), 1.0f);
}

}  // namespace

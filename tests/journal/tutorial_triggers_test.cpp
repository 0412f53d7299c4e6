// The character sheet's tutorial triggers over a small situation record.
#include "journal/tutorial_triggers.h"

#include <gtest/gtest.h>

#include "journal/tutorial_flags.h"

namespace {

// Topic numbers double as bit positions in the tutorial word, where a set bit means the topic has
// been seen.
constexpr uint32_t Bit(int n) { return 1u << n; }

// All other fields start at zero, so there is no book open, no held item, no skill points and no
// ingredient until a test sets them. The open count identifies the visit to the sheet.
SheetTutorialSituation OnSheet(int32_t openCount) {
    SheetTutorialSituation s{};
    s.onSheet = true;
    s.openCount = openCount;
    return s;
}

TEST(SheetTutorialTriggers, InventoryOpensOnTheSecondFrameAndRecordsTheMark) {
    int32_t counter = 0, mark = -1;
    const SheetTutorialSituation s = OnSheet(3);
    // The word 0 means nothing seen and nothing skipped, and -1 means no topic is open. The first
    // call only raises the counter to 1. The second opens the topic, puts the counter back to 0
    // and copies the open count, 3, into the mark.
    EXPECT_FALSE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark));
    EXPECT_TRUE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark));
    EXPECT_EQ(mark, 3);
    EXPECT_EQ(counter, 0);
}

TEST(SheetTutorialTriggers, AFailingFrameRestartsButBlockedFramesKeepTheCounter) {
    int32_t counter = 0, mark = -1;
    SheetTutorialSituation s = OnSheet(1);
    StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark);
    // An open topic and the skip flag block the trigger without touching the counter, which stays
    // at the 1 left by the first call. A condition that fails, such as the open book further down,
    // sets it back to 0.
    EXPECT_FALSE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, 4, &counter, &mark)) << "a topic is open";
    EXPECT_FALSE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, TUTORIAL_FLAG_SKIP, -1, &counter, &mark));
    EXPECT_EQ(counter, 1) << "kept while blocked";
    s.bookOpen = true;
    EXPECT_FALSE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark));
    EXPECT_EQ(counter, 0) << "the book open fails the condition";
    s.bookOpen = false;
    // A held item fails the condition as well. If this frame had counted, the next call would
    // already open the topic; instead two more good frames are needed.
    s.itemHeld = true;
    StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark);
    s.itemHeld = false;
    EXPECT_FALSE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark));
    EXPECT_TRUE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark));
    EXPECT_EQ(mark, 1);
}

TEST(SheetTutorialTriggers, LevelingUpAndCraftingWaitForANewVisitAndTheirSituation) {
    struct Case {
        const char* name;
        int topic;
        uint32_t word;
        int32_t mark;
        bool points, ingredient, opens;
    };
    // Every case runs with an open count of 2. A mark of 1 therefore stands for an earlier visit,
    // while a mark of 2 says that this visit has already opened a topic, which holds back leveling
    // up even with skill points to spend.
    const Case cases[] = {
        {"leveling up with skill points", TUTORIAL_LEVELING_UP, Bit(TUTORIAL_INVENTORY), 1, true, false, true},
        {"leveling up in the visit that opened one", TUTORIAL_LEVELING_UP, 0, 2, true, false, false},
        {"leveling up without skill points", TUTORIAL_LEVELING_UP, 0, 1, false, true, false},
        {"leveling up already seen", TUTORIAL_LEVELING_UP, Bit(TUTORIAL_LEVELING_UP), 1, true, false, false},
        {"crafting before inventory was seen", TUTORIAL_CRAFTING, 0, 1, false, true, false},
        {"crafting with an ingredient", TUTORIAL_CRAFTING, Bit(TUTORIAL_INVENTORY), 1, false, true, true},
        {"crafting without one", TUTORIAL_CRAFTING, Bit(TUTORIAL_INVENTORY), 1, true, false, false},
        {"crafting when skipped", TUTORIAL_CRAFTING, Bit(TUTORIAL_INVENTORY) | TUTORIAL_FLAG_SKIP, 1, false,
         true, false},
    };
    for (const Case& c : cases) {
        SheetTutorialSituation s = OnSheet(2);
        s.skillPointsLeft = c.points;
        s.ingredient = c.ingredient;
        int32_t counter = 0, mark = c.mark;
        bool opened = false;
        // The call stands on the left of the "or" so that it runs on both frames. On the right it
        // would be skipped once a topic had opened.
        for (int f = 0; f < 2; ++f) opened = StepSheetTutorialTrigger(c.topic, s, c.word, -1, &counter, &mark) || opened;
        EXPECT_EQ(opened, c.opens) << c.name;
        // The mark moves to the current visit, 2, only when a topic opens; a refused trigger must
        // leave it as it was.
        EXPECT_EQ(mark, c.opens ? 2 : c.mark) << c.name;
    }
}

TEST(SheetTutorialTriggers, NothingOffTheSheet) {
    int32_t counter = 0, mark = -1;
    SheetTutorialSituation s = OnSheet(1);
    s.onSheet = false;
    // Five frames are well past the two that would open the topic on the sheet, so the refusal is
    // not just a matter of waiting longer.
    for (int f = 0; f < 5; ++f) EXPECT_FALSE(StepSheetTutorialTrigger(TUTORIAL_INVENTORY, s, 0, -1, &counter, &mark));
    EXPECT_EQ(mark, -1);
}

}  // namespace

namespace {

TEST(MappingTutorialTrigger, OpensOnTheSecondAutomapFrameWithoutNoteEditing) {
    struct Case {
        const char* name;
        MappingTutorialSituation first, second;
        uint32_t word;
        int openTopic;
        bool opens;
    };
    // The first value says whether the automap is shown and the second whether a note is being
    // edited. Only the pair true and false is a good frame.
    const MappingTutorialSituation onMap{true, false};
    const MappingTutorialSituation editing{true, true};
    const MappingTutorialSituation away{false, false};
    const Case cases[] = {
        {"two automap frames", onMap, onMap, 0, -1, true},
        {"editing on the second frame", onMap, editing, 0, -1, false},
        {"editing on the first frame", editing, onMap, 0, -1, false},
        {"left in between", away, onMap, 0, -1, false},
        {"already seen", onMap, onMap, 1u << TUTORIAL_MAPPING, -1, false},
        {"tutorials skipped", onMap, onMap, TUTORIAL_FLAG_SKIP, -1, false},
        {"another topic open", onMap, onMap, 0, TUTORIAL_INVENTORY, false},
    };
    for (const Case& c : cases) {
        int32_t counter = 0;
        // The first frame's result is dropped because only the second can open the topic. With
        // editing first, the counter is still 0 after this call, so the second frame raises it to
        // 1 and opens nothing.
        StepMappingTutorialTrigger(c.first, c.word, c.openTopic, &counter);
        EXPECT_EQ(StepMappingTutorialTrigger(c.second, c.word, c.openTopic, &counter), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(counter, 0) << c.name;
        }
    }
}

}  // namespace

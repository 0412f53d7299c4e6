// The reader over map 1 after a Quick Start, on the demo letter: showing a page at once, turning pages by
// keys, pad and buttons, and the three ways out.
#include <gtest/gtest.h>

#include "content/item_defs.h"
#include "core/game_state.h"
#include "exploration/document_reader.h"
#include "exploration/exploration_state.h"
#include "exploration/held_item.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/ui_button.h"
#include "world/world_state.h"

using frontend_fixture::Tap;
using frontend_fixture::TapPad;

namespace {

constexpr int32_t kLetterId = 164;

// Returns the letter already in the item table, or builds one in the first empty slot, so later
// tests in the same run find it by id. A full table gives nullptr, which SetUp asserts against.
// The bars split the text into three segments; the first is not counted as a page, which leaves
// the two pages the tests turn between.
const ItemDef* DemoLetter() {
    if (const ItemDef* def = FindItemDefById(kLetterId)) return def;
    int free = 0;
    while (free < kItemTableSize && gItemTable[free]) ++free;
    if (free >= kItemTableSize) return nullptr;
    ItemBasics basics;
    basics.id = kLetterId;
    basics.name = "Sealed Letter";
    basics.description = "A letter closed with a plain wax seal.|To whoever keeps the east road: the toll is paid, "
                         "let the bearer pass.|Bring this back unopened and you will be rewarded.";
    gItemTable[free] = NewBookDef(basics, BookData{0, 0});
    return gItemTable[free];
}

// Clicks the middle of a button, with mouse positions at twice the button's own coordinates. A
// button at x 100 and 40 wide has its middle at 120: the pointer goes to 251 first and then to
// 241, so there is real movement onto the spot before the press. The ASSERT leaves just this
// helper, so a null button fails the test but the caller carries on.
void ClickButton(const UiButton* button) {
    ASSERT_NE(button, nullptr);
    const int x = button->x + button->width / 2, y = button->y + button->height / 2;
    PushMouseMove(2 * x + 11, 2 * y + 11);
    RunFrames(1);
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
    // Press and release are kept two frames apart so that the loop sees the button go down and
    // then come up.
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

class ReaderInGame : public testing::Test {
protected:
    void SetUp() override {
        frontend_fixture::WriteDefaultConfig();
        ASSERT_TRUE(WriteSixCharacterRoster());
        ASSERT_TRUE(StartUpGameForTest());
        ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
        ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
        const ItemDef* letter = DemoLetter();
        ASSERT_NE(letter, nullptr);
        gParty.backpack[0] = ItemSlot{const_cast<ItemDef*>(letter), 1, 1, 0};
        // Opens the letter by using it from backpack slot 0, so the way from the inventory to the
        // reader is exercised as well.
        UseItemOnMember(0, -1, nullptr);
        ASSERT_EQ(gWorld.inGameScreen, SCREEN_DOCUMENT);
        ASSERT_EQ(gDocumentReader.pageCount, 2);
        // Two frames are far fewer than the reveal needs, so the tests start with the first page
        // still appearing.
        RunFrames(2);
    }
};

TEST_F(ReaderInGame, KeysShowTheWholePageTurnAndEscapeLeavesWithoutPausing) {
    ASSERT_EQ(gDocumentReader.phase, DOC_REVEALING);
    Tap(KEY_SPACE);
    EXPECT_EQ(gDocumentReader.phase, DOC_SHOWN);
    Tap(KEY_LEFT);  // the first page has no previous one
    EXPECT_EQ(gDocumentReader.phase, DOC_SHOWN);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gDocumentReader.phase, DOC_TURNING);
    EXPECT_EQ(gDocumentReader.pendingPage, 1);
    Tap(KEY_ESCAPE);  // ignored while the page turns
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_DOCUMENT);
    // Long enough for the whole turn and the reveal that follows it, so the new page must be fully
    // shown afterwards.
    RunFrames(kDocumentTurnFrames + kDocumentRevealFrames);
    EXPECT_EQ(gDocumentReader.page, 1);
    EXPECT_EQ(gDocumentReader.phase, DOC_SHOWN);
    Tap(KEY_RIGHT);  // nor a next page after the last
    EXPECT_EQ(gDocumentReader.phase, DOC_SHOWN);
    Tap(KEY_LEFT);
    EXPECT_EQ(gDocumentReader.pendingPage, 0);
    RunFrames(kDocumentTurnFrames + kDocumentRevealFrames);
    EXPECT_EQ(gDocumentReader.page, 0);
    Tap(KEY_ESCAPE);
    // Gives the exploration screen time to react to the same Escape, so a pause caused by it would
    // show up below.
    RunFrames(4);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gDocumentReader.open, nullptr);
    EXPECT_FALSE(gPauseFlag);
}

TEST_F(ReaderInGame, EnterAndAClickShowThePageAndTheButtonsTurnAndClose) {
    Tap(KEY_ENTER);
    EXPECT_EQ(gDocumentReader.phase, DOC_SHOWN);
    RunFrames(2);
    ASSERT_NE(gDocumentReader.next, nullptr);
    ClickButton(gDocumentReader.next);
    EXPECT_EQ(gDocumentReader.pendingPage, 1);
    // Stops just after the page has changed, while its reveal has barely begun, so the click below
    // has something to cut short.
    RunFrames(kDocumentTurnFrames + 2);
    EXPECT_EQ(gDocumentReader.phase, DOC_REVEALING);
    // The pointer still rests on the next button. During the reveal the click must merely show the
    // page, so the phase ends as shown and not as turning.
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(gDocumentReader.phase, DOC_SHOWN);
    ClickButton(gDocumentReader.previous);
    EXPECT_EQ(gDocumentReader.pendingPage, 0);
    // This click takes seven frames, fewer than a turn lasts, so it lands while the page is still
    // turning back, a phase in which Escape would be ignored.
    ClickButton(gDocumentReader.close);  // closes in any phase
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST_F(ReaderInGame, PadShowsTurnsWithTheBumpersAndLeavesWithFaceRight) {
    ASSERT_TRUE(AttachRestingPad());
    gWorld.inGameScreen = SCREEN_DOCUMENT;
    // Opening again starts the reveal afresh on page 0, whatever passed while the pad was
    // attached, so the face-down tap has a page to show whole. The fallback covers a reader that
    // no longer has a document open.
    OpenDocument(gDocumentReader.open ? gDocumentReader.open : DemoLetter());
    RunFrames(2);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(gDocumentReader.phase, DOC_SHOWN);
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    EXPECT_EQ(gDocumentReader.pendingPage, 1);
    RunFrames(kDocumentTurnFrames + kDocumentRevealFrames);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    EXPECT_EQ(gDocumentReader.pendingPage, 0);
    RunFrames(kDocumentTurnFrames + kDocumentRevealFrames);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    // Takes the virtual pad away again so that it does not stay attached for the tests that
    // follow.
    DetachVirtualPad();
}

}  // namespace

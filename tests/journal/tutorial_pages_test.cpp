// The tutorial page texts: structure, placeholders and the formatted bodies.
#include "journal/tutorial_pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "journal/tutorial_flags.h"

namespace {

// Every percent sign counts, whatever follows it, so "%s" gives 1 and "%%" gives 2. When this
// total equals the one from CountPlaceholders, each percent sign in the text starts a "%s".
int CountPercents(const char* s) {
    int n = 0;
    for (; *s; ++s) n += *s == '%';
    return n;
}

int CountPlaceholders(const char* s) {
    int n = 0;
    // The search resumes two characters after a match, just behind the "%s" it found, and the loop
    // ends once strstr returns null.
    for (const char* p = std::strstr(s, "%s"); p; p = std::strstr(p + 2, "%s")) ++n;
    return n;
}

TEST(TutorialPages, EveryPageFitsAndHasOnePlaceholderPerPhrase) {
    int pages = 0;
    for (int topic = 0; topic < kTutorialTopicCount; ++topic) {
        for (int page = 0; page < GetTutorialPageCount(topic); ++page) {
            const TutorialPageText* t = GetTutorialPageText(topic, page, false);
            ASSERT_NE(t, nullptr) << topic << "/" << page;
            ++pages;
            EXPECT_STRNE(t->heading, "") << topic << "/" << page;
            // The expected count, from 0 to 2, is read from family 0 alone. That is enough because
            // the loop below requires each family to have a phrase exactly where family 0 has one.
            const int phrases = (t->phrase[0] ? 1 : 0) + (t->phrase2[0] ? 1 : 0);
            for (int f = 0; f < kGlyphFamilies; ++f) {
                EXPECT_EQ(t->phrase[f] != nullptr, t->phrase[0] != nullptr) << "a phrase for every family";
                EXPECT_EQ(t->phrase2[f] != nullptr, t->phrase2[0] != nullptr);
            }
            // A page whose body is itself a phrase may not carry phrases of its own, so the
            // placeholder counts are compared only on the other pages.
            if (IsTutorialBodyAPhrase(topic, page)) {
                EXPECT_EQ(phrases, 0) << topic << "/" << page;
            } else {
                EXPECT_EQ(CountPlaceholders(t->body), phrases) << topic << "/" << page;
                EXPECT_EQ(CountPercents(t->body), phrases) << "no other percent sign: " << topic << "/" << page;
            }
            for (int f = 0; f < kGlyphFamilies; ++f) {
                // The buffer is about twice the 1023 character limit on purpose. The formatter
                // returns the length after cutting, so with 1024 bytes the check below could not
                // fail however long the text was.
                char body[2048];
                const int n = FormatTutorialPageBody(topic, page, f, false, body, sizeof body);
                EXPECT_LE(n, 1023) << topic << "/" << page << " family " << f;
                EXPECT_EQ(std::strchr(body, '%'), nullptr) << topic << "/" << page;
                if (phrases > 0) {
                    EXPECT_NE(std::strstr(body, t->phrase[f]), nullptr);
                }
            }
        }
        // Pages run from 0 to the count minus 1, so asking for the page at the count itself must
        // give null.
        EXPECT_EQ(GetTutorialPageText(topic, GetTutorialPageCount(topic), false), nullptr);
    }
    // The total is pinned, so adding or removing a page means changing this number too.
    EXPECT_EQ(pages, 56);
    EXPECT_EQ(GetTutorialPageText(-1, 0, false), nullptr);
    EXPECT_EQ(GetTutorialPageText(kTutorialTopicCount, 0, false), nullptr);
}

TEST(TutorialPages, IllustrationPagesAreEmptyAndOthersHaveText) {
    struct Page {
        int topic, page;
    };
    // The pages that may format to nothing. Each empty page must be in this list and there must be
    // nine of them. As each page is visited once, the two checks together also prove that every
    // listed page is empty.
    const Page pictures[] = {{TUTORIAL_BATTLES, 2},   {TUTORIAL_MAPPING, 1},    {TUTORIAL_CASTING_SPELLS, 1},
                             {TUTORIAL_INVENTORY, 1}, {TUTORIAL_CRAFTING, 1},   {TUTORIAL_EXPLORING, 2},
                             {TUTORIAL_LEVELING_UP, 1}, {TUTORIAL_RESTING, 1}, {TUTORIAL_WATER, 1}};
    int empty = 0;
    for (int topic = 0; topic < kTutorialTopicCount; ++topic) {
        for (int page = 0; page < GetTutorialPageCount(topic); ++page) {
            char body[1024];
            if (FormatTutorialPageBody(topic, page, 0, false, body, sizeof body) == 0) {
                ++empty;
                bool listed = false;
                for (const Page& p : pictures) listed = listed || (p.topic == topic && p.page == page);
                EXPECT_TRUE(listed) << topic << "/" << page;
            }
        }
    }
    EXPECT_EQ(empty, 9);
}

TEST(TutorialPages, BodiesTakeTheFamilysPhrases) {
    char body[1024];
    FormatTutorialPageBody(TUTORIAL_EXPLORING, 3, 0, false, body, sizeof body);
    EXPECT_STREQ(body,
                 "Chests, levers, fountains, ladders and odd-looking spots on the walls can be used: click them in "
                 "the view - the cursor turns into a hand - or press Space.||A chest or a ladder is used from its "
                 "square, the rest from the square in front of it.");
    // The same page is formatted for three families: family 0 gives the mouse and Space wording
    // above, family 2 gives Triangle and family 1 gives Y.
    FormatTutorialPageBody(TUTORIAL_EXPLORING, 3, 2, false, body, sizeof body);
    EXPECT_NE(std::strstr(body, "used: press Triangle."), nullptr);
    FormatTutorialPageBody(TUTORIAL_EXPLORING, 3, 1, true, body, sizeof body);
    EXPECT_NE(std::strstr(body, "used: press Y."), nullptr) << "an empty Slovenian text shows the English one";

    const TutorialPageText* ready = GetTutorialPageText(TUTORIAL_NEW_PARTY, 2, false);
    // This page has two placeholders, so both phrases must appear in the body for each family.
    for (int f = 0; f < kGlyphFamilies; ++f) {
        FormatTutorialPageBody(TUTORIAL_NEW_PARTY, 2, f, false, body, sizeof body);
        EXPECT_NE(std::strstr(body, ready->phrase[f]), nullptr);
        EXPECT_NE(std::strstr(body, ready->phrase2[f]), nullptr);
    }
    FormatTutorialPageBody(TUTORIAL_WATER, 0, 1, false, body, sizeof body);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the body begins with this sentence.
    EXPECT_EQ(std::string(body).rfind("Careful - there's water right next to you!", 0), 0u);
}

TEST(TutorialPages, AShortBufferCutsTheBody) {
    char body[16];
    // Sixteen bytes hold 15 characters and the terminator. The return value is the length that was
    // stored, not the length the whole text would have had.
    const int n = FormatTutorialPageBody(TUTORIAL_TIP_BOOK, 0, 0, false, body, sizeof body);
    EXPECT_EQ(n, 15);
    EXPECT_EQ(std::strlen(body), 15u);
}

}  // namespace

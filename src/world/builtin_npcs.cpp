// The story characters that every new game places in the world: a banished knight, a prisoner and the warden.
#include "world/builtin_npcs.h"

#include <cstdio>
#include <cstring>

#include "party/give_items.h"
#include "world/world_state.h"

// Builds the records and conversations of the story characters for a new game and changes them as
// their stories move on. AddBuiltinNpcs fills one record per character, and BuildDialogue turns a
// TopicRow table into topics, taking the words from kStoryTexts through StoryText indices. The
// callbacks stored in the records take no arguments, so they reach their character through
// StoryKnightNpc and StoryWardenNpc. AddBuiltinNpcs therefore has to run before them; while a
// pointer is null, the work on that character is skipped.
NpcRecord* StoryKnightNpc = nullptr;
// Stays null after AddBuiltinNpcs when AddNpc returns no record for the warden.
NpcRecord* StoryWardenNpc = nullptr;

namespace {

// Every story text in one place.
enum StoryText {
    // The values count up from 0 and index kStoryTexts, so a new text has to be inserted at the
    // same position in both lists. The knight's texts are 0 to 20, the prisoner's 21 to 40 and the
    // warden's 41 to 51.
    KNIGHT_GREETING,
    KNIGHT_FOREST,
    KNIGHT_DOING,
    KNIGHT_HELLO,
    KNIGHT_WHO,
    KNIGHT_SAD,
    KNIGHT_HELP,
    KNIGHT_CAPITAL,
    KNIGHT_HOUSE,
    KNIGHT_QUENDRIK,
    KNIGHT_HUT,
    KNIGHT_MAGICIAN,
    KNIGHT_FRAMED,
    KNIGHT_YABLAAN,
    KNIGHT_WARDEN,
    KNIGHT_DOCUMENT,
    // No topic row uses this text or KNIGHT_THANKS; both go into slot 0 of the knight's wanted
    // item arrays.
    KNIGHT_REQUEST,
    KNIGHT_THANKS,
    // This answer and KNIGHT_CLEARED_YOU are absent from kKnightTopics. They enter the dialogue
    // only when CompleteClearNameQuest puts them over two existing answers.
    KNIGHT_CLEARED_PROBLEM,
    KNIGHT_CLEARED_YOU,
    KNIGHT_FAREWELL,
    PRISONER_GREETING,
    PRISONER_HAPPENING,
    PRISONER_WHO,
    PRISONER_HELLO,
    PRISONER_TALE,
    PRISONER_DOING,
    PRISONER_PANIC,
    PRISONER_PARCHMENT,
    PRISONER_FRAGMENTS,
    PRISONER_OVERHEARD,
    PRISONER_ESCAPE,
    PRISONER_CONFINED,
    PRISONER_BALL,
    PRISONER_NOISES,
    PRISONER_WARDEN,
    PRISONER_PRISONERS,
    PRISONER_LAND,
    PRISONER_ACCIDENT,
    PRISONER_QUENDRIK,
    PRISONER_HUT,
    WARDEN_GREETING,
    WARDEN_WHO,
    WARDEN_HAPPENING,
    WARDEN_DOING,
    WARDEN_DOCUMENT,
    WARDEN_QUENDRIK,
    WARDEN_HUT,
    WARDEN_BIMTHAR,
    WARDEN_PLACE,
    WARDEN_PUNISH,
    WARDEN_LAND,
    // Has to stay last, because its value is the number of texts (52) and sizes kStoryTexts.
    STORY_TEXT_COUNT
};

// Entries are matched to StoryText by position alone; the names in front of them are comments that
// the compiler doesn't check. Leaving one out moves every later text up by one and makes the last
// entry null, while one too many doesn't compile. The bars inside some texts are copied into the
// topics as they stand.
constexpr const char* kStoryTexts[STORY_TEXT_COUNT] = {
    /* KNIGHT_GREETING */ "Greetings, travelers.",
    /* KNIGHT_FOREST */
    "The forest has become infested with nasty creatures. Wolves were bad enough, but what crawls between the "
    "trees these days has no name I know. Keep your blades close.",
    /* KNIGHT_DOING */ "Nothing much",
    /* KNIGHT_HELLO */ "Greetings",
    /* KNIGHT_WHO */ "Name's Panorius. I'm, | well, ... was, | an elite King's Guard.",
    /* KNIGHT_SAD */ "It's complicated. I really don't want to burden you with my problems.",
    /* KNIGHT_HELP */
    "OK then. What do I have to lose anyway? | I served in the King's Guard for eleven years. Then one night a "
    "noble house in Vellopolis burned, and by morning they said it was my doing. | No trial worth the name. They "
    "took my colours and threw me out of the Guard and out of the city. | Someone wanted me gone, and I mean to "
    "find out who.",
    /* KNIGHT_CAPITAL */
    "You are not from around here, are you? Vellopolis, the capital, lies far to the north. White walls, loud "
    "markets and more intrigue than any honest soldier can stomach.",
    /* KNIGHT_HOUSE */ "Of course I didn't! I told you I'm innocent! Why would I do that anyway? I was framed!",
    /* KNIGHT_QUENDRIK */
    "He's some high-ranking Nublai. I only saw him once, at court, and he barely looked at anyone. People say he "
    "knows more than he tells.",
    /* KNIGHT_HUT */ "A hut? What hut? There are many huts around Vellomire.",
    /* KNIGHT_MAGICIAN */ "I don't know anything about it.",
    /* KNIGHT_FRAMED */
    "I can't say for sure, but I suspect the Shkra had something to do with it. They have wanted a foothold at "
    "court for years, and a guard who asks questions stands in the way.",
    /* KNIGHT_YABLAAN */
    "I don't know much about him. A quiet one, always near the right people at the right time. That alone makes "
    "me wary.",
    /* KNIGHT_WARDEN */ "Qutalhan? | Heard he was a nasty one. | He's a boss of Dungeon of Pity, isn't he?",
    /* KNIGHT_DOCUMENT */
    "Wardens and documents... | Probably something incriminating if I must hazard a guess. | Maltreatment of "
    "prisoners, torture...",
    /* KNIGHT_REQUEST */
    "What is this? Hentonius is behind all of this?|This letter names him plainly, and his seal is on it.|With "
    "this I can stand before the King's legion and be heard.|You have done more for me than my own Guard ever "
    "did.|Here, take this. It's not much, but I think you can use it.",
    /* KNIGHT_THANKS */ "Breastplate received!",
    /* KNIGHT_CLEARED_PROBLEM */ "Thank you for helping me clear my name!",
    /* KNIGHT_CLEARED_YOU */ "I'm OK now, thanks to you! I'm ready to go to Newristal to clear my name.",
    /* KNIGHT_FAREWELL */
    "I'm off to Newristal to find a King's legion general there and clear my name! Find me there, and I will make "
    "sure you are properly rewarded for this!",
    /* PRISONER_GREETING */ "What do you want?",
    /* PRISONER_HAPPENING */
    "The guards ran. All of them. Dropped their keys, their soup, even a stack of parchments on the table by the "
    "stairs. Never seen them move so fast.",
    /* PRISONER_WHO */
    "Name's Bimthar. Prisoner by trade, lately. It's a tragic tale, if you have the time.",
    /* PRISONER_HELLO */ "Hey there!",
    /* PRISONER_TALE */
    "I slipped near a trader's wagon, knocked over three crates of glassware and landed in a barrel of his best "
    "wine. He called it theft. The judge called it six months. I call it bad luck.",
    /* PRISONER_DOING */
    "Oh, the usual. Sitting. Rolling my ball about. Counting the cracks in the ceiling - forty-one, if you were "
    "wondering.",
    /* PRISONER_PANIC */
    "Don't know. Just panic everywhere. Shouting, boots on the stairs, a door slamming. Then nothing.",
    /* PRISONER_PARCHMENT */
    "Two guards stopped right outside my cell. One waved a parchment about and the other went pale as milk. Then "
    "they both ran.",
    /* PRISONER_FRAGMENTS */
    "I only heard fragments. Something about a seal, and the warden not wanting it found. They whispered the "
    "rest.",
    /* PRISONER_OVERHEARD */
    "Just before they ran off, one of them said someone important was missing. Didn't say who. Didn't sound like "
    "good news.",
    /* PRISONER_ESCAPE */
    "Normally I would ooze out immediately. Bars mean little to someone of my shape. But there is a small "
    "problem.",
    /* PRISONER_CONFINED */
    "I'm temporarily confined. See this iron ball? It goes where I go, and it does not fit between the bars.",
    /* PRISONER_BALL */
    "Ah, I kind of like this round thing. And honestly, it's not that heavy. Gives me something to roll around "
    "with while I wait.",
    /* PRISONER_NOISES */
    "Strange, monster-like howls. From below, mostly at night. The guards pretended not to hear them.",
    /* PRISONER_WARDEN */
    "The warden? | Mean bastard that one. | Heard he used to chain prisoners to the wall just for fun | Mean, mean "
    "bastard.",
    /* PRISONER_PRISONERS */
    "Prisoners? | Many of those around here. | But I try to keep to myself... | fewer misunderstandings that way.",
    /* PRISONER_LAND */
    "Ah yes, Vellomire. A beautiful land, I'm sure. Rich history, proud people, charming architecture...",
    /* PRISONER_ACCIDENT */
    "Well, \"carefully planned scientific success\" would be a terrible lie. A flask, a spark and a very loud "
    "afternoon. I have been this shape ever since.",
    /* PRISONER_QUENDRIK */ "Who?",
    /* PRISONER_HUT */ "Huh?",
    /* WARDEN_GREETING */ "What do you want?",
    /* WARDEN_WHO */
    "Who am I? | I'm just a warden of this god forsaken place! | And I keep asking myself - why? ... | What kind of "
    "fool signs up for this?",
    /* WARDEN_HAPPENING */
    "Can't you see? | All hell broke loose! | My guards are gone and the cells below are howling.",
    /* WARDEN_DOING */
    "I forgot an important document. I left in a hurry, and now I have to come back for it. Out of my way.",
    /* WARDEN_DOCUMENT */ "And I would tell you that why exactly? | None of your business!",
    /* WARDEN_QUENDRIK */
    "Quendrik? | Yes, I knew Quendrik. | He came through here once, asking questions nobody wanted answered.",
    /* WARDEN_HUT */ "Hut??? | What hut??? | Are you insane? | Can't you see I'm in a hurry here?",
    /* WARDEN_BIMTHAR */
    "Bimthar? | Sure, he's one of the prisoners here. | The wobbly one. Leave him be, he's harmless.",
    /* WARDEN_PLACE */ "This is a prison. | For those that cannot follow rules and regulations.",
    /* WARDEN_PUNISH */ "I only punish those who deserve it!",
    /* WARDEN_LAND */ "What? You want history lessons now? Please, don't waste my time!",
};

// One keyword topic in table form. BuildDialogue passes each row to AddKeywordTopic and then adds
// the learn and show keywords if the row has them.
struct TopicRow {
    StoryText answer;
    // Keywords are normalised when stored, so case and punctuation don't matter here: "Qutalhan"
    // becomes "qutalhan" and "don't" becomes "dont". Spaces are kept, so "tell me" is one keyword.
    // Unused places are null.
    const char* keywords[11];
    // Has to be kept equal to the number of keywords by hand. If it is too small, the last
    // keywords are dropped; if it is too large, the null places are stored as empty keywords.
    int count;
    // Counts from 0: in the row for KNIGHT_HELP, 1 means "help". An index at or beyond the number
    // of stored keywords is treated as none.
    int required;             // index into keywords, -1 for none
    // Unlike keywords, learn and show are copied without normalising, so their capitals and
    // question marks survive.
    const char* learn;        // a keyword the party learns, or null
    const char* show;         // a keyword suggested, or null
};

// Row order matters to CompleteClearNameQuest, which changes the first topic that holds a given
// keyword. "you" occurs in several rows, and the first of them is KNIGHT_DOING; putting another
// row with "you" above it would make the quest overwrite that answer instead.
constexpr TopicRow kKnightTopics[] = {
    {KNIGHT_FOREST, {"forest", "woods"}, 2, -1, nullptr, nullptr},
    {KNIGHT_DOING, {"what", "are", "you", "doing"}, 4, -1, nullptr, nullptr},
    {KNIGHT_HELLO, {"hi", "hello", "greetings", "salute"}, 4, -1, nullptr, nullptr},
    {KNIGHT_WHO, {"you", "who", "are"}, 3, -1, nullptr, nullptr},
    {KNIGHT_SAD,
     {"you", "yourself", "sad", "depressed", "why", "are", "tell me", "about", "here", "in the", "forest"},
     11, -1, nullptr, nullptr},
    {KNIGHT_HELP, {"want", "help", "problems", "problem"}, 4, 1, nullptr, nullptr},
    {KNIGHT_CAPITAL, {"capital", "city"}, 2, -1, nullptr, nullptr},
    {KNIGHT_HOUSE, {"khalandra", "khalandras", "house", "did", "you", "burn"}, 6, -1, nullptr, nullptr},
    {KNIGHT_QUENDRIK, {"quendrik"}, 1, -1, nullptr, nullptr},
    {KNIGHT_HUT, {"hut"}, 1, -1, nullptr, nullptr},
    {KNIGHT_MAGICIAN, {"magician", "magicians", "magician's", "hut"}, 4, -1, nullptr, nullptr},
    {KNIGHT_FRAMED, {"who", "framed", "you", "were"}, 4, 1, nullptr, nullptr},
    {KNIGHT_YABLAAN, {"who", "is", "yablaan", "tell", "me", "about"}, 6, 2, nullptr, nullptr},
    {KNIGHT_WARDEN, {"warden", "Qutalhan", "tell", "about", "you", "know"}, 6, -1, nullptr, nullptr},
    {KNIGHT_DOCUMENT,
     {"warden", "Qutalhan", "important", "document", "you", "know", "anything", "was", "searching", "for"},
     10, -1, nullptr, nullptr},
};

// The show texts lead from one topic to the next, since their words are keywords of a later row.
// "Tragic tale" fits PRISONER_TALE, which shows "Help you escape?" for PRISONER_ESCAPE, then "But
// why don't you escape?" for PRISONER_CONFINED and "Help you with ball chain?" for PRISONER_BALL.
// Rewording a show text or a keyword can break this chain. PRISONER_TALE has two rows because the
// second set of keywords needs its own required index, 2 for "you".
constexpr TopicRow kPrisonerTopics[] = {
    {PRISONER_HAPPENING, {"what", "happening", "going", "on", "here"}, 5, -1, "Parchments", nullptr},
    {PRISONER_WHO, {"who", "are", "you", "introduce", "yourself"}, 5, -1, nullptr, "Tragic tale"},
    {PRISONER_HELLO, {"hi", "hello", "greetings", "salute"}, 4, -1, nullptr, nullptr},
    {PRISONER_TALE, {"tell", "me", "tragic", "tale", "story"}, 5, -1, nullptr, "Help you escape?"},
    {PRISONER_TALE, {"why", "are", "you", "prison", "imprisoned"}, 5, 2, nullptr, "Help you escape?"},
    {PRISONER_DOING, {"what", "are", "you", "doing"}, 4, -1, nullptr, "Why are you imprisoned?"},
    {PRISONER_PANIC, {"why", "did", "they", "leave", "panic", "what", "running", "from"}, 8, -1, nullptr, nullptr},
    {PRISONER_PARCHMENT, {"parchment", "parchments"}, 2, -1, nullptr, nullptr},
    {PRISONER_FRAGMENTS,
     {"tell", "more", "about", "parchment", "parchments", "else", "did", "you", "hear"},
     9, 1, nullptr, nullptr},
    {PRISONER_OVERHEARD, {"anything", "else", "you", "overheard", "heard"}, 5, -1, nullptr, nullptr},
    {PRISONER_ESCAPE, {"can", "we", "help", "you", "escape", "want"}, 6, -1, nullptr, "But why don't you escape?"},
    {PRISONER_CONFINED, {"why", "don't", "escape", "doors", "unlocked", "are"}, 6, -1, nullptr,
     "Help you with ball chain?"},
    {PRISONER_BALL, {"get", "rid", "ball", "chain"}, 4, -1, nullptr, nullptr},
    {PRISONER_NOISES, {"what", "kind", "of", "noises", "tell", "about"}, 6, -1, nullptr, nullptr},
    {PRISONER_WARDEN, {"warden", "Qutalhan", "tell", "about", "you", "know"}, 6, -1, nullptr, nullptr},
    {PRISONER_PRISONERS, {"chained", "prisoner", "prisoners"}, 3, -1, nullptr, nullptr},
    {PRISONER_LAND, {"Vellomire", "Land", "about"}, 3, 0, nullptr, nullptr},
    {PRISONER_ACCIDENT, {"alchemical", "accident"}, 2, 1, nullptr, nullptr},
    {PRISONER_QUENDRIK, {"quendrik"}, 1, -1, nullptr, nullptr},
    {PRISONER_HUT, {"hut"}, 1, -1, nullptr, nullptr},
};

// A row can name just one required keyword, so WARDEN_PUNISH is repeated for "torturing",
// "torture", "mistreating" and "chain", each at index 3. Another verb needs another row, not
// another keyword in one of these.
constexpr TopicRow kWardenTopics[] = {
    {WARDEN_WHO, {"who", "are", "you", "introduce", "yourself"}, 5, -1, nullptr, nullptr},
    {WARDEN_HAPPENING, {"what", "what's", "happening", "going", "on", "here"}, 6, -1, nullptr, nullptr},
    {WARDEN_DOING, {"what", "are", "you", "doing"}, 4, 2, nullptr, nullptr},
    {WARDEN_DOCUMENT, {"tell", "me", "about", "important", "document", "what", "kind"}, 7, 4, nullptr, nullptr},
    {WARDEN_QUENDRIK, {"quendrik"}, 1, -1, nullptr, nullptr},
    {WARDEN_HUT, {"hut"}, 1, -1, nullptr, nullptr},
    {WARDEN_BIMTHAR, {"do", "you", "know", "bimthar"}, 4, 3, nullptr, nullptr},
    {WARDEN_PLACE, {"what", "is", "this", "place"}, 4, 2, nullptr, nullptr},
    {WARDEN_PUNISH, {"heard", "you", "like", "torturing", "prisoners"}, 5, 3, nullptr, nullptr},
    {WARDEN_PUNISH, {"heard", "you", "like", "torture", "prisoners"}, 5, 3, nullptr, nullptr},
    {WARDEN_PUNISH, {"heard", "you", "like", "mistreating", "prisoners"}, 5, 3, nullptr, nullptr},
    {WARDEN_PUNISH, {"heard", "you", "like", "chain", "prisoners"}, 5, 3, nullptr, nullptr},
    {WARDEN_LAND, {"Vellomire", "Land", "about"}, 3, 0, nullptr, nullptr},
};

// The dialogues are globals, so the addresses given to SetNpcDialogue stay valid for the whole
// run. A new game rebuilds them in place, which also removes the answers that
// CompleteClearNameQuest changed.
Dialogue gKnightDialogue;
Dialogue gPrisonerDialogue;
Dialogue gWardenDialogue;

// N is deduced from the table, so adding a row needs no other change. The greeting goes in first
// and becomes topic 0; the rows follow in table order, which is the order that keyword searches
// use.
template <size_t N>
void BuildDialogue(Dialogue* dialogue, const char* name, StoryText greeting, const TopicRow (&rows)[N]) {
    // Has to come first: it sets the topic count to 0, and without that a second new game would
    // append its topics behind the old ones.
    InitDialogue(dialogue, name);
    AddGreetingTopic(dialogue, kStoryTexts[greeting]);
    for (const TopicRow& row : rows) {
        DialogueTopic* topic = AddKeywordTopic(dialogue, kStoryTexts[row.answer], row.keywords, row.count,
                                               row.required);
        // Null means that the dialogue is full. This row and those after it are then left out,
        // while the topics already added stay.
        if (topic == nullptr) continue;
        // The address of the single pointer serves as a list of one keyword, which is why the
        // count is 1.
        if (row.learn != nullptr) SetTopicLearnKeywords(topic, &row.learn, 1);
        if (row.show != nullptr) SetTopicShowKeywords(topic, &row.show, 1);
    }
}

// Cuts a key that is too long and always ends it with a zero. The size comes from sizeof, which
// works only while introKey is an array inside the record and not a pointer.
void SetIntroKey(NpcRecord* npc, const char* key) { std::snprintf(npc->introKey, sizeof npc->introKey, "%s", key); }

// Item id and count are parallel arrays joined by the slot number. The slot isn't checked, so the
// caller has to keep it inside both arrays.
void SetGoods(NpcRecord* npc, int slot, int32_t itemId, uint8_t count) {
    npc->goodsItemIds[slot] = itemId;
    npc->goodsCounts[slot] = count;
}

}  // namespace

// Can be called again for each new game: count and story pointers are reset before anything is
// added. The knight has to be built first, since he takes slot 0 directly while the others go
// through AddNpc.
void AddBuiltinNpcs() {
    // Only the count is reset here; the old records keep their contents, which is why the knight's
    // record is reset before it is filled.
    NpcCount = 0;
    StoryKnightNpc = nullptr;
    StoryWardenNpc = nullptr;

    NpcRecord* knight = &NpcTable[0];
    ResetNpcRecord(knight);
    knight->mapId = 2;
    knight->x = 12;
    knight->y = 10;
    knight->portraitGfxId = 0;
    knight->animId = 264;
    knight->canTalk = 1;
    knight->canBeAttacked = 1;
    knight->canTrade = 1;
    knight->traderGold = 250;
    knight->priceAdjustPercent = 1;
    // Item 114 is also what CompleteClearNameQuest gives as the reward, so the knight has the same
    // item among his goods.
    SetGoods(knight, 0, 114, 1);
    SetGoods(knight, 1, 41, 10);
    SetGoods(knight, 2, 13, 1);
    knight->attackActorId = 92;
    knight->remeetSteps = 1;
    SetIntroKey(knight, "npc_panorius_intro");
    // The wanted item, its two texts and its callback belong together through index 0 in four
    // parallel arrays. Another wanted item needs the same new index in each of them.
    knight->wantedItemIds[0] = 164;
    knight->wantedRequestTexts[0] = kStoryTexts[KNIGHT_REQUEST];
    knight->wantedThanksTexts[0] = kStoryTexts[KNIGHT_THANKS];
    knight->wantedCallbacks[0] = &CompleteClearNameQuest;
    // Repeats the id stored in animId above; change the two together.
    StartNpcAnimation(knight, 264);
    // Slot 0 was filled without AddNpc, so it has to be counted by hand before the calls below.
    // Otherwise AddNpc would run while the table still counts as empty.
    NpcCount = 1;
    StoryKnightNpc = knight;
    BuildDialogue(&gKnightDialogue, "Panorius", KNIGHT_GREETING, kKnightTopics);
    SetNpcDialogue(knight, &gKnightDialogue);

    // When AddNpc returns null, the prisoner is left out and the rest of the setup goes on. He has
    // no story pointer because neither callback in this file works on him.
    if (NpcRecord* prisoner = AddNpc(1, 11, 24, 600, 265)) {
        prisoner->canTalk = 1;
        prisoner->canBeAttacked = 1;
        prisoner->canTrade = 1;
        prisoner->traderGold = 1;
        prisoner->priceAdjustPercent = 50;
        SetGoods(prisoner, 0, 68, 5);
        SetGoods(prisoner, 1, 65, 5);
        SetGoods(prisoner, 2, 86, 10);
        prisoner->attackActorId = 93;
        prisoner->remeetSteps = 1;
        SetIntroKey(prisoner, "npc_prisoner_intro");
        BuildDialogue(&gPrisonerDialogue, "Prisoner", PRISONER_GREETING, kPrisonerTopics);
        SetNpcDialogue(prisoner, &gPrisonerDialogue);
    }

    // If this fails, StoryWardenNpc keeps the null set at the top and HideQuestNpc does nothing.
    if (NpcRecord* warden = AddNpc(1, 8, 26, 601, 266)) {
        warden->canTalk = 1;
        warden->canBeAttacked = 1;
        warden->canTrade = 0;
        warden->traderGold = 0;
        warden->priceAdjustPercent = 1;
        warden->attackActorId = 94;
        warden->remeetSteps = 1;
        SetIntroKey(warden, "npc_warden_intro");
        // The callback gets no record and looks the warden up through StoryWardenNpc, so that
        // pointer has to be set along with it.
        warden->leaveCallback = &HideQuestNpc;
        StoryWardenNpc = warden;
        BuildDialogue(&gWardenDialogue, "Warden Qutalhan", WARDEN_GREETING, kWardenTopics);
        SetNpcDialogue(warden, &gWardenDialogue);
    }
}

// Depends on the rows of kKnightTopics: both answers are found by keyword, and a keyword that
// isn't found leaves the dialogue unchanged without any notice.
void CompleteClearNameQuest() {
    // Uses the id of the loaded map if there is one, and otherwise the id kept in gWorld.
    const int32_t mapId = gWorld.currentMap ? gWorld.currentMap->id : gWorld.mapId;
    // Comes before the check for the knight, so the party gets the reward even when there is no
    // knight record to update.
    GiveItemToParty(114, 1, mapId, gWorld.x, gWorld.y, 1, 1);
    if (StoryKnightNpc == nullptr) return;
    if (Dialogue* dialogue = StoryKnightNpc->dialogue) {
        // Keywords for a search have to be in normalised form, here lower case, because the search
        // compares them exactly. "problem" is found in the KNIGHT_HELP row; "problems" in the same
        // row is a different keyword.
        SetTopicAnswerByKeyword(dialogue, "problem", kStoryTexts[KNIGHT_CLEARED_PROBLEM]);
        // Changes the first topic that holds "you", which is KNIGHT_DOING, so "Nothing much" is
        // replaced. KNIGHT_WHO and KNIGHT_SAD also hold "you" but come later and keep their
        // answers.
        SetTopicAnswerByKeyword(dialogue, "you", kStoryTexts[KNIGHT_CLEARED_YOU]);
    }
    // Done even if the knight has no dialogue, since the move doesn't depend on the changed
    // answers.
    SetNpcRelocation(StoryKnightNpc, 7, 10, 10, kStoryTexts[KNIGHT_FAREWELL]);
}

// The record stays in the table with its map id, dialogue and settings; only the position changes.
// Calling it again has no further effect.
void HideQuestNpc() {
    if (StoryWardenNpc == nullptr) return;
    StoryWardenNpc->x = 0;
    StoryWardenNpc->y = 0;
}

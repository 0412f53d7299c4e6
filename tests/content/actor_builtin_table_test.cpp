/*
 * Checks the built-in actor records, from the order of their slots down to single bytes of chosen
 * actions. The fixture registers the animations and builds the records anew before each test, and
 * the tests read them through GetBuiltInActorDef, either slot by slot or by id. Some tests sweep
 * the whole set for a general rule and name the ids that depart from it, while others pin exact
 * values. The records are shared state that takes its verbs from gLanguage at the moment of the
 * build, so a change of language shows only after another build.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/anim_registry.h"
#include "content/actor_defs.h"
#include "core/text_table.h"

namespace {

class BuiltInActors : public ::testing::Test {
protected:
    // The language has to be set before the build, because the verbs are fixed in the language
    // current at that moment. The animations have to be registered too, since tests look up names
    // by animation id.
    void SetUp() override {
        ResetAnimRegistry();
        RegisterBuiltinAnims();
        gLanguage = LANGUAGE_ENGLISH;
        BuildBuiltInActorDefs();
    }
    // gLanguage is global and outlives the fixture, so it is put back even when a test leaves it
    // changed.
    void TearDown() override { gLanguage = LANGUAGE_ENGLISH; }

    // Lists the records in slot order. The pointers are borrowed, and the vector is made afresh on
    // each call.
    static std::vector<const ActorDef*> All() {
        std::vector<const ActorDef*> v;
        for (int i = 0; i < kBuiltInActorCount; ++i) v.push_back(GetBuiltInActorDef(i));
        return v;
    }
    // Searches by id because slot and id differ: id 22 sits in slot 41, behind ids 1 to 21 and 27
    // to 46. An id without a record, such as 87, gives null, so callers that dereference the
    // result at once rely on the id being present.
    static const ActorDef* ById(int32_t id) {
        for (const ActorDef* d : All()) {
            if (d->id == id) return d;
        }
        return nullptr;
    }
    // The size test must come first: with a tail longer than s the unsigned subtraction would wrap
    // round and compare would throw. For "gratName" and "Name" the comparison starts at position 8
    // - 4 = 4.
    static bool EndsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

}  // namespace

TEST_F(BuiltInActors, SlotOrderIsTheInstallationListNotIdOrder) {
    // The ranges add up to 21 + 20 + 5 + 18 + 21 = 85 records. Ids 22 to 26 come after 46, and the
    // ids 47 to 55, 74 to 77 and 87 are not used.
    std::vector<int32_t> expected;
    for (int id = 1; id <= 21; ++id) expected.push_back(id);
    for (int id = 27; id <= 46; ++id) expected.push_back(id);
    for (int id = 22; id <= 26; ++id) expected.push_back(id);
    for (int id = 56; id <= 73; ++id) expected.push_back(id);
    for (int id = 78; id <= 99; ++id) {
        if (id != 87) expected.push_back(id);
    }
    // Stops the test on a wrong count, because the loop below indexes expected with every slot
    // number.
    ASSERT_EQ(expected.size(), static_cast<size_t>(kBuiltInActorCount));
    for (int i = 0; i < kBuiltInActorCount; ++i) EXPECT_EQ(GetBuiltInActorDef(i)->id, expected[i]) << "slot " << i;
    // One step outside either end must give null rather than a neighbouring record.
    EXPECT_EQ(GetBuiltInActorDef(-1), nullptr);
    EXPECT_EQ(GetBuiltInActorDef(kBuiltInActorCount), nullptr);
}

TEST_F(BuiltInActors, KeysFollowTheNamingRulesAndExistInTheTextTable) {
    // The usual plural key is the name key with "Pl" added. These three ids depart from that, and
    // for id 82 the plural has no "Pl" at all.
    const std::map<int32_t, std::string> pluralExceptions = {
        {38, "hexfangsNamePl"}, {89, "antelionWeevilPl"}, {82, "ghostOfHalardoName"}};
    // For these ids the unidentified key is compared with a literal. For the others only its form
    // and its presence in the text table are checked.
    const std::map<int32_t, std::string> borrowedUnidentified = {
        {22, "gratNameID"}, {21, "razorleafNameID"}, {69, "freshCorpseNameID"}, {82, "phantasmaNameID"}};
    for (const ActorDef* d : All()) {
        const std::string name = d->nameKey;
        auto ex = pluralExceptions.find(d->id);
        EXPECT_EQ(d->pluralKey, ex != pluralExceptions.end() ? ex->second : name + "Pl") << d->id;
        EXPECT_TRUE(EndsWith(name, "Name")) << name;
        const std::string idKey = d->unidentifiedNameKey;
        const std::string idPlKey = d->unidentifiedPluralKey;
        // Id 32 holds plain text where the others hold a key. "Undead" has no entry in the text
        // table, and GetText then hands the key itself back, so the text still comes out right.
        if (d->id == 32) {
            EXPECT_EQ(idKey, "Undead");
            EXPECT_EQ(idPlKey, "Undead");
            EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, d->unidentifiedNameKey), "Undead");
            EXPECT_EQ(FindTextTableEntry("Undead"), nullptr);
        } else {
            // The plural form puts "Pl" before the closing "ID": "gratNameID" loses its last two
            // characters and becomes "gratNamePlID".
            EXPECT_EQ(idPlKey, idKey.substr(0, idKey.size() - 2) + "PlID") << d->id;
            auto b = borrowedUnidentified.find(d->id);
            if (b != borrowedUnidentified.end()) {
                EXPECT_EQ(idKey, b->second) << d->id;
            }
            EXPECT_NE(FindTextTableEntry(d->unidentifiedNameKey), nullptr) << idKey;
            EXPECT_NE(FindTextTableEntry(d->unidentifiedPluralKey), nullptr) << idPlKey;
        }
        EXPECT_NE(FindTextTableEntry(d->nameKey), nullptr) << name;
        EXPECT_NE(FindTextTableEntry(d->pluralKey), nullptr) << d->pluralKey;
    }
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, ById(1)->nameKey), "Giant Rat");
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, ById(63)->nameKey), "8 Legged Terror");
}

TEST_F(BuiltInActors, ValuesStayWithinTheirRanges) {
    std::set<int32_t> ids;
    // The minimums start above the allowed limits and the maximums at 0, so the first valid record
    // already replaces the minimums.
    int32_t lowestHp = 1000, highestHp = 0, lowestXp = 1 << 30, highestXp = 0, highestGold = 0;
    int actions = 0;
    for (const ActorDef* d : All()) {
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(ids.insert(d->id).second) << "id " << d->id << " twice";
        EXPECT_GE(d->hpMin, 1) << d->id;
        EXPECT_LE(d->hpMin, d->hpMax) << d->id;
        EXPECT_LE(d->hpMax, 450) << d->id;
        EXPECT_GE(d->experience, 25) << d->id;
        EXPECT_LE(d->experience, 7500) << d->id;
        EXPECT_GE(d->gold, 0) << d->id;
        EXPECT_LE(d->gold, 250) << d->id;
        EXPECT_LE(d->identifyLevel, 60) << d->id;
        EXPECT_LE(d->spareStat, 5) << d->id;
        // The values are unsigned bytes, so only the upper limit of 100 needs a check.
        for (uint8_t r : d->resistances) EXPECT_LE(r, 100) << d->id;
        for (uint8_t r : d->specialResistances) EXPECT_LE(r, 100) << d->id;
        EXPECT_EQ(d->recordFlag, 1);
        EXPECT_EQ(d->spareFlag, 0);
        EXPECT_EQ(d->spareSoundId, 0);
        EXPECT_EQ(d->deathAnimId, 177) << d->id;
        EXPECT_EQ(d->loadedFromFile, 0);
        for (uint8_t b : d->reserved) EXPECT_EQ(b, 0);
        for (int32_t item : d->dropItemIds) EXPECT_EQ(item, 0);
        // Seven records are unique: ids 22, 69, 82 and 92 to 95. A new unique actor has to be
        // added to this condition.
        EXPECT_EQ(d->unique, (d->id == 22 || d->id == 69 || d->id == 82 || (d->id >= 92 && d->id <= 95)) ? 1 : 0)
            << d->id;
        if (d->id >= 92 && d->id <= 95) {
            EXPECT_EQ(d->identifyLevel, 0) << d->id;
        }
        lowestHp = std::min(lowestHp, d->hpMin);
        highestHp = std::max(highestHp, d->hpMax);
        lowestXp = std::min(lowestXp, d->experience);
        highestXp = std::max(highestXp, d->experience);
        highestGold = std::max(highestGold, d->gold);
        // Counts the filled action slots. Together with the two checks on slots 0 and 2 this means
        // that a second action sits in slot 1, so the built-in actions have no gaps.
        const int n = (d->actions[0] != nullptr) + (d->actions[1] != nullptr) + (d->actions[2] != nullptr);
        EXPECT_TRUE(n == 1 || n == 2) << d->id;
        EXPECT_NE(d->actions[0], nullptr) << d->id;
        EXPECT_EQ(d->actions[2], nullptr) << d->id;
        actions += n;
    }
    // 85 records with at least one action each, plus 15 with a second one, make 100.
    EXPECT_EQ(actions, 100);
    // The loop only shows that no record leaves its range. These totals show that the ends of the
    // ranges are really reached, so a table of uniform values would fail.
    EXPECT_EQ(lowestHp, 1);
    EXPECT_EQ(highestHp, 450);
    EXPECT_EQ(lowestXp, 25);
    EXPECT_EQ(highestXp, 7500);
    EXPECT_EQ(highestGold, 250);
    EXPECT_EQ(ById(1)->hpMax, 4);
    EXPECT_EQ(ById(81)->hpMin, 320);
}

TEST_F(BuiltInActors, EachFamilyGrowsStrongerInIdOrder) {
    // Each number opens a family of four consecutive ids, so 1 stands for ids 1 to 4 and gives the
    // pairs 1-2, 2-3 and 3-4. Ids outside the families, such as 21, 68 or 92 to 95, are not
    // compared.
    const int firstIds[] = {1, 5, 9, 13, 17, 23, 27, 31, 35, 39, 43, 56, 60, 64, 70, 78, 83, 88, 96};
    for (int first : firstIds) {
        for (int id = first + 1; id < first + 4; ++id) {
            const ActorDef* weaker = ById(id - 1);
            const ActorDef* stronger = ById(id);
            ASSERT_NE(weaker, nullptr);
            ASSERT_NE(stronger, nullptr);
            EXPECT_LT(weaker->hpMin, stronger->hpMin) << id;
            EXPECT_LT(weaker->hpMax, stronger->hpMax) << id;
            EXPECT_LT(weaker->experience, stronger->experience) << id;
            // Hit points and experience must rise at every step, but neighbours may share the same
            // identify level and the same top damage of their first action.
            EXPECT_LE(weaker->identifyLevel, stronger->identifyLevel) << id;
            EXPECT_LE(weaker->actions[0]->params[PARAM_DAMAGE_MAX], stronger->actions[0]->params[PARAM_DAMAGE_MAX])
                << id;
        }
    }
}

TEST_F(BuiltInActors, ActionsKeepTheSharedRules) {
    // Holds std::string and not pointers, so equal verbs from different actions count once.
    std::set<std::string> verbs;
    for (const ActorDef* d : All()) {
        int thresholdSum = 0;
        int count = 0;
        for (const ActorAction* a : d->actions) {
            if (!a) continue;
            ++count;
            // The thresholds of one actor share out 100 between its actions: id 39 has 75 and 25,
            // while an actor with a single action has the full 100.
            thresholdSum += a->params[PARAM_THRESHOLD];
            verbs.insert(a->verb);
            EXPECT_EQ(a->spareByte, 0);
            EXPECT_EQ(a->params[0], 0);
            EXPECT_EQ(a->params[1], 0);
            EXPECT_EQ(a->params[PARAM_ALWAYS_HITS], 0);
            EXPECT_GE(a->params[PARAM_REACH], 1);
            EXPECT_LE(a->params[PARAM_REACH], 3);
            EXPECT_LE(a->params[PARAM_DAMAGE_MIN], a->params[PARAM_DAMAGE_MAX]) << d->id;
            // Each element has a pair of neighbouring bytes, the minimum and then the maximum. An
            // unused element passes as 0 and 0.
            for (int e = 0; e < kElementCount; ++e) {
                EXPECT_LE(a->params[PARAM_ELEMENTS + 2 * e], a->params[PARAM_ELEMENTS + 2 * e + 1]) << d->id;
            }
            // A strike goes at one target and carries no cast or impact sound. Actions that are
            // not strikes may have other scopes and sounds.
            if (a->params[PARAM_STRIKE]) {
                EXPECT_EQ(a->params[PARAM_SCOPE], ACTION_SCOPE_ONE) << d->id;
                EXPECT_EQ(a->castSoundId, 0);
                EXPECT_EQ(a->impactSoundId, 0);
            }
            // Only the second action of id 64 has an effect. Ids 65 and 68 use the same verb but
            // must keep effect 0.
            const bool mageSpell = d->id == 64 && a == d->actions[1];
            EXPECT_EQ(a->effectId, mageSpell ? 11 : 0) << d->id;
            EXPECT_EQ(a->hasAnim, 1) << d->id;
            const std::string anim = GetAnimName(a->animId);
            // Both endings are needed, because a name ending in "_attack2" does not end in
            // "_attack".
            EXPECT_TRUE(EndsWith(anim, "_attack") || EndsWith(anim, "_attack2")) << d->id << " " << anim;
        }
        EXPECT_EQ(thresholdSum, 100) << d->id;
        if (count == 1) {
            EXPECT_EQ(d->actions[0]->params[PARAM_THRESHOLD], 100) << d->id;
        }
        EXPECT_TRUE(EndsWith(GetAnimName(d->idleAnimId), "_idle")) << d->id;
        EXPECT_TRUE(EndsWith(GetAnimName(d->hitAnimId), "_hit")) << d->id;
        EXPECT_STREQ(GetAnimName(d->deathAnimId), "actor_die");
    }
    EXPECT_EQ(verbs.size(), 18u);  // every verb but "swings club at"
    EXPECT_EQ(verbs.count("swings club at"), 0u);
    EXPECT_EQ(verbs.count("claws"), 1u);
    EXPECT_STREQ(ById(96)->actions[0]->verb, "claws");
    EXPECT_EQ(ById(96)->hitSoundId, 173);
    // Id 93 has a separate animation for each of its two actions, unlike id 1, where both use 180.
    EXPECT_EQ(ById(93)->actions[0]->animId, 253);
    EXPECT_EQ(ById(93)->actions[1]->animId, 254);
}

TEST_F(BuiltInActors, SkeletonMagesCastTheirOwnSpells) {
    // Ids 64, 65 and 68 share one verb, so the verb alone does not tell these actors apart.
    const std::map<int32_t, std::string> spells = {{64, "casts magic missile"}, {65, "casts magic missile"},
                                                   {66, "casts make wounds"},   {67, "casts freezing touch"},
                                                   {68, "casts magic missile"}};
    for (const auto& [id, verb] : spells) {
        const ActorDef* d = ById(id);
        EXPECT_STREQ(d->actions[0]->verb, "swings staff at");
        EXPECT_EQ(d->actions[0]->animId, 234);
        EXPECT_EQ(d->actions[1]->verb, verb) << id;
        EXPECT_EQ(d->actions[1]->animId, 235);
        EXPECT_EQ(d->actions[1]->params[PARAM_STRIKE], 0);
        EXPECT_EQ(d->actions[0]->params[PARAM_THRESHOLD], 50);
        EXPECT_EQ(d->actions[1]->params[PARAM_THRESHOLD], 50);
        // The sounds belong to id 64 alone, even though two others cast a spell of the same name.
        EXPECT_EQ(d->actions[1]->castSoundId, id == 64 ? 30 : 0);
        EXPECT_EQ(d->actions[1]->impactSoundId, id == 64 ? 31 : 0);
    }
}

// The five records given in full, field by field.
TEST_F(BuiltInActors, TellingRecordsMatchTheirDescription) {
    // The fields follow the order of the initializers below, and the sizes of the arrays match the
    // byte counts given to memcmp.
    struct Record {
        int32_t id;
        uint8_t kind;
        int32_t hpMin, hpMax;
        uint8_t stats[7];
        int32_t experience, gold;
        uint8_t res[5];
        uint8_t special[6];
        uint8_t identify;
        uint8_t unique;
    };
    const Record records[] = {
        {1, 14, 1, 4, {0, 7, 7, 8, 0, 5, 8}, 25, 0, {100, 0, 25, 25, 15}, {0, 0, 100, 0, 0, 0}, 2, 0},
        {38, 24, 45, 70, {0, 16, 15, 18, 16, 15, 81}, 870, 0, {100, 15, 40, 20, 20}, {40, 50, 100, 100, 100, 70}, 32, 0},
        {39, 19, 13, 18, {1, 12, 12, 14, 11, 9, 17}, 161, 0, {100, 85, 100, 100, 60}, {100, 100, 100, 100, 100, 30}, 2, 0},
        {64, 17, 13, 20, {0, 8, 11, 10, 9, 9, 40}, 180, 5, {75, 0, 75, 15, 75}, {50, 45, 100, 100, 100, 10}, 2, 0},
        {92, 1, 120, 140, {0, 12, 14, 10, 24, 14, 60}, 4500, 250, {10, 0, 0, 0, 0}, {50, 0, 50, 0, 25, 99}, 0, 1},
    };
    for (const Record& r : records) {
        const ActorDef* d = ById(r.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind, r.kind) << r.id;
        EXPECT_EQ(d->hpMin, r.hpMin) << r.id;
        EXPECT_EQ(d->hpMax, r.hpMax) << r.id;
        uint8_t stats[kActorStatCount];
        // The stats are gathered into one array first, so that they can be compared in a single
        // step.
        GetActorStats(*d, stats);
        EXPECT_EQ(std::memcmp(stats, r.stats, 7), 0) << r.id;
        EXPECT_EQ(d->experience, r.experience) << r.id;
        EXPECT_EQ(d->gold, r.gold) << r.id;
        EXPECT_EQ(std::memcmp(d->resistances, r.res, 5), 0) << r.id;
        EXPECT_EQ(std::memcmp(d->specialResistances, r.special, 6), 0) << r.id;
        EXPECT_EQ(d->identifyLevel, r.identify) << r.id;
        EXPECT_EQ(d->unique, r.unique) << r.id;
    }

    // Only the listed indices are non-zero.
    auto Params = [](std::initializer_list<std::pair<int, uint8_t>> values) {
        // Starts from 40 zero bytes and sets the listed ones, so a pair such as {16, 0} has the
        // same effect as leaving it out.
        std::vector<uint8_t> p(40, 0);
        for (auto [i, v] : values) p[i] = v;
        return p;
    };
    // slot is the index into the actor's actions, so an actor with two actions appears twice.
    struct Expect {
        int32_t id;
        int slot;
        const char* verb;
        int16_t anim;
        std::vector<uint8_t> params;
    };
    const Expect actions[] = {
        {1, 0, "bites", 180, Params({{2, 1}, {3, 3}, {4, 1}, {5, 1}, {7, 2}, {16, 0}, {17, 5}, {18, 10}, {38, 50}, {39, 1}})},
        {1, 1, "scratches", 180, Params({{2, 1}, {3, 2}, {4, 1}, {5, 1}, {7, 2}, {17, 5}, {18, 15}, {38, 50}, {39, 1}})},
        {38, 0, "bites", 210,
         Params({{2, 14}, {3, 27}, {4, 2}, {5, 1}, {6, 5}, {7, 12}, {17, 40}, {18, 40}, {19, 2}, {20, 15}, {21, 20},
                 {38, 100}, {39, 1}})},
        {39, 0, "touches", 213, Params({{2, 6}, {3, 10}, {4, 1}, {5, 1}, {38, 75}, {39, 1}})},
        {39, 1, "screams and laughs", 213,
         Params({{4, 3}, {5, 3}, {16, 3}, {17, 30}, {18, 20}, {19, 5}, {20, 20}, {21, 15}, {22, 2}, {23, 20}, {24, 15},
                 {38, 25}})},
        {64, 0, "swings staff at", 234, Params({{2, 4}, {3, 9}, {4, 2}, {5, 1}, {16, 3}, {17, 15}, {18, 20}, {38, 50}, {39, 1}})},
        {64, 1, "casts magic missile", 235, Params({{4, 3}, {5, 1}, {14, 5}, {15, 10}, {38, 50}})},
        {92, 0, "swings sword at", 250, Params({{2, 24}, {3, 60}, {4, 1}, {5, 1}, {38, 100}, {39, 1}})},
    };
    for (const Expect& e : actions) {
        const ActorAction* a = ById(e.id)->actions[e.slot];
        ASSERT_NE(a, nullptr) << e.id;
        EXPECT_STREQ(a->verb, e.verb) << e.id;
        EXPECT_EQ(a->animId, e.anim) << e.id;
        // Compares the whole block of 40 bytes, so a stray non-zero value at an unlisted index
        // fails as well.
        EXPECT_EQ(std::vector<uint8_t>(a->params, a->params + 40), e.params) << e.id << " action " << e.slot;
    }
    EXPECT_EQ(ById(38)->actions[1], nullptr);
    EXPECT_EQ(ById(92)->actions[1], nullptr);
    const ActorAction* spell = ById(64)->actions[1];
    EXPECT_EQ(spell->effectId, 11);
    EXPECT_EQ(spell->castSoundId, 30);
    EXPECT_EQ(spell->impactSoundId, 31);
}

TEST_F(BuiltInActors, VerbsFollowTheLanguageOfEachBuild) {
    // Changing the language alone does not touch records that are already built, hence the second
    // build.
    gLanguage = LANGUAGE_SLOVENIAN;
    BuildBuiltInActorDefs();
    for (const ActorDef* d : All()) {
        for (const ActorAction* a : d->actions) {
            if (a) {
                EXPECT_STREQ(a->verb, "") << d->id;
            }
        }
    }
    // Building again in English must bring the verbs back, which shows that the empty ones were
    // not kept from the build before.
    gLanguage = LANGUAGE_ENGLISH;
    BuildBuiltInActorDefs();
    EXPECT_STREQ(ById(1)->actions[0]->verb, "bites");
}

/*
 * Checks the two passes that shorten a round for playback. Packer works inside each attack and
 * merges neighbouring buff results into packed ones, going down into reactions and opening
 * abilities. Compressor works on the attacks themselves and joins neighbours that share a key, the
 * position of the single surviving target, into an AttackGroupResult. The helpers build rounds
 * from JSON text, so each case runs through the log reader first; the last test chains both
 * passes, Packer before Compressor.
 */
#include "battle_engine/packers.h"

#include <gtest/gtest.h>

#include "log_fixtures.h"

namespace orvik::battle_engine {
namespace {

using testing::J;

// A round of attack contents, each `{"src_card": n, "abilities": [...]}` given as text.
RoundResult Round(std::initializer_list<std::string_view> attacks) {
  // The views may point into strings the caller built in the same call, so their text is copied
  // here before those temporaries are destroyed.
  std::string text = R"({"attacks": [)";
  bool first = true;
  for (auto a : attacks) {
    if (!first) text += ",";
    first = false;
    // Kind 1 makes the reader build an AttackResult, which the static_casts in the tests below
    // rely on.
    text += R"({"content_type": 1, )" + std::string(a) + "}";
  }
  return RoundResult::FromDict(J(text + "]}"));
}

// Packs one attack holding the given JSON array of results. The list is returned by value because
// the packed round that owns it ends with this function.
AbilityResultList Pack(std::string_view results) {
  auto round = Round({std::string(R"("abilities": )") + std::string(results)});
  auto packed = Packer::Pack(round);
  return static_cast<const AttackResult&>(*packed->Contents()[0]).AbilityResults;
}

// One attack content with a single hit. The ability has no content_type and so reads as 0, a
// physical attack; hp is what the target has left, so 0 means a kill. Reactions are given as a
// JSON array.
std::string Hit(int attacker, int target, int hp, std::string_view reactions = "") {
  std::string r = R"("src_card": )" + std::to_string(attacker) +
                  R"(, "abilities": [{"target_card": {"pos": )" + std::to_string(target) + R"(, "hp": )" +
                  std::to_string(hp) + R"(}, "attack": {})";
  if (!reactions.empty()) r += R"(, "reaction": )" + std::string(reactions);
  return r + "}]";
}

// Results with `_s` 2 and 3 merge although their types differ, 208 and 209, while the one with
// `_s` 1 stays as it was. Later values replace earlier ones key by key: ATK goes from 1 to 5, hp
// from 10 to 20, and DEF keeps its 2 because the second buff does not mention it.
TEST(PackerTest, OpeningSelfBuffsMergeIntoOneResult) {
  auto out = Pack(R"([
      {"content_type": 208, "_s": 2, "_t": 3, "buffed_stats": {"ATK": 1, "DEF": 2}, "hp": 10},
      {"content_type": 209, "_s": 3, "_t": 3, "buffed_stats": {"ATK": 5}, "hp": 20},
      {"content_type": 208, "_s": 1, "_t": 3, "buffed_stats": {"ATK": 9}, "hp": 30}])");
  ASSERT_EQ(out.size(), 2u);
  auto& packed = dynamic_cast<SelfPackedAbilityResult&>(*out[0]);
  EXPECT_EQ(packed.Hp, 20);
  EXPECT_EQ(*packed.Stats.Find(StatType::ATK), 5);
  EXPECT_EQ(*packed.Stats.Find(StatType::DEF), 2);
  EXPECT_TRUE(packed.PackedHp && packed.PackedStats && !packed.PackedStatus);
  EXPECT_EQ(packed.AbilityId(), -10);
  EXPECT_EQ(out[1]->GetAbilityType(), AbilityType::BuffSelfStats);
}

// A run takes neighbours of one pack type. A self buff, a target buff and another self buff
// therefore give three packed results, and the two self buffs are not joined across the middle
// one. A run of one is still turned into a packed result.
TEST(PackerTest, RunsEndAtOtherPackTypesAndUnpackableIds) {
  const char* self = R"({"content_type": 208, "_s": 2, "_t": 3, "buffed_stats": {}, "hp": 1})";
  const char* target = R"({"content_type": 207, "_s": 2, "_t": 3, "buffed_cards": [{"pos": 1}]})";
  const char* unpackable = R"({"content_type": 208, "_s": 2, "_t": 3, "_i": 5970, "hp": 1})";
  auto list = [](std::initializer_list<const char*> items) {
    // The text starts as "[", so a size above 1 means an item is already there and a comma is due.
    std::string t = "[";
    for (auto i : items) t += std::string(t.size() > 1 ? "," : "") + i;
    return t + "]";
  };
  auto types = [](const AbilityResultList& out) {
    std::vector<AbilityType> t;
    for (const auto& r : out) t.push_back(r->GetAbilityType());
    return t;
  };
  EXPECT_EQ(types(Pack(list({self, target, self}))),
            (std::vector{AbilityType::SelfPacked, AbilityType::TargetPacked, AbilityType::SelfPacked}));
  // The id 5970 keeps a result out of packing although its type, 208, is otherwise packable. It
  // stays in place with its own id and splits the run around it.
  auto around = Pack(list({self, unpackable, self}));
  EXPECT_EQ(types(around),
            (std::vector{AbilityType::SelfPacked, AbilityType::BuffSelfStats, AbilityType::SelfPacked}));
  EXPECT_EQ(around[1]->AbilityId(), 5970);

  auto passives = Pack(R"([{"content_type": 904, "_s": 2, "_t": 3, "status": 1},
                           {"content_type": 904, "_s": 2, "_t": 3, "status": 2}])");
  auto& packed = dynamic_cast<SelfPackedAbilityResult&>(*passives[0]);
  // The later status replaces the earlier one: 1 followed by 2 gives 2, not the combined mask 3.
  EXPECT_EQ(packed.Status, CardStatusMask::Defender);
  EXPECT_TRUE(packed.PackedStatus);
  EXPECT_FALSE(packed.PackedHp);
}

// Three result types merge into one entry per card. Card 2 goes from hp 6 to 9 and from ATK 1 to
// 7, and keeps DEF 4 from the first buff. Card 3 is listed twice within one result and those
// entries merge too.
TEST(PackerTest, TargetBuffsMergePerCardAndMissingStatsCountAsEmpty) {
  auto out = Pack(R"([
      {"content_type": 201, "_s": 2, "_t": 3, "buffed_cards": [{"pos": 1, "hp": 5, "stats": {"ATK": 1}},
                                                               {"pos": 2, "hp": 6, "stats": {"ATK": 1, "DEF": 4}}]},
      {"content_type": 207, "_s": 3, "_t": 3, "buffed_cards": [{"pos": 2, "hp": 9, "stats": {"ATK": 7}}, {"pos": 1, "hp": 8}]},
      {"content_type": 204, "_s": 3, "_t": 3, "buffed_cards": [{"pos": 3}, {"pos": 3, "hp": 2}]}])");
  ASSERT_EQ(out.size(), 1u);
  auto& packed = dynamic_cast<TargetPackedAbilityResult&>(*out[0]);
  EXPECT_EQ(packed.AffectedCards(), (std::vector{1, 2, 3}));
  const auto& two = **packed.BuffedCards.Find(2);
  EXPECT_EQ(two.Hp, 9);
  EXPECT_EQ(*two.Stats->Find(StatType::ATK), 7);
  EXPECT_EQ(*two.Stats->Find(StatType::DEF), 4);
  // A later buff without stats keeps the earlier stats; two without stats stay without.
  const auto& one = **packed.BuffedCards.Find(1);
  EXPECT_EQ(one.Hp, 8);
  EXPECT_EQ(*one.Stats->Find(StatType::ATK), 1);
  EXPECT_FALSE((*packed.BuffedCards.Find(3))->Stats);
  // The argument is itself a packed result, which Merge does not accept.
  EXPECT_THROW(packed.Merge(*out[0]), NotImplementedError);
}

// Covers the lists held inside other results: the reaction of a hit and the opening abilities of
// spawned and summoned cards. Each holder must come out with its id and card fields intact, since
// packing rebuilds it around the new list.
TEST(PackerTest, NestedListsArePackedAndOtherFieldsKept) {
  auto out = Pack(R"([
      {"content_type": 0, "target_card": {"pos": 1}, "attack": {},
       "reaction": [{"content_type": 208, "_s": 2, "_t": 3, "hp": 1}, {"content_type": 208, "_s": 2, "_t": 3, "hp": 2}]},
      {"content_type": 572, "_i": 77, "spawned_cards": [{"pos": 4, "rarity": 5, "stars": 2, "config": {"class": 10, "race": 20},
       "opening": [{"content_type": 204, "_s": 2, "_t": 3, "buffed_cards": []}]}]},
      {"content_type": 571, "_i": 78, "summoned_cards": [{"pos": 5, "config": {"class": 10, "race": 20},
       "opening": [{"content_type": 204, "_s": 2, "_t": 3, "buffed_cards": []}]}]}])");
  auto& attack = dynamic_cast<PhysicalAttackResult&>(*out[0]);
  ASSERT_EQ(attack.ReactiveAbilityResult->size(), 1u);
  EXPECT_EQ(attack.ReactiveAbilityResult->front()->GetAbilityType(), AbilityType::SelfPacked);
  auto& summon = dynamic_cast<SummonSpawnResult&>(*out[1]);
  EXPECT_EQ(summon.AbilityId(), 77);
  EXPECT_EQ(summon.SpawnedCards[0]->Rarity, 5);
  EXPECT_EQ(summon.SpawnedCards[0]->Stars, 2);
  EXPECT_EQ(summon.SpawnedCards[0]->OpeningAbilityResult->front()->GetAbilityType(),
            AbilityType::TargetPacked);
  auto& summoned = dynamic_cast<SummonResult&>(*out[2]);
  EXPECT_EQ(summoned.AbilityId(), 78);
  EXPECT_EQ(summoned.SummonedCards[0]->Position, 5);
  EXPECT_EQ(summoned.SummonedCards[0]->OpeningAbilityResult->front()->GetAbilityType(),
            AbilityType::TargetPacked);
}

// The packed round has its own contents, so the original can still be read unpacked after the
// call.
TEST(PackerTest, RoundsAreRebuiltWithoutChangingTheInput) {
  auto round = Round({R"("abilities": [{"content_type": 208, "_s": 2, "_t": 3, "hp": 1}])"});
  auto packed = Packer::Pack(round);
  EXPECT_NE(packed->Contents()[0], round.Contents()[0]);
  EXPECT_EQ(static_cast<const AttackResult&>(*round.Contents()[0]).AbilityResults[0]->GetAbilityType(),
            AbilityType::BuffSelfStats);
}

TEST(CompressorTest, RunsOfSingleHitsOnOneSurvivingTarget) {
  // Both targets end at hp 0, so neither hit has a key and nothing can be grouped. The very same
  // round object is then returned, not a copy.
  auto plain = std::make_shared<RoundResult>(Round({Hit(1, 2, 0), Hit(2, 2, 0)}));
  EXPECT_EQ(Compressor::Pack(plain), plain);

  // Attackers 1, 4 and 5 hit card 2 in a row and form one group; the hit on card 3 ends the run
  // and stays a plain attack. Four contents become two, and the last one's index moves from 3 to
  // 1.
  auto round = std::make_shared<RoundResult>(Round({Hit(1, 2, 9), Hit(4, 2, 8), Hit(5, 2, 7), Hit(6, 3, 9)}));
  auto grouped = Compressor::Pack(round);
  ASSERT_EQ(grouped->Contents().size(), 2u);
  auto& group = dynamic_cast<const AttackGroupResult&>(*grouped->Contents()[0]);
  EXPECT_EQ(group.Attackers, (std::vector{1, 4, 5}));
  EXPECT_EQ(group.Attacks.size(), 3u);
  EXPECT_EQ(grouped->Contents()[1]->Type(), ContentType::AttackResult);
  EXPECT_EQ(grouped->Contents()[1]->Index(), 1);

  // The second hit kills: its key is -1, so the first stays alone.
  auto killed =
      Compressor::Pack(std::make_shared<RoundResult>(Round({Hit(1, 2, 9), Hit(4, 2, 0), Hit(5, 2, 7)})));
  for (const auto& c : killed->Contents()) EXPECT_EQ(c->Type(), ContentType::AttackResult);
}

// Check returns the position of the one card an attack hits, or -1 when the attack must not be
// grouped.
TEST(CompressorTest, KeysOfReactionsAndBonusAttacks) {
  auto key = [](std::string attack) { return Compressor::Check(*Round({attack}).Contents()[0]); };
  // Reactions of types 902 and 208 leave the hit groupable, but a 207 reaction rules it out.
  EXPECT_EQ(key(Hit(1, 2, 9, R"([{"content_type": 902}, {"content_type": 208}])")), 2);
  EXPECT_EQ(key(Hit(1, 2, 9, R"([{"content_type": 207, "buffed_cards": []}])")), -1);
  // Several hits by a 103 result still count as one target while they share a position: 4 and 4
  // give 4, but 4 and 5 give -1. A target at hp 0 gives -1, as for a plain hit.
  EXPECT_EQ(
      key(R"("abilities": [{"content_type": 103, "attacked_cards": [{"pos": 4, "hp": 3}, {"pos": 4, "hp": 10}]}])"),
      4);
  EXPECT_EQ(
      key(R"("abilities": [{"content_type": 103, "attacked_cards": [{"pos": 4, "hp": 3}, {"pos": 5, "hp": 10}]}])"),
      -1);
  EXPECT_EQ(key(R"("abilities": [{"content_type": 103, "attacked_cards": [{"pos": 4, "hp": 0}]}])"), -1);
  EXPECT_EQ(key(R"("abilities": [{"content_type": 102, "attacked_cards": [{"pos": 4, "hp": 3}]}])"), -1);
  // An otherwise groupable hit on a survivor is excluded by its id, 5980.
  EXPECT_EQ(key(R"("abilities": [{"_i": 5980, "target_card": {"pos": 4, "hp": 3}, "attack": {}}])"), -1);
  // A physical attack built without a target card is not grouped.
  AttackResult bare(1, {std::make_shared<PhysicalAttackResult>(Attack{}, nullptr, std::nullopt)});
  EXPECT_EQ(Compressor::Check(bare), -1);
}

// Each pass builds the same round of four attacks and expects three steps: the two buffs of card 9
// packed into one result, the hits on card 2 joined into a group, and the hit on card 6 alone.
// Indexes must run from 0 without gaps after the grouping.
TEST(CompressorTest, SeveralRoundsPackIntoPlayableSteps) {
  for (int round = 0; round < 3; ++round) {
    auto log = Round({R"("src_card": 9, "abilities": [{"content_type": 208, "_s": 2, "_t": 3, "hp": 1},
                                                     {"content_type": 209, "_s": 2, "_t": 3, "hp": 2}])",
                      Hit(1, 2, 9), Hit(3, 2, 5), Hit(4, 6, 5)});
    auto steps = Compressor::Pack(Packer::Pack(log));
    ASSERT_EQ(steps->Contents().size(), 3u);
    EXPECT_EQ(static_cast<const AttackResult&>(*steps->Contents()[0]).AbilityResults.size(), 1u);
    EXPECT_EQ(steps->Contents()[1]->Type(), ContentType::AttackGroupResult);
    EXPECT_EQ(steps->Contents()[2]->Type(), ContentType::AttackResult);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(steps->Contents()[i]->Index(), i);
  }
}

}  // namespace
}  // namespace orvik::battle_engine

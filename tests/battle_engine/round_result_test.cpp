/*
 * Checks reading, writing and copying of the contents of a battle log. A RoundResult reads its
 * attacks by content_type, each into its own class, and numbers them by position; a RoundSnapshot
 * stands alone and keeps its own index. Small cases fix the defaults for absent keys and the
 * errors for wrong kinds. Round trips then compare what is written with what was read, ignoring
 * key order.
 */
#include "battle_engine/round_result.h"

#include <gtest/gtest.h>

#include "log_fixtures.h"

namespace orvik::battle_engine {
namespace {

using testing::J;
using testing::SameJson;

TEST(RoundResultTest, ContentKindsAndRenumbering) {
  EXPECT_TRUE(RoundResult::FromDict(J("{}")).Contents().empty());
  EXPECT_TRUE(RoundResult::FromDict(J(R"({"content_type": 0})")).Contents().empty());
  // An absent kind passes as a round because it reads as 0, but any explicit kind other than 0,
  // here 4 for a snapshot, is refused.
  EXPECT_THROW(RoundResult::FromDict(J(R"({"content_type": 4})")), WrongContentTypeException<ContentType>);
  // These kinds cannot be nested in a round. The message is the kind's name, or its number when it
  // has none, as for 9.
  for (auto [kind, name] :
       {std::pair{"6", "AttackGroupResult"}, {"2", "BattleResult"}, {"0", "RoundResult"}, {"9", "9"}}) {
    try {
      RoundResult::FromDict(J(std::string(R"({"attacks": [{"content_type": )") + kind + "}]}"));
      ADD_FAILURE() << kind;
    } catch (const NotImplementedError& e) {
      EXPECT_STREQ(e.what(), name);
    }
  }
  // An entry without a kind reads as 0, a round inside a round, and fails like the "0" case above.
  EXPECT_THROW(RoundResult::FromDict(J(R"({"attacks": [{}]})")), NotImplementedError);

  // The stored index 7 is ignored in favour of the position in the list, giving 0, 1 and 2.
  auto round = RoundResult::FromDict(J(R"({"attacks": [{"content_type": 1, "ind": 7},
                                                       {"content_type": 3, "ind": 7},
                                                       {"content_type": 5, "ind": 7}]})"));
  ASSERT_EQ(round.Contents().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(round.Contents()[i]->Index(), i);
  const auto& attack = static_cast<const AttackResult&>(*round.Contents()[0]);
  EXPECT_EQ(attack.SourceCardID, 0);
  EXPECT_TRUE(attack.AbilityResults.empty());
}

TEST(RoundResultTest, SimpleGroupsKeepOnlyPhysicalAttacks) {
  auto round = RoundResult::FromDict(J(R"({"attacks": [{"content_type": 5, "ids": [3, null], "atks": [
      {"target_card": {"pos": 1}, "attack": {}},
      {"content_type": 207, "buffed_cards": []},
      {"target_card": {"pos": 2}, "attack": {}}]}]})"));
  const auto& group = static_cast<const SimpleGroupResult&>(*round.Contents()[0]);
  // A null id becomes 0. An entry that is not a physical attack leaves a null slot instead of
  // being dropped, so later attacks keep their places and readers must test each one for null.
  EXPECT_EQ(group.Attackers, (std::vector{3, 0}));
  ASSERT_EQ(group.Attacks.size(), 3u);
  EXPECT_TRUE(group.Attacks[0] && !group.Attacks[1] && group.Attacks[2]);
}

TEST(RoundResultTest, BonusDataAndDeltas) {
  auto data = [](std::string_view list) { return BonusData::Deserialize(J(list).AsArray()); };
  // Four elements are needed: the second may be null, and 4 in the third place is Added. A shorter
  // list yields the default value as a whole, even though its first element was readable, and
  // elements past the fourth are ignored.
  EXPECT_EQ(data("[5, null, 4, 2]"), BonusData(5, std::nullopt, BonusState::Added, 2));
  EXPECT_EQ(data("[5, 1]"), BonusData());
  EXPECT_EQ(data("[5, 1, 0, 0, 9]"), BonusData(5, 1, BonusState::None, 0));
  auto delta = BonusDelta::Deserialize(J(R"({"status": "Rage"})"));
  EXPECT_EQ(delta.Position, -1);
  EXPECT_FALSE(delta.Stats);
  EXPECT_EQ(delta.Status, CardStatusMask::Rage);
  // Bonus data is written as an array, so an object in its place is a cast error.
  EXPECT_THROW(RoundResult::FromDict(J(R"({"attacks": [{"content_type": 3, "datas": [{}]}]})")),
               InvalidCastError);
}

TEST(RoundSnapshotTest, DecksAreCopiedAndTheKindIsRequired) {
  Json source = J(R"({"content_type": 4, "round": 3, "ind": 5, "datas": [[1, 0, 1, 2]],
                      "decks": [[{"id": 1}, 7], [{"id": 3}, {"id": 4}]]})");
  auto snapshot = RoundSnapshot::FromDict(source);
  // Changing the source after reading must not reach the snapshot, whose card still has id 1.
  source["decks"][0][0].Set("id", 99);
  EXPECT_EQ(snapshot->Round, 3);
  EXPECT_EQ(snapshot->Index(), 5);
  ASSERT_EQ(snapshot->Decks().size(), 2u);
  EXPECT_EQ((*snapshot->Decks()[0][0])["id"].AsInt(), 1);
  // The 7 is not an object, so its slot is kept as null.
  EXPECT_FALSE(snapshot->Decks()[0][1]);
  EXPECT_EQ(snapshot->Datas().size(), 1u);
  // The second writing is compared with the first, not with the source, because the source holds a
  // 7 that the snapshot does not keep.
  EXPECT_TRUE(SameJson(RoundSnapshot::FromDict(snapshot->ToDict())->ToDict(), snapshot->ToDict()));
  try {
    // Without a content_type the kind reads as RoundResult, so a snapshot, unlike a round, must
    // state its kind.
    RoundSnapshot::FromDict(J(R"({"round": 1})"));
    FAIL();
  } catch (const WrongContentTypeException<ContentType>& e) {
    EXPECT_EQ(e.Expected, ContentType::RoundSnapshot);
    EXPECT_EQ(e.Received, ContentType::RoundResult);
  }
}

TEST(RoundResultTest, RoundsOfEveryContentSurviveWritingAndReading) {
  // The log is in the writer's own form, with defaults such as gp 0 spelled out and the absent
  // `_s` of the grouped attack left out. The 902 entry in the group is no physical attack and must
  // still be written back as it stood.
  Json log = J(R"({"content_type": 0, "attacks": [
      {"content_type": 1, "ind": 0, "src_card": 4, "abilities": [
          {"content_type": 0, "_s": 1, "target_card": {"pos": 2, "hp": 5, "gp": 0, "count": 1, "type": 0},
           "attack": {"src": 1, "dmg": 10, "pmg": 0, "glbr": false, "msc": 0}}]},
      {"content_type": 3, "ind": 1, "datas": [[5, null, 4, 2]],
       "deltas": [{"pos": 1, "status": 2, "stats": {"ATK": 3}, "hp": 9}]},
      {"content_type": 5, "ind": 2, "ids": [1, 2], "atks": [
          {"content_type": 0, "target_card": {"pos": 7, "hp": 1, "gp": 0, "count": 1, "type": 0},
           "attack": {"src": 0, "dmg": 1, "pmg": 0, "glbr": false, "msc": 0}},
          {"content_type": 902}]}]})");
  auto round = RoundResult::FromDict(log);
  EXPECT_TRUE(SameJson(round.ToDict(), log)) << generic::WriteJson(round.ToDict());
}

TEST(AttackResultTest, CloneKeepsSourceIndexAndSnapshot) {
  auto round = RoundResult::FromDict(J(R"({"attacks": [{"content_type": 1, "src_card": 3, "abilities": [
      {"content_type": 902}]}]})"));
  auto& attack = static_cast<AttackResult&>(*round.Contents()[0]);
  attack.Snapshot = std::make_shared<RoundSnapshot>(std::vector<RoundSnapshot::Deck>{});
  // The function passed to Clone supplies the copy's ability list. Returning an empty one shows
  // that its result is used and that the original list is left alone; the snapshot is shared, not
  // copied.
  auto copy = attack.Clone([](const AbilityResultList&) { return AbilityResultList{}; });
  EXPECT_EQ(copy->SourceCardID, 3);
  EXPECT_EQ(copy->Index(), 0);
  EXPECT_EQ(copy->Snapshot, attack.Snapshot);
  EXPECT_TRUE(copy->AbilityResults.empty());
  EXPECT_EQ(attack.AbilityResults.size(), 1u);
}

}  // namespace
}  // namespace orvik::battle_engine

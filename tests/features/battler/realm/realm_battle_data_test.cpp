// Which sides a watched realm battle gives the player, from the entity and the player's clan.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "features/battler/realm/realm_battle_data.h"
#include "generic/json/json.h"
#include "model/realm/realm_entities.h"

namespace orvik::features::battler {
namespace {

// `Battle` stays unset when the text is empty, so the parser is not called on nothing. The owner
// is taken by value and moved in, with nullopt standing for an entity that nobody owns.
model::RealmEntityData Entity(std::optional<std::string> owner, const std::string& battle) {
  model::RealmEntityData entity;
  entity.Id = model::MissionId{model::MissionId::RealmConfigId, "44444444-0000-8000-8000-000000000000",
                               config::RealmEntityType::ClanMine, false};
  entity.OwnerId = std::move(owner);
  if (!battle.empty()) entity.Battle = generic::ParseJson(battle);
  return entity;
}

TEST(RealmBattleData, TheSidesFollowTheOwnerAndThePlayersClan) {
  struct Case {
    const char* name;
    std::optional<std::string> owner;
    std::string self;
    std::optional<std::string> attackers;
    bool toAttackers, toDefenders;
  };
  // Each row expects the defenders to be the owner itself, nullopt included. With owner c-1 and a
  // player from c-2, the player's clan becomes the attacker and may send there. With c-2 as both,
  // no attacker is known and sending to the defenders opens instead.
  const Case cases[] = {
      {"another clan's entity", "c-1", "c-2", "c-2", true, false},
      {"the player's own", "c-2", "c-2", std::nullopt, false, true},
      {"no clan, owned", "c-1", "", "", false, false},
      {"no clan, no owner", std::nullopt, "", "", false, false},
  };
  for (const Case& c : cases) {
    // The battle already has 3 steps behind it and its JSON carries no next_step_at, so
    // `FirstStepAt` has to come out empty for each owner.
    const RealmBattleData data = RealmBattleData::FromEntityData(
        Entity(c.owner, R"({"id":"b-7","steps":3,"state":"InProgress"})"), 4, c.self);
    EXPECT_EQ(data.AttackersId, c.attackers) << c.name;
    EXPECT_EQ(data.DefendersId, c.owner) << c.name;
    EXPECT_EQ(data.CanSendToAttackers, c.toAttackers) << c.name;
    EXPECT_EQ(data.CanSendToDefenders, c.toDefenders) << c.name;
    EXPECT_EQ(data.RealmId, 4) << c.name;
    EXPECT_EQ(data.BattleId, "b-7") << c.name;
    EXPECT_FALSE(data.FirstStepAt) << "a battle under way has no first step to wait for";
  }
}

TEST(RealmBattleData, ABattleNotYetFoughtKnowsItsFirstStep) {
  const RealmBattleData data = RealmBattleData::FromEntityData(
      Entity("c-1", R"({"id":"b-8","steps":0,"state":"InProgress","next_step_at":"2026-04-20T12:00:10Z"})"),
      4, "c-2");
  ASSERT_TRUE(data.FirstStepAt);
  // The UTC time is expected field for field, 12:00:10, with no shift into a local zone.
  EXPECT_EQ(*data.FirstStepAt, generic::DateTime(2026, 4, 20, 12, 0, 10));
}

}  // namespace
}  // namespace orvik::features::battler

// Whole seeded battles of the server played headless, each result through the action that its card's
// dispatch table gives, and the test action where the card has none.
#include <gtest/gtest.h>

#include "field_fixture.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using testing::ErrorCount;
using testing::Field;
using testing::PlayRounds;
using testing::ReadLog;

TEST(BattlerSeededBattleTest, EveryFoughtFamilyPlaysThroughItsOwnActionWithNoErrorLogged) {
  ErrorCount errors;
  const std::map<AbilityType, std::string> own{
      {AbilityType::PhysicalAttack, typeid(BattlerCardAttackAction).name()},
      {AbilityType::AtkBonus, typeid(BattlerCardAttackBonusAction).name()},
      {AbilityType::AtkeffectBonus, typeid(BattlerCardAttackBonusAction).name()},
      {AbilityType::AtkAllBonus, typeid(BattlerCardAttackAllAction).name()},
      {AbilityType::AtkBonusBomb, typeid(BattlerCardAtkBonusBombAction).name()},
      {AbilityType::AtkvampBonus, typeid(BattlerCardAtkvampAction).name()},
      {AbilityType::AddPassive, typeid(BattlerCardAddPassiveAction).name()},
      {AbilityType::BreakGuildpoints, typeid(BattlerCardBreakGuildpointsAction).name()},
      {AbilityType::BuffStats, typeid(BattlerCardBuffStatsAction).name()},
      {AbilityType::BuffSelfStats, typeid(BattlerCardBuffStatsAction).name()},
      {AbilityType::DebuffEnemy, typeid(BattlerCardDebuffAction).name()},
      {AbilityType::Defence, typeid(BattlerCardDefenceAction).name()},
      {AbilityType::HealAll, typeid(BattlerCardHealAction).name()},
      {AbilityType::Revive, typeid(BattlerCardReviveAction).name()},
      {AbilityType::Effect, typeid(BattlerCardEffectAction).name()},
      {AbilityType::DebuffSilence, typeid(BattlerCardSilenceAction).name()},
      {AbilityType::Burn, typeid(BattlerCardBurnAction).name()},
      {AbilityType::Sacrifice, typeid(BattlerCardSacrificeAction).name()},
      {AbilityType::Morph, typeid(BattlerCardMorphAction).name()},
      {AbilityType::Summon, typeid(BattlerCardRiseAction).name()},
  };
  // The families' battle fights every family but the enemy debuff and the defence, which the match
  // fights.
  std::map<AbilityType, std::string> played;
  for (const char* log : {"families", "match"}) {
    SCOPED_TRACE(log);
    Field field(10);
    played.merge(PlayRounds(
        field,
        ReadLog(std::string("tests/local_server/battle/golden/") + log + ".json")["rounds"].AsArray()));
  }
  for (const auto& [type, name] : own) {
    SCOPED_TRACE(generic::EnumToString(type));
    ASSERT_TRUE(played.contains(type)) << "the seeded battle no longer fights it";
    EXPECT_EQ(played.at(type), name);
  }
  // The families whose actions are still to come play through the test action.
  for (const auto& [type, name] : played) {
    if (!own.contains(type))
      EXPECT_EQ(name, typeid(BattlerCardTestAction).name()) << generic::EnumToString(type);
  }
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler

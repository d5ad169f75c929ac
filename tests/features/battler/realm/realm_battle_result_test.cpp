// The whole realm battle's result from the cards left standing, as each side sees it.
#include <gtest/gtest.h>

#include "battle_engine/card_config.h"
#include "features/battler/controller/battler_controller.h"
#include "model/battler/card_data.h"

namespace orvik::features::battler {
namespace {

using battle_engine::CardType;
using model::BattleProgress;
using model::BattlerBattleResult;

// Builds a card whose config carries the given type, which the lair rule needs to tell trees from
// units. A card with `hp` 0 counts as fallen.
model::CardSnapshot Card(std::int64_t hp, CardType type = CardType::Unit) {
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->SetConfigId(7);
  config->SetCardType(type);
  auto data = std::make_shared<model::CardData>();
  data->SetConfig(config);
  data->HpValue = hp;
  model::CardSnapshot snap(data);
  // The snapshot's own value is set as well, so the test does not depend on what the constructor
  // takes over from the data.
  snap.HpValue = hp;
  return snap;
}

// Two attacking slots, then two defending ones.
std::vector<model::CardSnapshot> Field(std::int64_t attacker, std::int64_t defender,
                                       CardType defenderType = CardType::Unit) {
  // The second slot of each side is a default, empty snapshot. With 10 against 0 the attackers are
  // expected to win, so an empty slot must not count as a defender still standing.
  return {Card(attacker), model::CardSnapshot(), Card(defender, defenderType), model::CardSnapshot()};
}

TEST(RealmBattleResult, EachSideSeesItsOwnWinOrDefeatAndOutsidersOnlyADraw) {
  struct Case {
    std::int64_t attacker, defender;
    std::optional<bool> self;
    BattlerBattleResult expected;
  };
  // `self` is true for a player on the attacking side, false for a defender and nullopt for an
  // outsider. So 10 against 0 is a win, a defeat or Unknown depending on who looks, while 0
  // against 0 is a draw and 10 against 10 leaves nothing decided.
  const Case cases[] = {
      {10, 0, true, BattlerBattleResult::Win},
      {10, 0, false, BattlerBattleResult::Defeat},
      {0, 10, false, BattlerBattleResult::Win},
      {0, 10, true, BattlerBattleResult::Defeat},
      {10, 0, std::nullopt, BattlerBattleResult::Unknown},
      {0, 0, std::nullopt, BattlerBattleResult::Draw},
      {10, 10, true, BattlerBattleResult::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealmBattleResult(Field(c.attacker, c.defender), 2, 2, c.self, BattleProgress::Finished, false),
              c.expected)
        << c.attacker << " against " << c.defender;
  }
}

TEST(RealmBattleResult, OnlyAnEndedBattleIsJudged) {
  for (BattleProgress state : {BattleProgress::InProgress, BattleProgress::Failed})
    EXPECT_EQ(RealmBattleResult(Field(10, 0), 2, 2, true, state, false), BattlerBattleResult::Unknown);
  // Finalized and Expired count as ended just like Finished, so the same field that was Unknown
  // above is now a win.
  for (BattleProgress state : {BattleProgress::Finalized, BattleProgress::Expired})
    EXPECT_EQ(RealmBattleResult(Field(10, 0), 2, 2, true, state, false), BattlerBattleResult::Win);
}

TEST(RealmBattleResult, ALairFallsWithItsLastTreeWhateverElseStands) {
  std::vector<model::CardSnapshot> field = {Card(10), model::CardSnapshot(), Card(0, CardType::Tree),
                                            Card(50, CardType::Unit)};
  EXPECT_EQ(RealmBattleResult(field, 2, 2, true, BattleProgress::Finished, true), BattlerBattleResult::Win);
  EXPECT_EQ(RealmBattleResult(field, 2, 2, true, BattleProgress::Finished, false),
            BattlerBattleResult::Unknown)
      << "elsewhere the living unit still holds";
  // With the tree back at 5 hit points the lair stands again, so the attackers' win is gone
  // although nothing else on the field changed.
  field[2] = Card(5, CardType::Tree);
  EXPECT_EQ(RealmBattleResult(field, 2, 2, true, BattleProgress::Finished, true),
            BattlerBattleResult::Unknown);
}

}  // namespace
}  // namespace orvik::features::battler

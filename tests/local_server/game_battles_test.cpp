// The game's own battle content, as the server fights it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "battle_engine/round_result.h"
#include "config/battler/battler_config.h"
#include "local_server/battle/battle.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/battle/simulator.h"
#include "local_server/game/game_data.h"

namespace orvik::local_server {
namespace {

using battle_engine::CardType;

// Tables are looked up in content/tables under ORVIK_SOURCE_DIR; with the variable unset the path
// is relative to the working directory, so the tests then have to run from the source root.
const game::GameData& Shipped() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return *game::GameData::Load(std::filesystem::path(root != nullptr ? root : ".") / "content" / "tables",
                               std::nullopt);
}

TEST(GameBattles, TheShippedCardsAreFoughtWithEveryAbilityTheyName) {
  const battle::BattleCatalogue& catalogue = Shipped().Battles();
  std::map<CardType, int> kinds;
  int bosses = 0;
  std::set<std::int32_t> abilities;
  // Card returns null for an id with no card, so gaps in the numbering are skipped. Ids from 10000
  // up are not visited; raise the bound if cards get such numbers.
  for (std::int32_t id = 1; id < 10000; ++id) {
    const battle::CardKind* card = catalogue.Card(id);
    if (card == nullptr) continue;
    ++kinds[card->entry->Type];
    // Having siege abilities is what marks a boss here, whatever the card's type.
    if (!card->siegeAbilities.empty()) ++bosses;
    // An id that did not resolve to a rule would leave the resolved list shorter: two Abilities
    // and one BattlerAbilities must give three rules. Siege abilities are outside this count.
    const std::size_t named = card->entry->Abilities.size() + card->entry->BattlerAbilities.size();
    EXPECT_EQ(card->abilities.size(), named) << "card " << id << " names an ability the content lacks";
    for (const auto* list : {&card->abilities, &card->siegeAbilities}) {
      for (const battle::AbilityRule* rule : *list) {
        // A set, so an ability shared by several cards counts once towards the minimum below.
        abilities.insert(rule->id);
        EXPECT_TRUE(battle::AbilityRule::Fought(rule->type)) << "ability " << rule->id;
        EXPECT_NE(rule->trigger, battle_engine::AbilityTrigger::None) << "ability " << rule->id;
      }
    }
  }
  // Bosses are taken off the hero count, so 22 hero kinds with 6 bosses just reach 16. These are
  // minimums, which lets content grow without touching the test.
  EXPECT_GE(kinds[CardType::Hero] - bosses, 16);
  EXPECT_GE(kinds[CardType::Unit], 8);
  EXPECT_GE(kinds[CardType::Gun], 1);
  EXPECT_GE(kinds[CardType::Tower], 1);
  EXPECT_GE(bosses, 6);
  EXPECT_GE(abilities.size(), 24u);
  // The client never packs these two, so no card of ours may use them.
  EXPECT_FALSE(abilities.contains(5970));
  EXPECT_FALSE(abilities.contains(5980));
}

TEST(GameBattles, AMatchOfShippedDecksReadsBack) {
  battle::BattleInput input{.roundLimit = 20, .seed = 42};
  for (std::int32_t id : {1001, 1002, 1003, 1004})
    input.attacker.cards.push_back(battle::BattleCardInput{.configId = id, .stars = 2});
  for (std::int32_t id : {1005, 1008, 1011, 1014})
    input.defender.cards.push_back(battle::BattleCardInput{.configId = id, .stars = 2});
  input.defender.cards.push_back(battle::BattleCardInput{.configId = 2003, .count = 20});
  // Five cards in six slots leave the last one empty, which the deck checks at the end rely on.
  input.defender.slots = 6;
  const battle::BattleOutcome outcome = battle::Fight(input, Shipped().Battles());
  const generic::Json log = outcome.ToDict();
  ASSERT_EQ(log["rounds"].Size(), outcome.rounds.size());
  // Each round is parsed and written again; comparing the text exposes a field lost on the way.
  for (const generic::Json& round : log["rounds"].AsArray())
    EXPECT_EQ(generic::WriteJson(battle_engine::RoundResult::FromDict(round).ToDict()),
              generic::WriteJson(round));
  EXPECT_EQ(log["decks"]["second_deck"].Size(), 6u);
  EXPECT_TRUE(log["decks"]["second_deck"][5].IsNull());
}

TEST(GameBattles, AShippedHeroFightsWithItsTalentsAndRunes) {
  const battle::BattleCatalogue& catalogue = Shipped().Battles();
  // Node 105 of the first tree gives ATK_BONUS 6, node 107 the blood drinker (7); the rune of item
  // 2201 gives the cleave (1).
  battle::BattleCardInput hero{.configId = 1001, .talents = {105, 107}, .runes = {2201, 0, 0, 0}};
  battle::BattleInput input;
  input.attacker.cards.push_back(hero);
  input.defender.cards.push_back(battle::BattleCardInput{.configId = 1002});
  battle::BattleState state = battle::Battle::Setup(input, catalogue);
  const battle::Fighter& fighter = *state.sides[0].cards[0];
  EXPECT_EQ(fighter.attackBonus, 6);
  // Order matters in this comparison: the talent's 7 comes before the rune's 1. Node 105 adds only
  // to attackBonus, and the zero rune entries grant nothing.
  EXPECT_EQ(fighter.granted, (std::vector<std::int32_t>{7, 1}));
  const battle::Battle battle(state, catalogue);
  const battle_engine::CardConfig config = battle.ConfigOf(fighter);
  EXPECT_EQ(config[battle_engine::StatType::ATK_BONUS], 6);
  // The granted 7 and 1 follow 4 and 8, keeping their order.
  EXPECT_EQ(config.Abilities(), (std::vector<std::int32_t>{4, 8, 7, 1}));
}

}  // namespace
}  // namespace orvik::local_server

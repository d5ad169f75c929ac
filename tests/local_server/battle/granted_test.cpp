// What a hero's talents and runes give it in a fight: the quasi stats of its talents (a hit of 10
// with ATK_BONUS 50 strikes 15, against DEF_BONUS 50 it strikes 5, DODGE_BONUS adds its points to
// the dodge chance, up to 25), and the abilities of its talents and runes.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>

#include "battle_engine/effect_results.h"
#include "config/talents/talents_config.h"
#include "local_server/battle/battle.h"
#include "local_server/battle/battle_fixture.h"
#include "local_server/battle/battle_rules.h"
#include "local_server/battle/battle_state.h"
#include "local_server/battle/simulator.h"

namespace orvik::local_server::battle {
namespace {

using battle_engine::AbilityTrigger;
using battle_engine::AbilityType;
using battle_engine::HitResultType;
using battle_engine::PhysicalAttackResult;
using battle_engine::StatType;
using testing::Card;
using testing::Find;
using testing::Side;

// SplitMix64 from this state draws 2 of 100 first.
constexpr std::uint64_t kLowFirstDraw = 0x3C6EF372FE94F82Aull;

// Node 1: ATK_BONUS 50. Node 2: DEF_BONUS 50. Node 3: DODGE_BONUS 20. Node 4: the defence 902.
// Node 5: the defence 902 again and ATK_BONUS 50.
class Talents final : public config::ITalentsConfig {
 public:
  Talents() {
    Add(1, {{StatType::ATK_BONUS, 50}}, {});
    Add(2, {{StatType::DEF_BONUS, 50}}, {});
    Add(3, {{StatType::DODGE_BONUS, 20}}, {});
    Add(4, {}, {902});
    Add(5, {{StatType::ATK_BONUS, 50}}, {902});
  }
  std::shared_ptr<const config::TalentsTreeEntry> GetTree(std::int32_t) const override { return nullptr; }
  // An id with no node gives null, so a test that names an unknown node gets no talent from this
  // config.
  std::shared_ptr<const config::TalentsNodeEntry> GetNode(std::int32_t id) const override {
    auto found = _nodes.find(id);
    return found == _nodes.end() ? nullptr : found->second;
  }

 private:
  // Wraps one talent in a node of its own and files it under the id. The node gets its talent
  // through Resolve before it is stored, and adding the same id again would replace the earlier
  // node.
  void Add(std::int32_t id, std::map<StatType, std::int32_t> quasy, std::vector<std::int32_t> abilities) {
    auto talent = std::make_shared<config::TalentsTalentEntry>();
    talent->Quasy = std::move(quasy);
    talent->Abilities = std::move(abilities);
    auto node = std::make_shared<config::TalentsNodeEntry>();
    node->Resolve(talent);
    _nodes[id] = std::move(node);
  }
  std::map<std::int32_t, std::shared_ptr<config::TalentsNodeEntry>> _nodes;
};

class Granted : public ::testing::Test {
 protected:
  // The abilities are set up before the cards and the rune that name them by id. Ability 902 with
  // "50" halves a hit of 10, which is where the 995 health left in the defence test comes from.
  Granted() {
    c.Ability(902, AbilityType::Defence, AbilityTrigger::Reactive, 1, "50");
    c.Ability(103, AbilityType::AtkBonus, AbilityTrigger::Active, 1, "100");
    c.Ability(521, AbilityType::Defence, AbilityTrigger::Reactive, 1, "90");
    // 1 strikes 10 at agility 20, so it moves first; 2 is the card struck, with the same agility as 3.
    c.Card(1, {.hp = 1000, .agi = 20});
    c.Card(2, {.hp = 1000, .agi = 10});
    c.Card(3, {.hp = 1000, .agi = 10});
    c.catalogue.SetGrowth({.talents = &talents});
    // The two lists differ on purpose: 103 is expected in every mode tested here, 521 only in a
    // boss battle, so the granted list shows which of them Setup took.
    c.catalogue.AddRune(2201, {.abilities = {103}, .siegeAbilities = {521}});
  }

  static BattleCardInput Learned(std::int32_t id, std::vector<std::int32_t> nodes) {
    BattleCardInput card = Card(id);
    card.talents = std::move(nodes);
    return card;
  }

  // The first hit of a round in which 1 strikes 2.
  const PhysicalAttackResult& FirstHit(BattleCardInput striker, BattleCardInput struck,
                                       std::uint64_t seed = 0) {
    // The outcome is kept in the fixture because the returned reference points into it. A second
    // call overwrites it, so a test must finish with one hit before it asks for the next.
    outcome = Fight(BattleInput{.attacker = Side({std::move(striker)}),
                                .defender = Side({std::move(struck)}),
                                .roundLimit = 1,
                                .seed = seed},
                    c.catalogue);
    // Card 1 has the higher agility and moves first, so the front result is its strike and not the
    // answer of the struck card.
    auto attacks = Find<PhysicalAttackResult>(outcome, AbilityType::PhysicalAttack);
    // The function has to return a reference, and gtest's ASSERT macros work only in functions
    // returning void, so a missing hit is reported by throwing.
    if (attacks.empty()) throw std::logic_error("no physical attack");
    return *attacks.front();
  }

  // Declared before the catalogue, which is given its address, so it is built first and destroyed
  // last.
  Talents talents;
  testing::Catalogue c;
  BattleOutcome outcome;
};

TEST_F(Granted, TheTalentsQuasiStatsChangeTheHit) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> striker, struck;
    std::int64_t damage;
  } const cases[] = {
      {"no talents", {}, {}, 10},
      {"ATK_BONUS 50 on the striker", {1}, {}, 15},
      {"DEF_BONUS 50 on the struck card", {}, {2}, 5},
      {"both", {1}, {2}, 8},  // 15, less the truncated half of it
      {"ATK_BONUS on the struck card does nothing for it", {}, {1}, 10},
  };
  // The case with both bonuses also fixes their order. Attack first gives 10 to 15, less 7, which
  // is 8; defence first would give 10 to 5, then 7 after truncation.
  for (const Case& k : cases) {
    const auto& hit = FirstHit(Learned(1, k.striker), Learned(2, k.struck));
    EXPECT_EQ(hit.Attack.Damage, k.damage) << k.what;
    EXPECT_EQ(hit.TargetCard->Hp, 1000 - k.damage) << k.what;
  }
}

// Both fights use the same seed, whose first draw of 2 would pass for a dodge at a chance of 20
// but not at 0. The talent is therefore the one thing that turns the hit into a miss.
TEST_F(Granted, ADodgeBonusMakesACardOfEqualAgilityDodge) {
  // Agility 20 against 10: the struck card is slower, so it has no chance of its own.
  const auto& plain = FirstHit(Card(1), Card(2), kLowFirstDraw);
  EXPECT_EQ(plain.Attack.MissChance, 0);
  EXPECT_EQ(plain.TargetCard->Type, HitResultType::Damaged);
  const auto& dodging = FirstHit(Card(1), Learned(2, {3}), kLowFirstDraw);
  EXPECT_EQ(dodging.Attack.MissChance, 20);
  EXPECT_EQ(dodging.TargetCard->Type, HitResultType::Dodged);
  EXPECT_EQ(dodging.TargetCard->Hp, 1000);
}

TEST(GrantedRules, TheBonusesAreKeptWithinTheirBounds) {
  EXPECT_EQ(rules::WithBonuses(10, 0, 0), 10);
  EXPECT_EQ(rules::WithBonuses(10, -100, 0), 1) << "a hit never falls below 1";
  // The bonus would take 50 from a hit of 10 and leave -40, which is raised to 1.
  EXPECT_EQ(rules::WithBonuses(10, -500, 0), 1);
  EXPECT_EQ(rules::WithBonuses(10, 0, 100), 1);
  EXPECT_EQ(rules::WithBonuses(10, 0, 300), 1) << "a defence bonus takes at most the whole hit";
  EXPECT_EQ(rules::WithBonuses(10, 0, -50), 15) << "a negative defence bonus makes the hit harder";
  // A bonus on the largest value must stop at the limit instead of overflowing into a negative
  // hit.
  EXPECT_EQ(rules::WithBonuses(std::numeric_limits<std::int64_t>::max(), 1000, 0),
            std::numeric_limits<std::int64_t>::max());
  // The sum of 40 is cut to the cap of 25; below, 5 - 20 = -15 is raised to 0.
  EXPECT_EQ(rules::WithDodgeBonus(20, 20), 25);
  EXPECT_EQ(rules::WithDodgeBonus(5, -20), 0);
  EXPECT_EQ(rules::WithDodgeBonus(0, std::numeric_limits<std::int64_t>::max()), 25);
}

// Node 4 gives no quasi stats, so the 5 points kept from the hit of 10 come from the granted
// defence alone, and the hit carries that ability's result.
TEST_F(Granted, ATalentsAbilityActsAsTheCardsOwn) {
  const auto& hit = FirstHit(Card(1), Learned(2, {4}));
  EXPECT_EQ(hit.TargetCard->Type, HitResultType::Protected);
  EXPECT_EQ(hit.TargetCard->Hp, 995);
  ASSERT_TRUE(hit.ReactiveAbilityResult);
  EXPECT_EQ((*hit.ReactiveAbilityResult)[0]->AbilityId(), 902);
}

TEST_F(Granted, ARunesAbilitiesActAndARepeatedRuneCountsOnlyWhereAllowed) {
  BattleCardInput runed = Card(1);
  // The fixture adds no rune 0 or 9999; such entries must be passed over without adding an ability
  // or stopping the setup.
  runed.runes = {0, 2201, 2201, 9999};
  auto strikes = [&] {
    outcome = Fight(BattleInput{.attacker = Side({runed}), .defender = Side({Card(2)}), .roundLimit = 1},
                    c.catalogue);
    return Find<battle_engine::AttackSimpleResult>(outcome, AbilityType::AtkBonus);
  };
  auto bonus = strikes();
  // The rune is worn twice and 103 is granted twice, yet one result is expected in the round.
  ASSERT_EQ(bonus.size(), 1u) << "the rune's active ability acts in the card's turn";
  EXPECT_EQ(bonus[0]->AbilityId(), 103);
  BattleState state =
      Battle::Setup(BattleInput{.attacker = Side({runed}), .defender = Side({Card(2)})}, c.catalogue);
  EXPECT_EQ(state.sides[0].cards[0]->granted, (std::vector<std::int32_t>{103, 103}));
  // The setting is read when a battle is set up, so the state is built again after the change. It
  // stays off for the boss battle below, where each ability of the repeated rune therefore appears
  // once.
  c.catalogue.SetAllowSameRunes(false);
  state = Battle::Setup(BattleInput{.attacker = Side({runed}), .defender = Side({Card(2)})}, c.catalogue);
  EXPECT_EQ(state.sides[0].cards[0]->granted, (std::vector<std::int32_t>{103}));
  // In a boss battle a rune's siege abilities count too.
  state = Battle::Setup(
      BattleInput{.attacker = Side({runed}), .defender = Side({Card(2)}), .mode = BattleMode::Boss},
      c.catalogue);
  EXPECT_EQ(state.sides[0].cards[0]->granted, (std::vector<std::int32_t>{103, 521}));
}

TEST_F(Granted, TheLogShowsWhatTheCardWasGiven) {
  // Both nodes carry 902 and only node 5 has ATK_BONUS, so the config should hold 902 once, then
  // the rune's 103, and a bonus of 50.
  BattleCardInput hero = Learned(1, {5, 4});
  hero.runes = {2201};
  BattleState state =
      Battle::Setup(BattleInput{.attacker = Side({hero}), .defender = Side({Card(2)})}, c.catalogue);
  const Battle battle(state, c.catalogue);
  const battle_engine::CardConfig config = battle.ConfigOf(*state.sides[0].cards[0]);
  EXPECT_EQ(config.Abilities(), (std::vector<std::int32_t>{902, 103})) << "a talent's ability counts once";
  EXPECT_EQ(config[StatType::ATK_BONUS], 50);
  EXPECT_EQ(battle_engine::CardConfig::FromDict(config.ToDict()), config);
  const battle_engine::CardConfig plain = battle.ConfigOf(*state.sides[1].cards[0]);
  EXPECT_TRUE(plain.Abilities().empty());
  EXPECT_EQ(plain[StatType::ATK_BONUS], 0);
}

TEST_F(Granted, AUnitLearnsNoTalentsAndACardStoredWithoutThemReadsBack) {
  c.Card(9, {.hp = 100}, 10, {}, battle_engine::CardType::Unit);
  BattleState state = Battle::Setup(
      BattleInput{.attacker = Side({Learned(9, {1, 4})}), .defender = Side({Learned(1, {1})})}, c.catalogue);
  // On a hero, nodes 1 and 4 would give a bonus of 50 and the defence 902; a unit gets neither.
  EXPECT_EQ(state.sides[0].cards[0]->attackBonus, 0);
  EXPECT_TRUE(state.sides[0].cards[0]->granted.empty());
  // A card stored before it carried talents reads as one without them.
  const generic::Json full = generic::ToJsonValue(*state.sides[1].cards[0]);
  // These keys are left out of the copy to imitate the older form. A key added to the stored card
  // later belongs here too if older cards lack it.
  const std::set<std::string> added{"cap", "talents", "runes", "atkb", "defb", "dgb", "granted"};
  generic::Json stored = generic::Json::MakeObject();
  for (const auto& [key, value] : full.AsObject())
    if (!added.contains(key)) stored.Set(key, value);
  Fighter read;
  generic::ReadJsonValue(stored, read);
  // The hero learned node 1 and so has a bonus of 50; reading 0 shows that a missing key falls
  // back to its default. The health check then shows that the kept keys were read.
  EXPECT_EQ(read.attackBonus, 0);
  EXPECT_EQ(read.hp, state.sides[1].cards[0]->hp);
}

TEST_F(Granted, ARevivedHeroKeepsItsTalents) {
  // The agilities make one round enough: card 6 (30) strikes for 50 and fells card 4, which has 10
  // health, before card 5 (1) acts last and revives it.
  c.Ability(551, AbilityType::Revive, AbilityTrigger::Active, 1);
  c.Card(4, {.hp = 10, .agi = 5});
  c.Card(5, {.agi = 1}, 10, {551});
  c.Card(6, {.hp = 100000, .atk = 50, .agi = 30});
  BattleState state = Battle::Setup(
      BattleInput{.attacker = Side({Learned(4, {1}), Card(5)}), .defender = Side({Card(6)}), .roundLimit = 1},
      c.catalogue);
  Battle battle(state, c.catalogue);
  battle.Opening();
  battle.PlayRound();
  // Bound after the round, so it refers to the card standing in the slot once the revival is done.
  const Fighter& revived = *state.sides[0].cards[0];
  ASSERT_TRUE(revived.Alive()) << "the card that fell first stood up again";
  EXPECT_EQ(revived.attackBonus, 50);
  EXPECT_EQ(revived.talents, (std::vector<std::int32_t>{1}));
}

}  // namespace
}  // namespace orvik::local_server::battle

// Small fights whose outcome is worked out by hand from the rules: a hit strikes
// max(1, stat x units x 100 / (100 + defence)), a dodge needs a draw under
// min(25, (agility of target - agility of source) x 50 / sum of both) percent.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle_engine/effect_results.h"
#include "config/talents/talents_config.h"
#include "local_server/battle/battle.h"
#include "local_server/battle/battle_fixture.h"
#include "local_server/battle/battle_random.h"
#include "local_server/battle/battle_state.h"
#include "local_server/battle/simulator.h"
#include "model/battler/battler_card_data.h"

namespace orvik::local_server::battle {
namespace {

using namespace testing;
using battle_engine::ArenaWinner;
using battle_engine::HitResultType;
using battle_engine::PhysicalAttackResult;

// SplitMix64 from this state draws 2 of 100 first; from 0 it draws 88, then 43.
constexpr std::uint64_t kLowFirstDraw = 0x3C6EF372FE94F82Aull;

// Throws when there is no attack, so a check may use the result at once; the exception ends the
// whole test, not just the one fight. The reference points into the outcome and lasts no longer
// than it does.
const PhysicalAttackResult& FirstAttack(const BattleOutcome& outcome) {
  auto attacks = Find<PhysicalAttackResult>(outcome, AbilityType::PhysicalAttack);
  if (attacks.empty()) throw std::logic_error("no physical attack");
  return *attacks.front();
}

// One row of the table: setup fills the catalogue and returns the input that refers to its cards
// by id, and check judges the outcome. check returns void because the ASSERT macros leave the
// function they stand in with a bare return.
struct HandFight {
  const char* name;
  std::function<BattleInput(Catalogue&)> setup;
  std::function<void(const BattleOutcome&)> check;
};

// Positions in a result run on across both sides, attackers first: against a single attacker at 0,
// the defenders' slots 0 and 1 are positions 1 and 2. Where the striker has the higher agility, as
// 20 against 10 in the first fight, it moves first and the dodge formula falls below zero, so no
// seed can turn its hit into a miss.
const HandFight kFights[] = {
    {"a defender is struck first, before the card in the first slot",
     [](Catalogue& c) {
       c.Card(1, {.agi = 20});
       c.Card(2, {});
       // The defender by class stands in the second slot, so slot order alone would give position
       // 1.
       c.Card(3, {}, 40);
       return BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(2), Card(3)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       const auto& attack = FirstAttack(o);
       EXPECT_EQ(attack.TargetCard->CardPos, 2);
       EXPECT_EQ(attack.TargetCard->Hp, 90);
       EXPECT_EQ(attack.Attack.Damage, 10);
     }},
    {"an inconspicuous card is struck last",
     [](Catalogue& c) {
       c.Card(1, {.agi = 20});
       // The inconspicuous card holds the first slot, so a blow at position 2 shows that its class
       // made the striker pass it over.
       c.Card(2, {}, 30);
       c.Card(3, {});
       return BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(2), Card(3)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) { EXPECT_EQ(FirstAttack(o).TargetCard->CardPos, 2); }},
    {"a dodge: agility 30 against 10 gives 25 percent, and the first draw is 2",
     [](Catalogue& c) {
       // The stack's 4 x 10 = 40 decides who moves first, but the dodge compares single cards: (30
       // - 10) x 50 / (10 + 30) = 25. With 40 in place of 10 the target would be the slower one
       // and could not dodge.
       c.Card(1, {.agi = 10});
       c.Card(2, {.agi = 30});
       // Four cards of agility 10 move before one of 30.
       return BattleInput{.attacker = Side({Card(1, 4)}),
                          .defender = Side({Card(2)}),
                          .roundLimit = 1,
                          .seed = kLowFirstDraw};
     },
     [](const BattleOutcome& o) {
       const auto& attack = FirstAttack(o);
       EXPECT_EQ(attack.Attack.MissChance, 25);
       EXPECT_EQ(attack.TargetCard->Type, HitResultType::Dodged);
       EXPECT_EQ(attack.TargetCard->Hp, 100);
     }},
    {"no dodge when the draw is 88",
     [](Catalogue& c) {
       c.Card(1, {.agi = 10});
       c.Card(2, {.agi = 30});
       // Only the seed differs from the fight before: 88 is not under 25, so the hit lands.
       return BattleInput{
           .attacker = Side({Card(1, 4)}), .defender = Side({Card(2)}), .roundLimit = 1, .seed = 0};
     },
     [](const BattleOutcome& o) {
       const auto& attack = FirstAttack(o);
       EXPECT_EQ(attack.TargetCard->Type, HitResultType::Damaged);
       EXPECT_EQ(attack.TargetCard->Hp, 60);  // four cards of attack 10
       EXPECT_EQ(attack.TargetCard->Count, 1);
     }},
    {"a reactive defence halves the hit",
     [](Catalogue& c) {
       // The 50 is the percentage taken off the hit: 10 becomes 5 and leaves 95 of 100.
       c.Ability(902, AbilityType::Defence, AbilityTrigger::Reactive, 1, "50");
       c.Card(1, {.agi = 20});
       c.Card(2, {}, 10, {902});
       return BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(2)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       const auto& attack = FirstAttack(o);
       EXPECT_EQ(attack.TargetCard->Type, HitResultType::Protected);
       EXPECT_EQ(attack.TargetCard->Hp, 95);
       // The struck card's answer is stored inside the attack that caused it. The list can be
       // absent, so this must stop the check before the size is read.
       ASSERT_TRUE(attack.ReactiveAbilityResult);
       ASSERT_EQ(attack.ReactiveAbilityResult->size(), 1u);
       EXPECT_EQ((*attack.ReactiveAbilityResult)[0]->GetAbilityType(), AbilityType::Defence);
       EXPECT_EQ((*attack.ReactiveAbilityResult)[0]->AbilityId(), 902);
     }},
    {"a poison ticks at the start of the poisoned card's turn",
     [](Catalogue& c) {
       // Here 50 percent of 10 gives 5 a tick, and the last parameter gives each poison two ticks.
       c.Ability(114, AbilityType::AtkeffectBonus, AbilityTrigger::Active, 1, "0", "50", "2");
       // The poisoner has to be the faster card: it strikes before the target's turn begins, so
       // the first tick already falls in round 1.
       c.Card(1, {.agi = 20}, 10, {114});
       c.Card(2, {});
       return BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(2)}), .roundLimit = 2};
     },
     [](const BattleOutcome& o) {
       // Two poisons of two ticks would make four, but the second one's last tick lies beyond the
       // limit of two rounds, so three are logged. Poisons that overlap tick one by one, each with
       // a result of its own.
       auto ticks = Find<battle_engine::AbstractEffectResult>(o, AbilityType::Effect);
       // Round 1: struck to 90 and poisoned for 5; its tick takes it to 85. Round 2: struck to 75 and
       // poisoned again; the first poison's last tick gives 70, the second's first 65.
       ASSERT_EQ(ticks.size(), 3u);
       EXPECT_EQ(ticks[0]->HpBefore, 90);
       EXPECT_EQ(ticks[0]->HpAfter, 85);
       EXPECT_EQ(ticks[1]->HpBefore, 75);
       EXPECT_EQ(ticks[1]->HpAfter, 70);
       EXPECT_EQ(ticks[2]->HpAfter, 65);
       EXPECT_EQ(ticks[2]->Effects, battle_engine::EffectList{battle_engine::Effect::Poison});
       EXPECT_EQ(ticks[2]->GetEffect(), battle_engine::Effect::Poison);
     }},
    {"a revive brings one card of the fallen stack back",
     [](Catalogue& c) {
       c.Ability(551, AbilityType::Revive, AbilityTrigger::Active, 1);
       // Agility times count orders the turns: the killer with 30, this stack with 2 x 5 = 10, the
       // reviver with 1. The reviver therefore acts when the killer's blow has already fallen.
       c.Card(1, {.hp = 10, .agi = 5});
       c.Card(2, {.agi = 1}, 10, {551});
       c.Card(3, {.hp = 1000, .agi = 30});
       return BattleInput{
           .attacker = Side({Card(1, 2), Card(2)}), .defender = Side({Card(3)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       // The killer strikes 10 at the stack of two (20 hit points): it falls at 0 only in the next
       // round, so the first round leaves one card standing and the revive has nobody to raise.
       EXPECT_TRUE(Find<battle_engine::ReviveResult>(o, AbilityType::Revive).empty());
     }},
    {"a revive raises a card that fell earlier in the round",
     [](Catalogue& c) {
       c.Ability(551, AbilityType::Revive, AbilityTrigger::Active, 1);
       // A single card of 10 hit points this time, so the killer's blow of 10 empties the slot
       // before the reviver, last at agility 1, takes its turn.
       c.Card(1, {.hp = 10, .agi = 5});
       c.Card(2, {.agi = 1}, 10, {551});
       c.Card(3, {.hp = 1000, .agi = 30});
       return BattleInput{.attacker = Side({Card(1), Card(2)}), .defender = Side({Card(3)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       EXPECT_EQ(FirstAttack(o).TargetCard->Count, 0);
       auto revives = Find<battle_engine::ReviveResult>(o, AbilityType::Revive);
       ASSERT_EQ(revives.size(), 1u);
       // Position 0 is the slot in which the card fell.
       EXPECT_EQ(revives[0]->RevivedCards[0]->Position, 0);
       EXPECT_EQ(revives[0]->RevivedCards[0]->Config[battle_engine::StatType::HP], 10);
       EXPECT_EQ(revives[0]->AbilityId(), 551);
     }},
    {"a summon fills the first empty slot in the opening",
     [](Catalogue& c) {
       // Card 9 comes as a stack of three, hence the 3 x 20 = 60 hit points checked below.
       c.Ability(571, AbilityType::Summon, AbilityTrigger::Opening, 1, "9", "3");
       c.Card(1, {}, 10, {571});
       c.Card(9, {.hp = 20}, 10, {}, battle_engine::CardType::Unit);
       c.Card(2, {.hp = 1000});
       // Three slots for one card leave slots 1 and 2 empty, and the summon takes the lower.
       return BattleInput{.attacker = Side({Card(1)}, 3), .defender = Side({Card(2)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       auto summons = Find<battle_engine::SummonResult>(o, AbilityType::Summon);
       ASSERT_EQ(summons.size(), 1u);
       const auto& data = *summons[0]->SummonedCards[0];
       EXPECT_EQ(data.Position, 1);
       EXPECT_EQ(data.NewConfig.ConfigId(), 9);
       EXPECT_EQ(data.HpAfterMorph, 60);
       // Entry 0 of the rounds is the opening, where the summon happens. Of the three attacks
       // counted next, two are the attacking side's and one is the defender's own.
       ASSERT_FALSE(o.rounds[0].Contents().empty());
       // It fights from the first round: the defender is struck by both cards.
       EXPECT_EQ(Find<PhysicalAttackResult>(o, AbilityType::PhysicalAttack).size(), 3u);
     }},
    {"a draw at the round limit",
     [](Catalogue& c) {
       // Both sides field this same card. Blows of 1 against a million hit points cannot fell
       // anyone within three rounds.
       c.Card(1, {.hp = 1000000, .atk = 1});
       return BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(1)}), .roundLimit = 3};
     },
     [](const BattleOutcome& o) {
       EXPECT_EQ(o.winner, ArenaWinner::None);
       EXPECT_EQ(o.roundsFought, 3);
       // The opening counts as an entry, so three fought rounds make four.
       EXPECT_EQ(o.rounds.size(), 4u);
     }},
    {"a boss pool that ends the fight",
     [](Catalogue& c) {
       c.Card(1, {.hp = 1000, .atk = 30, .agi = 20});
       // The pool of 50 stands in for the card's 5000 hit points. The second blow of 30 meets only
       // 20 and leaves 0, not a negative rest.
       c.Card(2, {.hp = 5000, .atk = 1});
       return BattleInput{.attacker = Side({Card(1)}),
                          .defender = Side({Card(2)}),
                          .mode = BattleMode::Boss,
                          .roundLimit = 5,
                          .bossPool = 50};
     },
     [](const BattleOutcome& o) {
       EXPECT_EQ(o.winner, ArenaWinner::Attacker);
       EXPECT_EQ(o.roundsFought, 2);  // 50, 20, then 0
       EXPECT_EQ(o.bossPoolStart, 50);
       EXPECT_EQ(o.bossPoolLeft, 0);
       EXPECT_EQ(FirstAttack(o).TargetCard->Hp, 20);
     }},
    {"an escort's wound is its own and leaves the boss's pool",
     [](Catalogue& c) {
       c.Card(1, {.agi = 20});
       c.Card(2, {.hp = 5000, .atk = 1});
       // The escort is a defender by class, so it draws the blow that slot order would give to the
       // boss.
       c.Card(3, {}, 40);
       return BattleInput{.attacker = Side({Card(1)}),
                          .defender = Side({Card(2), Card(3)}),
                          .mode = BattleMode::Boss,
                          .roundLimit = 1,
                          .bossPool = 50};
     },
     [](const BattleOutcome& o) {
       EXPECT_EQ(o.secondDeck[0]["current_hp"].AsInt(), 50) << "the boss stands on the pool";
       EXPECT_EQ(o.secondDeck[1]["current_hp"].AsInt(), 100) << "the escort on its own hit points";
       EXPECT_EQ(FirstAttack(o).TargetCard->CardPos, 2);
       EXPECT_EQ(FirstAttack(o).TargetCard->Hp, 90);
       EXPECT_EQ(o.bossPoolLeft, 50);
     }},
    {"a spent pool ends a boss battle while its escorts stand",
     [](Catalogue& c) {
       c.Card(1, {.hp = 1000, .atk = 30, .agi = 20});
       c.Card(2, {.hp = 5000, .atk = 1});
       // This escort has the plain class, so the boss in the first slot takes both blows of 30.
       // The escort is untouched and the fight still ends in round 2: the side need not be felled,
       // only the pool spent.
       c.Card(3, {.hp = 5000, .atk = 1});
       return BattleInput{.attacker = Side({Card(1)}),
                          .defender = Side({Card(2), Card(3)}),
                          .mode = BattleMode::Boss,
                          .roundLimit = 5,
                          .bossPool = 50};
     },
     [](const BattleOutcome& o) {
       EXPECT_EQ(o.winner, ArenaWinner::Attacker);
       EXPECT_EQ(o.roundsFought, 2);
       EXPECT_EQ(o.bossPoolLeft, 0);
     }},
    {"a boss that outlasts the round limit wins",
     [](Catalogue& c) {
       c.Card(1, {.hp = 1000, .atk = 30, .agi = 20});
       // No pool is given, so the boss fights on the card's own 5000 hit points and loses 30 in
       // each of the two rounds.
       c.Card(2, {.hp = 5000, .atk = 1});
       return BattleInput{.attacker = Side({Card(1)}),
                          .defender = Side({Card(2)}),
                          .mode = BattleMode::Boss,
                          .roundLimit = 2};
     },
     [](const BattleOutcome& o) {
       // The draw at the round limit above names no winner; in a boss battle reaching the limit
       // counts for the defender.
       EXPECT_EQ(o.winner, ArenaWinner::Defender);
       EXPECT_EQ(o.bossPoolLeft, 5000 - 60);
     }},
    {"a wound leaves ceil(hit points / one card's) of a stack",
     [](Catalogue& c) {
       c.Card(1, {.atk = 23, .agi = 60});  // faster than five cards of agility 10
       c.Card(2, {.hp = 10});
       return BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(2, 5)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       // 5 x 10 = 50 less 23 is 27: two whole cards and a wounded third, so three still count.
       EXPECT_EQ(FirstAttack(o).TargetCard->Hp, 27);
       EXPECT_EQ(FirstAttack(o).TargetCard->Count, 3);
     }},
    {"equal agility times count moves in slot order",
     [](Catalogue& c) {
       // 2 x 10 ties with 1 x 20, which leaves the order to the slots, and the attacker's comes
       // first.
       c.Card(1, {.agi = 10});
       c.Card(2, {.agi = 20});
       return BattleInput{.attacker = Side({Card(1, 2)}), .defender = Side({Card(2)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       // Entry 1 is the first fought round, after the opening, and its first content is the first
       // turn taken.
       const auto* turn = dynamic_cast<const battle_engine::AttackResult*>(o.rounds[1].Contents()[0].get());
       ASSERT_NE(turn, nullptr);
       EXPECT_EQ(turn->SourceCardID, 0);
     }},
    {"on a chess board the nearest card is struck first",
     [](Catalogue& c) {
       c.Card(1, {.agi = 20});
       // Cells pair with cards by index. Cell 9 is one row and one column from cell 0, cell 63
       // seven of each. The nearer card sits in the second slot on purpose: slot order would give
       // position 1, distance gives 2.
       c.Card(2, {.hp = 1000});
       // A board 8 wide: the attacker on 0, the defenders on 63 (slot 0) and on 9 (slot 1).
       return BattleInput{.attacker = {.cards = {Card(1)}, .cells = {0}},
                          .defender = {.cards = {Card(2), Card(2)}, .cells = {63, 9}},
                          .mode = BattleMode::Chess,
                          .roundLimit = 1};
     },
     [](const BattleOutcome& o) { EXPECT_EQ(FirstAttack(o).TargetCard->CardPos, 2); }},
    {"a card that falls rises as another",
     [](Catalogue& c) {
       // The parameter is the id of the card that takes the fallen one's place.
       c.Ability(521, AbilityType::Rise, AbilityTrigger::Upondead, 1, "8");
       c.Card(1, {.atk = 50, .agi = 20});
       c.Card(2, {.hp = 40}, 10, {521});
       c.Card(8, {.hp = 30});
       return BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(2)}), .roundLimit = 1};
     },
     [](const BattleOutcome& o) {
       // The rise is logged as a reaction within the killing attack: the attack itself shows the
       // old card at 0, and the nested result carries the new card with its 30 hit points.
       const auto& attack = FirstAttack(o);
       EXPECT_EQ(attack.TargetCard->Hp, 0);
       ASSERT_TRUE(attack.ReactiveAbilityResult);
       const auto* rise =
           dynamic_cast<const battle_engine::AbstractMorphResult*>((*attack.ReactiveAbilityResult)[0].get());
       ASSERT_NE(rise, nullptr);
       EXPECT_EQ(rise->Trigger(), AbilityTrigger::Upondead);
       EXPECT_EQ(rise->Data->NewConfig.ConfigId(), 8);
       EXPECT_EQ(rise->Data->HpAfterMorph, 30);
       EXPECT_EQ(o.winner, ArenaWinner::None);  // it stands again, so the round ends undecided
     }},
};

TEST(Fights, WorkedOutByHand) {
  for (const HandFight& fight : kFights) {
    SCOPED_TRACE(fight.name);
    // Each fight needs a fresh catalogue, because the setups reuse ids such as 1 and 2 for
    // different cards.
    Catalogue catalogue;
    const BattleInput input = fight.setup(catalogue);
    // The outcome is a temporary that lives until check returns, which keeps the pointers and
    // references taken from it valid inside check. An ASSERT that fails there ends only that
    // check, and the loop goes on.
    fight.check(Fight(input, catalogue.catalogue));
  }
}

TEST(Fights, ASideWithoutCardsStandingLoses) {
  Catalogue c;
  c.Card(1, {.atk = 100, .agi = 20});
  c.Card(2, {.hp = 50});
  // A blow of 100 on a card of 50 does not spill over to the next card, so two cards take two
  // rounds.
  const BattleOutcome won =
      Fight(BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(2), Card(2)})}, c.catalogue);
  EXPECT_EQ(won.winner, ArenaWinner::Attacker);
  EXPECT_EQ(won.roundsFought, 2);
  // With the sides swapped the stronger card still moves first, on agility 20 against 10, and
  // fells the only attacker before it can act: attacking gives no head start.
  const BattleOutcome lost =
      Fight(BattleInput{.attacker = Side({Card(2)}), .defender = Side({Card(1)})}, c.catalogue);
  EXPECT_EQ(lost.winner, ArenaWinner::Defender);
  EXPECT_EQ(lost.roundsFought, 1);
}

TEST(Fights, AlliancesOpenTheBattleAsItsBonusResult) {
  Catalogue c;
  c.Card(1, {.def = 20});
  c.Card(2, {.def = 20}, 40);
  auto bonus = std::make_shared<config::BattlerBonusEntry>();
  bonus->ID = 7;
  bonus->Condition = std::make_shared<battle_engine::ClassCondition>(battle_engine::Klass::Warrior, 2);
  bonus->Stats = {{battle_engine::StatType::DEF, 50}};
  // The copy starts out with the first bonus's condition. It is given a new one below instead of a
  // change to the shared object, which would raise the first step to three warriors as well.
  auto higher = std::make_shared<config::BattlerBonusEntry>(*bonus);
  higher->ID = 8;
  higher->Condition = std::make_shared<battle_engine::ClassCondition>(battle_engine::Klass::Warrior, 3);
  c.catalogue.AddLadder({.group = 1, .bonuses = {bonus, higher}});
  // Two warriors and a knight reach the first step of the ladder; a lone warrior reaches nothing.
  const BattleOutcome o = Fight(
      BattleInput{
          .attacker = Side({Card(1), Card(2), Card(1)}), .defender = Side({Card(1)}), .roundLimit = 1},
      c.catalogue);
  ASSERT_FALSE(o.rounds[0].Contents().empty());
  const auto* bonuses = dynamic_cast<const battle_engine::BonusResult*>(o.rounds[0].Contents()[0].get());
  ASSERT_NE(bonuses, nullptr);
  // Only step 7 is reported, since two warriors meet its 2 but not the 3 of step 8. The 0 in its
  // data is the attacker's deck; the lone warrior opposite adds no entry.
  ASSERT_EQ(bonuses->Datas.size(), 1u);
  EXPECT_EQ(bonuses->Datas[0], battle_engine::BonusData(7, 0, battle_engine::BonusState::Added, 2));
  // Only the warriors harden: defence 20 and half again.
  ASSERT_EQ(bonuses->Deltas.size(), 2u);
  // Positions 0 and 2 are the two warriors. The knight between them counts neither towards the
  // condition nor among those who gain.
  EXPECT_EQ(bonuses->Deltas[0].Position, 0);
  EXPECT_EQ(bonuses->Deltas[1].Position, 2);
  // A delta holds the stat as it stands afterwards, 20 x 1.5 = 30, and not the gain of 10.
  EXPECT_EQ(*bonuses->Deltas[1].Stats->Find(battle_engine::StatType::DEF), 30);
}

TEST(Fights, ALockedAllianceCountsOnlyForTheSideWhoseItemsUnlockedItsGroup) {
  Catalogue c;
  c.Card(1, {.def = 20});
  auto bonus = std::make_shared<config::BattlerBonusEntry>();
  bonus->ID = 9;
  bonus->Group = 4;
  bonus->Locked = true;
  bonus->Condition = std::make_shared<battle_engine::ClassCondition>(battle_engine::Klass::Warrior, 2);
  bonus->Stats = {{battle_engine::StatType::DEF, 50}};
  c.catalogue.AddLadder({.group = 4, .bonuses = {bonus}});
  // Gives back the deck of each alliance that opened the battle, 0 for the attacker and 1 for the
  // defender, in the order logged.
  auto opening = [&](std::vector<std::int32_t> attacker, std::vector<std::int32_t> defender) {
    // Both sides field two warriors and so meet the condition in every call; only the unlocked
    // groups can make a difference.
    BattleInput input{
        .attacker = Side({Card(1), Card(1)}), .defender = Side({Card(1), Card(1)}), .roundLimit = 1};
    input.attacker.unlockedAlliances = std::move(attacker);
    input.defender.unlockedAlliances = std::move(defender);
    const BattleOutcome o = Fight(input, c.catalogue);
    std::vector<std::int32_t> sides;
    // Contents of other types are passed over. A bonus without a deck would show as -1, which no
    // expected list holds, so it cannot slip by.
    for (const auto& content : o.rounds.at(0).Contents())
      if (const auto* bonuses = dynamic_cast<const battle_engine::BonusResult*>(content.get()))
        for (const auto& data : bonuses->Datas) sides.push_back(data.Deck.value_or(-1));
    return sides;
  };
  EXPECT_EQ(opening({}, {}), std::vector<std::int32_t>{}) << "locked for both";
  EXPECT_EQ(opening({4}, {}), std::vector<std::int32_t>{0});
  EXPECT_EQ(opening({3}, {4}), std::vector<std::int32_t>{1}) << "another group unlocks nothing";
  EXPECT_EQ(opening({4}, {4}), (std::vector<std::int32_t>{0, 1}));
}

TEST(Fights, TheGeneratorIsSplitMix64SeededByTheBattleId) {
  BattleRandom random(0);
  // This value lies at about 88 percent of the 64-bit range and the next at about 43, which
  // matches the draws 88 and 43 out of 100 that a fight seeded with 0 sees.
  EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ull);
  // The third draw from state 0. SplitMix64 adds a fixed increment to its state at each step, and
  // kLowFirstDraw is twice that increment, so the dodge fight starts with this very draw of 2.
  EXPECT_EQ(random.Below(100), 2);
  EXPECT_EQ(SeedFromBattleId(""), 0xCBF29CE484222325ull);
  // FNV-1a mixes a byte in before it multiplies, FNV-1 after; a seed from one letter already tells
  // the two apart.
  EXPECT_EQ(SeedFromBattleId("a"), 0xAF63DC4C8601EC8Cull);  // FNV-1a
}

TEST(Fights, AnUnknownCardOrAnOversizedSideIsRefused) {
  Catalogue c;
  c.Card(1, {});
  // Card 77 was never added to the catalogue. The fight throws instead of leaving the slot empty.
  EXPECT_THROW(Fight(BattleInput{.attacker = Side({Card(1)}), .defender = Side({Card(77)})}, c.catalogue),
               std::invalid_argument);
  // The one card is known, so it is the slot count alone that is refused, by an exception and not
  // by a silent cut.
  EXPECT_THROW(
      Fight(BattleInput{.attacker = Side({Card(1)}, 100000), .defender = Side({Card(1)})}, c.catalogue),
      std::invalid_argument);
}

}  // namespace
}  // namespace orvik::local_server::battle

namespace orvik::local_server::battle {
namespace {

TEST(Fights, ADeckCardEntersWithItsOwnerAndAtLeastOneCount) {
  // The count of 0 is the edge case: the input must come out with 1, or the card would enter as an
  // empty stack.
  model::BattlerCardData card{.Id = 1003, .GuildRank = 40, .Rarity = 200, .Stars = 2, .Count = 0, .Valor = 1};
  card.Owner = std::make_shared<model::BattlerCardOwner>(model::BattlerCardOwner{.Id = "p-7"});
  const BattleCardInput input = CardInputOf(card);
  EXPECT_EQ(input.configId, 1003);
  EXPECT_EQ(input.count, 1);
  EXPECT_EQ(input.gild, 40);
  EXPECT_EQ(input.rarity, 200);
  EXPECT_EQ(input.stars, 2);
  EXPECT_EQ(input.valor, 1);
  EXPECT_EQ(input.owner, "p-7");
  // The input is a snapshot, so the card has to be converted again for the cap and the talents to
  // show.
  card.Cap = 3;
  card.Talents = {101, 102};
  EXPECT_EQ(CardInputOf(card).cap, 3);
  EXPECT_EQ(CardInputOf(card).talents, (std::vector<std::int32_t>{101, 102}));
}

// One node whose talent adds 10% to attack.
class OneTalent final : public config::ITalentsConfig {
 public:
  // The member initializer of _node runs before this body, so the node exists when the talent is
  // resolved into it.
  OneTalent() {
    auto talent = std::make_shared<config::TalentsTalentEntry>();
    talent->Bonuses = {{battle_engine::StatType::ATK, 10}};
    _node->Resolve(talent);
  }
  std::shared_ptr<const config::TalentsTreeEntry> GetTree(std::int32_t) const override { return nullptr; }
  // Any id but 7 gives null, so a card gains from this talent only when its list names node 7.
  std::shared_ptr<const config::TalentsNodeEntry> GetNode(std::int32_t id) const override {
    return id == 7 ? _node : nullptr;
  }

 private:
  std::shared_ptr<config::TalentsNodeEntry> _node = std::make_shared<config::TalentsNodeEntry>();
};

TEST(Fights, AHeroEntersWithWhatItsTalentsAndBlessingAdd) {
  testing::Catalogue c;
  c.Card(1, {.hp = 1000, .atk = 100, .def = 20});
  c.Card(2, {.hp = 1000, .atk = 100}, 10, {}, battle_engine::CardType::Unit);
  const OneTalent talents;
  // The key is a cap and the value a share to add: a cap of 2 gives half again.
  const std::map<std::int32_t, double> blessings{{2, 0.5}};
  // The growth is handed over as pointers to locals of this test, so both must be alive when Setup
  // works out the cards.
  c.catalogue.SetGrowth({.talents = &talents, .blessings = &blessings});
  BattleCardInput hero = testing::Card(1);
  hero.talents = {7};
  hero.cap = 2;
  // The unit gets the same talent and cap as the hero, so the card type alone can account for the
  // difference.
  BattleCardInput unit = testing::Card(2, 3);
  unit.talents = {7};
  unit.cap = 2;
  // Setup stops before any round is fought, so the numbers below are the entering ones, free of
  // wounds and draws.
  const BattleState state = Battle::Setup(
      BattleInput{.attacker = testing::Side({hero, testing::Card(1)}), .defender = testing::Side({unit})},
      c.catalogue);
  const Fighter& grown = *state.sides[0].cards[0];
  // The talent comes first, 100 x 1.1 = 110, and the blessing multiplies the result. Adding the
  // two shares would give 160 instead.
  EXPECT_EQ(grown.attack, 165);  // truncate(110 x 1.5)
  EXPECT_EQ(grown.defense, 30);
  EXPECT_EQ(grown.unitHp, 1500);
  EXPECT_EQ(grown.hp, 1500);
  // The same card 1 without talents or cap keeps its catalogue numbers, so growth belongs to the
  // copy on the side and does not alter the shared entry.
  const Fighter& plain = *state.sides[0].cards[1];
  EXPECT_EQ(plain.attack, 100);
  EXPECT_EQ(plain.unitHp, 1000);
  const Fighter& stack = *state.sides[1].cards[0];
  EXPECT_EQ(stack.attack, 100) << "a unit grows not";
  // Hit points are held for the whole stack, 3 x 1000, while attack stays that of one card.
  EXPECT_EQ(stack.hp, 3000);
}

}  // namespace
}  // namespace orvik::local_server::battle

/*
 * Plays battles that advance one step at a time and checks what each step reports: its round,
 * decks, queues, parties and, at the end, the winner. Step 0 is the opening and later steps are
 * fought 30 seconds apart from a fixed start. Some tests ask for the steps due by a given moment,
 * others take the next step directly, and two carry a battle on through its stored record. The
 * helpers turn steps into text or into lists of ability types, so that whole runs can be compared
 * or searched.
 */
#include "local_server/battle/step_battle.h"

#include <gtest/gtest.h>

#include "local_server/battle/rich_catalogue.h"
#include "model/battler/card_data.h"

namespace orvik::local_server::battle {
namespace {

using namespace testing;
using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

const DateTime kStart(2026, 12, 1);
const TimeSpan kStep = TimeSpan::FromSeconds(30);

std::string Text(const std::vector<BattleStepOutcome>& steps) {
  std::string text;
  for (const auto& step : steps)
    text += std::to_string(step.step) + generic::WriteJson(step.round.ToDict()) + step.firstDeck +
            step.secondDeck + "\n";
  return text;
}

// The same input, seed included, is built afresh at each call, which is what lets two battles made
// from it be compared step by step.
BattleInput Realm() {
  BattleInput input{.attacker = Side({Strong(11, 1, 0), Strong(21, 0, 0, 10)}, 2),
                    .defender = Side({Strong(13, 1, 0), Strong(23, 0, 0, 3)}, 2),
                    .roundLimit = 2,
                    .seed = 99};
  for (std::int32_t unit = 1; unit <= 3; ++unit)
    input.attacker.queue.push_back({.configId = 22, .count = 3, .unitId = unit});
  return input;
}

TEST(StepBattle, OneReadAndManyReadsGiveTheSameSteps) {
  Catalogue c;
  FillRich(c);
  StepBattle once(Realm(), c.catalogue, kStart, kStep);
  const auto all = once.AdvanceTo(kStart + TimeSpan::FromSeconds(30 * 12), c.catalogue);
  ASSERT_EQ(all.size(), 13u);  // the opening at the start, then one a step

  // Read every few seconds, storing and taking up the record between reads.
  Json record = StepBattle(Realm(), c.catalogue, kStart, kStep).ToRecord();
  std::vector<BattleStepOutcome> piecewise;
  // Steps fall due every 30 seconds but reads come every 7, so most find nothing: step 1, due at
  // 30, is first seen at 35. The last read is at 357, which leaves step 12, due at 360, to the
  // battle taken up after the loop.
  for (int seconds = 0; seconds <= 30 * 12; seconds += 7) {
    StepBattle battle = StepBattle::FromRecord(record);
    for (auto& step : battle.AdvanceTo(kStart + TimeSpan::FromSeconds(seconds), c.catalogue))
      piecewise.push_back(std::move(step));
    // The record must be replaced after each read; taking up the old one would fight the same
    // steps again.
    record = battle.ToRecord();
  }
  StepBattle last = StepBattle::FromRecord(record);
  for (auto& step : last.AdvanceTo(kStart + TimeSpan::FromSeconds(30 * 12), c.catalogue))
    piecewise.push_back(std::move(step));
  EXPECT_EQ(Text(piecewise), Text(all));
  EXPECT_EQ(last.NextStepAt(), kStart + TimeSpan::FromSeconds(30 * 13));
  // Nothing is fought twice: a read at the same moment gives no new step.
  EXPECT_TRUE(last.AdvanceTo(kStart + TimeSpan::FromSeconds(30 * 12), c.catalogue).empty());
}

// Lists the ability results at the top level of each turn, in order and with repeats; contents
// that are not attack results are passed over. Results nested in another, such as the opening of a
// unit that spawns, are not in the list.
std::vector<battle_engine::AbilityType> Types(const BattleStepOutcome& step) {
  std::vector<battle_engine::AbilityType> types;
  for (const auto& content : step.round.Contents())
    if (const auto* turn = dynamic_cast<const battle_engine::AttackResult*>(content.get()))
      for (const auto& result : turn->AbilityResults) types.push_back(result->GetAbilityType());
  return types;
}

bool Has(const BattleStepOutcome& step, battle_engine::AbilityType type) {
  const auto types = Types(step);
  return std::find(types.begin(), types.end(), type) != types.end();
}

TEST(StepBattle, QueuesFillTheFieldAndUnitsLeaveIt) {
  Catalogue c;
  c.Card(1, {.hp = 1000000, .atk = 1});
  c.Card(2, {.hp = 5, .atk = 1, .agi = 1});
  // Attackers: one slot, a unit that fights two rounds, then the queue's; defenders: one tough card.
  BattleInput input{.attacker = {.cards = {BattleCardInput{.configId = 1, .unitId = 7}}, .slots = 1},
                    .defender = Side({Card(1)}),
                    .roundLimit = 2};
  input.attacker.queue = {{.configId = 1, .unitId = 8}, {.configId = 1, .unitId = 9}};
  StepBattle battle(input, c.catalogue, kStart, kStep);
  std::vector<BattleStepOutcome> steps;
  // Advance takes no moment, so the steps follow one another without a clock. Dereferencing its
  // result needs a step to be there, which holds here: cards of 1000000 hit points and 1 attack do
  // not fall in four steps.
  for (int i = 0; i < 4; ++i) steps.push_back(*battle.Advance(c.catalogue));
  // Step 0 opens, 1 and 2 are unit 7's rounds; at 3 it queues up again and unit 8 comes in.
  EXPECT_TRUE(Has(steps[3], battle_engine::AbilityType::ReturnToQueue));
  EXPECT_TRUE(Has(steps[3], battle_engine::AbilityType::SpawnFromQueue));
  ASSERT_EQ(steps[3].firstQueue.size(), 2u);
  // A unit that goes back joins the end of the queue: 8 and 9 waited, 8 came in, and 7 lines up
  // behind 9.
  EXPECT_EQ(steps[3].firstQueue[0].unitId, 9);
  EXPECT_EQ(steps[3].firstQueue[1].unitId, 7);
  EXPECT_EQ(generic::ParseJson(steps[3].firstDeck)[0]["id"].AsInt(), 8);

  // A recalled unit runs away from the field; one recalled from the queue simply leaves it.
  battle.Recall(8);
  battle.Recall(7);
  // Both recalls show in the next step: 9 is the one left waiting, so it takes the slot and the
  // queue is empty.
  const BattleStepOutcome recalled = *battle.Advance(c.catalogue);
  EXPECT_TRUE(Has(recalled, battle_engine::AbilityType::RunAway));
  EXPECT_EQ(generic::ParseJson(recalled.firstDeck)[0]["id"].AsInt(), 9);
  EXPECT_TRUE(recalled.firstQueue.empty());
  EXPECT_FALSE(battle.Finished());
}

TEST(StepBattle, AUnitFromTheQueueOpensAsItEnters) {
  Catalogue c;
  c.Ability(207, AbilityType::BuffStats, AbilityTrigger::Opening, 1, "50", "ATK");
  c.Card(1, {.hp = 10, .atk = 10});
  c.Card(2, {.hp = 1000000, .atk = 10, .agi = 20});
  c.Card(3, {.hp = 1000000, .atk = 10}, 10, {207});
  BattleInput input{.attacker = Side({Card(1)}), .defender = Side({Card(2)})};
  input.attacker.queue = {BattleCardInput{.configId = 3, .unitId = 5}};
  StepBattle battle(input, c.catalogue, kStart, kStep);
  battle.Advance(c.catalogue);
  battle.Advance(c.catalogue);  // the first card falls
  const BattleStepOutcome step = *battle.Advance(c.catalogue);
  const auto* turn = dynamic_cast<const battle_engine::AttackResult*>(step.round.Contents()[0].get());
  ASSERT_NE(turn, nullptr);
  const auto* spawn = dynamic_cast<const battle_engine::SpawnResult*>(turn->AbilityResults[0].get());
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->UnitId, 5);
  // It enters with its hit points, which the field draws it with, not at 0.
  ASSERT_NE(spawn->Data, nullptr);
  EXPECT_EQ(spawn->Data->Hp, 1000000);
  EXPECT_EQ(spawn->Data->HpAfterMorph, spawn->Data->Hp);
  ASSERT_TRUE(spawn->OpeningAbilityResult());
  const auto* buff =
      dynamic_cast<const battle_engine::BuffSimpleResult*>((*spawn->OpeningAbilityResult())[0].get());
  ASSERT_NE(buff, nullptr);
  // The value found is the raised attack itself, 10 + 50% = 15, not the increase of 5.
  EXPECT_EQ(*buff->BuffedCards[0]->Stats->Find(battle_engine::StatType::ATK), 15);
}

TEST(StepBattle, ASideWithNoCardsAndAnEmptyQueueLoses) {
  Catalogue c;
  c.Card(1, {.hp = 100, .atk = 100, .agi = 20});
  c.Card(2, {.hp = 10, .atk = 1});
  BattleInput input{.attacker = Side({Card(1)}), .defender = Side({Card(2)})};
  input.defender.queue = {Card(2)};
  StepBattle battle(input, c.catalogue, kStart, kStep);
  // 3000 seconds would leave room for 101 steps, 0 to 100, so a count of three shows that the
  // battle stops once it is decided.
  const auto steps = battle.AdvanceTo(kStart + TimeSpan::FromSeconds(3000), c.catalogue);
  // The opening, the first defender falls, its successor comes in and falls.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_TRUE(steps.back().finished);
  EXPECT_EQ(steps.back().winner, battle_engine::ArenaWinner::Attacker);
  // After step 1 the defenders' field is empty, but a card still waits in the queue, so nothing is
  // decided yet.
  EXPECT_FALSE(steps[1].finished);
  EXPECT_TRUE(battle.AdvanceTo(kStart + TimeSpan::FromSeconds(6000), c.catalogue).empty());
}

TEST(StepBattle, TheDecksOfAStepReadAsTheClientsSnapshots) {
  Catalogue c;
  FillRich(c);
  BattleInput input = Realm();
  input.attacker.cards[0]->owner = "player-1";
  StepBattle battle(input, c.catalogue, kStart, kStep);
  battle.Advance(c.catalogue);
  const BattleStepOutcome step = *battle.Advance(c.catalogue);
  const auto cards = model::CardSnapshot::ParseList(generic::ParseJson(step.firstDeck));
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].Id(), 11);
  EXPECT_EQ(cards[0].OwnerId, "player-1");
  EXPECT_EQ(cards[1].Count(), 10);
  EXPECT_EQ(cards[1].Hp(), 3600);  // ten cards of 300, valor 1 adding a fifth
  // The limit is that of one card, 300 * 1.2 = 360, while the hit points above are the whole
  // stack's.
  EXPECT_EQ(cards[1].HpLimit(), 360);
  EXPECT_EQ(model::CardSnapshot::ParseList(generic::ParseJson(step.secondDeck)).size(), 2u);
}

TEST(StepBattle, AStepNamesThePartiesOfItsUnits) {
  Catalogue c;
  c.Card(1, {.hp = 1000000, .atk = 1});
  BattleInput input{
      .attacker = {.cards = {BattleCardInput{.configId = 1, .owner = "a", .unitId = 1, .partyId = "p1"}},
                   .slots = 1},
      .defender = Side({Card(1)})};
  input.attacker.queue = {{.configId = 1, .owner = "b", .unitId = 2, .partyId = "p2"},
                          {.configId = 1, .owner = "a", .unitId = 3, .partyId = "p1"}};
  StepBattle battle(input, c.catalogue, kStart, kStep);
  const BattleStepOutcome step = *battle.Advance(c.catalogue);
  // Units are gathered by party id whether fielded or queued: p1 has unit 1 on the field and unit
  // 3 waiting, p2 has unit 2 waiting. The defending card has no party id and adds no party.
  ASSERT_EQ(step.parties.size(), 2u);
  EXPECT_EQ(step.parties[0].id, "p1");
  EXPECT_EQ(step.parties[0].owner, "a");
  EXPECT_EQ(step.parties[0].units, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(step.parties[1].units, (std::vector<std::int32_t>{2}));
  // The party survives the record.
  StepBattle again = StepBattle::FromRecord(battle.ToRecord());
  EXPECT_EQ(again.Advance(c.catalogue)->parties.size(), 2u);
}

TEST(StepBattle, ARecordThatDoesNotReadIsRefused) {
  EXPECT_THROW(StepBattle::FromRecord(generic::ParseJson(R"({"state": 5})")), generic::JsonError);
}

}  // namespace
}  // namespace orvik::local_server::battle

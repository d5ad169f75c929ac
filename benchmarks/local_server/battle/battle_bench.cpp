// The simulator's cost: a league match, a round of autochess battles and a realm battle's steps,
// each with the heap allocations it makes.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/battle/simulator.h"
#include "local_server/battle/step_battle.h"

namespace orvik::local_server::battle {
namespace {

using battle_engine::AbilityTrigger;
using battle_engine::AbilityType;

// Adds one enabled ability to the catalogue. The id is what the ability lists given to Card refer
// to, and the parameters are passed as text even where they are numbers.
void Ability(BattleCatalogue& c, std::int32_t id, AbilityType type, AbilityTrigger trigger, double chance,
             std::string p1 = "", std::string p2 = "", std::string p3 = "") {
  config::BattlerHeroAbilEntry entry;
  entry.Id = id;
  entry.EffectType = type;
  entry.Trigger = trigger;
  entry.Chance = chance;
  entry.Param1 = std::move(p1);
  entry.Param2 = std::move(p2);
  entry.Param3 = std::move(p3);
  entry.IsEnabled = true;
  c.AddAbility(entry);
}

// Adds one hero card. The attack value also serves as Wisdom, and the card always belongs to class
// 10, which Fill registers, and to race 20.
void Card(BattleCatalogue& c, std::int32_t id, std::int64_t hp, std::int32_t atk, std::int32_t def,
          std::int32_t agi, std::vector<std::int32_t> abilities) {
  auto entry = std::make_shared<config::BattlerHeroEntry>(id, hp, "");
  entry->Type = battle_engine::CardType::Hero;
  entry->Attack = atk;
  entry->Defense = def;
  entry->Agility = agi;
  entry->Wisdom = atk;
  entry->Class = {10};
  entry->Race = {20};
  entry->BattlerAbilities = std::move(abilities);
  c.AddCard(entry);
}

// Cards tough enough to last the whole battle, with abilities of most kinds.
void Fill(BattleCatalogue& c) {
  auto klass = std::make_shared<config::BattlerHeroClassEntry>();
  klass->Stat = {battle_engine::StatType::ATK};
  c.Classes().Add(10, klass);
  Ability(c, 1, AbilityType::AtkBonus, AbilityTrigger::Active, 0.3, "30");
  Ability(c, 2, AbilityType::AtkAllBonus, AbilityTrigger::Active, 0.2, "50");
  Ability(c, 3, AbilityType::Defence, AbilityTrigger::Reactive, 0.4, "40");
  Ability(c, 4, AbilityType::AtkeffectBonus, AbilityTrigger::Active, 0.3, "0", "40", "3");
  Ability(c, 5, AbilityType::HealAll, AbilityTrigger::Active, 0.3, "60");
  Ability(c, 6, AbilityType::BuffSelfStats, AbilityTrigger::Reactive, 0.3, "5", "ATK");
  Ability(c, 7, AbilityType::BuffStats, AbilityTrigger::Opening, 1, "10", "DEF");
  // Hit points of 160,000 and up against attack values of 35 to 60 are what let a match run to its
  // round limit.
  Card(c, 1, 200000, 60, 30, 20, {1, 6});
  Card(c, 2, 180000, 55, 20, 40, {2, 4});
  Card(c, 3, 300000, 35, 55, 12, {3, 7});
  Card(c, 4, 160000, 40, 15, 28, {5, 4});
}

const BattleCatalogue& Catalogue() {
  static BattleCatalogue catalogue;
  // Initialising this static runs Fill exactly once, on the first call, even if several threads
  // arrive together. The catalogue itself cannot be declared const because Fill has to change it;
  // callers get it as const.
  static const bool filled = [] {
    Fill(catalogue);
    return true;
  }();
  static_cast<void>(filled);
  return catalogue;
}

// Takes the total over the whole run; kAvgIterations turns it into a figure per iteration.
void Report(benchmark::State& state, std::size_t allocations) {
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BattleInput Match() {
  BattleInput input{.roundLimit = 20, .seed = 7};
  for (std::int32_t id : {1, 2, 3, 4}) {
    input.attacker.cards.push_back(BattleCardInput{.configId = id, .stars = 2});
    // The defender has the same four cards in reverse order: 4, 3, 2, 1 against 1, 2, 3, 4.
    input.defender.cards.push_back(BattleCardInput{.configId = 5 - id, .stars = 2});
  }
  return input;
}

void FourAgainstFourOfTwentyRounds(benchmark::State& state) {
  const BattleInput input = Match();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    BattleOutcome outcome = Fight(input, Catalogue());
    benchmark::DoNotOptimize(outcome.rounds.size());
    // A match that stops early does less work, so its time would not be comparable; the run is
    // then reported as an error.
    if (outcome.roundsFought != 20) state.SkipWithError("the match ended early");
  }
  Report(state, bench::Allocations() - before);
}
BENCHMARK(FourAgainstFourOfTwentyRounds)->Unit(benchmark::kMicrosecond);

void EightAutochessBattles(benchmark::State& state) {
  std::vector<BattleInput> battles;
  // Eight different battles, with seeds 100 to 107 and the attacker's cards shifted by one from
  // battle to battle. For i = 2 the attacker's ids are 3, 4, 1, 2, 3, with counts from 1 to 5. All
  // are built before the counter is read.
  for (std::uint64_t i = 0; i < 8; ++i) {
    BattleInput input{.mode = BattleMode::Chess, .roundLimit = 15, .seed = 100 + i};
    for (std::int32_t k = 0; k < 5; ++k) {
      input.attacker.cards.push_back(
          BattleCardInput{.configId = 1 + (k + static_cast<std::int32_t>(i)) % 4, .count = 1 + k});
      // Gives cells 0, 9, 18, 27 and 4, all different and below 32.
      input.attacker.cells.push_back(k * 9 % 32);
      input.defender.cards.push_back(BattleCardInput{.configId = 1 + k % 4, .count = 1 + k});
      // Gives cells 63, 56, 49, 42 and 35. The remainder is at most 31, so the defender stays at
      // 32 or above and never shares a cell with the attacker.
      input.defender.cells.push_back(63 - k * 7 % 32);
    }
    battles.push_back(std::move(input));
  }
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    for (const BattleInput& input : battles)
      benchmark::DoNotOptimize(Fight(input, Catalogue()).rounds.size());
  }
  Report(state, bench::Allocations() - before);
}
BENCHMARK(EightAutochessBattles)->Unit(benchmark::kMicrosecond);

void FiveHundredPendingRealmSteps(benchmark::State& state) {
  BattleInput input{.roundLimit = 4, .seed = 11};
  input.attacker.slots = input.defender.slots = 5;
  for (std::int32_t unit = 1; unit <= 40; ++unit) {
    // Forty units wait on each side for five slots. Ids 1 to 40 and 101 to 140 keep the two sides
    // apart, and the card ids are offset by one: unit 1 is card 2, facing card 3.
    input.attacker.queue.push_back({.configId = 1 + unit % 4, .count = 3, .unitId = unit});
    input.defender.queue.push_back({.configId = 1 + (unit + 1) % 4, .count = 3, .unitId = 100 + unit});
  }
  const generic::DateTime start(2026, 12, 1);
  const generic::TimeSpan step = generic::TimeSpan::FromSeconds(30);
  // The battle is stored once as a record and rebuilt from it in each pass, because AdvanceTo
  // moves a battle on and a second call would find no steps left to do.
  const generic::Json record = StepBattle(input, Catalogue(), start, step).ToRecord();
  std::size_t allocations = 0;
  for (auto _ : state) {
    // A stored battle nobody has read for 500 steps is brought up to the clock by one read.
    state.PauseTiming();
    StepBattle battle = StepBattle::FromRecord(record);
    state.ResumeTiming();
    // Counted inside the pass and not around the loop, so that the allocations of FromRecord are
    // left out.
    const std::size_t before = bench::Allocations();
    // The first step falls on the start itself, so 499 intervals of 30 seconds, 14,970 seconds in
    // all, make 500 steps.
    auto steps = battle.AdvanceTo(start + generic::TimeSpan(step.Ticks() * 499), Catalogue());
    allocations += bench::Allocations() - before;
    // Fewer steps would mean that one side was beaten before the end, and the time would then
    // cover less work than the name promises.
    if (steps.size() != 500) state.SkipWithError("the realm battle ended early");
    benchmark::DoNotOptimize(steps.data());
  }
  Report(state, allocations);
}
BENCHMARK(FiveHundredPendingRealmSteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::local_server::battle

// What the client does with a long league battle the server fought: the reply text read into a
// battle log entry and every round packed into the steps it plays.
#include <benchmark/benchmark.h>

#include "battle_engine/packers.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "generic/json/json.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/battle/simulator.h"
#include "model/battler/battle_logs.h"

namespace orvik::local_server {
namespace {

using battle_engine::AbilityTrigger;
using battle_engine::AbilityType;
using generic::Json;

// Cards that outlast two hundred rounds, with abilities that fill the log.
void Fill(battle::BattleCatalogue& c) {
  // Class 10 has to be in the catalogue under the same number that each card below names in its
  // Class list.
  auto klass = std::make_shared<config::BattlerHeroClassEntry>();
  klass->Stat = {battle_engine::StatType::ATK};
  c.Classes().Add(10, klass);
  // Each call builds a fresh entry, so a parameter left out stays empty and nothing carries over
  // from the ability before it.
  const auto ability = [&](std::int32_t id, AbilityType type, AbilityTrigger trigger, double chance,
                           std::string p1, std::string p2 = "") {
    config::BattlerHeroAbilEntry entry;
    entry.Id = id;
    entry.EffectType = type;
    entry.Trigger = trigger;
    entry.Chance = chance;
    entry.Param1 = std::move(p1);
    entry.Param2 = std::move(p2);
    entry.IsEnabled = true;
    c.AddAbility(entry);
  };
  ability(1, AbilityType::AtkBonus, AbilityTrigger::Active, 0.3, "30");
  ability(2, AbilityType::AtkAllBonus, AbilityTrigger::Active, 0.2, "50");
  ability(3, AbilityType::Defence, AbilityTrigger::Reactive, 0.4, "40");
  ability(4, AbilityType::HealAll, AbilityTrigger::Active, 0.3, "60");
  // Attack runs from 45 to 60 and agility from 11 to 14, tiny beside 50,000,000 health, so that no
  // card falls and ends the battle early.
  for (std::int32_t id = 1; id <= 4; ++id) {
    auto entry = std::make_shared<config::BattlerHeroEntry>(id, 50'000'000, "");
    entry->Type = battle_engine::CardType::Hero;
    entry->Attack = 40 + id * 5;
    entry->Defense = 20;
    entry->Agility = 10 + id;
    entry->Wisdom = 40;
    entry->Class = {10};
    entry->Race = {20};
    // Card and ability share an id: adding a fifth card needs a fifth ability above.
    entry->BattlerAbilities = {id};
    c.AddCard(entry);
  }
}

const battle::BattleCatalogue& Catalogue() {
  // Both statics are set up on the first call only, so the cards are added once and the returned
  // reference stays valid until the program exits.
  static battle::BattleCatalogue catalogue;
  static const bool filled = [] {
    Fill(catalogue);
    return true;
  }();
  // Reads the flag, whose only purpose is its initialiser, to keep the compiler from warning that
  // it is unused.
  static_cast<void>(filled);
  return catalogue;
}

Json Player(const char* id) {
  Json player = Json::MakeObject();
  player.Set("id", id);
  player.Set("user_info_ex", Json::MakeObject());
  return player;
}

// The stored battle as the server answers it: one match of one battle of 200 rounds.
std::string LongBattleReply() {
  battle::BattleInput input{.roundLimit = 200, .seed = 11};
  for (std::int32_t id : {1, 2, 3, 4}) {
    input.attacker.cards.push_back(battle::BattleCardInput{.configId = id});
    // The defender fields the same cards in reverse: 1, 2, 3, 4 meet 4, 3, 2, 1.
    input.defender.cards.push_back(battle::BattleCardInput{.configId = 5 - id});
  }
  const battle::BattleOutcome outcome = battle::Fight(input, Catalogue());
  Json reply = Json::MakeObject();
  reply.Set("id", "1");
  reply.Set("attacker", Player("a"));
  reply.Set("defender", Player("d"));
  reply.Set("winner", "draw");
  reply["battles"].Push(outcome.ToDict());
  return generic::WriteJson(reply);
}

void ReadAndPackALogOf200Rounds(benchmark::State& state) {
  // Fought and written once, before the loop, so the timing covers only parsing and packing.
  const std::string text = LongBattleReply();
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) {
    // "a" is the attacker's id in the reply, so the log is read from the attacker's side.
    const std::shared_ptr<model::BattlerBattleData> data =
        model::BattlerBattleData::Parse(generic::ParseJson(text), nullptr, "a");
    // The null checks must come before Rounds is read. A shorter battle would give a flatteringly
    // low time, so it fails the run instead.
    if (!data || !data->Battles[0] || data->Battles[0]->Rounds.size() < 200) {
      state.SkipWithError("the battle is not 200 rounds long");
      break;
    }
    for (const battle_engine::RoundResult& round : data->Battles[0]->Rounds)
      benchmark::DoNotOptimize(battle_engine::Compressor::Pack(battle_engine::Packer::Pack(round)));
  }
}
BENCHMARK(ReadAndPackALogOf200Rounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::local_server

/*
 * Builds the data that a fight in these tests runs on and digs results out of what it returns. A
 * Catalogue starts with four hero classes and takes abilities and cards as a test adds them. The
 * free Card and Side then make the input that names those cards by id, and the public catalogue
 * goes to the simulator beside that input. Find walks the finished outcome. The catalogue's own
 * Card defines a card, while the free one puts copies of a defined card on a side.
 */
#pragma once
// A small hand-filled catalogue for the simulator's tests: plain numbers, so that every fight can be
// worked out on paper, and a way to find the results of one type in a log.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/battle/simulator.h"

namespace orvik::local_server::battle::testing {

using battle_engine::AbilityTrigger;
using battle_engine::AbilityType;

// With no defence a hit takes exactly attack x units, so two default cards trade 10 of 100 hit
// points a blow, and their equal agility rules out a dodge. Initializers by name must keep this
// field order.
struct CardStats {
  std::int64_t hp = 100;
  std::int32_t atk = 10;
  std::int32_t def = 0;
  std::int32_t agi = 10;
  std::int32_t wis = 0;
};

// Classes: 10 a plain striker (ATK), 40 a defender, 30 an inconspicuous one, 110 a mage (WIS).
class Catalogue {
 public:
  Catalogue() {
    Class(10, "ATK", [](config::BattlerHeroClassEntry&) {});
    Class(40, "ATK", [](config::BattlerHeroClassEntry& e) { e.IsDefender = true; });
    Class(30, "AGI", [](config::BattlerHeroClassEntry& e) { e.IsInconspicuous = true; });
    Class(110, "WIS", [](config::BattlerHeroClassEntry&) {});
  }

  // The fights count on a chance of 1 to fire. The parameters are text whose sense hangs on the
  // type: a Defence takes 50 as its percentage cut, a Summon takes 9 and 3 as card id and count.
  void Ability(std::int32_t id, AbilityType type, AbilityTrigger trigger, double chance, std::string p1 = "",
               std::string p2 = "", std::string p3 = "") {
    config::BattlerHeroAbilEntry entry;
    entry.Id = id;
    entry.EffectType = type;
    entry.Trigger = trigger;
    entry.Chance = chance;
    entry.Param1 = std::move(p1);
    entry.Param2 = std::move(p2);
    entry.Param3 = std::move(p3);
    entry.IsEnabled = true;
    catalogue.AddAbility(entry);
  }

  void Card(std::int32_t id, CardStats stats, std::int32_t klass = 10,
            std::vector<std::int32_t> abilities = {},
            battle_engine::CardType type = battle_engine::CardType::Hero) {
    auto entry = std::make_shared<config::BattlerHeroEntry>(id, stats.hp, "");
    entry->Type = type;
    entry->Attack = stats.atk;
    entry->Defense = stats.def;
    entry->Agility = stats.agi;
    entry->Wisdom = stats.wis;
    entry->Power = 1;
    entry->Class = {klass};
    entry->Race = {20};
    entry->BattlerAbilities = std::move(abilities);
    entry->IsEnabled = true;
    catalogue.AddCard(entry);
  }

  BattleCatalogue catalogue;

 private:
  template <typename F>
  void Class(std::int32_t id, const char* stat, F fill) {
    auto entry = std::make_shared<config::BattlerHeroClassEntry>();
    entry->NameKey = {std::string("CLASS_") + std::to_string(id)};
    entry->Stat = {generic::ParseEnum<battle_engine::StatType>(stat)};
    fill(*entry);
    catalogue.Classes().Add(id, entry);
  }
};

inline BattleCardInput Card(std::int32_t id, std::int64_t count = 1) {
  return BattleCardInput{.configId = id, .count = count};
}

inline BattleSide Side(std::vector<std::optional<BattleCardInput>> cards, std::int32_t slots = 0) {
  return BattleSide{.cards = std::move(cards), .slots = slots};
}

// Every result of the type in the log, reactions and nested results included, in log order.
template <typename R>
std::vector<const R*> Find(const BattleOutcome& outcome, AbilityType type) {
  // The pointers belong to the outcome, so it must outlive them.
  std::vector<const R*> found;
  // A std::function, because the walk calls itself for the results nested in a physical attack.
  std::function<void(const battle_engine::AbilityResultList&)> walk =
      [&](const battle_engine::AbilityResultList& list) {
        for (const auto& result : list) {
          if (result->GetAbilityType() == type)
            if (const auto* typed = dynamic_cast<const R*>(result.get())) found.push_back(typed);
          // Checked whatever type is sought, since a Defence or a Rise answers from inside the
          // attack that set it off.
          if (const auto* attack = dynamic_cast<const battle_engine::PhysicalAttackResult*>(result.get()))
            if (attack->ReactiveAbilityResult) walk(*attack->ReactiveAbilityResult);
        }
      };
  for (const auto& round : outcome.rounds)
    for (const auto& content : round.Contents())
      if (const auto* turn = dynamic_cast<const battle_engine::AttackResult*>(content.get()))
        walk(turn->AbilityResults);
  return found;
}

}  // namespace orvik::local_server::battle::testing

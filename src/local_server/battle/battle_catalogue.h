// The content a battle is fought with: the cards, their traits and abilities, the rarity and stars
// multipliers and the alliance ladders, read once from the battler configs (or filled by hand).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "battle_engine/card_config.h"
#include "battle_engine/card_sets.h"
#include "battle_engine/enums.h"
#include "config/battler/battler_bonus_entry.h"
#include "config/battler/battler_entries.h"
#include "config/battler/battler_ui_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "model/formulas/card_stats.h"

namespace orvik::config {
class IBattlerConfig;
class IBattlerBonusesConfig;
}  // namespace orvik::config

namespace orvik::local_server::battle {

// An ability as the battle reads it, its parameter cells turned into numbers once. What each number
// means depends on the type:
//   AtkBonus 103, AtkvampBonus 107, AtkeffectBonus 114: amount = percent added to the hit;
//     107: second = percent of the damage the striker heals; 114: second = poison a round, percent of
//     the hit, third = rounds.
//   AtkAllBonus 102: amount = percent of a hit that each opposing card takes.
//   AtkBonusBomb 106: amount = percent added to the hit; the target's neighbours take half of it.
//   Burn 151: amount = percent of the hit that burns on after it.
//   DebuffSilence 361: amount = rounds without abilities.
//   AddPassive 904: `status` = the statuses the card gives itself.
//   BuffStats 207, BuffSelfStats 208, DebuffEnemy 301: amount = percent of each of `stats`.
//   HealAll 401: amount = percent of the healer's wisdom that each ally gets back.
//   Rise 521, Morph 501, Summon 571: amount = the card id risen, morphed or summoned as; 571:
//     second = the count summoned.
//   Sacrifice 901: amount = the share of hit points, in percent, below which the card sacrifices.
//   Defence 902: amount = percent taken off the hit.
//   Revive 551 and BreakGuildpoints 371 read nothing.
struct AbilityRule {
  std::int32_t id = 0;
  battle_engine::AbilityType type = battle_engine::AbilityType::Empty;
  battle_engine::AbilityTrigger trigger = battle_engine::AbilityTrigger::None;
  std::int32_t chance = 0;  // percent
  std::int64_t amount = 0;
  std::int64_t second = 0;
  std::int64_t third = 0;
  battle_engine::StatType stats = battle_engine::StatType::None;
  battle_engine::CardStatusMask status = battle_engine::CardStatusMask::None;

  static AbilityRule From(const config::BattlerHeroAbilEntry& entry);
  // Whether the battle fights abilities of this type; others are read from content and left idle.
  static bool Fought(battle_engine::AbilityType type);
};

// One card as the battle reads it.
struct CardKind {
  std::shared_ptr<const config::BattlerHeroEntry> entry;
  battle_engine::MKlass klass{battle_engine::Klass::Warrior};
  battle_engine::MRace race{battle_engine::Race::Human};
  // The statuses the card's class and race give it.
  battle_engine::CardStatusMask status = battle_engine::CardStatusMask::None;
  // The stat its physical hits strike with: the first of ATK, WIS and AGI its class names, else ATK.
  battle_engine::StatType mainStat = battle_engine::StatType::ATK;
  // Its common and battle abilities; the siege abilities apart, for boss battles.
  std::vector<const AbilityRule*> abilities;
  std::vector<const AbilityRule*> siegeAbilities;
  // Both lists by trigger, in their order: outside boss battles, and in them.
  std::array<std::vector<const AbilityRule*>, 7> byTrigger;
  std::array<std::vector<const AbilityRule*>, 7> bossByTrigger;
  // The card's config as the log writes it, stats left out: with its battle abilities, and with its
  // siege abilities too for boss battles.
  battle_engine::CardConfig config{};
  battle_engine::CardConfig bossConfig{};
};

// What a rune gives the card that carries it: its common and battle abilities, and its siege
// abilities for boss battles.
struct RuneGrant {
  std::vector<std::int32_t> abilities;
  std::vector<std::int32_t> siegeAbilities;
};

// One alliance group: its bonuses from the bottom of the ladder up.
struct BonusLadder {
  std::int32_t group = 0;
  std::vector<std::shared_ptr<const config::BattlerBonusEntry>> bonuses;
};

class BattleCatalogue final : public config::IBattlerUIConfig {
 public:
  BattleCatalogue() = default;
  BattleCatalogue(const BattleCatalogue&) = delete;
  BattleCatalogue& operator=(const BattleCatalogue&) = delete;

  // Every enabled card and ability of the configs, the alliance ladders when bonuses are given, and
  // the tables that grow a hero card by its talents and blessing.
  static std::unique_ptr<BattleCatalogue> FromConfigs(const config::IBattlerConfig& battler,
                                                      const config::IBattlerUIConfig& traits,
                                                      const config::IBattlerBonusesConfig* bonuses,
                                                      model::card_stats::GrowthTables growth = {});

  // Filled by hand (tests, tools): traits first, then abilities, then the cards that name them.
  config::BattlerHeroClasses& Classes() { return _classes; }
  config::BattlerHeroRaces& Races() { return _races; }
  config::BattlerHeroRarities& Rarities() { return _rarities; }
  config::BattlerHeroStarsLevels& Stars() { return _stars; }
  void AddAbility(const config::BattlerHeroAbilEntry& entry);
  // Unknown ability ids are left out; a class or race id without an entry keeps the card's id.
  void AddCard(std::shared_ptr<const config::BattlerHeroEntry> entry);
  void AddLadder(BonusLadder ladder) { _ladders.push_back(std::move(ladder)); }
  // The tables outlive the catalogue; null ones grow nothing.
  void SetGrowth(model::card_stats::GrowthTables growth) { _growth = growth; }
  // A rune by the loot id of its item; a rune given by hand wins over the configs'.
  void AddRune(std::int32_t lootId, RuneGrant grant) { _runes.insert_or_assign(lootId, std::move(grant)); }
  void SetAllowSameRunes(bool allow) { _allowSameRunes = allow; }

  const CardKind* Card(std::int32_t id) const;
  const AbilityRule* Ability(std::int32_t id) const;
  // An ability that no card names, which talents and runes may give: from the configs the catalogue
  // was read from, enabled ones only; none for a catalogue filled by hand.
  std::shared_ptr<const config::BattlerHeroAbilEntry> AbilityEntry(std::int32_t id) const;
  std::optional<RuneGrant> Rune(std::int32_t lootId) const;
  // Whether a card's second rune of one kind counts.
  bool AllowSameRunes() const { return _allowSameRunes; }
  const std::vector<BonusLadder>& Ladders() const { return _ladders; }
  const model::card_stats::GrowthTables& Growth() const { return _growth; }

  const config::BattlerHeroClasses& ClassesConfig() const override { return _classes; }
  const config::BattlerHeroRaces& RacesConfig() const override { return _races; }
  const config::BattlerHeroRarities& RarityConfig() const override { return _rarities; }
  const config::BattlerHeroStarsLevels& StarsConfig() const override { return _stars; }
  const config::LocaleTags& LocaleTagsConfig() const override { return _tags; }

 private:
  config::BattlerHeroClasses _classes;
  config::BattlerHeroRaces _races;
  config::BattlerHeroRarities _rarities;
  config::BattlerHeroStarsLevels _stars;
  config::LocaleTags _tags;
  std::unordered_map<std::int32_t, std::unique_ptr<AbilityRule>> _abilities;
  std::unordered_map<std::int32_t, CardKind> _cards;
  std::vector<BonusLadder> _ladders;
  model::card_stats::GrowthTables _growth;
  std::unordered_map<std::int32_t, RuneGrant> _runes;
  bool _allowSameRunes = true;
  // The configs read, which outlive the catalogue; null when it was filled by hand.
  const config::IBattlerConfig* _battler = nullptr;
};

}  // namespace orvik::local_server::battle

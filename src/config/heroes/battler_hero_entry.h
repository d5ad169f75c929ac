// A card of the card battler (a hero, unit, gun, tower or tree), and the player's progress on one
// hero's infinity totem.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle_engine/enums.h"
#include "config/heroes/hero_entries.h"
#include "config/loot/loot_base.h"
#include "config/tables/entries.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

struct BattlerHeroEntry final : ClickerConfigEntry {
  BattlerHeroEntry() = default;
  BattlerHeroEntry(int32_t id, int64_t hitPoints, std::string icon)
      : Icon(std::move(icon)), HitPoints(hitPoints) {
    ID = id;
  }

  battle_engine::CardType Type = battle_engine::CardType::Undefined;
  int32_t LootID = 0;
  std::string Icon;
  std::string NameID;
  std::string Avatar;
  std::string CustomFrame;
  int32_t InitialRarity = 0;
  int32_t InitialBlessing = 0;
  int32_t Talents = 0;
  std::vector<int32_t> Class;
  std::vector<int32_t> Race;
  std::vector<int32_t> Abilities;
  std::vector<int32_t> BattlerAbilities;
  std::vector<int32_t> SiegeAbilities;
  int64_t HitPoints = 0;
  int32_t Attack = 0;
  int32_t Defense = 0;
  int32_t Wisdom = 0;
  int32_t Agility = 0;
  int32_t Power = 0;

  // Blank texts are taken from the clicker hero whose item the card is; set texts stay.
  void Update(const HeroConfigEntry* entry);
  void Update(const LootDescriptionData* entry);
  // Every field copied; the ability lists only with `withAbils`, else empty.
  BattlerHeroEntry Clone(bool withAbils) const;

  // One card from a row of the cards table, its columns matched by name in any order. Fails on a
  // number that does not read or an unknown card type.
  static std::shared_ptr<BattlerHeroEntry> ParseFromTable(const CsvRow& row,
                                                          std::span<const std::string> header,
                                                          std::span<const ColumnRule> validHeader);
};

// One hero's infinity totem: the shards put in and the bonus they give.
struct InfinityTotem {
  int32_t HeroId = 0;
  int64_t CurrentShardsCount = 0;
  // The hero's total shards, set by the owner from the hero's config.
  int64_t TotalShardsCount = 0;
  generic::Quad CurBonus;

  // "hero_config_id" and "progress"; missing keys give 0.
  static InfinityTotem Parse(const generic::Json& dictionary);
  // Caps the shards at the total; the bonus is 10 to the power of the filled share of the totem's bonus.
  void SetShardsCount(int64_t shards, double totemBonus);
};

}  // namespace orvik::config

// The view records of heroes that the hero screens show: one hero over its config entry with its
// level, rarity, stars, shards, abilities and the price and gain of the next upgrade.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/heroes/hero_entries.h"
#include "config/loot/pack_formats.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "model/missions/mission_id.h"

namespace orvik::config {
struct BankEntry;
}  // namespace orvik::config

namespace orvik::model {

struct HeroAbilityInfo {
  std::int32_t ID = 0;
  std::string NameID;
  std::string DescriptionID;
  std::string IconID;
  std::int32_t LevelRequirement = 0;
  config::PackFormats Rewards;
  bool IsUnlocked = false;

  // "ID: 12 IsUnlocked: True".
  std::string ToString() const;
};

struct HeroShardsInfo {
  std::int64_t CurrentShardsCount = 0;
  std::int64_t TotalShardsCount = 0;
  bool IsCompleted = false;
};

// A hero that the bank sells for void shards: the shards the player owns and the hero's own lot, whose
// price they are counted against.
struct HeroVoidShardsInfo {
  std::int32_t HeroId = 0;
  std::int64_t VoidShardsCount = 0;
  std::shared_ptr<const config::BankEntry> BankItemEntry;
};

class HeroInfo {
 public:
  explicit HeroInfo(std::shared_ptr<const config::HeroConfigEntry> entry) : _entry(std::move(entry)) {}

  const config::HeroConfigEntry& Entry() const { return *_entry; }
  std::int32_t ID() const { return _entry->ID; }
  std::int32_t ConfigId() const { return _entry->ID; }
  config::HeroType Type() const { return _entry->Type; }
  config::Element Element() const { return _entry->BaseElement; }
  const std::vector<std::int32_t>& StarsIDs() const { return _entry->Stars; }
  bool IsClickDamageHero() const { return _entry->Type == config::HeroType::ClickDamage; }
  bool IsNPC() const { return _entry->Type == config::HeroType::NPC; }
  bool IsMainHero() const { return _entry->ID == 1; }
  // 15000 for the clicking hero or without a rarity; else the rarity's cap, at most 15000.
  std::int32_t LevelCap() const;
  bool IsLevelCapped() const { return CurrentLevel >= LevelCap(); }
  // An NPC is never buyable; otherwise buyable exactly when the next upgrade's cost is at most the gold.
  void UpdateBuyableState(generic::Quad currentGold);
  bool IsOnAMission() const { return !MissionId.IsDefault(); }
  bool IsOnAMine() const { return IsOnAMission() && MissionId.IsMine(); }
  bool IsOnARealm() const { return IsOnAMission() && MissionId.IsRealmMission(); }
  // Heroes are listed by id.
  friend bool operator<(const HeroInfo& a, const HeroInfo& b) { return a.ID() < b.ID(); }

  std::int32_t TimeStamp = 0;
  std::shared_ptr<const config::HeroRarityEntry> Rarity;
  std::shared_ptr<const config::HeroRarityEntry> NextRarity;
  std::shared_ptr<const config::HeroRarityEntry> NextUpgradableRarity;
  std::int32_t CurrentLevel = 0;
  std::int32_t GildRank = 0;
  std::int32_t Stars = 0;
  std::int32_t Valor = 0;
  std::int32_t Cap = 0;
  bool Shared = false;
  std::vector<std::int32_t> Talents;
  std::vector<std::int32_t> Runes;
  // The hero's abilities, shared with every later call for the same hero.
  std::shared_ptr<std::vector<HeroAbilityInfo>> AbilityInfos;
  bool HasStarsUpgrade = false;
  bool IsUpgradable = false;
  bool IsDisabled = false;
  model::MissionId MissionId;
  std::optional<generic::DateTime> InfinityGemSince;
  float GildMultiplier = 1;
  HeroShardsInfo ShardsInfo;
  std::optional<HeroVoidShardsInfo> VoidShardsInfo;
  generic::Quad CurrentDPSPercentage;
  std::pair<std::int32_t, generic::Quad> DPSPercentageForUpgrade;
  generic::Quad CurrentMainStat;
  std::pair<std::int32_t, generic::Quad> MainStatForUpgrade;
  std::pair<std::int32_t, generic::Quad> CostForUpgrade;
  std::pair<std::int32_t, generic::Quad> CostForNextAbility;
  bool CanBuy = false;

 private:
  std::shared_ptr<const config::HeroConfigEntry> _entry;
};

}  // namespace orvik::model

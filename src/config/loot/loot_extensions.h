// Opening packs on the client, describing what a pack can give, the display order of loot, and the
// small loot look-ups that every loot feature shares.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "config/loot/pack_formats.h"
#include "generic/random/random.h"

namespace orvik::config {

namespace LootConfigExtensions {

// What one opening of the pack gives: every element its count of times for a fixed pack, one
// element by weight for a random one.
std::vector<LootData> OpenPack(const ILootConfig& lootConfig, const PackFormats& packFormats,
                               generic::Random& random);
// The loot of one loot list entry: its amount drawn from its range, or its pack's contents drawn
// that many times.
std::vector<LootData> OpenLoot(const ILootConfig& lootConfig, const LootFormat& lootFormat,
                               generic::Random& random);
// Every loot the pack can give with its chance and amount range; uncertain drops of one loot merged.
std::vector<PackedLootInfo> PackChanceInfo(const ILootConfig& lootConfig, const PackFormats& packFormats,
                                           bool notzero);
// (loot id, min, max) of each element's loot; the element's value does not scale the range.
std::vector<std::tuple<int32_t, int64_t, int64_t>> PackRangeInfo(const ILootConfig& lootConfig,
                                                                 const PackFormats& packs, bool notzero);
// The first loot the pack can give, and a typical amount; null and 0 when there is none.
std::shared_ptr<const ILootBaseEntry> FirstOrDefault(const ILootConfig& lootConfig,
                                                     const PackFormats& packFormats, generic::Quad& count,
                                                     bool notzero);
// The first loot of the type the pack can give, and its amount.
std::shared_ptr<const ILootBaseEntry> FindLootEntry(const ILootConfig& lootConfig, const PackFormats& packs,
                                                    LootType type, int64_t& count);
// A fixed pack with every pack entry replaced by the plain loot it always gives. What cannot be
// unpacked is left out and told to `report`.
PackFormats UnpackLoot(const ILootConfig& config, const PackFormats& packFormats,
                       const std::function<void(const std::string&)>& report = {});
// One amount of the unique type's loot; nothing when the config has none.
std::vector<LootData> Single(const ILootConfig& config, LootType uniqueType, generic::Quad count);
// None for an unknown loot id.
LootType Type(const ILootConfig& config, int32_t lootId);

}  // namespace LootConfigExtensions

// The kind tests of loot, on a type and on an item (a null item is none of them).
namespace LootExtensions {
bool IsNonUnique(LootType type);
bool IsAdvertisement(LootType type);
bool IsCash(LootType type);
bool IsHero(LootType type);
bool IsHeroShard(LootType type);
bool IsExpendable(LootType type);
bool IsArtifact(LootType type);
bool IsHiddenRarityPoint(LootType type);
bool IsTrash(LootType type);
// A player's or a clan's medal.
bool IsMedal(LootType type);
bool IsCurrency(const ILootBaseEntry* entry);
bool IsStoredOnLoot(const ILootBaseEntry* entry);
bool IsCurrency(const ILootConfig* lootConfig, int32_t lootID);
bool IsCurrency(const ILootConfig* lootConfig, const LootData& data);
bool IsAdvertisement(const ILootBaseEntry* entry);
bool IsCash(const ILootBaseEntry* entry);
bool IsHero(const ILootBaseEntry* entry);
bool IsHeroShard(const ILootBaseEntry* entry);
bool IsExpendable(const ILootBaseEntry* entry);
bool IsArtifact(const ILootBaseEntry* entry);
bool IsHiddenRarityPoint(const ILootBaseEntry* entry);
bool IsTrash(const ILootBaseEntry* entry);
}  // namespace LootExtensions

// The display order of loot: by sort id, then by id; reversed with `Desc`.
class LootComparer {
 public:
  LootComparer(const ILootConfig* config, bool desc) : Config(config), Desc(desc) {}
  int Compare(const ILootBaseEntry& x, const ILootBaseEntry& y) const;
  bool operator()(const ILootBaseEntry& x, const ILootBaseEntry& y) const { return Compare(x, y) < 0; }

  const ILootConfig* Config;
  bool Desc;
};

}  // namespace orvik::config

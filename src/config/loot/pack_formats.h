// What a shop lot, chest, level reward or league chest pays out: a pack of elements, weighted (one
// is picked) or fixed (each is given its count of times), and the description of each possible drop.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_base.h"
#include "config/loot/loot_format.h"

namespace orvik::config {

// One element: a loot item or nested pack, with its weight (random pack) or count (fixed pack).
struct PackFormat {
  config::LootFormat LootFormat;
  int32_t Value = 0;

  // "{ L:7:2 => 1 }"
  std::string ToString() const;
};

class PackFormats {
 public:
  PackFormats() = default;
  PackFormats(std::vector<PackFormat> elements, bool isRandom)
      : _elements(std::move(elements)), _isRandom(isRandom) {}

  // (pack id, weight) pairs: a random pack of packs opened once each.
  static PackFormats RandomPacks(std::span<const std::pair<int32_t, int32_t>> weights);
  // (pack id, count) pairs: a fixed pack of packs.
  static PackFormats FixedPacks(std::span<const std::pair<int32_t, int32_t>> counts);
  // Each loot list entry once, fixed.
  static PackFormats Fixed(std::span<const LootFormat> list);
  static const PackFormats& Empty();

  bool IsRandom() const { return _isRandom; }
  size_t Count() const { return _elements.size(); }
  const PackFormat& operator[](size_t index) const { return _elements[index]; }
  auto begin() const { return _elements.begin(); }
  auto end() const { return _elements.end(); }

  // Fixed, one element, and that a loot item.
  bool IsSimple() const;
  int64_t SimpleCount() const { return IsSimple() ? _elements[0].LootFormat.Count : 0; }
  int32_t SimpleId() const { return IsSimple() ? _elements[0].LootFormat.ID : 0; }
  // How many packs opening this one opens in all.
  int64_t PacksCount() const;

  // "[{ ... }, { ... }]"
  std::string ToString() const;

 private:
  std::vector<PackFormat> _elements;
  bool _isRandom = false;
};

// Implemented by every entry that carries a pack.
class IPackFormatsEntry {
 public:
  virtual ~IPackFormatsEntry() = default;
  virtual const config::PackFormats& PackFormats() const = 0;
};

ORVIK_ENUM(LootPackType, int32_t, Undefined = 0, Hero = 1, CommonShards = 2, RareShards = 3,
           VeryRareShards = 4, EquipLoot = 5, AlwaysLoot = 6)

struct LootContentEntry;

// One possible drop of a pack, as pack previews show it.
class PackedLootInfo {
 public:
  PackedLootInfo(std::shared_ptr<const LootBaseData> loot, float chance, int64_t minCount, int64_t maxCount);

  // A loot item element of a pack of the given total weight.
  static PackedLootInfo FromLoot(std::shared_ptr<const LootBaseData> entry, const PackFormat& element,
                                 bool isRandom, float totalWeight);
  // One loot item among a pack's weighted contents; at least one content must name it.
  static PackedLootInfo FromContents(std::shared_ptr<const LootBaseData> loot, float totalWeight,
                                     std::span<const std::pair<const LootContentEntry*, int32_t>> contents);
  // Several descriptions of one loot item merged: mean chance, widest range.
  static PackedLootInfo FromGroup(std::span<const PackedLootInfo> group);

  const std::shared_ptr<const LootBaseData>& LootEntry() const { return _loot; }
  int64_t MinCount() const { return _minCount; }
  int64_t MaxCount() const { return _maxCount; }
  bool IsRandom() const { return _isRandom; }
  float OriginalChance() const { return _originalChance; }
  LootPackChance Chance() const { return _chance; }
  LootPackType Type() const { return _type; }

  std::string ToString() const;

 private:
  std::shared_ptr<const LootBaseData> _loot;
  int64_t _minCount = 0;
  int64_t _maxCount = 0;
  bool _isRandom = false;
  float _originalChance = 0;
  LootPackChance _chance = LootPackChance::Undefined;
  LootPackType _type = LootPackType::Undefined;
};

}  // namespace orvik::config

/*
 * Builds pack formats and works out the chance and amount range of single loots. The PackFormats
 * factories wrap loot formats into elements and fix whether Value is a weight or a repeat count.
 * The PackedLootInfo factories only compute a chance and a range; its constructor then derives the
 * random flag, the chance class and the type, so these always agree with the numbers.
 */
#include "config/loot/pack_formats.h"

#include <algorithm>

#include "config/enumerations/enum_rules.h"
#include "config/loot/loot_entries.h"
#include "generic/numbers/double_text.h"

namespace orvik::config {

std::string PackFormat::ToString() const {
  return "{ " + LootFormat.ToString() + " => " + std::to_string(Value) + " }";
}

// The weight goes into Value and the format's count is 1, so a picked pack opens once.
PackFormats PackFormats::RandomPacks(std::span<const std::pair<int32_t, int32_t>> weights) {
  std::vector<PackFormat> elements;
  elements.reserve(weights.size());
  for (const auto& [pack, weight] : weights)
    elements.push_back({config::LootFormat(true, pack, 1, 0), weight});
  return PackFormats(std::move(elements), true);
}

// The count goes into Value, not into the format, so the pack is opened anew that many times.
PackFormats PackFormats::FixedPacks(std::span<const std::pair<int32_t, int32_t>> counts) {
  std::vector<PackFormat> elements;
  elements.reserve(counts.size());
  for (const auto& [pack, count] : counts) elements.push_back({config::LootFormat(true, pack, 1, 0), count});
  return PackFormats(std::move(elements), false);
}

// With Value 1, the amounts rest entirely in each format's Count and Limit.
PackFormats PackFormats::Fixed(std::span<const config::LootFormat> list) {
  std::vector<PackFormat> elements;
  elements.reserve(list.size());
  for (const config::LootFormat& format : list) elements.push_back({format, 1});
  return PackFormats(std::move(elements), false);
}

const PackFormats& PackFormats::Empty() {
  // Built on the first call and shared from then on, so the returned reference stays valid.
  static const PackFormats empty;
  return empty;
}

bool PackFormats::IsSimple() const {
  // The size is tested before the first element is read, so an empty pack is simply not simple.
  return !_isRandom && _elements.size() == 1 && !_elements[0].LootFormat.IsPack;
}

int64_t PackFormats::PacksCount() const {
  int64_t count = 0;
  for (const PackFormat& element : _elements) {
    // A weight is not a number of openings, so Value multiplies only in a fixed pack: Count 2 with
    // Value 3 adds 6 there and 2 in a random one.
    if (element.LootFormat.IsPack) count += element.LootFormat.Count * (_isRandom ? 1 : element.Value);
  }
  return count;
}

std::string PackFormats::ToString() const {
  std::string text = "[";
  for (size_t i = 0; i < _elements.size(); ++i) {
    if (i > 0) text += ", ";
    text += _elements[i].ToString();
  }
  return text + "]";
}

PackedLootInfo::PackedLootInfo(std::shared_ptr<const LootBaseData> loot, float chance, int64_t minCount,
                               int64_t maxCount)
    : _loot(std::move(loot)),
      _minCount(minCount),
      _maxCount(maxCount),
      _isRandom((chance > 0 && chance < 1) || minCount < maxCount),
      _originalChance(chance),
      _chance(LootPackTypeExtensions::ToChance(chance)) {
  // Certainty outranks the kind of loot, so a guaranteed hero is AlwaysLoot and not Hero. Shards
  // are then graded by chance class, and any class other than Extremely or Rare counts as common.
  if (_chance == LootPackChance::Guaranteed) {
    _type = LootPackType::AlwaysLoot;
  } else if (_loot && _loot->Type() == LootType::HeroShard) {
    _type = _chance == LootPackChance::Extremely ? LootPackType::VeryRareShards
            : _chance == LootPackChance::Rare    ? LootPackType::RareShards
                                                 : LootPackType::CommonShards;
  } else if (_loot && _loot->Type() == LootType::Hero) {
    _type = LootPackType::Hero;
  } else {
    _type = LootPackType::EquipLoot;
  }
}

// In a random pack the chance is the element's share of the weight, 1 of 4 giving 0.25, and the
// amounts stay. In a fixed pack Value is passed on as the chance and also scales the range, so 3-5
// with Value 2 becomes 6-10. For a random pack totalWeight must not be 0; PackChanceInfo keeps it
// at 1 or more.
PackedLootInfo PackedLootInfo::FromLoot(std::shared_ptr<const LootBaseData> entry, const PackFormat& element,
                                        bool isRandom, float totalWeight) {
  const config::LootFormat& format = element.LootFormat;
  const int64_t upper = format.Limit >= 1 ? format.Limit : format.Count;
  if (isRandom) {
    return PackedLootInfo(std::move(entry), static_cast<float>(element.Value) / totalWeight, format.Count,
                          upper);
  }
  return PackedLootInfo(std::move(entry), static_cast<float>(element.Value), element.Value * format.Count,
                        upper * element.Value);
}

// Contents of other loot ids are passed over, so a pack's whole content list can be given.
// Matching weights add up: 2 and 3 of a total of 10 give 0.5, with the widest range among them.
// The content pointers must not be null.
PackedLootInfo PackedLootInfo::FromContents(
    std::shared_ptr<const LootBaseData> loot, float totalWeight,
    std::span<const std::pair<const LootContentEntry*, int32_t>> contents) {
  const int32_t lootId = loot ? loot->ID() : 0;
  float weights = 0;
  int64_t minCount = INT64_MAX;
  int64_t maxCount = INT64_MIN;
  for (const auto& [content, weight] : contents) {
    if (content->LootID != lootId) continue;
    weights += static_cast<float>(weight);
    minCount = std::min<int64_t>(minCount, content->MinCount);
    maxCount = std::max<int64_t>(maxCount, content->MaxCount);
  }
  // With no match the bounds still hold their starting extremes, min above max; they become 0
  // here.
  if (minCount > maxCount) minCount = maxCount = 0;
  return PackedLootInfo(std::move(loot), weights / (totalWeight > 0 ? totalWeight : 1.0f), minCount,
                        maxCount);
}

// Averages the chances and takes the widest range, as PackChanceInfo does for its groups. The loot
// comes from the first member, so the group should hold one loot only. An empty group returns
// early, because front() and the division need a member.
PackedLootInfo PackedLootInfo::FromGroup(std::span<const PackedLootInfo> group) {
  if (group.empty()) return PackedLootInfo(nullptr, 0, 0, 0);
  float sum = 0;
  int64_t minCount = INT64_MAX;
  int64_t maxCount = INT64_MIN;
  for (const PackedLootInfo& info : group) {
    sum += info.OriginalChance();
    minCount = std::min(minCount, info.MinCount());
    maxCount = std::max(maxCount, info.MaxCount());
  }
  return PackedLootInfo(group.front().LootEntry(), sum / static_cast<float>(group.size()), minCount,
                        maxCount);
}

std::string PackedLootInfo::ToString() const {
  // An info without loot prints an empty id.
  return "id " + (_loot ? std::to_string(_loot->ID()) : std::string()) + " min " + std::to_string(_minCount) +
         " max " + std::to_string(_maxCount) + " rnd " + (_isRandom ? "True" : "False") + " orgch " +
         generic::FormatDouble(_originalChance) + " ch " + std::string(generic::EnumName(_chance)) +
         " type " + std::string(generic::EnumName(_type));
}

}  // namespace orvik::config

/*
 * Rolls packs into concrete loot and, without rolling, works out chances, amount ranges, first
 * items and unpacked lists from the same pack formats. OpenPack decides which elements open and
 * hands them to OpenLoot, which draws amounts through Draw and resolves pack entries through
 * PackOf. The describing functions walk the elements themselves and read a pack's NackedLoot or
 * PackedLoot map. An element's Value is a weight in a random pack and a repeat count in a fixed
 * one, so most functions branch on IsRandom or ignore Value. No state is kept here; the caller's
 * generator advances in element order.
 */
#include "config/loot/loot_extensions.h"

#include <cmath>

#include "config/enumerations/enum_rules.h"
#include "generic/numbers/quad_math.h"
#include "generic/random/weighted.h"

namespace orvik::config::LootConfigExtensions {
namespace {

// Uniform from low to high, both included; high when it is below low.
int64_t Draw(generic::Random& random, int64_t low, int64_t high) {
  // Returning before NextDouble means a fixed amount leaves the generator untouched.
  if (high <= low) return high;
  // The + 1 makes high reachable: for 2 to 4 the span is 3, so a NextDouble of 0.7 gives offset 2
  // and the result 4. Subtracting as doubles keeps a wide range from overflowing int64_t.
  const double span = static_cast<double>(high) - static_cast<double>(low) + 1;
  const auto offset = static_cast<int64_t>(std::floor(random.NextDouble() * span));
  // For very large ranges the span is rounded as a double, so the offset can land past high; min
  // pulls it back.
  return std::min(high, low + offset);
}

// The EntryIdentifier wrapper selects the pack look-up. Indexing the config with the bare int32_t
// would compile too, but would look for a loot item with that number. The result can be null, and
// callers test it.
std::shared_ptr<const LootPackEntry> PackOf(const ILootConfig& config, int32_t id) {
  return config[EntryIdentifier<LootPackEntry>(id)];
}

}  // namespace

// The drawn number is the amount of an item, but the number of rounds for a pack. Rounds are
// independent and their results are not merged, so three rounds can return the same loot id three
// times.
std::vector<LootData> OpenLoot(const ILootConfig& lootConfig, const LootFormat& lootFormat,
                               generic::Random& random) {
  std::vector<LootData> loot;
  // A Limit below 1 means no range, so both bounds are Count and the number is exact. Count 2 with
  // Limit 5 draws from 2 to 5.
  const int64_t upper = lootFormat.Limit >= 1 ? lootFormat.Limit : lootFormat.Count;
  const int64_t times = Draw(random, lootFormat.Count, upper);
  if (times < 1) return loot;
  if (!lootFormat.IsPack) {
    loot.emplace_back(lootFormat.ID, generic::Quad(times));
    return loot;
  }
  std::shared_ptr<const LootPackEntry> pack = PackOf(lootConfig, lootFormat.ID);
  if (!pack) return loot;
  const LootPackContents& contents = pack->Contents();
  for (int64_t round = 0; round < times; ++round) {
    // The second member of a content pair is its weight, the first its content id. A negative
    // index means nothing was picked.
    const int32_t picked =
        generic::random_extensions::ElementIndex(random, contents, [](const auto& c) { return c.second; });
    if (picked < 0) continue;
    std::shared_ptr<const LootContentEntry> content = lootConfig[contents[static_cast<size_t>(picked)].first];
    // An unresolved content uses up its round without a new pick, so the result can hold fewer
    // entries than rounds.
    if (!content) continue;
    // Each round draws its own amount, and a draw of 0 or less adds no entry.
    const int64_t amount = Draw(random, content->MinCount, content->MaxCount);
    if (amount > 0) loot.emplace_back(content->LootID, generic::Quad(amount));
  }
  return loot;
}

// In a fixed pack each repeat is rolled anew instead of multiplying one result: Value 3 on an item
// of 1-5 makes three separate draws and up to three entries. A Value below 1 opens nothing. In a
// random pack Value only weighs the pick, and the chosen element opens once.
std::vector<LootData> OpenPack(const ILootConfig& lootConfig, const PackFormats& packFormats,
                               generic::Random& random) {
  std::vector<LootData> loot;
  if (packFormats.Count() == 0) return loot;
  if (!packFormats.IsRandom()) {
    for (const PackFormat& element : packFormats) {
      for (int32_t i = 0; i < element.Value; ++i) {
        std::vector<LootData> opened = OpenLoot(lootConfig, element.LootFormat, random);
        loot.insert(loot.end(), opened.begin(), opened.end());
      }
    }
    return loot;
  }
  const int32_t picked = generic::random_extensions::ElementIndex(
      random, packFormats, [](const PackFormat& e) { return e.Value; });
  if (picked < 0) return loot;
  return OpenLoot(lootConfig, packFormats[static_cast<size_t>(picked)].LootFormat, random);
}

// Works in two passes: the first lists a drop for each item and each loot of each pack, the second
// merges the uncertain ones. With `notzero`, elements with a Value below 1 and drops whose maximum
// is below 1 are left out.
std::vector<PackedLootInfo> PackChanceInfo(const ILootConfig& lootConfig, const PackFormats& packFormats,
                                           bool notzero) {
  const bool isRandom = packFormats.IsRandom();
  float totalWeight = 1;
  if (isRandom) {
    int64_t sum = 0;
    for (const PackFormat& element : packFormats) sum += element.Value;
    // The weights are summed in 64 bits, and the floor of 1 keeps the divisions below from
    // dividing by zero when every weight is 0.
    totalWeight = static_cast<float>(std::max<int64_t>(sum, 1));
  }
  std::vector<PackedLootInfo> drops;
  for (const PackFormat& element : packFormats) {
    if (notzero && element.Value < 1) continue;
    const LootFormat& format = element.LootFormat;
    if (!format.IsPack) {
      std::shared_ptr<const ILootBaseEntry> entry = lootConfig[format.ID];
      if (!entry) continue;
      PackedLootInfo drop = PackedLootInfo::FromLoot(entry, element, isRandom, totalWeight);
      if (notzero && drop.MaxCount() < 1) continue;
      drops.push_back(std::move(drop));
      continue;
    }
    std::shared_ptr<const LootPackEntry> pack = PackOf(lootConfig, format.ID);
    if (!pack) continue;
    for (const auto& [id, d] : notzero ? pack->NackedLoot() : pack->PackedLoot()) {
      float chance = d.OriginalChance();
      int64_t min = d.MinCount(), max = d.MaxCount();
      if (isRandom) {
        // The chance inside the pack is scaled by the chance of picking the pack: 0.5 under weight
        // 3 of a total of 4 gives 0.375. The amounts stay, since the element opens once.
        chance = d.OriginalChance() * static_cast<float>(element.Value) / totalWeight;
      } else {
        // A fixed element repeats, so its range grows and its chance stays: 1-3 with Value 2
        // becomes 2-6.
        min *= element.Value;
        max *= element.Value;
      }
      if (notzero && max < 1) continue;
      // Building a new info derives the chance class again from the scaled chance, and the
      // grouping below tests that class.
      drops.emplace_back(d.LootEntry(), chance, min, max);
    }
  }
  // Certain drops stay as they are; the others merge by loot id in order of first appearance.
  struct Group {
    // min and max start at opposite extremes so that the first drop sets both. A group is created
    // only when a drop is about to join it, so count is at least 1 by the time it divides the sum.
    int32_t id;
    float sum = 0;
    int count = 0;
    int64_t min = INT64_MAX, max = INT64_MIN;
    std::shared_ptr<const ILootBaseEntry> loot;
  };
  std::vector<PackedLootInfo> result;
  std::vector<Group> groups;
  for (const PackedLootInfo& drop : drops) {
    // Certain drops go straight into the result and so come before all merged ones. A loot id that
    // is certain in one place and uncertain in another appears in both forms.
    if (drop.Chance() == LootPackChance::Guaranteed) {
      result.push_back(drop);
      continue;
    }
    // Drops without a loot entry share the group of id 0.
    const int32_t id = drop.LootEntry() ? drop.LootEntry()->ID() : 0;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.id == id; });
    if (group == groups.end()) {
      groups.push_back(Group{.id = id, .loot = drop.LootEntry()});
      // push_back can move the vector's storage, so the iterator has to be taken again.
      group = groups.end() - 1;
    }
    group->sum += drop.OriginalChance();
    ++group->count;
    group->min = std::min(group->min, drop.MinCount());
    group->max = std::max(group->max, drop.MaxCount());
  }
  for (const Group& group : groups) {
    // The merged chance is the mean, not the sum, and the range is the widest: 0.2 for 1-3 and 0.4
    // for 2-5 become 0.3 for 1-5.
    result.emplace_back(group.loot, group.sum / static_cast<float>(group.count), group.min, group.max);
  }
  return result;
}

// Ranges are listed as they come, so a loot id can appear more than once. Plain items are not
// looked up in the config, and Value serves only as a filter under `notzero`.
std::vector<std::tuple<int32_t, int64_t, int64_t>> PackRangeInfo(const ILootConfig& lootConfig,
                                                                 const PackFormats& packs, bool notzero) {
  std::vector<std::tuple<int32_t, int64_t, int64_t>> ranges;
  for (const PackFormat& element : packs) {
    if (notzero && element.Value < 1) continue;
    const LootFormat& format = element.LootFormat;
    const int64_t c = format.Count;
    if (notzero && c < 1) continue;
    if (!format.IsPack) {
      ranges.emplace_back(format.ID, c, format.Limit >= 1 ? format.Limit : c);
      continue;
    }
    std::shared_ptr<const LootPackEntry> pack = PackOf(lootConfig, format.ID);
    if (!pack) continue;
    for (const auto& [id, d] : notzero ? pack->NackedLoot() : pack->PackedLoot()) {
      if (notzero && d.MaxCount() < 1) continue;
      // The range covers all openings of the pack: loot of 1-2 in a pack opened 3 times gives 3-6.
      ranges.emplace_back(id, c * d.MinCount(), c * d.MaxCount());
    }
  }
  return ranges;
}

std::shared_ptr<const ILootBaseEntry> FirstOrDefault(const ILootConfig& lootConfig,
                                                     const PackFormats& packFormats, generic::Quad& count,
                                                     bool notzero) {
  // Cleared first, so that every path that finds nothing leaves 0.
  count = generic::Quad(0);
  for (const PackFormat& element : packFormats) {
    const LootFormat& format = element.LootFormat;
    if (notzero && format.Count < 1 && format.Limit < 1) continue;
    if (format.IsPack) {
      std::shared_ptr<const LootPackEntry> pack = PackOf(lootConfig, format.ID);
      if (!pack) continue;
      for (const auto& [id, d] : notzero ? pack->NackedLoot() : pack->PackedLoot()) {
        if (notzero && d.MinCount() < 1) continue;
        // The midpoint of one opening in whole numbers, so 1 to 4 gives 2; the number of openings
        // is not applied.
        count = generic::Quad((d.MinCount() + d.MaxCount()) / 2);
        return d.LootEntry();
      }
      continue;
    }
    if (std::shared_ptr<const ILootBaseEntry> entry = lootConfig[format.ID]) {
      count = generic::Quad(format.Count);
      return entry;
    }
  }
  return nullptr;
}

// Elements are tried in order. The amount is the lower bound, MinCount for pack loot and Count for
// an item, without applying Value or the number of openings.
std::shared_ptr<const ILootBaseEntry> FindLootEntry(const ILootConfig& lootConfig, const PackFormats& packs,
                                                    LootType type, int64_t& count) {
  count = 0;
  for (const PackFormat& element : packs) {
    const LootFormat& format = element.LootFormat;
    if (format.IsPack) {
      std::shared_ptr<const LootPackEntry> pack = PackOf(lootConfig, format.ID);
      if (!pack) continue;
      for (const auto& [id, d] : pack->NackedLoot()) {
        if (d.LootEntry() && d.LootEntry()->Type() == type) {
          count = d.MinCount();
          return d.LootEntry();
        }
      }
      continue;
    }
    std::shared_ptr<const ILootBaseEntry> entry = lootConfig[format.ID];
    if (entry && entry->Type() == type) {
      count = format.Count;
      return entry;
    }
  }
  return nullptr;
}

// A pack entry can be replaced only if it opens a fixed number of times, holds exactly one loot
// and gives a constant amount; each failed test reports and moves on to the next element. A random
// format is reported and returned unchanged.
PackFormats UnpackLoot(const ILootConfig& config, const PackFormats& packFormats,
                       const std::function<void(const std::string&)>& report) {
  auto tell = [&](const std::string& message) {
    // `report` is empty by default, and calling an empty std::function throws.
    if (report) report(message);
  };
  if (packFormats.IsRandom()) {
    tell("Can not unpack random format");
    return packFormats;
  }
  std::vector<LootFormat> unpacked;
  for (const PackFormat& element : packFormats) {
    const LootFormat& format = element.LootFormat;
    if (!format.IsPack) {
      // Copy scales both ends of the range, so 2-4 with Value 3 becomes 6-12.
      unpacked.push_back(format.Copy(element.Value));
      continue;
    }
    const std::string id = std::to_string(format.ID);
    if (format.Limit > 0) {
      tell("Wrong count for packs count " + id + ", skip");
      continue;
    }
    std::shared_ptr<const LootPackEntry> pack = PackOf(config, format.ID);
    if (!pack) {
      tell("Unknown pack " + id + ", skip");
      continue;
    }
    const PackedLootMap& drops = pack->PackedLoot();
    if (drops.size() != 1) {
      tell("Wrong pack " + id + ", too many contents " + std::to_string(drops.size()) + ", skip");
      continue;
    }
    const PackedLootInfo& drop = drops.begin()->second;
    if (drop.MinCount() != drop.MaxCount()) {
      tell("Wrong loot from pack " + id + ", count is random, skip");
      continue;
    }
    // Value and Count are folded into the amount: 5 per opening, Value 2 and Count 3 give 30.
    // Fixed then sets every Value to 1, so nothing is counted twice.
    unpacked.emplace_back(false, drops.begin()->first, drop.MinCount() * element.Value * format.Count, 0);
  }
  return PackFormats::Fixed(unpacked);
}

std::vector<LootData> Single(const ILootConfig& config, LootType uniqueType, generic::Quad count) {
  const int32_t id = config[uniqueType];
  // A negative id stands for no loot of this type. The count is not tested, so 0 still yields an
  // entry.
  if (id < 0) return {};
  return {LootData(id, count)};
}

LootType Type(const ILootConfig& config, int32_t lootId) {
  std::shared_ptr<const ILootBaseEntry> entry = config[lootId];
  return entry ? entry->Type() : LootType::None;
}

}  // namespace orvik::config::LootConfigExtensions

namespace orvik::config {

// Returns 0 only for equal ids, because ids break ties between equal sort ids; this keeps the
// order stable from run to run. Desc flips the tie-break as well. Comparing instead of subtracting
// avoids overflow.
int LootComparer::Compare(const ILootBaseEntry& x, const ILootBaseEntry& y) const {
  if (x.ID() == y.ID()) return 0;
  int order = x.SortId() < y.SortId() ? -1 : x.SortId() > y.SortId() ? 1 : 0;
  if (order == 0) order = x.ID() < y.ID() ? -1 : 1;
  return Desc ? -order : order;
}

}  // namespace orvik::config

namespace orvik::config::LootExtensions {

bool IsNonUnique(LootType type) { return !IsUnique(type); }
bool IsAdvertisement(LootType type) { return type == LootType::Advertisement; }
bool IsCash(LootType type) { return type == LootType::Cash; }
bool IsHero(LootType type) { return type == LootType::Hero; }
bool IsHeroShard(LootType type) { return type == LootType::HeroShard; }
bool IsExpendable(LootType type) { return type == LootType::Expendable; }
bool IsArtifact(LootType type) { return type == LootType::Artifact; }
bool IsHiddenRarityPoint(LootType type) { return type == LootType::RarityPointHidden; }
bool IsTrash(LootType type) { return type == LootType::Trash; }
bool IsMedal(LootType type) { return type == LootType::PlayerReward || type == LootType::ClanReward; }

// The null test comes first and short-circuits, so Type() is never called on a null item; the
// pointer overloads below follow the same pattern.
bool IsCurrency(const ILootBaseEntry* entry) { return entry != nullptr && IsCurrency(entry->Type()); }
bool IsStoredOnLoot(const ILootBaseEntry* entry) { return entry != nullptr && IsStoredOnLoot(entry->Type()); }
bool IsCurrency(const ILootConfig* lootConfig, int32_t lootID) {
  // The temporary shared_ptr lives until the end of the full expression, so the raw pointer stays
  // valid during the call. An id that resolves to null gives false.
  return lootConfig != nullptr && IsCurrency((*lootConfig)[lootID].get());
}
bool IsCurrency(const ILootConfig* lootConfig, const LootData& data) {
  return IsCurrency(lootConfig, data.Id());
}
bool IsAdvertisement(const ILootBaseEntry* entry) {
  return entry != nullptr && IsAdvertisement(entry->Type());
}
bool IsCash(const ILootBaseEntry* entry) { return entry != nullptr && IsCash(entry->Type()); }
bool IsHero(const ILootBaseEntry* entry) { return entry != nullptr && IsHero(entry->Type()); }
bool IsHeroShard(const ILootBaseEntry* entry) { return entry != nullptr && IsHeroShard(entry->Type()); }
bool IsExpendable(const ILootBaseEntry* entry) { return entry != nullptr && IsExpendable(entry->Type()); }
bool IsArtifact(const ILootBaseEntry* entry) { return entry != nullptr && IsArtifact(entry->Type()); }
bool IsHiddenRarityPoint(const ILootBaseEntry* entry) {
  return entry != nullptr && IsHiddenRarityPoint(entry->Type());
}
bool IsTrash(const ILootBaseEntry* entry) { return entry != nullptr && IsTrash(entry->Type()); }

}  // namespace orvik::config::LootExtensions

// Display orders of loot items (anything with an `Id()` and a `Count()`): by the loot config's sort
// order, or by rarity first. Items the config does not know sort after every known item.
#pragma once

#include <cstdint>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_extensions.h"

namespace orvik::model {

namespace loot_order {

inline int Sign(std::int64_t x, std::int64_t y) { return x < y ? -1 : (x > y ? 1 : 0); }

// Orders the items the config does not know after the known ones, and among themselves by id, so that
// a mixed list still sorts by one consistent order. Gives 0 when both are known, which the caller
// then decides.
template <class T>
bool CompareUnknown(const config::ILootConfig& config, const T& x, const T& y, bool desc, int& result,
                    std::shared_ptr<const config::ILootBaseEntry>& ex,
                    std::shared_ptr<const config::ILootBaseEntry>& ey) {
  ex = x.Id() >= 0 ? config[x.Id()] : nullptr;
  ey = y.Id() >= 0 ? config[y.Id()] : nullptr;
  if (ex != nullptr && ey != nullptr) {
    return false;
  }
  if (ex != nullptr) {
    result = -1;
  } else if (ey != nullptr) {
    result = 1;
  } else {
    result = (desc ? -1 : 1) * Sign(x.Id(), y.Id());
  }
  return true;
}

}  // namespace loot_order

// By sort id, then id, then amount (the larger last); reversed with `desc`.
template <class T>
class LootComparer : public config::LootComparer {
 public:
  LootComparer(const config::ILootConfig* config, bool desc) : config::LootComparer(config, desc) {}

  int Compare(const T& x, const T& y) const {
    if (x.Id() == y.Id()) {
      return 0;
    }
    int result = 0;
    std::shared_ptr<const config::ILootBaseEntry> ex;
    std::shared_ptr<const config::ILootBaseEntry> ey;
    if (loot_order::CompareUnknown(*Config, x, y, Desc, result, ex, ey)) {
      return result;
    }
    const int byEntry = config::LootComparer::Compare(*ex, *ey);
    if (byEntry != 0) {
      return byEntry;
    }
    const int sign = Desc ? -1 : 1;
    if (x.Count() < y.Count()) return -sign;
    if (y.Count() < x.Count()) return sign;
    return 0;
  }
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }
};

// By rarity (the rarest first with `descRarity`), then by the config's sort order.
template <class T>
class LootRarityComparer : public config::LootComparer {
 public:
  LootRarityComparer(const config::ILootConfig* config, bool descRarity, bool desc)
      : config::LootComparer(config, desc), DescRarity(descRarity) {}

  int Compare(const T& x, const T& y) const {
    if (x.Id() == y.Id()) {
      return 0;
    }
    int result = 0;
    std::shared_ptr<const config::ILootBaseEntry> ex;
    std::shared_ptr<const config::ILootBaseEntry> ey;
    if (loot_order::CompareUnknown(*Config, x, y, Desc, result, ex, ey)) {
      return result;
    }
    const int rarity = Config->CompareRarity(x.Id(), y.Id());
    if (rarity != 0) {
      return DescRarity ? -rarity : rarity;
    }
    return config::LootComparer::Compare(*ex, *ey);
  }
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

  bool DescRarity;
};

}  // namespace orvik::model

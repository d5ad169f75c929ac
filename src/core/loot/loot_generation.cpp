/*
 * Walks the loot formats in order and stores their amounts through the issue callback, collecting
 * records for display. A single item is drawn and issued at once, and its record is the callback's
 * own. A pack is drawn content by content: heroes are issued on the spot, while other items get
 * records built here and are stored after the last draw. The stored callback must therefore see
 * the same stock that issue writes to.
 */
#include "core/loot/loot_generation.h"

#include <algorithm>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "generic/collections/ordered_map.h"
#include "model/formulas/clicker_math_helper.h"

namespace orvik::core {
namespace {

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::vector<std::optional<model::LootIssuedData>> GenerateAndIssue(const config::ILootConfig& config,
                                                                   std::span<const config::LootFormat> data,
                                                                   model::LootDraw& draw,
                                                                   const SingleLootIssue& issue,
                                                                   const StoredLootCount& stored) {
  using generic::Quad;
  std::vector<std::optional<model::LootIssuedData>> records;
  auto range = [&draw](std::int32_t min, std::int32_t max) { return draw(min, max); };
  for (const config::LootFormat& format : data) {
    if (!format.IsPack) {
      // A limit below 1 means a fixed count. Otherwise one is added to make the limit itself
      // reachable: a count of 3 with a limit of 5 calls draw(3, 6). The sum is made in 64 bits, so
      // the largest limit does not overflow.
      const Quad amount = format.Limit < 1
                              ? Quad(format.Count)
                              : Quad(draw(Clamp32(format.Count),
                                          Clamp32(static_cast<std::int64_t>(Clamp32(format.Limit)) + 1)));
      // An empty result is pushed too, so each single item has its place in the list.
      records.push_back(issue(config::LootData::Make(format.ID, amount)));
      continue;
    }
    auto pack = config[config::EntryIdentifier<config::LootPackEntry>(format.ID)];
    if (!pack) continue;
    generic::OrderedMap<std::int32_t, Quad> opened;
    for (std::int64_t i = 0; i < format.Count; ++i) {
      const auto contentId = model::clicker_math::GetSingleRandomWeightedValue(pack->Contents(), range);
      auto content = config[contentId];
      if (!content) continue;
      auto entry = config[content->LootID];
      if (!entry) continue;
      const std::int32_t count =
          content->MinCount == content->MaxCount
              ? content->MaxCount
              : draw(content->MinCount, Clamp32(static_cast<std::int64_t>(content->MaxCount) + 1));
      const Quad amount(count);
      // Whether a hero copy unlocks or becomes shards depends on the profile at that moment, so
      // copies are issued one by one and not summed.
      if (entry->Type() == config::LootType::Hero) {
        records.push_back(issue(config::LootData::Make(entry->ID(), amount)));
        continue;
      }
      Quad* total = opened.Find(entry->ID());
      if (!total) total = &opened.Set(entry->ID(), Quad::Zero);
      const Quad previous = *total;
      *total = previous + amount;
      // The store is not written until the pack is done, so earlier draws are added by hand. With
      // 10 in the store, draws of 3 and 2 are shown as 10 to 13 and 13 to 15, and then 5 is issued
      // once.
      model::LootIssuedData record(entry, amount, stored(entry->ID()) + previous, Quad::Zero);
      record.After = record.Before + amount;
      record.Packed = true;
      records.push_back(std::move(record));
    }
    // Each item of the pack is stored once, with what all its draws gave.
    for (const auto& [id, total] : opened) issue(config::LootData::Make(id, total));
  }
  return records;
}

}  // namespace orvik::core

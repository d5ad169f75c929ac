#include "config/bank/bank_item_info.h"

#include <algorithm>

#include "config/loot/loot_extensions.h"

namespace orvik::config::bank_entry_extensions {

bool IsReal(const BankEntry& entry) {
  return entry.LootPrice && LootExtensions::IsCash(entry.LootPrice->Type());
}

bool IsPackedLoot(const BankEntry& entry) {
  if (entry.BankItemType != BankItemType::Packs || entry.Formats.Count() == 0) return false;
  const bool allZero = std::all_of(entry.Formats.begin(), entry.Formats.end(),
                                   [](const PackFormat& format) { return format.LootFormat.Count == 0; });
  return !allZero;
}

bool IsSimpleLoot(const BankEntry& entry) {
  return IsPackedLoot(entry) && entry.Formats.Count() == 1 && !entry.Formats[0].LootFormat.IsPack &&
         entry.LootFromPack.size() == 1;
}

bool IsPacks(const BankEntry& entry) { return IsPackedLoot(entry) && !IsSimpleLoot(entry); }

bool ContainsPacks(const BankEntry& entry) {
  return entry.BankItemType == BankItemType::Packs &&
         std::any_of(entry.Formats.begin(), entry.Formats.end(),
                     [](const PackFormat& format) { return format.LootFormat.IsPack; });
}

bool IsSimpleLootOfType(const BankEntry& entry, LootType type) {
  return IsSimpleLoot(entry) && entry.LootFromPack[0] && entry.LootFromPack[0]->Type() == type;
}

bool IsHero(const BankEntry& entry) {
  return IsSimpleLoot(entry) && entry.LootFromPack[0] &&
         LootExtensions::IsHero(entry.LootFromPack[0]->Type());
}

bool IsBottles(const BankEntry& entry) { return IsSimpleLootOfType(entry, LootType::Bottle); }
bool IsVoidShards(const BankEntry& entry) { return IsSimpleLootOfType(entry, LootType::VoidShard); }
bool IsDoubloons(const BankEntry& entry) { return IsSimpleLootOfType(entry, LootType::Doubloon); }
bool IsArtifact(const BankEntry& entry) { return IsSimpleLootOfType(entry, LootType::Artifact); }

std::pair<std::shared_ptr<const ILootBaseEntry>, int64_t> GetSimpleLootEntry(const BankEntry& entry) {
  if (!IsSimpleLoot(entry)) return {nullptr, 0};
  return {entry.LootFromPack[0], entry.Formats[0].LootFormat.Count};
}

}  // namespace orvik::config::bank_entry_extensions

/*
 * Classifies a bank lot by what its entry holds and finds lots that sell the currency another lot
 * costs. The entry predicates build on each other: IsPackedLoot accepts a pack with something in
 * it, IsSimpleLoot narrows that to a single item, and the named questions then test that item's
 * type or id. IsPacks is what remains of packed loot once simple loot is taken out, so a change to
 * IsSimpleLoot moves lots between the two. The second namespace puts the same questions to a shop
 * lot and answers false when it has no entry.
 */
#include "config/bank/bank_item_info.h"

#include <algorithm>

#include "config/loot/loot_extensions.h"

namespace orvik::config::bank_entry_extensions {

bool IsReal(const BankEntry& entry) {
  // A lot without a loot price is not real money; the null test has to come before the type is
  // read.
  return entry.LootPrice && LootExtensions::IsCash(entry.LootPrice->Type());
}

bool IsPackedLoot(const BankEntry& entry) {
  if (entry.BankItemType != BankItemType::Packs || entry.Formats.Count() == 0) return false;
  // One non-zero element is enough: counts 0 and 3 make packed loot, counts 0 and 0 do not.
  const bool allZero = std::all_of(entry.Formats.begin(), entry.Formats.end(),
                                   [](const PackFormat& format) { return format.LootFormat.Count == 0; });
  return !allZero;
}

bool IsSimpleLoot(const BankEntry& entry) {
  // Formats is the list as configured and LootFromPack the loot objects, and both must hold
  // exactly one element. A single element that is itself a pack fails here and therefore counts as
  // IsPacks. The size test does not prove that LootFromPack[0] is non-null, so callers test the
  // pointer before using it.
  return IsPackedLoot(entry) && entry.Formats.Count() == 1 && !entry.Formats[0].LootFormat.IsPack &&
         entry.LootFromPack.size() == 1;
}

bool IsPacks(const BankEntry& entry) { return IsPackedLoot(entry) && !IsSimpleLoot(entry); }

// Looks at the elements' pack flag but not at their counts, so unlike IsPacks it does not require
// packed loot.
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

bool IsGildPoints(const BankEntry& entry) { return IsSimpleLootOfType(entry, LootType::GildPoint); }

bool IsSiegeGun(const BankEntry& entry) { return IsSimpleLootOfType(entry, LootType::SiegeGun); }

bool IsSimpleLootOfPredicate(const BankEntry& entry,
                             const std::function<bool(const ILootBaseEntry&)>& predicate) {
  // The predicate runs last and receives a reference, so it never has to handle a missing loot.
  return IsSimpleLoot(entry) && entry.LootFromPack[0] && predicate(*entry.LootFromPack[0]);
}

bool IsHorns(const BankEntry& entry) {
  // Matched by loot id and not by type, because the question is about one particular item.
  return IsSimpleLootOfPredicate(entry, [](const ILootBaseEntry& loot) { return loot.ID() == BigHornId; });
}

bool IsHorseshoes(const BankEntry& entry) {
  return IsSimpleLootOfPredicate(entry, [](const ILootBaseEntry& loot) {
    return loot.ID() == GoldenHorseshoe || loot.ID() == AdamantineHorseshoe;
  });
}

// A missing price and a price that is no currency both end in Undefined, before the switch reads
// the type.
BankItemType CurrencyToResultType(const BankEntry& entry) {
  if (!entry.LootPrice || !LootExtensions::IsCurrency(entry.LootPrice.get())) return BankItemType::Undefined;
  switch (entry.LootPrice->Type()) {
    case LootType::Gold:
      return BankItemType::GoldPack;
    case LootType::Soul:
      return BankItemType::SoulsTransfer;
    default:
      return BankItemType::Packs;
  }
}

std::vector<std::shared_ptr<const BankEntry>> GetBankEntriesSellingTheSameCurrency(
    const BankEntry& entry, std::span<const std::shared_ptr<const BankEntry>> entries) {
  const BankItemType type = CurrencyToResultType(entry);
  std::vector<std::shared_ptr<const BankEntry>> selling;
  for (const auto& other : entries) {
    // For gold and souls the kind of lot decides alone; the loot is not compared.
    if (!other || other->BankItemType != type) continue;
    // Pack lots can sell anything, so they must also hold exactly one loot whose id equals that of
    // the price. If the price is loot 12, a pack of loot 12 alone is kept, while a pack of loots
    // 12 and 15 is dropped. Matches keep the order of `entries`.
    if (type == BankItemType::Packs &&
        !(other->LootFromPack.size() == 1 && other->LootFromPack[0] && entry.LootPrice &&
          other->LootFromPack[0]->ID() == entry.LootPrice->ID()))
      continue;
    selling.push_back(other);
  }
  return selling;
}

std::pair<std::shared_ptr<const ILootBaseEntry>, int64_t> GetSimpleLootEntry(const BankEntry& entry) {
  if (!IsSimpleLoot(entry)) return {nullptr, 0};
  // The loot comes from LootFromPack and its count from Formats, which pair up because simple loot
  // has one of each. The count is never 0 here, but the loot pointer can still be null.
  return {entry.LootFromPack[0], entry.Formats[0].LootFormat.Count};
}

}  // namespace orvik::config::bank_entry_extensions

namespace orvik::config::bank_info_extensions {

namespace entry = bank_entry_extensions;

// The calls name the entry namespace because an unqualified name here would find the IBankItemInfo
// version. The null test must stay on the left of each &&, since the right side dereferences the
// entry.
bool IsBottles(const IBankItemInfo& info) { return info.Entry() && entry::IsBottles(*info.Entry()); }
bool IsHero(const IBankItemInfo& info) { return info.Entry() && entry::IsHero(*info.Entry()); }
bool IsPacks(const IBankItemInfo& info) { return info.Entry() && entry::IsPacks(*info.Entry()); }
bool IsHorns(const IBankItemInfo& info) { return info.Entry() && entry::IsHorns(*info.Entry()); }
bool IsHorseshoes(const IBankItemInfo& info) { return info.Entry() && entry::IsHorseshoes(*info.Entry()); }
bool IsVoidShards(const IBankItemInfo& info) { return info.Entry() && entry::IsVoidShards(*info.Entry()); }
bool IsDoubloons(const IBankItemInfo& info) { return info.Entry() && entry::IsDoubloons(*info.Entry()); }
bool IsSiegeGun(const IBankItemInfo& info) { return info.Entry() && entry::IsSiegeGun(*info.Entry()); }
bool ContainsPacks(const IBankItemInfo& info) { return info.Entry() && entry::ContainsPacks(*info.Entry()); }
bool IsArtifact(const IBankItemInfo& info) { return info.Entry() && entry::IsArtifact(*info.Entry()); }
bool IsGildPoints(const IBankItemInfo& info) { return info.Entry() && entry::IsGildPoints(*info.Entry()); }
bool IsChest(const IBankItemInfo& info) { return info.Entry() && info.Entry()->IsChest; }
bool IsGold(const IBankItemInfo& info) { return info.Entry() && info.Entry()->IsGold(); }

}  // namespace orvik::config::bank_info_extensions

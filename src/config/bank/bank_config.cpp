/*
 * Builds the shop's lots and VIP levels, then links the lots to loot and heroes. Configure has to
 * come first, because ResolveCrossDependencies walks the lot maps it fills. The product index and
 * the entry list share the lot objects with those maps, so fields resolved later show through all
 * of them. Callers receive the lots as pointers to const; changes are made here through the
 * non-const pointers in the maps.
 */
#include "config/bank/bank_config.h"

#include "config/bank/bank_item_info.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"

namespace orvik::config {

namespace {

// An empty string counts as blank too, since the search then finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

void ReadLots(const ConfigTable& table, bool oldLots,
              generic::OrderedMap<int32_t, std::shared_ptr<BankEntry>>& into) {
  for (const CsvRow& row : table.Rows()) {
    // A row of a retired kind comes back as null, so the pointer is tested before IsEnabled is
    // read.
    auto entry = BankEntry::ParseFromTable(row, table.Header(), BankLotColumns(), oldLots);
    // The move is only a cast until the assignment runs, so entry->Id can still be read for the
    // key.
    if (entry && entry->IsEnabled) into[entry->Id] = std::move(entry);
  }
}

}  // namespace

generic::Steps BankConfig::Configure(bool, ConfigTables tables) {
  bank_detail::Data& data = Building();
  ReadLots(GetTableOrThrowEx(tables, tables::BankConfigTable), false, data.bankEntries);
  ReadLots(GetTableOrThrowEx(tables, tables::BankOldLotsConfigTable), true, data.oldBankEntries);
  const ConfigTable& vip = GetTableOrThrowEx(tables, tables::VipAccountConfigTable);
  for (const CsvRow& row : vip.Rows()) {
    auto entry = VipAccountEntry::ParseFromTable(row, vip.Header(), vip.ValidHeader());
    if (entry->IsEnabled) data.vipAccountEntries[entry->ID] = std::move(entry);
  }
  // Old lots come second, so where both tables name the same product, the index ends up with the
  // old lot.
  for (const auto* lots : {&data.bankEntries, &data.oldBankEntries}) {
    for (const auto& [id, entry] : *lots) {
      // Lots without a store product stay out, or they would all share one blank key.
      if (!Blank(entry->Product)) data.products[entry->Product] = entry;
    }
  }
  // Disabled lots were already dropped on reading, and old lots are left out, so FindEntryByType
  // can't return either.
  for (const auto& [id, entry] : data.bankEntries) data.entries.push_back(entry);
  co_return;
}

void BankConfig::ResolveCrossDependencies() {
  bank_detail::Data& data = Resolving();
  for (auto* lots : {&data.bankEntries, &data.oldBankEntries}) {
    for (auto& [id, lot] : *lots) {
      // Clears the derived fields first, so resolving again does not append the pack's loot twice.
      lot->LootFromPack.clear();
      lot->IsChest = false;
      lot->AnimatedIcon.clear();
      if (LootConfig != nullptr) {
        for (const PackedLootInfo& info :
             LootConfigExtensions::PackChanceInfo(*LootConfig, lot->Formats, false))
          lot->LootFromPack.push_back(info.LootEntry());
      }
      if (bank_entry_extensions::IsHero(*lot)) {
        const auto& loot = lot->LootFromPack[0];
        auto hero =
            HeroesConfig != nullptr ? HeroesConfig->GetHeroEntryByLootID(loot->ID(), loot->Type()) : nullptr;
        // Without a heroes config, a matching hero or an avatar, the icon stays empty.
        if (hero && hero->AnimatedAvatar) lot->AnimatedIcon = *hero->AnimatedAvatar;
      } else {
        // Runs only for lots that are not hero lots, so a hero lot keeps IsChest false.
        for (const auto& loot : lot->LootFromPack) {
          if (loot && loot->Type() == LootType::Chest) lot->IsChest = true;
        }
      }
      // BankEntry::IsRealMoney reads this loot's type; without a loot config it is null and the
      // currency id alone decides.
      lot->LootPrice = LootConfig != nullptr ? (*LootConfig)[lot->CurrencyId] : nullptr;
    }
  }
}

std::shared_ptr<const VipAccountEntry> BankConfig::GetVipAccountEntry(int32_t id) const {
  auto found = Live().vipAccountEntries.find(id);
  return found == Live().vipAccountEntries.end() ? nullptr : found->second;
}

std::shared_ptr<const BankEntry> BankConfig::GetEntry(int32_t id) const {
  if (const auto* lot = Live().bankEntries.Find(id)) return *lot;
  if (const auto* lot = Live().oldBankEntries.Find(id)) return *lot;
  return nullptr;
}

std::shared_ptr<const BankEntry> BankConfig::FindEntryByProductID(const std::string& productId) const {
  const auto* found = Live().products.Find(productId);
  return found == nullptr ? nullptr : *found;
}

std::shared_ptr<const BankEntry> BankConfig::FindEntryByType(BankItemType type) const {
  for (const auto& entry : Live().entries) {
    if (entry->BankItemType == type) return entry;
  }
  return nullptr;
}

// Covers current and old lots alike, one for each distinct product id.
std::vector<std::shared_ptr<const BankEntry>> BankConfig::Products() const {
  std::vector<std::shared_ptr<const BankEntry>> lots;
  for (const auto& [id, entry] : Live().products) lots.push_back(entry);
  return lots;
}

}  // namespace orvik::config

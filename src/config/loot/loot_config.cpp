/*
 * Builds the loot lookups from seven tables in an order that matters: items from four of them,
 * then the contents that refer to items, then the packs whose drops are resolved from contents.
 * Items and contents share one catalogue, which the packs' resolver also holds. Configure fills
 * the set being built, ResolveCrossDependencies adds the gate levels to its entries, and the
 * getters read the live set. What they return shares ownership of its entry, so it stays usable
 * after a reload.
 */
#include "config/loot/loot_config.h"

#include <algorithm>
#include <climits>

#include "config/definitions/table_kinds.h"
#include "config/enumerations/enum_rules.h"
#include "config/loot/eviction_config.h"
#include "config/tables/unique_keys.h"
#include "generic/routines/instructions.h"

namespace orvik::config {
namespace {

using loot_detail::LootCatalogue;
using loot_detail::LootLookups;

// Every enabled row of a loot item table, read by `parse`, handed to `add`.
template <class Entry, class Add>
void ParseLootRows(const ConfigTable& table, const Add& add) {
  for (const CsvRow& row : table.Rows()) {
    auto entry = std::make_shared<Entry>(Entry::Parse(row, table.Header()));
    if (entry->IsEnabled) add(std::move(entry));
  }
}

// Uses the aliasing form of shared_ptr: the result points at a member but counts references on the
// whole entry, so holding the part keeps its owner alive.
template <class T, class E>
std::shared_ptr<const T> Part(const std::shared_ptr<E>& owner, const T& part) {
  return std::shared_ptr<const T>(owner, &part);
}

// The table of exactly that kind, since chests, tickets and summons extend the loot item kind; else
// the first that extends it.
const ConfigTable& TableOf(const BaseConfigurable& config, const ConfigTables& tables,
                           const TableDefinition& kind) {
  // Definitions are compared by address, so `kind` has to be the same global object that the table
  // was made with.
  for (const ConfigTable* table : tables) {
    if (table != nullptr && &table->Definition() == &kind) return *table;
  }
  return config.GetTableOrThrowEx(tables, kind);
}

}  // namespace

LootConfig::LootConfig()
    : _placeholder(std::make_shared<const LootDescriptionData>("", "LOOT_LVL_RESTR", "currency_pack",
                                                               "UI_loot_secret", "UI_loot_secret", 0)) {}

generic::Steps LootConfig::Configure(bool wait, ConfigTables tables) {
  LootLookups& data = Building();
  // Starting afresh also gives a new catalogue, so packs from an earlier load that hold the old
  // one are not disturbed.
  data = LootLookups();
  LootCatalogue& catalogue = *data.catalogue;

  ParseLootRows<LootConfigEntry>(TableOf(*this, tables, tables::LootConfigTable),
                                 [&](std::shared_ptr<LootConfigEntry> entry) {
                                   const int32_t id = entry->ID();
                                   AddUnique(catalogue.loot, id, std::move(entry));
                                 });
  ParseLootRows<ChestConfigEntry>(TableOf(*this, tables, tables::ChestConfigTable),
                                  [&](std::shared_ptr<ChestConfigEntry> chest) {
                                    const int32_t id = chest->ID();
                                    // The chest is passed as a copy of the pointer because it is
                                    // moved into the catalogue next; both maps then share one
                                    // object.
                                    AddUnique(data.chests, id, chest);
                                    // A chest replaces a loot item of the same id.
                                    catalogue.loot[id] = std::move(chest);
                                  });
  if (wait) co_yield generic::NextFrame();

  ParseLootRows<LootConfigEntry>(TableOf(*this, tables, tables::SiegeBossSummonConfigTable),
                                 [&](std::shared_ptr<LootConfigEntry> entry) {
                                   const int32_t id = entry->ID();
                                   AddUnique(catalogue.loot, id, std::move(entry));
                                 });
  ParseLootRows<InappTicketEntry>(TableOf(*this, tables, tables::InappTicketsTable),
                                  [&](std::shared_ptr<InappTicketEntry> ticket) {
                                    const int32_t id = ticket->ID();
                                    AddUnique(data.tickets, id, ticket);
                                    // Like a chest, a ticket takes the place of an item with the
                                    // same id, and one object serves both maps.
                                    catalogue.loot[id] = std::move(ticket);
                                  });
  // Runs once all four item tables are in, so a replaced item is judged by its final entry. If
  // several items have the same unique type, the last one visited is kept.
  for (const auto& [id, entry] : catalogue.loot) {
    const LootType type = entry->Base.Type();
    if (LootExtensions::IsUnique(type)) data.uniques[type] = id;
    if (type == LootType::SiegeBossSummon) data.bossSiegeSummons.push_back(id);
    if (type == LootType::LabyrinthBossSummon) data.labyrinthSummons.push_back(id);
  }
  // Sorting makes both lists ascend by id, whatever order the catalogue is walked in.
  std::sort(data.bossSiegeSummons.begin(), data.bossSiegeSummons.end());
  std::sort(data.labyrinthSummons.begin(), data.labyrinthSummons.end());

  const ConfigTable& contents = TableOf(*this, tables, tables::LootContentConfigTable);
  for (const CsvRow& row : contents.Rows()) {
    auto content = std::make_shared<const LootContentEntry>(
        LootContentEntry::Parse(row, contents.Header(), contents.ValidHeader()));
    // Contents of unknown loot are dropped.
    if (!content->IsEnabled || !catalogue.loot.contains(content->LootID)) continue;
    AddUnique(catalogue.contents, content->ID.Value, std::move(content));
  }
  if (wait) co_yield generic::NextFrame();

  // Packs hold the catalogue, not the config, so that their drops outlive a reload.
  std::shared_ptr<const LootCatalogue> held = data.catalogue;
  // The shared pointer is captured by value and `this` is not captured, so a pack can resolve its
  // drops without the config.
  PackedLootResolver resolver = [held](const LootPackContents& packContents) {
    return ResolvePackedLoot(*held, packContents);
  };
  const ConfigTable& lootPacks = TableOf(*this, tables, tables::LootPacksConfigTable);
  // Both tables feed one map, so loot packs and bank packs draw on the same range of ids.
  for (const ConfigTable* table : {&lootPacks, &TableOf(*this, tables, tables::BankPacksConfigTable)}) {
    for (const CsvRow& row : table->Rows()) {
      auto pack = std::make_shared<const LootPackEntry>(
          LootPackEntry::Parse(row, table->Header(), lootPacks.ValidHeader(), resolver));
      if (pack->IsEnabled) AddUnique(data.packs, pack->ID.Value, std::move(pack));
    }
  }
}

// Works in two passes because each drop needs the total weight of all known contents. Unknown
// contents are left out of that total: known weights 30, 70 and 100 beside an unknown 50 give 200,
// not 250.
PackedLootMap LootConfig::ResolvePackedLoot(const LootCatalogue& catalogue,
                                            const LootPackContents& contents) {
  std::vector<std::pair<const LootContentEntry*, int32_t>> known;
  float totalWeight = 0;
  for (const auto& [id, weight] : contents) {
    auto found = catalogue.contents.find(id.Value);
    if (found == catalogue.contents.end()) continue;
    known.emplace_back(found->second.get(), weight);
    totalWeight += static_cast<float>(weight);
  }
  PackedLootMap drops;
  for (const auto& [content, weight] : known) {
    // One drop stands for each item. The first content of an item creates it from the full `known`
    // list, so further contents of that item need no drop of their own.
    if (drops.contains(content->LootID)) continue;
    // Contents are kept only for known loot, so every group has its item.
    auto loot = catalogue.loot.find(content->LootID);
    if (loot == catalogue.loot.end()) continue;
    drops.emplace(content->LootID,
                  PackedLootInfo::FromContents(Part(loot->second, loot->second->Base), totalWeight, known));
  }
  return drops;
}

// Needs the items from Configure and, when an eviction config is set, its gates as well. Chests
// and tickets get their level here too, since their maps share the catalogue's objects.
void LootConfig::ResolveCrossDependencies() {
  for (auto& [id, entry] : Resolving().catalogue->loot) {
    entry->E = EvictionConfig != nullptr ? EvictionConfig->Get(id) : -1;
  }
}

std::shared_ptr<const LootConfigEntry> LootConfig::GetEntry(int32_t lootId) const {
  const auto& loot = Live().catalogue->loot;
  auto found = loot.find(lootId);
  return found == loot.end() ? nullptr : found->second;
}

// Null for an unknown id, so callers must check before they use the result.
std::shared_ptr<const ILootBaseEntry> LootConfig::operator[](int32_t lootId) const {
  std::shared_ptr<const LootConfigEntry> entry = GetEntry(lootId);
  return entry ? Part(entry, entry->Base) : nullptr;
}

// Gives the id of the item that has this unique type, or -1 when no loaded item has it.
int32_t LootConfig::operator[](LootType type) const {
  auto found = Live().uniques.find(type);
  return found == Live().uniques.end() ? -1 : found->second;
}

std::shared_ptr<const LootContentEntry> LootConfig::operator[](EntryIdentifier<LootContentEntry> id) const {
  const auto& contents = Live().catalogue->contents;
  auto found = contents.find(id.Value);
  return found == contents.end() ? nullptr : found->second;
}

std::shared_ptr<const LootPackEntry> LootConfig::operator[](EntryIdentifier<LootPackEntry> id) const {
  // Packs from the tables are searched first, so they hide a server pack with the same id.
  if (auto found = Live().packs.find(id.Value); found != Live().packs.end()) return found->second;
  if (auto found = Live().serverPacks.find(id.Value); found != Live().serverPacks.end()) return found->second;
  return nullptr;
}

std::shared_ptr<const ILootDescriptionEntry> LootConfig::GetDescription(int32_t lootId, int32_t level) const {
  std::shared_ptr<const LootConfigEntry> entry = GetEntry(lootId);
  // With gate 10, level 9 gets the placeholder and level 10 the real texts. Gate -1 holds back no
  // level from 0 up.
  if (!entry || level < entry->E) return _placeholder;
  return Part(entry, entry->Description);
}

// Searches the tickets alone, so the id of an ordinary loot item gives null here even though
// GetEntry finds it.
std::shared_ptr<const IInappTicketData> LootConfig::GetInappTicket(int32_t id) const {
  auto found = Live().tickets.find(id);
  return found == Live().tickets.end() ? nullptr : found->second;
}

// Finds only items that came from the chest table; other loot ids give null.
std::shared_ptr<const ILootChestData> LootConfig::GetChest(int32_t id) const {
  auto found = Live().chests.find(id);
  return found == Live().chests.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const ILootBaseEntry>> LootConfig::GetLootForRandomCraft() const {
  std::vector<std::shared_ptr<const ILootBaseEntry>> items;
  for (const auto& [id, entry] : Live().catalogue->loot) {
    // Rarity must be exactly 10; Trash items of higher or lower rarity are left out.
    if (!entry->IsHidden() && entry->Base.Type() == LootType::Trash && entry->Description.RarityID() == 10) {
      items.push_back(Part(entry, entry->Base));
    }
  }
  return items;
}

std::vector<std::shared_ptr<const ILootBaseEntry>> LootConfig::GetBaseLoot() const {
  std::vector<std::shared_ptr<const ILootBaseEntry>> items;
  for (const auto& [id, entry] : Live().catalogue->loot) {
    if (!entry->IsHidden()) items.push_back(Part(entry, entry->Base));
  }
  return items;
}

int LootConfig::CompareRarity(int32_t x, int32_t y) const {
  std::shared_ptr<const LootConfigEntry> a = GetEntry(x);
  std::shared_ptr<const LootConfigEntry> b = GetEntry(y);
  // An unknown id on either side gives -1, so the result is an ordering only among known ids.
  if (!a || !b) return -1;
  const int32_t ra = a->Description.RarityID();
  const int32_t rb = b->Description.RarityID();
  return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// The list holds shared pointers, so its tickets outlive a later reload.
std::vector<std::shared_ptr<const InappTicketEntry>> LootConfig::GetInappTickets() const {
  std::vector<std::shared_ptr<const InappTicketEntry>> tickets;
  for (const auto& [id, ticket] : Live().tickets) tickets.push_back(ticket);
  return tickets;
}

}  // namespace orvik::config

/*
 * Builds the hero roster from its tables and answers lookups on it. Configure fills a fresh Roster
 * through Building(), with the derived indexes (sorted rarities, loot id to hero, highest star and
 * blessing) made in the same pass as the entries they point to. ResolveCrossDependencies then lets
 * the hero abilities complete the heroes in the roster given by Resolving(). The getters read only
 * Live(), so they depend on the staging of the base class to see a finished roster.
 */
#include "config/heroes/heroes_config.h"

#include <algorithm>
#include <stdexcept>

#include "config/abilities/hero_abilities_config.h"
#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/unique_keys.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

using heroes_detail::Roster;

// Turns a missing key into null, so callers need no iterator check of their own.
template <class Entry>
std::shared_ptr<const Entry> FindIn(const std::map<int32_t, std::shared_ptr<const Entry>>& map, int32_t key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// Fills the hero map first and the side indexes from the same object. The entry is shared, not
// copied, so what is later added to a hero also shows through pvpHero and allHeroes.
void ReadHeroes(Roster& data, const ConfigTable& table) {
  for (const CsvRow& row : table.Rows()) {
    auto hero = std::make_shared<HeroConfigEntry>(
        HeroConfigEntry::ParseFromTable(row, table.Header(), table.ValidHeader()));
    AddUnique(data.heroes, hero->ID, hero);
    // With several ClickDamage heroes the last row wins.
    if (hero->Type == HeroType::ClickDamage) data.pvpHero = hero;
    // An id of 0 means the hero has no such item and is kept out of the index. If two heroes name
    // the same item, the later row replaces the earlier one.
    if (hero->HeroLootID != 0) data.lootIDToHero[hero->HeroLootID] = hero->ID;
    if (hero->ShardLootID != 0) data.lootShardIDToHero[hero->ShardLootID] = hero->ID;
    // All three conditions must hold: a disabled hero, one of another type, or one worth 0 points
    // is left out of the recyclable set.
    if (hero->IsEnabled && hero->Type == HeroType::DPS && hero->RecyclePoints > 0) {
      data.possibleRecycled.insert(hero->ID);
    }
    if (hero->Type == HeroType::NPC) data.npc.insert(hero->ID);
  }
  for (const auto& [id, hero] : data.heroes) {
    if (hero->IsEnabled) data.allHeroes.push_back(hero);
  }
  // The sort is stable, so heroes with equal sort ids keep the order in which the hero map lists
  // them.
  std::ranges::stable_sort(data.allHeroes,
                           [](const auto& a, const auto& b) { return a->SortID < b->SortID; });
}

// Finds its columns by name in the header itself instead of going through an entry parser. A row
// can add a bonus, a price or both to the roster.
void ReadBlessings(Roster& data, const ConfigTable& table) {
  const auto header = table.Header();
  auto column = [&](std::string_view name) {
    auto found = std::find(header.begin(), header.end(), name);
    // -1 marks a column the table does not have; the reads below then use a default instead of a
    // cell.
    return found == header.end() ? -1 : static_cast<int>(found - header.begin());
  };
  const int idColumn = column("id");
  const int lootColumn = column("loot");
  const int bonusColumn = column("bonus");
  for (const CsvRow& row : table.Rows()) {
    auto cell = [&](int index) -> std::string_view {
      // A row shorter than the header yields empty text for the missing cells rather than reading
      // past its end.
      return index >= 0 && static_cast<size_t>(index) < row.size() ? std::string_view(row[index])
                                                                   : std::string_view();
    };
    const int32_t id = idColumn >= 0 ? generic::parse::ToInt(cell(idColumn)) : 0;
    std::optional<std::vector<LootFormat>> loot =
        lootColumn >= 0 ? LootFormat::ParseListFromString(cell(lootColumn)) : std::nullopt;
    const double bonus = bonusColumn >= 0 ? generic::parse::ToDouble(cell(bonusColumn)) : 0;
    // Level 0 and rows without a price get a bonus but no price. With rows 0, 1 and 2, of which 1
    // and 2 are priced, caps holds three levels and blessings two, so the highest blessing is 2.
    if (id > 0 && loot) AddUnique(data.blessings, id, std::move(*loot));
    AddUnique(data.caps, id, bonus);
  }
  // A table without any priced level has no blessings to reach, rather than failing the whole run.
  data.maxHeroBlessing = data.blessings.empty() ? 0 : data.blessings.rbegin()->first;
}

}  // namespace

generic::Steps HeroesConfig::Configure(bool, ConfigTables tables) {
  Roster& data = Building();
  // Starts from an empty roster, because the steps below append to lists and sets; without the
  // reset a second run would mix old rows with new ones.
  data = Roster();
  ReadHeroes(data, GetTableOrThrowEx(tables, tables::HeroesConfigTable));

  const ConfigTable& rarities = GetTableOrThrowEx(tables, tables::HeroRarityConfigTable);
  for (const CsvRow& row : rarities.Rows()) {
    auto rarity = std::make_shared<const HeroRarityEntry>(
        HeroRarityEntry::ParseFromTable(row, rarities.Header(), rarities.ValidHeader()));
    AddUnique(data.rarities, rarity->ID, rarity);
    data.sortedRarities.push_back(rarity->ID);
  }
  // File order need not be id order, and the next, previous and index lookups take their steps
  // from this sorted list.
  std::sort(data.sortedRarities.begin(), data.sortedRarities.end());

  const ConfigTable& stars = GetTableOrThrowEx(tables, tables::HeroStarsConfigTable);
  for (const CsvRow& row : stars.Rows()) {
    auto star = std::make_shared<const HeroStarsEntry>(
        HeroStarsEntry::ParseFromTable(row, stars.Header(), stars.ValidHeader()));
    // Table order does not matter: star rows 3, 5, 4 leave 5 as the highest.
    if (!data.maxStar || star->ID > data.maxStar->ID) data.maxStar = star;
    AddUnique(data.stars, star->ID, star);
  }

  const ConfigTable& upgrades = GetTableOrThrowEx(tables, tables::HeroStarsUpgradeConfigTable);
  for (const CsvRow& row : upgrades.Rows()) {
    auto upgrade = std::make_shared<const HeroStarsUpgradeEntry>(
        HeroStarsUpgradeEntry::ParseFromTable(row, upgrades.Header(), upgrades.ValidHeader()));
    // Two-level key: the star pack first, then the star count reached. The same count may
    // therefore appear in several packs.
    AddUnique(data.starUpgrades[upgrade->StarsID], upgrade->Level, upgrade);
  }

  const ConfigTable& revives = GetTableOrThrowEx(tables, tables::ReviveConfigTable);
  for (const CsvRow& row : revives.Rows()) {
    data.revives.push_back(ReviveEntry::ParseFromTable(row, revives.Header(), revives.ValidHeader()));
  }
  // Descending, so rows of 1, 24 and 8 hours are served as 24, 8, 1.
  std::ranges::stable_sort(data.revives,
                           [](const ReviveEntry& a, const ReviveEntry& b) { return a.Hours > b.Hours; });

  ReadBlessings(data, GetTableOrThrowEx(tables, tables::HeroBlessingConfigTable));

  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  // Stands when the constants have no data or no "valor_max" key.
  data.maxHeroValor = 10;
  if (const auto* values = constants.Data()) {
    if (auto found = values->find("valor_max"); found != values->end()) {
      data.maxHeroValor = generic::parse::ToInt(found->second);
    }
  }
  co_return;
}

void HeroesConfig::ResolveCrossDependencies() {
  // Without the hero abilities the heroes stay as parsed, with their ability ids but no linked
  // abilities.
  if (HeroAbilitiesConfig == nullptr) return;
  for (const auto& [id, hero] : Resolving().heroes) HeroAbilitiesConfig->ResolveHero(hero.get());
}

std::vector<int32_t> HeroesConfig::RarityIDs() const {
  std::vector<int32_t> ids;
  for (const auto& [id, rarity] : Live().rarities) ids.push_back(id);
  return ids;
}

// Finds disabled heroes too, since only the GetAllHeroes list filters on IsEnabled.
std::shared_ptr<const HeroConfigEntry> HeroesConfig::GetHeroEntry(int32_t id) const {
  const auto* found = Live().heroes.Find(id);
  return found == nullptr ? nullptr : *found;
}

// Two steps: item id to hero id, then hero id to entry. An unknown item gives null.
std::shared_ptr<const HeroConfigEntry> HeroesConfig::GetHeroEntryByLootID(int32_t lootID,
                                                                          LootType type) const {
  const auto& map = type == LootType::Hero ? Live().lootIDToHero : Live().lootShardIDToHero;
  auto found = map.find(lootID);
  return found == map.end() ? nullptr : GetHeroEntry(found->second);
}

// Steps by sorted position, not by id plus one: with rarities 1, 2 and 4, the one after 2 is 4.
// Both the last rarity and an unknown id give null.
std::shared_ptr<const HeroRarityEntry> HeroesConfig::GetNextRarityEntry(int32_t currentRarityID) const {
  const auto& sorted = Live().sortedRarities;
  auto found = std::find(sorted.begin(), sorted.end(), currentRarityID);
  if (found == sorted.end() || found + 1 == sorted.end()) return nullptr;
  // Dereferenced without a check because Configure puts each id of the sorted list into the rarity
  // map as well.
  return *Live().rarities.Find(*(found + 1));
}

std::shared_ptr<const HeroRarityEntry> HeroesConfig::GetPreviousRarityEntry(int32_t currentRarityID) const {
  const auto& sorted = Live().sortedRarities;
  auto found = std::find(sorted.begin(), sorted.end(), currentRarityID);
  if (found == sorted.end()) {
    throw std::out_of_range(
        "Specified argument was out of the range of valid values. (Parameter 'currentRarityID')");
  }
  if (found == sorted.begin()) return nullptr;
  return *Live().rarities.Find(*(found - 1));
}

std::shared_ptr<const HeroRarityEntry> HeroesConfig::GetRarityEntry(int32_t rarityEntryID) const {
  if (const auto* found = Live().rarities.Find(rarityEntryID)) return *found;
  if (const auto* fallback = Live().rarities.Find(0)) return *fallback;
  return nullptr;
}

// The position in ascending id order, or -1 for an unknown id. With rarities 1, 2 and 4, rarity 4
// has index 2.
int HeroesConfig::GetRarityIndex(int32_t rarityId) const {
  const auto& sorted = Live().sortedRarities;
  auto found = std::find(sorted.begin(), sorted.end(), rarityId);
  return found == sorted.end() ? -1 : static_cast<int>(found - sorted.begin());
}

std::vector<std::shared_ptr<const HeroRarityEntry>> HeroesConfig::GetAllRarityEntries() const {
  std::vector<std::shared_ptr<const HeroRarityEntry>> entries;
  for (const auto& [id, rarity] : Live().rarities) entries.push_back(rarity);
  return entries;
}

std::shared_ptr<const HeroStarsEntry> HeroesConfig::GetStarEntry(int32_t stars) const {
  return FindIn(Live().stars, stars);
}

// For packs {3, 7} and level 5, pack 7 answers only if pack 3 is unknown or has no upgrade to 5.
// The order of the ids is thus a priority.
std::shared_ptr<const HeroStarsUpgradeEntry> HeroesConfig::GetStarUpgradeEntry(
    const std::vector<int32_t>* starIds, int32_t lvl) const {
  if (starIds == nullptr) return nullptr;
  for (int32_t pack : *starIds) {
    auto found = Live().starUpgrades.find(pack);
    if (found == Live().starUpgrades.end()) continue;
    if (auto upgrade = found->second.find(lvl); upgrade != found->second.end()) return upgrade->second;
  }
  return nullptr;
}

bool HeroesConfig::HasStarUpgrades(int32_t startId) const {
  auto found = Live().starUpgrades.find(startId);
  return found != Live().starUpgrades.end() && !found->second.empty();
}

// Asks only the hero's first star pack, while GetStarUpgradeEntry goes on to the later ones. An
// unknown hero or one without packs gives false.
bool HeroesConfig::HeroHasStarUpgrades(int32_t heroConfigId) const {
  std::shared_ptr<const HeroConfigEntry> hero = GetHeroEntry(heroConfigId);
  return hero && !hero->Stars.empty() && HasStarUpgrades(hero->Stars.front());
}

// The pointer leads into the live roster's own map, not to a copy, so it must not outlive that
// roster.
const std::vector<LootFormat>* HeroesConfig::GetBlessing(int32_t cap) const {
  auto found = Live().blessings.find(cap);
  return found == Live().blessings.end() ? nullptr : &found->second;
}

}  // namespace orvik::config

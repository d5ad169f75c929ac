/*
 * Loads the royal hunt's tables into maps and answers questions by lair, experience and level.
 * Configure reads lairs, experience steps, constants, defenders and rewards in turn, and a
 * repeated row key makes AddOnce throw. The experience map ascends by key, which Exp2Level and
 * Exp2Upgrade rely on for their upper_bound searches. Level2Tree and Level2Reward start from a
 * lair's id list and look for the listed row with the wanted level.
 */
#include "config/royal_hunt/royal_hunt_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_format.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

template <class Map, class Value>
void AddOnce(Map& map, std::int32_t key, Value value) {
  if (!map.emplace(key, std::move(value)).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(key));
  }
}

// A reward row read from its last column to its first, so that a disabled row ends before its loot
// is read: (id, level, reward), with no reward for a disabled row.
std::tuple<std::int32_t, std::int32_t, std::optional<PackFormats>> ReadReward(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  std::int32_t id = 0;
  std::int32_t level = 0;
  std::optional<PackFormats> packs;
  // Counts down without passing below zero: five columns give 4, 3, 2, 1, 0, and an empty header
  // gives no pass.
  for (size_t i = header.size(); i-- > 0;) {
    // The cases below test the column's place in the expected header, not in the file. Unknown
    // columns are skipped before the length check, so a row may end before one.
    const int k = ConfigValidationExtensions::TakeIndex(validHeader, header[i]);
    if (k < 0) continue;
    if (i >= row.size())
      throw std::out_of_range("The lair reward row ends before column '" + header[i] + "'");
    const std::string_view cell = row[i];
    switch (k) {
      case 0:
        id = parse::ToInt(cell);
        break;
      case 1:
        level = parse::ToInt(cell);
        break;
      case 2: {
        std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
        // Empty packs still count as a reward; the row is dropped only when no loot was read at
        // all.
        packs = list ? PackFormats::Fixed(*list) : PackFormats();
        break;
      }
      case 4:
        if (!parse::ToBoolFromInt(cell)) return {0, 0, std::nullopt};
        break;
      default:
        break;
    }
  }
  return {id, level, std::move(packs)};
}

// The pointer leads into the table's own map; null covers both a table without data and an absent
// key.
const std::string* Constant(const ConstantsConfigTable& table, const char* key) {
  const auto* values = table.Data();
  if (values == nullptr) return nullptr;
  const auto found = values->find(key);
  return found == values->end() ? nullptr : &found->second;
}

// A missing key and a stored 0 look the same here, so code that must tell them apart asks Constant
// first.
std::int32_t IntOr0(const ConstantsConfigTable& table, const char* key) {
  const std::string* value = Constant(table, key);
  return value == nullptr ? 0 : parse::ToInt(*value);
}

bool Switch(const ConstantsConfigTable& table, const char* key) {
  const std::string* value = Constant(table, key);
  return value != nullptr && generic::try_parse::ToInt(*value) == 1;
}

}  // namespace

generic::Steps RoyalHuntConfig::Configure(bool, ConfigTables tables) {
  royal_hunt_detail::Data& data = Building();

  const ConfigTable& lairs = GetTableOrThrowEx(tables, tables::LairsConfigTable);
  for (const CsvRow& row : lairs.Rows()) {
    auto lair = LairConfigEntry::ParseFromTable(row, lairs.Header(), lairs.ValidHeader());
    AddOnce(data.lairs, lair->ID, std::move(lair));
  }
  for (const auto& [id, lair] : data.lairs) data.lairList.push_back(lair);

  const ConfigTable& economy = GetTableOrThrowEx(tables, tables::LairsEconomyConfigTable);
  for (const CsvRow& row : economy.Rows()) {
    const auto [exp, level] = LairEconomyEntry::ParseFromTable(row, economy.Header(), economy.ValidHeader());
    AddOnce(data.upgrades, exp, level);
  }
  if (data.upgrades.empty()) throw std::invalid_argument("The lair experience table has no rows");
  // The highest level is searched for, so levels need not rise with experience.
  for (const auto& [exp, level] : data.upgrades) data.maxLevel = std::max(data.maxLevel, level);

  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  data.lairSendTimeout = IntOr0(constants, LairSendTimeoutKey);
  // Both constants have to be present; otherwise the currency gets no entry and GetCost returns
  // null for it, instead of a price built from zeros.
  if (Constant(constants, VoidsUpgradeKey) && Constant(constants, VoidsStepKey)) {
    data.costs.emplace(LootType::VoidShard,
                       LairUpgradeEntry(LootType::VoidShard, IntOr0(constants, VoidsUpgradeKey),
                                        IntOr0(constants, VoidsStepKey)));
  }
  if (Constant(constants, BottleUpgradeKey) && Constant(constants, BottleStepKey)) {
    data.costs.emplace(LootType::Bottle,
                       LairUpgradeEntry(LootType::Bottle, IntOr0(constants, BottleUpgradeKey),
                                        IntOr0(constants, BottleStepKey)));
  }
  data.canDestroyLair = Switch(constants, DestroyEnabledKey);
  data.canSpeedUpSquads = Switch(constants, SpeedUpEnabledKey);
  data.portalEnabled = Switch(constants, PortalEnabledKey);
  data.portalCost = IntOr0(constants, PortalCostKey);

  const ConfigTable& trees = GetTableOrThrowEx(tables, tables::LairsTreesConfigTable);
  for (const CsvRow& row : trees.Rows()) {
    const auto [id, level, hero] = LairTreeEntry::ParseFromTable(row, trees.Header(), trees.ValidHeader());
    AddOnce(data.trees, id, std::make_pair(level, hero));
  }

  const ConfigTable& rewards = GetTableOrThrowEx(tables, tables::LairsRewardsConfigTable);
  for (const CsvRow& row : rewards.Rows()) {
    auto [id, level, packs] = ReadReward(row, rewards.Header(), rewards.ValidHeader());
    // Disabled rows arrive without packs and are left out, so their ids never count as repeats.
    if (packs) AddOnce(data.rewards, id, std::make_pair(level, std::move(*packs)));
  }
  co_return;
}

std::shared_ptr<const LairConfigEntry> RoyalHuntConfig::GetLair(std::int32_t id) const {
  const auto found = Live().lairs.find(id);
  return found == Live().lairs.end() ? nullptr : found->second;
}

std::int32_t RoyalHuntConfig::Exp2Level(std::int32_t exp) const {
  const auto& upgrades = Live().upgrades;
  if (upgrades.empty()) return 0;
  // Below the first step the level is one less than that step's: if level 1 starts at 100,
  // experience 50 gives 0.
  if (exp < upgrades.begin()->first) return upgrades.begin()->second - 1;
  // With steps 0, 100 and 250 for levels 1, 2 and 3, experience 120 finds 250, steps back to 100
  // and gives 2. Exactly 100 gives 2 as well.
  return std::prev(upgrades.upper_bound(exp))->second;
}

// Gives the bounds of the current step: with steps 0, 100 and 250, experience 120 gives (100,
// 250). From 250 on there is no next step, so both values are 250.
std::pair<std::int32_t, std::int32_t> RoyalHuntConfig::Exp2Upgrade(std::int32_t exp) const {
  const auto& upgrades = Live().upgrades;
  if (upgrades.empty() || exp < upgrades.begin()->first) return {0, 0};
  const auto next = upgrades.upper_bound(exp);
  if (next == upgrades.end()) return {upgrades.rbegin()->first, upgrades.rbegin()->first};
  return {std::prev(next)->first, next->first};
}

const LairUpgradeEntry* RoyalHuntConfig::GetCost(LootType type) const {
  const auto found = Live().costs.find(type);
  return found == Live().costs.end() ? nullptr : &found->second;
}

std::int32_t RoyalHuntConfig::Level2Tree(std::int32_t id, std::int32_t level) const {
  const auto lair = GetLair(id);
  if (!lair || !lair->Trees) return 0;
  for (std::int32_t tree : *lair->Trees) {
    const auto found = Live().trees.find(tree);
    // Each tree row covers one level: with row 7 for level 1 and row 8 for level 2, level 2 takes
    // row 8. The first match in the lair's order wins, and a listed id without a row is passed
    // over.
    if (found != Live().trees.end() && found->second.first == level) return found->second.second;
  }
  return 0;
}

// The reference leads into the stored rewards or to what Empty() returns, not into the local lair,
// so it stays valid after that pointer is released.
const PackFormats& RoyalHuntConfig::Level2Reward(std::int32_t id, std::int32_t level) const {
  const auto lair = GetLair(id);
  if (!lair || !lair->Rewards) return PackFormats::Empty();
  for (std::int32_t reward : *lair->Rewards) {
    const auto found = Live().rewards.find(reward);
    if (found != Live().rewards.end() && found->second.first == level) return found->second.second;
  }
  return PackFormats::Empty();
}

}  // namespace orvik::config

/*
 * Loads the daily-bonus rewards and finds them by id. Configure picks the rewards table, has each
 * row parsed by column number, and stores the enabled ones in the staged data. GetRewardEntry
 * reads the live data instead.
 */
#include "config/quests/daily_bonuses_config.h"

#include <stdexcept>

#include "config/definitions/table_kinds.h"
#include "config/tables/unique_keys.h"
#include "generic/text/parsing.h"

namespace orvik::config {

std::shared_ptr<const DailyBonusRewardEntry> DailyBonusRewardEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<DailyBonusRewardEntry>();
  // The switch depends on the column numbers, so a change in the order of the declared columns has
  // to be matched here. Column 6 and those above 9 reach the default branch and are not stored.
  ForEachDeclaredCell(row, header, validHeader, [&](int column, std::string_view cell) {
    switch (column) {
      case 0:
        entry->ID = generic::parse::ToInt(cell);
        break;
      case 1:
        entry->NameID = cell;
        break;
      case 2:
        entry->DescriptionID = cell;
        break;
      case 3:
        entry->IconID = cell;
        break;
      case 4:
        // Assigning the view copies its characters, so the entry does not depend on the row's
        // lifetime.
        entry->FrameID = cell;
        break;
      case 5:
        entry->FrameColor = generic::parse::ToInt(cell);
        break;
      case 7:
        entry->IsLocked = generic::parse::ToBoolFromInt(cell);
        break;
      case 8:
        entry->IsHidden = generic::parse::ToBoolFromInt(cell);
        break;
      case 9:
        entry->IsEnabled = generic::parse::ToBoolFromInt(cell);
        break;
      default:
        break;  // the pack is the server's
    }
  });
  return entry;
}

generic::Steps DailyBonusesConfig::Configure(bool, ConfigTables tables) {
  daily_bonuses_detail::Data& data = Building();
  // Starting from empty data keeps entries left in the staging object from clashing with the same
  // ids in AddUnique.
  data = daily_bonuses_detail::Data();
  const ConfigTable* rewards = nullptr;
  // Null tables are skipped, and the first table of the right kind wins.
  for (const ConfigTable* table : tables) {
    if (table != nullptr && table->Definition().Is(tables::DailyBonusesRewardsConfigTable)) {
      rewards = table;
      break;
    }
  }
  if (rewards == nullptr) throw std::runtime_error("Can't find daily bonuses rewards table");
  for (const CsvRow& row : rewards->Rows()) {
    auto reward = DailyBonusRewardEntry::ParseFromTable(row, rewards->Header(), rewards->ValidHeader());
    // The enabled test comes before the uniqueness check. A disabled and an enabled row may thus
    // share id 4, but two enabled ones may not.
    if (reward->IsEnabled) AddUnique(data.rewards, static_cast<int32_t>(reward->ID), reward);
  }
  co_return;
}

std::shared_ptr<const DailyBonusRewardEntry> DailyBonusesConfig::GetRewardEntry(int32_t id) const {
  auto found = Live().rewards.find(id);
  return found == Live().rewards.end() ? nullptr : found->second;
}

}  // namespace orvik::config

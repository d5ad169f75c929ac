// One tier of a deck bonus ladder: its group, whether the group must be unlocked first, and the
// condition the deck's cards must meet.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle_engine/bonuses.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct BattlerBonusEntry : LocalizableConfigEntry {
  int32_t Group = 0;
  // Counts only once its group has been unlocked.
  bool Locked = false;
  std::shared_ptr<const battle_engine::ICondition> Condition;
  // What the bonus gives the cards that meet it: a percent added to each named stat ("ATK:10, DEF:5").
  std::vector<std::pair<battle_engine::StatType, int32_t>> Stats;

  // The condition is built from "condition" and its parameters once every cell is read; a word or a
  // parameter that does not parse throws, also on a disabled row.
  static std::shared_ptr<const BattlerBonusEntry> ParseFromTable(const CsvRow& row,
                                                                 std::span<const std::string> header,
                                                                 std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config

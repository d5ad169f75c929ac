// The quest rows: daily tasks and newbie quests, and the point steps of the daily tasks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_format.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct QuestConfigEntry {
  QuestConfigEntry() = default;
  // A quest the config adds itself: enabled, with empty texts.
  QuestConfigEntry(int32_t id, int32_t progress, QuestType type, QuestGroup group)
      : Id(id), Type(type), Group(group), Progress(progress), IsEnabled(true) {}

  int32_t Id = 0;
  // May hold a "{0}" placeholder, filled with the text of ParamD1.
  std::string DescriptionId;
  std::string IconId;
  QuestType Type = QuestType::Undefined;
  QuestGroup Group = QuestGroup::Special;
  std::optional<LootFormat> Loot;
  // The target.
  int32_t Progress = 0;
  std::string Param1;
  std::string Param2;
  std::string Param3;
  std::string ParamD1;
  // Param1 as an integer, or 0.
  int32_t IntParam1 = 0;
  bool IsEnabled = false;
  // The level from which a cave hint is offered.
  int32_t MinLevel = 0;

  // Cells by exact column name; other columns are passed over.
  static QuestConfigEntry Parse(const CsvRow& row, std::span<const std::string> header);
};

// A point step of the daily tasks.
struct QuestScoreEntry {
  int32_t Score = 0;
  std::string IconId;
  std::optional<LootFormat> Loot;

  static QuestScoreEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                        std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config

// One difficulty variant of a rating boss: the step it belongs to, its hit points, defences and costs,
// and the monster whose look it borrows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/tables/config_table.h"
#include "config/tables/entries.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

struct MobEntry;

struct RatingBossEntry : BaseConfigEntry {
  int32_t ID = 0;
  bool IsEnabled = false;
  int32_t SettingId = 0;
  int32_t MobId = 0;
  std::string IconId;
  double HealthMultiplier = 0;
  // The lower bound of the boss's hit points.
  generic::Quad Health;
  int32_t Armor = 0;
  // A fraction; the table gives per cent.
  double Dodge = 0;
  int32_t ButtonPosition = 0;
  int32_t Level = 0;
  // Magic bottles to start a fight; 0 or less is free.
  int64_t BottlesCost = 0;
  int32_t Points = 0;
  int32_t Power = 0;
  // The variant's rank within its step, 0 the easiest; set by the config.
  int32_t DifficultyGrade = 0;
  // Linked by the config once the monsters are configured.
  std::shared_ptr<const MobEntry> MobEntry;

  static constexpr size_t kCells = 15;
  // Cells by place; nothing for a row of fewer than 15 cells.
  static std::optional<RatingBossEntry> ParseRow(const CsvRow& row);
};

}  // namespace orvik::config

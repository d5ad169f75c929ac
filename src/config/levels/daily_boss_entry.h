// One daily boss level: its setting, boss, icon and strength.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "config/tables/entries.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

struct DailyBossEntry final : ClickerConfigEntry {
  DailyBossEntry() = default;
  // An entry for a level beyond the table: another's boss with its own id and hit points, neither
  // enabled nor hidden.
  DailyBossEntry(int32_t configId, generic::Quad hp, const DailyBossEntry& another)
      : SettingID(another.SettingID),
        BossID(another.BossID),
        IconID(another.IconID),
        BossHP(hp),
        BossArmor(another.BossArmor),
        BossPower(another.BossPower) {
    ID = configId;
  }

  int32_t SettingID = 0;
  int32_t BossID = 0;
  std::string IconID;
  generic::Quad BossHP;
  int32_t BossArmor = 0;
  int32_t BossPower = 0;

  // Columns are matched by name; a number cell that does not parse throws.
  static std::shared_ptr<const DailyBossEntry> ParseFromTable(const CsvRow& row,
                                                              std::span<const std::string> header,
                                                              std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config

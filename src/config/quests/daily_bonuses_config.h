// The look of the daily-bonus rewards: frame, colour and whether a reward shows locked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "config/tables/configurable.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct DailyBonusRewardEntry : LocalizableConfigEntry {
  std::string FrameID;
  int32_t FrameColor = 0;
  bool IsLocked = false;

  static std::shared_ptr<const DailyBonusRewardEntry> ParseFromTable(const CsvRow& row,
                                                                     std::span<const std::string> header,
                                                                     std::span<const ColumnRule> validHeader);
};

class IDailyBonusesConfig {
 public:
  virtual ~IDailyBonusesConfig() = default;
  // Enabled rewards only; null for an unknown id.
  virtual std::shared_ptr<const DailyBonusRewardEntry> GetRewardEntry(int32_t id) const = 0;
};

namespace daily_bonuses_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const DailyBonusRewardEntry>> rewards;
};
}  // namespace daily_bonuses_detail

class DailyBonusesConfig final : public StagedConfigurable<daily_bonuses_detail::Data>,
                                 public IDailyBonusesConfig {
 public:
  // Fails without the rewards table, or on two enabled rewards with one id.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  std::shared_ptr<const DailyBonusRewardEntry> GetRewardEntry(int32_t id) const override;
};

}  // namespace orvik::config

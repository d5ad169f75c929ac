// The daily bosses by config id: the table's cycle of bosses, repeated with ever stronger hit points
// for ids beyond it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "config/levels/daily_boss_entry.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IDailyBossesConfig {
 public:
  virtual ~IDailyBossesConfig() = default;
  // Null, with a report, for an id that is not a positive multiple of 10 or has no boss of its cycle.
  virtual std::shared_ptr<const DailyBossEntry> GetEntry(int32_t configId) const = 0;
};

namespace daily_bosses_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const DailyBossEntry>> entries;
  // Bosses made on demand, kept until the next pass; the server's requests ask for them at once.
  mutable std::mutex madeLock;
  mutable std::map<int32_t, std::shared_ptr<const DailyBossEntry>> made;
};
}  // namespace daily_bosses_detail

class DailyBossesConfig final : public StagedConfigurable<daily_bosses_detail::Data>,
                                public IDailyBossesConfig {
 public:
  // The first id of the cycle, and its length in bosses.
  static constexpr int32_t kCycleStart = 3890;
  static constexpr int32_t kCycleBosses = 42;

  // Where a bad id is reported; the error log when unset.
  std::function<void(std::string_view)> OnReport;

  generic::Steps Configure(bool wait, ConfigTables tables) override;
  std::shared_ptr<const DailyBossEntry> GetEntry(int32_t configId) const override;

 private:
  void Report(std::string_view message) const;
};

}  // namespace orvik::config

// The day's boss as its popups show it: the server's record, its config row and the mob it is.
#pragma once

#include <memory>

#include "model/records/server_records.h"

namespace orvik::config {
struct DailyBossEntry;
struct MobEntry;
}  // namespace orvik::config

namespace orvik::model {

struct DailyBossInfo {
  DailyBossData Data;
  std::shared_ptr<const config::DailyBossEntry> Entry;
  std::shared_ptr<const config::MobEntry> Mob;
};

}  // namespace orvik::model

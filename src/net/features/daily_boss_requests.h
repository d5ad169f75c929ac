// Requests of the daily boss: the day's boss, the start of a fight, its win or loss, and the purchase
// of a new boss; each returns its task unsent, and every reply is read as the player's boss record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/records/server_records.h"
#include "net/requests/request_task.h"

namespace orvik::net::daily_boss_requests {

// POST "daily_boss/track", without parameters.
std::shared_ptr<HashTask<model::DailyBossData>> GetDailyBoss();
// POST "daily_boss/start" with "config_id".
std::shared_ptr<HashTask<model::DailyBossData>> StartFightWithDailyBoss(std::int32_t configId);
// POST "daily_boss/win" with "config_id".
std::shared_ptr<HashTask<model::DailyBossData>> WinFightWithDailyBoss(std::int32_t configId);
// POST "daily_boss/lose" with "config_id" and the lost heroes' ids as "heroes_loss", empty or not.
std::shared_ptr<HashTask<model::DailyBossData>> LoseFightWithDailyBoss(
    std::int32_t configId, const std::vector<std::int32_t>& killedHeroes);
// POST "daily_boss/purchase" with "config_id"; synchronises the mail deletions first.
std::shared_ptr<HashTask<model::DailyBossData>> PurchaseDailyBoss(std::int32_t configId);

}  // namespace orvik::net::daily_boss_requests

// The daily boss on the server: each realm day one boss and one free fight, a win paying a hidden
// rarity point, a loss taking heroes out of play, and a new boss bought with magic bottles once the
// free fight is spent.
#pragma once

#include <string>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::daily_boss {

// Magic bottles for a new boss once the day's free fight is spent.
inline constexpr std::int32_t kPurchaseCost = 50;

// The player's record for today, {"config_id", "cost", "created_at", "state", "killed_today"}; a new
// day brings a new boss first.
generic::Json DailyBossJson(RouteContext& context, const std::string& account);

void InstallDailyBossRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::daily_boss

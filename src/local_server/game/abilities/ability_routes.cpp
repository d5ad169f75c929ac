// The player's timed abilities: each activation starts its timers on the server's clock, a cooldown
// reduction moves another's end earlier, and the ascension multiplier is kept and answered.
#include <algorithm>
#include <cmath>

#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "generic/time/clock.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game {

using config::AbilityType;
using generic::Json;

namespace {

constexpr double kMaxAntientBonus = 1e50;

bool Locked(RouteContext& context, const std::string& account, AbilityType type) {
  auto [heroId, level] = GameData::Of(context).HeroAbilities().FindHero(type);
  if (heroId == 0) return false;
  auto hero = LoadHero(context, account, heroId);
  return !hero || !hero->IsActiveAndNotShared() || hero->Level < level;
}

void StoreTimers(RouteContext& context, const std::string& account, AbilityType type,
                 generic::DateTime created, generic::DateTime expires) {
  context.db
      .Prepare(
          "INSERT INTO game_abilities (account_uid, type, created_at, expires_at) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (account_uid, type) DO UPDATE SET created_at = excluded.created_at,"
          " expires_at = excluded.expires_at")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(type))
      .Bind(3, created.Ticks())
      .Bind(4, expires.Ticks())
      .Run();
}

Json Activate(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  auto type = static_cast<AbilityType>(PathId(request, 0, 1, 1000));
  Json body = ObjectBody(request);
  const auto& abilities = GameData::Of(context).Abilities();
  auto entry = abilities.GetEntry(type);
  if (!entry || type == AbilityType::Ascension) Refuse(400, "Unknown ability");
  if (Locked(context, call.accountUid, type)) Refuse(409, "The ability is locked");
  bool doubled = ReadCount(body, "doubled", 0, 1, 0) == 1;
  generic::DateTime now = context.clock.UtcNow();
  Json reply = Json::MakeObject();
  if (type == AbilityType::CooldownReduction) {
    if (body.Contains("cid")) {
      auto target = static_cast<AbilityType>(ReadCount(body, "cid", 1, 1000));
      auto found = context.db.Prepare(
          "SELECT created_at, expires_at FROM game_abilities WHERE account_uid = ? AND type = ?");
      found.Bind(1, call.accountUid).Bind(2, static_cast<std::int64_t>(target));
      if (found.Step()) {
        generic::DateTime created(found.Int(0));
        generic::DateTime expires(found.Int(1));
        StoreTimers(context, call.accountUid, target, created,
                    std::max(created, expires - generic::TimeSpan::FromSeconds(
                                                    static_cast<float>(entry->EffectValue))));
      }
    }
  } else if (type == AbilityType::DpsMultTillAscension) {
    double bonus = std::max(AntientBonus(context, call.accountUid), 1.0) * entry->EffectValue;
    if (doubled) bonus *= entry->EffectValue;
    if (!std::isfinite(bonus) || bonus > kMaxAntientBonus) bonus = kMaxAntientBonus;
    SetAntientBonus(context, call.accountUid, bonus);
    reply.Set("antient_bonus", bonus);
  }
  StoreTimers(context, call.accountUid, type, now, now + generic::TimeSpan::FromSeconds(entry->Cooldown));
  return reply;
}

}  // namespace

void InstallAbilityRoutes(GameRoutes& routes) {
  routes.Add("POST", "/api/clicker/abilities/(\\d+)/activate", Access::Session, Activate);
}

}  // namespace orvik::local_server::game

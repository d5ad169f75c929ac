// The player's timed abilities: each activation starts its timers on the server's clock, a cooldown
// reduction moves another's end earlier, and the ascension multiplier is kept and answered.
#include <algorithm>
#include <cmath>

#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "generic/time/clock.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/artifacts/artifact_data.h"

namespace orvik::local_server::game {

using config::AbilityType;
using generic::Json;

namespace {

constexpr double kMaxAntientBonus = 1e50;

// How far the player's stored artifacts shorten every ability's cooldown, as the game multiplies their
// reductions: each is one less its value times its level, and one that leaves nothing or less is left out.
double CooldownMultiplier(RouteContext& context, const std::string& account) {
  const auto& artifacts = GameData::Of(context).Artifacts();
  float product = 1;
  for (const model::ArtifactData& artifact : OwnedArtifacts(context, account)) {
    const auto entry = artifacts.GetArtifactEntry(artifact.ID);
    if (entry == nullptr || entry->EffectType != config::ArtifactEffectType::AbilitiesCooldownReduction)
      continue;
    const float left = 1.0F - static_cast<float>(artifact.Level) * static_cast<float>(entry->EffectValue);
    if (left > 0) product *= left;
  }
  return product;
}

struct Timers {
  generic::DateTime created;
  generic::DateTime expires;
};

std::optional<Timers> LoadTimers(RouteContext& context, const std::string& account, AbilityType type) {
  auto found = context.db.Prepare(
      "SELECT created_at, expires_at FROM game_abilities WHERE account_uid = ? AND type = ?");
  found.Bind(1, account).Bind(2, static_cast<std::int64_t>(type));
  if (!found.Step()) return std::nullopt;
  return Timers{generic::DateTime(found.Int(0)), generic::DateTime(found.Int(1))};
}

// An ability is taken again only once its cooldown has run: the table's cooldown from its last activation,
// shortened by the stored artifacts and by the cooldown reductions that moved its stored end earlier. The
// activation's request may have come late through a slow or retried connection, and the next one on
// time, so the cooldown may seem short by the time a report may take to arrive; a bought reset clears it.
void RequireCooledDown(RouteContext& context, const std::string& account, const config::AbilityEntry& entry,
                       generic::DateTime now) {
  const std::optional<Timers> timers = LoadTimers(context, account, entry.Type);
  if (!timers) return;
  const double cooldown = std::max(0.0, static_cast<double>(entry.Cooldown));
  const double reduced = std::max(
      0.0, (timers->created + generic::TimeSpan::FromSeconds(cooldown) - timers->expires).TotalSeconds());
  const double wait = cooldown * CooldownMultiplier(context, account) - reduced - fights::kReportSeconds;
  if (wait > 0 && now < timers->created + generic::TimeSpan::FromSeconds(wait))
    Refuse(409, "The ability is cooling down");
}

// The doubling ability doubles the next activation after it, and only that one: a claim of a doubled
// activation stands when the player took the doubling after every other ability.
bool DoublingWaits(RouteContext& context, const std::string& account) {
  const std::optional<Timers> doubling = LoadTimers(context, account, AbilityType::DoubleEffect);
  if (!doubling) return false;
  auto later = context.db.Prepare(
      "SELECT 1 FROM game_abilities WHERE account_uid = ? AND type NOT IN (?, ?) AND created_at >= ?");
  later.Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(AbilityType::DoubleEffect))
      .Bind(3, static_cast<std::int64_t>(AbilityType::Ascension))
      .Bind(4, doubling->created.Ticks());
  return !later.Step();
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
  if (AbilityLocked(context, call.accountUid, type)) Refuse(409, "The ability is locked");
  generic::DateTime now = context.clock.UtcNow();
  RequireCooledDown(context, call.accountUid, *entry, now);
  // A doubling claimed with no doubling waiting is taken as the single activation it is.
  const bool doubled = ReadCount(body, "doubled", 0, 1, 0) == 1 && type != AbilityType::DoubleEffect &&
                       DoublingWaits(context, call.accountUid);
  Json reply = Json::MakeObject();
  if (type == AbilityType::CooldownReduction) {
    if (body.Contains("cid")) {
      auto target = static_cast<AbilityType>(ReadCount(body, "cid", 1, 1000));
      if (const std::optional<Timers> timers = LoadTimers(context, call.accountUid, target)) {
        StoreTimers(context, call.accountUid, target, timers->created,
                    std::max(timers->created, timers->expires - generic::TimeSpan::FromSeconds(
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
  // The abilities' quests count the activations the server takes, not the client's own count.
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::UseClickerSkill, 1,
                        static_cast<std::int32_t>(type));
  return reply;
}

}  // namespace

void InstallAbilityRoutes(GameRoutes& routes) {
  routes.Add("POST", "/api/clicker/abilities/(\\d+)/activate", Access::Session, Activate);
}

}  // namespace orvik::local_server::game

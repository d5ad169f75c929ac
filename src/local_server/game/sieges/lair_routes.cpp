#include "local_server/game/sieges/lair_routes.h"

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/sieges/siege_entries.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/chat/realm_cards.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_battles.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/game/sieges/siege_routes.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "model/players/player_records.h"

namespace orvik::local_server::game::sieges {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

namespace {

constexpr const char* kLairPattern =
    "([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})";
// The upgrade's "currency" names the loot it is paid in: bottles by their loot id, void shards by the
// number the lair's upgrade has always read for them (the shards' loot id is another).
constexpr std::int64_t kBottleCurrency = 10;
constexpr std::int64_t kVoidCurrency = 75;
// A lair's boss stands this long once summoned, and never past the hunt's week.
const TimeSpan kLairBossLife = TimeSpan::FromHours(8);
// Summoning closes an hour before the hunt's week ends.
const TimeSpan kSummonClosesBefore = TimeSpan::FromHours(1);

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

Lair PathLair(const ServerRequest& request, RouteContext& context) {
  std::optional<Lair> lair = FindLair(context, Lowered(request.matches.at(0)));
  if (!lair) NotFound("No such lair");
  return *lair;
}

// The player's membership of the clan that holds the lair; none for anyone else.
std::optional<world::ClanMembership> Holder(RouteContext& context, const GameCall& call, const Lair& lair) {
  std::optional<world::ClanMembership> membership = world::MembershipOf(context, call.accountUid);
  if (!membership || membership->clanId != lair.owner) return std::nullopt;
  return membership;
}

bool Summoner(const world::ClanMembership& membership) {
  return !membership.newbie &&
         (membership.rank == model::ClanRank::Leader || membership.rank == model::ClanRank::Admin);
}

// The start of the realm's day now running.
DateTime DayBegan(RouteContext& context) {
  return world::Calendar::DailyReset(context) - TimeSpan::FromDays(1);
}

bool FedToday(RouteContext& context, const Lair& lair) {
  return lair.fedAt && *lair.fedAt >= DayBegan(context);
}

Json Side(std::int64_t power, std::int64_t total) {
  Json side = Json::MakeObject();
  side.Set("power", power);
  side.Set("total", total);
  return side;
}

// The lairs' timeline: a shield up to the war on the hunt's last day, none while the war is on.
Json Timeline(RouteContext& context) {
  Json shield = Json::MakeObject();
  const DateTime war = LairWarBegins(context);
  if (context.clock.UtcNow() < war) shield.Set("until", backend::TimeText(war));
  return shield;
}

// The lair as the client reads it; what only its holders see (its experience, its boss and that
// boss's siege) goes to the holding clan's members alone.
Json LairJson(RouteContext& context, const Lair& lair, bool holder) {
  const GameData& data = GameData::Of(context);
  const std::int32_t level = LairLevel(context, lair);
  Json json = Json::MakeObject();
  json.Set("id", lair.id);
  json.Set("type", "RoyalHunt::Lair");
  Json owner = realm::ClanJson(context, lair.owner);
  json.Set("owner", owner.IsObject() ? std::move(owner) : Json::MakeObject());
  json.Set("owner_id", lair.owner);
  std::int64_t treePower = 0;
  if (auto tree = data.Battler().TryHeroEntry(data.RoyalHunt().Level2Tree(lair.configId, level)))
    treePower = tree->Power;
  // The parties standing there or on their way, the holders' beside the tree.
  std::int64_t power[2] = {0, treePower}, total[2] = {0, treePower > 0 ? 1 : 0};
  for (const realm::RealmParty& party : realm::PartiesAt(context, lair.id)) {
    const std::size_t side = party.clan == lair.owner ? 1 : 0;
    for (const realm::PartyCard& card : party.cards)
      if (auto entry = data.Battler().TryHeroEntry(card.card.configId))
        power[side] += static_cast<std::int64_t>(entry->Power) * card.card.count;
    ++total[side];
  }
  Json powers = Json::MakeObject();
  powers.Set("attackers", Side(power[0], total[0]));
  powers.Set("defenders", Side(power[1], total[1]));
  json.Set("powers", std::move(powers));
  if (std::optional<realm::RealmEntity> entity = realm::FindEntity(context, lair.id);
      entity && !entity->battleId.empty())
    if (std::optional<Json> battle = realm::BattleStateJson(context, entity->battleId))
      json.Set("battle", std::move(*battle));
  json.Set("realm_id", lair.realmId);
  json.Set("config_id", lair.configId);
  json.Set("level", level);
  json.Set("has_portal", lair.portal);
  if (holder) {
    json.Set("exp", lair.exp);
    if (lair.fedAt) json.Set("exp_last_at", backend::TimeText(*lair.fedAt));
    Json boss = Json::MakeObject();
    boss.Set("config_id", lair.currentBoss);
    if (!lair.siegeId.empty())
      if (std::optional<Siege> siege = LoadSiege(context, lair.siegeId))
        boss.Set("siege", SiegeJson(context, *siege, false));
    json.Set("current_boss", std::move(boss));
  }
  return json;
}

Json LairReply(RouteContext& context, const GameCall& call, const Lair& lair) {
  Json reply = Json::MakeObject();
  reply.Set("lair", LairJson(context, lair, Holder(context, call, lair).has_value()));
  reply.Set("shield", Timeline(context));
  return reply;
}

Json ListRoute(RouteContext& context, const GameCall& call) {
  const std::optional<world::ClanMembership> membership = world::MembershipOf(context, call.accountUid);
  Json list = Json::MakeArray();
  for (const Lair& lair : Lairs(context))
    list.Push(LairJson(context, lair, membership && membership->clanId == lair.owner));
  Json reply = Json::MakeObject();
  reply.Set("lairs", std::move(list));
  reply.Set("shield", Timeline(context));
  return reply;
}

// A Leader or Admin of the holding clan raises the lair's next boss as the clan's siege and joins it.
Json SummonRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Lair lair = PathLair(request, context);
  const std::optional<world::ClanMembership> holder = Holder(context, call, lair);
  if (!holder || !Summoner(*holder)) Forbidden("Only the lair's clan's leader and admins summon its boss");
  const GameData& data = GameData::Of(context);
  auto boss = data.LairSieges().GetBossEntry(lair.currentBoss);
  if (!boss) Forbidden("The lair has no boss left to summon");
  if (!lair.siegeId.empty()) Forbidden("The lair's boss is already under siege");
  if (LairLevel(context, lair) < boss->LairLevel) Forbidden("The lair's level is too low for its boss");
  const DateTime now = context.clock.UtcNow();
  const DateTime weekEnds = world::Calendar::WeeklyReset(context);
  if (now >= weekEnds - kSummonClosesBefore) Forbidden("The hunt's summoning has closed for the week");
  const TimeSpan life = std::min(kLairBossLife, weekEnds - now);
  // The boss is the holding clan's to fight, whichever of its leaders summoned it.
  Siege siege =
      RaiseSiege(context, SiegeKind::Lair, boss->ID, lair.configId, life, true, call.accountUid, lair.owner);
  AddMember(context, siege.id, call.accountUid);
  lair.siegeId = siege.id;
  SaveLair(context, lair);
  chat::PostBossSummoned(context, lair, call.accountUid, boss->ID);
  return LairReply(context, call, lair);
}

// Any member of the holding clan feeds the lair, once a realm day, at the server's own price.
Json UpgradeRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const std::int64_t currency = ReadCount(body, "currency", 1, 1'000'000);
  if (currency != kBottleCurrency && currency != kVoidCurrency)
    Refuse(400, "A lair is fed with bottles or void shards");
  const config::LootType type =
      currency == kBottleCurrency ? config::LootType::Bottle : config::LootType::VoidShard;
  Lair lair = PathLair(request, context);
  const std::optional<world::ClanMembership> holder = Holder(context, call, lair);
  if (!holder) Forbidden("Only the lair's clan feeds it");
  const config::IRoyalHuntConfig& hunt = GameData::Of(context).RoyalHunt();
  const config::LairUpgradeEntry* cost = hunt.GetCost(type);
  if (!cost) Forbidden("The lair takes no such food");
  if (FedToday(context, lair)) Conflict("The lair was fed today");
  const auto [low, high] = hunt.Exp2Upgrade(lair.exp);
  if (low == high) Conflict("The lair has reached its last level");
  SpendItem(context, call.accountUid, UniqueLootId(context, type), cost->Price);
  const std::int32_t before = LairLevel(context, lair);
  const DateTime now = context.clock.UtcNow();
  lair.exp += cost->Step;
  lair.fedAt = now;
  SaveLair(context, lair);
  AddLairLog(context, lair.id,
             {.event = LairEvent::Fed, .user = call.accountUid, .exp = cost->Step, .at = now});
  if (const std::int32_t after = LairLevel(context, lair); after > before)
    AddLairLog(context, lair.id,
               {.event = LairEvent::Levelled, .clan = lair.owner, .level = after, .at = now});
  return LairReply(context, call, lair);
}

// A portal to a lair of another realm, for void shards; every refusal is a 403, as the client reads it.
Json PortalRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Lair lair = PathLair(request, context);
  const config::IRoyalHuntConfig& hunt = GameData::Of(context).RoyalHunt();
  if (!hunt.PortalEnabled()) Forbidden("Portals are closed");
  if (!Holder(context, call, lair)) Forbidden("Only the lair's clan builds its portal");
  // Every player of this server plays in its one realm.
  if (lair.realmId == realm::HomeRealm(context)) Forbidden("A portal leads to a lair of another realm");
  if (lair.portal) Forbidden("The lair has its portal");
  if (FedToday(context, lair)) Forbidden("The lair was fed today");
  const std::int32_t shards = UniqueLootId(context, config::LootType::VoidShard);
  if (ItemAmount(context, call.accountUid, shards) < hunt.PortalCost()) Forbidden("Not enough void shards");
  SpendItem(context, call.accountUid, shards, hunt.PortalCost());
  lair.portal = true;
  SaveLair(context, lair);
  AddLairLog(context, lair.id,
             {.event = LairEvent::PortalBuilt, .clan = lair.owner, .at = context.clock.UtcNow()});
  return LairReply(context, call, lair);
}

// The holding clan's Leader or Admin throws the lair's experience away; not on a day it was fed (409).
Json RuinRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Lair lair = PathLair(request, context);
  if (!GameData::Of(context).RoyalHunt().CanDestroyLair()) Forbidden("Lairs cannot be ruined");
  const std::optional<world::ClanMembership> holder = Holder(context, call, lair);
  if (!holder || !Summoner(*holder)) Forbidden("Only the lair's clan's leader and admins ruin it");
  if (FedToday(context, lair)) Conflict("The lair was fed today");
  if (lair.exp <= 0) Forbidden("The lair has nothing to ruin");
  const std::int32_t level = LairLevel(context, lair);
  lair.exp = 0;
  SaveLair(context, lair);
  AddLairLog(context, lair.id,
             {.event = LairEvent::Ruined, .clan = lair.owner, .level = level, .at = context.clock.UtcNow()});
  return LairReply(context, call, lair);
}

std::string NameOf(RouteContext& context, const std::string& player) {
  Statement known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
  known.Bind(1, player);
  return known.Step() ? known.Text(0) : std::string();
}

// The lair's timeline for its holders, newest first.
Json LogsRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Lair lair = PathLair(request, context);
  if (!Holder(context, call, lair)) Forbidden("Only the lair's clan reads its timeline");
  std::vector<LairLogEntry> entries = LairLogs(context, lair.id);
  std::ranges::reverse(entries);
  Json list = Json::MakeArray();
  for (const LairLogEntry& entry : entries) {
    Json item = Json::MakeObject();
    item.Set("type", LairEventName(entry.event));
    item.Set("created_at", backend::TimeText(entry.at));
    if (entry.event == LairEvent::Fed) {
      Json user = Json::MakeObject();
      user.Set("name", NameOf(context, entry.user));
      user.Set("exp", entry.exp);
      Json upgrades = Json::MakeObject();
      upgrades.Set(entry.user, std::move(user));
      item.Set("upgrades", std::move(upgrades));
    } else if (entry.event != LairEvent::PortalBuilt) {
      item.Set("clan_id", entry.clan);
      Json clan = realm::ClanJson(context, entry.clan);
      item.Set("clan_info", clan.IsObject() ? std::move(clan) : Json::MakeObject());
      item.Set("level", entry.level);
    }
    list.Push(std::move(item));
  }
  Json reply = Json::MakeObject();
  reply.Set("upgrade_logs", std::move(list));
  return reply;
}

}  // namespace

void InstallLairRoutes(GameRoutes& routes) {
  AddLairSchemas(routes);
  const std::string lair = std::string("/api/royal_hunt/lairs/") + kLairPattern;
  routes
      .Add("GET", "/api/royal_hunt/lairs", Access::Session,
           [](const ServerRequest&, RouteContext& context, const GameCall& call) {
             // The lairs' battles are fought up to the clock before their holders are told.
             realm::BringUp(context);
             return ListRoute(context, call);
           })
      .Add("GET", lair, Access::Session,
           [](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             realm::BringUp(context);
             return LairReply(context, call, PathLair(request, context));
           })
      .Add("POST", lair + "/summon_boss", Access::Session, SummonRoute)
      .Add("POST", lair + "/upgrade", Access::Session, UpgradeRoute)
      .Add("POST", lair + "/build_portal", Access::Session, PortalRoute)
      .Add("POST", lair + "/ruin", Access::Session, RuinRoute)
      .Add("GET", lair + "/upgrade_logs", Access::Session, LogsRoute);
}

}  // namespace orvik::local_server::game::sieges

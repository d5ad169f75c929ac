// The clan science routes. A member puts points into a science of its clan with one of the offers its
// seed draws, paid at the server's price; the member then waits out a cooldown, which bottles skip.
// Membership, the offers, prices, points and what is unlocked are all the server's, never the request's.
#include "local_server/game/clans/science_routes.h"

#include <algorithm>
#include <cmath>

#include "config/enumerations/enumerations.h"
#include "config/science/sciences_config.h"
#include "generic/text/parsing.h"
#include "generic/time/clock.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/offers/ad_impression_routes.h"
#include "local_server/game/offers/offer_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "model/formulas/science_upgrades.h"

namespace orvik::local_server::game::clans {

using config::LootType;
using generic::Json;
using model::ScienceUpgrades;

namespace {

// How long a member waits after an upgrade before the next one.
const generic::TimeSpan kUpgradeCooldown = generic::TimeSpan::FromHours(1);

// The caller's clan, which must be the one the address names.
std::string RequireOwnClan(RouteContext& context, const GameCall& call, const std::string& clanId) {
  auto membership = world::MembershipOf(context, call.accountUid);
  if (!membership || membership->clanId != clanId) NotFound("You are not in this clan");
  auto clan = world::FindClan(context, clanId);
  if (!clan || clan->privacy == model::ClanPrivacy::Dead) NotFound("No such clan");
  return clanId;
}

std::int64_t PointsOf(const std::map<std::int32_t, std::int64_t>& points, std::int32_t id) {
  auto found = points.find(id);
  return found == points.end() ? 0 : found->second;
}

bool Complete(const config::ISciencesConfig& sciences, const std::map<std::int32_t, std::int64_t>& points,
              std::int32_t id) {
  auto entry = sciences.GetEntry(id);
  return entry && PointsOf(points, id) >= entry->MaxProgress;
}

// The same rules as the client's: the first tree is open, another opens with its unlock science, and a
// science opens once each science it requires is complete.
bool Unlocked(const config::ISciencesConfig& sciences, const std::map<std::int32_t, std::int64_t>& points,
              std::int32_t treeId, const config::ScienceEntry& entry) {
  const auto& trees = sciences.ScienceTrees();
  if (trees.empty() || trees.begin()->first != treeId) {
    const std::int32_t unlock = sciences.GetTreeUnlockScience(treeId);
    if (unlock == 0 || !Complete(sciences, points, unlock)) return false;
  }
  return std::ranges::all_of(entry.RequiredSciences,
                             [&](std::int32_t id) { return id < 1 || Complete(sciences, points, id); });
}

Json ScienceJson(const config::ScienceEntry& entry, std::int64_t points) {
  Json json = Json::MakeObject();
  json.Set("science_id", entry.ID);
  json.Set("science_points", points);
  json.Set("is_complete", points >= entry.MaxProgress);
  return json;
}

// What every science reply carries of the member and its clan, for the client's reply-key handlers.
void AddMemberKeys(Json& reply, RouteContext& context, const MemberScience& science,
                   const std::string& clanId) {
  reply.Set("user_science", MemberScienceJson(science));
  reply.Set("science_seed", science.seed);
  reply.Set("science_souls_multiplier", kSoulsMultiplier);
  reply.Set("science_modifiers", ScienceModifiersJson(context, clanId));
}

Json List(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string clanId = RequireOwnClan(context, call, request.matches[0]);
  const config::ISciencesConfig& sciences = GameData::Of(context).Sciences();
  std::optional<std::int32_t> treeId;
  if (auto text = request.Query("tree_id")) {
    auto value = WholeInt(*text);
    if (!value) Refuse(400, "The query's tree_id is not a number");
    treeId = *value;
  }
  const auto points = ClanSciences(context, clanId);
  Json list = Json::MakeArray();
  for (const auto& [id, tree] : sciences.ScienceTrees()) {
    if (treeId && id != *treeId) continue;
    for (std::int32_t science : tree->Sciences())
      if (auto entry = sciences.GetEntry(science)) list.Push(ScienceJson(*entry, PointsOf(points, science)));
  }
  Json reply = Json::MakeObject();
  reply.Set("sciences", std::move(list));
  return reply;
}

Json Upgrade(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const std::string clanId = RequireOwnClan(context, call, request.matches[0]);
  const std::int32_t scienceId = PathId(request, 1);
  const GameData& data = GameData::Of(context);
  const config::ISciencesConfig& sciences = data.Sciences();
  auto entry = sciences.GetEntry(scienceId);
  auto tree = entry ? sciences.FindTree(scienceId) : nullptr;
  if (!entry || !tree) NotFound("No such science");
  const auto tier = static_cast<std::size_t>(ReadCount(body, "tier", 0, 2));
  const bool ads = ReadCount(body, "ads", 0, 1, 0) == 1;
  const auto currency = static_cast<std::int32_t>(ReadCount(body, "currency", -1, 1'000'000'000));

  auto points = ClanSciences(context, clanId);
  const std::int64_t held = PointsOf(points, scienceId);
  // The client reads 409 as "already complete" and marks the science so.
  if (held >= entry->MaxProgress) Conflict("The science is complete");
  if (!Unlocked(sciences, points, tree->ID, *entry)) Forbidden("The science is locked");
  MemberScience member = LoadMemberScience(context, call.accountUid);
  if (member.locked) Forbidden("The member's science is cooling down");

  // The offer of the tier, drawn from the member's seed; bottles always stand in for it, as the client
  // offers them for an advertisement it cannot show and for gold or souls the player lacks.
  const auto offer = ScienceUpgrades::Calculate(member.seed, scienceId, ads)[tier];
  if (!offer) Forbidden("The tier has no offer");
  std::optional<LootType> chosen;
  for (LootType type : {*offer, LootType::Bottle}) {
    const std::int32_t id = type == LootType::Advertisement ? -1 : UniqueLootId(context, type);
    if (id == currency) {
      chosen = type;
      break;
    }
  }
  if (!chosen) Refuse(400, "The offer is not paid in that currency");
  const LootType paid = *chosen;
  const generic::Quad price = ScienceUpgrades::GetPrice(*entry, paid, kSoulsMultiplier);
  // The client reads 409 here as "already complete", so a shortage, which the client checks before it
  // asks, is refused with 403.
  try {
    if (paid == LootType::Advertisement) {
      // The advert is one the player watched, whose impression the network reported, and it takes one
      // of the day's adverts that the offers count where the sciences' table shares them.
      if (sciences.ScienceAdsCountsWithOffers()) offers::TakeDaysAdvert(context, call.accountUid);
      offers::SpendWatchedAdvert(context, call.accountUid);
    } else if (paid == LootType::Gold) {
      SpendGold(context, call.accountUid, price);
    } else {
      SpendItem(context, call.accountUid, currency, static_cast<std::int64_t>(price));
    }
  } catch (const RouteError& error) {
    if (error.status == 409) Forbidden("Not enough to pay the upgrade");
    throw;
  }

  // The clan's science points modifier raises what each upgrade brings, halves away from zero.
  const Json modifiers = ScienceModifiersJson(context, clanId);
  const Json* bonus = modifiers.Find("mod_science_points");
  const double m = 1 + static_cast<double>(bonus && bonus->IfInt() ? *bonus->IfInt() : 0) / 100;
  const std::int64_t clanPoints = std::llround(m * ScienceUpgrades::BasePoints[tier]);
  const std::int64_t playerPoints = std::llround(m * ScienceUpgrades::UserPoints[tier]);
  const std::int64_t now = std::min(entry->MaxProgress, held + clanPoints);
  SetClanSciencePoints(context, clanId, scienceId, now);
  // The upgrade that fills the science tells the clan, as the member's line.
  if (now >= entry->MaxProgress) chat::PostClanNews(context, call.accountUid, "sciencecompl", scienceId);
  if (auto clan = world::FindClan(context, clanId); clan && !clan->npc) {
    clan->sciencePoints += now - held;
    world::SaveClan(context, *clan);
  }

  member.points += playerPoints;
  // The member's points count for a weekly rating of science and influence.
  ratings::AddRatingPoints(context, call.accountUid, config::RatingStatType::ScienceAndInfluence,
                           playerPoints);
  member.locked = true;
  member.timerTill = context.clock.UtcNow() + kUpgradeCooldown;
  DrawSeed(context, call.accountUid, member);
  SaveMemberScience(context, call.accountUid, member);
  quests::AdvanceQuests(
      context, call.accountUid,
      {{config::QuestType::UpgradeScience, 1}, {config::QuestType::CollectSciencePoints, playerPoints}});

  Json reply = Json::MakeObject();
  reply.Set("science", ScienceJson(*entry, now));
  AddMemberKeys(reply, context, member, clanId);
  return reply;
}

Json Refresh(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  RequireOwnClan(context, call, request.matches[0]);
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Bottle),
            GameData::Of(context).Sciences().RefreshCost());
  MemberScience member = LoadMemberScience(context, call.accountUid);
  DrawSeed(context, call.accountUid, member);
  SaveMemberScience(context, call.accountUid, member);
  Json reply = Json::MakeObject();
  reply.Set("science_seed", member.seed);
  return reply;
}

Json Skip(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  RequireOwnClan(context, call, request.matches[0]);
  const config::ISciencesConfig& sciences = GameData::Of(context).Sciences();
  MemberScience member = LoadMemberScience(context, call.accountUid);
  if (!member.locked) Conflict("The member's science is not cooling down");
  // The price grows with the skips of the realm's day, as the client counts it.
  const std::int64_t price =
      sciences.CooldownResetPriceBase() + std::int64_t{member.skipped} * sciences.CooldownResetPriceFactor();
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Bottle), price);
  const generic::DateTime now = context.clock.UtcNow();
  member.locked = false;
  member.timerTill = now;
  member.skipped += 1;
  member.skippedAt = now;
  SaveMemberScience(context, call.accountUid, member);
  Json reply = Json::MakeObject();
  reply.Set("user_science", MemberScienceJson(member));
  return reply;
}

}  // namespace

void InstallScienceRoutes(GameRoutes& routes) {
  AddScienceSchemas(routes.Table());
  AddInfluenceSchemas(routes.Table());
  const std::string sciences = "/api/clans/([0-9A-Za-z-]+)/sciences";
  routes.Add("GET", sciences + "/?", Access::Session, List)
      .Add("POST", sciences + "/([0-9]+)/upgrade/?", Access::Session, Upgrade)
      .Add("POST", sciences + "/refresh/?", Access::Session, Refresh)
      .Add("POST", sciences + "/skip/?", Access::Session, Skip);
}

}  // namespace orvik::local_server::game::clans

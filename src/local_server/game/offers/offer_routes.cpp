#include "local_server/game/offers/offer_routes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "config/screening/screening_groups_config.h"
#include "generic/time/clock.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/offers/ad_impression_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/time_warp.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "model/formulas/bank_item_params.h"

namespace orvik::local_server::game::offers {

using config::LootType;
using config::OfferType;
using generic::Json;

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS offline_gold_offers (account_uid TEXT PRIMARY KEY, gold TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS clicker_bonuses (account_uid TEXT NOT NULL, kind INTEGER NOT NULL,
  config_id INTEGER NOT NULL, expires_at INTEGER NOT NULL, PRIMARY KEY (account_uid, kind));
CREATE TABLE IF NOT EXISTS offer_adverts (account_uid TEXT PRIMARY KEY, day INTEGER NOT NULL,
  taken INTEGER NOT NULL);
)SQL";

// The gold the last session start paid for the time away, taken once.
generic::Quad TakeOfflineGold(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare("SELECT gold FROM offline_gold_offers WHERE account_uid = ?");
  row.Bind(1, account);
  if (!row.Step()) return generic::Quad::Zero;
  const generic::Quad gold = generic::Quad::ParseDictionary(generic::ParseJson(row.Text(0)));
  context.db.Prepare("DELETE FROM offline_gold_offers WHERE account_uid = ?").Bind(1, account).Run();
  return gold;
}

std::uint64_t ReadParam(const Json& body, const char* key) {
  if (const auto* value = body[key].IfUInt()) return *value;
  if (const auto* value = body[key].IfInt()) return static_cast<std::uint64_t>(*value);
  Refuse(400, std::string("No ") + key);
}

// A warp offer skips this many hours when its row does not say.
constexpr std::int32_t kDefaultWarpHours = 4;

// The offer "task" and "stat" name in the caller's own session, of the path's kind, made at the
// player's level: the game makes an offer only between its lowest and highest levels.
std::shared_ptr<const config::OfferEntry> RequestedOffer(const ServerRequest& request, const Json& body,
                                                         RouteContext& context, const GameCall& call) {
  std::int32_t type = PathId(request, 0, 0, 1000);
  model::bank_item_params::Params params{ReadParam(body, "task"), ReadParam(body, "stat")};
  PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  auto id = model::bank_item_params::Decode(params, call.sessionId, static_cast<std::int32_t>(player.seed));
  if (!id) Refuse(400, "The offer is not named in this session");
  auto offer = GameData::Of(context).Offers()[*id];
  if (!offer || !offer->IsEnabled) NotFound("No such offer");
  if (static_cast<std::int32_t>(offer->Type) != type) Refuse(400, "The offer is not of this kind");
  if (player.maxReachedLevel < offer->MinLevel || player.maxReachedLevel > offer->MaxLevel)
    Forbidden("The offer is not made at this level");
  return offer;
}

// Bottles are spent here; an offer taken for an advert spends one advert that the player watched and
// whose impression the network reported, where adverts are offered for it.
void Pay(RouteContext& context, const GameCall& call, const Json& body, const config::OfferEntry& offer) {
  const config::ILootConfig& loot = GameData::Of(context).Loot();
  const std::int64_t currency = ReadCount(body, "currency", -1, 1'000'000'000, -1);
  if (currency >= 0 && currency == loot[LootType::Advertisement]) {
    if (offer.AdsPrice <= 0) Forbidden("This offer is not taken for an advert");
    if (offer.Type != OfferType::MultiplyOfflineGold) TakeDaysAdvert(context, call.accountUid);
    SpendWatchedAdvert(context, call.accountUid);
    return;
  }
  if (offer.Price <= 0) Forbidden("This offer is not sold for bottles");
  SpendItem(context, call.accountUid, loot[LootType::Bottle], offer.Price);
}

Json Consume(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  auto offer = RequestedOffer(request, body, context, call);
  switch (offer->Type) {
    case OfferType::TimeWarp: {
      // Paid first: a shortfall refuses the warp before any time passes.
      Pay(context, call, body, *offer);
      const std::int32_t hours = offer->Value > 0 ? offer->Value : kDefaultWarpHours;
      return TimeWarp(context, call.accountUid, hours * 3600.0);
    }
    case OfferType::CooldownsReset:
      Pay(context, call, body, *offer);
      ResetAbilityCooldowns(context, call.accountUid);
      quests::AdvanceQuests(context, call.accountUid, config::QuestType::ResetClickerSkills, 1, 0);
      break;
    case OfferType::MultiplyOfflineGold: {
      // The game issues the same gold again as its own copy; the purse takes it here, once.
      Pay(context, call, body, *offer);
      const generic::Quad held = TakeOfflineGold(context, call.accountUid);
      if (offer->Value > 1 && held > generic::Quad::Zero) {
        PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
        const generic::Quad more = held * generic::Quad(offer->Value - 1);
        player.gold = player.gold + more;
        SavePlayer(context, player);
        achievements::CountGoldEarned(context, call.accountUid, more);
      }
      break;
    }
    case OfferType::DpsBonus:
    case OfferType::GoldBonus: {
      // One bonus of a kind runs at a time: a new one replaces it, for the whole time again. The
      // session start tells the game what still runs.
      Pay(context, call, body, *offer);
      const std::int32_t seconds = std::max(0, GameData::Of(context).Offers().OfferBonusMaxTime());
      context.db
          .Prepare(
              "INSERT INTO clicker_bonuses (account_uid, kind, config_id, expires_at) VALUES (?, ?, ?, ?)"
              " ON CONFLICT (account_uid, kind) DO UPDATE SET config_id = excluded.config_id,"
              " expires_at = excluded.expires_at")
          .Bind(1, call.accountUid)
          .Bind(2, static_cast<std::int64_t>(offer->Type))
          .Bind(3, static_cast<std::int64_t>(offer->ID))
          .Bind(4, context.clock.UtcNow().AddSeconds(seconds).Ticks())
          .Run();
      break;
    }
    case OfferType::GoldPack: {
      // The game issues the gold when the reply comes and never reports it: the purse takes it here.
      Pay(context, call, body, *offer);
      Json reply = Json::MakeObject();
      const generic::Quad share(static_cast<double>(offer->Value) * 0.01);
      reply.Set("gold", bank::PayGoldPack(context, call.accountUid, body, share).ToDict());
      return reply;
    }
    default:
      Refuse(400, "This offer is not bought here");
  }
  return Json::MakeObject();
}

}  // namespace

// The adverts of the realm day that offers were taken for, counted against the day's adverts of the
// player's screening group. The game counts every offer's advert but the one that multiplies the gold
// of the time away, which stays unlimited.
void TakeDaysAdvert(RouteContext& context, const std::string& account) {
  const std::int64_t day = world::Calendar::Day(context);
  auto row = context.db.Prepare("SELECT day, taken FROM offer_adverts WHERE account_uid = ?");
  row.Bind(1, account);
  const std::int64_t taken = row.Step() && row.Int(0) == day ? row.Int(1) : 0;
  const std::int32_t perDay =
      GameData::Of(context).ScreeningGroups().GetAdsPerDay(bank::ScreeningGroup(account));
  if (taken >= perDay) Forbidden("The day's adverts are taken");
  context.db
      .Prepare(
          "INSERT INTO offer_adverts (account_uid, day, taken) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET day = excluded.day, taken = excluded.taken")
      .Bind(1, account)
      .Bind(2, day)
      .Bind(3, taken + 1)
      .Run();
}

void KeepOfflineGold(RouteContext& context, const std::string& account, const generic::Quad& gold) {
  if (gold <= generic::Quad::Zero) {
    context.db.Prepare("DELETE FROM offline_gold_offers WHERE account_uid = ?").Bind(1, account).Run();
    return;
  }
  context.db
      .Prepare(
          "INSERT INTO offline_gold_offers (account_uid, gold) VALUES (?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET gold = excluded.gold")
      .Bind(1, account)
      .Bind(2, generic::WriteJson(gold.ToDict()))
      .Run();
}

Json ClickerBonusesJson(RouteContext& context, const std::string& account) {
  Json list = Json::MakeArray();
  auto rows = context.db.Prepare(
      "SELECT config_id, expires_at FROM clicker_bonuses WHERE account_uid = ? AND expires_at > ?"
      " ORDER BY kind");
  rows.Bind(1, account).Bind(2, context.clock.UtcNow().Ticks());
  while (rows.Step()) {
    Json bonus = Json::MakeObject();
    bonus.Set("config_id", rows.Int(0));
    bonus.Set("expires_at", generic::DateTime(rows.Int(1)).ToString());
    list.Push(std::move(bonus));
  }
  return list;
}

void InstallOfferRoutes(GameRoutes& routes) {
  routes.Table().AddSchema(kSchema);
  routes.Add("POST", "/api/clicker/offers/(\\d+)/consume", Access::Session, Consume);
}

}  // namespace orvik::local_server::game::offers

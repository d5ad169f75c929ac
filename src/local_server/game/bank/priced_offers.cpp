#include "local_server/game/bank/priced_offers.h"

#include <cstdint>
#include <map>
#include <optional>

#include "config/bank/bank_entries.h"
#include "generic/time/clock.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/loot_packs.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"

namespace orvik::local_server::game::bank {

using generic::DateTime;
using generic::Json;

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS bought_offers (account_uid TEXT NOT NULL, offer_id TEXT NOT NULL,
  bought_at INTEGER NOT NULL, PRIMARY KEY (account_uid, offer_id));
)SQL";

// The midwinter chest: what it holds and its price in void shards.
constexpr std::int32_t kMidwinterBottles = 1500;
constexpr std::int32_t kMidwinterVoids = 120;
constexpr std::int32_t kMidwinterDiscount = 40;
// The store products the sword and the trader are sold as; each is a store lot of its own.
constexpr const char* kSwordProduct = "gloomdelver.sword_of_doom";
constexpr const char* kTraderProduct = "gloomdelver.trader_bottles";
constexpr std::int32_t kSwordDiscount = 50;
// The trader's bottles are this much more than the same money bought before.
constexpr std::int32_t kTraderBonus = 20;

struct MidwinterOffer {
  std::string id;
  DateTime end;
};

// The midwinter season running at `now`, which begins on the 20th of December and ends as the 10th
// of January begins, in universal time; none outside it.
std::optional<MidwinterOffer> Midwinter(DateTime now) {
  int year = 0;
  if (now.Month() == 12 && now.Day() >= 20)
    year = now.Year();
  else if (now.Month() == 1 && now.Day() < 10)
    year = now.Year() - 1;
  else
    return std::nullopt;
  return MidwinterOffer{"midwinter_" + std::to_string(year), DateTime(year + 1, 1, 10, 0, 0)};
}

bool Bought(RouteContext& context, const std::string& account, const std::string& offerId) {
  auto row = context.db.Prepare("SELECT 1 FROM bought_offers WHERE account_uid = ? AND offer_id = ?");
  row.Bind(1, account).Bind(2, offerId);
  return row.Step();
}

Json Offer(const char* kind, const std::string& id, DateTime end, Json data) {
  Json offer = Json::MakeObject();
  offer.Set("kind", kind);
  offer.Set("id", id);
  offer.Set("expires_at", end.ToString());
  offer.Set("data", std::move(data));
  return offer;
}

// The loot text of a store lot of bottles; empty for a lot that is not one.
std::string BottlesOf(const config::BankEntry& lot, std::int64_t* count) {
  const config::PackFormats& pack = lot.PackFormats();
  if (!pack.IsSimple() || pack.SimpleCount() <= 0) return {};
  *count = pack.SimpleCount();
  return "L:" + std::to_string(pack.SimpleId()) + ':' + std::to_string(pack.SimpleCount());
}

Json Purchase(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string offerId = request.matches.at(0);
  const auto midwinter = Midwinter(context.clock.UtcNow());
  // Only an offer priced in a game currency is bought here; the others are bought at the store.
  if (!midwinter || midwinter->id != offerId) NotFound("No such offer");
  if (Bought(context, call.accountUid, offerId)) NotFound("The offer has been taken");
  SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::VoidShard), kMidwinterVoids);
  const std::int32_t bottles = UniqueLootId(context, config::LootType::Bottle);
  GrantItem(context, call.accountUid, bottles, kMidwinterBottles);
  context.db.Prepare("INSERT INTO bought_offers (account_uid, offer_id, bought_at) VALUES (?, ?, ?)")
      .Bind(1, call.accountUid)
      .Bind(2, offerId)
      .Bind(3, context.clock.UtcNow().Ticks())
      .Run();
  Json reply = Json::MakeObject();
  reply.Set("loot", PackLootList({{bottles, kMidwinterBottles}}));
  return reply;
}

}  // namespace

void AddPricedOffers(Json& offers, RouteContext& context, const std::string& account) {
  const DateTime now = context.clock.UtcNow();
  if (const auto midwinter = Midwinter(now); midwinter && !Bought(context, account, midwinter->id)) {
    Json data = Json::MakeObject();
    data.Set("loot", "L:" + std::to_string(UniqueLootId(context, config::LootType::Bottle)) + ':' +
                         std::to_string(kMidwinterBottles));
    data.Set("voids", kMidwinterVoids);
    data.Set("discount", kMidwinterDiscount);
    offers.Push(Offer("ny2021", midwinter->id, midwinter->end, std::move(data)));
  }
  std::int64_t count = 0;
  if (const auto sword = StoreLot(context, kSwordProduct)) {
    if (const std::string loot = BottlesOf(*sword, &count); !loot.empty()) {
      Json data = Json::MakeObject();
      data.Set("product_id", kSwordProduct);
      data.Set("loot", loot);
      data.Set("discount", kSwordDiscount);
      offers.Push(Offer("sword_of_doom", "sword_" + std::to_string(world::Calendar::Day(context)),
                        world::Calendar::DailyReset(context), std::move(data)));
    }
  }
  // The trader comes on the realm's Saturday and stays until the week's end.
  const DateTime realmNow = now + generic::TimeSpan::FromHours(world::Calendar::Offset(context));
  const bool weekend =
      realmNow.WeekDay() == generic::DayOfWeek::Saturday || realmNow.WeekDay() == generic::DayOfWeek::Sunday;
  if (const auto trader = StoreLot(context, kTraderProduct); trader && weekend) {
    if (const std::string loot = BottlesOf(*trader, &count); !loot.empty()) {
      Json data = Json::MakeObject();
      data.Set("product_id", kTraderProduct);
      data.Set("loot", loot);
      data.Set("old_bottles", static_cast<std::int64_t>(count * 100 / (100 + kTraderBonus)));
      data.Set("bottles_profit", kTraderBonus);
      offers.Push(Offer("savad_3", "trader_" + std::to_string(world::Calendar::Period(context)),
                        world::Calendar::WeeklyReset(context), std::move(data)));
    }
  }
}

void InstallPricedOfferRoutes(GameRoutes& routes) {
  routes.Table().AddSchema(kSchema);
  routes.Add("POST", "/api/offers/([A-Za-z0-9_]+)/purchase", Access::Session, Purchase);
}

}  // namespace orvik::local_server::game::bank

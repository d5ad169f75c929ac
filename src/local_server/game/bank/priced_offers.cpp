#include "local_server/game/bank/priced_offers.h"

#include <cstdint>
#include <map>
#include <optional>

#include "config/bank/bank_entries.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "generic/time/clock.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "model/time/client_consts.h"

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
constexpr const char* kHornsProduct = "gloomdelver.siege_horns";
constexpr std::int32_t kSwordDiscount = 50;
// The week's ticket chest: bottles claimed with one offer ticket, the store product it stands for.
constexpr const char* kTicketProduct = "gloomdelver.offer_ticket";
constexpr std::int32_t kTicketChestBottles = 1000;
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

// The loot text of a store lot of one item, bottles or horns, and its count; empty for any other lot.
std::string BottlesOf(const config::BankEntry& lot, std::int64_t* count) {
  const config::PackFormats& pack = lot.PackFormats();
  if (!pack.IsSimple() || pack.SimpleCount() <= 0) return {};
  *count = pack.SimpleCount();
  return "L:" + std::to_string(pack.SimpleId()) + ':' + std::to_string(pack.SimpleCount());
}

// The boss siege whose attacks the player has spent and has no big horn to restore: the one of his live
// sieges that ends last. None while he holds a horn, has every attack or fights no siege.
std::optional<sieges::Siege> SiegeShortOfHorns(RouteContext& context, const std::string& account) {
  if (ItemAmount(context, account, model::client_consts::loot::BigHorn.ID) > 0) return std::nullopt;
  const sieges::Refill refill = sieges::LoadRefill(context, account, sieges::SiegeKind::Boss);
  if (refill.attacks >= sieges::RulesOf(sieges::SiegeKind::Boss).maxAttacks) return std::nullopt;
  const DateTime now = context.clock.UtcNow();
  std::optional<sieges::Siege> latest;
  for (const std::string& id : sieges::SiegesOf(context, account, sieges::SiegeKind::Boss)) {
    auto siege = sieges::LoadSiege(context, id);
    if (siege && siege->Alive(now) && (!latest || siege->expiresAt > latest->expiresAt)) latest = siege;
  }
  return latest;
}

// The offer ticket that the store sells as `kTicketProduct`, or none where the content has no such
// ticket or no store lot sells it.
std::shared_ptr<const config::InappTicketEntry> OfferTicket(RouteContext& context) {
  if (!StoreLot(context, kTicketProduct)) return nullptr;
  for (const auto& ticket : GameData::Of(context).Loot().GetInappTickets())
    if (ticket && ticket->InappId() == kTicketProduct) return ticket;
  return nullptr;
}

std::string TicketChestId(RouteContext& context) {
  return "tickets_" + std::to_string(world::Calendar::Period(context));
}

Json GrantBought(RouteContext& context, const std::string& account, const std::string& offerId,
                 std::int32_t lootId, std::int64_t amount) {
  GrantItem(context, account, lootId, amount);
  context.db.Prepare("INSERT INTO bought_offers (account_uid, offer_id, bought_at) VALUES (?, ?, ?)")
      .Bind(1, account)
      .Bind(2, offerId)
      .Bind(3, context.clock.UtcNow().Ticks())
      .Run();
  Json reply = Json::MakeObject();
  reply.Set("loot", PackLootList({{lootId, amount}}));
  return reply;
}

// The week's ticket chest is claimed with a ticket the player holds, once a week.
Json ClaimTicketChest(RouteContext& context, const GameCall& call, const std::string& offerId) {
  const auto ticket = OfferTicket(context);
  if (!ticket || offerId != TicketChestId(context)) NotFound("No such offer");
  if (Bought(context, call.accountUid, offerId)) NotFound("The offer has been taken");
  SpendItem(context, call.accountUid, ticket->ID(), 1);
  return GrantBought(context, call.accountUid, offerId, UniqueLootId(context, config::LootType::Bottle),
                     kTicketChestBottles);
}

Json Purchase(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string offerId = request.matches.at(0);
  if (offerId.starts_with("tickets_")) return ClaimTicketChest(context, call, offerId);
  const auto midwinter = Midwinter(context.clock.UtcNow());
  // Only an offer priced in a game currency is bought here; the others are bought at the store.
  if (!midwinter || midwinter->id != offerId) NotFound("No such offer");
  if (Bought(context, call.accountUid, offerId)) NotFound("The offer has been taken");
  SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::VoidShard), kMidwinterVoids);
  return GrantBought(context, call.accountUid, offerId, UniqueLootId(context, config::LootType::Bottle),
                     kMidwinterBottles);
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
  // The week's ticket chest, claimed with the tickets the player holds or with one bought for it.
  if (const auto ticket = OfferTicket(context); ticket && !Bought(context, account, TicketChestId(context))) {
    Json data = Json::MakeObject();
    data.Set("product_id", kTicketProduct);
    data.Set("loot", "L:" + std::to_string(UniqueLootId(context, config::LootType::Bottle)) + ':' +
                         std::to_string(kTicketChestBottles));
    Json offer =
        Offer("bottles", TicketChestId(context), world::Calendar::WeeklyReset(context), std::move(data));
    offer.Set("ticket_count", ItemAmount(context, account, ticket->ID()));
    offers.Push(std::move(offer));
  }
  // Horns for a boss siege the player fights with his attacks spent, until the siege ends.
  if (const auto horns = StoreLot(context, kHornsProduct)) {
    const auto siege = SiegeShortOfHorns(context, account);
    if (const std::string loot = BottlesOf(*horns, &count); siege && !loot.empty()) {
      Json data = Json::MakeObject();
      data.Set("product_id", kHornsProduct);
      data.Set("loot", loot);
      offers.Push(Offer("cb_horns", "horns_" + siege->id, siege->expiresAt, std::move(data)));
    }
  }
}

void InstallPricedOfferRoutes(GameRoutes& routes) {
  routes.Table().AddSchema(kSchema);
  routes.Add("POST", "/api/offers/([A-Za-z0-9_]+)/purchase", Access::Session, Purchase);
}

}  // namespace orvik::local_server::game::bank

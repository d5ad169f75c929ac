// The auction house's routes. Each first brings the market up to the clock (expiry, the bots'
// trading), then works inside its request's one transaction: a purchase pays, closes the listing
// and posts both letters together, or nothing at all happens.
#include "local_server/game/market/market_routes.h"

#include <charconv>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/market/marketplace_config.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/market/market_store.h"
#include "local_server/game/market/market_traders.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/letter_store.h"
#include "model/formulas/market_fees.h"

namespace orvik::local_server::game::market {

using config::LootType;
using generic::Json;
using generic::TimeSpan;
using model::market_fees::kMaxTotal;

namespace {

constexpr const char* kGuid = "([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})";
constexpr std::int64_t kMaxPage = 50;
constexpr std::size_t kMaxFilters = 500;

// Whether the caller's realm trades: the switch of his own realm's row, which the game reads too.
bool MarketOpen(RouteContext& context) { return realm::CallerRealmRow(context).marketEnabled; }

// Every route of the auction house begins here: a realm whose marketplace is closed answers 421, which
// closes the game's marketplace screen.
void Open(RouteContext& context) {
  if (!MarketOpen(context)) Refuse(421, "The marketplace is closed");
  BringUpMarket(context);
}

// What the market's clock ends leaves letters for a player (his listing expired and returned, bought
// by a trader, his wish filled), so whichever route he calls next brings the market up to the clock
// first when he has a listing or a wish open: with only his mail open, the letters come all the same.
void BringUpLettersOf(RouteContext& context, const std::string& player) {
  static const StatementText kOpen(
      "SELECT EXISTS (SELECT 1 FROM market_lots WHERE seller = ?1 AND state = ?2)"
      " OR EXISTS (SELECT 1 FROM market_wishes WHERE owner = ?1 AND state = ?3)");
  auto open = context.db.Prepare(kOpen);
  open.Bind(1, player)
      .Bind(2, static_cast<std::int64_t>(LotState::Open))
      .Bind(3, static_cast<std::int64_t>(WishState::Open));
  if (!open.Step() || open.Int(0) == 0) return;
  // A closed marketplace trades no more, but what was listed before still comes home when it ends.
  if (MarketOpen(context)) {
    BringUpMarket(context);
  } else {
    ExpireLots(context, context.clock.UtcNow());
  }
}

std::function<void()>& PaymentProbe() {
  static std::function<void()> probe;
  return probe;
}

// A whole number of the query within [min, max]; `fallback` when it is missing.
std::int64_t QueryNumber(const ServerRequest& request, const std::string& name, std::int64_t min,
                         std::int64_t max, std::optional<std::int64_t> fallback) {
  auto text = request.Query(name);
  if (!text) {
    if (fallback) return *fallback;
    Refuse(400, "The query has no " + name);
  }
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < min || value > max)
    Refuse(400, "The query's " + name + " is out of range");
  return value;
}

const config::MarketplaceLootEntry& TradedEntry(RouteContext& context, std::int64_t configId) {
  const auto& loot = GameData::Of(context).Market().Loot();
  auto entry = loot.find(static_cast<std::int32_t>(configId));
  if (entry == loot.end()) Refuse(400, "The item is not traded");
  return entry->second;
}

// Putting up listings and wishes is opened by the maximum level reached and the influence, as the
// marketplace screen gates it.
void RequireTrader(RouteContext& context, const GameCall& call) {
  const config::IMarketConfig& market = GameData::Of(context).Market();
  const std::int64_t level = LoadOrCreatePlayer(context, call.accountUid).maxReachedLevel;
  if (level < market.MinLvl4LotCreation()) Forbidden("Trading is not open yet");
  if (clans::LoadMemberInfluence(context, call.accountUid).points < market.MinInfluence4LotCreation())
    Forbidden("Trading needs more influence");
}

Json LotList(const std::vector<StoredLot>& lots, const std::string& caller) {
  Json list = Json::MakeArray();
  for (const StoredLot& lot : lots) list.Push(LotJson(lot, lot.seller == caller));
  return list;
}

Json Search(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  // The game asks for a page as a negative count: the newest first, going back.
  const std::int64_t count = QueryNumber(request, "count", -kMaxPage, kMaxPage, -20);
  if (count == 0) Refuse(400, "The query's count is zero");
  std::optional<std::int64_t> before;
  if (auto ref = request.Query("ref_event_id")) {
    if (!backend::IsGuid(*ref)) Refuse(400, "The query's ref_event_id is not an id");
    std::optional<StoredLot> anchor = FindLot(context, *ref);
    // Nothing follows a listing the market never had.
    if (!anchor) {
      Json reply = Json::MakeObject();
      reply.Set("lots", Json::MakeArray());
      return reply;
    }
    before = anchor->seq;
  }
  std::vector<std::string> filters = request.QueryAll("filter[]");
  if (filters.size() > kMaxFilters) Refuse(400, "The query names too many items");
  std::set<std::int32_t> ids;
  for (const std::string& text : filters) {
    std::int32_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id < 0)
      Refuse(400, "A filter is not an item id");
    ids.insert(id);
  }
  Json reply = Json::MakeObject();
  reply.Set("lots", LotList(SearchLots(context, std::vector<std::int32_t>(ids.begin(), ids.end()), before,
                                       context.clock.UtcNow(), count < 0 ? -count : count),
                            call.accountUid));
  return reply;
}

Json OwnLots(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  const std::int64_t count = QueryNumber(request, "count", 1, 100, 30);
  Json reply = Json::MakeObject();
  reply.Set("lots", LotList(LotsOf(context, call.accountUid, count), call.accountUid));
  return reply;
}

Json PutUp(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  const config::IMarketConfig& market = GameData::Of(context).Market();
  Json body = ObjectBody(request);
  const config::MarketplaceLootEntry& entry =
      TradedEntry(context, ReadCount(body, "config_id", 0, std::numeric_limits<std::int32_t>::max()));
  const std::int64_t quantity = ReadCount(body, "quantity", 1, std::max(1, market.LotItemsLimit()));
  const std::int64_t price = ReadCount(body, "price", 1, kMaxTotal);
  if (price < entry.MinPrice * quantity) Refuse(400, "The price is below the item's minimum");
  RequireTrader(context, call);
  if (market.PlayerLotLimit() > 0 && CountOpenLots(context, call.accountUid) >= market.PlayerLotLimit())
    Refuse(429, "Too many listings");
  if (entry.BottlesDeposit > 0)
    SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Bottle), entry.BottlesDeposit);
  SpendItem(context, call.accountUid, entry.LootId, quantity);
  StoredLot lot;
  lot.id = backend::NewGuid();
  lot.seller = call.accountUid;
  lot.configId = entry.LootId;
  lot.quantity = quantity;
  lot.price = price;
  lot.deposit = entry.BottlesDeposit;
  lot.comission = model::market_fees::Commission(price, market.Comission());
  lot.createdAt = context.clock.UtcNow();
  lot.expiresAt = lot.createdAt + TimeSpan::FromHours(market.PutUpTime());
  lot = InsertLot(context, lot);
  Json reply = Json::MakeObject();
  reply.Set("lot", LotJson(lot, true));
  return reply;
}

// The caller's own open listing; another's, or one that has closed, is not found.
StoredLot OwnOpenLot(RouteContext& context, const GameCall& call, const std::string& id) {
  std::optional<StoredLot> lot = FindLot(context, id);
  if (!lot || lot->seller != call.accountUid || lot->state != LotState::Open) NotFound("No such listing");
  return *lot;
}

Json TakeOff(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  StoredLot lot = OwnOpenLot(context, call, request.matches.at(0));
  if (!CloseTakenOff(context, lot)) NotFound("No such listing");
  // The goods come back; the deposit stays with the market.
  GrantItem(context, call.accountUid, lot.configId, lot.quantity);
  Json items = Json::MakeObject();
  items.Set(std::to_string(lot.configId), lot.quantity);
  Json reply = Json::MakeObject();
  reply.Set("items", std::move(items));
  return reply;
}

Json Buy(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  std::optional<StoredLot> lot = FindLot(context, request.matches.at(0));
  if (!lot || lot->state != LotState::Open) NotFound("No such listing");
  if (lot->seller == call.accountUid) Forbidden("A listing of one's own cannot be bought");
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Doubloon), lot->price);
  if (PaymentProbe()) PaymentProbe()();
  if (!SettleSale(context, *lot, call.accountUid)) NotFound("No such listing");
  return Json::MakeObject();
}

Json CreateWish(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  const config::IMarketConfig& market = GameData::Of(context).Market();
  Json body = ObjectBody(request);
  const config::MarketplaceLootEntry& entry =
      TradedEntry(context, ReadCount(body, "config_id", 0, std::numeric_limits<std::int32_t>::max()));
  if (!entry.CanWish) Refuse(400, "The item cannot be wished for");
  const std::int64_t price = ReadCount(body, "price", 1, kMaxTotal);
  const std::int64_t quantity = ReadCount(body, "quantity", 1, std::max(1, market.LotItemsLimit()));
  // Both are at most the 32-bit cap, so the product cannot overflow 64 bits.
  if (price * quantity > kMaxTotal) Refuse(400, "The wish's total is too large");
  if (price < entry.MinPrice) Refuse(400, "The price is below the item's minimum");
  RequireTrader(context, call);
  const std::vector<StoredWish> wishes = WishesOf(context, call.accountUid, 1000);
  if (static_cast<std::int64_t>(wishes.size()) >= market.WishesLimit()) Refuse(429, "Too many wishes");
  for (const StoredWish& wish : wishes)
    if (wish.configId == entry.LootId) Conflict("The item is wished for already");
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Doubloon), price * quantity);
  StoredWish wish;
  wish.id = backend::NewGuid();
  wish.owner = call.accountUid;
  wish.configId = entry.LootId;
  wish.price = price;
  wish.quantity = quantity;
  wish.itemsLeft = quantity;
  InsertWish(context, wish);
  Json reply = Json::MakeObject();
  reply.Set("request", WishJson(wish));
  return reply;
}

Json OwnWishes(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  const std::int64_t count = QueryNumber(request, "count", 1, 1000, 10);
  Json list = Json::MakeArray();
  for (const StoredWish& wish : WishesOf(context, call.accountUid, count)) list.Push(WishJson(wish));
  Json reply = Json::MakeObject();
  reply.Set("requests", std::move(list));
  return reply;
}

Json BestDeal(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  const std::int64_t configId =
      QueryNumber(request, "config_id", 0, std::numeric_limits<std::int32_t>::max(), {});
  const std::int64_t quantity = QueryNumber(request, "quantity", 1, kMaxTotal, {});
  Json reply = Json::MakeObject();
  const std::int64_t price =
      BestWishPrice(context, static_cast<std::int32_t>(configId), quantity, call.accountUid);
  if (price > 0) {
    Json deal = Json::MakeObject();
    deal.Set("price", price);
    reply.Set("best_deal", std::move(deal));
  }
  return reply;
}

Json RemoveWish(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Open(context);
  std::optional<StoredWish> wish = FindWish(context, request.matches.at(0));
  if (!wish || wish->owner != call.accountUid || wish->state != WishState::Open) NotFound("No such wish");
  if (!CloseRemovedWish(context, *wish)) NotFound("No such wish");
  // What the wish has not received yet is paid back.
  Json items = Json::MakeObject();
  if (const std::int64_t back = wish->price * wish->itemsLeft; back > 0) {
    const std::int32_t doubloon = UniqueLootId(context, LootType::Doubloon);
    GrantItem(context, call.accountUid, doubloon, back);
    items.Set(std::to_string(doubloon), back);
  }
  Json reply = Json::MakeObject();
  reply.Set("items", std::move(items));
  return reply;
}

}  // namespace

void SetPaymentProbe(std::function<void()> probe) { PaymentProbe() = std::move(probe); }

void InstallMarketRoutes(GameRoutes& routes) {
  AddMarketSchemas(routes.Table());
  AddTraderSchemas(routes.Table());
  routes.Table().Shared<world::LetterSources>()->bringUps.emplace_back(&BringUpLettersOf);
  const std::string lots = "/api/auction_house/lots";
  const std::string wishes = "/api/auction_house/requests";
  routes.Add("GET", lots + "/?", Access::Session, Search);
  routes.Add("POST", lots + "/?", Access::Session, PutUp);
  routes.Add("POST", lots + "/" + kGuid + "/purchase", Access::Session, Buy);
  routes.Add("POST", lots + "/" + kGuid + "/cancel", Access::Session, TakeOff);
  routes.Add("GET", "/api/profile/auction_lots/?", Access::Session, OwnLots);
  routes.Add("GET", wishes + "/best_deal/?", Access::Session, BestDeal);
  routes.Add("GET", wishes + "/?", Access::Session, OwnWishes);
  routes.Add("POST", wishes + "/?", Access::Session, CreateWish);
  routes.Add("DELETE", wishes + "/" + kGuid, Access::Session, RemoveWish);
}

}  // namespace orvik::local_server::game::market

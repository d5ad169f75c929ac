/*
 * Builds the marketplace's HTTP requests as tasks that hold a method, a path, parameters and,
 * except for a purchase, a reader that turns the JSON reply into records. Requests that expect a
 * list or returned goods share ReadList and ReadItems, while those expecting a single value bring
 * their own lambda. A reader gives an empty optional when the part of the reply it needs is
 * missing, but the price reader answers 0 instead. No state is kept between calls, so the
 * functions can be used in any order.
 */
#include "features/market/requests/market_requests.h"

#include "config/loot/loot_json.h"
#include "net/requests/request_builder.h"

namespace orvik::features::market::market_requests {

using generic::Json;
using net::HttpMethod;
using net::RequestTask;

namespace {

// Only a missing "items" key is caught here; the shape of its value is left to ParseObjDict.
std::optional<std::vector<config::LootData>> ReadItems(RequestTask&, const Json& reply) {
  const Json* items = reply.Find("items");
  if (items == nullptr) return std::nullopt;
  return config::loot_json::ParseObjDict(*items, false);
}

// Every element through the record's reader; an element that is not an object fails the whole list.
template <class Record>
std::optional<std::vector<Record>> ReadList(RequestTask&, const Json& reply, const char* key) {
  const Json* list = reply.Find(key);
  // An empty array passes this test and gives an empty list, which is a valid answer and differs
  // from the empty optional of a missing or misshapen one.
  if (list == nullptr || !list->IsArray()) return std::nullopt;
  std::vector<Record> records;
  for (const Json& element : list->AsArray()) {
    if (!element.IsObject()) return std::nullopt;
    records.push_back(Record::Parse(element));
  }
  return records;
}

// Lets a request write its parameters inline as key and value pairs. The elements of an
// initializer list are const, so each value is copied into the object.
Json Params(std::initializer_list<std::pair<const char*, Json>> items) {
  Json params = Json::MakeObject();
  for (const auto& [key, value] : items) params.Set(key, value);
  return params;
}

}  // namespace

std::string LotsPath(const std::vector<std::int32_t>& ids, std::int32_t count,
                     const std::optional<std::string>& fromLot) {
  // The count goes out negated: 20 becomes "count=-20". Widening to 64 bits first keeps the
  // negation defined even for the smallest 32-bit value, whose positive counterpart does not fit
  // in 32 bits.
  std::string path = std::string(kBaseUri) + "/?count=" + std::to_string(-static_cast<std::int64_t>(count));
  // Only the lot id is percent-encoded, since it is free text; the other inserted values are plain
  // integers.
  if (fromLot) path += "&ref_event_id=" + net::PercentEncode(*fromLot);
  // The key is repeated for each id, so {1, 7} adds "&filter[]=1&filter[]=7" and an empty list
  // adds no filter.
  for (std::int32_t id : ids) path += "&filter[]=" + std::to_string(id);
  return path;
}

// A plain RequestTask without a reader: no record is taken from the reply here.
std::shared_ptr<RequestTask> BuyLot(const std::string& lotId) {
  auto task = std::make_shared<RequestTask>(
      HttpMethod::POST, net::RequestPath(std::string(kBaseUri) + "/{}/purchase", {lotId}));
  task->Sync = net::RequestSync::Mails;
  return task;
}

// The empty Json and the empty header list only fill the places before the reader, as this request
// sends no parameters. The same pattern recurs below.
std::shared_ptr<LootTask> TakeOffLot(const std::string& lotId) {
  return std::make_shared<LootTask>(HttpMethod::POST,
                                    net::RequestPath(std::string(kBaseUri) + "/{}/cancel", {lotId}), Json(),
                                    std::vector<net::CustomHeader>{}, ReadItems);
}

std::shared_ptr<LotsTask> GetLots(const std::vector<std::int32_t>& ids, std::int32_t count,
                                  const std::optional<std::string>& fromLot) {
  // The whole query is already in the path, so the parameters stay empty. The lambda fixes the
  // record type and the "lots" key, leaving the two-argument form that the task calls.
  return std::make_shared<LotsTask>(
      HttpMethod::GET, LotsPath(ids, count, fromLot), Json(), std::vector<net::CustomHeader>{},
      [](RequestTask& task, const Json& reply) { return ReadList<model::MarketLot>(task, reply, "lots"); });
}

std::shared_ptr<LotTask> PutUpLot(std::int32_t configId, std::int64_t quantity, std::int64_t price) {
  return std::make_shared<LotTask>(HttpMethod::POST, kBaseUri,
                                   Params({{"config_id", Json(static_cast<std::int64_t>(configId))},
                                           {"quantity", Json(quantity)},
                                           {"price", Json(price)}}),
                                   std::vector<net::CustomHeader>{},
                                   [](RequestTask&, const Json& reply) -> std::optional<model::MarketLot> {
                                     const Json* lot = reply.Find("lot");
                                     if (lot == nullptr || !lot->IsObject()) return std::nullopt;
                                     model::MarketLot parsed = model::MarketLot::Parse(*lot);
                                     // Own is set here by hand, as a listing the player has just
                                     // put up is the player's. MarketLotScrollItem::SetData picks
                                     // the cell's colours by this flag.
                                     parsed.Own = true;
                                     return parsed;
                                   });
}

// Uses a path outside kBaseUri and sends its count as a positive parameter, unlike the negated
// count in LotsPath.
std::shared_ptr<LotsTask> GetPlayerLots() {
  return std::make_shared<LotsTask>(
      HttpMethod::GET, "/profile/auction_lots", Params({{"count", Json(std::int64_t{30})}}),
      std::vector<net::CustomHeader>{},
      [](RequestTask& task, const Json& reply) { return ReadList<model::MarketLot>(task, reply, "lots"); });
}

std::shared_ptr<WishTask> CreateWish(std::int32_t configId, std::int64_t quantity, std::int64_t price) {
  return std::make_shared<WishTask>(HttpMethod::POST, kWishUri,
                                    Params({{"config_id", Json(static_cast<std::int64_t>(configId))},
                                            {"price", Json(price)},
                                            {"quantity", Json(quantity)}}),
                                    std::vector<net::CustomHeader>{},
                                    [](RequestTask&, const Json& reply) -> std::optional<model::MarketWish> {
                                      // The reply calls a wish "request"; the list in
                                      // GetPlayerWishes comes under "requests".
                                      const Json* wish = reply.Find("request");
                                      if (wish == nullptr || !wish->IsObject()) return std::nullopt;
                                      return model::MarketWish::Parse(*wish);
                                    });
}

std::shared_ptr<LootTask> RemoveWish(const std::string& wishId) {
  return std::make_shared<LootTask>(HttpMethod::DELETE,
                                    net::RequestPath(std::string(kWishUri) + "/{}", {wishId}), Json(),
                                    std::vector<net::CustomHeader>{}, ReadItems);
}

// The reader never returns an empty optional: a missing deal, a missing price and a price that is
// not an integer all give 0. The listing form hides its wish price for anything below 1, so these
// cases look the same to the player as having no offer.
std::shared_ptr<PriceTask> GetBestWishPrice(std::int32_t configId, std::int64_t quantity) {
  return std::make_shared<PriceTask>(
      HttpMethod::GET, std::string(kWishUri) + "/best_deal",
      Params({{"config_id", Json(static_cast<std::int64_t>(configId))}, {"quantity", Json(quantity)}}),
      std::vector<net::CustomHeader>{}, [](RequestTask&, const Json& reply) -> std::optional<std::int64_t> {
        const Json* deal = reply.Find("best_deal");
        if (deal == nullptr || !deal->IsObject()) return std::int64_t{0};
        const Json* price = deal->Find("price");
        if (price == nullptr) return std::int64_t{0};
        if (const auto* value = price->IfInt()) return *value;
        return std::int64_t{0};
      });
}

std::shared_ptr<WishesTask> GetPlayerWishes(std::int32_t count) {
  return std::make_shared<WishesTask>(
      HttpMethod::GET, kWishUri, Params({{"count", Json(static_cast<std::int64_t>(count))}}),
      std::vector<net::CustomHeader>{}, [](RequestTask& task, const Json& reply) {
        return ReadList<model::MarketWish>(task, reply, "requests");
      });
}

}  // namespace orvik::features::market::market_requests

// The auction house's requests: browsing and buying listings, putting up and taking off the player's
// own, and making, listing, pricing and removing wishes. Each returns its task unsent.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "model/records/server_records.h"
#include "net/requests/request_task.h"

namespace orvik::features::market::market_requests {

inline constexpr const char* kBaseUri = "/auction_house/lots";
inline constexpr const char* kWishUri = "/auction_house/requests";

using LootTask = net::HashTask<std::vector<config::LootData>>;
using LotsTask = net::HashTask<std::vector<model::MarketLot>>;
using LotTask = net::HashTask<model::MarketLot>;
using WishTask = net::HashTask<model::MarketWish>;
using WishesTask = net::HashTask<std::vector<model::MarketWish>>;
using PriceTask = net::HashTask<std::int64_t>;

// Pays for a whole listing; the goods come later by letter, so pending mail deletions go first.
std::shared_ptr<net::RequestTask> BuyLot(const std::string& lotId);
// The goods handed back.
std::shared_ptr<LootTask> TakeOffLot(const std::string& lotId);
// A page of `count` listings of the items `ids` (all items when empty), continuing after `fromLot`.
std::shared_ptr<LotsTask> GetLots(const std::vector<std::int32_t>& ids, std::int32_t count,
                                  const std::optional<std::string>& fromLot);
// The listing put up, marked as the player's own.
std::shared_ptr<LotTask> PutUpLot(std::int32_t configId, std::int64_t quantity, std::int64_t price);
std::shared_ptr<LotsTask> GetPlayerLots();
std::shared_ptr<WishTask> CreateWish(std::int32_t configId, std::int64_t quantity, std::int64_t price);
// The doubloons handed back for what the wish had not received.
std::shared_ptr<LootTask> RemoveWish(const std::string& wishId);
// The best price per item that current wishes offer; 0 when none does.
std::shared_ptr<PriceTask> GetBestWishPrice(std::int32_t configId, std::int64_t quantity);
std::shared_ptr<WishesTask> GetPlayerWishes(std::int32_t count);

// The path of a page of listings: "/auction_house/lots/?count=-20&ref_event_id=...&filter[]=1".
std::string LotsPath(const std::vector<std::int32_t>& ids, std::int32_t count,
                     const std::optional<std::string>& fromLot);

}  // namespace orvik::features::market::market_requests

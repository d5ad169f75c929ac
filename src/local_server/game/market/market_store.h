// The auction house's store: listings and wishes as the server keeps them, the replies that show
// them, and the settlements that move goods and doubloons, each by letter and each exactly once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::game::market {

// A listing's life: open until it is bought, taken off or expires.
enum class LotState : std::int32_t { Open = 0, Sold = 1, TakenOff = 2, Expired = 3 };
// A wish is open while it still waits for items; it ends fulfilled or removed by its owner.
enum class WishState : std::int32_t { Open = 0, Fulfilled = 1, Removed = 2 };

// The subtypes of the market's letters, as the mail tells them apart.
inline constexpr std::int32_t kLetterBought = 1;    // goods bought, or items a wish received
inline constexpr std::int32_t kLetterSold = 2;      // a listing's proceeds and its deposit back
inline constexpr std::int32_t kLetterReturned = 3;  // an expired listing's goods

struct StoredLot {
  std::string id;
  std::int64_t seq = 0;
  std::string seller;
  std::int32_t configId = 0;
  std::int64_t quantity = 0;
  std::int64_t price = 0;  // for the whole listing, in doubloons
  std::int64_t deposit = 0;
  std::int64_t comission = 0;
  generic::DateTime createdAt;
  generic::DateTime expiresAt;
  LotState state = LotState::Open;
};

struct StoredWish {
  std::string id;
  std::string owner;
  std::int32_t configId = 0;
  std::int64_t price = 0;  // per item, in doubloons
  std::int64_t quantity = 0;
  std::int64_t itemsLeft = 0;
  WishState state = WishState::Open;
};

void AddMarketSchemas(RouteTable& routes);

// A listing by id, whatever its state.
std::optional<StoredLot> FindLot(RouteContext& context, const std::string& id);
// Keeps a new listing, numbered after every listing before it.
StoredLot InsertLot(RouteContext& context, StoredLot lot);
// The open listings, newest first: of the items in `configIds` (any item when empty), older than the
// listing numbered `beforeSeq` when given, not yet expired at `now`, at most `count`.
std::vector<StoredLot> SearchLots(RouteContext& context, const std::vector<std::int32_t>& configIds,
                                  std::optional<std::int64_t> beforeSeq, generic::DateTime now,
                                  std::int64_t count);
// A seller's open listings, latest expiry first, at most `count`.
std::vector<StoredLot> LotsOf(RouteContext& context, const std::string& seller, std::int64_t count);
std::int64_t CountOpenLots(RouteContext& context, const std::string& seller);

// A listing as the game reads one; `own` when the caller is its seller.
generic::Json LotJson(const StoredLot& lot, bool own);
generic::Json WishJson(const StoredWish& wish);

// Closes an open listing as bought by `buyer`: the goods go to the buyer and the proceeds (the price
// less the commission) with the deposit back to the seller, by letters. False, and nothing done, when
// the listing is no longer open: a listing is settled once whoever asks.
bool SettleSale(RouteContext& context, const StoredLot& lot, const std::string& buyer);
// Closes an open listing taken off by its seller; the goods are the caller's to hand back. False when
// it is no longer open.
bool CloseTakenOff(RouteContext& context, const StoredLot& lot);
// Expires every open listing whose time ended at or before `until`, oldest expiry first, returning
// each seller's goods by letter; the deposit is kept.
void ExpireLots(RouteContext& context, generic::DateTime until);
// Takes off every open listing of a player who is no more and removes his open wishes, delivering
// nothing: nobody reads his mail. Nothing of his is for sale or wished for from then on.
void WithdrawAllOf(RouteContext& context, const std::string& player);

std::optional<StoredWish> FindWish(RouteContext& context, const std::string& id);
void InsertWish(RouteContext& context, const StoredWish& wish);
// An owner's open wishes, oldest first, at most `count`.
std::vector<StoredWish> WishesOf(RouteContext& context, const std::string& owner, std::int64_t count);
// The open wishes that still wait, oldest first, at most `count`.
std::vector<StoredWish> OpenWishes(RouteContext& context, std::int64_t count);
// The best price per item that an open wish of another player offers for at least `quantity` items.
std::int64_t BestWishPrice(RouteContext& context, std::int32_t configId, std::int64_t quantity,
                           const std::string& except);
// Sends `count` items to a wish's owner by letter and counts them off; a wish with none left is
// fulfilled. The doubloons were taken when the wish was made.
void FillWish(RouteContext& context, const StoredWish& wish, std::int64_t count);
// Ends an open wish as removed by its owner; false when it is no longer open.
bool CloseRemovedWish(RouteContext& context, const StoredWish& wish);

}  // namespace orvik::local_server::game::market

/*
 * Keeps the market's listings and wishes in two tables and moves each from open to one end state,
 * posting the letters that carry goods and proceeds. Listing closures by sale, take-off and expiry
 * go through one conditional update that succeeds only while the row is still open, so goods are
 * handed over once. The functions open no transaction of their own: a caller that charges or
 * refunds a player must do so in the same transaction as the change here. Rows are read through
 * fixed column lists, and a sequence number per table gives the order of creation.
 */
#include "local_server/game/market/market_store.h"

#include <algorithm>

#include "config/enumerations/enumerations.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/letter_store.h"

namespace orvik::local_server::game::market {

using generic::DateTime;
using generic::Json;

namespace {

// The order is a contract with ReadLot, which reads by position: a column added or moved here must
// be matched there. The buyer and closing time are written on closing but not read back.
constexpr const char* kLotColumns =
    "id, seq, seller, config_id, quantity, price, deposit, comission, created_at, expires_at, state";

// The statement must already stand on a row, since the caller does the stepping. Times are stored
// as ticks and the state as its enum's number, so renumbering LotState would change the meaning of
// rows already kept.
StoredLot ReadLot(const Statement& row) {
  StoredLot lot;
  lot.id = row.Text(0);
  lot.seq = row.Int(1);
  lot.seller = row.Text(2);
  lot.configId = static_cast<std::int32_t>(row.Int(3));
  lot.quantity = row.Int(4);
  lot.price = row.Int(5);
  lot.deposit = row.Int(6);
  lot.comission = row.Int(7);
  lot.createdAt = DateTime(row.Int(8));
  lot.expiresAt = DateTime(row.Int(9));
  lot.state = static_cast<LotState>(row.Int(10));
  return lot;
}

// Drains the statement into memory, so a caller may update the same table while it walks the
// result, as ExpireLots does.
std::vector<StoredLot> ReadLots(Statement& rows) {
  std::vector<StoredLot> lots;
  while (rows.Step()) lots.push_back(ReadLot(rows));
  return lots;
}

// Positions are matched by ReadWish; the sequence number serves only for ordering in SQL and is
// not carried in StoredWish.
constexpr const char* kWishColumns = "id, owner, config_id, price, quantity, items_left, state";

StoredWish ReadWish(const Statement& row) {
  StoredWish wish;
  wish.id = row.Text(0);
  wish.owner = row.Text(1);
  wish.configId = static_cast<std::int32_t>(row.Int(2));
  wish.price = row.Int(3);
  wish.quantity = row.Int(4);
  wish.itemsLeft = row.Int(5);
  wish.state = static_cast<WishState>(row.Int(6));
  return wish;
}

std::vector<StoredWish> ReadWishes(Statement& rows) {
  std::vector<StoredWish> wishes;
  while (rows.Step()) wishes.push_back(ReadWish(rows));
  return wishes;
}

// Moves an open listing to its end state; false when another settlement came first.
bool CloseLot(RouteContext& context, const StoredLot& lot, LotState state, const std::string& buyer) {
  // The test on the open state sits in the update itself, so a stale copy of the lot cannot close
  // a row twice.
  auto update = context.db.Prepare(
      "UPDATE market_lots SET state = ?, buyer = ?, closed_at = ? WHERE id = ? AND state = ?");
  update.Bind(1, static_cast<std::int64_t>(state))
      .Bind(2, buyer)
      .Bind(3, backend::NowTicks(context))
      .Bind(4, lot.id)
      .Bind(5, static_cast<std::int64_t>(LotState::Open));
  update.Run();
  // The id is the primary key, so the count is 1 when this call closed the lot and 0 when it was
  // closed already or does not exist. Read it before another statement changes rows.
  return context.db.Changes() == 1;
}

// The lot is embedded as it is passed, state included, so callers hand in a copy that already
// carries the end state. Items are left for the caller to attach.
world::Letter MarketLetter(std::int32_t subtype, const StoredLot& lot, bool own) {
  world::Letter letter;
  letter.type = "auction";
  letter.body.Set("subtype", subtype);
  letter.body.Set("lot", LotJson(lot, own));
  return letter;
}

}  // namespace

// The indexes follow the queries below: open lots by sequence or by item for searching, by expiry
// for ExpireLots, by seller for a player's own. Buyer and closing time may be null because an open
// lot has neither.
void AddMarketSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS market_lots (id TEXT PRIMARY KEY, seq INTEGER NOT NULL UNIQUE,"
      " seller TEXT NOT NULL, config_id INTEGER NOT NULL, quantity INTEGER NOT NULL, price INTEGER NOT NULL,"
      " deposit INTEGER NOT NULL, comission INTEGER NOT NULL, created_at INTEGER NOT NULL,"
      " expires_at INTEGER NOT NULL, state INTEGER NOT NULL, buyer TEXT, closed_at INTEGER)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS market_lots_open ON market_lots (state, seq)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS market_lots_item ON market_lots (state, config_id, seq)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS market_lots_expiry ON market_lots (state, expires_at)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS market_lots_seller ON market_lots (seller, state)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS market_wishes (id TEXT PRIMARY KEY, seq INTEGER NOT NULL UNIQUE,"
      " owner TEXT NOT NULL, config_id INTEGER NOT NULL, price INTEGER NOT NULL, quantity INTEGER NOT NULL,"
      " items_left INTEGER NOT NULL, created_at INTEGER NOT NULL, state INTEGER NOT NULL)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS market_wishes_owner ON market_wishes (owner, state, seq)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS market_wishes_item ON market_wishes (state, config_id)");
}

// Finds a lot in any state, so callers check the state themselves. The search route relies on
// this: a listing that has closed since the last page still serves as the anchor for the next one.
std::optional<StoredLot> FindLot(RouteContext& context, const std::string& id) {
  auto row = context.db.Prepare(std::string("SELECT ") + kLotColumns + " FROM market_lots WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  return ReadLot(row);
}

StoredLot InsertLot(RouteContext& context, StoredLot lot) {
  auto last = context.db.Prepare("SELECT COALESCE(MAX(seq), 0) FROM market_lots");
  last.Step();
  // One above the highest kept, so the first lot gets 1. Searches page by this number, and the
  // UNIQUE constraint rejects a duplicate. The returned copy carries it.
  lot.seq = last.Int(0) + 1;
  context.db
      .Prepare(
          "INSERT INTO market_lots (id, seq, seller, config_id, quantity, price, deposit, comission,"
          " created_at, expires_at, state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, lot.id)
      .Bind(2, lot.seq)
      .Bind(3, lot.seller)
      .Bind(4, static_cast<std::int64_t>(lot.configId))
      .Bind(5, lot.quantity)
      .Bind(6, lot.price)
      .Bind(7, lot.deposit)
      .Bind(8, lot.comission)
      .Bind(9, lot.createdAt.Ticks())
      .Bind(10, lot.expiresAt.Ticks())
      .Bind(11, static_cast<std::int64_t>(lot.state))
      .Run();
  return lot;
}

// Gives the newest lots first, strictly older than `beforeSeq` when it is given. An empty id list
// means no item filter. Lots whose time has run out are left out even if still marked open, the
// counterpart of the `<=` in ExpireLots.
std::vector<StoredLot> SearchLots(RouteContext& context, const std::vector<std::int32_t>& configIds,
                                  std::optional<std::int64_t> beforeSeq, DateTime now, std::int64_t count) {
  // Only the number of placeholders follows the request; every value is bound.
  std::string sql =
      std::string("SELECT ") + kLotColumns + " FROM market_lots WHERE state = ? AND expires_at > ?";
  if (!configIds.empty()) {
    sql += " AND config_id IN (";
    for (std::size_t i = 0; i < configIds.size(); ++i) sql += i == 0 ? "?" : ", ?";
    sql += ")";
  }
  if (beforeSeq) sql += " AND seq < ?";
  sql += " ORDER BY seq DESC LIMIT ?";
  auto rows = context.db.Prepare(sql);
  // Binding must follow the order in which the text was built. With two ids and a `beforeSeq`,
  // state and time take 1 and 2, the ids 3 and 4, the sequence 5 and the limit 6.
  int index = 1;
  rows.Bind(index++, static_cast<std::int64_t>(LotState::Open));
  rows.Bind(index++, now.Ticks());
  for (std::int32_t id : configIds) rows.Bind(index++, static_cast<std::int64_t>(id));
  if (beforeSeq) rows.Bind(index++, *beforeSeq);
  rows.Bind(index, count);
  return ReadLots(rows);
}

std::vector<StoredLot> LotsOf(RouteContext& context, const std::string& seller, std::int64_t count) {
  auto rows = context.db.Prepare(std::string("SELECT ") + kLotColumns +
                                 " FROM market_lots WHERE seller = ? AND state = ?"
                                 " ORDER BY expires_at DESC, seq DESC LIMIT ?");
  rows.Bind(1, seller).Bind(2, static_cast<std::int64_t>(LotState::Open)).Bind(3, count);
  return ReadLots(rows);
}

// A lot past its time counts until ExpireLots closes it, so the market should be brought up to the
// clock before this is held against a limit.
std::int64_t CountOpenLots(RouteContext& context, const std::string& seller) {
  auto row = context.db.Prepare("SELECT COUNT(*) FROM market_lots WHERE seller = ? AND state = ?");
  row.Bind(1, seller).Bind(2, static_cast<std::int64_t>(LotState::Open));
  row.Step();
  return row.Int(0);
}

// `own` depends on who reads the result, not on the lot: the same sale is shown as false to the
// buyer and true to the seller. The seller's id is not included.
Json LotJson(const StoredLot& lot, bool own) {
  Json json = Json::MakeObject();
  json.Set("id", lot.id);
  json.Set("config_id", static_cast<std::int64_t>(lot.configId));
  json.Set("quantity", lot.quantity);
  json.Set("price", lot.price);
  json.Set("expires_at", backend::TimeText(lot.expiresAt));
  json.Set("state", static_cast<std::int64_t>(lot.state));
  json.Set("deposit", lot.deposit);
  json.Set("comission", lot.comission);
  json.Set("own_lot", own);
  return json;
}

Json WishJson(const StoredWish& wish) {
  Json json = Json::MakeObject();
  json.Set("id", wish.id);
  json.Set("config_id", static_cast<std::int64_t>(wish.configId));
  json.Set("price", wish.price);
  json.Set("quantity", wish.quantity);
  json.Set("items_left", wish.itemsLeft);
  return json;
}

// The buyer must have paid already, as nothing is charged here. On false no letter has been
// posted, and the caller has to undo the payment by failing its transaction.
bool SettleSale(RouteContext& context, const StoredLot& lot, const std::string& buyer) {
  if (!CloseLot(context, lot, LotState::Sold, buyer)) return false;
  // The passed lot still says open; the copy makes both letters show it as sold.
  StoredLot sold = lot;
  sold.state = LotState::Sold;
  world::Letter goods = MarketLetter(kLetterBought, sold, false);
  goods.items = {{lot.configId, lot.quantity}};
  world::PostLetter(context, buyer, goods);
  world::Letter proceeds = MarketLetter(kLetterSold, sold, true);
  // The seller gets the price less the commission, and the deposit back. A price of 100 with a
  // commission of 10 and a deposit of 5 brings 90 doubloons and 5 bottles. A zero amount adds no
  // item, but the letter is still sent.
  if (const std::int64_t earned = lot.price - lot.comission; earned > 0)
    proceeds.items.emplace_back(UniqueLootId(context, config::LootType::Doubloon), earned);
  if (lot.deposit > 0)
    proceeds.items.emplace_back(UniqueLootId(context, config::LootType::Bottle), lot.deposit);
  world::PostLetter(context, lot.seller, proceeds);
  return true;
}

// Returns no goods itself: the caller grants them, and only when this gives true, or they could be
// returned twice.
bool CloseTakenOff(RouteContext& context, const StoredLot& lot) {
  return CloseLot(context, lot, LotState::TakenOff, "");
}

// Sends the goods back by letter, oldest expiry first. The deposit is not among the items, unlike
// after a sale.
void ExpireLots(RouteContext& context, DateTime until) {
  auto rows =
      context.db.Prepare(std::string("SELECT ") + kLotColumns +
                         " FROM market_lots WHERE state = ? AND expires_at <= ? ORDER BY expires_at, seq");
  rows.Bind(1, static_cast<std::int64_t>(LotState::Open)).Bind(2, until.Ticks());
  for (const StoredLot& lot : ReadLots(rows)) {
    // A lot that was closed in the meantime is passed over, so its goods are not sent a second
    // time.
    if (!CloseLot(context, lot, LotState::Expired, "")) continue;
    StoredLot expired = lot;
    expired.state = LotState::Expired;
    world::Letter letter = MarketLetter(kLetterReturned, expired, true);
    letter.items = {{lot.configId, lot.quantity}};
    world::PostLetter(context, lot.seller, letter);
  }
}

// Closes the player's open lots and wishes in bulk, without letters: goods, deposits and doubloons
// held in them are not given back here.
void WithdrawAllOf(RouteContext& context, const std::string& player) {
  context.db
      .Prepare("UPDATE market_lots SET state = ?, buyer = '', closed_at = ? WHERE seller = ? AND state = ?")
      .Bind(1, static_cast<std::int64_t>(LotState::TakenOff))
      .Bind(2, backend::NowTicks(context))
      .Bind(3, player)
      .Bind(4, static_cast<std::int64_t>(LotState::Open))
      .Run();
  context.db.Prepare("UPDATE market_wishes SET state = ? WHERE owner = ? AND state = ?")
      .Bind(1, static_cast<std::int64_t>(WishState::Removed))
      .Bind(2, player)
      .Bind(3, static_cast<std::int64_t>(WishState::Open))
      .Run();
}

std::optional<StoredWish> FindWish(RouteContext& context, const std::string& id) {
  auto row = context.db.Prepare(std::string("SELECT ") + kWishColumns + " FROM market_wishes WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  return ReadWish(row);
}

void InsertWish(RouteContext& context, const StoredWish& wish) {
  auto last = context.db.Prepare("SELECT COALESCE(MAX(seq), 0) FROM market_wishes");
  last.Step();
  context.db
      .Prepare(
          "INSERT INTO market_wishes (id, seq, owner, config_id, price, quantity, items_left, created_at, "
          "state)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, wish.id)
      .Bind(2, last.Int(0) + 1)
      .Bind(3, wish.owner)
      .Bind(4, static_cast<std::int64_t>(wish.configId))
      .Bind(5, wish.price)
      .Bind(6, wish.quantity)
      .Bind(7, wish.itemsLeft)
      .Bind(8, backend::NowTicks(context))
      .Bind(9, static_cast<std::int64_t>(wish.state))
      .Run();
}

// Oldest first, and open ones only, so fulfilled and removed wishes do not count toward the limit
// or block a new wish for the same item.
std::vector<StoredWish> WishesOf(RouteContext& context, const std::string& owner, std::int64_t count) {
  auto rows = context.db.Prepare(std::string("SELECT ") + kWishColumns +
                                 " FROM market_wishes WHERE owner = ? AND state = ? ORDER BY seq LIMIT ?");
  rows.Bind(1, owner).Bind(2, static_cast<std::int64_t>(WishState::Open)).Bind(3, count);
  return ReadWishes(rows);
}

std::vector<StoredWish> OpenWishes(RouteContext& context, std::int64_t count) {
  auto rows = context.db.Prepare(std::string("SELECT ") + kWishColumns +
                                 " FROM market_wishes WHERE state = ? ORDER BY seq LIMIT ?");
  rows.Bind(1, static_cast<std::int64_t>(WishState::Open)).Bind(2, count);
  return ReadWishes(rows);
}

// Only a wish that can take the whole quantity counts. With wishes at 50 for 3 items and at 40 for
// 10, asking for 5 gives 40. The result is 0 when none fits, and `except` keeps a player's own
// wishes out.
std::int64_t BestWishPrice(RouteContext& context, std::int32_t configId, std::int64_t quantity,
                           const std::string& except) {
  auto row = context.db.Prepare(
      "SELECT COALESCE(MAX(price), 0) FROM market_wishes WHERE state = ? AND config_id = ? AND items_left >= "
      "?"
      " AND owner <> ?");
  row.Bind(1, static_cast<std::int64_t>(WishState::Open))
      .Bind(2, static_cast<std::int64_t>(configId))
      .Bind(3, quantity)
      .Bind(4, except);
  row.Step();
  return row.Int(0);
}

// Delivers up to `count` items by letter. The wish must be freshly read, because the remaining
// number is computed from the passed copy and written over the row. No payment is taken, since the
// doubloons were spent when the wish was made.
void FillWish(RouteContext& context, const StoredWish& wish, std::int64_t count) {
  if (count <= 0 || wish.state != WishState::Open) return;
  // With 5 left, a count of 8 is cut to 5 and the wish becomes fulfilled; a count of 2 leaves 3
  // and it stays open.
  count = std::min(count, wish.itemsLeft);
  const std::int64_t left = wish.itemsLeft - count;
  auto update =
      context.db.Prepare("UPDATE market_wishes SET items_left = ?, state = ? WHERE id = ? AND state = ?");
  update.Bind(1, left)
      .Bind(2, static_cast<std::int64_t>(left == 0 ? WishState::Fulfilled : WishState::Open))
      .Bind(3, wish.id)
      .Bind(4, static_cast<std::int64_t>(WishState::Open))
      .Run();
  // The wish was no longer open, so no goods are posted.
  if (context.db.Changes() != 1) return;
  world::Letter letter;
  letter.type = "auction";
  letter.body.Set("subtype", kLetterBought);
  StoredWish filled = wish;
  filled.itemsLeft = left;
  letter.body.Set("request", WishJson(filled));
  letter.items = {{wish.configId, count}};
  world::PostLetter(context, wish.owner, letter);
}

// True only for the call that removed the wish. The caller pays back the undelivered part on that
// answer, so a repeated removal refunds nothing.
bool CloseRemovedWish(RouteContext& context, const StoredWish& wish) {
  auto update = context.db.Prepare("UPDATE market_wishes SET state = ? WHERE id = ? AND state = ?");
  update.Bind(1, static_cast<std::int64_t>(WishState::Removed))
      .Bind(2, wish.id)
      .Bind(3, static_cast<std::int64_t>(WishState::Open))
      .Run();
  return context.db.Changes() == 1;
}

}  // namespace orvik::local_server::game::market

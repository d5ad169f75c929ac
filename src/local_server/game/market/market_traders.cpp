// The order of the draws of one quarter, from KeyOf(world seed, {kTraderKey, quarter}), taken in full
// whatever they decide: lists (60 %), the clan of the lister, its member, the item, the quantity
// (1 to 10), the markup (100 to 180 % of the minimum price), buys (50 %), fills a wish (35 %), the count
// given to the wish (1 to 5). Add new draws at the end.
#include "local_server/game/market/market_traders.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "config/market/marketplace_config.h"
#include "generic/time/clock.h"
#include "local_server/game/game_data.h"
#include "local_server/game/market/market_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/world_ids.h"
#include "local_server/world/world_random.h"
#include "model/formulas/market_fees.h"

namespace orvik::local_server::game::market {

using generic::DateTime;
using generic::TimeSpan;

namespace {

// A quarter's number is Unix seconds divided by this, so 900 to 1,799 s is quarter 1. That number
// seeds the draws and is stored in market_clock, so another length would give stored numbers a
// different meaning.
constexpr std::int64_t kQuarterSeconds = 15 * 60;
// 96 quarters of 15 minutes make 24 hours.
constexpr std::int64_t kMaxQuarters = 96;
constexpr std::uint64_t kTraderKey = 0x6d61726b6574ULL;  // "market"
// Bots pay for a player's listing up to this many times its minimum price.
constexpr std::int64_t kBotPriceFactor = 2;
// How many of the oldest open listings a bot looks through for one worth buying.
constexpr std::int64_t kBotLooksAt = 200;

// The extra 1 in the key keeps these draws apart from those of RunQuarter, so making an id shifts
// none of them. The same seed and quarter give the same id.
std::string BotLotId(std::uint64_t seed, std::int64_t quarter) {
  world::WorldRandom random(world::KeyOf(seed, {kTraderKey, static_cast<std::uint64_t>(quarter), 1}));
  const std::uint64_t high = random.Next();
  const std::uint64_t low = random.Next();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 32; ++i) {
    const std::uint64_t word = i < 16 ? high : low;
    // Digits are read from the top of each word: i = 0 shifts by 60, i = 15 by 0, and i = 16
    // starts again at 60 in the second word.
    int digit = static_cast<int>((word >> (60 - 4 * (i % 16))) & 0xF);
    if (i == 12) digit = 8;                // the version that no player's id has
    if (i == 16) digit = 8 | (digit & 3);  // the standard variant
    text += kHex[digit];
    if (i == 7 || i == 11 || i == 15 || i == 19) text += '-';
  }
  return text;
}

// The index wraps around the table: 25 among 10 entries gives the one at position 5. The empty
// check also keeps the modulo from dividing by zero.
std::optional<config::MarketplaceLootEntry> EntryAt(const config::IMarketConfig& market, std::int64_t index) {
  if (market.Loot().empty()) return std::nullopt;
  auto it = market.Loot().begin();
  std::advance(it, index % static_cast<std::int64_t>(market.Loot().size()));
  return it->second;
}

// Buys at most one listing, the first in listing order that a player put up at an acceptable
// price.
void BotBuys(RouteContext& context, const config::IMarketConfig& market, const std::string& buyer,
             DateTime at) {
  // Both times are compared with the quarter's own moment, so a quarter run late doesn't buy a
  // listing made after it.
  auto rows = context.db.Prepare(
      "SELECT id FROM market_lots WHERE state = ? AND created_at <= ? AND expires_at > ? ORDER BY seq LIMIT "
      "?");
  rows.Bind(1, static_cast<std::int64_t>(LotState::Open))
      .Bind(2, at.Ticks())
      .Bind(3, at.Ticks())
      .Bind(4, kBotLooksAt);
  // The ids are collected before anything is settled, so no sale changes the table while the query
  // is still stepping through it.
  std::vector<std::string> ids;
  while (rows.Step()) ids.push_back(rows.Text(0));
  for (const std::string& id : ids) {
    std::optional<StoredLot> lot = FindLot(context, id);
    if (!lot || world::IsWorldVersion(lot->seller)) continue;
    auto entry = market.Loot().find(lot->configId);
    if (entry == market.Loot().end()) continue;
    // With a minimum price of 50 and 3 items, a listing at 300 is bought and one at 301 is passed
    // over.
    if (lot->price > entry->second.MinPrice * lot->quantity * kBotPriceFactor) continue;
    SettleSale(context, *lot, buyer);
    return;
  }
}

void RunQuarter(RouteContext& context, const std::vector<std::vector<world::Bot>>& traders,
                std::int64_t quarter) {
  const DateTime at = DateTime::FromUnixSeconds(quarter * kQuarterSeconds);
  // Comes before the early returns below, so listings expire even when there are no bots to trade.
  ExpireLots(context, at);
  const config::IMarketConfig& market = GameData::Of(context).Market();
  const std::uint64_t seed = context.settings.worldSeed;
  world::WorldRandom random(world::KeyOf(seed, {kTraderKey, static_cast<std::uint64_t>(quarter)}));
  const bool lists = random.Chance(60);
  const std::uint64_t clanDraw = random.Next();
  const std::uint64_t memberDraw = random.Next();
  const std::int64_t itemDraw = random.Range(0, 1'000'000);
  const std::int64_t quantityDraw = random.Range(1, 10);
  const std::int64_t markup = random.Range(100, 180);
  const bool buys = random.Chance(50);
  const bool fills = random.Chance(35);
  const std::int64_t fillCount = random.Range(1, 5);
  if (traders.empty()) return;
  const std::vector<world::Bot>& clan = traders[clanDraw % traders.size()];
  if (clan.empty()) return;
  const world::Bot& bot = clan[memberDraw % clan.size()];

  if (std::optional<config::MarketplaceLootEntry> entry = EntryAt(market, itemDraw); lists && entry) {
    const std::int64_t quantity = std::min<std::int64_t>(quantityDraw, std::max(1, market.LotItemsLimit()));
    StoredLot lot;
    lot.id = BotLotId(seed, quarter);
    lot.seller = bot.id;
    lot.configId = entry->LootId;
    lot.quantity = quantity;
    // Multiplied before dividing, so only the final result is rounded down: minimum 50, 3 items
    // and markup 125 give 18,750 / 100 = 187.
    lot.price = std::clamp<std::int64_t>(std::max<std::int64_t>(entry->MinPrice, 1) * quantity * markup / 100,
                                         1, model::market_fees::kMaxTotal);
    lot.deposit = entry->BottlesDeposit;
    lot.comission = model::market_fees::Commission(lot.price, market.Comission());
    // Dated by the quarter, not the clock, so a listing made in a late catch-up has already used
    // up part of its time.
    lot.createdAt = at;
    lot.expiresAt = at + TimeSpan::FromHours(market.PutUpTime());
    InsertLot(context, lot);
  }
  if (buys) BotBuys(context, market, bot.id, at);
  if (fills) {
    for (const StoredWish& wish : OpenWishes(context, 1)) FillWish(context, wish, fillCount);
  }
}

// RunQuarter picks clans and members by position, so the order of these lists decides which bot a
// draw names.
std::vector<std::vector<world::Bot>> Traders(const RouteContext& context) {
  world::BotPopulation population = world::BotPopulation::Of(context);
  std::vector<std::vector<world::Bot>> traders;
  for (const world::NpcClan& clan : population.Clans()) traders.push_back(population.ClanBots(clan.id));
  return traders;
}

}  // namespace

void AddTraderSchemas(RouteTable& routes) {
  // The check allows a single row, which BringUpMarketTo replaces each time it advances.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS market_clock (id INTEGER PRIMARY KEY CHECK (id = 1), quarter INTEGER NOT "
      "NULL)");
}

void BringUpMarket(RouteContext& context) { BringUpMarketTo(context, context.clock.UtcNow()); }

void BringUpMarketTo(RouteContext& context, DateTime until) {
  const DateTime now = std::min(until, context.clock.UtcNow());
  const std::int64_t current = now.ToUnixSeconds() / kQuarterSeconds;
  auto stored = context.db.Prepare("SELECT quarter FROM market_clock WHERE id = 1");
  // A new market opens with the last day's trading of the bots behind it.
  const std::int64_t last = stored.Step() ? stored.Int(0) : current - kMaxQuarters;
  // When `until` lies before quarters already run, nothing is traded and the stored quarter
  // doesn't move back.
  if (last < current) {
    const std::vector<std::vector<world::Bot>> traders = Traders(context);
    // With 100 stored and 103 current, quarters 101 to 103 run; with 500 current, only 405 to 500
    // do.
    for (std::int64_t quarter = std::max(last + 1, current - kMaxQuarters + 1); quarter <= current; ++quarter)
      RunQuarter(context, traders, quarter);
    context.db.Prepare("INSERT OR REPLACE INTO market_clock (id, quarter) VALUES (1, ?)")
        .Bind(1, current)
        .Run();
  }
  // The quarters expire listings only up to their own starts. At 2,000 s the last one reached
  // 1,800 s, and this covers the rest, even when no quarter was due.
  ExpireLots(context, now);
}

}  // namespace orvik::local_server::game::market

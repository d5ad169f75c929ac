/*
 * Keeps each account's reward calendar in one table and its latest claim in another, and serves
 * the routes that show the calendar and claim from it. Both routes obtain their days through
 * Calendar, which may create or restart the rows before returning them, so even a read can write.
 * A claim is checked against the realm day and the first unconsumed row, then the stored loot is
 * granted, the row marked and the claim recorded. AddDayRewards builds the lists for both replies
 * by reading the tables afresh, so it must run after those writes.
 */
#include "local_server/game/quests/day_reward_routes.h"

#include <map>

#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/loot/pack_formats.h"
#include "generic/random/random.h"
#include "generic/time/clock.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"

namespace orvik::local_server::game::quests {

using generic::Json;

namespace {

// One stored row of the calendar. Here day is a position counted from 1, not a realm day as in
// Claim, and items is the list that PackLootList made when the calendar began.
struct Day {
  std::int64_t day = 0;
  std::int64_t rewardId = 0;
  Json items;
  bool consumed = false;
};

// The order by day matters to Consume, which takes the first unconsumed element as the one due.
std::vector<Day> LoadDays(RouteContext& context, const std::string& account) {
  std::vector<Day> days;
  auto rows = context.db.Prepare(
      "SELECT day, reward_id, items, consumed FROM day_reward_days WHERE account_uid = ? ORDER BY day");
  rows.Bind(1, account);
  while (rows.Step())
    days.push_back(Day{rows.Int(0), rows.Int(1), generic::ParseJson(rows.Text(2)), rows.Int(3) != 0});
  return days;
}

// A new calendar: one day a reward of the table, in its order, each day's loot drawn from its pack now.
void BeginCalendar(RouteContext& context, const std::string& account) {
  // The new rows number their days from 1 again, so old ones would collide on the key
  // (account_uid, day), and a longer old calendar would leave a tail behind. The claim row is left
  // alone, so a restart does not lift the limit of one claim a realm day.
  context.db.Prepare("DELETE FROM day_reward_days WHERE account_uid = ?").Bind(1, account).Run();
  const GameData& data = GameData::Of(context);
  // One generator serves the whole calendar, so each pack's draw continues the sequence that the
  // one before it left.
  generic::Random random(context.Draws().Next());
  std::int64_t day = 0;
  for (const auto& [rewardId, packId] : data.DayRewards()) {
    auto pack = data.Loot()[config::EntryIdentifier<config::LootPackEntry>(packId)];
    // A reward without a pack uses up no day, since the number rises only at the insert: if the
    // second of rewards 1, 2 and 3 has none, days 1 and 2 carry rewards 1 and 3.
    if (!pack) continue;
    // The pack is drawn now, so that what the calendar shows is what the claim grants.
    std::map<std::int32_t, std::int64_t> loot;
    // Drops with the same id are added together, so 10 and 5 of one item become a single entry of
    // 15; drops of zero or less are left out.
    for (const config::LootData& drop :
         config::LootConfigExtensions::OpenLoot(data.Loot(), config::LootFormat(true, packId, 1, 0), random))
      if (drop.Count() > generic::Quad(0)) loot[drop.Id()] += static_cast<std::int64_t>(drop.Count());
    Json items = PackLootList(loot);
    context.db
        .Prepare(
            "INSERT INTO day_reward_days (account_uid, day, reward_id, items, consumed) VALUES (?, ?, ?, ?, "
            "0)")
        .Bind(1, account)
        .Bind(2, ++day)
        .Bind(3, static_cast<std::int64_t>(rewardId))
        .Bind(4, generic::WriteJson(items))
        .Run();
  }
}

struct Claim {
  bool made = false;     // false before the first claim
  std::int64_t day = 0;  // the realm day of the last claim, which may be below 0 before the first week
  std::int64_t at = 0;   // its time, in ticks
};

Claim LoadClaim(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare("SELECT claim_day, claimed_at FROM day_reward_claims WHERE account_uid = ?");
  row.Bind(1, account);
  // Without a row the default Claim comes back, and its made flag is what tells it from a real
  // claim on realm day 0.
  return row.Step() ? Claim{true, row.Int(0), row.Int(1)} : Claim{};
}

// The calendar as it stands now: made on first need, and begun again on the first day after its last
// day was claimed.
std::vector<Day> Calendar(RouteContext& context, const std::string& account) {
  std::vector<Day> days = LoadDays(context, account);
  // all_of is true for an empty list, so emptiness is tested separately.
  const bool allClaimed =
      !days.empty() && std::all_of(days.begin(), days.end(), [](const Day& d) { return d.consumed; });
  // If the last day was claimed on realm day 40, the finished list stays on show for the rest of
  // day 40 and a new calendar begins with the first call on day 41 or later.
  if (days.empty() || (allClaimed && LoadClaim(context, account).day < world::Calendar::Day(context))) {
    BeginCalendar(context, account);
    days = LoadDays(context, account);
  }
  return days;
}

Json GetDayRewards(const ServerRequest&, RouteContext& context, const GameCall& call) {
  Json reply = Json::MakeObject();
  AddDayRewards(reply, context, call.accountUid);
  return reply;
}

Json Consume(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const std::int64_t index = ReadCount(body, "index", 1, 1000);
  // The calendar is brought up to date before anything is checked, so on the day after a finished
  // one the index is compared with the new calendar, where day 1 is due.
  std::vector<Day> days = Calendar(context, call.accountUid);
  const std::int64_t today = world::Calendar::Day(context);
  // The comparison is >= so that a realm day lower than the recorded one is refused as well. The
  // made flag keeps the default day of 0 from blocking a first claim while today is 0 or below.
  if (Claim last = LoadClaim(context, call.accountUid); last.made && last.day >= today)
    Refuse(409, "Today's reward is taken");
  // The client's index only confirms the choice: with days 1 to 3 consumed, 4 is accepted and
  // every other index is refused.
  auto next = std::find_if(days.begin(), days.end(), [](const Day& d) { return !d.consumed; });
  if (next == days.end() || next->day != index) Refuse(409, "That day's reward is not the one due");
  std::map<std::int32_t, std::int64_t> granted;
  // The loot comes from the stored row and not from the pack, so a change to the pack after the
  // calendar began does not alter this day.
  for (const Json& item : next->items.AsArray()) {
    auto id = static_cast<std::int32_t>(item["config_id"].AsInt());
    std::int64_t amount = item["amount"].AsInt();
    if (amount > 0) GrantItem(context, call.accountUid, id, amount);
    granted[id] += amount;
  }
  // The two writes do different work: the consumed mark moves the calendar on to its next day,
  // while the claim row holds off the next claim until a later realm day.
  context.db.Prepare("UPDATE day_reward_days SET consumed = 1 WHERE account_uid = ? AND day = ?")
      .Bind(1, call.accountUid)
      .Bind(2, index)
      .Run();
  context.db
      .Prepare(
          "INSERT INTO day_reward_claims (account_uid, claim_day, claimed_at) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET claim_day = excluded.claim_day, claimed_at = "
          "excluded.claimed_at")
      .Bind(1, call.accountUid)
      .Bind(2, today)
      .Bind(3, context.clock.UtcNow().Ticks())
      .Run();
  Json reply = Json::MakeObject();
  reply.Set("loot", PackLootList(granted));
  AddDayRewards(reply, context, call.accountUid);
  return reply;
}

}  // namespace

void AddDayRewards(Json& reply, RouteContext& context, const std::string& account) {
  // Calendar goes before LoadClaim and may write, so a caller that adds these lists to its own
  // reply can start a calendar by doing so.
  std::vector<Day> days = Calendar(context, account);
  Claim claim = LoadClaim(context, account);
  Json dayReward = Json::MakeObject();
  // Before the first claim "day_reward" is still sent, as an object without "updated_at".
  if (claim.made) dayReward.Set("updated_at", generic::DateTime(claim.at).ToString());
  reply.Set("day_reward", std::move(dayReward));
  Json list = Json::MakeArray();
  for (const Day& day : days) {
    Json record = Json::MakeObject();
    record.Set("day", day.day);
    record.Set("reward_id", day.rewardId);
    record.Set("is_consumed", day.consumed);
    record.Set("items", day.items);
    list.Push(std::move(record));
  }
  reply.Set("list_rewards", std::move(list));
}

void InstallDayRewardRoutes(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS day_reward_days (account_uid TEXT NOT NULL, day INTEGER NOT NULL,"
      " reward_id INTEGER NOT NULL, items TEXT NOT NULL, consumed INTEGER NOT NULL,"
      " PRIMARY KEY (account_uid, day))");
  // The account alone is the key, so a new claim replaces the previous one and no history is kept.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS day_reward_claims (account_uid TEXT PRIMARY KEY, claim_day INTEGER NOT "
      "NULL,"
      " claimed_at INTEGER NOT NULL)");
  routes.Add("GET", "/api/day_rewards", Access::Session, GetDayRewards)
      .Add("POST", "/api/day_rewards/consume", Access::Session, Consume);
}

}  // namespace orvik::local_server::game::quests

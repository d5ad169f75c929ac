// Weeks of the economy played by several players on one server: the player under test plays in his
// game, closed and started again in the middle of the week, while the others play from games of their
// own beside it, over the server's routes; the server's clock crosses a day's end and a week's end. What
// each holds is checked on the server and, after the restart, in the game: nothing lost, doubled, paid
// to the wrong player or stopped by a refusal.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/bank_session.h"
#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/stops_counted.h"
#include "core/heroes/heroes_revive_controller.h"
#include "features/heroes/hero_cells.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/world/calendar.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/networking/networking_exception.h"
#include "model/quests/day_rewards_controller.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app::testing {
namespace {

constexpr std::int32_t kBottles = 10;
constexpr std::int32_t kDoubloons = 39;
constexpr std::int32_t kGoods = 101;  // a traded loot, 5 bottles' deposit and 100 doubloons at least

template <typename Session>
class EconomyPlay : public Session {
 protected:
  using Session::container;
  using Session::game;
  using Session::Launch;
  using Session::Server;
  using Session::serverNow;
  using Session::Stop;

  local_server::RouteContext Context(local_server::Database& db) {
    return local_server::RouteContext{db, game->ServerClock(), game->Runtime().Server()->Settings()};
  }
  generic::DateTime NextMidnight() {
    auto db = Server();
    auto context = Context(db);
    return local_server::world::Calendar::DailyReset(context);
  }
  generic::DateTime NextWeekEnd() {
    auto db = Server();
    auto context = Context(db);
    return local_server::world::Calendar::WeeklyReset(context);
  }
  // Another player of the server, a new account signed in from a game of his own.
  void Join(OtherPlayer& player, const std::string& account = local_server::backend::NewGuid()) {
    auto db = Server();
    player.SignIn(*game, db, account);
  }
  std::int64_t ServerItem(const std::string& uid, std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, uid).Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }
  generic::Quad Held(std::int32_t lootId) {
    return model::loot_helper::Count(*container->template Resolve<model::ILootHelper>(), lootId);
  }
  // The amounts of a reply's loot list ([{config_id, amount}]).
  static std::map<std::int32_t, std::int64_t> LootOf(const generic::Json& list) {
    std::map<std::int32_t, std::int64_t> loot;
    if (list.IsArray())
      for (const generic::Json& item : list.AsArray())
        loot[static_cast<std::int32_t>(item["config_id"].AsInt())] += item["amount"].AsInt();
    return loot;
  }
  void SetItem(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, uid)
        .Bind(2, std::to_string(lootId))
        .Bind(3, amount)
        .Step();
  }
  // A player past the marketplace's gates: its level reached and the influence it asks.
  void Trader(const std::string& uid) {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 120 WHERE account_uid = ?").Bind(1, uid).Step();
    db.Prepare(
          "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, 500, 0, "
          "0)"
          " ON CONFLICT (player_id) DO UPDATE SET points = 500")
        .Bind(1, uid)
        .Step();
  }
  std::int64_t LettersOf(const std::string& uid, const std::string& type) {
    auto db = Server();
    auto count =
        db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = ? AND state <> 4");
    count.Bind(1, uid).Bind(2, type);
    return count.Step() ? count.Int(0) : -1;
  }
  // The game restarted at `at` on the server's clock.
  void RestartAt(generic::DateTime at) {
    ASSERT_NO_FATAL_FAILURE(Stop());
    serverNow = at;
    ASSERT_NO_FATAL_FAILURE(Launch());
  }
  generic::Quad ServerGold(const std::string& uid) {
    auto db = Server();
    auto read = db.Prepare("SELECT gold FROM game_progress WHERE account_uid = ?");
    read.Bind(1, uid);
    return read.Step() ? generic::Quad::ParseDictionary(generic::ParseJson(read.Text(0)))
                       : generic::Quad::Zero;
  }
};

// The server's count of the gold a player earned, the statistic of the gold achievements.
inline generic::Quad EarnedGold(local_server::Database& db, const std::string& uid) {
  auto row = db.Prepare("SELECT bits, exponent FROM achievement_stats WHERE account_uid = ? AND stat_id = 1");
  row.Bind(1, uid);
  if (!row.Step()) return generic::Quad::Zero;
  const std::array<std::int64_t, 2> parts{row.Int(0), row.Int(1)};
  return generic::DeserializeQuad(parts);
}

class EconomyWeeks : public EconomyPlay<PlaySession> {};
class EconomyBankWeeks : public EconomyPlay<BankSession> {};

// Three players redeem the codes of the week and claim their day's rewards on both sides of midnight
// and of the week's end, the player under test from another device of his while his game is closed.
// Each code gives each login its loot once, a second try is refused without stopping anything, each day
// is paid once and only on its own day, and the game started again shows what the server keeps.
TEST_F(EconomyWeeks, CodesAndDaysRedeemedAcrossTheWeeksEndArePaidOnceToEachPlayer) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime weekEnd = NextWeekEnd();
  ASSERT_NO_FATAL_FAILURE(RestartAt(weekEnd - generic::TimeSpan::FromMinutes(40)));
  OtherPlayer second;
  OtherPlayer third;
  ASSERT_NO_FATAL_FAILURE(Join(second));
  ASSERT_NO_FATAL_FAILURE(Join(third));
  const std::int64_t secondStart = ServerItem(second.account, kBottles);
  const std::int64_t thirdStart = ServerItem(third.account, kBottles);

  // Before the week's end: both others redeem the gift code, the second also claims his first day.
  for (OtherPlayer* player : {&second, &third}) {
    const generic::Json reply =
        player->Ok(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})");
    EXPECT_EQ(LootOf(reply["loot"])[kBottles], 300);
  }
  EXPECT_EQ(
      second.Send(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})").status,
      403)
      << "a code is a login's once";
  const generic::Json firstDay =
      second.Ok(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":1})");
  const auto firstLoot = LootOf(firstDay["loot"]);
  EXPECT_FALSE(firstLoot.empty()) << "the first day pays";
  EXPECT_EQ(second.Send(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":2})").status, 409)
      << "the second day waits for its own day";

  EXPECT_EQ(ServerItem(third.account, kBottles), thirdStart + 300);
  const std::int64_t myBottles = ServerItem(me, kBottles);

  // His game is closed across the week's end; from his other device he redeems both codes in the new
  // week, and his day's reward.
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = weekEnd + generic::TimeSpan::FromMinutes(20);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int64_t seen = static_cast<std::int64_t>(Held(kBottles));
  EXPECT_EQ(seen, myBottles) << "the game shows the bottles kept";
  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    // The other device: a session of his own account beside no running game.
    ASSERT_NO_FATAL_FAILURE(Launch());
    OtherPlayer device;
    ASSERT_NO_FATAL_FAILURE(Join(device, me));
    const generic::Json gift =
        device.Ok(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})");
    const generic::Json delve =
        device.Ok(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"DELVE500"})");
    EXPECT_EQ(LootOf(gift["loot"])[kBottles], 300);
    EXPECT_EQ(LootOf(delve["loot"])[kBottles], 500);
    EXPECT_EQ(device.Send(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"LANTERNNIGHT"})")
                  .status,
              410)
        << "an ended code gives nothing";
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
  EXPECT_EQ(ServerItem(me, kBottles), myBottles + 800);

  // The second player claims his second day in the new week, once; the third his first.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(second, second.account));
  ASSERT_NO_FATAL_FAILURE(Join(third, third.account));
  const generic::Json secondDay =
      second.Ok(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":2})");
  EXPECT_FALSE(LootOf(secondDay["loot"]).empty());
  EXPECT_EQ(second.Send(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":3})").status,
            409);
  third.Ok(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":1})");
  std::int64_t paidSecond = 0;
  for (const auto& [id, amount] : LootOf(secondDay["loot"]))
    if (id == kBottles) paidSecond += amount;
  for (const auto& [id, amount] : firstLoot)
    if (id == kBottles) paidSecond += amount;

  // His game, started again, shows the codes' bottles once; the day's end after passes nothing twice.
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kBottles), generic::Quad(myBottles + 800)) << "the game shows the codes' bottles once";
  const generic::DateTime midnight = NextMidnight();
  game->ServerClock().Set(midnight + generic::TimeSpan::FromMinutes(1));
  Frames(10);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kBottles), myBottles + 800) << "the server keeps them once";
  EXPECT_EQ(ServerItem(second.account, kBottles) - secondStart - 300, paidSecond)
      << "the second player holds his code and his two days, once each";
}

// Three traders of the marketplace, their prices beyond what the market's bots pay, across the week's end:
// the player under test lists goods and closes his game; another buys them while he is away, a third lists
// goods that expire across the week's end and takes another listing off. The buyer pays once and gets the
// goods once, the seller's proceeds (price less commission, the deposit back) come by one letter that his
// game, started again, takes once; the expired goods come home once and the taken-off ones at once.
TEST_F(EconomyWeeks, TradersAcrossTheWeeksEndArePaidAndGivenBackOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime weekEnd = NextWeekEnd();
  ASSERT_NO_FATAL_FAILURE(Stop());
  OtherPlayer buyer;
  OtherPlayer lister;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(buyer));
  ASSERT_NO_FATAL_FAILURE(Join(lister));
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const std::string& uid : {me, buyer.account, lister.account}) {
    Trader(uid);
    SetItem(uid, kGoods, 10);
    SetItem(uid, kBottles, 100);
    SetItem(uid, kDoubloons, 1000);
  }

  // Some hours before the week's end: he lists three goods for 700 doubloons, beyond what bots pay, from his
  // game's device.
  serverNow = weekEnd - generic::TimeSpan::FromHours(3);
  ASSERT_NO_FATAL_FAILURE(Launch());
  OtherPlayer device;
  ASSERT_NO_FATAL_FAILURE(Join(device, me));
  ASSERT_NO_FATAL_FAILURE(Join(lister, lister.account));
  const generic::Json listed = device.Ok(platform::HttpMethod::Post, "/api/auction_house/lots",
                                         R"({"config_id":101,"quantity":3,"price":700})");
  const std::string myLot = listed["lot"]["id"].AsString();
  ASSERT_FALSE(myLot.empty());
  const std::int64_t commission =
      listed["lot"]["comission"].IsNull() ? 0 : listed["lot"]["comission"].AsInt();
  // The lister puts up two, the first to run out across the week's end, the second to take off.
  const generic::Json kept = lister.Ok(platform::HttpMethod::Post, "/api/auction_house/lots",
                                       R"({"config_id":101,"quantity":2,"price":500})");
  const generic::Json taken = lister.Ok(platform::HttpMethod::Post, "/api/auction_house/lots",
                                        R"({"config_id":101,"quantity":4,"price":900})");
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kGoods), 7);
  EXPECT_EQ(ServerItem(me, kBottles), 95) << "the deposit is held";
  EXPECT_EQ(ServerItem(lister.account, kGoods), 4);

  // His game closed, past the week's end: the buyer buys his listing, and a second try is refused.
  serverNow = weekEnd + generic::TimeSpan::FromMinutes(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(buyer, buyer.account));
  ASSERT_NO_FATAL_FAILURE(Join(lister, lister.account));
  buyer.Ok(platform::HttpMethod::Post, "/api/auction_house/lots/" + myLot + "/purchase");
  EXPECT_EQ(buyer.Send(platform::HttpMethod::Post, "/api/auction_house/lots/" + myLot + "/purchase").status,
            404);
  const generic::Json back = lister.Ok(
      platform::HttpMethod::Post, "/api/auction_house/lots/" + taken["lot"]["id"].AsString() + "/cancel");
  EXPECT_EQ(back["items"]["101"].AsInt(), 4);
  EXPECT_EQ(lister
                .Send(platform::HttpMethod::Post,
                      "/api/auction_house/lots/" + taken["lot"]["id"].AsString() + "/cancel")
                .status,
            404)
      << "a listing is taken off once";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(buyer.account, kDoubloons), 300) << "the buyer paid once";
  EXPECT_EQ(LettersOf(buyer.account, "auction"), 1) << "the goods come by one letter";
  EXPECT_EQ(LettersOf(me, "auction"), 1) << "the proceeds come by one letter";
  EXPECT_EQ(ServerItem(lister.account, kGoods), 8);

  // Two days on, the lister's first listing has run out and comes home by one letter.
  serverNow += generic::TimeSpan::FromDays(2);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(lister, lister.account));
  lister.Ok(platform::HttpMethod::Get, "/api/profile/messages/");
  lister.Ok(platform::HttpMethod::Get, "/api/profile/messages/");
  EXPECT_EQ(LettersOf(lister.account, "auction"), 1) << "the expired listing comes home once";
  (void)kept;

  // His game, started again, takes the proceeds once.
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::Market, letter));
  const generic::Quad doubloons = Held(kDoubloons);
  const generic::Quad bottles = Held(kBottles);
  ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kDoubloons), doubloons + generic::Quad(700 - commission)) << "the price less commission";
  EXPECT_EQ(Held(kBottles), bottles + generic::Quad(5)) << "the deposit back";
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kDoubloons), 1000 + 700 - commission);
  EXPECT_EQ(ServerItem(me, kBottles), 100);
  EXPECT_EQ(LettersOf(me, "auction"), 0);
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(kDoubloons), generic::Quad(1000 + 700 - commission)) << "kept after the restart";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// Two players open their chests on both sides of midnight, the player under test from his other
// device while his game is closed and then in the game started again: each chest opened spends one
// chest and grants what the server's reply lists, an opening of more chests than held is refused and
// spends nothing, and the game shows, after its restart, each item as the server keeps it.
TEST_F(EconomyWeeks, ChestsOpenedAcrossMidnightGrantWhatTheyListOnce) {
  constexpr std::int32_t kChest = 91;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime midnight = NextMidnight();
  OtherPlayer other;
  ASSERT_NO_FATAL_FAILURE(Join(other));
  ASSERT_NO_FATAL_FAILURE(Stop());
  SetItem(me, kChest, 3);
  SetItem(other.account, kChest, 2);

  // Before midnight he opens two from his other device; the other player opens one, then asks for two
  // more than he holds.
  serverNow = midnight - generic::TimeSpan::FromMinutes(10);
  ASSERT_NO_FATAL_FAILURE(Launch());
  OtherPlayer device;
  ASSERT_NO_FATAL_FAILURE(Join(device, me));
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  std::map<std::int32_t, std::int64_t> before;
  {
    const generic::Json opened =
        device.Ok(platform::HttpMethod::Post, "/api/profile/items/" + std::to_string(kChest) + "/consume",
                  R"({"count":2})");
    ASSERT_NO_FATAL_FAILURE(Stop());
    const auto loot = LootOf(opened["loot"]);
    EXPECT_FALSE(loot.empty()) << "the chests hold something";
    EXPECT_EQ(ServerItem(me, kChest), 1);
    for (const auto& [id, amount] : loot) before[id] = amount;
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  const std::int64_t otherBottles = ServerItem(other.account, kBottles);
  const generic::Json first =
      other.Ok(platform::HttpMethod::Post, "/api/profile/items/" + std::to_string(kChest) + "/consume",
               R"({"count":1})");
  EXPECT_NE(other
                .Send(platform::HttpMethod::Post, "/api/profile/items/" + std::to_string(kChest) + "/consume",
                      R"({"count":2})")
                .status,
            200)
      << "a chest not held is not opened";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(other.account, kChest), 1) << "the refused opening spent nothing";
  EXPECT_EQ(ServerItem(other.account, kBottles), otherBottles + LootOf(first["loot"])[kBottles]);

  // After midnight his game, started again, shows what the server keeps, and opens his last chest.
  serverNow = midnight + generic::TimeSpan::FromMinutes(5);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kChest), generic::Quad(1)) << "the game shows the chest left";
  for (const auto& [id, amount] : before)
    if (id != 0) EXPECT_EQ(Held(id), generic::Quad(ServerItem(me, id))) << "loot " << id;
  OtherPlayer again;
  ASSERT_NO_FATAL_FAILURE(Join(again, me));
  const generic::Json last =
      again.Ok(platform::HttpMethod::Post, "/api/profile/items/" + std::to_string(kChest) + "/consume",
               R"({"count":1})");
  EXPECT_FALSE(LootOf(last["loot"]).empty());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kChest), 0);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kChest), generic::Quad(0)) << "the game started again shows no chest";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// Two players claim their day's rewards day after day through a week and past its end: the first each
// day, the second with two days away across the week's end. Each claim pays the day due once, a
// second claim on one day is refused, days away lose no day of the calendar, and the game started
// again shows the days claimed as the server keeps them.
TEST_F(EconomyWeeks, DaysClaimedThroughAWeekAndPastItsEndArePaidInTheirOrderOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime weekEnd = NextWeekEnd();
  ASSERT_NO_FATAL_FAILURE(Stop());
  OtherPlayer away;
  std::int64_t myClaims = 0;
  std::int64_t awayClaims = 0;
  std::size_t days = 0;
  // From five days before the week's end to four after it, an hour past each midnight.
  for (int day = -5; day < 4; ++day) {
    serverNow = weekEnd + generic::TimeSpan::FromDays(day) + generic::TimeSpan::FromHours(1);
    ASSERT_NO_FATAL_FAILURE(Launch());
    OtherPlayer device;
    ASSERT_NO_FATAL_FAILURE(Join(device, me));
    const generic::Json calendar = device.Ok(platform::HttpMethod::Get, "/api/day_rewards");
    const generic::Json& list = calendar["list_rewards"];
    ASSERT_TRUE(list.IsArray());
    days = list.Size();
    ASSERT_GE(days, 2u) << "the calendar has days";
    std::int64_t due = 0;
    for (const generic::Json& entry : list.AsArray())
      if (due == 0 && !entry["is_consumed"].AsBool()) due = entry["day"].AsInt();
    ASSERT_GT(due, 0) << "a day is due";
    EXPECT_EQ(due, myClaims % static_cast<std::int64_t>(days) + 1) << "the days come in their order";
    const std::string claim = "{\"index\":" + std::to_string(due) + "}";
    device.Ok(platform::HttpMethod::Post, "/api/day_rewards/consume", claim);
    ++myClaims;
    EXPECT_EQ(device
                  .Send(platform::HttpMethod::Post, "/api/day_rewards/consume",
                        "{\"index\":" + std::to_string(due % static_cast<std::int64_t>(days) + 1) + "}")
                  .status,
              409)
        << "one claim a day";
    // The second player, away the two days about the week's end.
    if (day != -1 && day != 0) {
      if (away.account.empty())
        ASSERT_NO_FATAL_FAILURE(Join(away));
      else
        ASSERT_NO_FATAL_FAILURE(Join(away, away.account));
      const std::string next = "{\"index\":" + std::to_string(awayClaims + 1) + "}";
      away.Ok(platform::HttpMethod::Post, "/api/day_rewards/consume", next);
      ++awayClaims;
    }
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
  ASSERT_LE(static_cast<std::size_t>(awayClaims), days) << "the second player's claims fit one calendar";

  // His game, started again, shows the days as the server keeps them.
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  auto* rewards = container->Resolve<model::IDayRewardsController>();
  ASSERT_TRUE(Await([&] { return !rewards->Bonuses().empty(); }, 20));
  const auto consumed =
      std::ranges::count_if(rewards->Bonuses(), [](const auto& day) { return day.Consumed; });
  EXPECT_EQ(consumed, myClaims % static_cast<std::int64_t>(days)) << "the game shows the days claimed";
  EXPECT_FALSE(rewards->CanConsumeDayReward()) << "today's is taken";
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    auto db = Server();
    auto count = db.Prepare("SELECT COUNT(*) FROM day_reward_days WHERE account_uid = ? AND consumed = 1");
    count.Bind(1, away.account);
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), awayClaims) << "days away lose no day";
  }
}

// A player buys in his game's bank a chest minutes before midnight and an hour of time warp after it,
// closes his game and starts it again, while a second player claims his day beside him. Each lot
// spends its price once, the chest is held once, the warp's gold reaches the server's purse, the game
// started again shows the bottles, the chest and the purse the server keeps, and nothing of the
// purchases reaches the other player.
TEST_F(EconomyBankWeeks, LotsBoughtInTheBankAcrossMidnightArePaidOnceAndKept) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime midnight = NextMidnight();
  OtherPlayer other;
  ASSERT_NO_FATAL_FAILURE(Join(other));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBottles, 200));
  {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 20 WHERE account_uid = ?").Bind(1, me).Step();
  }
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(20));
  ASSERT_NO_FATAL_FAILURE(HireDamageDealer());
  ASSERT_NO_FATAL_FAILURE(SetPace(2.0));
  SetItem(other.account, kBottles, 50);

  // He comes back after hours away, minutes before midnight: the gold of his time away is offered
  // first, and he takes it as it is.
  serverNow = midnight - generic::TimeSpan::FromMinutes(5);
  const generic::Quad before = ServerGold(me);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::OffersView); }, 20))
      << "the time away is offered";
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(model::ViewType::OffersView), "_getButton"));
  ASSERT_TRUE(Await([&] { return !ViewActive(model::ViewType::OffersView); }, 10));
  ASSERT_TRUE(Answered());
  EXPECT_GT(ServerGold(me), before) << "the time away's gold is in the purse";
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Buy(ChestLot));
  auto* view = BankScreen();
  ASSERT_NE(view, nullptr);
  if (view->ConfirmationPopup() != nullptr &&
      Await([&] { return view->ConfirmationPopup()->IsShown(); }, 3)) {
    ASSERT_TRUE(Settled());
    Press(One(view->ConfirmationPopup()->OwnerNode(), "_buyButton"));
  }
  ASSERT_TRUE(Await([&] { return Held(Chest) == generic::Quad(1); }, 20)) << "the chest is held";
  ASSERT_TRUE(Answered());
  // The purchase is told; he reads it and closes it.
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr; }, 10)) << "the purchase is told";
  ASSERT_TRUE(Settled());
  Press(One(popups->OpenedPopup()->OwnerNode(), "_okButton"));
  ASSERT_TRUE(Await([&] { return !popups->AnyPopupVisible(); }, 10));
  EXPECT_EQ(Held(kBottles), generic::Quad(160));

  // Midnight passes with the bank open; the warp is bought after it.
  game->ServerClock().Set(midnight + generic::TimeSpan::FromMinutes(1));
  Frames(10);
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Settled());
  if (!ViewActive(model::ViewType::BankView)) ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(BuyTheWarp());
  ASSERT_TRUE(Await([&] { return Held(kBottles) == generic::Quad(100); }, 20)) << "the warp is paid";
  const bool warped = Await([&] { return ServerItem(me, kBottles) == 100; }, 30);
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(warped) << "the server warped: bottles shown " << static_cast<double>(Held(kBottles))
                      << ", kept " << ServerItem(me, kBottles);
  EXPECT_EQ(Held(Chest), generic::Quad(1)) << "the chest once";
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kBottles), 100) << "each lot paid once";
  EXPECT_EQ(ServerItem(me, Chest), 1);
  const generic::Quad purse = ServerGold(me);
  EXPECT_GT(purse, generic::Quad::Zero) << "the warp's gold reached the purse";

  // The other player claims his day; the purchases are none of his.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  const generic::Json day =
      other.Ok(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":1})");
  EXPECT_EQ(ServerItem(other.account, kBottles), 50 + LootOf(day["loot"])[kBottles]);
  EXPECT_EQ(ServerItem(other.account, Chest), LootOf(day["loot"])[Chest]);
  // His game, started again, shows what the server keeps.
  EXPECT_EQ(Held(kBottles), generic::Quad(100)) << static_cast<double>(Held(kBottles));
  EXPECT_EQ(Held(Chest), generic::Quad(1));
  const generic::Quad shown =
      model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Gold);
  EXPECT_GE(shown, purse) << "the game's purse starts from the server's";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_GE(ServerGold(me), purse) << "no gold is lost";
}

// Two of his heroes fell in the evening, their deaths running past midnight. He revives one for bottles
// from his heroes' list before midnight, closes his game, and starts it again as the other's death ends
// in the morning, when the game brings him back by itself; a second player gets bottles beside him by
// a code. The paid revival spends its price once on the server as in the game, the one the death's
// end brings back costs nothing, both fight again on the server, and nothing is taken from the other.
TEST_F(EconomyWeeks, HeroesFallenBeforeMidnightComeBackPaidOnceOrFree) {
  constexpr std::int32_t kPaid = 2;
  constexpr std::int32_t kWaited = 3;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime midnight = NextMidnight();
  OtherPlayer other;
  ASSERT_NO_FATAL_FAILURE(Join(other));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_TRUE(PutHero(kPaid, 10));
  ASSERT_TRUE(PutHero(kWaited, 10));
  const generic::DateTime fellUntil = midnight + generic::TimeSpan::FromHours(6);
  for (std::int32_t hero : {kPaid, kWaited})
    ASSERT_NO_FATAL_FAILURE(EditHero(hero, [&](model::HeroData& data) {
      data.State = model::HeroState::Dead;
      data.DeadUntil = fellUntil;
    }));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBottles, 100));
  SetItem(other.account, kBottles, 100);

  // An hour before midnight he pays for the first from his heroes' list.
  serverNow = midnight - generic::TimeSpan::FromHours(1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  auto* revive = container->Resolve<core::IHeroesReviveController>();
  const std::int32_t price = revive->GetReviveCostOf(kPaid);
  EXPECT_GT(price, 0) << "seven hours of death cost bottles";
  platform::Button* button = HeroButton(kPaid, [](features::heroes::HeroUIItemBase& cell) {
    auto* item = dynamic_cast<features::heroes::HeroUIItem*>(&cell);
    return item != nullptr ? item->_reviveButton.Get() : nullptr;
  });
  ASSERT_NE(button, nullptr) << "the fallen hero offers his revival";
  Press(*button);
  ASSERT_TRUE(Await([&] { return Held(kBottles) == generic::Quad(100 - price); }, 10)) << "the game paid";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(ServerItem(me, kBottles), 100 - price) << "the server took the price once";
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The other player redeems the week's code meanwhile: what he gets is his alone.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  other.Ok(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})");
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(other.account, kBottles), 400);

  // In the morning, as the second's death ends, his game brings him back for nothing.
  serverNow = fellUntil - generic::TimeSpan::FromSeconds(2);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted morning(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  // The server's clock stood still while the game started and the game's ran on: the game's is set to
  // the server's, as a reply sets it, and both move on from there.
  auto* clock = dynamic_cast<core::DateTimeProvider*>(container->Resolve<model::IDateTimeProvider>());
  ASSERT_NE(clock, nullptr);
  clock->OnServerTimeReceived(game->ServerClock().UtcNow(), false);
  RunTheServerClockOnFrames();
  auto* heroes = container->Resolve<model::IHeroesProfile>();
  ASSERT_TRUE(Await([&] { return !heroes->IsHeroDead(kWaited); }, 30)) << "his death ends";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kBottles), generic::Quad(100 - price)) << "the game spent nothing for him";
  EXPECT_EQ(morning.count, 0) << morning.told;
  morning.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kBottles), 100 - price) << "nor did the server";
  {
    auto db = Server();
    for (std::int32_t hero : {kPaid, kWaited}) {
      auto record = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
      record.Bind(1, me).Bind(2, static_cast<std::int64_t>(hero));
      ASSERT_TRUE(record.Step());
      auto data = model::HeroData::Parse(generic::ParseJson(record.Text(0)));
      ASSERT_TRUE(data.has_value());
      EXPECT_EQ(data->State, model::HeroState::Active) << "hero " << hero << " fights again";
    }
  }
  EXPECT_EQ(ServerItem(other.account, kBottles), 400) << "the other's bottles are his";
}

// Two players craft the first recipe on both sides of midnight, the player under test from his other
// device and then again after his game's restart. Each craft spends its pot once whatever it draws,
// gives what it reports, makes the recipe known once, and a pot of what is not held is refused and
// spends nothing; the game started again shows the materials, the results and the recipe the server
// keeps.
TEST_F(EconomyWeeks, CraftsAcrossMidnightSpendTheirPotOnceAndKeepWhatTheyMake) {
  constexpr std::int32_t kDust = 100;
  constexpr std::int32_t kShard = 101;
  constexpr std::int32_t kMade = 11;
  constexpr const char* kPot = R"({"items":[100,10,101,2]})";
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime midnight = NextMidnight();
  OtherPlayer other;
  ASSERT_NO_FATAL_FAILURE(Join(other));
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const std::string& uid : {me, other.account}) {
    SetItem(uid, kDust, 25);
    SetItem(uid, kShard, 5);
    SetItem(uid, kMade, 0);
  }
  auto made = [](const generic::Json& reply) {
    return reply["crafting_result"]["successful_attempts"].AsInt();
  };
  auto known = [](const generic::Json& recipes) {
    std::int64_t count = 0;
    for (const generic::Json& recipe : recipes["recipes"].AsArray())
      count += recipe["config_id"].AsInt() == 1 ? 1 : 0;
    return count;
  };

  serverNow = midnight - generic::TimeSpan::FromMinutes(20);
  ASSERT_NO_FATAL_FAILURE(Launch());
  OtherPlayer device;
  ASSERT_NO_FATAL_FAILURE(Join(device, me));
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  const generic::Json mine = device.Ok(platform::HttpMethod::Post, "/api/profile/recipes/craft", kPot);
  EXPECT_EQ(mine["crafting_result"]["total_attempts"].AsInt(), 2);
  const generic::Json theirs = other.Ok(platform::HttpMethod::Post, "/api/profile/recipes/craft", kPot);
  // More than he holds: refused, nothing spent.
  EXPECT_NE(
      other.Send(platform::HttpMethod::Post, "/api/profile/recipes/craft", R"({"items":[100,50,101,10]})")
          .status,
      200);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kDust), 15);
  EXPECT_EQ(ServerItem(me, kShard), 3);
  EXPECT_EQ(ServerItem(me, kMade), made(mine));
  EXPECT_EQ(ServerItem(other.account, kDust), 15) << "the refused pot spent nothing";
  EXPECT_EQ(ServerItem(other.account, kShard), 3);
  EXPECT_EQ(ServerItem(other.account, kMade), made(theirs));

  // After midnight his game, started again, shows what the server keeps, and he crafts once more.
  serverNow = midnight + generic::TimeSpan::FromMinutes(10);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kDust), generic::Quad(15));
  EXPECT_EQ(Held(kShard), generic::Quad(3));
  EXPECT_EQ(Held(kMade), generic::Quad(made(mine)));
  OtherPlayer again;
  ASSERT_NO_FATAL_FAILURE(Join(again, me));
  const generic::Json second = again.Ok(platform::HttpMethod::Post, "/api/profile/recipes/craft", kPot);
  EXPECT_TRUE(second["crafting_result"]["recipe_discovery"].AsArray().empty()) << "the recipe is known once";
  const generic::Json recipes = again.Ok(platform::HttpMethod::Get, "/api/profile/recipes");
  EXPECT_EQ(known(recipes), 1) << "and listed once";
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kDust), 5);
  EXPECT_EQ(ServerItem(me, kShard), 1);
  EXPECT_EQ(ServerItem(me, kMade), made(mine) + made(second));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kMade), generic::Quad(made(mine) + made(second))) << "the game started again shows both";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// Two players buy artifacts from the lists the server draws them and raise them, on both sides of the
// week's end, the player under test from his other device while his game is closed; the other resets
// his and buys again. Each artifact is bought once at the price of its place in the row, each rise
// spends its price once, the reset gives three quarters of what went in back once and a second reset
// nothing, and the game started again shows the artifacts at the levels the server keeps.
TEST_F(EconomyWeeks, ArtifactsBoughtAndRaisedAcrossTheWeeksEndArePaidOnce) {
  constexpr std::int32_t kRelics = 33;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime weekEnd = NextWeekEnd();
  OtherPlayer other;
  ASSERT_NO_FATAL_FAILURE(Join(other));
  ASSERT_NO_FATAL_FAILURE(Stop());
  SetItem(me, kRelics, 1000);
  SetItem(other.account, kRelics, 1000);
  // The first of the list a player is offered, bought; its price is what it took.
  auto buyFirst = [&](OtherPlayer& player) -> std::pair<std::int32_t, std::int64_t> {
    const generic::Json offer = player.Ok(platform::HttpMethod::Get, "/api/profile/artifacts/reroll");
    if (!offer["artifacts"].IsArray() || offer["artifacts"].Size() == 0) return {0, 0};
    const auto id = static_cast<std::int32_t>(offer["artifacts"].AsArray().front().AsInt());
    const std::int64_t before = ServerItem(player.account, kRelics);
    player.Ok(platform::HttpMethod::Post, "/api/profile/artifacts/" + std::to_string(id), "{}");
    return {id, before - ServerItem(player.account, kRelics)};
  };

  serverNow = weekEnd - generic::TimeSpan::FromHours(2);
  ASSERT_NO_FATAL_FAILURE(Launch());
  OtherPlayer device;
  ASSERT_NO_FATAL_FAILURE(Join(device, me));
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  const auto [mine, myPrice] = buyFirst(device);
  ASSERT_GT(mine, 0) << "an artifact is offered";
  EXPECT_GT(myPrice, 0);
  EXPECT_EQ(
      device.Send(platform::HttpMethod::Post, "/api/profile/artifacts/" + std::to_string(mine), "{}").status,
      409)
      << "an artifact is bought once";
  const auto [theirs, theirPrice] = buyFirst(other);
  ASSERT_GT(theirs, 0);
  const std::int64_t beforeRise = ServerItem(other.account, kRelics);
  other.Ok(platform::HttpMethod::Post, "/api/profile/artifacts/" + std::to_string(theirs) + "/upgrade",
           R"({"level":3,"times":2})");
  const std::int64_t risePrice = beforeRise - ServerItem(other.account, kRelics);
  EXPECT_GT(risePrice, 0);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past the week's end: he raises his to the third level; the other resets his, twice, and buys again.
  serverNow = weekEnd + generic::TimeSpan::FromHours(1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(device, me));
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  const std::int64_t myBefore = ServerItem(me, kRelics);
  device.Ok(platform::HttpMethod::Post, "/api/profile/artifacts/" + std::to_string(mine) + "/upgrade",
            R"({"level":3,"times":2})");
  const std::int64_t myRise = myBefore - ServerItem(me, kRelics);
  EXPECT_GT(myRise, 0) << "the rise costs relics";
  EXPECT_EQ(
      device
          .Send(platform::HttpMethod::Post, "/api/profile/artifacts/" + std::to_string(mine) + "/upgrade",
                R"({"level":3,"times":1})")
          .status,
      409)
      << "a level is raised to once";
  const std::int64_t beforeReset = ServerItem(other.account, kRelics);
  other.Ok(platform::HttpMethod::Delete, "/api/profile/artifacts");
  const std::int64_t back = (theirPrice + risePrice) * 3 / 4;
  EXPECT_EQ(ServerItem(other.account, kRelics) - beforeReset, back) << "three quarters come back";
  other.Ok(platform::HttpMethod::Delete, "/api/profile/artifacts");
  EXPECT_EQ(ServerItem(other.account, kRelics) - beforeReset, back) << "once";
  const auto [again, againPrice] = buyFirst(other);
  EXPECT_GT(again, 0);
  EXPECT_EQ(againPrice, theirPrice) << "the first artifact again costs the first's price";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // His game, started again, shows his artifact at its level and the relics the server keeps.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  auto* artifacts = container->Resolve<model::IArtifactsProfile>();
  const model::ArtifactData* shown = artifacts->Item(mine);
  ASSERT_NE(shown, nullptr) << "the game lists his artifact";
  EXPECT_EQ(shown->Level, 3);
  EXPECT_EQ(artifacts->Artifacts().size(), 1u);
  EXPECT_EQ(Held(kRelics), generic::Quad(ServerItem(me, kRelics)));
  EXPECT_EQ(ServerItem(me, kRelics), 1000 - myPrice - myRise);
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// The gold a player earns across a night away and the next day, counted in the statistic of the gold
// achievements: the night's gold taken on his return after midnight, his hero's kills while the game
// plays, an hour of time warp bought in the bank, and a restart in the middle, while a second player
// earns nothing beside him. What the statistic counts is what the purse gained, once each, and nothing
// of it is the other's.
TEST_F(EconomyBankWeeks, TheGoldOfANightAwayAWarpAndKillsIsCountedOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime midnight = NextMidnight();
  OtherPlayer other;
  ASSERT_NO_FATAL_FAILURE(Join(other));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBottles, 200));
  {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 20 WHERE account_uid = ?").Bind(1, me).Step();
  }
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(20));
  ASSERT_NO_FATAL_FAILURE(HireDamageDealer());
  ASSERT_NO_FATAL_FAILURE(SetPace(2.0));
  generic::Quad purse0;
  generic::Quad counted0;
  {
    auto db = Server();
    counted0 = EarnedGold(db, me);
  }
  purse0 = ServerGold(me);

  // He comes back after midnight and takes the night's gold; his hero kills for a while.
  serverNow = midnight + generic::TimeSpan::FromHours(7);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::OffersView); }, 20)) << "the night is offered";
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(model::ViewType::OffersView), "_getButton"));
  ASSERT_TRUE(Await([&] { return !ViewActive(model::ViewType::OffersView); }, 10));
  Frames(600);
  ASSERT_TRUE(Answered());
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Started again, he buys an hour of warp and plays on.
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted later(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  RunTheServerClockOnFrames();
  // The seconds since his game closed may count as time away on a loaded machine, whose frames run the
  // server's clock on: its gold is then offered again, and taken.
  bool offered = false;
  {
    auto db = Server();
    auto row = db.Prepare("SELECT 1 FROM offline_gold_offers WHERE account_uid = ?");
    row.Bind(1, me);
    offered = row.Step();
  }
  if (offered) {
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::OffersView); }, 20));
    ASSERT_TRUE(Settled());
    Press(One(ViewNode(model::ViewType::OffersView), "_getButton"));
    ASSERT_TRUE(Await([&] { return !ViewActive(model::ViewType::OffersView); }, 10));
  }
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(BuyTheWarp());
  ASSERT_TRUE(Await([&] { return ServerItem(me, kBottles) == 140; }, 60)) << "the warp is bought";
  Frames(300);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(later.count, 0) << later.told;
  later.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  const generic::Quad gained = ServerGold(me) - purse0;
  generic::Quad counted;
  generic::Quad theirs;
  {
    auto db = Server();
    counted = EarnedGold(db, me) - counted0;
    theirs = EarnedGold(db, other.account);
  }
  EXPECT_GT(gained, generic::Quad::Zero) << "he earned gold";
  const double gainedValue = static_cast<double>(gained);
  const double countedValue = static_cast<double>(counted);
  EXPECT_NEAR(countedValue, gainedValue, std::abs(gainedValue) * 1e-9 + 1)
      << "the statistic counts what the purse gained, once";
  EXPECT_EQ(theirs, generic::Quad::Zero) << "none of it is the other's";
}

// A player leaves his game open overnight: he claims his day's reward in the evening and the next
// one after midnight without closing the game, while another claims his from his own game. The game
// offers the next day's reward once the server's day has turned and not before, each claim is paid
// once, and nothing is refused or stops the game.
TEST_F(EconomyWeeks, AGameLeftOpenOvernightClaimsEachDaysRewardOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime midnight = NextMidnight();
  OtherPlayer other;
  ASSERT_NO_FATAL_FAILURE(Join(other));
  ASSERT_NO_FATAL_FAILURE(Stop());

  serverNow = midnight - generic::TimeSpan::FromMinutes(10);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  RunTheServerClockOnFrames();
  auto* rewards = container->Resolve<model::IDayRewardsController>();
  ASSERT_TRUE(Await([&] { return !rewards->Bonuses().empty() && rewards->CanConsumeDayReward(); }, 20))
      << "the evening's reward is offered";
  const std::int32_t first = rewards->CurrentDay();
  rewards->ConsumeReward(first);
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(rewards->CanConsumeDayReward()) << "once a day";
  // Midnight passes with the game open.
  game->ServerClock().Set(midnight + generic::TimeSpan::FromMinutes(2));
  ASSERT_TRUE(Await([&] { return rewards->CanConsumeDayReward(); }, 20)) << "the new day's reward is offered";
  const std::int32_t second = rewards->CurrentDay();
  EXPECT_EQ(second, first + 1) << "the next day of the calendar";
  rewards->ConsumeReward(second);
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(rewards->CanConsumeDayReward());
  EXPECT_EQ(stops.count, 0) << stops.told;
  ASSERT_NO_FATAL_FAILURE(Join(other, other.account));
  other.Ok(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":1})");
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  auto consumed = [&](const std::string& uid) {
    auto db = Server();
    auto count = db.Prepare("SELECT COUNT(*) FROM day_reward_days WHERE account_uid = ? AND consumed = 1");
    count.Bind(1, uid);
    return count.Step() ? count.Int(0) : -1;
  };
  EXPECT_EQ(consumed(me), 2) << "both days claimed on the server";
  EXPECT_EQ(consumed(other.account), 1);
}

// Two players write to the player under test with loot in their letters, one before the week's end and
// one after it, while his game is closed across the turn; he takes both in his game started again,
// then his other device, from a mailbox read before the take, asks for the same letters to be taken
// again. Each writer's loot is spent once, each letter gives it to him once, and the second asking
// gives nothing.
TEST_F(EconomyWeeks, LettersWithLootSentAcrossTheWeeksEndGiveItOnce) {
  constexpr std::int32_t kGift = 50;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const generic::DateTime weekEnd = NextWeekEnd();
  OtherPlayer early;
  OtherPlayer late;
  ASSERT_NO_FATAL_FAILURE(Join(early));
  ASSERT_NO_FATAL_FAILURE(Join(late));
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const std::string& uid : {early.account, late.account}) {
    Trader(uid);
    SetItem(uid, kGift, 20);
  }
  SetItem(me, kGift, 0);
  auto write = [&](OtherPlayer& writer, std::int64_t count) {
    writer.Ok(platform::HttpMethod::Post, "/api/profile/messages/",
              R"({"recipient_id":")" + me + R"(","body":"For the crypt","attachments":[50,)" +
                  std::to_string(count) + "]}");
  };

  serverNow = weekEnd - generic::TimeSpan::FromMinutes(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(early, early.account));
  write(early, 5);
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = weekEnd + generic::TimeSpan::FromMinutes(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Join(late, late.account));
  write(late, 7);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(early.account, kGift), 15) << "the first writer paid once";
  EXPECT_EQ(ServerItem(late.account, kGift), 13) << "the second writer paid once";

  // His game, started again in the new week, takes both letters.
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  auto* mail = container->Resolve<model::IMailController>();
  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::PrivateMail, letter));
  ASSERT_TRUE(Await(
      [&] {
        return std::ranges::count_if(mail->IncomeLetters(), [](const auto& income) {
                 return income->Type == model::MailType::PrivateMail;
               }) == 2;
      },
      20))
      << "both letters are listed";
  std::vector<std::string> ids;
  for (const auto& income : mail->IncomeLetters())
    if (income->Type == model::MailType::PrivateMail) ids.push_back(income->ID);
  for (const std::string& id : ids) {
    std::shared_ptr<model::LetterInfo> open;
    for (const auto& income : mail->IncomeLetters())
      if (income->ID == id) open = income;
    ASSERT_NE(open, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*open));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
  }
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kGift), generic::Quad(12)) << "both letters' loot, once";
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kGift), 12);

  // His other device asks for the same letters to be taken again: they are gone, and give nothing.
  ASSERT_NO_FATAL_FAILURE(Launch());
  OtherPlayer device;
  ASSERT_NO_FATAL_FAILURE(Join(device, me));
  std::string list;
  for (const std::string& id : ids) list += (list.empty() ? "\"" : ",\"") + id + "\"";
  device.Ok(platform::HttpMethod::Delete, "/api/profile/messages/destroy_many/", "{\"ids\":[" + list + "]}");
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(me, kGift), 12) << "a letter gives its loot once";
  EXPECT_EQ(ServerItem(early.account, kGift), 15);
  EXPECT_EQ(ServerItem(late.account, kGift), 13);
}

}  // namespace
}  // namespace orvik::app::testing

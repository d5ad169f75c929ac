// Weeks of the economy played by several players on one server: the player under test plays in his
// game, closed and started again in the middle of the week, while the others play from games of their
// own beside it, over the server's routes; the server's clock crosses a day's end and a week's end. What
// each holds is checked on the server and, after the restart, in the game: nothing lost, doubled, paid
// to the wrong player or stopped by a refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/stops_counted.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/world/calendar.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_exception.h"

namespace orvik::app::testing {
namespace {

constexpr std::int32_t kBottles = 10;

class EconomyWeeks : public PlaySession {
 protected:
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
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), lootId);
  }
  // The amounts of a reply's loot list ([{config_id, amount}]).
  static std::map<std::int32_t, std::int64_t> LootOf(const generic::Json& list) {
    std::map<std::int32_t, std::int64_t> loot;
    if (list.IsArray())
      for (const generic::Json& item : list.AsArray())
        loot[static_cast<std::int32_t>(item["config_id"].AsInt())] += item["amount"].AsInt();
    return loot;
  }
  // The game restarted at `at` on the server's clock.
  void RestartAt(generic::DateTime at) {
    ASSERT_NO_FATAL_FAILURE(Stop());
    serverNow = at;
    ASSERT_NO_FATAL_FAILURE(Launch());
  }
};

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
  EXPECT_EQ(second.Send(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})").status,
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
  EXPECT_EQ(second.Send(platform::HttpMethod::Post, "/api/day_rewards/consume", R"({"index":3})").status, 409);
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

}  // namespace
}  // namespace orvik::app::testing

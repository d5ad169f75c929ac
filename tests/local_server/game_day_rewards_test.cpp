#include <gtest/gtest.h>

#include "config/loot/loot_config.h"
#include "local_server/game/player_store.h"
#include "model/quests/day_rewards.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

class DayRewardRoutesTest : public PlayTest {
 protected:
  Json Calendar() { return Ok(HttpMethod::Get, "/api/day_rewards?mode=1"); }
  // The next realm day, signed in again, as a token lasts only a day.
  void NextDay() {
    _clock.Advance(generic::TimeSpan::FromDays(1));
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  }
  // What the player holds of a loot: gold is kept in the purse, the rest as items.
  std::int64_t Holding(std::int32_t lootId) {
    if (Data().Loot()[config::LootType::Gold] != lootId) return Held(lootId);
    RouteContext context = Direct();
    return static_cast<std::int64_t>(game::LoadOrCreatePlayer(context, _player.account).gold);
  }
  int Claim(std::int64_t day) {
    return Status(HttpMethod::Post, "/api/day_rewards/consume", "{\"index\":" + std::to_string(day) + "}");
  }
};

TEST_F(DayRewardRoutesTest, OneClaimADayTheFirstUnclaimedWithTheLootTheCalendarShows) {
  Json calendar = Calendar();
  auto parsed = model::DayRewardServerData::Parse(calendar);
  ASSERT_TRUE(parsed.Rewards.has_value());
  const std::size_t days = parsed.Rewards->size();
  ASSERT_EQ(days, Data().DayRewards().size());
  EXPECT_EQ(parsed.LastConsumeTime, generic::DateTime::MinValue()) << "nothing claimed yet";
  EXPECT_EQ(WriteJson(Resume()["list_rewards"]), WriteJson(calendar["list_rewards"]))
      << "the session carries it";

  const Json& first = calendar["list_rewards"][0];
  const auto item = static_cast<std::int32_t>(first["items"][0]["config_id"].AsInt());
  const std::int64_t amount = first["items"][0]["amount"].AsInt();
  const std::int64_t before = Holding(item);
  EXPECT_EQ(Claim(2), 409) << "only the first unclaimed day";
  EXPECT_EQ(Claim(1), 200);
  EXPECT_EQ(Holding(item) - before, amount);
  EXPECT_EQ(Claim(2), 409) << "one claim a realm day";
  EXPECT_TRUE(Calendar()["list_rewards"][0]["is_consumed"].AsBool());

  // The next realm day brings the next day's reward, and the calendar begins again once all are taken.
  for (std::size_t day = 2; day <= days; ++day) {
    NextDay();
    EXPECT_EQ(Claim(static_cast<std::int64_t>(day)), 200) << day;
  }
  EXPECT_TRUE(Calendar()["list_rewards"][static_cast<int>(days) - 1]["is_consumed"].AsBool());
  NextDay();
  EXPECT_FALSE(Calendar()["list_rewards"][0]["is_consumed"].AsBool());
  EXPECT_EQ(Claim(1), 200);
}

}  // namespace
}  // namespace orvik::local_server::testing

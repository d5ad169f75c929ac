/*
 * Checks the daily boss requests in two steps: the tasks as built, then the record read from a
 * reply. All of them share one task type whose Result is the boss record, so a single table can
 * hold every action and one reader serves both reply shapes.
 */
#include "net/features/daily_boss_requests.h"

#include <gtest/gtest.h>

namespace orvik::net {
namespace {

using generic::Json;

RequestResult Answer(std::string text) {
  RequestResult result;
  result.MessageHandler(std::move(text), 200);
  return result;
}

TEST(DailyBossRequestsTest, EveryRequestIsAPostWithItsParametersAndOnlyThePurchaseSyncsTheMail) {
  namespace r = daily_boss_requests;
  // A request without parameters keeps Params null, which is written as "null" and not as {}. An
  // empty list of lost heroes is still sent as [], so the key is present on every loss.
  const struct {
    std::shared_ptr<HashTask<model::DailyBossData>> task;
    const char* path;
    const char* params;
    RequestSync sync;
  } cases[] = {
      {r::GetDailyBoss(), "daily_boss/track", "null", RequestSync::None},
      {r::StartFightWithDailyBoss(30), "daily_boss/start", R"({"config_id":30})", RequestSync::None},
      {r::WinFightWithDailyBoss(30), "daily_boss/win", R"({"config_id":30})", RequestSync::None},
      {r::LoseFightWithDailyBoss(30, {}), "daily_boss/lose", R"({"config_id":30,"heroes_loss":[]})",
       RequestSync::None},
      {r::LoseFightWithDailyBoss(30, {4, 9}), "daily_boss/lose", R"({"config_id":30,"heroes_loss":[4,9]})",
       RequestSync::None},
      {r::PurchaseDailyBoss(30), "daily_boss/purchase", R"({"config_id":30})", RequestSync::Mails},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.task->Method, model::HttpMethod::POST) << c.path;
    EXPECT_EQ(c.task->ShortUrl, c.path);
    EXPECT_EQ(generic::WriteJson(c.task->Params), c.params);
    EXPECT_EQ(c.task->Sync, c.sync) << c.path;
  }
}

TEST(DailyBossRequestsTest, TheRecordIsReadWrappedOrBare) {
  auto wrapped = daily_boss_requests::StartFightWithDailyBoss(30);
  // The record sits under daily_boss here, while the second reply has the same fields at the top
  // level. State 2 must come out as Started.
  ASSERT_TRUE(
      wrapped->Complete(Answer(R"({"daily_boss":{"config_id":30,"cost":50,"state":2,"killed_today":1}})")));
  ASSERT_TRUE(wrapped->Result);
  EXPECT_EQ(wrapped->Result->ConfigId, 30);
  EXPECT_EQ(wrapped->Result->State, model::DailyBossData::Satte::Started);
  EXPECT_EQ(wrapped->Result->KilledToday, 1);
  auto bare = daily_boss_requests::GetDailyBoss();
  ASSERT_TRUE(bare->Complete(Answer(R"({"config_id":40,"cost":0,"state":0})")));
  EXPECT_EQ(bare->Result->ConfigId, 40);
  // The zero cost is a value that was read, and it does not make the record count as missing.
  EXPECT_EQ(bare->Result->Cost, 0);
}

}  // namespace
}  // namespace orvik::net

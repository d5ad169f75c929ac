/*
 * Drives the battle history's page requests against a fake request queue and checks both the
 * parameters sent and the history that results. Page carries one request from its start through
 * the reply to the end of its routine. The history lives in the fixture, so pages asked for one
 * after another within a test build on the same entries.
 */
#include "features/battler/history/battler_history_controller.h"

#include <gtest/gtest.h>

#include "../support/service_fakes.h"
#include "features/battler/requests/battler_requests.h"
#include "generic/routines/routine.h"
#include "support/battler_world.h"

namespace orvik::features::battler {
namespace {

constexpr const char* kPage =
    R"({"attacks":[{"id":"a1","attacker":{"id":"me","user_info_ex":{}},"defender":{"id":"x","user_info_ex":{}},
        "winner":"attacker","created_at":"2026-01-01T10:00:00Z"}]})";

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() : world("", "") {
    requests.BattlerConfig = &world.battlerConfig;
    history.RequestController = &controller;
    history.Requests = &requests;
    history.DateTimeProvider = &world.clock;
  }

  // Starts a page request, answers it with `reply` (a failure when empty) and runs it to its end.
  std::string Page(bool forward, const std::string& reference, const std::string& reply) {
    heard = 0;
    generic::Routine routine(
        history.RequestBattles("me", forward, reference, [this](const auto&) { ++heard; }));
    // The first step sends the request, so it must come before sent.back(), which needs a task in
    // the list.
    routine.MoveNext();
    const net::TaskPtr task = controller.sent.back();
    if (reply.empty())
      controller.FailTask(task);
    else
      controller.Answer(task, reply);
    while (routine.MoveNext()) {
    }
    return generic::WriteJson(task->Params);
  }

  testing::BattlerWorld world;
  features::testing::FakeRequests controller;
  NetworkingBattlerRequests requests;
  BattlerHistoryController history;
  int heard = 0;
};

TEST_F(HistoryTest, PagesAskTheServerForTheRightSliceAndMergeIntoOneHistory) {
  EXPECT_EQ(Page(false, "", kPage), R"({"count":-25})");
  EXPECT_EQ(history.GetHistory("me")->Count(), 1u);
  // Newer than the newest entry, then a refresh against a non-empty history.
  EXPECT_EQ(Page(true, "a1", R"({"attacks":[]})"), R"({"count":25,"ref_attack_id":"a1"})");
  // The same direction asks for 10 entries here and for 25 on an empty history; the sign carries
  // the direction.
  EXPECT_EQ(Page(false, "a1", R"({"attacks":[]})"), R"({"count":-10,"ref_attack_id":"a1"})");
  EXPECT_EQ(history.GetHistory("me").get(), history.GetHistory("me").get());
}

TEST_F(HistoryTest, AnEmptyHistoryAsksForAWholePageEvenWithAReference) {
  EXPECT_EQ(Page(false, "zz", ""), R"({"count":-25,"ref_attack_id":"zz"})");
  // A failed request still calls back once, so a caller that waits for the page is released.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(history.GetHistory("me")->Count(), 0u);
}

}  // namespace
}  // namespace orvik::features::battler

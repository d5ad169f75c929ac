/*
 * Checks two requests that work without authentication and judge the body of the reply, not just
 * its status.
 */
#include "net/requests/misc_requests.h"

#include <gtest/gtest.h>

namespace orvik::net {
namespace {

TEST(MiscRequestsTest, PingWantsExactlyPong) {
  // The comparison is exact and case-sensitive, so "PONG" and an empty body fail despite status
  // 200.
  for (auto [answer, ok] : {std::pair{"pong", true}, {"PONG", false}, {"", false}}) {
    auto ping = misc_requests::Ping();
    EXPECT_TRUE(ping->IgnoreAuthentication);
    RequestResult result;
    result.MessageHandler(answer, 200);
    EXPECT_EQ(ping->Complete(result), ok) << answer;
  }
}

TEST(MiscRequestsTest, ServerTimeNeedsAReadableTime) {
  auto good = misc_requests::GetServerTime();
  EXPECT_TRUE(good->IgnoreAuthentication);
  RequestResult result;
  result.MessageHandler(R"({"time":"2024-05-06T01:00:00Z"})", 200);
  ASSERT_TRUE(good->Complete(result));
  EXPECT_EQ(*good->Result, generic::DateTime(2024, 5, 6, 1));
  auto bad = misc_requests::GetServerTime();
  // The time member is present but cannot be parsed, which fails the task instead of yielding a
  // default date.
  result.MessageHandler(R"({"time":"soon"})", 200);
  EXPECT_FALSE(bad->Complete(result));
}

}  // namespace
}  // namespace orvik::net

/*
 * Starts a listener on a local port and ends its wait with a real request or with Stop, then
 * checks what address it kept. IsDone is polled for up to 200 turns of 5 ms, because it may turn
 * true a little after the answer or the Stop.
 */
#include "platform/http/loopback_listener.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/http/http_client.h"

namespace orvik::platform {
namespace {

using namespace std::chrono_literals;

TEST(LoopbackListener, AnswersTheFirstRequestAndKeepsItsAddress) {
  auto listener = LoopbackListener::Start("<p>You may close this page.</p>");
  ASSERT_TRUE(listener) << listener.ErrorText();
  EXPECT_GT((*listener)->Port(), 0);
  EXPECT_FALSE((*listener)->IsDone());

  HttpRequest redirect;
  redirect.url = "http://127.0.0.1:" + std::to_string((*listener)->Port()) + "/callback?code=AbC&state=42x";
  HttpResult result = HttpClient::SendBlocking(redirect, {.logLevel = HttpLogLevel::None});
  ASSERT_TRUE(result.Succeeded()) << result.error;
  EXPECT_EQ(result.BodyText(), "<p>You may close this page.</p>");
  for (int i = 0; i < 200 && !(*listener)->IsDone(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE((*listener)->IsDone());
  // The whole address is kept, with host, port and query, and the mixed case of "AbC" unchanged.
  EXPECT_EQ((*listener)->RequestUrl(), redirect.url);
}

TEST(LoopbackListener, StopEndsTheWaitWithoutARequest) {
  auto listener = LoopbackListener::Start("page");
  ASSERT_TRUE(listener);
  (*listener)->Stop();
  for (int i = 0; i < 200 && !(*listener)->IsDone(); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE((*listener)->IsDone());
  EXPECT_EQ((*listener)->RequestUrl(), std::nullopt);
}

}  // namespace
}  // namespace orvik::platform

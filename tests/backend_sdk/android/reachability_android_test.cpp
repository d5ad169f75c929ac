/*
 * Checks that pings end with the library's own answer and that callbacks run on the thread that
 * steps the message queue. Two pings run side by side, one scripted to succeed and one to fail, so
 * a mixed-up listener would show in the results. A second, plain test reads the backend's JSON
 * reply without any bridge.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend_sdk/android/android_reachability.h"
#include "backend_sdk/android/sdk_android.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

// Waits for all tasks together, with one limit of five seconds for the whole group, and returns
// without an error when it runs out.
void StepUntilFinished(const std::vector<std::shared_ptr<ITask>>& tasks) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  auto done = [&] {
    for (const auto& task : tasks) {
      if (!task->Finished()) return false;
    }
    return true;
  };
  while (!done() && std::chrono::steady_clock::now() < until) {
    MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(AndroidReachabilityTest, PingsEndWithTheLibrarysAnswerOnTheMainThread) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  // The date object itself has no script; its value comes from this static helper, which turns any
  // date into the same text.
  bridge.Static("common.DateHelper.stringFromDate",
                [](const JavaArgs&) { return JavaValue(std::string("2026-03-01T12:00:00.000Z")); });
  auto result = MakeObject("reachability.PingResult");
  result->On("isOk", [](const JavaArgs&) { return JavaValue(true); }).On("getTime", [](const JavaArgs&) {
    return JavaValue(JavaRef(MakeObject("java.util.Date")));
  });
  auto manager = MakeObject("reachability.ReachabilityManager");
  std::string pingedUrl;
  manager
      ->On("xelPing",
           [&](const JavaArgs& args) {
             bridge.Fire(args[0], "onPingSucceeded", {JavaRef(result)});
             return JavaValue();
           })
      .On("ping", [&](const JavaArgs& args) {
        // The listener comes first here and the address second.
        pingedUrl = std::get<std::string>(args[1]);
        auto error = MakeObject("java.lang.Exception");
        error->On("toString", [](const JavaArgs&) { return JavaValue(std::string("host unreachable")); });
        // The failure carries an exception object, and the text of its toString becomes the task's
        // error message.
        bridge.Fire(args[0], "onPingFailed", {JavaRef(error)});
        return JavaValue();
      });
  bridge.Static("SdkMain.getReachabilityManager",
                [&](const JavaArgs&) { return JavaValue(JavaRef(manager)); });
  {
    SdkAndroid sdk;
    sdk.Init(nullptr, 7);
    auto& reachability = sdk.GetReachabilityManager();
    // Started together, each ends with its own outcome.
    auto backend = reachability.XelPing();
    // Nothing is sent to this address, as the script answers in the library's place.
    auto game = reachability.Ping("http://127.0.0.1:9/api/time");
    // A default id matches no running thread, so the check below also fails if the callback never
    // runs.
    std::thread::id finishedOn;
    backend->NotifyWhenFinished([&](ITask&) { finishedOn = std::this_thread::get_id(); });
    StepUntilFinished({backend, game});

    ASSERT_TRUE(backend->Success()) << backend->ErrorMessage();
    EXPECT_TRUE(backend->Result().ok);
    EXPECT_EQ(backend->Result().time, orvik::generic::DateTime(2026, 3, 1, 12, 0));
    EXPECT_EQ(finishedOn, std::this_thread::get_id());

    ASSERT_TRUE(game->Finished());
    EXPECT_FALSE(game->Success());
    EXPECT_EQ(game->ErrorMessage(), "host unreachable");
    EXPECT_EQ(pingedUrl, "http://127.0.0.1:9/api/time");
    // Both pings share one Java manager, which is fetched a single time.
    EXPECT_EQ(bridge.Count("SdkMain.getReachabilityManager"), 1);
  }
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

// The reply holds only a time, and ok stays false even when that time is read. Without the time
// the reply is refused with an exception.
TEST(PingResponseTest, TheBackendsReplyReadsAndAnEmptyOneIsRefused) {
  auto response = PingResponse::FromJson(orvik::generic::ParseJson(R"({"time":"2026-03-01T12:00:00.000Z"})"));
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.time, orvik::generic::DateTime(2026, 3, 1, 12, 0));
  EXPECT_THROW(PingResponse::FromJson(orvik::generic::Json::MakeObject()), XelException);
}

}  // namespace
}  // namespace ostrel::android::testing

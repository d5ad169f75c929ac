/*
 * Checks how the Android event tracker and push manager turn C++ calls into calls on the Java
 * library, using fake Java objects behind a scripted bridge. The tracker test records method names
 * and argument counts and compares them with the log lines. The push test answers each
 * asynchronous call by firing its listener, then steps the message queue until the task has
 * finished. The bridge is set first and removed last, after the SDK's scope has closed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "backend_sdk/android/android_event_tracker.h"
#include "backend_sdk/android/android_push.h"
#include "backend_sdk/android/sdk_android.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

using orvik::generic::Json;

// Returns without an assertion when the five seconds run out, so callers have to check the task
// themselves.
void StepUntilFinished(const std::shared_ptr<ITask>& task) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!task->Finished() && std::chrono::steady_clock::now() < until) {
    MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One more step for the callbacks registered after the finish handler.
  MessageQueue::Instance().Step(0.016f);
}

// Captures log lines for the length of a scope. The destructor takes the sink away before the
// vector it writes to is destroyed, and sets the level back to Info.
class Lines {
 public:
  Lines() {
    Log::SetThreshold(LogLevel::Verbose);
    Log::SetSink([this](LogLevel, const std::string& line) { all.push_back(line); });
  }
  ~Lines() {
    Log::SetSink({});
    Log::SetThreshold(LogLevel::Info);
  }
  std::vector<std::string> all;
};

TEST(AndroidEventTrackerTest, PropertiesAddAnArgumentAndNoTrackerOnlyWarns) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  auto tracker = MakeObject("events.EventTracker");
  std::vector<std::pair<std::string, std::size_t>> calls;  // method and argument count
  std::vector<JavaArgs> customArgs;
  for (const char* method : {"customEvent", "itemPurchased", "sessionStart", "timedEventEnd", "flush"}) {
    // The method name is captured by value because the loop variable changes, while the recording
    // lists are shared by reference.
    tracker->On(method, [&, method](const JavaArgs& args) {
      calls.emplace_back(method, args.size());
      if (std::string(method) == "customEvent") customArgs.push_back(args);
      return JavaValue();
    });
  }
  {
    // The scope ends this capture before the second one starts. If the two overlapped, the
    // destructor of one would remove the sink of the other.
    Lines log;
    AndroidEventTracker events(tracker);
    Json props = Json::MakeObject();
    props.Set("path", "a/b");
    events.StartSession();
    events.TrackCustom("opened");
    events.TrackCustom("boss", props);
    // A batch becomes one library call for each event. An event with null properties passes its
    // name alone, so these three have 1, 2 and 1 arguments.
    events.TrackCustom({{"one", Json()}, {"two", props}, {"three", Json()}});
    events.ItemPurchased("gems", "order-1", 0.5f, "USD");
    events.ItemPurchased("gems", "order-2", 0.5f, "USD", props);
    events.EndTimed("raid", props);
    // Pause and resume have no handler on the fake and leave no entry in the expected list.
    events.PauseSession(props);
    events.ResumeSession(props);
    events.Flush();
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::size_t>>{{"sessionStart", 0},
                                                                       {"customEvent", 1},
                                                                       {"customEvent", 2},
                                                                       {"customEvent", 1},
                                                                       {"customEvent", 2},
                                                                       {"customEvent", 1},
                                                                       {"itemPurchased", 4},
                                                                       {"itemPurchased", 5},
                                                                       {"timedEventEnd", 2},
                                                                       {"flush", 0}}));
    // One plain event, one with properties and a batch of three make 1 + 1 + 3 = 5.
    ASSERT_EQ(customArgs.size(), 5u);
    // Properties cross the bridge as JSON text, in which the slash is escaped.
    EXPECT_EQ(std::get<std::string>(customArgs[1][1]), R"({"path":"a\/b"})");
    // Index 3 is the second event of the batch: "opened" is 0, "boss" is 1 and "one" is 2.
    EXPECT_EQ(std::get<std::string>(customArgs[3][0]), "two");
    EXPECT_NE(std::find(log.all.begin(), log.all.end(), R"(Track custom event "opened": null)"),
              log.all.end());
    EXPECT_NE(std::find(log.all.begin(), log.all.end(),
                        R"(Item purchased "gems". Transaction: order-2. Price: 0.5 USD: {"path":"a\/b"})"),
              log.all.end());
  }
  {
    Lines log;
    AndroidEventTracker none(nullptr);
    none.PauseSession(Json());
    none.TrackCustom("opened");
    none.Flush();
    // Flush logs its name before it warns. Of the two calls before it, just one leaves a warning.
    EXPECT_EQ(log.all, (std::vector<std::string>{"Tracker not set!", "Flush", "Tracker not set!"}));
  }
  SetBridge(nullptr);
}

// Keeps each message in order of arrival, so a test can tell no delivery from one delivery.
class RecordingListener final : public IPushNotificationListener {
 public:
  void OnNotificationReceived(const std::map<std::string, std::string>& message) override {
    messages.push_back(message);
  }
  std::vector<std::map<std::string, std::string>> messages;
};

TEST(AndroidPushTest, InitHandsOverTheStartingNotificationAndChannelCallsEndTheirTasks) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  // Captured by reference in the handler below, so the test can change the answer between two
  // calls of Init.
  bool startedByPush = false;
  JavaArgs initArgs;
  auto agent = MakeObject("push.PushAgent");
  agent
      ->On("init",
           [&](const JavaArgs& args) {
             // Kept for later because the arguments are checked after the task has ended.
             initArgs = args;
             bridge.Fire(args.back(), "onTaskSucceeded", {});
             return JavaValue();
           })
      .On("wasStartedByPush", [&](const JavaArgs&) { return JavaValue(startedByPush); })
      .On("getPushNotificationMessage",
          [](const JavaArgs&) { return JavaValue(std::string(R"({"offer":"gems","count":3})")); })
      .On("getChannels", [](const JavaArgs&) { return JavaValue(std::vector<std::string>{"news"}); })
      .On("subscribe",
          [&](const JavaArgs& args) {
            // Channel calls report through onOperation callbacks, while init above uses
            // onTaskSucceeded.
            bridge.Fire(args.back(), "onOperationSucceeded", {});
            return JavaValue();
          })
      .On("unsubscribe", [&](const JavaArgs& args) {
        auto error = MakeObject("java.lang.Exception");
        error->On("toString", [](const JavaArgs&) { return JavaValue(std::string("not subscribed")); });
        // The failure carries the operation's name first and the error second. The task's message
        // has to come from the error.
        bridge.Fire(args.back(), "onOperationFailed", {std::string("unsubscribe"), JavaRef(error)});
        return JavaValue();
      });
  bridge.Static("SdkMain.getPushAgent", [&](const JavaArgs&) { return JavaValue(JavaRef(agent)); });
  {
    SdkAndroid sdk;
    sdk.Init(nullptr, 7);
    AndroidPushManager& push = sdk.GetPushManager();
    RecordingListener listener;

    auto quiet = ostrel::Init(push, "sender-1", &listener);
    StepUntilFinished(quiet);
    ASSERT_TRUE(quiet->Success()) << quiet->ErrorMessage();
    // The fake says the app was not started by a push, so its scripted message must not be
    // delivered.
    EXPECT_TRUE(listener.messages.empty());
    // The sender id, four Java nulls for the values not given, and the listener make six.
    ASSERT_EQ(initArgs.size(), 6u);
    EXPECT_EQ(std::get<std::string>(initArgs[0]), "sender-1");
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(std::holds_alternative<std::monostate>(initArgs[i])) << i;

    // The same manager is initialised again, now with a waiting notification that has to reach the
    // listener once.
    startedByPush = true;
    auto started = ostrel::Init(push, "sender-1", &listener);
    StepUntilFinished(started);
    ASSERT_EQ(listener.messages.size(), 1u);
    // Values are delivered as text, so the JSON number 3 arrives as "3".
    EXPECT_EQ(listener.messages[0], (std::map<std::string, std::string>{{"count", "3"}, {"offer", "gems"}}));

    EXPECT_EQ(push.ChannelsSubscribed(), std::vector<std::string>{"news"});
    auto joined = push.Subscribe({"news"});
    StepUntilFinished(joined);
    EXPECT_TRUE(joined->Success()) << joined->ErrorMessage();
    auto left = push.Unsubscribe({"raids"});
    StepUntilFinished(left);
    // An unfinished task might also report no success, so finishing is checked first.
    ASSERT_TRUE(left->Finished());
    EXPECT_FALSE(left->Success());
    EXPECT_EQ(left->ErrorMessage(), "not subscribed");
  }
  // The text is valid JSON but an array, and a notification has to be an object of named values.
  EXPECT_THROW(AndroidPushManager::ReadNotification("[1]"), XelException);
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel::android::testing

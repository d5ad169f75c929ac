/*
 * Follows chat messages through the Android chat with a scripted Java chat object behind it. One
 * message is refused, then retried under the same id; after that a page of messages is requested
 * and the unsent ones are fetched and deleted. The fake records the arguments it receives, which
 * shows what crossed the bridge. Answers arrive through listeners, so each step pumps the message
 * queue before looking at its task.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend_sdk/android/android_chats.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

constexpr const char* kId = "6f1c2a4e-9b7d-4c3e-8a21-0d5e6f7a8b9c";

// Returns after five seconds even when the condition was never met, so the checks that follow must
// catch a timeout.
void StepUntil(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < until) {
    MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Message ids and the page text are read from Java through toString, so an object that answers it
// is enough.
std::shared_ptr<FakeObject> JavaText(std::string text) {
  auto object = MakeObject("java.lang.Object");
  object->On("toString", [text](const JavaArgs&) { return JavaValue(text); });
  return object;
}

TEST(AndroidChatSendingTest, SendsKeepTheirIdAndUnsentMessagesComeBackAsFailedTasks) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  Log::SetSink([](LogLevel, const std::string&) {});
  std::vector<JavaArgs> sends;
  std::string refreshQuery;
  // The handler below holds this by reference, so clearing it makes the next send succeed.
  bool fail = true;
  auto chat = MakeObject("chats.Chat");
  chat->On("getId", [](const JavaArgs&) { return JavaValue(std::string("tavern")); })
      .On("send",
          [&](const JavaArgs& args) {
            sends.push_back(args);
            JavaValue listener;  // the one argument that is our proxy
            // The listener's place varies: it is argument 1 in the first send and argument 2 in
            // the retry, where the id comes before it.
            for (const JavaValue& arg : args) {
              auto object = std::dynamic_pointer_cast<FakeObject>(ObjectOf(arg));
              if (object && object->proxy) listener = arg;
            }
            if (fail) {
              // The false is what the task later reports as ErrorIsTemporary.
              bridge.Fire(listener, "onTaskFailed", {std::string("banned word"), false});
            } else {
              bridge.Fire(listener, "onTaskSucceeded", {});
            }
            // Only the first send returns an id. The retry gets an empty value, so the task has to
            // keep the one it had.
            return sends.size() == 1 ? JavaValue(JavaRef(JavaText(kId))) : JavaValue();
          })
      .On("refreshMessages",
          [&](const JavaArgs& args) {
            refreshQuery = std::get<std::string>(args[0]);
            bridge.Fire(args[1], "onTaskSucceeded", {JavaRef(JavaText("[]"))});
            return JavaValue();
          })
      .On("queryUnsent", [&](const JavaArgs& args) {
        auto element = MakeObject("chats.SendMessageTask");
        auto lifetime = MakeObject("java.lang.Integer");
        // The lifetime is a boxed Java Integer, so it is read through intValue and not as a plain
        // number.
        lifetime->On("intValue", [](const JavaArgs&) { return JavaValue(std::int32_t(60)); });
        element->On("getExpiresIn", [lifetime](const JavaArgs&) { return JavaValue(JavaRef(lifetime)); })
            .On("getMessage", [](const JavaArgs&) { return JavaValue(std::string("later")); })
            .On("getId", [](const JavaArgs&) { return JavaValue(JavaRef(JavaText(kId))); });
        auto list = MakeObject("java.util.List");
        list->On("toArray", [element](const JavaArgs&) { return JavaValue(std::vector<JavaRef>{element}); });
        bridge.Fire(args[0], "onTaskSucceeded", {JavaRef(list)});
        return JavaValue();
      });
  {
    auto room = std::make_shared<AndroidChat>(chat);
    auto sent = room->SendMessage("hail", 30);
    StepUntil([&] { return sent->Finished(); });
    ASSERT_TRUE(sent->Finished());
    EXPECT_FALSE(sent->Success());
    EXPECT_EQ(sent->ErrorMessage(), "banned word");
    EXPECT_FALSE(sent->ErrorIsTemporary());
    EXPECT_EQ(sent->MessageId(), Guid::Parse(kId));
    ASSERT_EQ(sends[0].size(), 3u);  // message, listener, lifetime
    EXPECT_EQ(std::get<std::int32_t>(sends[0][2]), 30);

    fail = false;
    sent->Retry(0);
    // The task had already finished with an error, so waiting for Finished alone might stop on the
    // old result.
    StepUntil([&] { return sent->Finished() && sent->Success(); });
    EXPECT_TRUE(sent->Success()) << sent->ErrorMessage();
    ASSERT_EQ(sends.size(), 2u);
    ASSERT_EQ(sends[1].size(), 4u);  // message, the kept id, listener, lifetime
    // The id object was built once, for the retry; the first send passed none.
    EXPECT_EQ(bridge.Count("new chats.ChatMessageId"), 1);

    auto page = room->RequestMessages({Guid::Parse(kId)}, std::string("en US"));
    StepUntil([&] { return page->Finished(); });
    EXPECT_TRUE(page->Success()) << page->ErrorMessage();
    // The space in the locale is escaped as %20, while the brackets of ids[] stay as they are.
    EXPECT_EQ(refreshQuery, std::string("?locale=en%20US&ids[]=") + kId);

    auto unsent = room->RequestUnsent();
    StepUntil([&] { return unsent->Finished(); });
    ASSERT_TRUE(unsent->Success()) << unsent->ErrorMessage();
    ASSERT_EQ(unsent->Result().size(), 1u);
    const auto& kept = unsent->Result()[0];
    // An unsent message comes back as a task that has already failed, without another send.
    EXPECT_TRUE(kept->Finished());
    EXPECT_EQ(kept->ErrorMessage(), "Unsent");
    EXPECT_EQ(kept->Message(), "later");
    EXPECT_EQ(kept->ExpiresIn(), 60);
    EXPECT_EQ(kept->MessageId(), Guid::Parse(kId));

    room->DeleteUnsent(kept->MessageId());
    EXPECT_EQ(bridge.Count("chats.Chat#deleteUnsent"), 1);
  }
  Log::SetSink({});
  // The queue is emptied before the bridge is taken away, so no waiting message outlives it.
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel::android::testing

/*
 * Drives the Android chat wrappers against a scripted Java side, with no device or network. One
 * test feeds the compact message format straight to its parser. The other follows a request: a
 * call on a wrapper reaches a scripted Java method, that method fires the listener it was given
 * from another thread, and the task finishes while the test steps the message queue. The bridge
 * must be installed before the SDK object is built and stay installed until it is gone.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "backend_sdk/android/android_chats.h"
#include "backend_sdk/android/sdk_android.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

// The second record shows the fallbacks: a null text gives no message, the unreadable time "soon"
// gives a default DateTime and the non-numeric state "x" gives 0. Only a missing "i" makes the
// whole parse throw.
TEST(AndroidChatMessagesTest, TheCompactListReadsEveryMessage) {
  auto messages = AndroidChat::ParseCompact(
      R"([{"i":"6f1c2a4e-9b7d-4c3e-8a21-0d5e6f7a8b9c","s":"hail","t":"2026-03-01T12:00:00.000Z","r":"2","q":"salut"},)"
      R"({"i":"11111111-2222-4333-8444-555555555555","s":null,"t":"soon","r":"x"}])");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]->Message(), std::optional<std::string>("hail"));
  EXPECT_EQ(messages[0]->Timestamp(), orvik::generic::DateTime(2026, 3, 1, 12, 0));
  EXPECT_EQ(messages[0]->TranslationState(), 2);
  EXPECT_EQ(messages[0]->Translation(), std::optional<std::string>("salut"));
  EXPECT_EQ(messages[1]->Message(), std::nullopt);
  EXPECT_EQ(messages[1]->Timestamp(), orvik::generic::DateTime());
  EXPECT_EQ(messages[1]->TranslationState(), 0);
  EXPECT_THROW(AndroidChat::ParseCompact(R"([{"s":"no id","t":""}])"), XelException);
}

TEST(AndroidChatsTest, AChatAndItsPageArriveThroughTheLibrarysListeners) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  auto javaChat = MakeObject("chats.Chat");
  javaChat->On("getId", [](const JavaArgs&) { return JavaValue(std::string("tavern")); })
      .On("getOnlineUsersCount", [](const JavaArgs&) { return JavaValue(std::int32_t(4)); })
      .On("queryInfo",
          [&](const JavaArgs& args) {
            // The fresh object answers with another id, so the checks below can tell an update of
            // the info from a change of the chat's identity.
            auto fresh = MakeObject("chats.Chat");
            fresh->On("getId", [](const JavaArgs&) { return JavaValue(std::string("renamed")); })
                .On("getSubject", [](const JavaArgs&) { return JavaValue(std::string("The Inn")); })
                .On("getOnlineUsersCount", [](const JavaArgs&) { return JavaValue(std::int32_t(9)); });
            bridge.Fire(args.back(), "onTaskSucceeded", {JavaRef(fresh)});
            return JavaValue();
          })
      .On("refreshMessages",
          [&](const JavaArgs& args) {
            // The list arrives as one string of JSON. Its record has no "i", which the parser
            // refuses.
            auto list = MakeObject("java.lang.String");
            list->On("toString",
                     [](const JavaArgs&) { return JavaValue(std::string("[{\"s\":\"no id\"}]")); });
            bridge.Fire(args.back(), "onTaskSucceeded", {JavaRef(list)});
            return JavaValue();
          })
      .On("queryMessages", [&](const JavaArgs& args) {
        // The page size is the second argument and the listener the last. The std::get also
        // requires that the size is passed as a 32-bit integer.
        EXPECT_EQ(std::get<std::int32_t>(args[1]), 25);
        auto list = MakeObject("java.lang.String");
        list->On("toString", [](const JavaArgs&) {
          return JavaValue(
              std::string(R"([{"i":"6f1c2a4e-9b7d-4c3e-8a21-0d5e6f7a8b9c","s":"hail","t":""}])"));
        });
        bridge.Fire(args.back(), "onTaskSucceeded", {JavaRef(list)});
        return JavaValue();
      });
  auto manager = MakeObject("chats.ChatsManager");
  manager->On("queryChat", [&](const JavaArgs& args) {
    bridge.Fire(args.back(), "onTaskSucceeded", {JavaRef(javaChat)});
    return JavaValue();
  });
  bridge.Static("SdkMain.getChatsManager", [&](const JavaArgs&) { return JavaValue(JavaRef(manager)); });
  {
    // The inner scope destroys the SDK while the bridge is still installed; the queue is cleared
    // only after that.
    SdkAndroid sdk;
    // Gives up silently after five seconds, so the checks that follow have to look at the task's
    // state themselves.
    auto step = [](const std::shared_ptr<ITask>& task) {
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!task->Finished() && std::chrono::steady_clock::now() < until) {
        MessageQueue::Instance().Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    auto chatTask = sdk.GetChatsManager().RequestChat("tavern");
    step(chatTask);
    ASSERT_TRUE(chatTask->Success()) << chatTask->ErrorMessage();
    auto chat = chatTask->Result();
    EXPECT_EQ(chat->Id(), "tavern");
    EXPECT_EQ(chat->OnlineUsersCount(), 4);
    auto page = chat->RequestMessages(false, 25, std::nullopt, std::nullopt, std::nullopt);
    step(page);
    ASSERT_TRUE(page->Success()) << page->ErrorMessage();
    ASSERT_EQ(page->Result().size(), 1u);
    EXPECT_EQ(page->Result()[0]->Message(), std::optional<std::string>("hail"));
    // A count of 0 is refused by an exception at the call, not by a failed task.
    EXPECT_THROW(chat->RequestMessages(false, 0, std::nullopt, std::nullopt, std::nullopt),
                 std::invalid_argument);

    // The info is brought up to date in the chat's own object; the id stays.
    const IChatInfo* held = &dynamic_cast<AndroidChat&>(*chat).Info();
    auto info = chat->RequestInfo();
    step(info);
    ASSERT_TRUE(info->Success()) << info->ErrorMessage();
    // Compares addresses: the result has to be the very object held before the request, not an
    // equal copy.
    EXPECT_EQ(info->Result().get(), held);
    EXPECT_EQ(chat->Id(), "tavern");
    EXPECT_EQ(chat->Subject(), std::optional<std::string>("The Inn"));
    EXPECT_EQ(chat->OnlineUsersCount(), 9);

    // A list that does not read fails its task instead of leaving it open.
    auto broken = chat->RequestMessages({Guid::Random()}, std::nullopt);
    step(broken);
    // Checked apart from Success, because a task still open after the time limit would not be a
    // success either.
    ASSERT_TRUE(broken->Finished());
    EXPECT_FALSE(broken->Success());
  }
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel::android::testing

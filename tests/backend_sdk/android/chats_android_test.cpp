#include <gtest/gtest.h>

#include <chrono>

#include "backend_sdk/android/android_chats.h"
#include "backend_sdk/android/sdk_android.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

TEST(AndroidChatMessagesTest, TheCompactListReadsEveryMessage) {
  auto messages = AndroidChat::ParseCompact(
      R"([{"i":"6f1c2a4e-9b7d-4c3e-8a21-0d5e6f7a8b9c","s":"hail","t":"2026-03-01T12:00:00.000Z","r":"2","q":"salut"},)"
      R"({"i":"11111111-2222-4333-8444-555555555555","s":null,"t":"soon","r":"x"}])");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, std::optional<std::string>("hail"));
  EXPECT_EQ(messages[0].timestamp, orvik::generic::DateTime(2026, 3, 1, 12, 0));
  EXPECT_EQ(messages[0].translationState, 2);
  EXPECT_EQ(messages[0].translation, std::optional<std::string>("salut"));
  EXPECT_EQ(messages[1].message, std::nullopt);
  EXPECT_EQ(messages[1].timestamp, orvik::generic::DateTime());
  EXPECT_EQ(messages[1].translationState, 0);
  EXPECT_THROW(AndroidChat::ParseCompact(R"([{"s":"no id","t":""}])"), XelException);
}

TEST(AndroidChatsTest, AChatAndItsPageArriveThroughTheLibrarysListeners) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  auto javaChat = MakeObject("chats.Chat");
  javaChat->On("getId", [](const JavaArgs&) { return JavaValue(std::string("tavern")); })
      .On("getOnlineUsersCount", [](const JavaArgs&) { return JavaValue(std::int32_t(4)); })
      .On("queryMessages", [&](const JavaArgs& args) {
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
    SdkAndroid sdk;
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
    EXPECT_EQ(chat->Info().id, "tavern");
    EXPECT_EQ(chat->Info().onlineUsersCount, 4);
    auto page = chat->RequestMessages(false, 25, std::nullopt, std::nullopt, std::nullopt);
    step(page);
    ASSERT_TRUE(page->Success()) << page->ErrorMessage();
    ASSERT_EQ(page->Result().size(), 1u);
    EXPECT_EQ(page->Result()[0].message, std::optional<std::string>("hail"));
    EXPECT_THROW(chat->RequestMessages(false, 0, std::nullopt, std::nullopt, std::nullopt),
                 std::invalid_argument);
  }
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel::android::testing

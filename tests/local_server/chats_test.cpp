/*
 * Drives the SDK's chats against a local server and checks paging, resending after an outage, the
 * handling of chat ids and the sharing of requests. Each test starts a device and signs in before
 * it asks the chats manager for a chat. Calls hand back tasks, so a test waits on a task before it
 * reads the result or error. The shared log is the second witness: counting its request lines
 * shows how many requests lay behind a result, which the result itself can't tell.
 */
#include "backend_sdk/standalone/chats.h"
#include "backend_fixture.h"

namespace orvik::local_server::testing {
namespace {

using ostrel::ChatMessages;
using ostrel::ChatPtr;

// The desktop chat behind the interface, for its store of unsent messages.
ostrel::Chat& Desktop(const ChatPtr& chat) { return dynamic_cast<ostrel::Chat&>(*chat); }

class ChatsTest : public BackendTest {
 protected:
  // Checks with EXPECT because gtest's ASSERT macros return without a value and so fit only void
  // functions. A failed request therefore doesn't stop the calling test.
  ChatPtr OpenChat(const std::string& id) {
    auto task = ostrel::SdkStub::Instance().GetChatsManager().RequestChat(id);
    Wait(task);
    EXPECT_TRUE(task->Success()) << task->ErrorMessage();
    return task->Result();
  }

  // A failed ASSERT here leaves only this helper; the calling test runs on.
  void Send(const ChatPtr& chat, const std::string& text) {
    auto task = chat->SendMessage(text, std::nullopt);
    Wait(task);
    ASSERT_TRUE(task->Success()) << task->ErrorMessage();
  }
};

// A message without text becomes an empty string rather than being skipped, so positions and
// counts still match the messages.
std::vector<std::string> Texts(const ChatMessages& messages) {
  std::vector<std::string> texts;
  for (const auto& message : messages) texts.push_back(message->Message().value_or(""));
  return texts;
}

TEST_F(ChatsTest, PagesAreJoinedInOrderBackwardAndForward) {
  StartDevice("phone");
  Wait(Authenticate());
  auto chat = OpenChat("tavern");
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->Id(), "tavern");
  std::vector<std::string> sent;
  for (int i = 0; i < 25; ++i) {
    sent.push_back("message " + std::to_string(i));
    Send(chat, sent.back());
  }

  // The server gives at most ten a page: three requests of 25, 15 and 5.
  auto history = chat->RequestMessages(false, 25, std::string("en"), std::nullopt, std::nullopt);
  Wait(history);
  ASSERT_TRUE(history->Success()) << history->ErrorMessage();
  // The pages are fetched backward, yet the joined list must run oldest first, as the messages
  // were sent.
  EXPECT_EQ(Texts(history->Result()), sent);
  EXPECT_EQ(_log->Count("GET /api/v2/chats/tavern/messages 200"), 3);

  // The anchor itself is left out and the messages nearest to it are taken: five before index 10
  // are 5 to 9, not 0 to 4.
  auto older = chat->RequestMessages(false, 5, std::nullopt, std::nullopt, history->Result()[10]->Id());
  Wait(older);
  EXPECT_EQ(Texts(older->Result()), std::vector<std::string>(sent.begin() + 5, sent.begin() + 10));

  // Only indexes 20 to 24 follow the anchor at 19, so asking for 50 yields five.
  auto news = chat->RequestMessages(true, 50, std::nullopt, history->Result()[19]->Id(), std::nullopt);
  Wait(news);
  EXPECT_EQ(Texts(news->Result()), std::vector<std::string>(sent.begin() + 20, sent.end()));

  // Asked for as 3 then 1, the messages come back in that order, not by age.
  auto byId =
      chat->RequestMessages({history->Result()[3]->Id(), history->Result()[1]->Id()}, std::string("en"));
  Wait(byId);
  EXPECT_EQ(Texts(byId->Result()), (std::vector<std::string>{"message 3", "message 1"}));
  // The count of zero is refused by the call itself, with no task to wait on.
  EXPECT_THROW(chat->RequestMessages(false, 0, std::nullopt, std::nullopt, std::nullopt),
               std::invalid_argument);
}

TEST_F(ChatsTest, AMessageThatFailedIsSentAgainAfterARestart) {
  StartDevice("phone");
  Wait(Authenticate());
  auto chat = OpenChat("tavern");
  // The server stops only after the chat is open, so the send is what fails.
  StopServer();
  auto failed = chat->SendMessage("hold the line", 3600);
  Wait(failed);
  ASSERT_FALSE(failed->Success());
  EXPECT_TRUE(failed->ErrorIsTemporary());
  Desktop(chat).Unsent().Flush();
  ASSERT_TRUE(failed->MessageId());
  auto stored = Desktop(chat).Unsent().Get(*failed->MessageId());
  EXPECT_EQ(stored.message, std::optional<std::string>("hold the line"));
  EXPECT_EQ(stored.expiresIn, std::optional<int>(3600));

  StartServer();
  // The same device name is started again, so the unsent message has to come from what the first
  // run left behind.
  StartDevice("phone");
  Wait(Authenticate());
  chat = OpenChat("tavern");
  auto unsent = chat->RequestUnsent();
  Wait(unsent);
  ASSERT_EQ(unsent->Result().size(), 1u);
  auto again = unsent->Result()[0];
  EXPECT_EQ(again->MessageId(), failed->MessageId());
  EXPECT_EQ(again->ErrorMessage(), "Unsent");
  bool delivered = false;
  // The callback is set before the retry starts, so the finish can't be missed; a failed retry
  // leaves the flag false.
  again->NotifyWhenFinished([&](ostrel::ITask& task) { delivered = task.Success(); });
  again->Retry(0);
  RunUntil([&] { return delivered; });
  ASSERT_TRUE(delivered) << again->ErrorMessage();
  Desktop(chat).Unsent().Flush();
  EXPECT_FALSE(Desktop(chat).Unsent().Check(*again->MessageId()));

  // Sent once more under the same id (a reply lost on the way), it is not stored twice.
  auto duplicate = chat->SendMessage("hold the line", 3600);
  Wait(duplicate);
  auto history = chat->RequestMessages(false, 10, std::nullopt, std::nullopt, std::nullopt);
  Wait(history);
  EXPECT_EQ(Texts(history->Result()), (std::vector<std::string>{"hold the line", "hold the line"}));
  ExpectNoSecretsLogged();
}

TEST_F(ChatsTest, AChatIdThatIsNoPlainNameNeverBecomesAFolder) {
  StartDevice("phone");
  Wait(Authenticate());
  auto task = ostrel::SdkStub::Instance().GetChatsManager().RequestChat("../escape");
  Wait(task);
  EXPECT_FALSE(task->Success());
  // Joined to a folder one level below Ostrel, "../escape" would resolve to this path.
  EXPECT_FALSE(std::filesystem::exists(_root / "phone" / "cache" / "Ostrel" / "escape"));
  // A failed request is not remembered: the next one asks again.
  int asked = _log->Count("chats/..%2Fescape': failed");
  // The first request already logged this line, so only a count above the earlier one proves a new
  // attempt.
  auto again = ostrel::SdkStub::Instance().GetChatsManager().RequestChat("../escape");
  Wait(again);
  EXPECT_GT(_log->Count("chats/..%2Fescape': failed"), asked);
}

TEST_F(ChatsTest, TwoRequestsForOneChatShareOneReply) {
  StartDevice("phone");
  Wait(Authenticate());
  auto& chats = ostrel::SdkStub::Instance().GetChatsManager();
  auto first = chats.RequestChat("guild");
  // Asked before any wait, so that the first request is still under way.
  auto second = chats.RequestChat("guild");
  Wait(first);
  Wait(second);
  ASSERT_TRUE(second->Success());
  EXPECT_EQ(first->Result(), second->Result());
  EXPECT_EQ(_log->Count("GET /api/v2/chats/guild 200"), 1);
}

// A second caller that keeps only its completion callback, as a polling chat does, still hears of the
// chat that the first request brings.
TEST_F(ChatsTest, AJoinedRequestAnswersACallerThatDroppedItsTask) {
  StartDevice("phone");
  Wait(Authenticate());
  auto& chats = ostrel::SdkStub::Instance().GetChatsManager();
  auto first = chats.RequestChat("guild");
  ChatPtr heard;
  // The returned task is a temporary, gone at the end of this statement; only the callback remains
  // to deliver the chat.
  chats.RequestChat("guild")->NotifyWhenFinishedTyped(
      [&heard](ostrel::ITaskOf<ChatPtr>& done) { heard = done.Success() ? done.Result() : nullptr; });
  Wait(first);
  ASSERT_TRUE(first->Success());
  EXPECT_EQ(heard, first->Result());
}

}  // namespace
}  // namespace orvik::local_server::testing

// Chat lines: decoding the server's records and keeping one channel's lines in order, with own lines
// replaced by the chat service's copies, clamping, local notices and blocked senders.
#include <gtest/gtest.h>

#include "backend_sdk/core/chats.h"
#include "features/chat/chat_message_collection.h"
#include "features/chat/chat_message_decoding.h"

namespace orvik::features::chat {
namespace {

using generic::DateTime;
using model::ChatMessage;
using model::ChatMessageState;
using model::ChatMessageType;

// Checks two stages a chat line passes through: MessageFromJson turns a service record into a
// ChatMessage, and ChatMessageCollection merges, trims and removes such messages. The decoding
// tests wrap raw JSON with this helper, which gives a random id and a fixed time unless another is
// passed. The collection tests skip decoding and build their messages directly with Line, so a
// failure points to one stage. In the collection, the id decides whether a line is new or a copy,
// and the timestamp decides its place.
ostrel::ChatMessageBase Sdk(const std::string& text, DateTime at = DateTime(2026, 4, 1, 12, 0)) {
  ostrel::ChatMessageBase message;
  message.SetId(ostrel::Guid::Random());
  message.SetMessage(text);
  message.SetTimestamp(at);
  return message;
}

TEST(ChatLineDecoding, KindsAreMatchedExactlyAndRecordsThatDoNotReadAreDropped) {
  // In turn: a kind in the wrong case, no kind, an array instead of an object, text that is not
  // JSON, an empty record, a kind that is a number, and an unknown kind.
  for (const char* text : {R"({"type":"TEXT","text":"x"})", R"({"text":"x"})", R"([1,2])", "not json", "",
                           R"({"type":5})", R"({"type":"nosuchkind"})"}) {
    EXPECT_FALSE(MessageFromJson(Sdk(text), "me")) << text;
  }
  // A known kind is enough for a line: this record has no nickname, player card or user.
  auto ignored = MessageFromJson(Sdk(R"({"type":"userignored","text":"Bob"})"), "me");
  ASSERT_TRUE(ignored);
  EXPECT_EQ(ignored->Type, ChatMessageType::UserIgnored);
}

TEST(ChatLineDecoding, TextCardAndArgumentsAreReadWithTheirDefaults) {
  auto line = MessageFromJson(
      Sdk(R"({"type":"text","nickname":"Ann","text":"a\r\nb\rc","eventid":"e1","realm_role":3,"extra":7,
              "playerinfo":{"id":"p1","prefix":"GG","reachedlevel":40},"user":{"userid":"other"}})"),
      "me");
  ASSERT_TRUE(line);
  // Both a carriage return with line feed and a lone carriage return become one line feed.
  EXPECT_EQ(line->Text, "a\nb\nc");
  EXPECT_EQ(line->Nickname, "Ann");
  EXPECT_EQ(line->EventID, "e1");
  // Role 3 reads as a king's clan member, role 1 further down as the king, and a missing role as
  // the default.
  EXPECT_EQ(line->PlayerType, model::ChatPlayerType::KingClanMember);
  ASSERT_TRUE(line->PlayerInfo);
  EXPECT_EQ(line->PlayerInfo->UserId, "p1");
  EXPECT_EQ(line->PlayerInfo->ClanPrefix, "GG");
  EXPECT_EQ(line->PlayerInfo->ReachedLevel, 40);
  // An absent rank reads as -1, while the absent clan name stays unset rather than becoming an
  // empty string.
  EXPECT_EQ(line->PlayerInfo->ArenaRank, -1);
  EXPECT_FALSE(line->PlayerInfo->ClanName);
  // Fields the decoder has read itself are taken out of the arguments, while an unknown one such
  // as "extra" stays available.
  EXPECT_FALSE(line->Arguments.Contains("type"));
  EXPECT_FALSE(line->Arguments.Contains("text"));
  EXPECT_EQ(line->Arguments["extra"].AsInt(), 7);
  // The sender's id is "other" and the reader's is "me", so the line counts as received.
  EXPECT_EQ(line->State, ChatMessageState::Received);

  auto number =
      MessageFromJson(Sdk(R"({"type":"text","text":5,"realm_role":1,"user":{"userid":"me"}})"), "me");
  ASSERT_TRUE(number);
  EXPECT_EQ(number->Text, "5");
  EXPECT_EQ(number->PlayerType, model::ChatPlayerType::King);
  // The id under "user" equals the reader's, which makes the line own and its state successfully
  // sent.
  EXPECT_TRUE(number->OwnMessage);
  EXPECT_EQ(number->State, ChatMessageState::SentSuccessfully);
  auto bare = MessageFromJson(Sdk(R"({"type":"text","playerinfo":{}})"), "me");
  // An empty card object still creates a card, with an empty user id.
  ASSERT_TRUE(bare && bare->PlayerInfo);
  EXPECT_EQ(bare->PlayerInfo->UserId, "");
  EXPECT_EQ(bare->PlayerType, model::ChatPlayerType::Default);
}

TEST(ChatLineDecoding, ARecipeExpiresFromItsExpiryOn) {
  auto recipe =
      MessageFromJson(Sdk(R"({"type":"recipe_shared","expires_at":"2024-05-01 10:00:00 UTC"})"), "me");
  ASSERT_TRUE(recipe);
  EXPECT_EQ(recipe->Expired, DateTime(2024, 5, 1, 10, 0));
  // The expiry moment itself already counts as expired; one second earlier does not.
  EXPECT_TRUE(model::IsExpired(*recipe, DateTime(2024, 5, 1, 10, 0)));
  EXPECT_FALSE(model::IsExpired(*recipe, DateTime(2024, 5, 1, 9, 59, 59)));
  auto text = MessageFromJson(Sdk(R"({"type":"text","expires_at":"2024-05-01T10:00:00Z"})"), "me");
  // The kind matters as well: a text line does not expire even when its record carries a date long
  // past.
  EXPECT_FALSE(model::IsExpired(*text, DateTime(2025, 1, 1)));
  auto broken = MessageFromJson(Sdk(R"({"type":"recipe_shared","expires_at":"soon"})"), "me");
  // An unreadable date becomes the smallest date instead of dropping the line.
  EXPECT_EQ(broken->Expired, DateTime::MinValue());
}

ChatMessage Line(DateTime at, const std::string& sender = "p1") {
  ChatMessage line;
  // A fresh id per call means two lines from this helper do not replace each other. A test that
  // wants a copy must copy the message.
  line.Id = ostrel::Guid::Random();
  line.Timestamp = at;
  line.Type = ChatMessageType::Text;
  line.PlayerInfo = model::ChatPlayerInfo{};
  line.PlayerInfo->UserId = sender;
  return line;
}

TEST(ChatMessageCollection, MergingReplacesSameIdsAndKeepsTimeOrder) {
  ChatMessageCollection lines;
  const DateTime t0(2026, 4, 1, 12, 0);
  ChatMessage own = Line(t0.AddSeconds(30), "me");
  own.IsTemporary = true;
  lines.AddTemporary(own);
  ChatMessage received = Line(t0.AddSeconds(10));
  EXPECT_TRUE(lines.InsertNewMessages({received, Line(t0.AddSeconds(20))}));
  ASSERT_EQ(lines.Count(), 3U);
  EXPECT_TRUE(lines.At(0).Timestamp < lines.At(1).Timestamp && lines.At(1).Timestamp < lines.At(2).Timestamp);

  // The service's copy of the own line replaces it without touching the flipped marks.
  lines.SwitchOriginal(own.Id);
  ChatMessage echoed = own;
  echoed.IsTemporary = false;
  // 25 seconds is still later than the other lines at 10 and 20, so the replaced line remains at
  // index 2.
  echoed.Timestamp = t0.AddSeconds(25);
  EXPECT_TRUE(lines.InsertNewMessages({echoed}));
  EXPECT_EQ(lines.Count(), 3U);
  EXPECT_TRUE(lines.ShowOriginal(own.Id));
  EXPECT_FALSE(lines.At(2).IsTemporary);
  // A changed copy of a received line also clears its mark; the same copy does not.
  lines.SwitchOriginal(received.Id);
  // Inserting an identical copy still returns true. Only the empty list below gives false.
  EXPECT_TRUE(lines.InsertNewMessages({received}));
  EXPECT_TRUE(lines.ShowOriginal(received.Id));
  ChatMessage moved = received;
  // The changed time makes this a different copy. The line it replaces was not temporary, so its
  // mark is cleared, unlike that of the own line above.
  moved.Timestamp = t0.AddSeconds(11);
  lines.InsertNewMessages({moved});
  EXPECT_FALSE(lines.ShowOriginal(received.Id));
  EXPECT_FALSE(lines.InsertNewMessages({}));

  // The return value is the new state of the mark: on after the first call, off after the second.
  EXPECT_TRUE(lines.SwitchOriginal(moved.Id));
  EXPECT_FALSE(lines.SwitchOriginal(moved.Id));
}

TEST(ChatMessageCollection, ClampLocalNoticesAndRemovals) {
  ChatMessageCollection lines;
  const DateTime t0(2026, 4, 1, 12, 0);
  std::vector<ChatMessage> many;
  // Odd positions belong to p1 and even ones to p2.
  for (int i = 0; i < 1005; ++i) many.push_back(Line(t0.AddSeconds(i), i % 2 ? "p1" : "p2"));
  lines.InsertNewMessages(many);
  EXPECT_TRUE(lines.Clamp(1000));
  // 1005 - 1000 = 5, so the oldest five lines go and the one at second 5 comes first.
  EXPECT_EQ(lines.At(0).Timestamp, t0.AddSeconds(5));
  EXPECT_FALSE(lines.Clamp(1000));
  // Positions 5 to 1004 are left, and 500 of them are odd.
  EXPECT_EQ(lines.RemoveBlockedMessages("p1"), 500);

  ChatMessageCollection notices;
  for (int i = 0; i < 6; ++i) {
    ChatMessage notice = Line(t0.AddSeconds(i));
    // All six notices share the empty id, so AddLocal must keep them side by side instead of
    // replacing one with the next.
    notice.Id = ChatMessageCollection::EmptyId;
    notice.Type = ChatMessageType::UserIgnored;
    notice.Message = "bad" + std::to_string(i);
    notices.AddLocal(notice);
  }
  // Keeps the newest four of this kind, so "bad0" and "bad1" go.
  notices.ClearLocal(ChatMessageType::UserIgnored, 4);
  ASSERT_EQ(notices.Count(), 4U);
  EXPECT_EQ(notices.At(0).Message, "bad2");
  EXPECT_EQ(notices.RemoveBlockingMessages("bad3"), 1);
  // "bad2", "bad4" and "bad5" are left, and removal by the shared empty id takes all three.
  EXPECT_EQ(notices.RemoveUnsent(ChatMessageCollection::EmptyId), 3);
}

}  // namespace
}  // namespace orvik::features::chat

// The display records of chat lines: the cell class and sender actions by kind and sender, the texts
// of notices with their colours, translations, the error line, and the relative times of cells.
#include <gtest/gtest.h>

#include "features/chat/factory/chat_message_factory.h"
#include "features/chat/ui/chat_cells.h"

namespace orvik::features::chat {
namespace {

using model::ChatMessage;
using model::ChatMessageType;

ChatMessage Line(ChatMessageType type, const std::string& sender, const std::string& text = "hi") {
  ChatMessage line;
  line.Id = ostrel::Guid::Random();
  line.Type = type;
  line.Text = text;
  line.Nickname = sender;
  line.PlayerInfo = model::ChatPlayerInfo{};
  line.PlayerInfo->UserId = sender;
  line.OwnMessage = sender == "me";
  return line;
}

class ChatFactoryTest : public ::testing::Test {
 protected:
  ChatFactoryTest() {
    factory.Localization = [](std::string_view key) { return "[" + std::string(key) + " {0} {1} {2}]"; };
    factory.IsPlayerIgnored = [](const std::string&) { return false; };
  }
  ChatMessageFactory factory;
};

TEST_F(ChatFactoryTest, TheCellAndTheSendersActionsFollowTheKindAndTheSender) {
  auto own = factory.Create(Line(ChatMessageType::Text, "me"), false, false);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Style(), ChatMessageStyle::Right);

  auto other = std::dynamic_pointer_cast<ChatMessageLeftUIData>(
      factory.Create(Line(ChatMessageType::Text, "ann"), false, false));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Style(), ChatMessageStyle::Left);
  EXPECT_TRUE(other->Player && other->Actions && other->IsPlayerIgnored);

  // "me" is the own user only through the profile; without one the line about "me" is another's.
  ChatMessage leftSelf = Line(ChatMessageType::LeftClan, "me");
  leftSelf.OwnMessage = true;
  auto notice = std::dynamic_pointer_cast<ChatMessageSystemUIData>(factory.Create(leftSelf, false, false));
  ASSERT_TRUE(notice);
  EXPECT_FALSE(notice->Player);
  EXPECT_FALSE(notice->Actions);
  auto aboutOther = std::dynamic_pointer_cast<ChatMessageSystemUIData>(
      factory.Create(Line(ChatMessageType::LeftClan, "bob"), false, false));
  ASSERT_TRUE(aboutOther);
  EXPECT_TRUE(aboutOther->Player && aboutOther->Actions);

  for (ChatMessageType hidden : {ChatMessageType::DailyBossCompleted, ChatMessageType::JoinedChat,
                                 ChatMessageType::LeftChat, ChatMessageType::KickedFromChat}) {
    EXPECT_FALSE(factory.Create(Line(hidden, "bob"), false, false)) << generic::EnumToString(hidden);
  }
}

TEST_F(ChatFactoryTest, TextsColourNamesAndValuesAndShowPlayersWordsLiterally) {
  EXPECT_EQ(ChatMessageFormat::Apply("  ", ChatMessageFormat::Format::NickName), "");
  EXPECT_EQ(ChatMessageFormat::Apply("Bo", ChatMessageFormat::Format::Value), "<color=#E1D4F4FF>Bo</color>");
  EXPECT_EQ(ChatMessageFormat::ColoredNickname(nullptr), "<color=#23C9F3FF>Unknown Hero</color>");
  ChatMessage empty = Line(ChatMessageType::JoinedClan, "");
  empty.Nickname = "";
  EXPECT_EQ(ChatMessageFormat::ColoredNickname(&empty), "");

  auto joined = factory.Create(Line(ChatMessageType::JoinedClan, "Bo"), false, false);
  EXPECT_EQ(joined->Message, "[CLAN_CHAT_USER_JOINED_CLAN <color=#23C9F3FF>Bo</color> {1} {2}]");

  // Souls round half to even and never go below nothing.
  struct Souls {
    double souls;
    const char* shown;
  };
  for (const Souls& each : {Souls{2.5, "2"}, Souls{3.5, "4"}, Souls{-7, "0"}}) {
    ChatMessage ritual = Line(ChatMessageType::DarkRitual, "Bo");
    ritual.Arguments.Set("souls", each.souls);
    ritual.Arguments.Set("level", 300);
    auto data = factory.Create(ritual, false, false);
    ASSERT_TRUE(data);
    EXPECT_NE(data->Message.find("<color=#E1D4F4FF>300</color> <color=#E1D4F4FF>" + std::string(each.shown) +
                                 "</color>"),
              std::string::npos)
        << data->Message;
  }

  ChatMessage markup = Line(ChatMessageType::Text, "eve", "<b>bold</b>");
  auto shown = factory.Create(markup, false, false);
  EXPECT_EQ(shown->Message.find("<b>"), std::string::npos) << "another player's markup is shown as typed";
}

TEST_F(ChatFactoryTest, TranslationsAndTheErrorLine) {
  ChatMessage line = Line(ChatMessageType::Text, "ann", "Hallo");
  line.TranslationState = ChatMessage::TRANSLATED;
  line.Translation = "  Hallo ";
  EXPECT_FALSE(factory.GetTranslation(line, true, false)) << "a translation that only adds blanks is none";
  line.Translation = "Hello";
  EXPECT_FALSE(factory.GetTranslation(line, false, false));
  auto original = factory.GetTranslation(line, true, true);
  ASSERT_TRUE(original);
  EXPECT_EQ(original->State, ChatMessageTranslationData::Satte::Original);
  original->Switch();
  EXPECT_EQ(original->State, ChatMessageTranslationData::Satte::Translated);
  line.TranslationState = ChatMessage::PENDING;
  EXPECT_EQ(factory.GetTranslation(line, true, false)->State, ChatMessageTranslationData::Satte::Pending);

  auto error = factory.CreateErrorMessage();
  EXPECT_EQ(error->Time, generic::DateTime::MaxValue());
  EXPECT_EQ(error->State, model::ChatMessageState::FailedToSend);
  EXPECT_EQ(error->Style(), ChatMessageStyle::System);
}

// A shared battle's card: both sides and their wins from the battle's record, the picture of a league or
// a training battle, and the sharer to fetch it from; a card whose battle does not read shows nothing.
TEST_F(ChatFactoryTest, ASharedBattleCarriesItsSidesWinsAndSharer) {
  const std::string side =
      R"({"user":{"id":"%s","user_info_ex":{"name":"%s","clan_info":{"id":"c1","prefix":"GLM"}}}})";
  auto sideOf = [&](const std::string& id, const std::string& name) {
    std::string text = side;
    text.replace(text.find("%s"), 2, id);
    text.replace(text.find("%s"), 2, name);
    return generic::ParseJson(text);
  };
  ChatMessage line = Line(ChatMessageType::BattlerBtlShare, "ann", "");
  generic::Json attack = generic::Json::MakeObject();
  attack.Set("id", "42");
  attack.Set("attacker", sideOf("ann", "Ann"));
  attack.Set("defender", sideOf("bot", "Gorr"));
  attack.Set("winner", "attacker");
  attack.Set("attacker_wins", 2);
  attack.Set("defender_wins", 1);
  attack.Set("scores", generic::Json::MakeObject());
  line.Arguments.Set("attack", attack);
  line.Arguments.Set("sender_id", "ann");
  auto card = std::dynamic_pointer_cast<ChatMessageBtlShareUIData>(factory.Create(line, false, false));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Style(), ChatMessageStyle::BattlerSharedBattle);
  ASSERT_TRUE(card->BattleData);
  EXPECT_EQ(card->BattleData->Id, "42");
  EXPECT_EQ(card->BattleData->Attacker.Name, "Ann");
  EXPECT_EQ(card->BattleData->AtkWins, 2);
  EXPECT_EQ(card->BattleData->DefWins, 1);
  EXPECT_EQ(card->SenderId, "ann");
  EXPECT_EQ(card->IconId, "chat_btl_league");
  EXPECT_NE(card->Message.find("[CLAN_CHAT_SHARE_ARENABATTLE_TXT"), std::string::npos) << card->Message;

  line.Arguments["attack"].AsObject().Erase("scores");
  card = std::dynamic_pointer_cast<ChatMessageBtlShareUIData>(factory.Create(line, false, false));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->IconId, "chat_btl_training") << "a battle without scores was a training";

  line.Arguments["attack"].AsObject().Erase("defender");
  EXPECT_FALSE(factory.Create(line, false, false)) << "a battle without its defender is not shown";
  line.Arguments.AsObject().Erase("attack");
  EXPECT_FALSE(factory.Create(line, false, false));
}

TEST(ChatTimes, SpansReadAsJustNowSecondsMinutesHoursAndDays) {
  auto localize = [](std::string_view key) { return std::string(key) + ":{0}"; };
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {{14.9, "TIME_JUST_NOW:{0}"}, {15, "TIME_SECONDS:15"},   {59.9, "TIME_SECONDS:59"},
                        {60, "TIME_MINUTE:{0}"},     {119, "TIME_MINUTE:{0}"},  {120, "TIME_MINUTES:2"},
                        {3599, "TIME_MINUTES:59"},   {3600, "TIME_HOUR:{0}"},   {86400, "TIME_DAY:{0}"},
                        {172800, "TIME_DAYS:2"},     {-30, "TIME_JUST_NOW:{0}"}};
  for (const Case& each : cases) {
    EXPECT_EQ(ChatTimeString(generic::TimeSpan::FromSeconds(each.seconds), localize), each.text)
        << each.seconds;
  }
  EXPECT_EQ(ChatTimeString(generic::TimeSpan::FromSeconds(30), nullptr), "");
}

}  // namespace
}  // namespace orvik::features::chat

/*
 * Checks the clicker's chat in two halves: how a raw message body becomes a displayable line, and
 * which channels a player gets. Parsing is a static call and needs no scene. The channel checks
 * put the component into a headless scene, where SetConfig supplies the locales that SetBootstrap
 * then matches against the device's.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend_sdk/core/chats.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::onboarding {
namespace {

std::shared_ptr<const ChatLeftData> ParseBody(const std::string& body) {
  ostrel::ChatMessageBase message;
  message.SetId(ostrel::Guid::Random());
  message.SetMessage(body);
  return BaseTinyClickerChat::Parse(message);
}

TEST(TinyClickerChatTest, ParsesTextMessagesAndDropsTheRest) {
  // Both \r\n and a lone \r become \n. The rank is accepted as the string "30" here and as a
  // number below.
  auto line = ParseBody(
      R"({"type":"text","text":"one\r\ntwo\rthree","nickname":"Bram","playerinfo":{"arenarank":"30","reachedlevel":12}})");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Message, "one\ntwo\nthree");
  EXPECT_EQ(line->Player->Name, "Bram");
  EXPECT_EQ(line->Player->Level, 12);
  EXPECT_EQ(line->Player->Icon, "clan_arena_03");
  EXPECT_EQ(line->State, ChatMessageState::Received);
  // A word joiner, U+2060, after each "<" breaks the tag while the text still looks the same.
  auto markup = ParseBody(
      R"({"type":"text","text":"<b>loud</b>","nickname":"<i>Bram","playerinfo":{"arenarank":0,"reachedlevel":1}})");
  ASSERT_NE(markup, nullptr);
  EXPECT_EQ(markup->Message, "<\u2060b>loud<\u2060/b>") << "another player's words are never markup";
  EXPECT_EQ(markup->Player->Name, "<\u2060i>Bram");
  // Each of these must give null, not an exception: a wrong type, no playerinfo, a rank that is no
  // number, no text, and bodies that are not a JSON object.
  for (const char* bad :
       {R"({"type":"sticker","text":"x","nickname":"a","playerinfo":{"arenarank":1,"reachedlevel":1}})",
        R"({"type":"text","text":"x","nickname":"a"})",
        R"({"type":"text","text":"x","nickname":"a","playerinfo":{"arenarank":"x","reachedlevel":1}})",
        R"({"type":"text","nickname":"a","playerinfo":{"arenarank":1,"reachedlevel":1}})", "not json",
        "[1]"}) {
    EXPECT_EQ(ParseBody(bad), nullptr) << bad;
  }
  // The icon number is the rank divided by ten, so 220 gives 22. Neither 230 nor 15, which is no
  // multiple of ten, has an icon.
  EXPECT_EQ(BaseTinyClickerChat::NobilityIcon(220), "clan_arena_22");
  EXPECT_FALSE(BaseTinyClickerChat::NobilityIcon(230));
  EXPECT_FALSE(BaseTinyClickerChat::NobilityIcon(15));
}

TEST(TinyClickerChatTest, TheDeviceLocaleChoosesTheLocalChannelOnce) {
  platform::HeadlessHost host;
  auto& chat = host.GetWorld().CreateScene("Chat").CreateRoot("Chat").AddComponent<TinyClickerChat>();
  // The entry "bad" is no object and must not spoil "ru". The locale list ignores case and spaces,
  // so "ru_ua" answers to RU_UA.
  chat.SetConfig(generic::ParseJson(R"({"ru": {"locales": "RU_RU, ru_ua", "flag": "RUS"}, "bad": 3})"),
                 generic::ParseJson(R"({"local": {"level": 5}, "global": {"influence": 0}})"));
  chat.SetBootstrap("REALM_0_", "RU_UA");
  ASSERT_EQ(chat.Chats().size(), 2U);
  EXPECT_EQ(chat.Chats()[0].Id, "REALM_0_GLOBAL");
  EXPECT_EQ(chat.Chats()[1].Id, "REALM_0_RU");
  EXPECT_EQ(chat.CurrentChat(), 1);
  EXPECT_FALSE(chat.GetChatTexts(1).Readonly.empty()) << "the local channel wants level 5";
  EXPECT_TRUE(chat.GetChatTexts(0).Readonly.empty());
  EXPECT_TRUE(chat.GetChatTexts(7).Title.empty());
  chat.SetBootstrap("REALM_9_", "DE_DE");
  EXPECT_EQ(chat.Chats().size(), 2U) << "a second set-up changes nothing";

  auto& other = host.GetWorld().CreateScene("Other").CreateRoot("Chat").AddComponent<TinyClickerChat>();
  // With no config there is no locale to match, so the global chat stands alone.
  other.SetBootstrap("REALM_0_", "EN_US");
  ASSERT_EQ(other.Chats().size(), 1U);
  EXPECT_EQ(other.CurrentChat(), 0);
  EXPECT_FALSE(other.ChatLocale());
}

}  // namespace
}  // namespace orvik::onboarding

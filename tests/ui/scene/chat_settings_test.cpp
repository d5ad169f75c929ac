/*
 * Checks that the chat settings start with usable defaults and that Restore takes over only values
 * of the right type.
 */
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "ui/scene/chat_settings.h"

namespace orvik::ui::scene {
namespace {

TEST(TinyChatSettings, DefaultsServeWithoutAReplyAndAWellFormedSectionReplacesThem) {
  TinyChatSettings settings;
  EXPECT_EQ(settings.Prefix, "REALM_0_");
  ASSERT_EQ(settings.LocalChatList.size(), 10u);
  EXPECT_EQ(settings.LocalChatList[5], "zh_hant");

  // Both fields are wrong here: a number as the prefix, and a list that mixes a text with a
  // number, which is refused whole.
  settings.Restore(generic::ParseJson(R"({"chat_key": 7, "local_chats": ["de", 3]})"));
  EXPECT_EQ(settings.Prefix, "REALM_0_") << "a prefix that is no text is not taken";
  EXPECT_EQ(settings.LocalChatList.size(), 10u) << "nor a list with anything but texts";

  settings.Restore(generic::ParseJson(R"({"chat_key": "REALM_4_", "local_chats": ["de", "fr"]})"));
  EXPECT_EQ(settings.Prefix, "REALM_4_");
  EXPECT_EQ(settings.LocalChatList, (std::vector<std::string>{"de", "fr"}));
}

}  // namespace
}  // namespace orvik::ui::scene

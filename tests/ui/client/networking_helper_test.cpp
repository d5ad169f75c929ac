/*
 * Feeds small ban JSON texts through NetworkingHelper::ParseBanData and reads back the title,
 * text, icon and buttons chosen from the result. The helper's sources are static, so the test
 * class installs its own before a test and clears them after it. Times are compared with a fixed
 * `now` passed into each call, which keeps the countdowns exact. The support link is read from a
 * member that a test may change midway. The last test calls UIHelper::FormatTimer directly and
 * needs none of these sources.
 */
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "ui/client/networking_helper.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {
namespace {

using generic::DateTime;
using generic::ParseJson;

// Texts are their keys with their marker, so that what the popup would say can be read back.
class NetworkingHelperTest : public ::testing::Test {
 protected:
  NetworkingHelperTest() {
    // The support lambda captures `this` and reads bootstrapSupport at each call, so a test can
    // change the address without setting the sources again.
    NetworkingHelper::SetSources(
        {.text =
             [](std::string_view key) {
               std::string k(key);
               if (k == "POPUP_BAN_PERIOD" || k == "POPUP_BAN_SUPPORT" || k == "POPUP_ACC_REM_DELETED_TEXT")
                 return k + "({0})";
               // The underscore test keeps a popup key whole even if it ends in S; DAYS has none
               // and becomes D.
               if (k.size() >= 4 && k.ends_with("S") && k.find('_') == std::string::npos)
                 return k.substr(0, 1);  // DAYS -> D, ...
               return k;
             },
         .supportUrl = [this] { return bootstrapSupport; },
         .termsUrl = [] { return std::string(); },
         .shortSupportId = [] { return std::string("AB12CD34"); }});
  }
  // The installed lambda points into this object, so it must be taken out before the object is
  // gone.
  ~NetworkingHelperTest() override { NetworkingHelper::SetSources({}); }

  // The Json is gone once this returns, so the BanData has to hold its own values and no pointers
  // into it.
  model::BanData Parse(const char* json) {
    generic::Json data = ParseJson(json);
    return NetworkingHelper::ParseBanData(&data);
  }
  const DateTime now{2024, 5, 1, 12, 0, 0};
  std::string bootstrapSupport;
};

TEST_F(NetworkingHelperTest, BansWithAndWithoutAnEnd) {
  model::BanData forever = Parse(R"({"reason": 2, "backend_time": "2024-05-01T12:00:00Z"})");
  EXPECT_FALSE(forever.BanTime);
  auto [title, text] = NetworkingHelper::BanLocalization(forever, now);
  EXPECT_EQ(title, "");
  EXPECT_EQ(text, "POPUP_BAN_REASON_BEHAVIOUR\nPOPUP_BAN_SUPPORT(<color=#F8E8BFFF>AB12CD34</color>)");
  EXPECT_EQ(NetworkingHelper::BanButtons(forever, now), (std::pair<bool, std::string>{false, "OK"}));

  // This ban ended an hour before `now`: the time left stops at zero instead of going negative,
  // and the button flag turns true.
  model::BanData over = Parse(R"({"reason": 1, "expires_at": "2024-05-01T11:00:00Z"})");
  ASSERT_TRUE(over.BanTime);
  auto [overTitle, overText] = NetworkingHelper::BanLocalization(over, now);
  EXPECT_NE(overText.find("POPUP_BAN_PERIOD(<color=#F8E8BFFF>00M\u00A000S</color>)"), std::string::npos)
      << overText;
  EXPECT_EQ(NetworkingHelper::BanButtons(over, now), (std::pair<bool, std::string>{true, "OK"}));

  // A reason without texts of its own, such as 55, gets the general title and icon, while reason 4
  // has its own icon.
  model::BanData other = Parse(R"({"reason": 55})");
  EXPECT_EQ(NetworkingHelper::BanLocalization(other, now).first, "POPUP_ACTIVITY_DETECTED_TITLE");
  EXPECT_EQ(NetworkingHelper::BanIcon(other), "UI_hero81");
  EXPECT_EQ(NetworkingHelper::BanIcon(Parse(R"({"reason": 4})")), "UI_hero04");
}

TEST_F(NetworkingHelperTest, PendingDeletionCountsDownToTheDeletedAccount) {
  // Without a delete_at the countdown shows a full 31 days and the button flag stays false.
  model::BanData noDate = Parse(R"({"reason": 107})");
  auto [title, text] = NetworkingHelper::BanLocalization(noDate, now);
  EXPECT_EQ(title, "POPUP_ACC_REM_DELETED_HEADER");
  EXPECT_NE(text.find("POPUP_ACC_REM_DELETED_TEXT(<color=#F8E8BFFF>31D\u00A000H</color>)"), std::string::npos)
      << text;
  EXPECT_EQ(NetworkingHelper::BanButtons(noDate, now), (std::pair<bool, std::string>{false, "OK"}));

  // 13:00 on 3 May is two days and one hour after `now`, so the deletion is still ahead and the
  // button changes.
  model::BanData ahead = Parse(R"({"reason": 107, "metadata": {"delete_at": "2024-05-03T13:00:00Z"}})");
  EXPECT_EQ(NetworkingHelper::BanButtons(ahead, now),
            (std::pair<bool, std::string>{true, "POPUP_ACC_REM_DELETED_BTN"}));

  // A date already past switches title, text and icon to those of a deleted account.
  model::BanData due = Parse(R"({"reason": 107, "metadata": {"delete_at": "2024-04-01T00:00:00Z"}})");
  EXPECT_EQ(NetworkingHelper::BanLocalization(due, now),
            (std::pair<std::string, std::string>{"POPUP_ACC_DELETED", "POPUP_ACC_DELETED_TEXT"}));
  EXPECT_EQ(NetworkingHelper::BanButtons(due, now), (std::pair<bool, std::string>{false, "OK"}));
  EXPECT_EQ(NetworkingHelper::BanIcon(due), "UI_hero_king");
}

TEST_F(NetworkingHelperTest, LinksFallBackToTheTextsAndOpenOnlyAsWebPages) {
  EXPECT_EQ(NetworkingHelper::GetSupportUrl(), "DIDU_VADEROD_SUPPORT_URL");
  bootstrapSupport = "https://support.example.org";
  EXPECT_EQ(NetworkingHelper::GetSupportUrl(), "https://support.example.org");
  EXPECT_EQ(NetworkingHelper::GetTermsUrl(), "DIDU_VADEROD_RULES_URL");
  // None of these has a web scheme; the third is the key GetTermsUrl gives back when no address is
  // set.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "DIDU_VADEROD_RULES_URL", "-h"})
    EXPECT_FALSE(NetworkingHelper::OpenLink(refused)) << refused;
}

TEST(UIHelperTimer, KeepsAtMostTheAskedParts) {
  auto units = [](std::string_view key) { return std::string(key.substr(0, 1)); };
  // The first part is the largest unit that is not zero, but no smaller than minutes, so 0 gives
  // 00M 00S. Further parts follow up to the asked count, even when zero: 86400 with 2 gives 1D
  // 00H. Days are not padded, the other units take two digits. With 1 part, the 7 seconds after
  // two days are dropped.
  const std::tuple<double, int, const char*> table[] = {{3 * 86400 + 4 * 3600, 2, "3D\u00A004H"},
                                                        {4 * 3600 + 5 * 60, 2, "04H\u00A005M"},
                                                        {5 * 60 + 6, 2, "05M\u00A006S"},
                                                        {0, 2, "00M\u00A000S"},
                                                        {2 * 86400 + 7, 1, "2D"},
                                                        {86400, 2, "1D\u00A000H"},
                                                        {86400 + 3661, 4, "1D\u00A001H\u00A001M\u00A001S"},
                                                        {30, 0, ""}};
  for (const auto& [seconds, positions, expected] : table)
    EXPECT_EQ(UIHelper::FormatTimer(seconds, positions, units), expected) << seconds << " " << positions;
}

}  // namespace
}  // namespace orvik::ui

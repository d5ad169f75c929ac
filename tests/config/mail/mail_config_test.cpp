/*
 * Checks the built-in table of letters, which a default-constructed MailConfig already holds
 * without any configuration pass. A letter is found by its type and subtype, and its texts are
 * then read from a map of localization keys.
 */
#include "config/mail/mail_config.h"

#include <gtest/gtest.h>

namespace orvik::config {
namespace {

// Returns "-" for an absent key, so a missing text shows up as a plain string mismatch and differs
// from a key mapped to an empty string.
std::string KeyOf(const MailEntry& entry, std::string_view key) {
  auto found = entry.LocalizationKeys.find(std::string(key));
  return found == entry.LocalizationKeys.end() ? "-" : found->second;
}

TEST(MailConfig, FindsLettersByTypeAndSubtype) {
  const MailConfig mail;
  EXPECT_EQ(mail.Entries().size(), 22u);
  const auto tracked = mail.GetEntry(MailType::PVPMail, 3);
  ASSERT_TRUE(tracked);
  EXPECT_EQ(KeyOf(*tracked, MailConfig::ClosedTitle), "MAIL_PVP_TRACKED_CLOSED_TITLE");
  EXPECT_EQ(KeyOf(*mail.GetEntry(MailType::PVPMail, 4), MailConfig::OpenMessage),
            "MAIL_PVP_DRAW_OPEN_MESSAGE");
  // Subtype 0 of this type exists, as the icon check below shows, so an unknown subtype gives null
  // instead of falling back to another letter.
  EXPECT_EQ(mail.GetEntry(MailType::GildedHeroMail, 1), nullptr);
  EXPECT_EQ(mail.GetEntry(MailType::Chess, 0), nullptr);

  const auto victory = mail.GetEntry(MailType::PVPMail, 1);
  EXPECT_EQ(KeyOf(*victory, MailConfig::PVPReward), "MAIL_PVP_VICTORY_RECEIVED");
  EXPECT_EQ(victory->IconID, "mail_icon_victory");
  EXPECT_EQ(mail.GetEntry(MailType::GildedHeroMail, 0)->IconID, std::nullopt);
  EXPECT_EQ(KeyOf(*mail.GetEntry(MailType::PVPMail, 2), MailConfig::PVPReward), "-");
}

TEST(MailConfig, LettersWithoutSomeKeysLackThem) {
  const MailConfig mail;
  EXPECT_EQ(KeyOf(*mail.GetEntry(MailType::CustomLevelMail, 2), MailConfig::OpenMessage), "-");
  EXPECT_EQ(KeyOf(*mail.GetEntry(MailType::ArenaMail, 1), MailConfig::OpenMessage), "-");
  const auto left = mail.GetEntry(MailType::ClanChanges, 6);
  EXPECT_EQ(KeyOf(*left, MailConfig::ClosedMessage), "-");
  EXPECT_EQ(KeyOf(*left, MailConfig::OpenTitle), "MAIL_CLAN_USER_LEFT_TITLE");
  EXPECT_EQ(mail.GetEntry(MailType::ClanChanges, 7), nullptr);
}

}  // namespace
}  // namespace orvik::config

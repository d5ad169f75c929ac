/*
 * Checks how a notification type and a list of values become a title or a message. The fixture
 * fills a text table with translations and names, and the localization under test reads it through
 * a pointer. The tests cover which text is picked for which values, how names and numbers are put
 * into it, and the random choice among the achievement messages. They also cover the two failures:
 * a placeholder without a value gives the raw text and a warning, while an unknown type throws.
 */
#include "features/notifications/notification_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "notification_fixtures.h"
#include "platform/system/log.h"

namespace orvik::features::notifications {
namespace {

using model::NotificationType;

class NotificationTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The keys must match exactly, because a missing one would come back as its own text. The gold
    // key starts with LOCAL_NOTIFICATION, without the S that the other notification keys have.
    texts.texts = {{"LOCAL_NOTIFICATION_GOLD_MESSAGE_ANDROID", "You have {0} gold"},
                   {"LOCAL_NOTIFICATIONS_STUCK_ON_BOSS_MESSAGE_FULL_ANDROID", "{0} holds level {1}"},
                   {"LOCAL_NOTIFICATIONS_STUCK_ON_BOSS_MESSAGE_ANDROID", "A boss holds you"},
                   {"BOSS_NAME", "Grimtusk"},
                   {"HERO_NAME", "Morrow"},
                   {"LOCAL_NOTIFICATIONS_UPGRADE_25_MESSAGE_ANDROID", "{0} can reach level {1}"},
                   {"LOCAL_NOTIFICATIONS_ACHIEVEMENT_UNLOCKED_MESSAGE_1_ANDROID", "one {0}"},
                   {"LOCAL_NOTIFICATIONS_ACHIEVEMENT_UNLOCKED_MESSAGE_2_ANDROID", "two {0}"},
                   {"LOCAL_NOTIFICATIONS_ACHIEVEMENT_UNLOCKED_MESSAGE_3_ANDROID", "three {0}"},
                   {"ACH", "Slayer"},
                   {"LOCAL_NOTIFICATIONS_RETENTION7_TITLE_ANDROID", "A week"},
                   {"LOCAL_NOTIFICATIONS_RETENTION30_TITLE_ANDROID", "A month"},
                   // A translation that asks for a value nobody gives.
                   {"LOCAL_NOTIFICATIONS_RETENTION7_MESSAGE_ANDROID", "Come back, {0}"}};
    localization.Localization = &texts;
  }

  testing::KeyTexts texts;
  LocalNotificationsLocalization localization;
};

TEST_F(NotificationTextsTest, FillsTheValuesEachKindNames) {
  // Gold is shortened before it goes into the text: 10^6 is written as 1,000K.
  EXPECT_EQ(localization.GetMessage(NotificationType::Gold, {generic::Quad(1e6)}), "You have 1,000K gold");
  // The name is passed as a text key and looked up, so BOSS_NAME turns into Grimtusk. With values
  // the FULL text is used; without them, as in the next check, the shorter one that needs none.
  EXPECT_EQ(localization.GetMessage(NotificationType::StuckOnBoss, {std::string("BOSS_NAME"), 125}),
            "Grimtusk holds level 125");
  EXPECT_EQ(localization.GetMessage(NotificationType::StuckOnBoss, {}), "A boss holds you");
  EXPECT_EQ(localization.GetMessage(NotificationType::CanUpgradeHero25LevelsAfter1000,
                                    {std::string("HERO_NAME"), 1025}),
            "Morrow can reach level 1025");
  // The flag picks the reminder: true takes the RETENTION7 texts, false the RETENTION30 ones.
  EXPECT_EQ(localization.GetTitle(NotificationType::OverTime, {true}), "A week");
  EXPECT_EQ(localization.GetTitle(NotificationType::OverTime, {false}), "A month");
  // The Test type has no text of its own and gives an empty string, not the name of a key.
  EXPECT_EQ(localization.GetTitle(NotificationType::Test, {}), "");
  EXPECT_EQ(localization.GetMessage(NotificationType::Test, {}), "");
}

TEST_F(NotificationTextsTest, AnAchievementMessageIsOneOfTheThreeWithTheName) {
  std::set<std::string> seen;
  // The message is drawn at random, so all three must turn up in 60 tries. With even, independent
  // draws the chance of missing one is about 3 * (2/3)^60, less than one in a billion.
  for (int i = 0; i < 60; ++i)
    seen.insert(localization.GetMessage(NotificationType::Achievement, {std::string("ACH")}));
  EXPECT_EQ(seen, (std::set<std::string>{"one Slayer", "two Slayer", "three Slayer"}));
}

TEST_F(NotificationTextsTest, APlaceholderWithoutAValueLeavesThePlainTextWithAWarning) {
  std::vector<std::string> warnings;
  // The callback writes into the local list, so it must be unsubscribed before the list goes away.
  // The check in between is an EXPECT, which lets the test go on to Unsubscribe even when it
  // fails.
  const auto id = platform::EngineLog::Subscribe([&](const platform::LogMessage& message) {
    if (message.type == platform::LogType::Warning) warnings.push_back(message.text);
  });
  EXPECT_EQ(localization.GetMessage(NotificationType::OverTime, {true}), "Come back, {0}");
  platform::EngineLog::Unsubscribe(id);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(NotificationTextsTest, ATypeOutsideTheListIsRefused) {
  // One value past the end of the list and one below its start, so that both bounds are covered.
  EXPECT_THROW(localization.GetTitle(static_cast<NotificationType>(15), {}), std::out_of_range);
  EXPECT_THROW(localization.GetMessage(static_cast<NotificationType>(-1), {}), std::out_of_range);
}

}  // namespace
}  // namespace orvik::features::notifications

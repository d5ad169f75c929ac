// The command that opens the army camp: nothing without a clan or the camp's right, the camp's story
// for a clan newbie, and otherwise the camp once the clan's shared heroes came.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "features/clans/sharing/hero_sharing_mediator.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "ui/popups/info_popup.h"
#include "ui/support/screen_fakes.h"

namespace orvik::features::clans {
namespace {

using model::ViewType;

// Texts are their keys.
class KeyTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return std::string(key); }
  bool HasKey(std::string_view) const override { return true; }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>&) const override {
    return std::string(key);
  }
  std::string Join(const std::vector<std::string>&, std::string_view) const override { return {}; }
};

// Each test gets a fresh command wired to recording fakes, so whatever is in requests, screens or
// popups came from that test's own runs.
class ShowCampCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    command.UserProfile = &user;
    command.RoutineExecutor = &routines;
    command.RequestController = &requests;
    command.ScreenManager = &screens;
    command.PopupManager = &popups;
    command.Localization = &texts;
  }
  // Three steps let the work Execute starts on the runner go as far as it can without an answer; a
  // check made right after Execute could pass only because nothing had run yet.
  void Run() {
    command.Execute();
    for (int i = 0; i < 3; ++i) routines.Step();
  }

  testing::FakeUser user;
  generic::RoutineRunner routines;
  features::testing::FakeRequests requests;
  ui::testing::RecordingScreens screens;
  loot::testing::RecordingPopups popups;
  KeyTexts texts;
  ShowCampCommand command;
};

TEST_F(ShowCampCommandTest, NoClanOrNoRightToTheCampOpensNothingAndAsksNothing) {
  // This run happens before Join and covers the player without a clan. The second run covers a
  // member whose camp right is off, and the checks at the end hold for both.
  Run();
  user.Join(model::ClanPrivacy::Any, model::ClanRank::Member);
  user.account.CampUsingAllowed = false;
  Run();
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(screens.opened.empty());
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 0U);
}

TEST_F(ShowCampCommandTest, AClanNewbieIsToldWhatTheCampIsInstead) {
  user.Join(model::ClanPrivacy::Any, model::ClanRank::Member);
  user.player.ClanNewbie = true;
  Run();
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1U);
  EXPECT_EQ(popups.Args<ui::InfoPopupArgs>(0)->Info, ShowCampCommand::NewbieKey);
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(screens.opened.empty());
}

TEST_F(ShowCampCommandTest, TheCampOpensOnlyOnceTheClansSharedHeroesCame) {
  user.Join(model::ClanPrivacy::Any, model::ClanRank::Member);
  Run();
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans/clan-7/clan_hero_shares");
  EXPECT_TRUE(screens.opened.empty()) << "not before the answer";
  // Failing the task only settles the request. The steps after it let the waiting routine notice,
  // so the empty screen list proves something.
  requests.FailTask(requests.sent[0]);
  for (int i = 0; i < 3; ++i) routines.Step();
  EXPECT_TRUE(screens.opened.empty()) << "a failed list opens nothing";

  // The same command runs again after the failure, so a failed attempt must not block the next
  // one. The new request is the second in the list.
  Run();
  ASSERT_EQ(requests.sent.size(), 2U);
  // An empty list of shares is still a good answer: the camp opens even when nobody shares a hero.
  requests.Answer(requests.sent[1], R"({"hero_shares":[]})");
  for (int i = 0; i < 3; ++i) routines.Step();
  EXPECT_EQ(screens.opened, std::vector<ViewType>{ViewType::HeroSharing});
}

}  // namespace
}  // namespace orvik::features::clans

// The clans menu as the player sees it, in each screen shape, with nothing clipped.
#include <gtest/gtest.h>

#include "features/clans/install.h"
#include "features/clans/menu/clans_menu_ui_mediator.h"
#include "features/clans/menu/clans_menu_ui_view.h"
#include "generic/time/date_time.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::clans {
namespace {

// Opens the menu in the full UI fixture once per screen shape and captures it to check for
// clipping. The constructor registers a factory that returns the fixture's own mediator, and SetUp
// starts the UI and fills that mediator in. Look then opens the screen, runs a few frames and
// takes the picture.
class Science final : public model::IScienceController {
 public:
  bool IsArenaEnabled() const override { return true; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  std::int32_t Seed() const override { return 0; }
  std::int64_t SoulsCostModifier() const override { return 0; }
  bool CanUpgrade() const override { return false; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 0; }
};

class ClansMenuViewTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ClansMenuViewTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    // The screen gets the very object that SetUp fills in, so its collaborators have to be set
    // before Look opens the view.
    ui.map.Add(model::ViewType::ClansMenuView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    mediator.UINotifier = ui.ui;
    mediator.ScienceController = &science;
    mediator.ScreenManager = ui.screens;
    mediator.GameSettings = &settings;
    mediator.UserProfile = &user;
    mediator.ClanProfile = &clanProfile;
    // In landscape the left panel is shown too, so the menu is checked with the panel taking its
    // share of the screen.
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
  }
  void Look(const std::string& what) {
    // Opening and running the frames come before the check for a window, so a machine without GL
    // still exercises them and skips just the capture.
    ui.Open(model::ViewType::ClansMenuView);
    ui.Frames(3);
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    // The shape's name is part of the capture's name, so one shape does not pass for another:
    // "no_clan" gives "clans_menu_no_clan_" plus the screen name.
    ui::testing::CaptureWithoutClipping(ui, "clans_menu_" + what + "_" + ui::testing::ScreenName(GetParam()));
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  Science science;
  model::GameSettings settings;
  model::UserProfile user;
  model::ClanProfile clanProfile;
  ClansMenuUIMediator mediator;
};

TEST_P(ClansMenuViewTest, TheMenuOfAPlayerWithoutAClanShowsWithNothingClipped) { Look("no_clan"); }

// Makes one test for each size in Screens(); the size reaches the UI fixture through GetParam in
// the constructor.
INSTANTIATE_TEST_SUITE_P(Screens, ClansMenuViewTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::clans

// The achievements screen in the game's UI root: the loading state until the statistics arrive, the
// grid with its glowing newest tier, the tooltip's texts and the overall share, with pictures in each
// orientation.
#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "config/achievements/achievements_config.h"
#include "config/definitions/table_kinds.h"
#include "features/achievements/achievements_ui_mediator.h"
#include "features/achievements/install.h"
#include "framework/events/notifier.h"
#include "model/achievements/achievements_controller.h"
#include "model/events/achievement_events.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::achievements {
namespace {

using generic::Quad;
using model::ViewType;

// The catalogue's achievements with progress set by hand; requests are only counted.
class Achievements final : public model::IAchievementsController {
 public:
  // Holds a reference and reads the catalogue at each call. The fixture can therefore build this
  // object while the catalogue is still empty and fill the tables afterwards.
  explicit Achievements(const config::IAchievementsConfig& config) : _config(config) {}
  bool AnyRecentAchievements() const override { return false; }
  std::vector<model::AchievementInfo> GetAchievementInfos() const override {
    std::vector<model::AchievementInfo> infos;
    for (const auto& [id, entry] : _config.Achievements()) {
      // An entry can be left out by the catalogue or by the test, which uses its own set to make
      // an achievement vanish between two updates.
      if (entry->IsHidden || hidden.contains(id)) continue;
      auto found = progress.find(entry->Type);
      // Progress belongs to the type, so tiers of one type share it; a type without an entry reads
      // as zero. The glow follows a single id, and the default 0 matches no row of the table.
      infos.push_back({entry, found == progress.end() ? Quad::Zero : found->second, id == glowing});
    }
    return infos;
  }
  float GetOverallProgress() const override { return overall; }
  std::vector<model::AchievementData> GetUncompleted(const model::AchievementStat&) const override {
    return {};
  }
  void RequestUpdate(bool) override { ++requests; }
  void WatchPendingAchievements() override { ++watches; }
  std::vector<model::AchievementStat> TryUncompleted() const override { return {}; }

  std::map<config::AchievementType, Quad> progress;
  std::set<std::int32_t> hidden;
  std::int32_t glowing = 0;
  float overall = 0;
  int requests = 0;
  int watches = 0;

 private:
  const config::IAchievementsConfig& _config;
};

// The tooltip's texts are derived from these rows: 302 asks for level 50 and gives 2, while 101
// holds the factor 1.25, shown as +25%.
constexpr const char* kAchievements =
    "id;nameid;descrid;iconid;type;value;rewardtype;rewardvalue;ishidden;isenabled\n"
    "101;ACH_101;ACH_101_D;ach_gold;1;1000;1;1.25;0;1\n"
    "102;ACH_102;ACH_102_D;ach_gold;1;1e6;1;1.1;0;1\n"
    "301;ACH_301;ACH_301_D;ach_level;3;10;3;1;0;1\n"
    "302;ACH_302;ACH_302_D;ach_level;3;50;3;2;0;1\n"
    "501;ACH_501;ACH_501_D;ach_clicks;5;1000;3;1;0;1\n";

// Runs its test once for each screen size given at the end. The mediator is declared after the
// notifiers, the achievements and the UI it points to, so it is destroyed before them.
class AchievementsScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  AchievementsScreenTest() : ui(GetParam()) {
    // Registered before the UI starts in SetUp, so the feature's components are known when its
    // views are loaded.
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    tables.Add(config::tables::AchievementsConfigTable, kAchievements)
        .Add(config::tables::StatsAchievementsConfigTable, "id;achievements;content\n1;-;\n3;-;\n5;-;\n")
        .Add(config::tables::BadgesConfigTable,
             "id;nameid;descrid;iconid;achievementid;ishidden;isenabled\n1;BADGE_1;BADGE_1_D;badge_gold;102;"
             "0;1\n")
        .Add(config::tables::SteamAchievementsConfigTable, "id;steamid;type;stat;overridelimit\n");
    config::testing::ConfigurePass(catalogue, tables);
    mediator.GlobalNotifier = &globalEvents;
    mediator.AchievementNotifier = &events;
    mediator.AchievementsController = &achievements;
    mediator.RoutineExecutor = &ui.routines;
    // Hands out the fixture's own mediator instead of a new one, which lets the test wire its
    // pointers beforehand; it stays a member of the fixture.
    ui.map.Add(ViewType::AchievementsView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    // The UI notifier is taken from the fixture after Start and before a view is opened, unlike
    // the other pointers, which the constructor sets.
    mediator.UINotifier = ui.ui;
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
  }
  // Returns at once when there is no shared window, so the picture and clipping checks run where
  // drawing is possible and the test's other expectations hold everywhere. A failed assertion in
  // here leaves this helper, not the test that called it.
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    // A few frames pass first, so that the capture shows the state the test has just set.
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    // Clipped labels are reported with path and text without ending the walk, so one run lists
    // them together. Inactive nodes are skipped, since they are not on the screen.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  config::AchievementsConfig catalogue;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IAchievementEvent> events;
  Achievements achievements{catalogue};
  AchievementsUIMediator mediator;
};

// Does not use the screen fixture, so a broken template shows up here apart from any trouble with
// the mediator or the data.
TEST(AchievementsTemplates, TheAchievementsScreenLoads) {
  ui::testing::ExpectFeatureTemplatesLoad(&InstallComponents,
                                          {"content/achievements/", "views/achievements_view"});
}

TEST_P(AchievementsScreenTest, TheGridShowsProgressAGlowOnTheNewTierAndItsTooltip) {
  ui.Open(ViewType::AchievementsView);
  ui.Frames(2);
  auto* view = dynamic_cast<AchievementsUIView*>(ui.screens->GetView(ViewType::AchievementsView));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Loading()) << "until the statistics arrive";
  // Opening the view has asked for the statistics once, without the test calling for it.
  EXPECT_EQ(achievements.requests, 1);

  // Set before the event, because the event carries no data and the view is filled from the
  // controller when it arrives. Gold of 1e6 completes 101 and 102; level 12 completes 301 but not
  // 302.
  achievements.progress = {{config::AchievementType::GoldEarned, Quad(1e6)},
                           {config::AchievementType::MaxLevel, Quad(12)}};
  achievements.glowing = 102;
  achievements.overall = 0.375f;
  events.Notify<model::AchievementEvents::AchievementsUpdated>();
  EXPECT_FALSE(view->Loading());
  ASSERT_EQ(view->ShownCells().size(), 5u);
  EXPECT_TRUE(view->CellOf(102)->Glowing());
  EXPECT_FALSE(view->CellOf(101)->Glowing()) << "only the newest reached tier";
  EXPECT_FLOAT_EQ(view->OverallProgress(), 0.375f) << "the controller's share";
  // 0.375 is 37.5 percent, halfway between 37 and 38, and goes to the even 38. The later 0.125 is
  // 12.5 percent and goes down to 12 by the same rule, where rounding halves up would give 13.
  EXPECT_EQ(view->OverallText(), "38%");
  EXPECT_EQ(achievements.watches, 1) << "what was shown counts as seen";
  Look("achievements");

  view->CellOf(302)->OnClick();
  auto* tooltip = view->Tooltip();
  ASSERT_TRUE(tooltip->IsShown());
  EXPECT_EQ(tooltip->Description(), "Reach level 50.");
  EXPECT_EQ(tooltip->Reward(), "Reward: +2 tap damage");
  // Level 12 of the 50 that 302 asks for is 24 percent; the progress is the type's total, not
  // counted from the tier before.
  EXPECT_EQ(tooltip->ProgressText(), "12/50 (24.0%)");
  Look("achievements_tooltip");
  // The click on another cell refills the tooltip already held by the pointer. The factor 1.25 is
  // shown as its gain over 1, while the tap reward above is a plain amount.
  view->CellOf(101)->OnClick();
  EXPECT_EQ(tooltip->Reward(), "Reward: +25% hero damage");

  // The tooltip's achievement hidden from the list closes it at the next update.
  achievements.hidden = {101};
  achievements.overall = 0.125f;
  events.Notify<model::AchievementEvents::AchievementsUpdated>();
  EXPECT_FALSE(tooltip->IsShown());
  EXPECT_EQ(view->OverallText(), "12%") << "a half goes to the even neighbour";

  // Every fifteen seconds the statistics are asked for again.
  for (int i = 0; i < 16 * 60; ++i) ui.Frames(1);
  // At sixty frames a second the loop covers sixteen seconds, just past one period, so the request
  // made on opening is followed by at least one more.
  EXPECT_GE(achievements.requests, 2);
}

// One landscape and one portrait size, since SetUp opens the left panel in landscape alone and the
// layouts have to be checked separately.
INSTANTIATE_TEST_SUITE_P(Screens, AchievementsScreenTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::achievements

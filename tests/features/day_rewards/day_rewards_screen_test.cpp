// The day-rewards screen in the game's UI root: the cards locked, claimable and claimed, the claim
// button only on a claimable current day, the scroll to the current row, and the command that opens
// the screen, with pictures in each orientation.
#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../loot/loot_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/quests/daily_bonuses_config.h"
#include "features/day_rewards/day_rewards_ui_mediator.h"
#include "features/day_rewards/install.h"
#include "framework/events/notifier.h"
#include "model/events/daily_bonuses_events.h"
#include "model/quests/day_rewards_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::day_rewards {
namespace {

using model::ViewType;

// The calendar set by hand; a claim marks its day as the real controller does.
class Calendar final : public model::IDayRewardsController {
 public:
  // Gives the day to claim while a claim is open, otherwise the last one claimed. With Days(7, 3)
  // that is 4; after day 4 is claimed canClaim is false and the answer is still 4, now by the
  // second loop.
  std::int32_t CurrentDay() const override {
    if (canClaim) {
      for (const auto& day : days)
        if (!day.Consumed) return day.Day;
      // Every day is claimed, so the last day stands in; an empty calendar gives 0.
      return static_cast<std::int32_t>(days.size());
    }
    std::int32_t last = 0;
    // The last consumed entry wins, not the highest number, so the days have to be listed in
    // ascending order.
    for (const auto& day : days)
      if (day.Consumed) last = day.Day;
    return last;
  }
  const std::vector<model::DayRewardData>& Bonuses() const override { return days; }
  // Only counts the call, so a test can show that the screen opened without a reload.
  std::shared_ptr<net::RequestTask> RequestRewards() override {
    ++reloads;
    return nullptr;
  }
  // Any day passed in is recorded, even one that is not in the calendar, so a wrong claim by the
  // mediator shows up in claims.
  std::shared_ptr<net::RequestTask> ConsumeReward(std::int32_t day) override {
    claims.push_back(day);
    for (auto& d : days)
      if (d.Day == day) d.Consumed = true;
    // The state is changed before the notice goes out, so a listener that reads the calendar in
    // its handler already sees the claim.
    canClaim = false;
    if (notifier) notifier->Notify<model::DailyBonusesEvents::DailyBonusStateChanged>();
    return nullptr;
  }
  bool CanConsumeDayReward() const override { return canClaim; }

  std::vector<model::DayRewardData> days;
  bool canClaim = true;
  int reloads = 0;
  std::vector<std::int32_t> claims;
  framework::INotifier<model::IDailyBonusesEvent>* notifier = nullptr;
};

// The first days, up to the consumed count, are claimed. Reward ids run from 1 to 7 and start
// again, so day 8 has id 1, and the amount grows by 5 a day: day 4 gives 20.
std::vector<model::DayRewardData> Days(int count, int consumed) {
  std::vector<model::DayRewardData> days;
  for (int i = 1; i <= count; ++i)
    days.push_back({i, (i - 1) % 7 + 1, i <= consumed, {config::LootData(10, generic::Quad(5 * i))}});
  return days;
}

TEST(DayRewardsLayout, TheScrollTargetIsTheSelectedRowOverTheRows) {
  // The row's index is divided by the number of rows, not by the last index. With four cards to a
  // row, ten days fill three rows and day 9 is in row 2 counting from 0, hence 2/3 and not 1.
  EXPECT_FLOAT_EQ(ScrollTarget(9, 10), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(ScrollTarget(1, 10), 0);
  EXPECT_FLOAT_EQ(ScrollTarget(1, 0), 0) << "an empty calendar has no rows to divide by";
}

class DayRewardsScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  // The parameter is the screen size. Failures are reported with EXPECT because the fatal ASSERT
  // macros return from the function and cannot be used in a constructor.
  DayRewardsScreenTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    tables.Add(config::tables::DailyBonusesRewardsConfigTable,
               config::testing::FixtureText("../../../content/tables/dailybonuses.rewards.csv"));
    config::testing::ConfigurePass(rewards, tables);
    // The calendar and the mediator share one notifier, so a claim made through the mediator comes
    // back to it as a state change.
    calendar.notifier = &events;
    mediator.DailyBonusesNotifier = &events;
    mediator.DayRewardsController = &calendar;
    mediator.DailyBonusesConfig = &rewards;
    mediator.LootConfig = &loot;
    ui.map.Add(ViewType::DailyBonusesView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    // Taken after Start, and given to mediator and command alike so that both work on the same
    // screens.
    mediator.ScreenManager = ui.screens;
    command.DayRewardsController = &calendar;
    command.ScreenManager = ui.screens;
    command.RoutineExecutor = &ui.routines;
  }
  // Opens the popup directly, past the command and its check for a claimable day. The result is
  // null if the view is missing or of another type.
  DailyBonusesUIView* Open() {
    ui.screens->ShowPopup(ViewType::DailyBonusesView);
    ui.Frames(3);
    return dynamic_cast<DailyBonusesUIView*>(ui.screens->GetView(ViewType::DailyBonusesView));
  }
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    // The screen's name is part of the file name, so the runs for the two sizes do not overwrite
    // each other's picture.
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    // A clipped label does not end the walk, so one run reports all of them.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  config::DailyBonusesConfig rewards;
  loot::testing::FewChests loot;
  framework::Notifier<model::IDailyBonusesEvent> events;
  Calendar calendar;
  DayRewardsUIMediator mediator;
  ShowDayRewadsCommand command;
};

TEST(DayRewardsTemplates, TheDayRewardsScreenLoads) {
  ui::testing::ExpectFeatureTemplatesLoad(&InstallComponents,
                                          {"content/day_rewards/", "views/daily_bonuses_view"});
}

TEST_P(DayRewardsScreenTest, TodaysRewardIsTakenOnceAndTheButtonStaysOff) {
  // Days 1 to 3 are claimed and canClaim starts out true, so day 4 is the current one.
  calendar.days = Days(7, 3);
  command.Execute();
  ui.Frames(3);
  auto* view = dynamic_cast<DailyBonusesUIView*>(ui.screens->GetView(ViewType::DailyBonusesView));
  ASSERT_NE(view, nullptr) << "a day to claim opens the screen at once";
  EXPECT_EQ(calendar.reloads, 0);
  EXPECT_EQ(mediator.SelectedDay(), 4);
  EXPECT_TRUE(view->GetButtonEnabled());
  auto items = view->Items();
  ASSERT_EQ(items.size(), 7u);
  // Items count from 0 and days from 1: item 3 is the card of day 4, item 4 that of day 5.
  EXPECT_FALSE(items[3]->Locked());
  EXPECT_TRUE(items[4]->Locked());
  EXPECT_TRUE(items[3]->Selected());
  Look("day_rewards");

  // The click carries a day number, so 6 is the card at index 5.
  view->ItemClicked.Dispatch(6);
  EXPECT_FALSE(view->GetButtonEnabled()) << "only the current day is claimed";
  view->ItemClicked.Dispatch(4);
  EXPECT_TRUE(view->GetButtonEnabled());
  view->GetButtonClicked.Dispatch();
  EXPECT_EQ(calendar.claims, (std::vector<std::int32_t>{4}));
  EXPECT_FALSE(view->GetButtonEnabled()) << "a claimed day keeps the button off";
  EXPECT_TRUE(view->Items()[4]->Locked() == false) << "tomorrow's card is shown unlocked";
  EXPECT_TRUE(view->Items()[5]->Locked());
  // Sent through the signal, which does not depend on the button being enabled, so the mediator
  // itself has to turn down the second claim.
  view->GetButtonClicked.Dispatch();
  EXPECT_EQ(calendar.claims.size(), 1u);
}

TEST_P(DayRewardsScreenTest, ALongCalendarScrollsToTheCurrentRowAndAShortOneStaysAtTheTop) {
  calendar.days = Days(7, 0);
  DailyBonusesUIView* view = Open();
  ASSERT_NE(view, nullptr);
  // A grid that fits has no position to scroll to: its first row stands at the top of the area.
  auto* scroll = view->OwnerNode().GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_NEAR(scroll->ContentBounds().Max().y, scroll->ViewBounds().Max().y, 1) << "the grid fits: the top";
  // The first popup is closed before the days change, so the second opening builds its cards from
  // the long calendar.
  ui.screens->HideView(ViewType::DailyBonusesView, true);
  ui.Frames(2);
  // The current day is 26 of 30, far enough down that the view has to leave the top.
  calendar.days = Days(30, 25);
  view = Open();
  EXPECT_EQ(view->Items().size(), 30u);
  EXPECT_LT(view->ScrollPosition(), 1);
  Look("day_rewards_long");
}

// Each TEST_P above runs twice, once in landscape and once in portrait.
INSTANTIATE_TEST_SUITE_P(Screens, DayRewardsScreenTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::day_rewards

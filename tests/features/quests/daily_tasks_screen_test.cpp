// The daily tasks screen in the game's UI root: its tiles and points bar from the quests, a task's
// reward and a point step taken once, the steps' list, and the wait for the next cycle, with pictures
// in each orientation.
#include <gtest/gtest.h>

#include <functional>

#include "../../config/fixtures/fixture_tables.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/quests/quests_config.h"
#include "features/loot/install.h"
#include "features/quests/daily_tasks_ui_mediator.h"
#include "features/quests/install.h"
#include "features/quests/quest_commands.h"
#include "features/quests/quests_controller.h"
#include "framework/events/notifier.h"
#include "model/events/quest_events.h"
#include "model/events/request_events.h"
#include "model/loot/magic_bottles_helper.h"
#include "net/features/profile_requests.h"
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

namespace orvik::features::quests {
namespace {

using model::QuestState;
using model::ViewType;

// Bottles spent only when there are enough; a shortfall is recorded in place of the bank's popup.
class Bottles final : public model::IMagicBottlesHelper {
 public:
  // Holding exactly the price is enough. With 60 held and a price of 50, 10 remain and onSuccess
  // runs before this returns; with 0 held, 50 goes into shortOf and onSuccess is not run.
  void SpendBottlesOrShowPopup(std::int64_t price, std::function<void()> onSuccess) override {
    if (held < price) {
      shortOf.push_back(price);
      return;
    }
    held -= price;
    onSuccess();
  }
  void CheckBottlesOrShowPopup(std::int64_t, std::function<void()>) override {}
  bool TryToSpendMagicBottles(std::int64_t) override { return false; }
  std::int64_t held = 0;
  std::vector<std::int64_t> shortOf;
};

// Five tasks of three groups, the first two with item rewards and the third with a pack.
constexpr const char* kQuests =
    "id;type;descrid;iconid;group;loot;isenabled;progress;param1;param2;param3;paramd1;minlevel\n"
    "101;KillMonsters;QUEST_101_D;quest_kill;2;L:10:4;1;100;;;;;0\n"
    "102;DoTaps;QUEST_102_D;quest_tap;1;L:11:200;1;500;;;;;0\n"
    "103;UseClickerSkill;QUEST_103_D;quest_skill;1;7:1;1;3;1;;;;0\n"
    "104;KillBosses;QUEST_104_D;quest_boss;3;L:10:3;1;5;;;;;0\n"
    "105;DoCrits;QUEST_105_D;quest_crit;1;L:11:300;1;50;;;;;0\n";

// Writes the server's quest list as JSON. The first record, config 1, is the day itself: its
// progress is the last point step already rewarded, which tests read back through Everyday(), and
// its expiry ends the cycle. The tasks follow a comma, so an empty string for them would leave
// invalid JSON.
std::string List(const std::string& tasks, std::int32_t rewarded, const std::string& expires) {
  return R"([{"id": "d1", "config_id": 1, "progress": )" + std::to_string(rewarded) +
         R"(, "created_at": "2026-04-01T00:00:00Z", "expires_at": ")" + expires +
         R"(", "skip_price": 50}, )" + tasks + "]";
}

// Wires the real controller and mediator to fake requests, loot, clock and bottles. A press
// therefore runs the game's own code up to the request, which stays in requests.sent until the
// test answers it. The parameter is the screen size.
class DailyTasksScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  DailyTasksScreenTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    // Three point steps: 5 of item 10 at 10 points, 10 of it at 25, and a pack at 50. The last
    // step is also the day's target that the bar is measured against.
    tables.Add(config::tables::QuestsConfigTable, kQuests)
        .Add(config::tables::QuestScoresConfigTable,
             "points;icon;loot\n10;chest_0;L:10:5\n25;chest_1;L:10:10\n50;chest_2;7:1\n")
        .Add(config::tables::QuestNewbiqConfigTable, "key;value\nprogress;3\n");
    config::testing::ConfigurePass(questsConfig, tables);
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    controller.GlobalNotifier = &globalEvents;
    controller.QuestsNotifier = &questEvents;
    controller.QuestsConfig = &questsConfig;
    controller.GlobalConfig = &global;
    controller.RequestController = &requests;
    controller.RoutineExecutor = &ui.routines;
    // Runs after the controller's pointers are set and both configs are filled, as it may use any
    // of them.
    controller.OnInjected();
    mediator.QuestsNotifier = &questEvents;
    mediator.QuestsConfig = &questsConfig;
    mediator.LootConfig = &loot;
    mediator.LootController = &held;
    mediator.RequestController = &requests;
    mediator.QuestsController = &controller;
    mediator.BankMediatorHelper = &packs;
    mediator.DateTimeProvider = &time;
    mediator.MagicBottlesHelper = &bottles;
    mediator.LootHelper = &held;
    mediator.NetworkingNotifier = &networking;
    // Keeps the status code of each refusal the player would be told about, in order. Tests
    // compare the whole list, so a refusal that should pass in silence shows up as an extra entry.
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        generic::Handler<std::shared_ptr<const model::NetworkingException>>::Closure(
            [this](std::shared_ptr<const model::NetworkingException> refusal) {
              told.push_back(refusal->StatusCode);
            }));
    // Hands the screen the fixture's own mediator, so tests can call its click handlers directly
    // and see the result in the opened view.
    ui.map.Add(ViewType::DailyTasksView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  // The notifier and the screen manager are given to the mediator after Start, and before any test
  // opens the view.
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    mediator.UINotifier = ui.ui;
    mediator.ScreenManager = ui.screens;
  }
  // Disposes of the controller while the notifiers and fakes it points to are still alive; the
  // members are destroyed after this.
  void TearDown() override { controller.OnDispose(); }

  // Feeds a list in as if the server had sent it. Quests are keyed by their record id, such as
  // "a", not by config id 101; of two records with one id, emplace keeps the first.
  void Quests(const std::string& list) {
    std::map<std::string, std::shared_ptr<const model::QuestData>> incoming;
    for (auto& [id, quest] : model::QuestData::ParseList(generic::ParseJson(list)))
      incoming.emplace(id, quest);
    controller.Update(incoming, "session");
  }
  // Runs three frames so the popup can open before it is looked up. Gives nullptr if the view is
  // not there or is of another type, which callers check first.
  DailyTasksUIView* Open() {
    ui.screens->ShowPopup(ViewType::DailyTasksView);
    ui.Frames(3);
    return dynamic_cast<DailyTasksUIView*>(ui.screens->GetView(ViewType::DailyTasksView));
  }
  // Joins config id and caption in display order, as in "102 120 / 500", so one comparison covers
  // both the order and the texts.
  std::vector<std::string> Tiles(const DailyTasksUIView& view) {
    std::vector<std::string> tiles;
    for (auto* tile : view.ShownTiles()) tiles.push_back(std::to_string(tile->Id()) + " " + tile->Text());
    return tiles;
  }
  // Without a GL window this returns at once, so the picture and clipping checks are skipped while
  // the rest of the test still counts. A failed capture ends this function but not the test that
  // called it.
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{}) << name;
    // Each clipped label adds a failure of its own without stopping the walk, so one run names
    // them all.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  // The order of these members matters: packs is built from describer and must come after it, and
  // the controller and mediator come last so that they are destroyed before everything they point
  // to.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  config::QuestsConfig questsConfig;
  config::GlobalConfig global;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IQuestEvent> questEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  testing::FakeRequests requests;
  testing::FakeServerClock time;
  loot::testing::FewChests loot;
  loot::testing::HeldLoot held;
  loot::testing::EveryLootDescriber describer;
  loot::testing::DescribedPacks packs{describer};
  Bottles bottles;
  QuestsController controller;
  DailyTasksUIMediator mediator;
};

// State 2 is finished with its reward unclaimed, shown as "Done!", and state 10 is already
// rewarded. The records without a state are still under way. They are listed in config order,
// which differs from the order the tiles must take.
constexpr const char* kTasks =
    R"({"id": "a", "config_id": 101, "progress": 100, "state": 2}, {"id": "b", "config_id": 102, "progress": 120},
       {"id": "c", "config_id": 103, "progress": 1}, {"id": "d", "config_id": 104, "progress": 5, "state": 10},
       {"id": "e", "config_id": 105, "progress": 0})";

TEST(DailyTasksTemplates, TheDailyTasksScreenLoads) {
  // The newbie list's reward, beside the daily tasks, shows its items in the loot screens' cells.
  ui::testing::ExpectFeatureTemplatesLoad(
      [](platform::ComponentRegistry& registry) {
        InstallComponents(registry);
        loot::InstallComponents(registry);
      },
      {"content/quests/", "views/daily_tasks_view"});
}

TEST_P(DailyTasksScreenTest, TilesFollowTheirGroupsAndATasksRewardIsTakenOnce) {
  Quests(List(kTasks, 0, "2026-04-02T00:00:00Z"));
  DailyTasksUIView* view = Open();
  ASSERT_NE(view, nullptr);
  // Group 1 comes first with taps, crits and ability, then 101 of group 2 and 104 of group 3. Task
  // 105 stands before 103, so the order within a group is not that of the ids.
  EXPECT_EQ(Tiles(*view), (std::vector<std::string>{"102 120 / 500", "105 0 / 50", "103 1 / 3", "101 Done!",
                                                    "104 Rewarded"}))
      << "by group, then kind";
  // 10 + 10 of the finished tasks, 2 of 120 taps, 3 of one ability use.
  EXPECT_EQ(view->PointsText(), "30/50");
  // The bar and its step marks count to the day's target, as the caption does.
  EXPECT_FLOAT_EQ(view->BarEarned(), 0.6f);
  const float width = view->BarWidth();
  ASSERT_GT(width, 0);
  const std::vector<float> marks = view->MarkerPositions();
  ASSERT_EQ(marks.size(), 3u);
  // Positions are measured from the bar's centre: 10 of 50 is 0.2 of the width, less the half to
  // the left of the centre, which gives -0.3. By the same sum 25 lands on 0 and 50 on half the
  // width.
  EXPECT_NEAR(marks[0], -0.3f * width, 0.01f) << "10 of 50";
  EXPECT_NEAR(marks[1], 0, 0.01f) << "25 of 50";
  EXPECT_NEAR(marks[2], width / 2, 0.01f) << "the last step ends the bar";
  EXPECT_TRUE(view->CanIssueShown());
  Look("daily_tasks");

  // Dispatching the view's signal stands in for a tap on the tile and takes the config id, not the
  // record id.
  view->TaskItemClicked.Dispatch(101);
  ASSERT_TRUE(view->Info()->Shown());
  EXPECT_TRUE(view->Info()->RewardButtonShown());
  Look("daily_tasks_info");
  mediator.OnInfoRewardClicked();
  // The reward, 4 of item 10, is given at the press, before the server has answered; the request
  // merely reports it. That is why a refusal later has to take it back.
  ASSERT_EQ(held.issued.size(), 1u);
  EXPECT_EQ(held.issued[0].Id(), 10);
  EXPECT_EQ(static_cast<std::int64_t>(held.issued[0].Count()), 4);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/quests/101/complete");
  EXPECT_TRUE(view->GotReward()->Shown());
  EXPECT_FALSE(view->Info()->Shown());
  // The second press comes with the info part already closed and the first claim unanswered, so
  // the guard cannot depend on the server's reply.
  mediator.OnInfoRewardClicked();
  EXPECT_EQ(held.issued.size(), 1u) << "a finished task gives nothing more";

  // A pack reward is never taken from its tile.
  view->TaskItemClicked.Dispatch(103);
  EXPECT_FALSE(view->Info()->RewardButtonShown());
}

TEST_P(DailyTasksScreenTest, TheChestTakesOneStepAtATimeAndThenListsTheSteps) {
  Quests(List(kTasks, 0, "2026-04-02T00:00:00Z"));
  DailyTasksUIView* view = Open();
  ASSERT_NE(view, nullptr);
  // Progress moves to the step just taken, 10, and that step's 5 items are given, although the
  // step at 25 is within reach too. Each press sends its own request.
  view->RewardButtonClicked.Dispatch();
  EXPECT_EQ(controller.Everyday()->Progress(), 10) << "only the first of two reached steps";
  ASSERT_EQ(held.issued.size(), 1u);
  EXPECT_EQ(static_cast<std::int64_t>(held.issued[0].Count()), 5);
  view->RewardButtonClicked.Dispatch();
  EXPECT_EQ(controller.Everyday()->Progress(), 25);
  // The next step is at 50, beyond the points earned, so the chest has nothing to give and its
  // next press opens the list instead.
  EXPECT_FALSE(view->CanIssueShown());
  view->RewardButtonClicked.Dispatch();
  EXPECT_EQ(requests.sent.size(), 2u) << "no step left within the points";
  ASSERT_TRUE(view->Rewards()->Shown());
  EXPECT_EQ(view->Rewards()->ItemsShown(), 3u);
  Look("daily_tasks_steps");
}

TEST_P(DailyTasksScreenTest, WithEverythingTakenTheWaitEndsInAFreeRenewalAtItsEnd) {
  const std::string done =
      R"({"id": "a", "config_id": 101, "progress": 100, "state": 10}, {"id": "d", "config_id": 104, "progress": 5, "state": 10})";
  // Both tasks are rewarded and the day's progress is 50, the last step, so nothing is left to
  // take and the waiting part shows. The price of 50 tested below is the record's skip_price.
  Quests(List(done, 50, "2026-04-01T12:00:30Z"));
  DailyTasksUIView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Completed()->Shown());
  Look("daily_tasks_done");

  // Paying needs the bottles.
  mediator.OnSkipWaitingClicked();
  EXPECT_EQ(bottles.shortOf, (std::vector<std::int64_t>{50}));
  EXPECT_TRUE(requests.sent.empty());
  bottles.held = 60;
  mediator.OnSkipWaitingClicked();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->Params["cost"].AsInt(), 50);

  // At the cycle's end exactly the popup asks by itself, and the renewal costs nothing.
  time.now = generic::DateTime(2026, 4, 1, 12, 0, 30);
  ui.Frames(40);
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[1]->Params["cost"].AsInt(), 0);
  EXPECT_EQ(bottles.held, 10);
}

// Fails a claim with the server's status through its own handlers, as the controller does.
void Refuse(const net::TaskPtr& task, std::int32_t status) {
  net::NetworkingException failure = task->MakeException("refused");
  failure.StatusCode = status;
  task->Fail(failure);
  task->DispatchFailed();
}

TEST_P(DailyTasksScreenTest, ARefusedClaimIsToldAndTakenBackWhole) {
  Quests(List(kTasks, 0, "2026-04-02T00:00:00Z"));
  DailyTasksUIView* view = Open();
  ASSERT_NE(view, nullptr);
  // Found by config id because the controller's map is keyed by record id. The raw pointer is used
  // again after the refusal, so it relies on the controller rolling back the same object and not
  // replacing it.
  model::QuestData* task = nullptr;
  for (const auto& [id, quest] : controller.Quests())
    if (quest->ConfigId() == 101) task = quest.get();
  ASSERT_NE(task, nullptr);

  // The server's trouble: told, the reward goes, and the task is to claim again.
  view->TaskItemClicked.Dispatch(101);
  mediator.OnInfoRewardClicked();
  ASSERT_EQ(requests.sent.size(), 1u);
  Refuse(requests.sent.back(), 500);
  EXPECT_EQ(told, (std::vector<std::int32_t>{500}));
  // The 4 items given at the press are taken away again, which brings the count back to 0, and the
  // state returns to the one that allows a claim.
  EXPECT_EQ(held.held[10], 0);
  EXPECT_EQ(task->State(), QuestState::Unlooted);
  view->TaskItemClicked.Dispatch(101);
  EXPECT_TRUE(view->Info()->RewardButtonShown());

  // A 409 is the day ended: the letter brings the reward, so the one given goes and nothing is told.
  mediator.OnInfoRewardClicked();
  Refuse(requests.sent.back(), 409);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(held.held[10], 0);

  // A point step refused goes back to the record's progress, to claim again.
  view->RewardButtonClicked.Dispatch();
  EXPECT_EQ(controller.Everyday()->Progress(), 10);
  Refuse(requests.sent.back(), 500);
  EXPECT_EQ(controller.Everyday()->Progress(), 0);
  EXPECT_EQ(held.held[10], 0);
  view->RewardButtonClicked.Dispatch();
  Refuse(requests.sent.back(), 409);
  // One 500 comes from the task and one from the point step; the two 409 answers add nothing.
  EXPECT_EQ(told, (std::vector<std::int32_t>{500, 500}));
  EXPECT_TRUE(requests.aborted.empty()) << "the game stays connected";

  // A lost connection still stops the game.
  view->RewardButtonClicked.Dispatch();
  // Status 0 is the one answer here that aborts; the refusals before it left the aborted list
  // empty.
  Refuse(requests.sent.back(), 0);
  EXPECT_EQ(requests.aborted.size(), 1u);
}

TEST_P(DailyTasksScreenTest, TheListsRenewalsAndProgressRefusedAreToldAndKeepNothing) {
  // Lets the controller itself report refusals, which the background progress below depends on.
  controller.NetworkingNotifier = &networking;
  // Names item 7 as the bottles, so a refund can be seen under held.held[7].
  loot.bottleId = 7;
  Quests(List(kTasks, 0, "2026-04-01T12:00:30Z"));
  // Leaves progress waiting to be reported, so that opening the screen has something to send.
  model::QuestEvents::Increase(questEvents, config::QuestType::DoTaps, 3, 0);

  // The screen's fresh list: the progress goes with it, and a refusal keeps the screen shut.
  ShowDailyQuestsCommand show;
  show.RoutineExecutor = &ui.routines;
  show.RequestController = &requests;
  show.QuestsController = &controller;
  show.DateTimeProvider = &time;
  show.ScreenManager = ui.screens;
  show.NetworkingNotifier = &networking;
  // The command asks the server first and opens the screen on its answer. A refusal must therefore
  // leave the view inactive even after the frames have run.
  show.Execute();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/quests/update_many");
  Refuse(requests.sent[0], 500);
  ui.Frames(3);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::DailyTasksView));

  // The progress reported in the background.
  model::QuestEvents::Increase(questEvents, config::QuestType::DoTaps, 1, 0);
  requests.Sync(net::RequestSync::Quests);
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[1]->ShortUrl, "/profile/quests/update_many");
  // Unlike a claim, a progress report refused with 409 is told: there is no reward that a letter
  // would bring instead.
  Refuse(requests.sent[1], 409);

  // A paid skip refused gives its bottles back; the free renewal has none to give.
  DailyTasksUIView* view = Open();
  ASSERT_NE(view, nullptr);
  // Exactly the price is held, so the press empties it to 0. The refund arrives as loot in
  // held.held[7], a separate count from bottles.held, which is why the two are checked apart.
  bottles.held = 50;
  mediator.OnSkipWaitingClicked();
  ASSERT_EQ(requests.sent.size(), 3u);
  EXPECT_EQ(bottles.held, 0);
  Refuse(requests.sent[2], 409);
  EXPECT_EQ(held.held[7], 50) << "the bottles spent at the press come back";
  // Half a minute past the end the skip is free, so its refusal must leave the refund at 50 rather
  // than add to it. No frames run after the clock moves, so the fourth request comes from the
  // press alone.
  time.now = generic::DateTime(2026, 4, 1, 12, 1, 0);
  mediator.OnSkipWaitingClicked();
  ASSERT_EQ(requests.sent.size(), 4u);
  Refuse(requests.sent[3], 500);
  EXPECT_EQ(held.held[7], 50);
  // In order: the screen's list, the background progress, the paid skip and the free renewal, each
  // told once.
  EXPECT_EQ(told, (std::vector<std::int32_t>{500, 409, 409, 500}));
  EXPECT_TRUE(requests.aborted.empty()) << "the game stays connected";

  // A lost connection still stops the game.
  mediator.OnSkipWaitingClicked();
  Refuse(requests.sent.back(), 0);
  EXPECT_EQ(requests.aborted.size(), 1u);
}

// Runs every TEST_P above twice, in landscape and in portrait; DailyTasksTemplates is a plain TEST
// and runs once.
INSTANTIATE_TEST_SUITE_P(Screens, DailyTasksScreenTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::quests

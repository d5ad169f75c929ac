// The newbie quests screen in the game's UI root: three quests at a time, a finished one first with
// its take button, the last time the list was seen, and the final reward taken at the end.
#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/quests/quests_config.h"
#include "features/loot/install.h"
#include "features/quests/install.h"
#include "features/quests/quests_controller.h"
#include "features/quests/quests_ui_mediator.h"
#include "framework/events/notifier.h"
#include "model/events/clicker_events.h"
#include "model/events/quest_events.h"
#include "model/events/request_events.h"
#include "model/profiles/player_profiles.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::quests {
namespace {

using model::QuestState;
using model::ViewType;

// Each row's progress column is the count a quest needs, and its loot column is the reward the
// claim must issue. Quest 205 needs 100 and pays `L:10:2`, so the tests look for an issued count
// of 2 and for loot id 10.
constexpr const char* kQuests =
    "id;type;descrid;iconid;group;loot;isenabled;progress;param1;param2;param3;paramd1;minlevel\n"
    "201;UseClickerSkill;QUEST_201_D;quest_hero;4;L:10:1;1;1;;;;;0\n"
    "202;KillBosses;QUEST_202_D;quest_boss;4;L:10:5;1;1;;;;;0\n"
    "203;UpgradeHeroes;QUEST_203_D;quest_upgrade;4;L:10:10;1;50;;;;;0\n"
    "205;KillMonsters;QUEST_101_D;quest_kill;4;L:10:2;1;100;;;;;0\n";

// The fixture wires a real controller and a real mediator to shared notifiers and configs, so a
// change made through one shows in the other. Requests and loot are fakes that record what reaches
// them. The parameter is the screen size, and each test runs once for each size.
class QuestsScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  QuestsScreenTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    // The list's reward shows its items in the loot screens' cells.
    loot::InstallComponents(platform::ComponentRegistry::Global());
    // The theme goes into the shared canvas resources before a test opens the screen. A failed
    // load is reported here, but it does not stop the constructor.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    tables.Add(config::tables::QuestsConfigTable, kQuests)
        .Add(config::tables::QuestScoresConfigTable, "points;icon;loot\n10;chest_0;L:10:5\n")
        .Add(config::tables::QuestNewbiqConfigTable, "key;value\nprogress;4\nloot;L:10:50\n");
    config::testing::ConfigurePass(questsConfig, tables);
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\nnewbie_quests;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    // The controller's collaborators are plain pointers and must all be set before `OnInjected`
    // runs. They point at members of this fixture, so nothing here is owned by the controller.
    controller.GlobalNotifier = &globalEvents;
    controller.QuestsNotifier = &questEvents;
    controller.QuestsConfig = &questsConfig;
    controller.GlobalConfig = &global;
    controller.RequestController = &requests;
    controller.RoutineExecutor = &ui.routines;
    controller.OnInjected();
    mediator.QuestsNotifier = &questEvents;
    mediator.ClickerNotifier = &clicker;
    mediator.QuestsConfig = &questsConfig;
    mediator.LootConfig = &loot;
    mediator.RequestController = &requests;
    // One object stands behind both `LootController` and `LootHelper`, so a reward given through
    // either of them is seen in the same `held` record.
    mediator.LootController = &held;
    mediator.QuestsController = &controller;
    mediator.PlayerProfile = &player;
    mediator.LootDescriber = &describer;
    mediator.LootHelper = &held;
    mediator.NetworkingNotifier = &networking;
    // Each refusal leaves its status code in `told`, in the order it was raised, so a test can
    // check both that the player is told and that it happens once.
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        generic::Handler<std::shared_ptr<const model::NetworkingException>>::Closure(
            [this](std::shared_ptr<const model::NetworkingException> refusal) {
              told.push_back(refusal->StatusCode);
            }));
    // The factory hands out the fixture's own mediator instead of making a new one, which is how
    // the screen gets the fakes wired above.
    ui.map.Add(ViewType::Quests,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  // `ui.screens` is read only after `ui.Start()`, so the mediator's screen manager is set here and
  // not in the constructor with its other fields.
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    mediator.ScreenManager = ui.screens;
  }
  void TearDown() override { controller.OnDispose(); }
  // Feeds the controller a quest list as the server would send it, keyed by record id such as "a"
  // and not by config id. With `emplace`, a record id that comes twice keeps its first quest.
  void Quests(const std::string& list) {
    std::map<std::string, std::shared_ptr<const model::QuestData>> incoming;
    for (auto& [id, quest] : model::QuestData::ParseList(generic::ParseJson(list)))
      incoming.emplace(id, quest);
    controller.Update(incoming, "session");
  }
  // Returns config ids in the order the view shows its tiles, so comparing the result checks both
  // the choice of quests and their order.
  std::vector<std::int32_t> Tiles(const QuestsUIView& view) {
    std::vector<std::int32_t> ids;
    for (auto* tile : view.ShownTiles()) ids.push_back(tile->Id());
    return ids;
  }
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    // Only active nodes are walked, so text on a hidden part of the screen cannot fail the test.
    // The node arrives as const, and the cast is there to call `Overflows` and `Text` on its
    // label.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  // Members are destroyed in reverse order, so the mediator and the controller go before the
  // notifiers, configs and fakes they point at. Keep those two last when adding a field.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  config::QuestsConfig questsConfig;
  config::GlobalConfig global;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IQuestEvent> questEvents;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  testing::FakeRequests requests;
  loot::testing::FewChests loot;
  loot::testing::HeldLoot held;
  loot::testing::EveryLootDescriber describer;
  model::PlayerProfile player;
  QuestsController controller;
  QuestsUIMediator mediator;
};

TEST_P(QuestsScreenTest, ThreeQuestsAtATimeTheFinishedFirstAndTheFinalRewardAtTheEnd) {
  Quests(R"([{"id": "n", "config_id": 2, "progress": 0},
             {"id": "a", "config_id": 205, "progress": 10, "created_at": "2026-04-01T10:00:00Z"},
             {"id": "b", "config_id": 203, "progress": 20, "created_at": "2026-04-01T10:05:00Z"},
             {"id": "c", "config_id": 201, "progress": 0, "created_at": "2026-04-01T10:07:30Z"},
             {"id": "d", "config_id": 202, "progress": 0, "created_at": "2026-04-01T10:01:00Z"}])");
  ui.screens->ShowPopup(ViewType::Quests);
  ui.Frames(3);
  auto* view = dynamic_cast<QuestsUIView*>(ui.screens->GetView(ViewType::Quests));
  ASSERT_NE(view, nullptr);
  // Four quests from the table are in progress, but three tiles fit: 205 is left out and the rest
  // stand in id order, although they arrived as 205, 203, 201, 202.
  EXPECT_EQ(Tiles(*view), (std::vector<std::int32_t>{201, 202, 203}));
  // Of the three shown, 201 is the newest at 10:07:30, and five seconds more gives 10:07:35.
  EXPECT_EQ(player.LastSeenNewbieQuest, generic::DateTime(2026, 4, 1, 10, 7, 35))
      << "the newest shown, 5 s on";
  EXPECT_TRUE(view->SpecialShown());
  Look("newbie_quests");

  // Quest 205 already has 10 of 100, so 100 more finishes it. It moves to the front even though it
  // was not shown before, and 203 drops off the end.
  model::QuestEvents::Increase(questEvents, config::QuestType::KillMonsters, 100, 0);
  EXPECT_EQ(Tiles(*view), (std::vector<std::int32_t>{205, 201, 202})) << "a finished quest comes first";
  EXPECT_EQ(player.LastSeenNewbieQuest, generic::DateTime::MinValue());
  EXPECT_TRUE(view->ShownTiles()[0]->TakeShown());
  // Dispatching the view's event stands for the tap on the take button. The reward must be issued
  // at once, before any answer to the claim.
  view->QuestClicked.Dispatch(205);
  ASSERT_EQ(held.issued.size(), 1u);
  EXPECT_EQ(static_cast<std::int64_t>(held.issued[0].Count()), 2);
  EXPECT_TRUE(view->GotReward()->Shown());
}

// Quest 205 arrives already finished, at 100 of 100, so it can be claimed without raising any
// progress first.
TEST_P(QuestsScreenTest, ARefusedClaimIsToldAndLeavesTheRewardToClaimAgain) {
  Quests(R"([{"id": "n", "config_id": 2, "progress": 0},
             {"id": "a", "config_id": 205, "progress": 100, "state": 2, "created_at": "2026-04-01T10:00:00Z"}])");
  ui.screens->ShowPopup(ViewType::Quests);
  ui.Frames(3);
  auto* view = dynamic_cast<QuestsUIView*>(ui.screens->GetView(ViewType::Quests));
  ASSERT_NE(view, nullptr);
  // Finds the quest by config id and reads its present state. If the quest were gone, the fallback
  // `Active` would fail the check for `Unlooted` below.
  auto state = [this] {
    for (const auto& [id, quest] : controller.Quests())
      if (quest->ConfigId() == 205) return quest->State();
    return QuestState::Active;
  };
  // The second pass taps the same quest again, so it also proves that the first refusal left it
  // claimable.
  for (std::int32_t status : {409, 500}) {
    view->QuestClicked.Dispatch(205);
    ASSERT_FALSE(requests.sent.empty());
    // The failure is built from the sent task, given its status and stored with `Fail` before
    // `DispatchFailed` is called.
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    EXPECT_EQ(held.held[10], 0) << status << ": the reward given at the tap goes";
    EXPECT_EQ(state(), QuestState::Unlooted) << status << ": to claim again";
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_TRUE(requests.aborted.empty()) << "the game stays connected";

  // A lost connection still stops the game.
  view->QuestClicked.Dispatch(205);
  // `FailTask` fails the request without a status from the server. Unlike the two refusals above,
  // this must reach `aborted`, and exactly once.
  requests.FailTask(requests.sent.back());
  requests.sent.back()->DispatchFailed();
  EXPECT_EQ(requests.aborted.size(), 1u);
}

// One landscape and one portrait size, since tiles and labels have different room in each.
INSTANTIATE_TEST_SUITE_P(Screens, QuestsScreenTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::quests

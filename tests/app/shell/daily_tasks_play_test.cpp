#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/daily_tasks_session.h"
#include "app/shell/drawn_marks_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/tab_column_check.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/quests/quests_config.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "generic/time/time_span.h"
#include "localization/localization.h"
#include "model/loot/loot_helper.h"
#include "model/quests/quests_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/image.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using features::quests::DailyTaskUIItem;
using model::ViewType;

// The daily tasks as a player meets them through the HUD's list of places: five tasks of the server's
// cycle, and five new ones once the server's day has turned.
class DailyTasksPlay : public testing::DailyTasksSession {
 protected:
  // The cycle's task of a kind, as the server stored it: its id and config row, none when not drawn.
  struct StoredTask {
    std::string id;
    std::int32_t configId = 0;
  };
  std::optional<StoredTask> StoredTaskOf(config::QuestType type) {
    auto db = Server();
    auto stored =
        db.Prepare("SELECT quest_id, config_id FROM quest_records WHERE cycle > 0 ORDER BY config_id");
    while (stored.Step()) {
      const auto configId = static_cast<std::int32_t>(stored.Int(1));
      if (Row(configId).Type == type) return StoredTask{stored.Text(0), configId};
    }
    return std::nullopt;
  }
  // Puts a stored task `left` short of its target, given an hour ago as after a day's play: the server
  // takes the taps that the time since allows.
  void PutShortOfTarget(const StoredTask& task, std::int64_t left) {
    auto db = Server();
    auto update =
        db.Prepare("UPDATE quest_records SET progress = ?, created_at = created_at - ? WHERE quest_id = ?");
    update.Bind(1, std::int64_t{Row(task.configId).Progress} - left);
    update.Bind(2, generic::TimeSpan::FromHours(1).Ticks());
    update.Bind(3, task.id);
    update.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  std::int64_t StoredState(const std::string& questId) {
    auto db = Server();
    auto row = db.Prepare("SELECT state FROM quest_records WHERE quest_id = ?");
    row.Bind(1, questId);
    return row.Step() ? row.Int(0) : -1;
  }
  // The quest table's rows, kept from the last start so that they serve while the game is stopped.
  const config::QuestConfigEntry& Row(std::int32_t configId) {
    if (game) {
      auto* config = container->Resolve<config::IQuestsConfig>();
      for (const auto& row : config->GetAll()) rows[row->Id] = row;
      steps = config->Scores();
    }
    auto found = rows.find(configId);
    if (found == rows.end()) throw std::runtime_error("no quest row " + std::to_string(configId));
    return *found->second;
  }
  const model::QuestData* Quest(std::int32_t configId) {
    for (const auto& [id, quest] : container->Resolve<model::IQuestsController>()->Quests())
      if (quest->ConfigId() == configId) return quest.get();
    return nullptr;
  }
  // Taps the monster in the wide layout's scene, beside the heroes list.
  void TapMonster() {
    game->Host().Tap({1000, 420});
    Frames(3);
  }
  // Opens a task's details from its tile and takes its reward, then closes what the reward shows.
  void TakeTaskReward(std::int32_t configId) {
    DailyTaskUIItem* tile = nullptr;
    for (DailyTaskUIItem* shown : Tasks()->ShownTiles())
      if (shown->Id() == configId) tile = shown;
    ASSERT_NE(tile, nullptr) << "the task " << configId << " has a tile";
    TapOn(tile->OwnerNode());
    ASSERT_TRUE(Await([&] { return Tasks()->Info()->Shown() && Tasks()->Info()->RewardButtonShown(); }, 5))
        << "the details offer the reward";
    ASSERT_TRUE(Settled());
    Press(One(ViewNode(ViewType::DailyTasksView), "_infoTake"));
    ASSERT_TRUE(Await([&] { return Tasks()->GotReward()->Shown(); }, 10)) << "the reward is shown";
    ASSERT_TRUE(Settled());
    Press(Captioned(Tasks()->GotReward()->OwnerNode(), "OK"));
    ASSERT_TRUE(Await([&] { return !Tasks()->GotReward()->Shown(); }, 5));
  }
  std::map<std::int32_t, std::shared_ptr<const config::QuestConfigEntry>> rows;
  std::vector<config::QuestScoreEntry> steps;

  // The ids of the cycle's tasks, as the server named them.
  std::set<std::string> DailyIds() {
    std::set<std::string> ids;
    for (const auto& [id, quest] : container->Resolve<model::IQuestsController>()->Quests())
      if (id.rfind("d", 0) == 0 && id.find('-') != std::string::npos) ids.insert(id);
    return ids;
  }
};

TEST_F(DailyTasksPlay, ANewPlayerSeesFiveTasksAndTheNextDayFiveNewOnes) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  const std::set<std::string> first = DailyIds();
  EXPECT_EQ(first.size(), 5u);
  // Every task's sentence writes its count as the progress under it does, grouped by thousands: "Tap
  // 1,500 times" over "1,500 / 1,500", where it read "Tap 1500 times".
  int read = 0;
  for (const auto& row : container->Resolve<config::IQuestsConfig>()->GetAll()) {
    const std::string text = localization::Localization::Shared().Get(row->DescriptionId);
    read += text.empty() ? 0 : 1;
    for (std::size_t at = 0, run = 0; at <= text.size(); ++at) {
      const bool digit = at < text.size() && text[at] >= '0' && text[at] <= '9';
      if (digit) {
        ++run;
        continue;
      }
      const bool joined = (at < text.size() && (text[at] == ',' || text[at] == '.')) ||
                          (at > run && (text[at - run - 1] == ',' || text[at - run - 1] == '.'));
      EXPECT_FALSE(run >= 4 && !joined) << row->DescriptionId << " reads \"" << text << "\"";
      run = 0;
    }
  }
  EXPECT_GT(read, 5) << "the tasks' sentences are read";
  ASSERT_NO_FATAL_FAILURE(Stop());

  AwayFor(generic::TimeSpan::FromDays(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  const std::set<std::string> next = DailyIds();
  EXPECT_EQ(next.size(), 5u);
  std::set<std::string> kept;
  std::set_intersection(first.begin(), first.end(), next.begin(), next.end(),
                        std::inserter(kept, kept.end()));
  EXPECT_TRUE(kept.empty()) << "a new cycle names new tasks";
}

// Taps and kills carry two tasks of the day to their ends; their rewards and the first point step are
// taken on the screen, the server grants them, and a restart shows them taken with the bottles kept.
TEST_F(DailyTasksPlay, TapsAndKillsFinishTasksWhoseRewardsAndPointStepOutliveARestart) {
  // The draw is the server's: days go by until a cycle holds both a tapping and a slaying task.
  std::optional<StoredTask> taps;
  std::optional<StoredTask> kills;
  for (int day = 0; day < 12 && !(taps && kills); ++day) {
    if (day > 0) AwayFor(generic::TimeSpan::FromDays(1));
    ASSERT_NO_FATAL_FAILURE(Launch());
    (void)Row(taps ? taps->configId : 101);
    ASSERT_TRUE(Await([&] { return DailyIds().size() == 5; }, 20));
    ASSERT_NO_FATAL_FAILURE(Stop());
    taps = StoredTaskOf(config::QuestType::DoTaps);
    kills = StoredTaskOf(config::QuestType::KillMonsters);
  }
  ASSERT_TRUE(taps && kills) << "some cycle draws both kinds";
  // A few taps and kills short of their ends, as after a day's play.
  ASSERT_NO_FATAL_FAILURE(PutShortOfTarget(*taps, 4));
  ASSERT_NO_FATAL_FAILURE(PutShortOfTarget(*kills, 2));

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return Quest(taps->configId) && Quest(kills->configId); }, 20));
  const std::int32_t tapsFrom = Quest(taps->configId)->Progress();
  for (int tap = 0; tap < 30 && Quest(taps->configId)->Progress() == tapsFrom; ++tap) TapMonster();
  EXPECT_EQ(Quest(taps->configId)->Progress(), tapsFrom + 1) << "a tap counts once towards the task";
  for (int tap = 0; tap < 400 && (Quest(kills->configId)->State() == model::QuestState::Active ||
                                  Quest(taps->configId)->State() == model::QuestState::Active);
       ++tap)
    TapMonster();
  EXPECT_EQ(Quest(taps->configId)->State(), model::QuestState::Unlooted) << "the taps finished their task";
  EXPECT_EQ(Quest(kills->configId)->State(), model::QuestState::Unlooted) << "the kills finished theirs";

  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  // A task done whose reward waits wears the drawn mark of something new, where a written "!" stood.
  testing::ExpectMarksDrawn(ViewNode(ViewType::DailyTasksView), {"mark_alert"}, "the tasks done");
  const generic::Quad before = Bottles();
  ASSERT_NO_FATAL_FAILURE(TakeTaskReward(taps->configId));
  ASSERT_NO_FATAL_FAILURE(TakeTaskReward(kills->configId));
  generic::Quad expected = before;
  for (std::int32_t id : {taps->configId, kills->configId}) {
    const auto& loot = Row(id).Loot;
    if (loot && loot->ID == 10) expected = expected + generic::Quad(loot->Count);
  }
  EXPECT_EQ(Bottles(), expected) << "a task's bottles come at once";

  // Two finished tasks reach the first point step, whose chest the bar's chest gives.
  ASSERT_FALSE(steps.empty());
  const config::QuestScoreEntry firstStep = steps.front();
  ASSERT_GE(container->Resolve<model::IQuestsController>()->EverydayScores(), firstStep.Score);
  ASSERT_TRUE(Tasks()->CanIssueShown()) << "the chest glows for the step";
  platform::Button* chest = nullptr;
  for (auto* button : ViewNode(ViewType::DailyTasksView).GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().Find("_chestIcon")) chest = button;
  ASSERT_NE(chest, nullptr) << "the bar ends in its chest";
  Press(*chest);
  ASSERT_TRUE(Await([&] { return Tasks()->GotReward()->Shown(); }, 10)) << "the step's reward is shown";
  ASSERT_TRUE(Settled());
  Press(Captioned(Tasks()->GotReward()->OwnerNode(), "OK"));
  ASSERT_TRUE(firstStep.Loot && firstStep.Loot->ID == 10) << "the first step gives bottles";
  expected = expected + generic::Quad(firstStep.Loot->Count);
  EXPECT_EQ(Bottles(), expected);
  const std::int32_t points = container->Resolve<model::IQuestsController>()->EverydayScores();
  // The chest glows on only where the points reach a further step.
  const bool further = steps.size() > 1 && points >= steps[1].Score;
  EXPECT_EQ(Tasks()->CanIssueShown(), further) << points << " points";
  // The server has granted what it answered before the game goes.
  ASSERT_TRUE(Await(
      [&] {
        return container->Resolve<model::IQuestsController>()->Everyday()->Progress() == firstStep.Score;
      },
      5));
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  EXPECT_EQ(StoredState(taps->id), static_cast<std::int64_t>(model::QuestState::Finalized));
  EXPECT_EQ(StoredState(kills->id), static_cast<std::int64_t>(model::QuestState::Finalized));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(Await([&] { return Bottles() == expected; }, 10))
      << "the server kept the bottles: " << Bottles().ToString() << " of " << expected.ToString();
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  EXPECT_EQ(Quest(taps->configId)->State(), model::QuestState::Finalized);
  EXPECT_EQ(Quest(kills->configId)->State(), model::QuestState::Finalized);
  EXPECT_EQ(Tasks()->CanIssueShown(), further) << "the step taken is not offered again";
  EXPECT_EQ(container->Resolve<model::IQuestsController>()->Everyday()->Progress(), firstStep.Score);
}

// The points bar says what it counts, in either layout: "Points" stands over the bar's left end, where
// the bar read "18/50" with no word of what the number was.
class DailyTasksLayoutPlay : public DailyTasksPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(DailyTasksLayoutPlay, ThePointsBarSaysWhatItCounts) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  Save(GetParam() ? "daily_tasks_wide" : "daily_tasks_tall");
  platform::Node& view = ViewNode(ViewType::DailyTasksView);
  platform::Node* area = testing::NodeNamed(view, "_pointsArea");
  platform::Node* rest = testing::NodeNamed(view, "_barRest");
  ASSERT_TRUE(area != nullptr && rest != nullptr && rest->Parent() != nullptr);
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect bar = bounds(*rest->Parent());
  const platform::Label* caption = nullptr;
  for (auto* label : area->GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy() && label->Text() == "Points") caption = label;
  ASSERT_NE(caption, nullptr) << "the points bar has no caption";
  const platform::Rect at = bounds(caption->OwnerNode());
  EXPECT_GE(at.y, bar.Top() - 1) << "the caption stands over the bar";
  EXPECT_LE(at.Top(), bounds(*area).Top() + 1) << "the caption stands within the points' place";
  EXPECT_GE(at.x, bar.x - 1) << "the caption stands over the bar's left end";
  EXPECT_LT(at.x, bar.x + 0.25F * bar.width) << "the caption stands over the bar's left end";
}

// Every task's tile says what it asks over its count, in either layout: "Slay 100 monsters" over
// "0 / 100", where the tiles were icons over bare counts, with no word of what each counted.
TEST_P(DailyTasksLayoutPlay, EachTaskSaysWhatItCountsOverItsCount) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const std::vector<DailyTaskUIItem*> tiles = Tasks()->ShownTiles();
  ASSERT_EQ(tiles.size(), 5u);
  std::set<std::string> captions;
  for (DailyTaskUIItem* tile : tiles) {
    const std::string asks = localization::Localization::Shared().Get(Row(tile->Id()).DescriptionId);
    ASSERT_FALSE(asks.empty()) << "task " << tile->Id() << " has its sentence";
    const platform::Label* caption = nullptr;
    const platform::Label* count = nullptr;
    for (auto* label : tile->OwnerNode().GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy()) continue;
      if (label->Text() == asks) caption = label;
      if (label->Text() == tile->Text()) count = label;
    }
    ASSERT_NE(caption, nullptr) << "task " << tile->Id() << " shows \"" << asks << "\"";
    ASSERT_NE(count, nullptr) << "task " << tile->Id() << " shows its count";
    const platform::Rect at = bounds(caption->OwnerNode()), under = bounds(count->OwnerNode()),
                         whole = bounds(tile->OwnerNode());
    EXPECT_GE(at.y, under.Top() - 1) << asks << " stands over its count";
    EXPECT_TRUE(at.x >= whole.x - 1 && at.Right() <= whole.Right() + 1 && at.y >= whole.y - 1 &&
                at.Top() <= whole.Top() + 1)
        << asks << " stands within its tile";
    captions.insert(asks);
  }
  EXPECT_EQ(captions.size(), tiles.size()) << "each tile names its own task";
  Save(GetParam() ? "daily_tasks_captions_wide" : "daily_tasks_captions_tall");
}

// The chest, tapped with no step to take, lists the steps' rewards one under another in either layout,
// each row as tall as its chest and over the way back, where the rows stood at no height, drawn over
// each other and over the back button.
TEST_P(DailyTasksLayoutPlay, TheStepsRewardsStandOneUnderAnother) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  platform::Node& view = ViewNode(ViewType::DailyTasksView);
  platform::Node* chest = testing::NodeNamed(view, "_chestIcon");
  ASSERT_TRUE(chest != nullptr && chest->Parent() != nullptr);
  TapOn(*chest->Parent());
  auto* screen =
      dynamic_cast<features::quests::DailyTasksUIView*>(screens->GetView(ViewType::DailyTasksView));
  ASSERT_NE(screen, nullptr);
  features::quests::DailyTasksRewardsPopup* popup = screen->Rewards();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->Shown() && popup->ItemsShown() > 0; }, 10)) << "the steps' rewards";
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "daily_tasks_rewards_wide" : "daily_tasks_rewards_tall");
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  std::vector<platform::Rect> rows;
  for (auto* row : popup->OwnerNode().GetComponentsInChildren<features::quests::DailyTasksRewardUIItem>())
    if (row->OwnerNode().ActiveInHierarchy()) rows.push_back(bounds(row->OwnerNode()));
  ASSERT_EQ(rows.size(), popup->ItemsShown());
  const float back = bounds(Captioned(popup->OwnerNode(), "Back").OwnerNode()).Top();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_GT(rows[i].height, 0.03F * static_cast<float>(GetParam() ? 720 : 1280))
        << "row " << i << " has its height";
    EXPECT_GE(rows[i].y, back - 1) << "row " << i << " stands over the way back";
    if (i > 0) EXPECT_LE(rows[i].Top(), rows[i - 1].y + 1) << "row " << i << " stands under row " << i - 1;
  }
  // The columns say what they hold: "Points" over each step's points, "Reward" over what it gives, where
  // the points stood bare beside the chest.
  auto* first =
      popup->OwnerNode().GetComponentsInChildren<features::quests::DailyTasksRewardUIItem>().front();
  platform::Node* score = testing::NodeNamed(first->OwnerNode(), "_score");
  platform::Node* text = testing::NodeNamed(first->OwnerNode(), "_text");
  ASSERT_TRUE(score != nullptr && text != nullptr);
  for (const auto& [caption, under] : {std::pair<const char*, platform::Node*>{"Points", score},
                                       std::pair<const char*, platform::Node*>{"Reward", text}}) {
    const platform::Label* header = nullptr;
    for (auto* label : popup->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == caption) header = label;
    ASSERT_NE(header, nullptr) << "\"" << caption << "\" heads its column";
    const platform::Rect at = bounds(header->OwnerNode()), column = bounds(*under);
    EXPECT_GE(at.y, rows.front().Top() - 1) << caption << " stands over the first step";
    EXPECT_LT(at.y, rows.front().Top() + 0.1F * rows.front().height + 40)
        << caption << " stands just over it";
    EXPECT_NEAR(at.x, column.x, 4) << caption << " stands over its column";
  }
}

// A dialog over the daily tasks (a task's details, or the reward it gave) dims the game as the tasks
// alone do, with the tasks showing under it, where each layer laid its own veil over the one beneath
// and the game stood nearly black around them, at about a thirtieth of its light.
TEST_P(DailyTasksLayoutPlay, ADialogOverTheTasksDimsTheGameOnce) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "the screen is not drawn without a window";
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  platform::Node& view = ViewNode(ViewType::DailyTasksView);
  platform::Node* area = testing::NodeNamed(view, "_pointsArea");
  ASSERT_TRUE(area != nullptr && area->Parent() != nullptr);
  const platform::Rect column = platform::RectTransform::Of(*area->Parent()).WorldBounds();
  // The mean light of the game around the tasks' column (red, green and blue averaged), and how far
  // apart the darkest and brightest pixels of the column's top, where the title stands, lie.
  struct Look {
    double game = 0;
    int title = 0;
  };
  auto look = [&] {
    const platform::Image frame = Drawn();
    const int top = frame.Height() - static_cast<int>(column.Top());
    const int foot = frame.Height() - static_cast<int>(column.y);
    double sum = 0;
    int count = 0, least = 3 * 255, most = 0;
    for (int y = 0; y < frame.Height(); y += 2)
      for (int x = 0; x < frame.Width(); x += 2) {
        const platform::Rgba8 at = frame.At(x, y);
        const bool inColumn = x > column.x - 8 && x < column.Right() + 8 && y > top - 8 && y < foot + 8;
        if (!inColumn) {
          sum += (at.r + at.g + at.b) / 3.0;
          ++count;
        } else if (x > column.x + 40 && x < column.Right() - 40 && y > top + 30 && y < top + 80) {
          least = std::min(least, at.r + at.g + at.b);
          most = std::max(most, at.r + at.g + at.b);
        }
      }
    return Look{count > 0 ? sum / count : 0, most - least};
  };
  const Look alone = look();
  ASSERT_GT(alone.game, 4) << "the game shows dimmed under the tasks";
  TapOn(Tasks()->ShownTiles().front()->OwnerNode());
  ASSERT_TRUE(Await([&] { return Tasks()->Info()->Shown(); }, 5)) << "a task's details";
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "daily_tasks_details_wide" : "daily_tasks_details_tall");
  const Look details = look();
  EXPECT_NEAR(details.game, alone.game, 0.5)
      << "under the details the game is dimmed as under the tasks alone";
  EXPECT_GT(details.title, 60) << "the tasks' title shows under the details";
  Press(Captioned(Tasks()->Info()->OwnerNode(), "Back"));
  ASSERT_TRUE(Await([&] { return !Tasks()->Info()->Shown(); }, 5));
  // The gold of a task's reward, as the game writes it when a task is taken: the count and the coin.
  const auto& loot = *container->Resolve<config::ILootConfig>();
  Tasks()->GotReward()->Show(generic::Quad(200), loot[loot[config::LootType::Gold]].get(), "Reward received",
                             false);
  EXPECT_NE(Tasks()->GotReward()->PrizeText().find("<sprite="), std::string::npos)
      << Tasks()->GotReward()->PrizeText();
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "daily_tasks_got_reward_wide" : "daily_tasks_got_reward_tall");
  EXPECT_NEAR(look().game, alone.game, 0.5) << "under the reward the game is dimmed as under the tasks alone";
  Press(Captioned(Tasks()->GotReward()->OwnerNode(), "OK"));
  ASSERT_TRUE(Await([&] { return !Tasks()->GotReward()->Shown(); }, 5));
  ASSERT_TRUE(Settled());
  EXPECT_NEAR(look().game, alone.game, 0.5) << "back at the tasks, their own veil dims the game again";
}

// The tasks and a task's details over them stand in the side panel's place in the wide layout, where
// they stood small in the middle of the wide screen over the fight, and the fight goes on beside them;
// in the tall layout they stand in the middle over the game.
TEST_P(DailyTasksLayoutPlay, TheTasksStandInTheSidePanelsPlaceBesideTheFightInTheWideLayout) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  platform::Node& view = ViewNode(ViewType::DailyTasksView);
  platform::Node* area = testing::NodeNamed(view, "_pointsArea");
  ASSERT_TRUE(area != nullptr && area->Parent() != nullptr);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), view, *area->Parent(), wide, "the tasks"));
  // Beside the tab column at the screen's edge, where the tasks and their details stood over it.
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "the tasks");
  TapOn(Tasks()->ShownTiles().front()->OwnerNode());
  ASSERT_TRUE(Await([&] { return Tasks()->Info()->Shown(); }, 5)) << "a task's details";
  ASSERT_TRUE(Settled());
  platform::Node* back = nullptr;
  for (auto* label : Tasks()->Info()->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy() && label->Text() == "Back") back = &label->OwnerNode();
  // The details' dialog: the column that holds their way back.
  platform::Node* dialog = back;
  while (dialog != nullptr && dialog->Parent() != &Tasks()->Info()->OwnerNode()) dialog = dialog->Parent();
  ASSERT_NE(dialog, nullptr) << "the details' dialog";
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), view, *dialog, wide, "a task's details"));
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "a task's details");
}

INSTANTIATE_TEST_SUITE_P(Layouts, DailyTasksLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app

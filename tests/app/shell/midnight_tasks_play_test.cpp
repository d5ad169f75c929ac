// Two friends each finish a daily task late on a Monday, each in a game of his own on one server: one
// takes its reward before midnight; the other's game runs on across midnight and he taps for his
// after it. The day's list has ended by then: the game stays online and plays on, and the reward the
// ended list still owed him waits in his mail, taken once, across a restart.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/mail_session.h"
#include "config/quests/quests_config.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "model/quests/quests_controller.h"
#include "net/session/online_controller.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using features::quests::DailyTaskUIItem;
using generic::DateTime;
using generic::Quad;
using model::MailType;
using model::ViewType;

constexpr std::int32_t Bottle = 10;

class MidnightTasks : public testing::MailSession {
 protected:
  features::quests::DailyTasksUIView* Tasks() {
    return dynamic_cast<features::quests::DailyTasksUIView*>(screens->GetView(ViewType::DailyTasksView));
  }
  void OpenTasks() {
    ui::LeftButton* tasks = ShowShortcut(ui::ShortcutButtonType::DailyTasks);
    ASSERT_NE(tasks, nullptr) << "the list offers the daily tasks";
    ASSERT_TRUE(Settled());
    TapOn(tasks->OwnerNode());
    ASSERT_TRUE(
        Await([&] { return ViewActive(ViewType::DailyTasksView) && Tasks()->ShownTiles().size() == 5; }, 20))
        << "five tasks show";
    ASSERT_TRUE(Settled());
  }
  bool Online() { return container->Resolve<net::IOnlineController>()->Connected(); }
  // The quest table's targets, read while a game runs.
  void ReadTargets() {
    for (const auto& row : container->Resolve<config::IQuestsConfig>()->GetAll())
      targets[row->Id] = {row->Progress, row->Loot && row->Loot->ID == Bottle ? row->Loot->Count : 0};
  }
  struct Target {
    std::int64_t progress = 0;
    std::int64_t bottles = 0;
  };
  std::map<std::int32_t, Target> targets;
  // Finishes the first of the account's stored daily tasks whose reward is bottles, as after a day's
  // play; its config id.
  std::int32_t FinishATask(const std::string& uid) {
    auto db = Server();
    auto stored = db.Prepare(
        "SELECT quest_id, config_id FROM quest_records WHERE account_uid = ? AND cycle > 0 ORDER BY "
        "config_id");
    stored.Bind(1, uid);
    std::string questId;
    std::int32_t configId = 0;
    while (stored.Step() && questId.empty()) {
      const auto id = static_cast<std::int32_t>(stored.Int(1));
      if (auto row = targets.find(id); row != targets.end() && row->second.bottles > 0) {
        questId = stored.Text(0);
        configId = id;
      }
    }
    EXPECT_FALSE(questId.empty()) << "a task of the day's list pays bottles";
    if (questId.empty()) return 0;
    db.Prepare("UPDATE quest_records SET progress = ?, state = ? WHERE account_uid = ? AND quest_id = ?")
        .Bind(1, targets[configId].progress)
        .Bind(2, static_cast<std::int64_t>(model::QuestState::Unlooted))
        .Bind(3, uid)
        .Bind(4, questId)
        .Run();
    return configId;
  }
  // Taps the task's tile and its details' take button.
  void TapTake(std::int32_t configId) {
    DailyTaskUIItem* tile = nullptr;
    for (DailyTaskUIItem* shown : Tasks()->ShownTiles())
      if (shown->Id() == configId) tile = shown;
    ASSERT_NE(tile, nullptr) << "the task " << configId << " has a tile";
    TapOn(tile->OwnerNode());
    ASSERT_TRUE(Await([&] { return Tasks()->Info()->Shown() && Tasks()->Info()->RewardButtonShown(); }, 5))
        << "the details offer the reward";
    ASSERT_TRUE(Settled());
    Press(One(ViewNode(ViewType::DailyTasksView), "_infoTake"));
  }
  std::vector<std::shared_ptr<model::LetterInfo>> QuestLetters() {
    std::vector<std::shared_ptr<model::LetterInfo>> found;
    for (const auto& letter : Mail()->IncomeLetters())
      if (letter->Type == MailType::DailyTasksMail) found.push_back(letter);
    return found;
  }
};

TEST_F(MidnightTasks, ARewardTappedForPastMidnightWaitsInTheMailAndTheGamePlaysOn) {
  serverNow = DateTime(2026, 4, 6, 23, 20);
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ReadTargets();
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string early = writer;
  const std::string late = reader;
  const std::int32_t earlyTask = FinishATask(early);
  const std::int32_t lateTask = FinishATask(late);
  ASSERT_FALSE(HasFailure());

  // The first takes his before midnight: paid at once, and kept.
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const Quad earlyBefore = Held(Bottle);
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  ASSERT_NO_FATAL_FAILURE(TapTake(earlyTask));
  ASSERT_TRUE(Await([&] { return Tasks()->GotReward()->Shown(); }, 10)) << "the reward is shown";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottle), earlyBefore + Quad(targets[earlyTask].bottles));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(early, Bottle), static_cast<std::int64_t>(earlyBefore) + targets[earlyTask].bottles);

  // The second's game runs across midnight; his claim reaches the server after it, as a tap in the
  // day's last moments does.
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const Quad lateBefore = Held(Bottle);
  const std::int64_t lateStored = ServerItem(late, Bottle);
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  ASSERT_NE(container->Resolve<model::IQuestsController>()->Quests().size(), 0u);
  game->ServerClock().Advance(generic::TimeSpan::FromMinutes(50));
  ASSERT_GE(game->ServerClock().UtcNow(), DateTime(2026, 4, 7, 0, 0)) << "midnight has passed";
  ASSERT_NO_FATAL_FAILURE(TapTake(lateTask));
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Settled());
  // Whatever the game shows of it is put away as a player would.
  if (Tasks()->GotReward()->Shown()) Press(Captioned(Tasks()->GotReward()->OwnerNode(), "OK"));
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(PlayOnUntil([&] { return !popups->AnyPopupVisible(); }, 300)) << game->ScreenName();
  EXPECT_TRUE(Online()) << "a reward the ended day refuses leaves the game online";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(ServerItem(late, Bottle), lateStored) << "the refused claim paid nothing";
  EXPECT_EQ(Held(Bottle), lateBefore) << "the reward the tap gave goes again, for the letter to bring";
  screens->HideView(ViewType::DailyTasksView, true);
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return !QuestLetters().empty(); }, 20))
      << "what the ended list owed is in the mail";
  // The ended list owes the task's reward, and the point step its points reached, if they did: a
  // letter each.
  std::int64_t owed = 0;
  bool rewardLetter = false;
  for (const auto& letter : QuestLetters()) {
    for (const auto& loot : letter->Data->Loot)
      if (loot.Id() == Bottle) owed += static_cast<std::int64_t>(loot.Count());
    const generic::Json& body = letter->Data->Contents;
    if (body.Contains("subtype") && body["subtype"].IsString() &&
        body["subtype"].AsString() == "quest_reward")
      rewardLetter = true;
  }
  EXPECT_TRUE(rewardLetter) << "the task's own reward is among them";
  EXPECT_GE(owed, targets[lateTask].bottles) << "the letters hold at least the task's bottles";
  EXPECT_LE(QuestLetters().size(), 2u);
  const Quad beforeTaking = Held(Bottle);
  for (int taken = 0; !QuestLetters().empty() && taken < 3 && !HasFatalFailure(); ++taken) {
    ASSERT_NO_FATAL_FAILURE(PlaySession::OpenLetter(*QuestLetters().front()));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
  }
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottle), beforeTaking + Quad(owed)) << "the letters held what they showed";
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::int64_t paid = ServerItem(late, Bottle);
  EXPECT_EQ(paid, static_cast<std::int64_t>(beforeTaking) + owed);

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottle), Quad(paid)) << "kept once, across a restart";
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(QuestLetters().empty()) << "the taken letter does not come back";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(late, Bottle), paid);
}

}  // namespace
}  // namespace orvik::app

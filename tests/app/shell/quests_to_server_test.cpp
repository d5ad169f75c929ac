#include <gtest/gtest.h>

#include <optional>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "config/enumerations/enumerations.h"
#include "framework/events/notifier.h"
#include "local_server/server/database.h"
#include "model/events/quest_events.h"
#include "model/quests/quests_controller.h"
#include "net/features/profile_requests.h"
#include "net/requests/request_controller.h"

namespace orvik::app {
namespace {

// The progress the local server stored for the account's quest, once it has one.
std::optional<std::int64_t> StoredProgress(const testing::HeadlessGame& game, std::int32_t configId) {
  try {
    local_server::Database db(game.DataRoot() / "server" / "server.sqlite");
    auto row = db.Prepare("SELECT progress FROM game_quests WHERE config_id = ?");
    row.Bind(1, static_cast<std::int64_t>(configId));
    if (row.Step()) return row.Int(0);
  } catch (const std::exception&) {
    // The server is writing: asked again at the next frame.
  }
  return std::nullopt;
}

TEST(QuestsToServer, KillsCountedInTheGameReachTheServerInOneBatch) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* container = composition::ClickerContainer::Active();
  ASSERT_NE(container, nullptr);
  auto* quests = container->Resolve<model::IQuestsController>();
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* requests = main->Resolve<net::IRequestController>();
  auto* events = main->Resolve<framework::INotifier<model::IQuestEvent>>();

  // A fresh account holds no quest: the shipped kill quest 101 is handed out by reporting it at 0,
  // and the answer's list reaches the controller through its response key.
  generic::OrderedMap<std::int32_t, std::int32_t> seed;
  seed.Set(101, 0);
  net::Send(net::quest_requests::UpdateQuests(seed), *requests);
  ASSERT_TRUE(game.RunUntil([&] { return !quests->Quests().empty(); }, 30));

  model::QuestEvents::Increase(*events, config::QuestType::KillMonsters, 2, 0);
  model::QuestEvents::Increase(*events, config::QuestType::KillMonsters, 1, 0);
  EXPECT_EQ(quests->Quests().begin()->second->Progress(), 3);
  EXPECT_EQ(StoredProgress(game, 101), 0) << "the batch waits";
  ASSERT_TRUE(game.RunUntil([&] { return StoredProgress(game, 101) == 3; }, 30));
  EXPECT_TRUE(quests->LocalChanges().empty());
}

}  // namespace
}  // namespace orvik::app

#include <gtest/gtest.h>

#include <optional>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "backend_sdk/core/guid.h"
#include "config/enumerations/enumerations.h"
#include "config/quests/quests_config.h"
#include "framework/events/notifier.h"
#include "local_server/server/database.h"
#include "model/events/quest_events.h"
#include "model/quests/quests_controller.h"

namespace orvik::app {
namespace {

constexpr std::uint64_t kSeedOfATapsTask = 2;

// The progress the local server stored for the account's quest, once it has one.
std::optional<std::int64_t> StoredProgress(const testing::HeadlessGame& game, std::int32_t configId) {
  try {
    local_server::Database db(game.DataRoot() / "server" / "server.sqlite");
    auto row = db.Prepare("SELECT progress FROM quest_records WHERE config_id = ?");
    row.Bind(1, static_cast<std::int64_t>(configId));
    if (row.Step()) return row.Int(0);
  } catch (const std::exception&) {
    // The server is writing: asked again at the next frame.
  }
  return std::nullopt;
}

TEST(QuestsToServer, ProgressCountedInTheGameReachesTheServerInOneBatch) {
  // The day's tasks are drawn from the account's identifier and the day: the identifiers come from a
  // seed whose account draws a task of a kind only the device counts, as a fresh one does only some days.
  ostrel::Guid::SeedRandom(kSeedOfATapsTask);
  struct Unseed {
    ~Unseed() { ostrel::Guid::SeedRandom(std::nullopt); }
  } unseed;
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* container = composition::ClickerContainer::Active();
  ASSERT_NE(container, nullptr);
  auto* quests = container->Resolve<model::IQuestsController>();
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* config = main->Resolve<config::IQuestsConfig>();
  auto* events = main->Resolve<framework::INotifier<model::IQuestEvent>>();

  // The session brings the day's tasks, one of them at least of a kind only the device sees (its taps and
  // crits; the server counts the abilities it saw started itself).
  std::shared_ptr<const config::QuestConfigEntry> row;
  std::shared_ptr<model::QuestData> quest;
  for (const auto& [id, record] : quests->Quests()) {
    auto entry = config->Get(record->ConfigId());
    if (entry && (entry->Type == config::QuestType::DoTaps || entry->Type == config::QuestType::DoCrits)) {
      row = entry;
      quest = record;
    }
  }
  ASSERT_NE(row, nullptr);
  model::QuestEvents::Increase(*events, row->Type, 2, row->IntParam1);
  model::QuestEvents::Increase(*events, row->Type, 1, row->IntParam1);
  EXPECT_EQ(quest->Progress(), std::min(3, row->Progress));
  EXPECT_EQ(StoredProgress(game, row->Id), 0) << "the batch waits";
  ASSERT_TRUE(game.RunUntil([&] { return StoredProgress(game, row->Id) == std::min(3, row->Progress); }, 30));
  EXPECT_TRUE(quests->LocalChanges().empty());
}

}  // namespace
}  // namespace orvik::app

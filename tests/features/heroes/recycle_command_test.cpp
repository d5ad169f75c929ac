#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../core/artifacts/artifact_world.h"
#include "../craft/craft_fakes.h"
#include "../loot/loot_fakes.h"
#include "../tutorial/tutorial_fakes.h"
#include "features/heroes/recycling/recycle_popup.h"
#include "features/heroes/recycling/show_recycle_popup_command.h"
#include "framework/events/notifier.h"
#include "model/events/request_events.h"

namespace orvik::features::heroes {
namespace {

using core::fakes::FakeRequests;
using model::HeroRecycleUIItemData;

constexpr std::int32_t ShardId = 40;

class OneShardSet final : public model::IHeroRecycleHelper {
 public:
  std::vector<HeroRecycleUIItemData> CalculateData() override { return {Row()}; }
  std::shared_ptr<const config::LevelAltarEntry> FindBestAltar(bool) override { return nullptr; }
  void ShowRecyclePopup(std::int32_t, std::int32_t) override {}
  std::shared_ptr<const config::LevelAltarEntry> GetAltarByIndex(std::int32_t) override { return nullptr; }

  static HeroRecycleUIItemData Row() {
    HeroRecycleUIItemData row;
    row.Type = model::RecycleType::Shard;
    row.Shards = {.HeroId = 4, .ShardId = ShardId, .Amount = 30, .Size = 10};
    row.PacksCount = 3;
    return row;
  }
};

class RecycleCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    command->PopupManager = &popups;
    command->HeroRecycleHelper = &helper;
    command->ProgressProfile = &progress;
    command->GameplayController = &interaction;
    command->RequestController = &requests;
    command->NetworkingNotifier = &networking;
    command->LootHelper = &loot;
    command->LootController = &loot;
    networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
    command->Execute(1, 5);
  }
  void TearDown() override { networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused); }

  // Accepts the altar's offer of three sets of shards, as the popup's button does.
  void Accept() {
    ASSERT_FALSE(popups.shown.empty());
    auto args = popups.Args<RecycleUIPopupArgs>(popups.shown.size() - 1);
    ASSERT_NE(args, nullptr);
    args->AcceptClicked({OneShardSet::Row()});
  }
  // Fails the last request with the server's status, through its own handlers, as the controller does.
  void Fail(std::int32_t status) {
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
  }

  std::shared_ptr<ShowRecycleUIPopupCommand> command = std::make_shared<ShowRecycleUIPopupCommand>();
  loot::testing::RecordingPopups popups;
  OneShardSet helper;
  tutorial::testing::MaxLevel progress;
  tutorial::testing::Interaction interaction;
  FakeRequests requests;
  craft::testing::FakeLoot loot;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  model::RequestEvents::RequestRefused::Handler onRefused =
      model::RequestEvents::RequestRefused::Handler::Closure(
          [this](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          });
};

// A recycle the server turns down, for its rules or its fault, is told and the game goes on: the shards
// stay, the altar takes taps again and the same offer may be sent once more; the shards leave only on
// the server's answer.
TEST_F(RecycleCommandTest, ARefusedRecycleIsToldAndKeepsTheShards) {
  loot.held = {{ShardId, 30}};
  for (const std::int32_t status : {409, 500}) {
    ASSERT_NO_FATAL_FAILURE(Accept());
    EXPECT_FALSE(interaction.Enabled()) << "the altar waits for the answer";
    Fail(status);
    EXPECT_TRUE(interaction.Enabled()) << status;
    EXPECT_EQ(loot.held[ShardId], 30) << status;
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_TRUE(requests.stopped.empty());

  ASSERT_NO_FATAL_FAILURE(Accept());
  FakeRequests::Answer(requests.sent.back(), R"({"loot":{}})");
  EXPECT_EQ(loot.held[ShardId], 0) << "the answer takes the three sets";
  EXPECT_TRUE(interaction.Enabled());
}

// A lost connection is no refusal: it stops the game, which loads the server's state again.
TEST_F(RecycleCommandTest, ALostConnectionStopsTheGame) {
  loot.held = {{ShardId, 30}};
  ASSERT_NO_FATAL_FAILURE(Accept());
  Fail(0);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(requests.stopped, std::vector<std::int32_t>{0});
  EXPECT_EQ(loot.held[ShardId], 30);
}

}  // namespace
}  // namespace orvik::features::heroes

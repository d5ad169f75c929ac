#include "features/accounts/delete_account_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "features/support/service_fakes.h"
#include "generic/routines/routine_executor.h"
#include "model/gameplay/gameplay_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::accounts {
namespace {

class Gameplay final : public model::IGameplayController {
 public:
  std::set<const void*> locks;
  bool IsBossLevel() const override { return false; }
  model::GameMode CurrentMode() const override { return model::GameMode::Clicker; }
  bool Enabled() const override { return locks.empty(); }
  bool Scrolling() const override { return false; }
  void SetScrolling(bool) override {}
  void ToggleInteraction(bool enable, const void* owner) override {
    enable ? static_cast<void>(locks.erase(owner)) : static_cast<void>(locks.insert(owner));
  }
  void ResetInteraction() override { locks.clear(); }
  void OnGamePaused(bool) override {}
  void SwitchToClicker(bool) override {}
  void SwitchToPVP(model::PVPReason) override {}
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t, bool) override {}
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {}
  void SwitchToArena(std::int32_t) override {}
  void SwitchToRatingBoss(std::int32_t) override {}
  void SurrenderCurrentFight() override {}
};

// The game stays locked while the deletion is on its way, however it ends.
TEST(DeleteAccountCommand, InputIsOffUntilTheRequestHasEndedEitherWay) {
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "failed");
    generic::RoutineRunner runner;
    Gameplay gameplay;
    features::testing::FakeRequests requests;
    auto command = std::make_shared<DeleteAccountCommand>();
    command->GameplayController = &gameplay;
    command->RoutineExecutor = &runner;
    command->RequestController = &requests;
    command->Execute();
    runner.Step();
    ASSERT_EQ(requests.sent.size(), 1U);
    const net::TaskPtr task = requests.sent.front();
    EXPECT_EQ(task->Method, net::HttpMethod::DELETE);
    EXPECT_EQ(task->ShortUrl, "/profile");
    for (int frame = 0; frame < 3; ++frame) runner.Step();
    EXPECT_FALSE(gameplay.Enabled()) << "pending";
    answered ? requests.Answer(task, "{}") : requests.FailTask(task);
    runner.Step();
    runner.Step();
    EXPECT_TRUE(gameplay.Enabled());
  }
}

}  // namespace
}  // namespace orvik::features::accounts

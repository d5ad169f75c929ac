/*
 * Runs the command that deletes an account and checks that the input lock is released however the
 * request ends. Execute starts a routine on the runner that locks the gameplay, sends the request
 * and waits, so the tests move it on with Step and end the request by hand. A refusal with a
 * status such as 429 is passed to the networking notifier, while a status of 0 counts as a lost
 * connection and stops the game.
 */
#include "features/accounts/delete_account_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "features/support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/request_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::accounts {
namespace {

// Keeps just the input locks; the rest is fixed answers and empty calls. A lock belongs to the
// owner that asked for it, and input is on when no owner holds one.
class Gameplay final : public model::IGameplayController {
 public:
  std::set<const void*> locks;
  bool IsBossLevel() const override { return false; }
  model::GameMode CurrentMode() const override { return model::GameMode::Clicker; }
  bool Enabled() const override { return locks.empty(); }
  bool Scrolling() const override { return false; }
  void SetScrolling(bool) override {}
  void ToggleInteraction(bool enable, const void* owner) override {
    // The set takes an owner once, so two locks by the same owner need one release, and releasing
    // a lock that is not held does nothing.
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
    // Extra frames with no answer show that the lock lasts as long as the request is open.
    for (int frame = 0; frame < 3; ++frame) runner.Step();
    EXPECT_FALSE(gameplay.Enabled()) << "pending";
    answered ? requests.Answer(task, "{}") : requests.FailTask(task);
    runner.Step();
    runner.Step();
    EXPECT_TRUE(gameplay.Enabled());
  }
}

// A deletion the server turns down, or fails at, is told and the game goes on, with its input back; a
// lost connection still stops the game.
TEST(DeleteAccountCommand, ARefusedDeletionIsToldAndTheGameGoesOn) {
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  generic::RoutineRunner runner;
  Gameplay gameplay;
  features::testing::FakeRequests requests;
  // The gameplay and the requests are shared by the three rounds, so a lock left over from one
  // would show in the next as well.
  for (const int status : {429, 500, 0}) {
    auto command = std::make_shared<DeleteAccountCommand>();
    command->GameplayController = &gameplay;
    command->RoutineExecutor = &runner;
    command->RequestController = &requests;
    command->NetworkingNotifier = &networking;
    command->Execute();
    runner.Step();
    ASSERT_FALSE(requests.sent.empty());
    // The list of sent requests grows with each round, so the last entry is the one of this round.
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    runner.Step();
    runner.Step();
    EXPECT_TRUE(gameplay.Enabled()) << status;
  }
  // In order and without the 0: no refusal is told for a lost connection, though the input comes
  // back there too.
  EXPECT_EQ(told, (std::vector<std::int32_t>{429, 500}));
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
}

}  // namespace
}  // namespace orvik::features::accounts

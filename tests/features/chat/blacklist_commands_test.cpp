/*
 * Checks how the command that blocks or unblocks a player reports its outcome. A fake request
 * controller records what is sent, and the test then answers or fails that request by hand and
 * steps the executor so the command can go on. Two subscribed handlers collect the result:
 * refusals as status codes, accepted changes as an id with its new state.
 */
#include "features/chat/blacklist/blacklist_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/player_blocking_events.h"
#include "model/events/request_events.h"

namespace orvik::features::chat {
namespace {

class BlacklistCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
    blocking.Subscribe<model::PlayerBlockingEvents::PlayerBlockingChanged>(onChanged);
  }
  void TearDown() override {
    // Routines stop first, so none can raise an event while the handlers are being removed.
    executor.StopAll();
    networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
    blocking.Unsubscribe<model::PlayerBlockingEvents::PlayerBlockingChanged>(onChanged);
  }

  void Switch(const std::string& id, bool block) {
    auto command = std::make_shared<SwitchPlayerBlockingCommand>();
    command->RequestController = &requests;
    command->RoutineExecutor = &executor;
    command->BlockNotifier = &blocking;
    command->NetworkingNotifier = &networking;
    command->Execute(id, block);
    // One step gives the command's routine its turn, so the request is in `requests.sent` before a
    // test answers or refuses it.
    executor.Step();
  }
  // Fails the last request with the server's status, through its own handlers, as the controller does.
  void Refuse(std::int32_t status) {
    // Takes the latest request, so a Switch must come first; with nothing sent, back() has no
    // element to return.
    const net::TaskPtr& task = requests.sent.back();
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    // Fail puts the failure on the task and DispatchFailed runs its handlers; the step after them
    // lets the waiting routine react.
    task->Fail(failure);
    task->DispatchFailed();
    executor.Step();
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IPlayerBlockingEvent> blocking;
  testing::FakeRequests requests;
  generic::RoutineRunner executor;
  std::vector<std::int32_t> told;
  std::vector<std::pair<std::string, bool>> changed;
  // Kept as a member because the same handler is needed again to unsubscribe.
  model::RequestEvents::RequestRefused::Handler onRefused =
      model::RequestEvents::RequestRefused::Handler::Closure(
          [this](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          });
  model::PlayerBlockingEvents::PlayerBlockingChanged::Handler onChanged =
      model::PlayerBlockingEvents::PlayerBlockingChanged::Handler::Closure(
          [this](std::string id, bool block) { changed.emplace_back(std::move(id), block); });
};

// A block or an unblock the server turns down (a full list, a player gone, its fault) is told and
// announces nothing; one it takes is announced; a lost connection still stops the game.
TEST_F(BlacklistCommandsTest, ARefusedBlockIsToldAndChangesNothing) {
  Switch("p2", true);
  Refuse(409);
  Switch("p2", false);
  Refuse(404);
  Switch("p3", true);
  Refuse(500);
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 404, 500}));
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(requests.stops, 0);

  // The same block that was refused with 500 is sent again and accepted, so an earlier refusal
  // does not stand in the way.
  Switch("p3", true);
  requests.Answer(requests.sent.back(), "{}");
  executor.Step();
  EXPECT_EQ(changed, (std::vector<std::pair<std::string, bool>>{{"p3", true}}));

  Switch("p4", true);
  // Status 0 stands for the lost connection: the stop count goes from 0 to 1, and the only
  // announced change is still that of p3.
  Refuse(0);
  EXPECT_EQ(requests.stops, 1);
  EXPECT_EQ(changed.size(), 1U);
}

}  // namespace
}  // namespace orvik::features::chat

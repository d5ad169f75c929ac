#include "net/requests/refusal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/notifier.h"
#include "model/events/request_events.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::net {
namespace {

class Stops final : public IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, RequestCallbackPriority) override {}
  void RegisterSync(RequestSync, SyncHandler) override {}
  bool Any() const override { return false; }
  void Send(TaskPtr, bool, RequestSpinner) override {}
  void FlushImmediate() override {}
  void Abort(const NetworkingException& failure, bool stopGame) override {
    if (stopGame) stopped.push_back(failure.StatusCode);
  }
  void Abort(const std::string&) override {}
  void Sync(RequestSync) override {}
  void ProcessCallbacks(const generic::Json&) override {}
  void ProcessCallbacks(const generic::Json&, RequestCallbackPriority) override {}
  std::vector<int> stopped;
};

// Which failures of a request the game goes on from are told to the player, and which still stop it.
TEST(Refusal, TheServersRefusalsAreToldAndTheRestStopTheGame) {
  Stops controller;
  framework::Notifier<model::INetworkingEvent> notifier;
  std::vector<int> told;
  notifier.Subscribe<model::RequestEvents::RequestRefused>(
      generic::Handler<std::shared_ptr<const NetworkingException>>::Closure(
          [&](std::shared_ptr<const NetworkingException> refusal) { told.push_back(refusal->StatusCode); }));
  const auto fail = [&](int status, std::string message = "refused") {
    auto task = std::make_shared<RequestTask>(HttpMethod::POST, "pvp/random/finish");
    GoOnWhenRefused(*task, controller, notifier);
    NetworkingException failure = task->MakeException(std::move(message));
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  };
  for (int status : {400, 403, 404, 409, 410, 413, 429, 500, 501, 503, 599}) fail(status);
  EXPECT_EQ(told, (std::vector<int>{400, 403, 404, 409, 410, 413, 429, 500, 501, 503, 599}));
  EXPECT_TRUE(controller.stopped.empty());

  // No answer, the session's own statuses and what is no status of a refusal stop the game.
  told.clear();
  for (int status : {0, 200, 401, 440, 444, 451, 490, 491, 494, 521, 600}) fail(status);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(controller.stopped, (std::vector<int>{0, 200, 401, 440, 444, 451, 490, 491, 494, 521, 600}));

  // A task stopped with the others is left to the stop that did it.
  controller.stopped.clear();
  fail(0, "Aborted by exception [500] POST clans\ninternal");
  fail(0, "Aborted by stop game event 'NetEx_Conflict'");
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(controller.stopped.empty());
}

// A clan route's 403 and 404 are the news of a kick; a task stopped with the others stops nothing a
// second time, so the first stop's notice (a ban, another device) stays the one shown.
TEST(Refusal, AClanRouteTellsAKickAndLeavesATaskStoppedWithTheOthersToItsStop) {
  Stops controller;
  framework::Notifier<model::INetworkingEvent> notifier;
  std::vector<int> kicks;
  std::vector<int> told;
  notifier.Subscribe<model::RequestEvents::ClanRouteRefused>(
      generic::Handler<std::shared_ptr<const NetworkingException>>::Closure(
          [&](std::shared_ptr<const NetworkingException> refusal) { kicks.push_back(refusal->StatusCode); }));
  notifier.Subscribe<model::RequestEvents::RequestRefused>(
      generic::Handler<std::shared_ptr<const NetworkingException>>::Closure(
          [&](std::shared_ptr<const NetworkingException> refusal) { told.push_back(refusal->StatusCode); }));
  for (bool goOn : {false, true}) {
    SCOPED_TRACE(goOn ? "kick or go on" : "kick");
    kicks.clear();
    told.clear();
    controller.stopped.clear();
    const auto fail = [&](int status, std::string message = "refused") {
      auto task = std::make_shared<RequestTask>(HttpMethod::POST, "clans/1/chat");
      if (goOn) {
        TreatClanRefusalAsKickOrGoOn(*task, controller, notifier);
      } else {
        TreatClanRefusalAsKick(*task, controller, notifier);
      }
      NetworkingException failure = task->MakeException(std::move(message));
      failure.StatusCode = status;
      task->Fail(failure);
      task->DispatchFailed();
    };
    fail(403);
    fail(404);
    fail(0, "Aborted by stop game event 'NetEx_Banned'");
    fail(444, "Aborted by exception [491] POST session\nanother device");
    EXPECT_EQ(kicks, (std::vector<int>{403, 404}));
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(controller.stopped.empty());

    fail(409);
    fail(0);
    EXPECT_EQ(told, goOn ? std::vector<int>{409} : std::vector<int>{});
    EXPECT_EQ(controller.stopped, goOn ? std::vector<int>{0} : (std::vector<int>{409, 0}));
  }
}

}  // namespace
}  // namespace orvik::net

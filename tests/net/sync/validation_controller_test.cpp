/*
 * Runs a ValidationController against a loopback HTTP server and checks how queued game events
 * become numbered packages. Events are queued with AddEvent or AddSaveEvent, and a flush turns the
 * queue into requests that pass through a real RequestController. The server records them from its
 * own thread under a mutex, in order of arrival, which is how the tests check ordering. Queueing
 * needs the connected state that SetUp switches on; the client advances when RunUntil pumps it or
 * when an immediate flush drives it.
 */
#include "net/sync/validation_controller.h"

#include <gtest/gtest.h>

#include <mutex>

#include "backend_sdk/core/task.h"
#include "model/events/validation_events.h"
#include "net/requests/account_access.h"
#include "net/requests/request_controller.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"
#include "platform/support/loopback_server.h"

namespace orvik::net {
namespace {

using generic::Json;

class NoAccount final : public IAccountAccess {
 public:
  Credentials CurrentCredentials() const override { return {"t", "d"}; }
  bool Authenticated() const override { return true; }
  std::shared_ptr<ostrel::ITask> RefreshMainAccount() override { return nullptr; }
};

// 1.5 and 0.25 seconds are exact in binary and arrive as the headers "1500" and "250". The save is
// a single empty "gold" object, enough to recognise it in a body, and a package holds at most 10
// events.
class Host final : public IValidationHost {
 public:
  generic::DateTime OnlineSyncTime() const override { return generic::DateTime(2025, 1, 1); }
  float TimeSinceSessionStart() const override { return 1.5f; }
  float TimeSinceLoadComplete() const override { return 0.25f; }
  std::optional<Json> PrepareSave() override {
    Json save;
    save.Set("gold", Json::MakeObject());
    return save;
  }
  int ValidationPackage() const override { return 10; }
};

// One request as the server saw it, with the body already decompressed.
struct Seen {
  std::string method, path, body, reference, counter;
};

class ValidationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both routes share one recorder, so the list shows the order across paths as well as within
    // one.
    auto record = [this](const httplib::Request& q, httplib::Response& r) {
      std::string body = q.body;
      if (auto plain = platform::GzipDecompress(platform::AsBytes(body), 1 << 22))
        body = platform::AsText(*plain);
      std::lock_guard lock(mutex);
      seen.push_back({q.method, q.path, body, q.get_header_value("x-client-reference"),
                      q.get_header_value("x-client-counter")});
      r.set_content("{}", "application/json");
    };
    server.Routes().Put("/api/session", record);
    server.Routes().Post("/api/heroes", record);
    server.Start();
    params.OnBootstrapLoaded(server.Url(""), "1");
    // Without this AddEvent would queue nothing, as the offline test shows.
    validation.SetConnected(true);
  }

  // Returns false after eight seconds, so a request that never finishes fails the test instead of
  // hanging it.
  bool RunUntil(const std::function<bool()>& condition) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) return false;
      client.PumpUntil([] { return false; }, std::chrono::milliseconds(2));
      runner.Step();
    }
    return true;
  }

  // Returns a copy made under the lock, so callers can index it while the server is still running.
  std::vector<Seen> Requests() {
    std::lock_guard lock(mutex);
    return seen;
  }

  std::mutex mutex;
  std::vector<Seen> seen;
  // Declared after what its routes write: it stops answering before those are gone.
  platform::testing::LoopbackServer<> server;
  // Each object is built from ones declared above it: requests from the first members, validation
  // from requests, runner and host. Reordering them would hand out references to objects not yet
  // constructed.
  generic::RoutineRunner runner;
  platform::HttpClient client;
  NetworkingParams params;
  NoAccount account;
  framework::Notifier<model::INetworkingEvent> notifier;
  RequestController requests{runner, client, params, account, notifier};
  Host host;
  ValidationController validation{requests, runner, host};
};

TEST_F(ValidationControllerTest, EventsGoInNumberedPackagesInOrder) {
  // 23 events at 10 per package make three requests of 10, 10 and 3. Flush returns the task of the
  // last one, and waiting for it is enough because they go out in order.
  for (int i = 0; i < 23; ++i) ASSERT_TRUE(validation.AddEvent("mob_killed", Json::MakeObject()));
  auto last = validation.Flush(false, false);
  ASSERT_TRUE(last);
  ASSERT_TRUE(RunUntil([&] { return last->IsDone; }));
  EXPECT_TRUE(last->Success());
  auto sent = Requests();
  ASSERT_EQ(sent.size(), 3u);
  // The numbers run on across packages: the second starts at 10 and the third holds 20 to 22.
  std::int64_t next = 0;
  for (std::size_t p = 0; p < 3; ++p) {
    Json body = generic::ParseJson(sent[p].body);
    EXPECT_EQ(sent[p].method, "PUT");
    EXPECT_EQ(sent[p].reference, "1500");
    EXPECT_EQ(sent[p].counter, "250");
    ASSERT_EQ(body.Size(), p < 2 ? 10u : 3u);
    for (std::size_t i = 0; i < body.Size(); ++i) {
      EXPECT_EQ(body[i]["seq_num"].AsInt(), next++);
      EXPECT_EQ(body[i]["kind"].AsString(), "mob_killed");
    }
  }
}

TEST_F(ValidationControllerTest, ForcedAndStateFlushes) {
  // An empty queue gives no task unless the flush is forced; a forced one sends an empty list.
  EXPECT_FALSE(validation.Flush(false, false));
  auto forced = validation.Flush(false, true);
  ASSERT_TRUE(forced);
  ASSERT_TRUE(RunUntil([&] { return forced->IsDone; }));
  EXPECT_EQ(Requests().at(0).body, "[]");

  ASSERT_TRUE(validation.AddSaveEvent(false));
  // The flush asks for a state although one is already waiting. The body still holds a single
  // event, so the state is not added twice.
  auto state = validation.Flush(true, false);
  ASSERT_TRUE(RunUntil([&] { return state->IsDone; }));
  Json body = generic::ParseJson(Requests().at(1).body);
  ASSERT_EQ(body.Size(), 1u);
  EXPECT_EQ(body[0]["kind"].AsString(), "state_updated");
  EXPECT_TRUE(body[0]["state"]["gold"].IsObject());
}

TEST_F(ValidationControllerTest, QueueingAStateAndFlushingAreAnnouncedFirst) {
  using model::ValidationEvents;
  framework::Notifier<model::IValidationEvent> events;
  std::vector<std::string> heard;
  events.Subscribe<ValidationEvents::SaveEventRequested>(generic::Handler<>::Closure(
      [&] { heard.push_back("save " + std::to_string(validation.QueuedCount())); }));
  events.Subscribe<ValidationEvents::ValidationPrepared>(generic::Handler<>::Closure(
      [&] { heard.push_back("prepared " + std::to_string(validation.QueuedCount())); }));
  validation.SetValidationNotifier(&events);

  ASSERT_TRUE(validation.AddEvent("mob_killed", Json::MakeObject()));
  ASSERT_TRUE(validation.AddSaveEvent(false));
  // A flush with nothing to send is announced too, and one that adds the state asks for it.
  auto first = validation.Flush(true, false);
  EXPECT_FALSE(validation.Flush(false, false));
  // Each entry carries the queue length at that moment. "save 1" is heard while just the mob event
  // is queued, before the state joins it; "prepared 2" counts both. The first flush asks for no
  // further state, and the second flush finds the queue empty.
  EXPECT_EQ(heard, (std::vector<std::string>{"save 1", "prepared 2", "prepared 0"}));
  heard.clear();
  auto second = validation.Flush(true, false);
  // The queue is empty again, so this flush must add a state itself: it announces the flush first
  // and asks for the save after that.
  EXPECT_EQ(heard, (std::vector<std::string>{"prepared 0", "save 0"}));
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(RunUntil([&] { return first->IsDone && second->IsDone; }));
  // Offline, the request is still raised though nothing is queued.
  validation.SetConnected(false);
  heard.clear();
  EXPECT_FALSE(validation.AddSaveEvent(false));
  EXPECT_EQ(heard, (std::vector<std::string>{"save 0"}));
}

TEST_F(ValidationControllerTest, OfflineQueuesNothingAndNumbersRestart) {
  ASSERT_TRUE(validation.AddEvent("mob_killed", Json::MakeObject()));
  validation.SetConnected(false);
  EXPECT_FALSE(validation.AddEvent("mob_killed", Json::MakeObject()));
  // Going offline sets the numbering back to 0, and the refused event above does not use up a
  // number.
  EXPECT_EQ(validation.CurrentEventIndex(), 0);
  bool answered = true;
  // The callback has already answered false when StartRoutine returns, without a step of the
  // runner.
  auto routine = runner.StartRoutine(validation.Flush(true, [&answered](bool ok) { answered = ok; }, false));
  EXPECT_FALSE(answered);
  validation.SetConnected(true);
  // The first event after reconnecting is number 0 again. An event without a kind is refused even
  // while connected.
  EXPECT_EQ(validation.AddEvent("mob_killed", Json::MakeObject())->Seq, 0);
  EXPECT_FALSE(validation.AddEvent("", Json::MakeObject()));
}

TEST_F(ValidationControllerTest, PausingSendsEveryPendingKindOfProgress) {
  std::shared_ptr<DictTask> heroes;
  // Stands in for another system with progress to send: its handler queues a request of its own
  // when the sync is asked for.
  requests.RegisterSync(RequestSync::Heroes, [&](RequestSync) {
    heroes = std::make_shared<DictTask>(HttpMethod::POST, "heroes");
    Send(heroes, requests);
  });
  ASSERT_TRUE(validation.AddEvent("mob_killed", Json::MakeObject()));
  // There is no RunUntil after this call: it returns once the requests are finished, which a
  // pausing game needs because no further frames may follow.
  validation.FlushImmediately(true);
  ASSERT_TRUE(heroes);
  EXPECT_TRUE(heroes->Success());
  EXPECT_FALSE(requests.Any());
  auto sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, "/api/heroes");
  Json body = generic::ParseJson(sent[1].body);
  // The mob event that was already queued comes first and the state that the flush added comes
  // second. The heroes request went out ahead of both.
  ASSERT_EQ(body.Size(), 2u);
  EXPECT_EQ(body[1]["kind"].AsString(), "state_updated");
  EXPECT_EQ(validation.QueuedCount(), 0u);
}

TEST_F(ValidationControllerTest, ASyncFlagFlushesBeforeTheTask) {
  ASSERT_TRUE(validation.AddEvent("mob_killed", Json::MakeObject()));
  auto task = std::make_shared<DictTask>(HttpMethod::POST, "heroes");
  // The flag makes the request controller send the queued events first, so the server knows of
  // them before it handles the task.
  task->Sync = RequestSync::MaybeValidation;
  Send(task, requests);
  ASSERT_TRUE(RunUntil([&] { return task->IsDone; }));
  auto sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, "/api/session");
  EXPECT_EQ(sent[1].path, "/api/heroes");
}

}  // namespace
}  // namespace orvik::net

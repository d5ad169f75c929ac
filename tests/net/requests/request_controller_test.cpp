#include "net/requests/request_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "backend_sdk/core/task.h"
#include "model/events/request_events.h"
#include "net/requests/account_access.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"
#include "platform/support/loopback_server.h"

namespace orvik::net {
namespace {

using generic::Json;
using model::RequestEvents;

class DoneTask final : public ostrel::ITask {
 public:
  explicit DoneTask(bool success) : _success(success) {}
  bool Finished() const override { return true; }
  bool Success() const override { return _success; }
  std::string ErrorMessage() const override { return _success ? "" : "refresh refused"; }
  void NotifyWhenFinished(Callback callback) override { callback(*this); }
  void Retry(float) override {}

 private:
  bool _success;
};

class FakeAccount final : public IAccountAccess {
 public:
  Credentials CurrentCredentials() const override { return {"token-" + std::to_string(refreshes), "device"}; }
  bool Authenticated() const override { return true; }
  std::shared_ptr<ostrel::ITask> RefreshMainAccount() override {
    ++refreshes;
    return std::make_shared<DoneTask>(refreshSucceeds);
  }
  int refreshes = 0;
  bool refreshSucceeds = true;
};

// What the server saw of one request.
struct Seen {
  std::string method, path, body;
  httplib::Headers headers;
};

class RequestControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server.Routes();
    auto record = [this](const httplib::Request& request) {
      std::lock_guard lock(mutex);
      Seen seen{request.method, request.path, request.body, request.headers};
      // The server may have unzipped the body already.
      if (auto plain = platform::GzipDecompress(platform::AsBytes(request.body), 1 << 20))
        seen.body = std::string(platform::AsText(*plain));
      seen_.push_back(std::move(seen));
    };
    routes.Get("/api/ok", [record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      r.set_content(R"({"quests":[1],"modifiers":2})", "application/json");
    });
    routes.Post("/api/write", [this, record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      int now = ++inFlight;
      maxInFlight = std::max(maxInFlight.load(), now);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      --inFlight;
      r.set_content("{}", "application/json");
    });
    routes.Get(R"(/api/status/(\d+))", [record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      r.status = std::stoi(q.matches[1]);
      r.set_content(R"({"error":{"message":"no"}})", "application/json");
    });
    routes.Get("/api/html502", [record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      r.status = 502;
      r.set_content("<html>Bad gateway</html>", "text/html; charset=utf-8");
    });
    routes.Get("/api/badgzip", [record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      r.set_content(std::string("\x1f\x8b\x08garbage", 10), "application/json");
    });
    routes.Get("/api/refresh", [this, record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      if (q.get_header_value("x-auth-token") == "token-0") {
        r.status = 401;
        r.set_content(R"({"error":"INVALID CREDENTIALS. YOU NEED TO REFRESH XEL TOKEN"})",
                      "application/json");
      } else {
        r.set_content("{}", "application/json");
      }
      (void)this;
    });
    routes.Get("/api/hang", [record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      std::this_thread::sleep_for(std::chrono::milliseconds(4500));
      r.set_content("{}", "application/json");
    });
    server.Start();
    params.OnBootstrapLoaded(server.Url(""), "77");
    params.OnSessionStarted("s-1");
    notifier.Subscribe<RequestEvents::NetworkingError>(RequestEvents::NetworkingError::Handler::Closure(
        [this](std::shared_ptr<const model::NetworkingException>) { ++networkingErrors; }));
  }

  std::shared_ptr<DictTask> Task(HttpMethod method, std::string path) {
    return std::make_shared<DictTask>(method, std::move(path));
  }

  // Runs frames until the condition holds, at most a few seconds.
  bool RunUntil(const std::function<bool()>& condition) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) return false;
      client.PumpUntil([] { return false; }, std::chrono::milliseconds(2));
      runner.Step();
    }
    return true;
  }

  std::vector<Seen> SeenRequests() {
    std::lock_guard lock(mutex);
    return seen_;
  }

  std::mutex mutex;
  std::vector<Seen> seen_;
  std::atomic<int> inFlight{0}, maxInFlight{0};
  int networkingErrors = 0;
  // Declared after what its routes write: it stops answering before those are gone.
  platform::testing::LoopbackServer<> server;

  generic::RoutineRunner runner;
  platform::HttpClient client;
  NetworkingParams params;
  FakeAccount account;
  framework::Notifier<model::INetworkingEvent> notifier;
  RequestController controller{runner, client, params, account, notifier};
};

TEST_F(RequestControllerTest, FaultsEndAsTheyShould) {
  struct Case {
    std::string path;
    std::string messageStart;
    std::size_t attempts;
    int status;
  };
  const Case cases[] = {
      {"status/440", "Request failed with server error message:", 1, 440},
      {"status/451", "Request failed with server error message:", 1, 451},
      {"status/490", "Request failed with server error message:", 1, 490},
      {"status/491", "Request failed with server error message:", 1, 491},
      {"status/521", "Request failed with server error message:", 1, 521},
      {"html502", "Request failed with server error message:", 3, 502},
      {"badgzip", "Blank server answer", 1, 200},
  };
  for (const Case& c : cases) {
    std::size_t before = SeenRequests().size();
    int errorsBefore = networkingErrors;
    auto task = Task(HttpMethod::GET, c.path);
    Send(task, controller);
    ASSERT_TRUE(RunUntil([&] { return task->IsDone; })) << c.path;
    ASSERT_TRUE(task->Exception) << c.path;
    EXPECT_EQ(std::string(task->Exception->what()).rfind(c.messageStart, 0), 0u)
        << c.path << task->Exception->what();
    EXPECT_EQ(task->Status, c.status) << c.path;
    EXPECT_EQ(SeenRequests().size() - before, c.attempts) << c.path;
    EXPECT_EQ(networkingErrors - errorsBefore, 1) << c.path;
  }
}

TEST_F(RequestControllerTest, ClassWideEventsHearAnswersAndCompletedTasks) {
  std::vector<std::string> heard;
  auto onResponse = generic::Handler<const platform::HttpTransfer&>::Closure(
      [&](const platform::HttpTransfer& transfer) { heard.push_back("response " + transfer.Request().url); });
  auto onProcessed = generic::Handler<const platform::HttpTransfer&, const RequestResult&>::Closure(
      [&](const platform::HttpTransfer& transfer, const RequestResult& result) {
        heard.push_back("processed " + transfer.Request().url + " " + std::to_string(result.StatusCode));
      });
  RequestController::OnRequestResponse().Add(onResponse);
  RequestController::OnRequestProcessed().Add(onProcessed);

  auto ok = Task(HttpMethod::GET, "ok");
  // An object where an array is wanted: the answer arrives, but the task does not complete.
  auto notArray = std::make_shared<ArrayTask<int>>(
      HttpMethod::GET, "ok", Json(), std::vector<CustomHeader>{}, [](RequestTask&, const Json::Array& items) {
        return std::optional<int>(static_cast<int>(items.size()));
      });
  notArray->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const NetworkingException&) {}));
  auto refused = Task(HttpMethod::GET, "status/440");
  refused->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const NetworkingException&) {}));
  for (const TaskPtr& task : std::vector<TaskPtr>{ok, notArray, refused}) {
    Send(task, controller);
    ASSERT_TRUE(RunUntil([&] { return task->IsDone; }));
  }
  EXPECT_TRUE(RequestController::OnRequestResponse().Remove(onResponse));
  EXPECT_TRUE(RequestController::OnRequestProcessed().Remove(onProcessed));

  EXPECT_TRUE(ok->Success());
  ASSERT_TRUE(notArray->Exception);
  EXPECT_EQ(std::string(notArray->Exception->what()).rfind("Bad json result : ", 0), 0u);
  const std::string url = server.Url("") + "/api/ok";
  EXPECT_EQ(heard,
            (std::vector<std::string>{"response " + url, "processed " + url + " 200", "response " + url}));
}

TEST_F(RequestControllerTest, TransportFailuresAreNotRetried) {
  platform::testing::RawServer cut(
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"a\"");
  auto task = Task(HttpMethod::GET, cut.Url("/api/cut"));
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const NetworkingException&) {}));
  Send(task, controller);
  ASSERT_TRUE(RunUntil([&] { return task->IsDone; }));
  EXPECT_EQ(task->Status, 0);
  EXPECT_EQ(task->Retries, 0);

  params.OnBootstrapLoaded("http://127.0.0.1:1", std::nullopt);  // nothing listens there
  auto refused = Task(HttpMethod::GET, "ok");
  Send(refused, controller);
  ASSERT_TRUE(RunUntil([&] { return refused->IsDone; }));
  EXPECT_EQ(refused->Status, 0);
  EXPECT_EQ(refused->Retries, 0);
  EXPECT_EQ(networkingErrors, 1);
}

TEST_F(RequestControllerTest, AFailureWithoutHandlersStopsEverythingAndOneWithAHandlerFailsAlone) {
  auto lonely = Task(HttpMethod::GET, "status/400");
  lonely->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const NetworkingException&) {}));
  auto other = Task(HttpMethod::POST, "write");
  Send(lonely, controller);
  Send(other, controller);
  ASSERT_TRUE(RunUntil([&] { return lonely->IsDone && other->IsDone; }));
  EXPECT_TRUE(other->Success());
  EXPECT_EQ(networkingErrors, 0);

  auto failing = Task(HttpMethod::GET, "status/400");
  auto queued = Task(HttpMethod::POST, "write");
  auto later = Task(HttpMethod::POST, "write");
  Send(failing, controller);
  Send(queued, controller);
  Send(later, controller);
  ASSERT_TRUE(RunUntil([&] { return failing->IsDone && later->IsDone; }));
  EXPECT_EQ(networkingErrors, 1);
  ASSERT_TRUE(later->Exception);
  EXPECT_EQ(std::string(later->Exception->what()).rfind("Aborted by exception [400] GET ", 0), 0u);
  EXPECT_FALSE(controller.Any());
}

TEST_F(RequestControllerTest, WritesQueueInOrderWhileReadsGoInParallel) {
  std::vector<std::shared_ptr<DictTask>> writes;
  for (int i = 0; i < 3; ++i) {
    writes.push_back(Task(HttpMethod::POST, "write"));
    Json params;
    params.Set("n", i);
    writes.back()->Params = params;
    Send(writes.back(), controller);
  }
  auto read = Task(HttpMethod::GET, "ok");
  Send(read, controller);
  ASSERT_TRUE(RunUntil([&] { return writes.back()->IsDone && read->IsDone; }));
  EXPECT_EQ(maxInFlight.load(), 1);
  auto seen = SeenRequests();
  ASSERT_EQ(seen.size(), 4u);
  std::vector<std::string> bodies;
  std::size_t readAt = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].method == "GET")
      readAt = i;
    else
      bodies.push_back(seen[i].body);
  }
  EXPECT_LT(readAt, 3u);  // it does not wait behind every write
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"n":0})", R"({"n":1})", R"({"n":2})"}));
}

TEST_F(RequestControllerTest, SyncHandlersSendFirstAndTheTaskIsPunchedAfterThem) {
  std::shared_ptr<DictTask> deletion;
  controller.RegisterSync(RequestSync::Mails, [&](RequestSync) {
    deletion = Task(HttpMethod::POST, "write");
    Send(deletion, controller);
  });
  controller.RegisterSync(RequestSync::Quests, [](RequestSync) { FAIL() << "no shared bit"; });
  auto task = Task(HttpMethod::POST, "write");
  task->Sync = RequestSync::Mails | RequestSync::Artifacts;
  Send(task, controller);
  ASSERT_TRUE(deletion);
  EXPECT_GT(task->Id, deletion->Id);
  ASSERT_TRUE(RunUntil([&] { return task->IsDone; }));
  auto seen = SeenRequests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].headers.find("x-request-counter")->second, std::to_string(deletion->Id));
  EXPECT_EQ(seen[1].headers.find("x-request-counter")->second, std::to_string(task->Id));
}

TEST_F(RequestControllerTest, HeadersAndCallbacksOnTheWire) {
  std::vector<std::string> calls;
  controller.RegisterCallback("quests",
                              [&](const RequestCallbackData& d) { calls.push_back("default " + d.key); });
  controller.RegisterCallback(
      "modifiers", [&](const RequestCallbackData& d) { calls.push_back("high " + d.key); },
      RequestCallbackPriority::High);
  controller.RegisterCallback("absent", [&](const RequestCallbackData&) { calls.push_back("absent"); });
  auto task = Task(HttpMethod::GET, "ok");
  bool finished = false;
  task->AddFinishHandler(RequestTask::FinishHandler::Closure([&finished] { finished = true; }));
  Send(task, controller);
  ASSERT_TRUE(RunUntil([&] { return task->IsDone; }));
  EXPECT_TRUE(finished);
  EXPECT_EQ(calls, (std::vector<std::string>{"high modifiers", "default quests"}));
  auto seen = SeenRequests();
  ASSERT_FALSE(seen.empty());
  const auto& h = seen[0].headers;
  EXPECT_EQ(h.find("x-auth-token")->second, "token-0");
  EXPECT_EQ(h.find("x-device-token")->second, "device");
  EXPECT_EQ(h.find("x-session-id")->second, "s-1");
  EXPECT_EQ(h.find("x-client-version")->second, "77");
  EXPECT_EQ(h.find("x-client-platform")->second, "android");
  EXPECT_EQ(h.find("content-type")->second, "gzip/json");
  EXPECT_EQ(h.find("x-request-cid")->second.size(), 36u);
}

TEST_F(RequestControllerTest, A401AskingForRefreshIsRetriedOnceWithTheNewToken) {
  auto task = Task(HttpMethod::GET, "refresh");
  Send(task, controller);
  ASSERT_TRUE(RunUntil([&] { return task->IsDone; }));
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(account.refreshes, 1);
  EXPECT_EQ(task->Retries, 1);

  account.refreshes = 0;
  account.refreshSucceeds = false;
  auto refused = Task(HttpMethod::GET, "refresh");
  Send(refused, controller);
  ASSERT_TRUE(RunUntil([&] { return refused->IsDone; }));
  ASSERT_TRUE(refused->Exception);
  EXPECT_GE(networkingErrors, 1);
}

TEST_F(RequestControllerTest, SpinnerFollowsItsTasks) {
  std::vector<bool> toggles;
  auto handler =
      RequestEvents::SpinnerToggled::Handler::Closure([&](bool on, const void*) { toggles.push_back(on); });
  notifier.Subscribe<RequestEvents::SpinnerToggled>(handler);
  auto first = Task(HttpMethod::GET, "ok");
  auto second = Task(HttpMethod::POST, "write");
  Send(first, controller, RequestSpinner::Show);
  Send(second, controller, RequestSpinner::Show);
  ASSERT_TRUE(RunUntil([&] { return first->IsDone && second->IsDone; }));
  EXPECT_EQ(toggles, (std::vector<bool>{true, true, true, false}));
}

TEST_F(RequestControllerTest, ALocallyCompletedTaskFinishesWithoutTheNetwork) {
  auto task = Task(HttpMethod::POST, "write");
  RequestResult cached;
  cached.MessageHandler("{}", 200);
  ASSERT_TRUE(task->Complete(cached));
  bool finished = false;
  task->AddFinishHandler(RequestTask::FinishHandler::Closure([&finished] { finished = true; }));
  Send(task, controller);
  ASSERT_TRUE(RunUntil([&] { return !controller.Any(); }));
  EXPECT_FALSE(finished);
  EXPECT_TRUE(SeenRequests().empty());
}

// A frame never waits for the network: while one read hangs on the server, frames go on and another read
// is sent, answered and completed.
TEST_F(RequestControllerTest, FramesGoOnWhileTheServerHangs) {
  auto hung = Task(HttpMethod::GET, "hang");
  hung->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const NetworkingException&) {}));
  auto ok = Task(HttpMethod::GET, "ok");
  Send(hung, controller);
  ASSERT_TRUE(RunUntil([&] { return !SeenRequests().empty(); }));
  Send(ok, controller);
  ASSERT_TRUE(RunUntil([&] { return ok->IsDone; }));
  EXPECT_TRUE(ok->Success());
  EXPECT_FALSE(hung->IsDone);
  controller.Abort("Test over");
  EXPECT_FALSE(controller.Any());
}

TEST_F(RequestControllerTest, FlushImmediateEndsEvenWhenTheServerHangs) {
  controller.FlushImmediate();  // nothing pending
  EXPECT_FALSE(controller.ImmediateMode());
  auto write = Task(HttpMethod::POST, "write");
  auto hung = Task(HttpMethod::GET, "hang");
  hung->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const NetworkingException&) {}));
  Send(write, controller);
  Send(hung, controller);
  controller.FlushImmediate();
  EXPECT_TRUE(write->Success());
  ASSERT_TRUE(hung->Exception);
  EXPECT_EQ(hung->Retries, 0);
  EXPECT_FALSE(controller.Any());
  EXPECT_FALSE(controller.ImmediateMode());
}

TEST(RequestTaskTest, CompletionFailures) {
  struct Case {
    std::string answer, message;
  };
  const Case cases[] = {
      {"", "Blank server answer"}, {"[]", "Bad json result : []"}, {"{x", "Bad json result : {x"}};
  for (const Case& c : cases) {
    DictTask task(HttpMethod::GET, "x");
    RequestResult result;
    result.MessageHandler(c.answer, 200);
    EXPECT_FALSE(task.Complete(result));
    EXPECT_STREQ(task.Exception->what(), c.message.c_str());
    EXPECT_FALSE(task.IsDone);
  }
  HashTask<int> stored(HttpMethod::GET, "x", {}, {}, [](RequestTask& t, const Json&) -> std::optional<int> {
    t.Exception = t.MakeException("mine");
    return std::nullopt;
  });
  RequestResult result;
  result.MessageHandler("{}", 200);
  EXPECT_FALSE(stored.Complete(result));
  EXPECT_STREQ(stored.Exception->what(), "mine");

  DictTask timed(HttpMethod::GET, "x");
  timed.SubProcess = [](const RequestResult& r, const Json& json) {
    generic::DateTime time;
    return TryParseBackendTime(json, r, time);
  };
  result.MessageHandler(R"({"backend_time":123})", 200);
  result.ResponseHeaders.Set("Date", "Mon, 06 May 2024 01:00:00 GMT");
  EXPECT_FALSE(timed.Complete(result));
  EXPECT_EQ(std::string(timed.Exception->what()).rfind("Can not process task result for ", 0), 0u);
  EXPECT_TRUE(timed.IsDone);
}

TEST(RequestTaskTest, IdsHandlersAndTimes) {
  DictTask a(HttpMethod::GET, "a");
  DictTask b(HttpMethod::GET, "b");
  EXPECT_EQ(b.Id, a.Id + 1);
  a.Punch();
  EXPECT_GT(a.Id, b.Id);
  EXPECT_EQ(ParseUnixTime("90"), generic::DateTime(1970, 1, 1, 0, 1, 30));
  EXPECT_EQ(ParseUnixTime("abc"), generic::DateTime());
  EXPECT_EQ(ParseUnixTime(""), generic::DateTime());
  EXPECT_EQ(ParseUnixTime("99999999999999999"), generic::DateTime());
  EXPECT_TRUE(IsQueued(HttpMethod::POST, RequestQueue::Default));
  EXPECT_FALSE(IsQueued(HttpMethod::GET, RequestQueue::Default));
  EXPECT_TRUE(IsQueued(HttpMethod::GET, RequestQueue::Queued));
}

}  // namespace
}  // namespace orvik::net

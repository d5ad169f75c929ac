/*
 * Steps ValidationWorker frame by frame against fakes and checks when it flushes events, sends
 * pings, hands statistics over and reacts to a game stop; the last test covers OnlineController on
 * its own. Events go in through two notifiers, and the results are read from what the fakes
 * recorded. Two times run side by side: the routine clock, moved by Frames, and host.now, set by
 * hand, so a test has to move the one its behaviour depends on. The worker hears events only
 * between Please(true) and Please(false), and each test of its periodic work first announces
 * Authenticated.
 */
#include "net/sync/validation_worker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "generic/routines/routine_clock.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/storage/preferences.h"

namespace orvik::net {
namespace {

using generic::DateTime;
using generic::TimeSpan;

// Records what is sent and aborted but completes nothing by itself: a test finishes a task by
// setting its fields or by calling Refuse.
class FakeRequests final : public IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, RequestCallbackPriority) override {}
  void RegisterSync(RequestSync, SyncHandler) override {}
  // Stays false even while sent holds unfinished tasks, so these tests do not cover a busy
  // controller.
  bool Any() const override { return false; }
  void Send(TaskPtr task, bool, RequestSpinner) override { sent.push_back(std::move(task)); }
  void FlushImmediate() override {}
  void Abort(const NetworkingException&, bool) override {}
  void Abort(const std::string& text) override { aborts.push_back(text); }
  void Sync(RequestSync) override {}
  void ProcessCallbacks(const generic::Json&) override {}
  void ProcessCallbacks(const generic::Json&, RequestCallbackPriority) override {}
  // Fails a task with the server's status as the controller does: to its own handlers, or, when it has
  // none, by stopping the game.
  void Refuse(const TaskPtr& task, int status) {
    // The status goes into both the exception and the task, and the task is marked done before its
    // handlers run, so a handler sees the finished state.
    NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Status = status;
    task->Fail(failure);
    task->IsDone = true;
    if (task->HasErrorHandler()) {
      task->DispatchFailed();
    } else {
      // A task sent without an error handler ends up here, which is how the failed-ping test would
      // notice a ping that could stop the game.
      ++stops;
    }
  }
  std::vector<TaskPtr> sent;
  std::vector<std::string> aborts;
  int stops = 0;  // failures that stopped the game
};

// A coroutine that notes one line and ends. The text is taken by value so that it lives in the
// coroutine's frame; a reference to the caller's temporary could dangle by the time the body runs.
// The log has to outlive the coroutine.
generic::Steps Noted(std::vector<std::string>* log, std::string what) {
  log->push_back(std::move(what));
  co_return;
}

// Answers from public fields and logs the calls. A flush changes none of the fields, so a full
// package or an old flush time stays that way until the test resets it, and the same flush may be
// logged repeatedly.
class FakeValidation final : public IValidationController {
 public:
  bool TooManyEvents() const override { return tooMany; }
  DateTime LastFlushTime() const override { return lastFlush; }
  DateTime LastStateTime() const override { return lastState; }
  bool InFlushing() const override { return false; }
  bool Connected() const override { return connected; }
  void ClearEvents(const std::string& reason) override { log.push_back("clear " + reason); }
  // Logs both flags as digits, for example "flush save=1 force=0". The result handler is dropped,
  // so the caller is not told of an outcome.
  generic::Steps Flush(bool save, ResultHandler, bool force) override {
    return Noted(&log, std::string("flush save=") + (save ? "1" : "0") + " force=" + (force ? "1" : "0"));
  }
  void FlushImmediately(bool) override {}
  const ValidationEvent* AddSaveEvent(bool) override { return nullptr; }
  // Only logs: Connected() goes on returning the field, whatever was set here.
  void SetConnected(bool on) override { log.push_back(on ? "online" : "offline"); }
  const ValidationEvent* AddEvent(const std::string&, generic::Json) override { return nullptr; }

  bool tooMany = false, connected = true;
  DateTime lastFlush{2025, 1, 1}, lastState{2025, 1, 1};
  std::vector<std::string> log;
};

// One field, now, serves as both the server's and the device's time, so the two cannot drift apart
// in these tests.
class Host final : public IValidationWorkerHost {
 public:
  bool BlockedByGameMode() const override { return blocked; }
  DateTime OnlineSyncTime() const override { return now; }
  DateTime DeviceUtcNow() const override { return now; }
  void CollectStatistics(const std::string& path, HttpMethod, std::int64_t ticks) override {
    recorded.emplace_back(path, ticks);
  }
  void FlushStatistics() override { ++statistics; }
  bool blocked = false;
  // One second after the last flush and state times of FakeValidation.
  DateTime now{2025, 1, 1, 0, 0, 1};
  int statistics = 0;
  std::vector<std::pair<std::string, std::int64_t>> recorded;
};

class ValidationWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock goes in before the worker is switched on, so that whatever routines it
    // starts run on this clock.
    generic::SetRoutineClock(&clock);
    worker.Please(true, global, networking);
  }
  void TearDown() override {
    worker.Please(false, global, networking);
    // The routine clock is global and points at a member of this fixture; left in place it would
    // dangle after the test.
    generic::SetRoutineClock(nullptr);
  }
  // Moves the clock first and steps second, so each step sees the new time: Frames(2, 1.0) steps
  // at one and at two seconds. With the default of zero, frames pass but no time does.
  void Frames(int count, double seconds = 0.0) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(seconds);
      runner.Step();
    }
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner runner;
  FakeRequests requests;
  FakeValidation validation;
  Host host;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  // Declared last because it takes references to the members above, which must exist before it and
  // outlive it.
  ValidationWorker worker{requests, validation, runner, host, SyncTimings{}};
};

TEST_F(ValidationWorkerTest, AFullPackageFlushesWithinTwoFrames) {
  networking.Notify<model::NetworkingEvents::Authenticated>();
  validation.tooMany = true;
  // No time passes in these two frames, so the flush comes from the full package and not from a
  // timer. The first entry is checked because the package stays full and more flushes may follow.
  Frames(2);
  ASSERT_FALSE(validation.log.empty());
  EXPECT_EQ(validation.log.front(), "flush save=0 force=0");
}

TEST_F(ValidationWorkerTest, DueStateAndHeartbeatAndBlockedModes) {
  networking.Notify<model::NetworkingEvents::Authenticated>();
  // Now stands at 00:00:11. The state time is moved along with it and the last flush stays at
  // 00:00:00, so the flush alone is overdue: it is forced and saves nothing.
  host.now = host.now + TimeSpan::FromSeconds(10);
  validation.lastState = host.now;
  Frames(5, 2.0);
  ASSERT_FALSE(validation.log.empty());
  EXPECT_EQ(validation.log.back(), "flush save=0 force=1");

  validation.log.clear();
  // The state is 11 seconds old again and the package is full, yet twelve seconds of frames in a
  // blocked mode must bring no flush.
  validation.lastState = DateTime(2025, 1, 1);
  host.blocked = true;
  validation.tooMany = true;
  Frames(6, 2.0);
  EXPECT_TRUE(validation.log.empty());
  host.blocked = false;
  Frames(2);
  ASSERT_FALSE(validation.log.empty());
  // A full package alone gives save=0, as in the test above, so save=1 shows that the overdue
  // state was taken into account once the block was lifted.
  EXPECT_EQ(validation.log.back(), "flush save=1 force=0");
}

TEST_F(ValidationWorkerTest, AGameStopAbortsRequestsAndDropsEvents) {
  // Needs no Authenticated first. The name in the event ends up both in the abort text and in the
  // reason for clearing.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"StartSession", true});
  ASSERT_EQ(requests.aborts.size(), 1u);
  EXPECT_EQ(requests.aborts[0], "Aborted by stop game event 'StartSession'");
  EXPECT_EQ(validation.log.front(), "clear StartSession");
}

TEST_F(ValidationWorkerTest, PingsAtTheConfiguredPeriodWithoutCredentials) {
  networking.Notify<model::NetworkingEvents::Authenticated>();
  validation.log.clear();
  // A frame at 14 seconds sends nothing, and the frames at 15 and 16 together must send exactly
  // one ping.
  Frames(1, 14.0);
  EXPECT_TRUE(requests.sent.empty());
  Frames(2, 1.0);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/ping");
  EXPECT_TRUE(requests.sent[0]->IgnoreAuthentication);
}

// The durations go over only once the interval has strictly passed since the last hand-over, which the
// worker's creation counts as.
TEST_F(ValidationWorkerTest, HandsTheStatisticsOverOnceTheIntervalHasPassed) {
  networking.Notify<model::NetworkingEvents::Authenticated>();
  // Exactly 600 seconds since the worker's creation is not enough; the extra second below makes it
  // 601. The interval is measured on host.now, while the frames' seconds only let the worker's
  // routine come round.
  host.now = host.now + TimeSpan::FromSeconds(600);
  Frames(2, 5.0);
  EXPECT_EQ(host.statistics, 0);
  host.now = host.now + TimeSpan::FromSeconds(1);
  Frames(2, 5.0);
  EXPECT_EQ(host.statistics, 1);
  host.now = host.now + TimeSpan::FromSeconds(300);
  Frames(2, 5.0);
  EXPECT_EQ(host.statistics, 1);
  // 300 and 301 make 601 seconds since the last hand-over, so the count starts from there and not
  // from the creation.
  host.now = host.now + TimeSpan::FromSeconds(301);
  Frames(2, 5.0);
  EXPECT_EQ(host.statistics, 2);
}

// A ping is recorded only when it answered 200 or 204 with a measured time and no pause or window focus
// change came between sending and its end.
TEST_F(ValidationWorkerTest, RecordsOnlyUndisturbedSuccessfulPings) {
  struct Case {
    const char* what;
    int status;
    std::int64_t ticks;
    bool refocus, pause;
    bool recorded;
  };
  // The first two rows are recorded; each later one spoils a single condition of the first row.
  const Case cases[] = {
      {"ok", 200, 1200, false, false, true},
      {"no content", 204, 900, false, false, true},
      {"server error", 500, 1200, false, false, false},
      {"immediate mode", 200, 0, false, false, false},
      {"focus change", 200, 1200, true, false, false},
      {"paused", 200, 1200, false, true, false},
  };
  networking.Notify<model::NetworkingEvents::Authenticated>();
  for (const Case& c : cases) {
    host.recorded.clear();
    // Emptied so that the loop below waits for this row's own ping, however much of the period is
    // left.
    requests.sent.clear();
    while (requests.sent.empty()) Frames(1, 1.0);
    TaskPtr ping = requests.sent.back();
    // The disturbance has to fall between sending and completion, so it is raised before IsDone is
    // set.
    if (c.refocus) global.Notify<model::GlobalEvents::WindowFocusChanged>(false);
    if (c.pause) global.Notify<model::GlobalEvents::GamePausedOrLostFocus>(true);
    ping->Status = c.status;
    ping->StepTicks = c.ticks;
    ping->IsDone = true;
    Frames(1);
    // Raised after the frame, so the ping ends while still paused, and a row added later would
    // start unpaused.
    if (c.pause) global.Notify<model::GlobalEvents::GameUnpausedOrGainedFocus>();
    EXPECT_EQ(host.recorded.size(), c.recorded ? 1u : 0u) << c.what;
    // EXPECT_EQ does not stop the test, so the size is checked again before indexing.
    if (c.recorded && !host.recorded.empty())
      EXPECT_EQ(host.recorded[0], std::make_pair(std::string("/ping"), c.ticks)) << c.what;
  }
}

// A ping that the server refuses or fails at is a measurement dropped: it stops nothing, and the next
// ping goes out at its period.
TEST_F(ValidationWorkerTest, AFailedPingStopsNothingAndTheNextOneGoesOut) {
  networking.Notify<model::NetworkingEvents::Authenticated>();
  for (const int status : {429, 500, 0}) {
    // The sent list is not emptied here, so a new ping is recognised by the list growing.
    const std::size_t sent = requests.sent.size();
    while (requests.sent.size() == sent) Frames(1, 1.0);
    requests.Refuse(requests.sent.back(), status);
    Frames(1);
  }
  EXPECT_EQ(requests.stops, 0);
  EXPECT_TRUE(host.recorded.empty());
  const std::size_t sent = requests.sent.size();
  // Sixteen seconds, the span in which the period test above gets its ping.
  Frames(16, 1.0);
  EXPECT_GT(requests.sent.size(), sent) << "the pings go on";
}

TEST(OnlineControllerTest, ConnectCountsOnceAndStopsGoOffline) {
  auto file = std::filesystem::path(::testing::TempDir()) / "online_prefs.json";
  // The counter is kept in preferences, so a file left by an earlier run would make it start above
  // zero.
  std::filesystem::remove(file);
  platform::Preferences preferences(file);
  FakeValidation validation;
  OnlineController online(validation, preferences);
  EXPECT_EQ(online.SessionsCounter(), 0);
  online.Connect();
  // Connecting while connected changes nothing: the counter stays at 1 and "online" is logged
  // once.
  online.Connect();
  EXPECT_EQ(online.SessionsCounter(), 1);
  EXPECT_EQ(validation.log, (std::vector<std::string>{"online"}));

  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  online.Please(true, global, networking);
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"x", false});
  // Stops are not filtered in this way: each one logs "offline", even when already offline.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"x", false});
  EXPECT_FALSE(online.Connected());
  EXPECT_EQ(validation.log, (std::vector<std::string>{"online", "offline", "offline"}));
  // Only a time sent with true becomes the session time; with false it stays at the default value.
  networking.Notify<model::NetworkingEvents::ServerTimeReceived>(DateTime(2025, 2, 2), false);
  EXPECT_EQ(online.SessionTime(), DateTime());
  networking.Notify<model::NetworkingEvents::ServerTimeReceived>(DateTime(2025, 2, 2), true);
  EXPECT_EQ(online.SessionTime(), DateTime(2025, 2, 2));
  // The controller was declared before the notifiers and outlives them, so it is detached while
  // they still exist.
  online.Please(false, global, networking);
}

}  // namespace
}  // namespace orvik::net

/*
 * Drives StartSessionTask with a session that fails twice, and checks that each failure goes
 * through the error handler and is reported as an event before the next attempt.
 */
#include "app/startup/session_tasks.h"

#include <gtest/gtest.h>

#include "app/support/recorded_events.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "model/networking/error_handler.h"
#include "net/session/common_session_controller.h"

namespace orvik::app {
namespace {

// A session start that fails a given number of times before it succeeds.
class FlakySession final : public net::ICommonSessionController {
 public:
  explicit FlakySession(int failures) : _failures(failures) {}
  generic::DateTime SessionStartTime() const override { return {}; }
  bool IsFirstSession() const override { return true; }
  bool IsFirstProfile() const override { return true; }
  std::int32_t Seed() const override { return 1; }
  bool SessionStarted() const override { return _started; }
  // The frame yielded first makes the result arrive a step later, so the task has to wait for it.
  // A failure is told only through onError: the routine itself ends normally and the session stays
  // not started.
  generic::Steps StartSessionRoutine(bool, ErrorHandler onError) override {
    co_yield generic::NextFrame();
    // The count drops after the comparison. From 2, the first call sees 2 and leaves 1, the second
    // sees 1 and leaves 0, which adds the server's message, and the third sees 0 and succeeds.
    if (_failures-- > 0) {
      model::NetworkingException error("No connection", model::HttpMethod::POST, "/api/session", 0);
      if (_failures == 0) error.ServerErrorMessage = "busy";
      onError(error);
      co_return;
    }
    _started = true;
  }
  void UpdateSessionData(generic::Json) override {}

 private:
  int _failures;
  bool _started = false;
};

class CountingHandler final : public model::IErrorHandler {
 public:
  generic::Steps HandleError(model::NetworkingException) override {
    ++handled;
    co_return;
  }
  generic::Steps ShowError(std::optional<model::NetworkingException>, std::optional<std::string>) override {
    co_return;
  }
  generic::Steps ShowBanned(model::NetworkingException) override { co_return; }
  int handled = 0;
};

TEST(StartSessionTask, RetriesBehindTheHandlerUntilTheSessionStarts) {
  testing::RecordedEvents events;
  FlakySession session(2);
  CountingHandler handler;
  auto routine = generic::Routine::Make(StartSessionTask::RunStatic(false, &session, &handler));
  generic::RoutineExecute::RunToEnd(*routine);

  EXPECT_TRUE(session.SessionStarted());
  EXPECT_EQ(handler.handled, 2);
  // The opening event appears once, not once per attempt, and each failure adds its own.
  EXPECT_EQ(events.Names(),
            (std::vector<std::string>{"start_session_task", "start_session_failed", "start_session_failed",
                                      "start_session_finished", "first_session"}));
  EXPECT_EQ(events.entries[1].props["progress_value"].AsDouble(), 1.0);
  // The server's message stands after three line breaks, which remain when it is empty, as in the
  // first failure.
  EXPECT_EQ(events.entries[1].props["error_message"].AsString(), "No connection\n\n\n");
  EXPECT_EQ(events.entries[2].props["progress_value"].AsDouble(), 2.0);
  EXPECT_EQ(events.entries[2].props["error_message"].AsString(), "No connection\n\n\nbusy");
}

}  // namespace
}  // namespace orvik::app

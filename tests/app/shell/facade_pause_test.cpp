#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/shell/clicker_facade.h"
#include "backend_sdk/core/message_queue.h"
#include "engine/split/platform_split.h"
#include "framework/events/notifier.h"
#include "generic/handlers/notification_list.h"
#include "model/events/global_events.h"

namespace orvik::app {
namespace {

using model::GlobalEvents;

// The application as the pause bookkeeping sees it: who holds the stop lock.
class StopLog final : public framework::IApplication {
 public:
  generic::NotificationList<>& DrawGizmos() override { return _none; }
  generic::NotificationList<bool>& Focus() override { return _bool; }
  generic::NotificationList<bool>& Pause() override { return _bool; }
  generic::NotificationList<>& Quit() override { return _none; }
  generic::NotificationList<bool>& DelayedQuit() override { return _bool; }
  bool AllowQuit() const override { return true; }
  void SetAllowQuit(bool) override {}
  generic::NotificationList<float>& Updated() override { return _float; }
  // Only the number of calls is kept; the holder passed in is ignored.
  void Stop(const void*) override { ++stops; }
  void Resume(const void*) override { ++resumes; }
  bool TouchKeyboardIsShown() const override { return false; }
  void StartRoutine(generic::Steps) override {}
  int stops = 0;
  int resumes = 0;

 private:
  generic::NotificationList<> _none;
  generic::NotificationList<bool> _bool;
  generic::NotificationList<float> _float;
};

// One list takes all three events, so a comparison checks their order as well as their number.
struct Heard : generic::Tracked {
  std::vector<std::string> events;
  void OnPaused(bool) { events.push_back("paused"); }
  void OnResumed() { events.push_back("resumed"); }
  void OnFocus(bool lost) { events.push_back(lost ? "focus lost" : "focus back"); }
};

class FacadePauseTest : public ::testing::Test {
 protected:
  FacadePauseTest() {
    facade.GlobalNotifier = &global;
    global.Subscribe<GlobalEvents::GamePausedOrLostFocus>(&heard, &Heard::OnPaused);
    global.Subscribe<GlobalEvents::GameUnpausedOrGainedFocus>(&heard, &Heard::OnResumed);
    global.Subscribe<GlobalEvents::WindowFocusChanged>(&heard, &Heard::OnFocus);
  }
  // The platform outlives the fixture, so it is set back to the desktop for whatever test runs
  // next.
  ~FacadePauseTest() override { engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone); }

  // One call as the application's pause (true) or focus (false) notice makes it.
  void Pause(bool paused) { facade.OnPausedOrLostFocus(&app, paused, true); }
  // The facade takes "lost" as its flag, so focus is negated here: Focus(false) passes true.
  void Focus(bool focused) { facade.OnPausedOrLostFocus(&app, !focused, false); }

  // Members are destroyed in reverse order, so the notifier outlives both the facade that points
  // at it and the listener subscribed to it.
  framework::Notifier<framework::IGlobalEvent> global;
  ClickerFacade facade;
  StopLog app;
  Heard heard;
};

TEST_F(FacadePauseTest, TheHomeButtonPausesOnceAndOnlyTheUnpauseResumesInEitherOrder) {
  engine::SplitBase::SetPlatform(engine::Platform::GPlay);
  for (bool focusFirst : {true, false}) {
    heard.events.clear();
    Pause(true);
    Focus(false);
    if (focusFirst) {
      Focus(true);
      Pause(false);
    } else {
      Pause(false);
      Focus(true);
    }
    // Both notices report a lost focus, but only the first one pauses.
    std::vector<std::string> expected = {"focus lost", "paused", "focus lost"};
    if (focusFirst) {
      // Regained focus alone does not resume: "resumed" follows the "focus back" that the unpause
      // raises.
      expected.insert(expected.end(), {"focus back", "focus back", "resumed"});
    } else {
      expected.insert(expected.end(), {"focus back", "resumed", "focus back"});
    }
    EXPECT_EQ(heard.events, expected) << (focusFirst ? "focus first" : "unpause first");
  }
  // Two rounds with one stop each, although each round sends two loss notices.
  EXPECT_EQ(app.stops, 2);
  EXPECT_EQ(app.resumes, 2);
}

TEST_F(FacadePauseTest, ADialogOverTheGamePausesByFocusAndADesktopNeverPauses) {
  engine::SplitBase::SetPlatform(engine::Platform::GPlay);
  Focus(false);
  Focus(true);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"focus lost", "paused", "focus back", "resumed"}));

  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  heard.events.clear();
  Pause(true);
  Pause(false);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"focus lost", "focus back"}));
  // The one stop comes from the GPlay half; the desktop's pause added none.
  EXPECT_EQ(app.stops, 1);
}

// Work handed over from another thread (a socket's message) waits for the next frame: it never runs in
// the frame step that comes first, which may be the one already going, so that it lands at the same
// frame however the threads meet.
TEST(FacadeThreadTest, WorkFromAnotherThreadRunsAtTheFrameAfterTheComingOne) {
  auto& queue = ostrel::MessageQueue::Instance();
  // The queue is shared by the whole process, so it is stepped once before the counting starts.
  queue.Step();
  ClickerFacade facade;
  int ran = 0;
  // Joining first makes sure the work is already handed over when the next step runs.
  std::thread([&] { facade.OnMainThread([&] { ++ran; }); }).join();
  queue.Step();
  EXPECT_EQ(ran, 0);
  queue.Step();
  EXPECT_EQ(ran, 1);
  // A further step shows that the work ran once and was not kept.
  queue.Step();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace orvik::app

/*
 * Raises GameStopped on a notifier and checks which screen resets a StopGameWorker asks for, and
 * in what order. The recording targets turn each call into a line of text, so a whole stop
 * compares as one list. A stop that leads into a new session is expected to do just the last part
 * of the full list.
 */
#include "net/session/stop_game_worker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/events/global_events.h"

namespace orvik::net {
namespace {

class RecordingTargets final : public IGameStopTargets {
 public:
  void HideActiveViews() override { calls.push_back("hide all"); }
  void OpenHudPanel() override { calls.push_back("open hud"); }
  void HideView(std::string_view viewType, bool force) override {
    calls.push_back("hide " + std::string(viewType) + (force ? " forced" : ""));
  }
  void CloseAllPopups() override { calls.push_back("close popups"); }
  void ResetFade() override { calls.push_back("reset fade"); }
  void ResetSpinner() override { calls.push_back("reset spinner"); }
  void ResetInteraction() override { calls.push_back("reset interaction"); }
  void ToggleInteraction(bool enabled, const void* owner) override {
    calls.push_back(std::string("interaction ") + (enabled ? "on" : "off"));
    // Kept so the test can check that the worker itself is named as owner of the interaction lock.
    lockOwner = owner;
  }
  std::vector<std::string> calls;
  const void* lockOwner = nullptr;
};

TEST(StopGameWorkerTest, AStopClearsTheScreensUnlessASessionStartFollows) {
  // Done on both kinds of stop, and last, so interaction ends up switched off after the resets.
  const std::vector<std::string> always{"reset spinner", "reset interaction", "interaction off"};
  std::vector<std::string> full{"hide all",
                                "open hud",
                                "hide InfoPanelView forced",
                                "hide GameHUDView forced",
                                "hide WorldMapUIView forced",
                                "close popups",
                                "reset fade"};
  full.insert(full.end(), always.begin(), always.end());
  struct Case {
    bool startSession;
    std::vector<std::string> calls;
  };
  // A fresh notifier and worker per case keep one case's subscription out of the other.
  for (const Case& c : {Case{false, full}, Case{true, always}}) {
    framework::Notifier<framework::IGlobalEvent> global;
    RecordingTargets targets;
    StopGameWorker worker(targets);
    worker.Please(true, global);
    global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"stop", c.startSession});
    EXPECT_EQ(targets.calls, c.calls);
    EXPECT_EQ(targets.lockOwner, &worker);

    // Please(false) ends the subscription, so the same event must now reach no target.
    worker.Please(false, global);
    targets.calls.clear();
    global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"stop", c.startSession});
    EXPECT_TRUE(targets.calls.empty());
  }
}

}  // namespace
}  // namespace orvik::net

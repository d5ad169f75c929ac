/*
 * Checks the order in which a game is brought back from a save. Fakes, callbacks and an event
 * handler each append a line to one shared log, and a test compares the whole log with the
 * sequence it expects. The controller gets two callbacks when it is made and its other
 * collaborators from a container, so BuildUp() has to come before RestoreGameFromSave().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../core/support/fake_gameplay.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/settings_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/save/online_storage.h"
#include "model/settings/game_settings.h"
#include "model/stats/statistics.h"
#include "model/tutorial/tutorial.h"
#include "ui/clicker/pause_restore_game_controller.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/support/screen_fakes.h"

namespace orvik::ui {
namespace {

using model::ViewType;

// A single list for all the sources, since separate ones would lose the order between them. The
// fixture empties it so that no lines carry over from an earlier test.
std::vector<std::string> gLog;

// Logs the left panel's changes in turn with the rest.
class Screens final : public testing::RecordingScreens {
 public:
  void SetLeftPanelState(model::LeftPanelState state) override {
    gLog.push_back("left panel " + generic::EnumToString(state));
  }
};

// Logs the switches back to the clicker in turn with the rest.
class Gameplay final : public core::testing::FakeGameplay {
 public:
  void SwitchToClicker(bool scrolling) override {
    gLog.push_back(scrolling ? "clicker scrolling" : "clicker");
  }
};

class Statistics final : public model::IStatisticsController {
 public:
  void UpdateOnAscendTheWorld() override {}
  void TakeBackAscension() override {}
  // The two texts tell the argument apart: the "stats" expected below means that the restore
  // passed false.
  void Reset(bool removeDependencies) override { gLog.push_back(removeDependencies ? "stats all" : "stats"); }
};

class Tutorial final : public model::ITutorialController {
 public:
  void ActivateCurrentStage() override { gLog.push_back("tutorial"); }
  bool IsShown() const override { return false; }
};

class PauseRestoreTest : public ::testing::Test {
 protected:
  PauseRestoreTest() {
    gLog.clear();
    // Set before the handler below is subscribed, so this call adds no line. A "format scientific"
    // in the log comes from the restore announcing the value stored here.
    settings.SetNumbersFormatIsScientific(true);
    // Statistics and tutorial are not registered here, which lets each test decide whether the
    // game has them.
    container.RegisterInstance<framework::IGlobalContainer>(container)
        .RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterInstance<model::IGameSettings>(settings)
        .RegisterInstance<IScreenManager>(screens)
        .RegisterInstance<model::IGameplayController>(gameplay)
        .RegisterSingleton<framework::INotifier<model::ISettingsEvent>,
                           framework::Notifier<model::ISettingsEvent>>();
    container.Resolve<framework::INotifier<model::ISettingsEvent>>()
        ->Subscribe<model::SettingsEvents::ChangeNumbersFormatSettings>(generic::Handler<bool>::Closure(
            [](bool scientific) { gLog.push_back(scientific ? "format scientific" : "format short"); }));
  }
  // Disposes while the registered members are still alive; `container` is declared before them and
  // would otherwise be destroyed after them.
  ~PauseRestoreTest() override { container.Dispose(); }

  // Both callbacks ignore their arguments, as their place in the sequence is what counts.
  PauseRestoreGameController Made() {
    return PauseRestoreGameController([](const model::IDataStorage&) { gLog.push_back("profiles"); },
                                      [](framework::IFactoryContainer&) { gLog.push_back("controllers"); });
  }

  framework::Container container;
  model::GameSettings settings;
  Screens screens;
  Gameplay gameplay;
  Statistics statistics;
  Tutorial tutorial;
  model::OnlineStorage storage;
};

TEST_F(PauseRestoreTest, RestoresInOrderAndEndsInTheClickerWithTheTutorial) {
  container.RegisterInstance<model::IStatisticsController>(statistics)
      .RegisterInstance<model::ITutorialController>(tutorial);
  PauseRestoreGameController controller = Made();
  container.BuildUp(controller);
  controller.RestoreGameFromSave(nullptr, storage);
  // The plain "clicker" shows that no scrolling was asked for, and the tutorial stage follows the
  // switch instead of preceding it.
  EXPECT_EQ(gLog, (std::vector<std::string>{"stats", "profiles", "format scientific", "controllers",
                                            "left panel Visible", "clicker", "tutorial"}));
}

TEST_F(PauseRestoreTest, AGameWithoutStatisticsOrTutorialStillComesBackToTheFight) {
  PauseRestoreGameController controller = Made();
  container.BuildUp(controller);
  controller.RestoreGameFromSave(nullptr, storage);
  // The full sequence without its first and last lines: a service that is not registered is
  // skipped, and the steps between keep their order.
  EXPECT_EQ(gLog, (std::vector<std::string>{"profiles", "format scientific", "controllers",
                                            "left panel Visible", "clicker"}));
}

}  // namespace
}  // namespace orvik::ui

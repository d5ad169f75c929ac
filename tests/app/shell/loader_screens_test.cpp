/*
 * Drives the headless game through the screens that can cover play: the maintenance wait, the
 * deleted account notice, the update notice and the exit question. Each test starts the game,
 * takes live objects from the facade's global container, raises an error or presses a key, then
 * runs frames until the expected state appears or the limit passes. Conditions are polled because
 * the routines and screens advance only as frames run. The fixture owns the game, so pointers
 * resolved from its container are borrowed for the length of one test.
 */
#include <gtest/gtest.h>

#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "engine/settings/build_settings.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/request_events.h"
#include "model/networking/error_handler.h"
#include "model/networking/networking_params.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_loop.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "ui/client/loader_interface.h"
#include "ui/loader/account_deleted_popup.h"
#include "ui/loader/game_update_waiter.h"
#include "ui/popups/exit_popup.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app {
namespace {

// The game as the window runs it: the loader screen with its notices, and the exit question.
class LoaderScreens : public ::testing::Test {
 protected:
  LoaderScreens() : game({.loaderScreen = true}) {}
  // Gives null until both the application and its facade exist, so a test can poll it from the
  // first frame. Every other use dereferences the result and therefore has to come after such a
  // wait, or after StartedUp().
  framework::Container* Main() {
    auto* application = game.Runtime().Application();
    return application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
  }

  testing::HeadlessGame game;
};

TEST_F(LoaderScreens, TheMaintenanceWaitAndTheDeletedNoticeAreTheLoaderScreens) {
  game.Start();
  // The container is awaited apart from the end of startup, so the notice is seen hidden while the
  // game may still be loading.
  ASSERT_TRUE(game.RunUntil([&] { return Main() != nullptr; }, 30));
  auto* waiter = dynamic_cast<ui::GameUpdateWaiter*>(Main()->Resolve<ui::IGameUpdateWaiter>());
  ASSERT_NE(waiter, nullptr) << "the wait screen in the loader scene, not the absent one";
  auto* deleted = dynamic_cast<ui::AccountDeletedPopup*>(Main()->Resolve<ui::IAccountDeletedPopup>());
  ASSERT_NE(deleted, nullptr);
  EXPECT_FALSE(deleted->OwnerNode().ActiveSelf()) << "hidden until shown";
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));

  // The server going down for maintenance reaches the wait screen through the error handler.
  auto* errors = Main()->Resolve<model::IErrorHandler>();
  // The routine is kept, not run to its end here: it stays unfinished while the wait screen is up,
  // and its handle later shows that Hide() released it.
  auto shown = Main()->Resolve<generic::IRoutineExecutor>()->StartRoutine(errors->HandleError(
      model::NetworkingException("maintenance", model::HttpMethod::POST, "/api/session", 521)));
  EXPECT_TRUE(game.RunUntil([&] { return waiter->IsShown(); }, 5)) << "the wait screen shows";
  EXPECT_TRUE(waiter->OwnerNode().ActiveInHierarchy());
  waiter->Hide();
  EXPECT_FALSE(waiter->IsShown());
  EXPECT_TRUE(game.RunUntil([&] { return shown->IsFinished(); }, 5))
      << "hiding the wait screen ends the handler's wait";

  model::BanData ban;
  ban.Reason = model::BanReason::AccDeleted;
  // Shown through the interface but checked on the concrete popup without running a frame, so
  // Show() has to activate that same node at once.
  Main()->Resolve<ui::IAccountDeletedPopup>()->Show(ban);
  EXPECT_TRUE(deleted->OwnerNode().ActiveSelf());
}

// An outdated client (490) and maintenance (521) during play put the loader and the wait screen over
// the game; once the wait screen goes, the game reconnects and comes back from under the loader.
TEST_F(LoaderScreens, AnUpdateAnswerDuringPlayCoversTheGameUntilItHasReconnected) {
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* waiter = dynamic_cast<ui::GameUpdateWaiter*>(Main()->Resolve<ui::IGameUpdateWaiter>());
  ASSERT_NE(waiter, nullptr);
  auto* loader = Main()->Resolve<ui::ILoader>();
  auto* params = Main()->Resolve<model::NetworkingParams>();
  auto* requests = Main()->Resolve<framework::INotifier<model::INetworkingEvent>>();
  // Both statuses run in one session, so the second round also proves that the first left the game
  // able to be covered again.
  for (int status : {490, 521}) {
    SCOPED_TRACE(status);
    ASSERT_FALSE(loader->IsShown());
    // A copy, since reconnecting replaces the id in params; the round compares against it twice,
    // first for equality and then for change.
    const std::string session = params->SessionId;
    // The version the content list named, which an outdated client's answer may leave out.
    params->NewClientVersion = "9.9";
    requests->Notify<model::RequestEvents::NetworkingError>(
        std::make_shared<const model::NetworkingException>("update", model::HttpMethod::POST, "/api/state",
                                                           status));
    ASSERT_TRUE(game.RunUntil([&] { return waiter->IsShown(); }, 10));
    if (status == 490) {
      // The notice names the installed version and the one to install, though this answer names none.
      const std::string build = std::to_string(engine::Settings::Build());
      std::string body;
      for (auto* label : waiter->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->Text().find("out of date") != std::string::npos) body = label->Text();
      // The brackets and the space after 9.9 keep a longer number from passing: build 12 must
      // appear as "(12)", and "version 9.95" does not match.
      EXPECT_NE(body.find("(" + build + ")"), std::string::npos) << body;
      EXPECT_NE(body.find("version 9.9 "), std::string::npos) << body;
    }
    EXPECT_TRUE(loader->IsShown());
    EXPECT_FALSE(ui::ScreenManager::IsActive()) << "the screens are hidden under the loader";
    // Ten frames with the wait screen up are what is held, not a wait.
    game.Host().RunFrames(10);
    EXPECT_EQ(params->SessionId, session) << "nothing reconnects while the wait screen is up";

    waiter->Hide();
    // All three are needed together: the loader gone, startup complete again and the screens
    // active. Any one alone could hold partway through the reconnect.
    ASSERT_TRUE(game.RunUntil(
        [&] { return !loader->IsShown() && game.StartedUp() && ui::ScreenManager::IsActive(); }, 30));
    EXPECT_NE(params->SessionId, session);
  }
}

TEST_F(LoaderScreens, EscapeOnTheMainScreenAsksWhetherToLeaveAndYesQuits) {
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  EXPECT_EQ(game.AwaitStill(60), "") << "the screens come to rest before the back key";
  ui::ScreenManager* screens = ui::ScreenManager::Instance();
  ASSERT_NE(screens, nullptr);
  ASSERT_FALSE(ui::ExitPopup::IsVisible());
  // An open side panel takes the first Escape. Closing it here, when it starts out visible, makes
  // the next press reach the exit question whichever way the panel began.
  if (screens->GetLeftPanelState() == model::LeftPanelState::Visible) {
    game.Host().KeyPress(platform::keys::kEscape);
    EXPECT_TRUE(
        game.RunUntil([&] { return screens->GetLeftPanelState() == model::LeftPanelState::Hidden; }, 5))
        << "the open side panel goes first";
    EXPECT_FALSE(ui::ExitPopup::IsVisible());
  }
  game.Host().KeyPress(platform::keys::kEscape);
  EXPECT_TRUE(game.RunUntil([] { return ui::ExitPopup::IsVisible(); }, 5)) << "Escape asks whether to quit";
  game.Host().KeyPress(platform::keys::kEscape);
  EXPECT_TRUE(game.RunUntil([] { return !ui::ExitPopup::IsVisible(); }, 5))
      << "a second Escape hides the question";

  game.Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(game.RunUntil([] { return ui::ExitPopup::IsVisible(); }, 5));
  // The handler is called directly and no frame runs before the checks, so "no" must hide the
  // popup immediately and leave the loop running.
  ui::ExitPopup::Instance()->OnNoClick();
  EXPECT_FALSE(ui::ExitPopup::IsVisible());
  EXPECT_FALSE(game.Host().Loop().IsQuitting());

  game.Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(game.RunUntil([] { return ui::ExitPopup::IsVisible(); }, 5));
  ui::ExitPopup::Instance()->OnYesClick();
  // Quitting is awaited, unlike the answer "no", because the loop stops only some frames after the
  // click.
  EXPECT_TRUE(game.RunUntil([&] { return game.Host().Loop().IsQuitting(); }, 10))
      << "yes leaves as closing the window does, once the game has saved";
}

}  // namespace
}  // namespace orvik::app

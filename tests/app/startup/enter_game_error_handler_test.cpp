/*
 * Runs the handler against one fake that stands in for the loader, the update waiter and the
 * account popup, and compares the ordered list of screens it reached. The first test walks a table
 * of status codes through HandleError; the second passes a text to ShowError. Both run the routine
 * to its end before they look at the list.
 */
#include "app/startup/enter_game_error_handler.h"

#include <gtest/gtest.h>

#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "ui/client/loader_interface.h"

namespace orvik::app {
namespace {

// Records which screen each failure reached.
struct Screens final : ui::ILoader, ui::IGameUpdateWaiter, ui::IAccountDeletedPopup {
  std::vector<std::string> seen;
  bool shown = false;
  bool IsShown() const override { return shown; }
  // Keeps `shown` in step with the calls, as a real loader would, so that IsShown answers
  // truthfully in the middle of a routine.
  void Toggle(bool value) override {
    shown = value;
    seen.push_back(value ? "loader on" : "loader off");
  }
  generic::Steps Show(float) override { co_return; }
  generic::Steps Hide() override { co_return; }
  void ResetLoader() override {}
  void ToggleSpinner(bool) override {}
  void ToggleProgressBar(bool) override {}
  const std::string& Text() const override { return text; }
  void SetText(std::string value) override { text = std::move(value); }
  float Progress() const override { return 0; }
  void UpdateProgressBar(float, std::optional<std::string>) override {}
  generic::Steps UpdateProgressBar(float, int, std::optional<std::string>) override { co_return; }
  // The second string and the flag are not recorded, so the tests say nothing about them.
  generic::Steps ShowErrorMessage(std::string message, std::string, bool, std::string button) override {
    seen.push_back("message " + message + " [" + button + "]");
    co_return;
  }
  generic::Steps ShowError(std::optional<model::NetworkingException>,
                           std::optional<std::string> what) override {
    // A missing text leaves `general ` with its trailing space, which is what the case for status
    // 0 expects.
    seen.push_back("general " + what.value_or(""));
    co_return;
  }
  generic::Steps ShowBanned(std::string, model::BanData, BanTexts, BanButton) override {
    seen.push_back("banned");
    co_return;
  }
  const std::function<void()>& LoginClicked() const override { return login; }
  void SetLoginClicked(std::function<void()> action) override { login = std::move(action); }
  generic::Steps ShowLogo(std::string) override { co_return; }
  generic::Steps ShowLogin() override { co_return; }
  generic::Steps Pause() override { co_return; }
  generic::Steps Resume() override { co_return; }
  generic::Steps Show(model::NetworkingException exc) override {
    seen.push_back("wait " + std::to_string(exc.StatusCode));
    co_return;
  }
  void Show(const model::BanData&) override { seen.push_back("deleted"); }
  std::string text;
  std::function<void()> login;
};

struct Case {
  int status;
  // The whole list in order, so an extra screen fails the case just as a missing one does.
  std::vector<std::string> seen;
};

TEST(EnterGameErrorHandler, EachStatusReachesItsScreenWithTheLoaderShownBehindIt) {
  // The loader starts hidden, so each case has it switched on before its screen and off after it.
  // 521 and 490 share the waiting screen, and 0 falls through to the general error. The empty
  // brackets for 507 mean a message without a button caption.
  const Case cases[] = {
      {521, {"loader on", "wait 521", "loader off"}},
      {490, {"loader on", "wait 490", "loader off"}},
      {426,
       {"loader on",
        "message A new version of the game is out. Download it to go on playing. "
        "[WIN_DOWNLOAD_CUPDATE_BTN]",
        "loader off"}},
      {507, {"loader on", "message There is not enough free space on the device. []", "loader off"}},
      {451, {"loader on", "banned", "loader off"}},
      {0, {"loader on", "general ", "loader off"}},
  };
  for (const Case& each : cases) {
    // Fresh for each case, so neither the list nor the loader's state carries over.
    Screens screens;
    EnterGameErrorHandler handler;
    handler.Loader = &screens;
    handler.GameUpdateWaiter = &screens;
    // No case expects `deleted`; with the popup connected, a wrong turn to it would show up in the
    // list.
    handler.AccountDeletedPopup = &screens;
    auto routine = generic::Routine::Make(handler.HandleError(
        model::NetworkingException("failed", model::HttpMethod::POST, "/api/x", each.status)));
    generic::RoutineExecute::RunToEnd(*routine);
    EXPECT_EQ(screens.seen, each.seen) << each.status;
  }
}

TEST(EnterGameErrorHandler, AGivenTextIsShownAsTheGeneralErrorWhateverTheStatus) {
  Screens screens;
  // With the loader already up, the handler neither switches it on nor off, so the list holds the
  // error alone.
  screens.shown = true;
  EnterGameErrorHandler handler;
  handler.Loader = &screens;
  // Status 507 by itself would give the message about free space; the given text takes precedence
  // over it. This path needs the loader alone, so the other two screens stay unset.
  auto routine = generic::Routine::Make(handler.ShowError(
      model::NetworkingException("x", model::HttpMethod::GET, "", 507), std::string("Try later")));
  generic::RoutineExecute::RunToEnd(*routine);
  EXPECT_EQ(screens.seen, std::vector<std::string>{"general Try later"});
}

}  // namespace
}  // namespace orvik::app

/*
 * Checks what the store and portal controllers do when there is no client or portal behind them,
 * and how the handheld's test keyboard answers. Requests finish at once, with a failure, an empty
 * answer or no effect, and routines are stepped by hand with MoveNext. Preferences and the
 * KeyboardWrapper handlers are static, so the tests that change them clear them again at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/purchases.h"
#include "engine/input/keyboard_wrapper.h"
#include "engine/preferences/cached_preferences.h"
#include "features/accounts/steam_controller.h"
#include "features/accounts/steam_deck_keyboard.h"
#include "features/accounts/web_dummy_controller.h"
#include "generic/routines/routine.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::features::accounts {
namespace {

// What a purchase reported, by kind.
struct Listener final : ostrel::IPurchaseListener {
  std::vector<std::string> failures;
  // Counts every callback other than a failed purchase, so a zero shows that nothing else was
  // reported.
  int others = 0;
  void OnPurchaseCancelled(const ostrel::ProductPtr&) override { ++others; }
  void OnPurchaseFailed(const ostrel::ProductPtr&, std::optional<std::string> externalId,
                        const std::string& message, ostrel::FailedPurchaseResolution resolution) override {
    // Checked inside the callback, so each reported failure must come without an external id and
    // with an unknown resolution.
    EXPECT_FALSE(externalId.has_value());
    EXPECT_EQ(resolution, ostrel::FailedPurchaseResolution::Unknown);
    failures.push_back(message);
  }
  void OnPurchaseValidationFailed(const ostrel::ProductPtr&) override { ++others; }
  void OnPurchaseSucceeded(const ostrel::ProductPtr&, const ostrel::PurchasePtr&) override { ++others; }
  void OnPurchaseRestored(const ostrel::ProductPtr&, const ostrel::PurchasePtr&) override { ++others; }
  void OnRestoreFinishedSuccessfully() override { ++others; }
  void OnRestoreFailed(const std::string&) override { ++others; }
};

TEST(DesktopStore, WithoutAClientAPurchaseFailsAtOnceAndNoTicketIsGiven) {
  SteamController steam;
  Listener listener;
  steam.ListenPurchase(nullptr, &listener);
  EXPECT_EQ(listener.failures, (std::vector<std::string>{"Purchasing unsupported"}));
  EXPECT_EQ(listener.others, 0);
  steam.ListenPurchase(nullptr, nullptr);  // nobody to tell

  std::vector<bool> answers;
  generic::Steps ask = steam.RequestAuthTicket(
      [&](std::optional<model::SessionTicket> ticket) { answers.push_back(ticket.has_value()); });
  // Runs the routine to its end. The callback must have been called exactly once by then, with no
  // ticket, so the caller is not left waiting.
  while (ask.MoveNext()) {
  }
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_FALSE(steam.Initialized());
}

TEST(DesktopStore, TheGameCentreFailsEachSignInOnceAtOnce) {
  GameCenterPlatform centre;
  std::vector<std::string> errors;
  centre.Authenticate([&](bool success, std::string error) {
    EXPECT_FALSE(success);
    errors.push_back(error);
  });
  // Answered at once, so a second sign-in is answered too.
  centre.Authenticate([&](bool, std::string error) { errors.push_back(error); });
  // Two sign-ins give two errors: each callback is called once, and the first one is not called
  // again by the second sign-in.
  EXPECT_EQ(errors, (std::vector<std::string>{"not ios", "not ios"}));

  EXPECT_FALSE(centre.IsSignedIn());
  EXPECT_EQ(centre.UserID(), "");
}

TEST(WebPortal, OutsideAPortalNothingAnswersAndNothingIsBought) {
  WebDummyController web;
  EXPECT_FALSE(web.Initialized());
  EXPECT_TRUE(web.ProviderData().empty());
  EXPECT_TRUE(web.GetPaymentMethods().empty());
  Listener listener;
  // Unlike the desktop store above, the portal does not report a failure. The listener hears
  // nothing, and no purchase is left marked as running.
  web.Purchase(nullptr, &listener);
  EXPECT_FALSE(web.IsPurchasing());
  EXPECT_TRUE(listener.failures.empty());
  EXPECT_EQ(listener.others, 0);

  // No portal offers a login, and asking it who the player is answers none within the first step.
  EXPECT_TRUE(web.GetProviders().empty());
  std::vector<bool> answers;
  generic::Steps link = web.LinkRoutine(
      0, [&](std::optional<model::WebProviderData> data) { answers.push_back(data.has_value()); });
  // A false from the first MoveNext means the routine is already finished, and the callback has
  // been given its empty answer within that single step.
  EXPECT_FALSE(link.MoveNext());
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST(DesktopStore, TheHandheldsResolutionCountsAsCheckedOnceItsPreferenceIsThere) {
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  // Removes whatever an earlier run may have stored, so the first check really sees a missing
  // preference.
  prefs.DeleteKey(SteamController::steamDeckResolutionKey);
  EXPECT_FALSE(SteamController::CheckResolution());
  prefs.SetInt(SteamController::steamDeckResolutionKey, 1);
  EXPECT_TRUE(SteamController::CheckResolution());
  prefs.DeleteKey(SteamController::steamDeckResolutionKey);
  EXPECT_FALSE(SteamController::Initialize()) << "no store client in this edition";
}

// The handheld's test keyboard answers a second after each opening: a custom keyboard with its
// example text, a simple or numeric one by closing. Once its node is gone it opens nothing.
TEST(DesktopStore, TheTestKeyboardAnswersEachOpeningASecondLater) {
  platform::HeadlessHost host{glm::ivec2{320, 240}};
  host.GetWorld().CreateScene("Keyboard");
  SteamDeckKeyboard& keyboard = SteamDeckKeyboard::InitializeTest(host.GetWorld());
  EXPECT_EQ(keyboard.OwnerNode().Name(), "Steam Deck Keyboard");
  ASSERT_TRUE(engine::KeyboardWrapper::Enabled);

  std::vector<std::string> typed;
  // The callback takes an optional text, and "(none)" would show up in the list if the keyboard
  // answered without one.
  engine::KeyboardWrapper::ShowCustomKeyboard(
      [&](std::optional<std::string> text) { typed.push_back(text.value_or("(none)")); }, 0, false, "Name",
      "");
  // Ten frames of 0.05 seconds make half a second, still short of the answer. The twelve that
  // follow bring the total to 1.1 seconds, just past the one second it takes.
  host.RunFrames(10, 0.05);
  EXPECT_TRUE(typed.empty()) << "half a second on, the keyboard is still open";
  host.RunFrames(12, 0.05);
  EXPECT_EQ(typed, (std::vector<std::string>{"Example keyboard input"}));

  int closed = 0;
  // The numeric and the simple keyboard pass no text and only report that they closed. Each gets
  // 22 frames, 1.1 seconds, before the next is opened, so the two answers cannot overlap.
  engine::KeyboardWrapper::ShowNumericKeyboard([&] { ++closed; });
  host.RunFrames(22, 0.05);
  engine::KeyboardWrapper::ShowSimpleKeyboard([&] { ++closed; }, true);
  host.RunFrames(22, 0.05);
  EXPECT_EQ(closed, 2);

  // The wrapper is still enabled and its handlers are still set after the node is destroyed, so
  // the next opening does reach them. It must do nothing, and closed stays at 2.
  keyboard.OwnerNode().Destroy();
  host.RunFrames(1);
  engine::KeyboardWrapper::ShowSimpleKeyboard([&] { ++closed; }, true);
  host.RunFrames(22, 0.05);
  EXPECT_EQ(closed, 2) << "a keyboard that is gone answers nothing";
  // These members are static and outlive the test. Left in place, the handlers would serve later
  // tests on behalf of a keyboard that no longer exists.
  engine::KeyboardWrapper::Enabled = false;
  engine::KeyboardWrapper::InvokeCustomKeyboard = nullptr;
  engine::KeyboardWrapper::InvokeSimpleKeyboard = nullptr;
  engine::KeyboardWrapper::InvokeNumericKeyboard = nullptr;
  engine::KeyboardWrapper::RequestCustomKeyboardText = nullptr;
}

}  // namespace
}  // namespace orvik::features::accounts

/*
 * Drives the bank's purchase flow frame by frame against fakes and checks what reaches the log,
 * the popups, the spinner and the store. Store callbacks only queue an event in a
 * PurchaseListener; handlers run when its Process routine is stepped, so each test that reports an
 * event steps frames before it looks at the result. The fake store's requests stay open until a
 * test calls Finish on them, which is how timeouts and retries are reached. The listener and the
 * initialised signal of InAppController are static and outlive a test, so tests that build a
 * controller end with OnDispose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "features/bank/inapps/in_app_controller.h"
#include "features/bank/inapps/in_app_restore_controller.h"
#include "features/bank/inapps/payment_types.h"
#include "features/bank/inapps/purchase_listener.h"
#include "features/bank/purchase_fakes.h"

namespace orvik::features::bank {
namespace {

using model::BankEvents;
using model::PaymentType;
using namespace bank::testing;

// An event with n handlers takes n + 1 frames. Event a is heard in frames 1 and 2 and leaves 3
// idle, r has no handler and uses up frame 4 alone, b takes 5 to 7, and the failure queued from
// inside a's handler comes out in frame 8, behind everything that was already waiting.
TEST(PurchaseListenerTest, HandsOutOneEventAFrameAndOneHandlerAFrameInQueueOrder) {
  PurchaseListener listener;
  std::vector<std::string> heard;
  // Captured by reference and used as the loop variable below, so each entry is stamped with the
  // frame in which its handler ran.
  int frame = 0;
  listener.AddCallback(PurchaseEventType::Cancelled, [&](const PurchaseEvent& event) {
    heard.push_back(std::to_string(frame) + " cancelled " + event.Product->Identifier());
    // Queued while a handler runs: handed out after this event's other handlers.
    if (event.Product->Identifier() == "a") listener.OnRestoreFailed("late");
  });
  listener.AddCallback(PurchaseEventType::Cancelled, [&](const PurchaseEvent& event) {
    heard.push_back(std::to_string(frame) + " second " + event.Product->Identifier());
  });
  listener.AddCallback(PurchaseEventType::RestoreFailed, [&](const PurchaseEvent& event) {
    heard.push_back(std::to_string(frame) + " " + event.ErrorMessage);
  });
  // Reported before the drain exists, which shows that the queue keeps events until something
  // processes them.
  listener.OnPurchaseCancelled(MakeProduct("a"));
  listener.OnPurchaseRestored(MakeProduct("r"), nullptr);
  listener.OnPurchaseCancelled(MakeProduct("b"));
  EXPECT_TRUE(heard.empty()) << "reports are only queued";

  generic::RoutineRunner runner;
  runner.StartRoutine(listener.Process());
  for (frame = 1; frame <= 12; ++frame) runner.Step();
  // The drain's first step runs as it starts, so frame 1 takes the first event.
  EXPECT_EQ(heard, (std::vector<std::string>{"1 cancelled a", "2 second a", "5 cancelled b", "6 second b",
                                             "8 late"}))
      << "the restored purchase has no handler and is dropped in frame 4";
  // The dropped event has to leave the queue too; one without handlers must not block those behind
  // it.
  EXPECT_EQ(listener.Pending(), 0U);
}

// Four threads report 25 failures each. They are joined before the drain starts, so the handler
// runs on the test's own thread and the plain int needs no lock; only the queueing itself is
// concurrent.
TEST(PurchaseListenerTest, ReportsFromOtherThreadsAllArrive) {
  PurchaseListener listener;
  int heard = 0;
  listener.AddCallback(PurchaseEventType::Failed, [&](const PurchaseEvent& event) {
    EXPECT_EQ(event.Resolution, ostrel::FailedPurchaseResolution::ShouldWaitDelivery);
    ++heard;
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i)
        listener.OnPurchaseFailed(nullptr, "x", "e", ostrel::FailedPurchaseResolution::ShouldWaitDelivery);
    });
  for (auto& thread : threads) thread.join();
  generic::RoutineRunner runner;
  runner.StartRoutine(listener.Process());
  // With one handler an event takes two frames, so 100 events need about 200 steps; 400 leaves
  // room to spare.
  for (int i = 0; i < 400; ++i) runner.Step();
  EXPECT_EQ(heard, 100);
}

TEST(PaymentTypesTest, NamesConversionAndTheWebShellsMethods) {
  using engine::Platform;
  // Default and Subalternative are not names of a payment provider, so both give the same
  // placeholder text.
  EXPECT_EQ(payment_types::StringValue(PaymentType::Default), "Unknown");
  EXPECT_EQ(payment_types::StringValue(PaymentType::Subalternative), "Unknown");
  EXPECT_EQ(payment_types::StringValue(PaymentType::Robokassa), "robokassa");
  // Names are matched without regard to case, and an unlisted or absent name falls back to Default
  // instead of failing.
  EXPECT_EQ(payment_types::Convert("XSOLLA"), PaymentType::Xsolla);
  EXPECT_EQ(payment_types::Convert("CloudPayments"), PaymentType::Cloudpayments);
  EXPECT_EQ(payment_types::Convert("paypal"), PaymentType::Default);
  EXPECT_EQ(payment_types::Convert(std::nullopt), PaymentType::Default);
  std::vector<std::string> methods{"xsolla", "robokassa"};
  // Actualize only fills in a Default type, only on the web, and only from the first method
  // listed. An explicit Robokassa stays although xsolla comes first, and a list that begins with
  // "default" yields Default without moving on to xsolla.
  EXPECT_EQ(payment_types::Actualize(PaymentType::Default, Platform::Web, methods), PaymentType::Xsolla);
  EXPECT_EQ(payment_types::Actualize(PaymentType::Robokassa, Platform::Web, methods), PaymentType::Robokassa);
  EXPECT_EQ(payment_types::Actualize(PaymentType::Default, Platform::Web, {}), PaymentType::Default);
  EXPECT_EQ(payment_types::Actualize(PaymentType::Default, Platform::Web, {"default", "xsolla"}),
            PaymentType::Default);
  EXPECT_EQ(payment_types::Actualize(PaymentType::Default, Platform::GPlay, methods), PaymentType::Default);
}

TEST_F(Purchases, RestoreRefusesASecondPressAndEndsWithItsMessage) {
  Popups popups;
  PurchaseListener listener;
  InAppRestoreController restore;
  // The controller is wired by hand here, and OnInjected comes after every field is set because it
  // is what makes the controller react to the notifiers.
  restore.BankNotifier = &bank;
  restore.GlobalNotifier = &global;
  restore.PopupManager = &popups;
  restore.Spinner = &spinner;
  restore.Localization = &keys;
  restore.Store = &store;
  restore.Listener = &listener;
  restore.OnInjected();
  runner.StartRoutine(listener.Process());

  bank.Notify<BankEvents::InitializePurchaseRestoring>();
  // The second press arrives while the first restore is open: it gets the failure popup but
  // reaches neither the store nor the running restore's state.
  bank.Notify<BankEvents::InitializePurchaseRestoring>();
  EXPECT_EQ(store.restores, 1);
  EXPECT_TRUE(restore.RestoreInProgress);
  EXPECT_EQ(popups.texts, std::vector<std::string>{"POPUP_PURCHASE_RESTORE_FAILED"});
  EXPECT_TRUE(spinner.IsActive()) << "the first restore runs on";

  // The outcome travels through the listener's queue like a purchase event, so the flag and the
  // spinner change only after the next frames.
  listener.OnRestoreFinishedSuccessfully();
  Frames(1);
  EXPECT_FALSE(restore.RestoreInProgress);
  EXPECT_FALSE(spinner.IsActive());
  EXPECT_EQ(popups.texts.back(), "POPUP_PURCHASES_RESTORED_SUCCESSFULLY");
  EXPECT_EQ(log.lines.back(), "restore true n/a");

  bank.Notify<BankEvents::InitializePurchaseRestoring>();
  listener.OnRestoreFailed("");
  Frames(1);
  EXPECT_EQ(log.lines.back(), "restore false n/a");
  EXPECT_EQ(popups.texts.back(), "POPUP_PURCHASE_RESTORE_FAILED");
  // Compares against an equally long vector of true, so it holds for however many popups were
  // shown so far.
  EXPECT_EQ(popups.forced, std::vector<bool>(popups.forced.size(), true));

  // A stopped game ends the restore directly, with no event from the store. This is the third
  // request the store receives, and the one after it, made while the store is uninitialised, must
  // leave the count at three.
  bank.Notify<BankEvents::InitializePurchaseRestoring>();
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"quit", false});
  EXPECT_FALSE(restore.RestoreInProgress);
  EXPECT_FALSE(spinner.IsActive());
  store.inited = false;
  bank.Notify<BankEvents::InitializePurchaseRestoring>();
  EXPECT_EQ(store.restores, 3) << "an uninitialised store is never asked";
  restore.OnDispose();
}

TEST_F(Purchases, InitialisationTriesThreeTimesAndSignalsTheOutcome) {
  std::vector<bool> signals;
  generic::Tracked owner;
  InAppController::InAppsInitialized().Subscribe(
      generic::Enevt<bool>::Callback::Closure(&owner, [&](bool ready) { signals.push_back(ready); }));
  runner.StartRoutine(InAppController::InitializeAsync("key", "android", "EUR", &store));
  // Three attempts of 10 s with 3 s of waiting come to 39 s at most, so 40 s covers the whole run.
  // Listeners get a single false for the run, not one for each attempt.
  Frames(40);
  ASSERT_EQ(store.inits.size(), 3U) << "a store that never answers gets three attempts of 10 s and 3 s";
  EXPECT_EQ(signals, std::vector<bool>{false});
  EXPECT_EQ(store.inits[0]->retries, 1);
  EXPECT_EQ(store.params.front(), (std::pair<std::string, std::string>{"test", "False"}));
  EXPECT_EQ(InAppController::PreferredCurrency(), "EUR");

  // A run that gave up does not bar a new one. Its first attempt is answered at once, so the total
  // of requests rises from three to four and no retry follows.
  runner.StartRoutine(InAppController::InitializeAsync("key", "android", "EUR", &store));
  Frames(1);
  store.inits.back()->Finish(true);
  Frames(1);
  EXPECT_EQ(signals, (std::vector<bool>{false, true}));
  EXPECT_EQ(store.inits.size(), 4U);
  // The signal is static while the subscribed closure refers to this test's local vector, so the
  // subscription must not survive the test.
  InAppController::InAppsInitialized().Dispose();
}

TEST_F(Purchases, PricesArePublishedOnceTheStoreIsReadyWithTheFirstKnownCurrency) {
  // Only the third product has a known currency, so the session update must carry SEK although two
  // products stand before it.
  store.products = {MakeProduct("a", std::nullopt), MakeProduct("b", ""), MakeProduct("c", "SEK")};
  // With the store not ready, Initialize publishes nothing and waits for the signal.
  store.inited = false;
  InAppController& shop = Controller();
  shop.Initialize();
  EXPECT_TRUE(log.lines.empty());
  store.inited = true;
  InAppController::InAppsInitialized().Dispatch(true);
  EXPECT_EQ(log.lines, std::vector<std::string>{"prices a b c"});
  ASSERT_EQ(session.updates.size(), 1U);
  EXPECT_EQ(generic::WriteJson(session.updates[0]), R"({"store_currency":"SEK"})");
  InAppController::InAppsInitialized().Dispatch(true);
  EXPECT_EQ(log.lines.size(), 1U) << "the signal is heard once";
  shop.OnDispose();
}

TEST_F(Purchases, AFailedStoreSignalPublishesNothing) {
  store.inited = false;
  InAppController& shop = Controller();
  shop.Initialize();
  InAppController::InAppsInitialized().Dispatch(false);
  // The store is made ready before the second signal, so that an unready store cannot be the
  // reason for the silence.
  store.inited = true;
  InAppController::InAppsInitialized().Dispatch(true);
  EXPECT_TRUE(log.lines.empty()) << "the failed signal unsubscribed the controller";
  shop.OnDispose();
}

TEST_F(Purchases, ASecondInitializeStartsNoSecondDrain) {
  InAppController& shop = Controller();
  shop.Initialize();
  shop.Initialize();
  InAppController::Listener().OnPurchaseCancelled(MakeProduct("cash_300"));
  // Two events and exactly two steps: one drain spends the second step idle after the first event,
  // while two drains would have taken an event each and logged both.
  InAppController::Listener().OnPurchaseCancelled(MakeProduct("cash_300"));
  runner.Step();
  runner.Step();
  int cancels = static_cast<int>(std::ranges::count_if(
      log.lines, [](const std::string& line) { return line.starts_with("cancelled"); }));
  EXPECT_EQ(cancels, 1) << "one drain hands out one event a frame";
  // Runs the drain on so that the second cancellation leaves the shared queue before the
  // controller is disposed.
  Frames(2);
  shop.OnDispose();
}

TEST_F(Purchases, ThePaymentTypeFromTheServer) {
  InAppController& shop = Controller();
  // The server's value is kept as sent in ServerPaymentType, while PaymentType holds what it
  // resolves to: Subalternative becomes Xsolla, and the product list is requested under that
  // resolved name.
  networking.Notify<model::NetworkingSessionEvents::ChangePaymentType>(PaymentType::Subalternative);
  EXPECT_EQ(shop.ServerPaymentType, PaymentType::Subalternative);
  EXPECT_EQ(shop.PaymentType, PaymentType::Xsolla);
  EXPECT_EQ(store.listRequests, std::vector<std::string>{"xsolla"});
  networking.Notify<model::NetworkingSessionEvents::ChangePaymentType>(PaymentType::Subalternative);
  EXPECT_EQ(store.listRequests.size(), 1U) << "the same type again reloads nothing";

  // The override wins over whatever the server sends, here Default. It is static, so it is put
  // back right after the notification and cannot leak into later steps or tests.
  InAppController::OverridePaymentType = PaymentType::Robokassa;
  networking.Notify<model::NetworkingSessionEvents::ChangePaymentType>(PaymentType::Default);
  InAppController::OverridePaymentType = PaymentType::Undefinded;
  EXPECT_EQ(shop.PaymentType, PaymentType::Robokassa);

  // A lit spinner counts as a purchase under way. The change sent meanwhile is lost, not deferred,
  // which is why the same notification has to be sent again after SpinnerOff.
  shop.SpinnerOn();
  networking.Notify<model::NetworkingSessionEvents::ChangePaymentType>(PaymentType::Cloudpayments);
  EXPECT_EQ(shop.ServerPaymentType, PaymentType::Default) << "dropped during a purchase";
  shop.SpinnerOff();
  networking.Notify<model::NetworkingSessionEvents::ChangePaymentType>(PaymentType::Cloudpayments);
  EXPECT_EQ(shop.PaymentType, PaymentType::Cloudpayments);

  // The first list request belongs to Xsolla and the last to Cloudpayments. A failed answer leaves
  // the alternatives empty; a successful one fills them and publishes their prices.
  store.lists.front()->Finish(false);
  EXPECT_TRUE(shop.AlternativeProducts().empty());
  store.lists.back()->Finish(true, {MakeProduct("cash_300")});
  EXPECT_EQ(shop.AlternativeProducts().size(), 1U);
  EXPECT_EQ(log.lines.back(), "prices cash_300");
  shop.OnDispose();
}

TEST_F(Purchases, LaunchesTakeTheStoreOrTheAlternativeProductAndAbortWithoutSpinner) {
  InAppController& shop = Controller();
  shop.Initialize();
  // Three launches leave only two aborts in the log, so one of these items ends without a line of
  // its own. None of them may leave the spinner on.
  shop.PurchaseBankItem(9, false);
  shop.PurchaseBankItem(10, false);
  shop.PurchaseBankItem(77, false);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"prices cash_300", "aborted Product Id is blank",
                                                 "aborted Can not resolve product id gone"}));
  EXPECT_FALSE(spinner.IsActive());

  shop.PurchaseBankItem(8, false);
  ASSERT_EQ(store.bought.size(), 1U);
  EXPECT_EQ(store.bought[0], store.products[0]) << "with the Default type the store's product is bought";
  EXPECT_EQ(store.params[0].first, "user_name");
  EXPECT_EQ(log.lines.back(), "launched Launched on default sdk");
  EXPECT_TRUE(shop.OnTransaction());
  // No purchase event ends this transaction, so it is ended by hand; otherwise the change of
  // payment type that follows would be dropped.
  shop.SpinnerOff();

  networking.Notify<model::NetworkingSessionEvents::ChangePaymentType>(PaymentType::Xsolla);
  // It shares its identifier with the store's product but is a separate object, so the pointer
  // comparison below tells which of the two was sold.
  auto alternative = MakeProduct("cash_300");
  store.lists.back()->Finish(true, {alternative});
  shop.PurchaseBankItem(8, false);
  ASSERT_EQ(store.webViews.size(), 1U) << "a type other than Default pays in the web view";
  EXPECT_EQ(store.webViews[0].first, alternative);
  EXPECT_EQ(store.webViews[0].second, "xsolla");
  shop.SpinnerOff();

  store.inited = false;
  shop.PurchaseBankItem(8, false);
  // The player's message is logged before the abort, hence the look at the last but one line.
  EXPECT_EQ(log.lines[log.lines.size() - 2], "message 8 POPUP_INAPP_FAILED");
  EXPECT_EQ(log.lines.back(), "aborted Controller is not initialized");
  EXPECT_FALSE(spinner.IsActive());
  shop.OnDispose();
}

TEST_F(Purchases, ASucceededPurchaseIsFinishedCountedAndReported) {
  InAppController& shop = Controller();
  shop.Initialize();
  shop.PurchaseBankItem(8, false);
  auto purchase = std::make_shared<ostrel::Purchase>();
  purchase->orderId = "order-1";
  // Success takes two stages: the event makes the controller ask the store to finish the purchase,
  // and only the store's answer raises the count, logs the purchase and ends the transaction.
  InAppController::Listener().OnPurchaseSucceeded(store.products[0], purchase);
  Frames(1);
  ASSERT_EQ(store.finished.size(), 1U);
  EXPECT_EQ(player.InappPurchasesCount, 0) << "nothing counts before the store has finished it";
  store.finishes[0]->Finish(true);
  Frames(1);
  EXPECT_EQ(log.lines.back(), "purchased cash_300");
  EXPECT_EQ(player.InappPurchasesCount, 1);
  EXPECT_FALSE(shop.OnTransaction());
  EXPECT_FALSE(spinner.IsActive());

  // A finishing that never ends breaks after 120 s and hands over to the networking error.
  shop.PurchaseBankItem(8, false);
  InAppController::Listener().OnPurchaseSucceeded(store.products[0], purchase);
  // One second beyond the 120 s limit. The request is left unanswered, so the count stays at 1.
  Frames(121, 1);
  // The elapsed time in the middle of the text is not fixed, so only the beginning and the end are
  // compared.
  ASSERT_TRUE(log.lines.back().starts_with("broke Timeout=120, time=")) << log.lines.back();
  EXPECT_TRUE(log.lines.back().ends_with(", err=n/a"));
  ASSERT_EQ(requests.aborted.size(), 1U);
  EXPECT_EQ(requests.aborted[0].Url, "purchases/finish");
  EXPECT_EQ(requests.aborted[0].Message(), "No error message");
  EXPECT_EQ(player.InappPurchasesCount, 1);
  // Unlike a finished purchase, the break leaves the transaction open and the spinner turning,
  // since the networking error now has the screen.
  EXPECT_TRUE(shop.OnTransaction());
  EXPECT_TRUE(spinner.IsActive());
  shop.OnDispose();
}

TEST_F(Purchases, AnAlternativePaymentIsReportedWithoutFinishing) {
  InAppController& shop = Controller();
  shop.Initialize();
  // With true as second argument the success is reported straight away; the store is never asked
  // to finish the purchase.
  shop.PurchaseBankItem(8, true);
  InAppController::Listener().OnPurchaseSucceeded(store.products[0], std::make_shared<ostrel::Purchase>());
  Frames(1);
  EXPECT_TRUE(store.finished.empty());
  EXPECT_EQ(log.lines.back(), "purchased cash_300");
  shop.OnDispose();
}

TEST_F(Purchases, CancelledAndValidationFailedEndTheTransaction) {
  InAppController& shop = Controller();
  shop.Initialize();
  shop.PurchaseBankItem(8, false);
  InAppController::Listener().OnPurchaseCancelled(store.products[0]);
  Frames(1);
  EXPECT_EQ(log.lines[log.lines.size() - 2], "message 8 POPUP_INAPP_CANCELLED");
  EXPECT_EQ(log.lines.back(), "cancelled something canclelled...");
  EXPECT_FALSE(spinner.IsActive());

  shop.PurchaseBankItem(8, false);
  // The report carries no product, yet the transaction still ends, with the message for the item
  // that was launched.
  InAppController::Listener().OnPurchaseValidationFailed(nullptr);
  Frames(1);
  EXPECT_EQ(log.lines[log.lines.size() - 2], "message 8 POPUP_INAPP_FAILED\n{Purchase validation error}");
  EXPECT_EQ(log.lines.back(), "failed Purchase validation error");
  EXPECT_FALSE(shop.OnTransaction());
  shop.OnDispose();
}

TEST_F(Purchases, AFailedPurchaseIsCheckedAndConfirmedOrFailsWithPendingChecks) {
  InAppController& shop = Controller();
  shop.Initialize();
  shop.PurchaseBankItem(8, false);
  // An order id lets the controller check the purchase before it believes the failure. The first
  // answer succeeds but only says pending, so it confirms nothing; the second carries a
  // purchase_receipt, and the purchase goes on to finishing as if it had succeeded.
  InAppController::Listener().OnPurchaseFailed(store.products[0], "ext-1", "declined",
                                               ostrel::FailedPurchaseResolution::Unknown);
  Frames(0.5);
  ASSERT_EQ(store.checks.size(), 1U);
  store.checks[0]->Finish(true, "{\"status\":\"pending\"}");
  Frames(1.5);
  ASSERT_EQ(store.checks.size(), 2U) << "an unconfirmed attempt lasts at least a second";
  store.checks[1]->Finish(true, "{\"purchase_receipt\":\"r\"}");
  Frames(0.5);
  ASSERT_EQ(store.finished.size(), 1U);
  EXPECT_EQ(store.finished[0]->ProductId(), "cash_300");
  store.finishes[0]->Finish(true);
  Frames(0.5);
  EXPECT_EQ(log.lines.back(), "purchased cash_300");
  // The failure was overturned, so the player must not have seen a message at any point.
  EXPECT_EQ(std::ranges::count_if(log.lines, [](const std::string& l) { return l.starts_with("message"); }),
            0);

  // Without an order id the player is told at once, and the store is asked for pending purchases
  // three times, only while online.
  shop.PurchaseBankItem(8, false);
  InAppController::Listener().OnPurchaseFailed(store.products[0], std::nullopt, "",
                                               ostrel::FailedPurchaseResolution::ShouldWaitDelivery);
  Frames(0.5);
  EXPECT_EQ(log.lines[log.lines.size() - 2], "message 8 POPUP_INAPP_FAILED_WAIT");
  EXPECT_EQ(log.lines.back(), "failed n/a");
  EXPECT_FALSE(spinner.IsActive());
  EXPECT_EQ(store.checks.size(), 2U);
  // The follow-up checks come one per 30 s. The first reaches the store, the second falls while
  // offline and is skipped but still uses its turn, the third brings the total to 2, and the last
  // 60 s add nothing.
  Frames(30);
  EXPECT_EQ(store.pendingChecks, 1);
  online.connected = false;
  Frames(30);
  EXPECT_EQ(store.pendingChecks, 1);
  online.connected = true;
  Frames(30);
  EXPECT_EQ(store.pendingChecks, 2);
  Frames(60);
  EXPECT_EQ(store.pendingChecks, 2);

  // A check that never confirms: three attempts of three seconds, then the failure.
  shop.PurchaseBankItem(8, false);
  InAppController::Listener().OnPurchaseFailed(store.products[0], "ext-2", "e",
                                               ostrel::FailedPurchaseResolution::Unknown);
  Frames(10);
  // Two checks from the first purchase and three unanswered ones here; at three seconds each they
  // are over after 9 s, inside the 10 s stepped.
  EXPECT_EQ(store.checks.size(), 5U);
  EXPECT_EQ(log.lines.back(), "failed e");
  shop.OnDispose();
}

}  // namespace
}  // namespace orvik::features::bank

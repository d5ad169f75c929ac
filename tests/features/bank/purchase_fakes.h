// Stand-ins for the store, the session and the bank that the purchase tests drive by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/bank/bank_prices.h"
#include "features/bank/inapps/in_app_controller.h"
#include "features/bank/inapps/in_app_restore_controller.h"
#include "features/bank/inapps/payment_types.h"
#include "features/bank/inapps/purchase_listener.h"
#include "features/support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_helper.h"
#include "model/events/bank_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/networking/networking_params.h"
#include "model/players/store_controllers.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "net/session/common_session_controller.h"
#include "net/session/online_controller.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank::testing {

using model::BankEvents;
using model::PaymentType;

// A backend task finished by the test.
template <class T>
class ManualTask final : public ostrel::ITaskOf<T> {
 public:
  // The three answers read plain fields, so a test may set finished, success or error directly.
  // Waiting callbacks run only through Finish, though, so setting finished by hand wakes nobody.
  bool Finished() const override { return finished; }
  bool Success() const override { return success; }
  std::string ErrorMessage() const override { return error; }
  using Callback = ostrel::ITask::Callback;
  // A callback given after the end runs at once, inside this call; one given earlier waits in
  // callbacks until Finish. The code under test therefore gets its answer whether the test
  // finishes the task before or after the subscription.
  void NotifyWhenFinished(Callback callback) override {
    if (finished)
      callback(*this);
    else
      callbacks.push_back(std::move(callback));
  }
  // The delay is dropped and the state stays as it was: a finished task remains finished after a
  // retry. A test sees the request only in the counter.
  void Retry(float) override { ++retries; }
  const T& Result() const override { return result; }
  // All four fields are set before a callback runs, so a callback that reads Success, Result or
  // ErrorMessage sees the final values. A second Finish replaces them but calls nobody, as the
  // waiting list was emptied by the first.
  void Finish(bool ok, T value = T{}, std::string message = {}) {
    finished = true;
    success = ok;
    result = std::move(value);
    error = std::move(message);
    // The list is taken out of the member before the walk, so a callback that calls Finish again
    // finds nothing left to run twice. One that subscribes again from inside is called at once,
    // because finished is already true, and the walked list does not change.
    for (auto& callback : std::exchange(callbacks, {})) callback(*this);
  }
  bool finished = false, success = false;
  std::string error;
  T result{};
  int retries = 0;
  std::vector<Callback> callbacks;
};

// The result type for tasks that only succeed or fail. It has to be default constructible, since
// ManualTask starts with an empty result and Finish fills in T{} when no value is given.
struct None {};

// Pass std::nullopt as the currency to get a product whose store reported none; leaving the
// argument out gives "USD".
inline std::shared_ptr<ostrel::Product> MakeProduct(std::string id,
                                                    std::optional<std::string> currency = "USD") {
  auto product = std::make_shared<ostrel::Product>();
  product->identifier = std::move(id);
  product->currency = std::move(currency);
  // The price text and the number agree with each other but do not follow the currency: a product
  // made with "EUR" still reads "$0.99".
  product->localPrice = "$0.99";
  product->price = 0.99F;
  return product;
}

// The store as the controller calls it: every call recorded, every task held for the test to finish.
class FakeStore final : public ostrel::IInAppPurchaseManager {
 public:
  // Finishing a task from inits does not change this flag. A test that plays a store starting up
  // sets inited itself, along with ending the task.
  bool Inited() override { return inited; }
  bool PurchaseInProgress() const override { return false; }
  // This overload gives back no task and leaves no trace in inits; only the one that takes a flow
  // scheme does.
  std::shared_ptr<ostrel::ITask> Init(const std::string&, ostrel::IPurchaseListener*, const std::string&,
                                      const std::string&, const std::string&) override {
    return nullptr;
  }
  void SetParam(const std::string& key, const std::string& value) override {
    params.emplace_back(key, value);
  }
  // Each call gets a task of its own, so a repeated start shows as a second element in inits. The
  // listener is not kept, so the store never reports a purchase by itself: the test has to hand
  // the outcome to the listener.
  std::shared_ptr<ostrel::ITask> Init(const std::string&, ostrel::InAppFlowScheme, ostrel::IPurchaseListener*,
                                      const std::string&, const std::string&, const std::string&) override {
    inits.push_back(std::make_shared<ManualTask<None>>());
    return inits.back();
  }
  std::shared_ptr<ostrel::ITaskOf<ostrel::StringMap>> BeginPurchase(const ostrel::ProductPtr&,
                                                                    const generic::Json&) override {
    return nullptr;
  }
  // The argument is not recorded. A test tells several checks apart by their order in checks.
  std::shared_ptr<ostrel::ITaskOf<std::string>> CheckPurchase(const std::string&) override {
    checks.push_back(std::make_shared<ManualTask<std::string>>());
    return checks.back();
  }
  // Reads the list as it stands at the call. Finishing a task from lists does not fill products,
  // so a test that wants both views to agree sets both.
  ostrel::ProductList GetProducts() override { return products; }
  std::shared_ptr<ostrel::ITaskOf<ostrel::ProductList>> GetProductList(const std::string& platform,
                                                                       const std::string&,
                                                                       const std::string&) override {
    // The platform and the task are added together, so listRequests[i] names the platform that
    // lists[i] was asked for.
    listRequests.push_back(platform);
    lists.push_back(std::make_shared<ManualTask<ostrel::ProductList>>());
    return lists.back();
  }
  // Gives the first product with this identifier, or null when there is none. With the fixture's
  // stock "cash_300" is found and "gone" is not, though the bank has a lot for each.
  ostrel::ProductPtr GetProductById(const std::string& id) override {
    for (const auto& product : products)
      if (product->Identifier() == id) return product;
    return nullptr;
  }
  ostrel::ProductList GetPurchasedNonConsumables() override { return {}; }
  // Only the product is recorded, and the null result means there is no task to finish. Success,
  // failure or cancelling has to come through the purchase listener.
  std::shared_ptr<ostrel::ITask> MakePurchase(const ostrel::ProductPtr& product,
                                              const generic::Json&) override {
    bought.push_back(product);
    return nullptr;
  }
  // Keeps the product with the provider chosen for it; the other texts are dropped, so a test
  // cannot check them here.
  std::shared_ptr<ostrel::ITask> PurchaseWebView(const ostrel::ProductPtr& product,
                                                 const std::string& provider, const std::string&,
                                                 const std::string&, const std::string&) override {
    webViews.emplace_back(product, provider);
    return nullptr;
  }
  void RestorePurchases() override { ++restores; }
  // The purchase and its task are added together, so finished[i] belongs to finishes[i]. An
  // element in finished means the controller asked to close the purchase, not that the store has
  // agreed: that comes when the test ends the task.
  std::shared_ptr<ostrel::ITask> FinishPurchase(const ostrel::PurchasePtr& purchase) override {
    finished.push_back(purchase);
    finishes.push_back(std::make_shared<ManualTask<None>>());
    return finishes.back();
  }
  std::string Platform() const override { return "standalone"; }
  void ProcessPendingPurchases() override { ++pendingChecks; }
  std::string GetCountry() override { return {}; }

  bool inited = true;
  ostrel::ProductList products;
  std::vector<std::pair<std::string, std::string>> params;
  // The tasks are shared: the test and the code under test hold the same object, so Finish called
  // here reaches the callbacks the controller left on it.
  std::vector<std::shared_ptr<ManualTask<None>>> inits, finishes;
  std::vector<std::shared_ptr<ManualTask<std::string>>> checks;
  std::vector<std::shared_ptr<ManualTask<ostrel::ProductList>>> lists;
  std::vector<std::string> listRequests;
  std::vector<ostrel::ProductPtr> bought;
  std::vector<std::pair<ostrel::ProductPtr, std::string>> webViews;
  std::vector<ostrel::PurchasePtr> finished;
  int restores = 0, pendingChecks = 0;
};

// Texts are their keys.
struct Keys final : localization::ILocalization {
  std::string Get(std::string_view key) const override { return std::string(key); }
  // Every key counts as present, so code that falls back when a text is missing takes the branch
  // where the text exists.
  bool HasKey(std::string_view) const override { return true; }
  std::string Language() const override { return "en"; }
  // The arguments are dropped. A test compares the key alone and cannot see here which values were
  // to be put into the text.
  std::string Format(std::string_view key, const std::vector<std::string>&) const override {
    return std::string(key);
  }
  // Only the first key survives: {"a", "b"} gives "a", without the separator. An empty list gives
  // an empty text instead of reading front() of nothing.
  std::string Join(const std::vector<std::string>& keys, std::string_view) const override {
    return keys.empty() ? "" : keys.front();
  }
};

// The bank's lots, held in the order they were added. Lookups by id and by product walk the same
// list, so a lot added in the middle of a test is found at once; lookups by type and for VIP
// accounts find nothing.
struct Lots final : config::IBankConfig {
  std::shared_ptr<const config::VipAccountEntry> GetVipAccountEntry(int32_t) const override {
    return nullptr;
  }
  // An unknown id gives null, and HasEntry rests on that same answer, so the two cannot disagree.
  std::shared_ptr<const config::BankEntry> GetEntry(int32_t id) const override {
    for (const auto& entry : entries)
      if (entry->ID() == id) return entry;
    return nullptr;
  }
  std::shared_ptr<const config::BankEntry> FindEntryByProductID(const std::string& product) const override {
    for (const auto& entry : entries)
      if (entry->ProductID() == product) return entry;
    return nullptr;
  }
  std::shared_ptr<const config::BankEntry> FindEntryByType(config::BankItemType) const override {
    return nullptr;
  }
  const std::vector<std::shared_ptr<const config::BankEntry>>& Entries() const override { return entries; }
  // Stays empty even when lots were added; code that needs them has to go through Entries or one
  // of the lookups.
  std::vector<std::shared_ptr<const config::BankEntry>> Products() const override { return {}; }
  bool HasEntry(int32_t id) const override { return GetEntry(id) != nullptr; }
  // The entry is filled while it can still be changed and is then stored as a pointer to const.
  // Only the id and the product are set, the rest keep their defaults. A repeated id is not
  // refused: both entries stay in the list and lookups by id give the earlier one.
  void Add(int32_t id, std::string product) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = id;
    entry->Product = std::move(product);
    entries.push_back(entry);
  }
  std::vector<std::shared_ptr<const config::BankEntry>> entries;
};

// A session that has already started, so code that waits for the start goes straight on. Its start
// routine ends at once and never calls the error handler.
struct Session final : net::ICommonSessionController {
  generic::DateTime SessionStartTime() const override { return {}; }
  bool IsFirstSession() const override { return false; }
  bool IsFirstProfile() const override { return false; }
  std::int32_t Seed() const override { return 0; }
  bool SessionStarted() const override { return true; }
  generic::Steps StartSessionRoutine(bool, ErrorHandler) override { co_return; }
  // Updates are kept whole and in order, not merged, so a test can check each one and how many
  // there were.
  void UpdateSessionData(generic::Json data) override { updates.push_back(std::move(data)); }
  std::vector<generic::Json> updates;
};

// The connection is just a flag, and changing it raises no event. A test that needs the controller
// to hear of a lost connection also has to send that through a notifier.
struct Online final : net::IOnlineController {
  bool Connected() const override { return connected; }
  void Connect() override { connected = true; }
  void Disconnect() override { connected = false; }
  std::int32_t SessionsCounter() const override { return 1; }
  bool connected = true;
};

// A web shop that reports itself ready but offers no providers or payment methods. A purchase sent
// to it is swallowed: its listener is not called, so no result follows.
struct Web final : model::IWebController {
  bool Initialized() const override { return true; }
  std::vector<std::pair<std::string, std::string>> ProviderData() const override { return {}; }
  std::vector<std::string> GetPaymentMethods() const override { return {}; }
  void SetupPayment(PaymentType) override {}
  void Purchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  bool IsPurchasing() const override { return false; }
  void StopPurchase() override {}
  void SubmitStats(const std::string&, std::int32_t) override {}
  std::vector<std::string> GetProviders() const override { return {}; }
  // Ends at once without calling the callback, not even with an empty result. Code that waits for
  // the routine goes on; code that waits for the callback does not.
  generic::Steps LinkRoutine(std::int32_t,
                             std::function<void(std::optional<model::WebProviderData>)>) override {
    co_return;
  }
  void ShowLoginWindow() override {}
  // Gives a reference to the member, so a caller that keeps it sees the text change at the next
  // SetDiagnostics. Copy it to compare before and after.
  const std::string& Diagnostics() const override { return diagnostics; }
  void SetDiagnostics(std::string text) override { diagnostics = std::move(text); }
  std::string diagnostics;
};

// Reports itself as not initialized, so code that asks first leaves this path alone. The ticket
// routine ends without calling its callback, and a listener given to it hears nothing.
struct Steam final : model::ISteamController {
  bool Initialized() const override { return false; }
  std::uint64_t UserID() const override { return 0; }
  bool IsOverlayEnabled() const override { return false; }
  generic::Steps RequestAuthTicket(std::function<void(std::optional<model::SessionTicket>)>) override {
    co_return;
  }
  void CancelAuthTicket(const model::SessionTicket&) override {}
  std::string UserLanguage() const override { return {}; }
  void ListenPurchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  void StopListenPurchases() override {}
};

// The popups queued, by their texts.
struct Popups final : ui::IPopupManager {
  // Stays false even after Enqueue: queued popups are recorded and never count as open.
  bool AnyPopupVisible() const override { return false; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  // The callback parameter is dropped and never runs, so nothing that hangs on it happens in these
  // tests.
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()>,
               bool force) override {
    // The cast gives null for popups of another kind, so texts holds message popups only, while
    // forced and shown grow on every call. After a loot popup and then a message, shown has two
    // elements and texts one: forced[i] matches shown[i], but texts[i] need not.
    if (auto* message = dynamic_cast<ui::MessagePopupArgs*>(args.get())) texts.push_back(message->Text);
    forced.push_back(force);
    shown.emplace_back(type, args);
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  std::vector<std::string> texts;
  std::vector<bool> forced;
  std::vector<std::pair<std::type_index, std::shared_ptr<ui::PopupArgs>>> shown;
};

// What the bank hears of purchases, in order, as short texts.
struct BankLog : generic::Tracked {
  // The closures capture this and name the log as their owner, so the object has to stay at its
  // address while subscribed. Build it in place from the notifier, and do not copy or move it.
  explicit BankLog(framework::Notifier<model::IBankEvent>& bank) {
    bank.Subscribe<BankEvents::InAppsInitialized>(
        BankEvents::InAppsInitialized::Handler::Closure(this, [this](const auto& prices) {
          // A list with one price for "cash_300" gives "prices cash_300", and an empty list gives
          // just "prices". The store's answer is thus logged even when it priced nothing.
          std::string line = "prices";
          for (const auto& price : prices) line += " " + price->Id;
          lines.push_back(line);
        }));
    bank.Subscribe<BankEvents::InAppPurchaseAborted>(BankEvents::InAppPurchaseAborted::Handler::Closure(
        this, [this](const BankEvents::Entry&, const BankEvents::Product&, const std::string& why) {
          lines.push_back("aborted " + why);
        }));
    bank.Subscribe<BankEvents::InAppPurchaseLaunched>(BankEvents::InAppPurchaseLaunched::Handler::Closure(
        this, [this](const BankEvents::Entry&, const BankEvents::Product&, const std::string& how) {
          lines.push_back("launched " + how);
        }));
    bank.Subscribe<BankEvents::InAppPurchaseCancelled>(BankEvents::InAppPurchaseCancelled::Handler::Closure(
        this,
        [this](const BankEvents::Product&, const std::string& why) { lines.push_back("cancelled " + why); }));
    bank.Subscribe<BankEvents::InAppPurchaseFailed>(BankEvents::InAppPurchaseFailed::Handler::Closure(
        this,
        [this](const BankEvents::Product&, const std::string& why) { lines.push_back("failed " + why); }));
    bank.Subscribe<BankEvents::InAppPurchaseBrokeFinished>(
        BankEvents::InAppPurchaseBrokeFinished::Handler::Closure(
            this, [this](const BankEvents::Product&, const BankEvents::Purchase&, const std::string& why) {
              lines.push_back("broke " + why);
            }));
    bank.Subscribe<BankEvents::InAppBankItemPurchased>(BankEvents::InAppBankItemPurchased::Handler::Closure(
        this, [this](const BankEvents::Product& product, const BankEvents::Purchase&) {
          lines.push_back("purchased " + product->Identifier());
        }));
    // The lot number comes first and "alternate" is added only when the last flag is set, as in
    // "message 8 some_key alternate". The middle flag is not written, so a test cannot check it
    // through this log.
    bank.Subscribe<BankEvents::InAppMessageEvent>(BankEvents::InAppMessageEvent::Handler::Closure(
        this, [this](std::int32_t lot, const std::tuple<std::string, bool, bool>& message) {
          lines.push_back("message " + std::to_string(lot) + " " + std::get<0>(message) +
                          (std::get<2>(message) ? " alternate" : ""));
        }));
    // The space after true or false is there even when the message is empty, so an expected line
    // has to end with it.
    bank.Subscribe<BankEvents::InAppRestoreStatus>(
        BankEvents::InAppRestoreStatus::Handler::Closure(this, [this](bool ok, const std::string& message) {
          lines.push_back(std::string("restore ") + (ok ? "true " : "false ") + message);
        }));
  }
  std::vector<std::string> lines;
};

// Only the lots' information, from the lots themselves.
struct Infos final : model::IBankHelper {
  // Keeps a reference, not a copy: lots added later are seen here too, and the Lots object has to
  // outlive this one.
  explicit Infos(const Lots& lots) : lots(lots) {}
  bool BuyButtonIsActive(std::int32_t) const override { return true; }
  bool CheckRestrictions(std::int32_t) const override { return true; }
  bool IsAlreadyBought(std::int32_t) const override { return false; }
  bool IsValidPurchase(const config::BankEntry&) const override { return true; }
  bool ShouldAppearInBank(const config::BankEntry&) const override { return true; }
  bool ShouldBeRestored(std::int32_t, bool) const override { return false; }
  // The amount is whatever the test put in gold, the same for every entry. The second argument is
  // left as it was.
  generic::Quad GetGoldValueForPurchase(const config::BankEntry&, generic::Quad&) const override {
    return gold;
  }
  generic::Quad GetGoldValueForOffer(const config::OfferEntry&, generic::Quad&) const override { return {}; }
  generic::Quad GetGoldValueForReward(std::int64_t) const override { return {}; }
  // Builds a new object on each call, so two infos for one lot are different pointers; compare
  // their contents.
  ItemInfo GetItemInfo(const Entry& entry) override { return std::make_shared<config::BankItemInfo>(entry); }
  // An unknown id gives null, checked before an info is built around the entry.
  ItemInfo GetItemInfo(std::int32_t id) override {
    auto entry = lots.GetEntry(id);
    return entry ? GetItemInfo(entry) : nullptr;
  }
  const std::vector<Entry>& GetAllInitedEntries() const override { return lots.entries; }
  std::vector<ItemInfo> GetBankItemInfos() override { return {}; }
  Entry GetHeroVoidShardsEntry(std::int32_t) const override { return nullptr; }
  std::vector<Entry> GetEntriesWithHeroes() const override { return {}; }
  std::vector<ItemInfo> GetBottlesItemInfos() override { return {}; }
  std::vector<ItemInfo> GetVoidItemInfos() override { return {}; }
  bool CanPurchaseVoids() const override { return true; }
  bool CanPurchaseBottles() const override { return true; }
  void UpdateInitedBankEntries(const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>&) override {}
  const Lots& lots;
  generic::Quad gold;
};

// The purchase controller over the stand-ins, on a routine clock moved by hand.
class Purchases : public ::testing::Test {
 protected:
  // The clock is set before anything that may run a routine, and Drain comes last, so purchases
  // left by an earlier test are not handed to this one.
  void SetUp() override {
    generic::SetRoutineClock(&clock);
    lots.Add(8, "cash_300");
    lots.Add(9, "");
    // A lot whose product the store does not have: GetEntry(10) succeeds while
    // GetProductById("gone") gives null.
    lots.Add(10, "gone");
    store.products = {MakeProduct("cash_300")};
    Drain();
  }
  // Routines stop before the clock is taken away. The clock pointer is shared by the whole process
  // and the clock dies with the fixture, so leaving it set would leave a dangling pointer for the
  // next test.
  void TearDown() override {
    runner.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  // Hands out whatever an earlier test left queued on the process's listener.
  void Drain() {
    // A runner of its own keeps the listener's routine out of the fixture's runner. The loop stops
    // when nothing is pending or after 20 steps, so a queue that does not empty cannot hang the
    // test.
    generic::RoutineRunner drain;
    drain.StartRoutine(InAppController::Listener().Process());
    for (int i = 0; i < 20 && InAppController::Listener().Pending() > 0; ++i) drain.Step();
    drain.StopAll();
  }
  void Frames(double seconds, double frame = 0.25) {
    // Frames(1) makes four steps of 0.25, and a part of a frame counts as a whole one: 0.6 seconds
    // makes three. The small slack absorbs rounding: ten additions of 0.1 come to just under 1,
    // which would otherwise add an eleventh step.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      // Time moves before the step, so routines resumed in this frame already see the new time.
      clock.Advance(frame);
      runner.Step();
    }
  }
  // Wires the controller and starts it, so anything the start should see, such as store.inited,
  // has to be set before this call. Each call runs OnInjected again on the same object: take the
  // reference once per test.
  InAppController& Controller() {
    controller.BankNotifier = &bank;
    controller.NetworkingNotifier = &networking;
    controller.GlobalNotifier = &global;
    controller.BankConfig = &lots;
    controller.UserProfile = &user;
    controller.PlayerProfile = &player;
    controller.RoutineExecutor = &runner;
    controller.RequestController = &requests;
    controller.Localization = &keys;
    controller.CommonSessionController = &session;
    controller.Spinner = &spinner;
    controller.WebController = &web;
    controller.SteamController = &steam;
    controller.OnlineController = &online;
    controller.NetworkingParams = &params;
    controller.Store = &store;
    controller.PlatformOverride = engine::Platform::GPlay;
    controller.OnInjected();
    return controller;
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner runner;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IGlobalEvent> global;
  // Needs bank to exist already. Members are built in the order they are declared, so this line
  // must stay below the notifier.
  BankLog log{bank};
  Lots lots;
  model::UserProfile user;
  model::PlayerProfile player;
  features::testing::FakeRequests requests;
  Keys keys;
  Session session;
  ui::testing::FakeSpinner spinner;
  Web web;
  Steam steam;
  Online online;
  model::NetworkingParams params;
  FakeStore store;
  InAppController controller;
};

}  // namespace orvik::features::bank::testing

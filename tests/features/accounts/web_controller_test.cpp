/*
 * Plays a web portal session without a browser: a fixture wires real notifiers, localization and
 * portal to the controller, a fake page answers for the host, and a hand-moved clock steps the
 * routines. A purchase goes from the controller through the BeginPurchase hook to a task the test
 * finishes, then to the page, whose status comes back through the receiver node found in the
 * world. The portal has to be initialized before purchases or statistics are accepted. Provider
 * name, platform and routine clock are process-wide state, so the fixture sets them up and puts
 * them back around each test.
 */
#include "features/accounts/web_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "engine/split/platform_split.h"
#include "features/accounts/web_callback_receiver.h"
#include "features/accounts/web_page.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "localization/locale_provider.h"
#include "localization/localization.h"
#include "model/events/global_events.h"
#include "model/networking/networking_params.h"
#include "model/players/user_profile.h"
#include "net/session/common_session_controller.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/support/temp_folder.h"

namespace orvik::features::accounts {
namespace {

using Data = model::WebProviderData;

// The hosting page as a test plays it: it remembers what the game asked of it and answers through
// the receiver it finds by name, as a real page does.
class FakePage final : public IWebPage {
 public:
  explicit FakePage(platform::World& world) : _world(world) {}
  void ExitFullScreen() override { ++fullScreenExits; }
  // Keeps the optional as it came, so a test can tell a missing payment map from an empty one.
  void OpenPayment(const std::string& productId, const std::optional<ostrel::StringMap>& payment) override {
    payments.emplace_back(productId, payment);
  }
  // Looks the node up at each call instead of caching it, so the result follows the world: null
  // while no node bears the name, and comparing two calls tells whether the receiver was replaced.
  WebCallbackReceiver* Receiver() const {
    platform::Node* node = _world.FindByName(WebCallbackReceiver::Name);
    return node ? node->GetComponent<WebCallbackReceiver>() : nullptr;
  }
  // The receiver is dereferenced without a check, here and in Paid, so the portal must have been
  // initialized in this world first.
  void SignedIn(std::optional<std::string> json) const { Receiver()->OnSocialLoggedIn(json); }
  void Paid(std::optional<std::string> status) const { Receiver()->OnPurchased(status); }

  int fullScreenExits = 0;
  std::vector<std::pair<std::string, std::optional<ostrel::StringMap>>> payments;

 private:
  platform::World& _world;
};

// Turns purchase callbacks into short lines, so that one vector comparison checks their order,
// number and content. The restore callbacks are empty and leave no trace.
struct Heard final : ostrel::IPurchaseListener {
  void OnPurchaseCancelled(const ostrel::ProductPtr&) override { lines.emplace_back("cancelled"); }
  void OnPurchaseFailed(const ostrel::ProductPtr& product, std::optional<std::string> externalId,
                        const std::string& message, ostrel::FailedPurchaseResolution resolution) override {
    // A null product is written as "-" and a missing external id as "none", so a line is formed
    // whatever the failure carries. Order ord-5 failing gives "failed bottles_small [ord-5] Status
    // is Error (unknown)"; the suffix makes the comparison cover the resolution too.
    lines.push_back("failed " + (product ? product->Identifier() : "-") + " [" + externalId.value_or("none") +
                    "] " + message +
                    (resolution == ostrel::FailedPurchaseResolution::Unknown ? " (unknown)" : ""));
  }
  void OnPurchaseValidationFailed(const ostrel::ProductPtr&) override { lines.emplace_back("invalid"); }
  void OnPurchaseSucceeded(const ostrel::ProductPtr& product, const ostrel::PurchasePtr& purchase) override {
    // Unlike the failure line, this reads the product without a null check, so a success has to
    // carry one.
    lines.push_back("bought " + product->Identifier());
    bought = purchase;
  }
  void OnPurchaseRestored(const ostrel::ProductPtr&, const ostrel::PurchasePtr&) override {}
  void OnRestoreFinishedSuccessfully() override {}
  void OnRestoreFailed(const std::string&) override {}
  std::vector<std::string> lines;
  ostrel::PurchasePtr bought;
};

// Owns what the controller points to. Those members are declared before the controller and so are
// destroyed after it; the page likewise follows the world it holds a reference to.
class WebControllerTest : public ::testing::Test {
 protected:
  WebControllerTest() {
    // Routines take their time from this clock, so Run decides when a wait ends and no test
    // sleeps.
    generic::SetRoutineClock(&clock);
    engine::SplitBase::SetPlatform(engine::Platform::Web);
    world.CreateScene("Web");
    preferences.SetString(std::string(localization::Localization::LocalizationLanguageKey), "english");
    user.SetNickname("Delver");
    // The purchase test expects this session id and the nickname above in the custom parameters.
    params.OnSessionStarted("session-7");
    controller.GlobalNotifier = &global;
    controller.UserProfile = &user;
    controller.RoutineExecutor = &executor;
    controller.Localization = &texts;
    controller.NetworkingParams = &params;
    // Stands in for the backend: it records the custom parameters as JSON and returns the begun
    // task, still unfinished, so the test decides when and how the begin ends. The member is read
    // at call time, so a test may put in a new task before the next purchase.
    controller.BeginPurchase = [this](const ostrel::ProductPtr&, const generic::Json& custom) {
      customParams.push_back(generic::WriteJson(custom));
      return begun;
    };
    // The pointers and the hook are in place before this call. The portal gets its page but is not
    // initialized here, which lets a test look at the state before setup.
    controller.OnInjected();
    portal.SetPage(&page);
  }
  // Initializing the portal writes the provider name, platform id and web platform to static
  // storage; without these resets the next test in the process would start with them. The
  // controller is disposed while the routine clock is still set.
  ~WebControllerTest() override {
    controller.OnDispose();
    net::CommonDataProfile::WebProviderName().reset();
    net::CommonDataProfile::WebPlatformId().reset();
    engine::SplitBase::SetWebPlatform(engine::WebPlatform::Undefined);
    engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
    generic::SetRoutineClock(nullptr);
  }
  // Moves the clock before stepping the executor, so routines see the new time. Run(0.5) makes two
  // steps and Run(1) four; 0.25 is exact in binary, so the count does not drift. Other durations
  // round up: Run(0.3) also makes two steps.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      clock.Advance(0.25);
      executor.Step();
    }
  }
  // The purchase test finds this price and currency again in the settled purchase.
  static std::shared_ptr<ostrel::Product> Product() {
    auto product = std::make_shared<ostrel::Product>();
    product->identifier = "bottles_small";
    product->currency = "EUR";
    product->price = 1.99F;
    return product;
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  platform::World world;
  platform::testing::TempFolder temp;
  // The file lies in a temporary folder, so tests leave the user's own preferences alone; temp is
  // declared first and outlives this member.
  platform::Preferences preferences{temp.Path() / "prefs.txt"};
  localization::Localization texts{preferences, "English"};
  framework::Notifier<model::IGlobalEvent> global;
  model::UserProfile user;
  model::NetworkingParams params;
  WebPortal portal;
  FakePage page{world};
  WebController controller{portal};
  std::shared_ptr<ostrel::AsyncTask<ostrel::StringMap>> begun =
      std::make_shared<ostrel::AsyncTask<ostrel::StringMap>>();
  std::vector<std::string> customParams;
  Heard heard;
};

// Initializes the portal three times, with a first account, the same one and another, to show that
// the account id decides whether setup runs again.
TEST_F(WebControllerTest, SettingUpTheStandAlonePortalNamesItOnceForEachAccount) {
  EXPECT_FALSE(controller.Initialized());
  EXPECT_EQ(portal.ProviderData(), std::nullopt);
  controller.SubmitStats("MonstersKilled", 3);
  EXPECT_TRUE(controller.Stats().empty()) << "nothing is kept before the portal is set up";
  // The refusal comes within the call itself: the listener's line is checked without a step of the
  // executor.
  controller.Purchase(Product(), &heard);
  EXPECT_EQ(
      heard.lines,
      (std::vector<std::string>{"failed bottles_small [none] Web controller is not initialized! (unknown)"}));

  portal.Initialize(world, "0b1c");
  ASSERT_TRUE(controller.Initialized());
  WebCallbackReceiver* receiver = page.Receiver();
  ASSERT_NE(receiver, nullptr) << "the page finds the receiver by its name";
  EXPECT_EQ(portal.Receiver(), receiver);
  EXPECT_EQ(controller.ProviderData(), (Data{{"provider_name", "standalone"}}));
  EXPECT_EQ(net::CommonDataProfile::WebProviderName(), "standalone");
  EXPECT_EQ(net::CommonDataProfile::WebPlatformId(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(engine::SplitBase::CurrentWebPlatform(), engine::WebPlatform::Standalone);

  // A marker over the provider name: setup writes "standalone" there, so the marker's survival
  // shows that setup was skipped and its loss that it ran.
  net::CommonDataProfile::SetWebProvider("changed");
  portal.Initialize(world, "0b1c");
  EXPECT_EQ(net::CommonDataProfile::WebProviderName(), "changed") << "the same account again changes nothing";
  portal.Initialize(world, "7d2e");
  EXPECT_EQ(net::CommonDataProfile::WebProviderName(), "standalone") << "another account sets it up again";
  EXPECT_EQ(page.Receiver(), receiver) << "with the same receiver";
  EXPECT_EQ(controller.ProviderData(), (Data{{"provider_name", "standalone"}}));

  // Vectors compare element by element, so the order of both lists is fixed here as well as their
  // content.
  EXPECT_EQ(controller.GetProviders(), (std::vector<std::string>{"apple_id", "facebook", "standalone"}));
  EXPECT_EQ(controller.GetPaymentMethods(), (std::vector<std::string>{"xsolla", "robokassa"}));
}

// Follows one purchase through its two waits, first for the backend's begin and then for the
// page's status.
TEST_F(WebControllerTest, APurchaseIsSettledByThePagesStatus) {
  portal.Initialize(world, "0b1c");
  controller.Purchase(Product(), &heard);
  ASSERT_TRUE(controller.IsPurchasing());
  // Full screen is left during the Purchase call, before there is a payment to show.
  EXPECT_EQ(page.fullScreenExits, 1);
  ASSERT_EQ(customParams.size(), 1U);
  // The detected language is asked of the shared provider rather than written out, so the test
  // does not depend on its value. The comparison is textual, so the order of the keys counts.
  EXPECT_EQ(customParams[0], R"({"session_id":"session-7","user_name":"Delver","detected_lang":")" +
                                 localization::LocaleProvider::Shared().GetLocale() + R"(","locale":"en"})");
  // The second purchase is refused at once but does not disturb the first, which the steps below
  // still bring to its end.
  controller.Purchase(Product(), &heard);
  EXPECT_EQ(heard.lines,
            (std::vector<std::string>{"failed bottles_small [none] Purchasing already launched! (unknown)"}));
  heard.lines.clear();

  Run(1);
  EXPECT_TRUE(page.payments.empty()) << "the page hears of the payment once the backend has begun it";
  begun->FinishSuccessfully({{"token", "t-1"}});
  Run(0.5);
  ASSERT_EQ(page.payments.size(), 1U);
  EXPECT_EQ(page.payments[0].first, "bottles_small");
  EXPECT_EQ(page.payments[0].second, (ostrel::StringMap{{"token", "t-1"}}));
  Run(3);
  EXPECT_TRUE(controller.IsPurchasing()) << "it waits for the page, however long it takes";
  EXPECT_TRUE(heard.lines.empty());

  // Capitals here and lower case in the tests below: both spellings have to count as success.
  page.Paid("SUCCESS");
  Run(0.5);
  EXPECT_FALSE(controller.IsPurchasing());
  ASSERT_EQ(heard.lines, (std::vector<std::string>{"bought bottles_small"}));
  EXPECT_EQ(heard.bought->ProductId(), "bottles_small");
  EXPECT_FLOAT_EQ(heard.bought->Price(), 1.99F);
  EXPECT_EQ(heard.bought->Currency(), "EUR");
  EXPECT_FALSE(heard.bought->Pending());
}

// The page's status alone decides between success and failure, while the backend's begin supplies
// the order id in the brackets. "paid" is not a known status and reads as Undefined, as does a
// missing one.
TEST_F(WebControllerTest, APurchaseFailsWithThePagesStatusAndTheBackendsOrder) {
  portal.Initialize(world, "0b1c");
  struct Case {
    // No value makes the backend refuse the begin; an empty map lets it succeed without an order
    // id.
    std::optional<ostrel::StringMap> begun;
    std::optional<std::string> status;
    std::string heard;
  };
  const std::vector<Case> cases = {
      {ostrel::StringMap{{"external_id", "ord-5"}}, "error",
       "failed bottles_small [ord-5] Status is Error (unknown)"},
      {ostrel::StringMap{{"external_id", "ord-6"}}, "paid",
       "failed bottles_small [ord-6] Status is Undefined (unknown)"},
      {ostrel::StringMap{}, std::nullopt, "failed bottles_small [none] Status is Undefined (unknown)"},
      {std::nullopt, "success",
       "bought bottles_small"},  // a begin the backend failed still waits for the page
  };
  for (const Case& c : cases) {
    heard.lines.clear();
    // Replaced before Purchase, because the hook hands out whatever task the member holds at that
    // moment.
    begun = std::make_shared<ostrel::AsyncTask<ostrel::StringMap>>();
    controller.Purchase(Product(), &heard);
    if (c.begun)
      begun->FinishSuccessfully(*c.begun);
    else
      begun->FinishUnsuccessfully("backend refused");
    Run(0.5);
    page.Paid(c.status);
    Run(0.5);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{c.heard})) << c.status.value_or("(none)");
    // A row that left the purchase open would make the next one fail as already launched.
    EXPECT_FALSE(controller.IsPurchasing());
  }
}

// The stop falls after the begin and before the page's answer, when a status can still arrive for
// a purchase nobody is waiting for.
TEST_F(WebControllerTest, AStoppedPurchaseIsNeverAnswered) {
  portal.Initialize(world, "0b1c");
  controller.Purchase(Product(), &heard);
  begun->FinishSuccessfully({});
  Run(0.5);
  controller.StopPurchase();
  EXPECT_FALSE(controller.IsPurchasing());
  page.Paid("success");
  Run(1);
  EXPECT_TRUE(heard.lines.empty());
  controller.Purchase(Product(), &heard);
  EXPECT_TRUE(controller.IsPurchasing()) << "another purchase may begin";
}

// The first link has its answer at 2 seconds, is still silent at 2.5 and reports by 5.5. The
// second gets no answer, is silent at 4.5 and reports an empty result by 5.5.
TEST_F(WebControllerTest, TheLinkTakesThePagesAnswerOrNoneAfterFiveSeconds) {
  portal.Initialize(world, "0b1c");
  std::vector<std::optional<Data>> linked;
  // Storing the optional itself keeps "called with nothing" apart from "not called": the size
  // tells how often the callback ran, the value what it received.
  auto keep = [&](std::optional<Data> data) { linked.push_back(std::move(data)); };
  executor.StartRoutine(controller.LinkRoutine(0, keep));
  Run(2);
  page.SignedIn(R"({"status":"success","provider_data":{"provider_name":"portal","id":5}})");
  Run(0.5);
  EXPECT_TRUE(linked.empty()) << "the answer is taken when the wait is over";
  Run(3);
  ASSERT_EQ(linked.size(), 1U);
  // The page sends the id as a JSON number, but provider data hold strings, so 5 arrives as "5".
  EXPECT_EQ(linked[0], (Data{{"provider_name", "portal"}, {"id", "5"}}));

  // Linking again must not pick up the first link's answer, which the empty result below confirms.
  executor.StartRoutine(controller.LinkRoutine(0, keep));
  Run(4.5);
  EXPECT_EQ(linked.size(), 1U);
  Run(1);
  ASSERT_EQ(linked.size(), 2U);
  EXPECT_EQ(linked[1], std::nullopt) << "a page that never answers gives no identity";
  page.SignedIn(R"({"status":"success","provider_data":{"id":"late"}})");
  Run(1);
  EXPECT_EQ(linked.size(), 2U) << "a late answer reaches no one";
}

// One name has one entry: 3, 3 and 4 submitted as MonstersKilled leave a single 4.
TEST_F(WebControllerTest, AStatisticIsKeptByNameUntilTheGameStops) {
  portal.Initialize(world, "0b1c");
  controller.SubmitStats("MonstersKilled", 3);
  controller.SubmitStats("MonstersKilled", 3);
  controller.SubmitStats("MonstersKilled", 4);
  controller.SubmitStats("initialized", 1);
  EXPECT_EQ(controller.Stats(),
            (std::map<std::string, std::int32_t>{{"MonstersKilled", 4}, {"initialized", 1}}));
  // The stop travels through the global notifier, so this also covers the controller's
  // subscription.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(controller.Stats().empty());
}

}  // namespace
}  // namespace orvik::features::accounts

/*
 * Follows one real-money purchase from launch to its single answer. Launch creates a
 * BankInAppHelper from a container of fakes; the helper flushes progress, then asks the store
 * controller to buy, and then waits for an event on the bank notifier. Tests play the store by
 * sending these events and move the helper's routine on with Step, frame by frame. What comes out
 * is gathered in three lists: status texts, issued lots and the results given to the callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/bank/bank_item_info.h"
#include "config/loot/loot_base.h"
#include "features/bank/bank_in_app_helper.h"
#include "features/bank/purchase_fakes.h"
#include "framework/container/container.h"
#include "model/bank/bank_helper.h"
#include "model/bank/in_app_controller.h"
#include "net/sync/validation_controller.h"

namespace orvik::features::bank {
namespace {

using model::BankEvents;
using namespace bank::testing;

// Records the request and does nothing more. No purchase event follows by itself, so the helper
// keeps waiting until the test sends one.
struct FakeInApps final : model::IInAppController {
  bool OnTransaction() const override { return false; }
  void Initialize() override {}
  void PurchaseBankItem(std::int32_t id, bool alt) override { bought.emplace_back(id, alt); }
  std::vector<std::pair<std::int32_t, bool>> bought;
};

// The progress sync: connected or not, and a flush that answers as told after a frame.
struct FakeSync final : net::IValidationController {
  bool TooManyEvents() const override { return false; }
  generic::DateTime LastFlushTime() const override { return {}; }
  generic::DateTime LastStateTime() const override { return {}; }
  bool InFlushing() const override { return false; }
  bool Connected() const override { return connected; }
  void ClearEvents(const std::string&) override {}
  generic::Steps Flush(bool addSaveEvent, ResultHandler result, bool) override {
    // Counts the flushes that asked for a save event, so a test can tell that progress was saved
    // before the purchase.
    saveEvents += addSaveEvent ? 1 : 0;
    // Holds the answer back for a frame. That gives the test a moment between Launch and the first
    // Step in which the flush is still under way and the spinner can be checked.
    co_yield generic::NextFrame();
    // Read after the frame has passed, so a connection lost during the flush makes it fail even
    // when flushOk is set.
    result(flushOk && connected);
  }
  void FlushImmediately(bool) override {}
  const net::ValidationEvent* AddSaveEvent(bool) override { return nullptr; }
  void SetConnected(bool value) override { connected = value; }
  const net::ValidationEvent* AddEvent(const std::string&, generic::Json) override { return nullptr; }
  bool connected = true, flushOk = true;
  int saveEvents = 0;
};

class BankInAppHelperTest : public ::testing::Test {
 protected:
  BankInAppHelperTest() {
    // Lots 8 and 9 can be bought for cash. Lot 10 is priced in cash but has a type the helper
    // refuses, and lot 11 is priced in bottles, so both end before the store is asked.
    Lot(8, "cash_300", config::LootType::Cash, config::BankItemType::Packs);
    Lot(9, "vip_1", config::LootType::Cash, config::BankItemType::VIP);
    Lot(10, "warp", config::LootType::Cash, config::BankItemType::TimeWarp);
    Lot(11, "", config::LootType::Bottle, config::BankItemType::Packs);
    bank.Subscribe<BankEvents::InAppHelperStatus>(BankEvents::InAppHelperStatus::Handler::Closure(
        &owner, [this](const BankEvents::Entry&, const std::string& status) { statuses.push_back(status); }));
    bank.Subscribe<BankEvents::IssueInAppItem>(BankEvents::IssueInAppItem::Handler::Closure(
        &owner, [this](std::int32_t id, bool popup) { issued.emplace_back(id, popup); }));
    // Everything the helper needs is registered before any test runs, because Create takes its
    // collaborators from this container.
    container.RegisterInstance<framework::INotifier<model::IBankEvent>>(bank)
        .RegisterInstance<framework::INotifier<model::IGlobalEvent>>(global)
        .RegisterInstance<config::IBankConfig>(lots)
        .RegisterInstance<model::IInAppController>(inApps)
        .RegisterInstance<net::IValidationController>(sync)
        .RegisterInstance<generic::IRoutineExecutor>(runner)
        .RegisterInstance<model::IBankHelper>(infos)
        .RegisterInstance<ui::ISpinner>(spinner);
  }
  // Stops routines that still wait while all members exist. Left to the runner's own destruction
  // they would outlive the spinner and the container, which are declared after it and so are
  // destroyed before it.
  ~BankInAppHelperTest() override { runner.StopAll(); }

  void Lot(std::int32_t id, std::string product, config::LootType currency, config::BankItemType type) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = id;
    entry->Product = std::move(product);
    entry->BankItemType = type;
    // The price's loot type is what makes a lot a cash one; the id stays 60 even for the lot
    // priced in bottles.
    entry->LootPrice = std::make_shared<config::LootBaseData>(60, currency, 0, false, false);
    lots.entries.push_back(entry);
  }
  // The callback adds to `results` on each call, so a helper that answered twice would show up as
  // two entries.
  std::shared_ptr<BankInAppHelper> Launch(std::int32_t id, bool popup = true, bool alt = false) {
    auto helper = BankInAppHelper::Create(container, id, [this](bool ok) { results.push_back(ok); });
    helper->Launch(popup, alt);
    return helper;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runner.Step();
  }
  // Only the product id matters here; the purchase itself is a default one.
  void Purchased(const std::string& productId) {
    bank.Notify<BankEvents::InAppBankItemPurchased>(BankEvents::Product(MakeProduct(productId)),
                                                    BankEvents::Purchase());
  }

  generic::Tracked owner;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IGlobalEvent> global;
  Lots lots;
  Infos infos{lots};
  FakeInApps inApps;
  FakeSync sync;
  generic::RoutineRunner runner;
  ui::testing::FakeSpinner spinner;
  framework::Container container;
  std::vector<std::string> statuses;
  std::vector<std::pair<std::int32_t, bool>> issued;
  std::vector<bool> results;
};

TEST_F(BankInAppHelperTest, FlushesThenBuysAndIssuesOnlyThisLotsPurchase) {
  // A weak pointer keeps the test from owning the helper, so it lives on only through its own
  // running work. Popup false and alt true are the reverse of the defaults and travel apart: alt
  // must arrive in the purchase request, popup in the issued item.
  std::weak_ptr<BankInAppHelper> helper = Launch(8, false, true);
  EXPECT_TRUE(spinner.IsActive()) << "the spinner covers the flush";
  Step();
  EXPECT_EQ(sync.saveEvents, 1);
  EXPECT_EQ(inApps.bought, (std::vector<std::pair<std::int32_t, bool>>{{8, true}}));
  EXPECT_FALSE(spinner.IsActive()) << "the store's own spinner takes over";

  // The event goes to every listener, so the helper has to compare the product id with its own
  // lot's before it issues anything.
  Purchased("vip_1");
  Step(3);
  EXPECT_TRUE(issued.empty()) << "another lot's purchase leaves the helper waiting";
  Purchased("cash_300");
  Step();
  EXPECT_EQ(issued, (std::vector<std::pair<std::int32_t, bool>>{{8, false}}));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(statuses,
            (std::vector<std::string>{"Prepare validation (no restore)", "Launch purchase by controller",
                                      "Purchased by controller", "Consumed, maybe flush"}));
  // The helper is released a frame after it has answered, not within the same one.
  Step();
  EXPECT_TRUE(helper.expired()) << "a helper that ended holds nothing and is let go";
  // Both events come after the end. The lists must stay at one entry each, or the lot would be
  // issued twice.
  Purchased("cash_300");
  bank.Notify<BankEvents::InAppPurchaseCancelled>(BankEvents::Product(), std::string("late"));
  EXPECT_EQ(issued.size(), 1U);
  EXPECT_EQ(results.size(), 1U);
}

TEST_F(BankInAppHelperTest, EveryEndingButTheGameStopAnswersOnce) {
  struct Case {
    const char* name;
    std::int32_t lot;
    bool flushOk;
    int ending;  // 0 none, 1 cancelled, 2 failed, 3 aborted, 4 game stopped
    std::vector<bool> results;
    const char* lastStatus;
  };
  // The first three lots are refused before any flush and the fourth fails in it. The next four
  // reach the store and end by an event, which adds no status of its own, so the last text is
  // still the launch.
  const Case cases[] = {
      {"not for cash", 11, true, 0, {false}, "Null or non-cash"},
      {"unknown lot", 77, true, 0, {false}, "Null or non-cash"},
      {"a cash type the store does not sell", 10, true, 0, {false}, "Can not purchase by cashe"},
      {"flush failed", 9, false, 0, {false}, "Fail validation"},
      {"cancelled", 9, true, 1, {false}, "Launch purchase by controller"},
      {"failed", 9, true, 2, {false}, "Launch purchase by controller"},
      {"aborted", 9, true, 3, {false}, "Launch purchase by controller"},
      {"game stopped", 9, true, 4, {}, "Launch purchase by controller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so these lists are emptied between them. The issued list is
    // left alone on purpose of the last check, which covers the whole run.
    results.clear();
    statuses.clear();
    sync.flushOk = c.flushOk;
    // A strong pointer this time, so the helper can still be asked whether it runs after it has
    // ended.
    auto helper = Launch(c.lot);
    Step();
    // A default product is enough here: unlike a purchase, a cancel is not matched against the
    // lot's product.
    if (c.ending == 1)
      bank.Notify<BankEvents::InAppPurchaseCancelled>(BankEvents::Product(), std::string("x"));
    if (c.ending == 2) bank.Notify<BankEvents::InAppPurchaseFailed>(BankEvents::Product(), std::string("x"));
    if (c.ending == 3)
      bank.Notify<BankEvents::InAppPurchaseAborted>(BankEvents::Entry(), BankEvents::Product(),
                                                    std::string("x"));
    // The one ending without an answer: the callback must not be called once the game has stopped.
    if (c.ending == 4) global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"stop", false});
    Step(2);
    // A second cancel and a purchase of lot 9's own product. A helper that still listened would
    // answer again or issue the lot.
    bank.Notify<BankEvents::InAppPurchaseCancelled>(BankEvents::Product(), std::string("again"));
    Purchased("vip_1");
    Step(2);
    EXPECT_EQ(results, c.results);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), c.lastStatus);
    EXPECT_FALSE(helper->Running());
    EXPECT_FALSE(spinner.IsActive());
  }
  EXPECT_TRUE(issued.empty());
}

TEST_F(BankInAppHelperTest, AHelperMadeOfflineAnswersFalseOnceAndBuysNothing) {
  // Must be set before Launch, since the helper looks at the connection when it is made. It then
  // ends with the same status as a missing lot, although lot 8 is a cash one.
  sync.connected = false;
  auto helper = Launch(8);
  // More frames than the flush needs, so a late second answer or purchase would have had time to
  // appear.
  Step(3);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(statuses, std::vector<std::string>{"Null or non-cash"});
  EXPECT_TRUE(inApps.bought.empty());
}

}  // namespace
}  // namespace orvik::features::bank

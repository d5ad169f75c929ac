/*
 * Runs the command that starts a purchase, and the one that shows a store message, against
 * hand-made services to see which path each input takes. The fixture registers its fakes in a
 * container; Buy fills a fresh command from it, executes it and steps the runner so that waiting
 * routines can finish. What happened is read from the requester's callback, the lots announced
 * through PurchaseBankLot, and the popups and refreshes the fakes record. The platform is set
 * through static calls that outlive a test, so the fixture puts it back afterwards. The message
 * command needs no container: its three dependencies are set by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/constants/global_config.h"
#include "config/loot/loot_base.h"
#include "engine/split/platform_split.h"
#include "features/bank/purchase_commands.h"
#include "features/bank/purchase_fakes.h"
#include "features/loot/loot_fakes.h"
#include "features/support/member_fakes.h"
#include "framework/container/container.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/players/login_sources.h"
#include "net/sync/validation_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {
namespace {

using config::BankItemType;
using config::LootType;
using model::BankEvents;
using namespace bank::testing;

// The loot kinds of a few ids.
class Kinds final : public config::ILootConfig {
 public:
  std::map<std::int32_t, LootType> kinds;
  // Builds a new entry at each call, so two lookups of one id give different pointers and must not
  // be compared by address. An id that is not in the map gives null.
  std::shared_ptr<const config::ILootBaseEntry> operator[](std::int32_t id) const override {
    auto found = kinds.find(id);
    return found == kinds.end() ? nullptr
                                : std::make_shared<config::LootBaseData>(id, found->second, 0, false, false);
  }
  // Gives -1 whatever the kind, and no entry of the map has that id, so looking the result up
  // again gives null.
  std::int32_t operator[](LootType) const override { return -1; }
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(std::int32_t,
                                                                      std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootChestData> GetChest(std::int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(std::int32_t, std::int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override { return {}; }
  const std::vector<std::int32_t>& BossSiegeSummonItems() const override { return none; }
  const std::vector<std::int32_t>& LabyrinthSummonItems() const override { return none; }
  // Stays empty and backs the two getters that return a reference, which could not return a
  // temporary.
  std::vector<std::int32_t> none;
};

// Only the check does anything: it records the price and, while enough is set, calls onEnough
// before it returns. With enough off it calls nothing, as when a popup has taken over, so the
// requester hears neither true nor false. The two spending calls have no effect.
struct Bottles final : model::IMagicBottlesHelper {
  void SpendBottlesOrShowPopup(std::int64_t, std::function<void()>) override {}
  bool TryToSpendMagicBottles(std::int64_t) override { return false; }
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) override {
    asked.push_back(price);
    if (enough) onEnough();
  }
  bool enough = true;
  std::vector<std::int64_t> asked;
};

// A connection that is never up: a flush answers false without waiting a frame, and adding an
// event gives null. That is why a real-money lot that gets as far as the store ends in false in
// these tests.
struct OfflineSync final : net::IValidationController {
  bool TooManyEvents() const override { return false; }
  generic::DateTime LastFlushTime() const override { return {}; }
  generic::DateTime LastStateTime() const override { return {}; }
  bool InFlushing() const override { return false; }
  bool Connected() const override { return false; }
  void ClearEvents(const std::string&) override {}
  // The co_return makes this a coroutine although it never waits. The handler is taken by value,
  // so it lives in the coroutine's frame for as long as the routine does.
  generic::Steps Flush(bool, ResultHandler result, bool) override {
    result(false);
    co_return;
  }
  void FlushImmediately(bool) override {}
  const net::ValidationEvent* AddSaveEvent(bool) override { return nullptr; }
  void SetConnected(bool) override {}
  const net::ValidationEvent* AddEvent(const std::string&, generic::Json) override { return nullptr; }
};

// The main account's links, and what a refresh from the backend brings.
struct Links final : model::ILoginSources {
  std::vector<model::Source> CheckLinkSources() const override { return {}; }
  bool IsSourceLinked(model::Source source) const override {
    return std::ranges::find(linked, source) != linked.end();
  }
  std::vector<model::Source> LinkedSources() const override { return linked; }
  // Waits one frame before it answers, so the caller has to cope with a pause and one step of the
  // runner is not enough. When answers is set, afterRefresh replaces the links as a whole, and
  // before done is called, so the callback already sees the new ones; an empty afterRefresh means
  // still unlinked. When it is off, the links stay as they were and done hears false.
  generic::Steps RefreshMainAccount(std::function<void(bool)> done) override {
    ++refreshes;
    co_yield generic::NextFrame();
    if (answers) linked = afterRefresh;
    done(answers);
  }
  std::vector<model::Source> linked;
  std::vector<model::Source> afterRefresh;
  bool answers = true;
  int refreshes = 0;
};

// Inert but for ShowPopup, which writes down the view it is asked for. No view is ever active and
// GetView gives null, so the code under test must not need an open screen.
struct Screens final : ui::IScreenManager {
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return model::LeftPanelState::Hidden; }
  void SetLeftPanelState(model::LeftPanelState) override {}
  model::ViewType CurrentView() const override { return model::ViewType::Undefined; }
  model::ViewType PrevView() const override { return model::ViewType::Undefined; }
  model::ViewType LastClosedView() const override { return model::ViewType::Undefined; }
  const std::string& LastClosedViewParam() const override { return none; }
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  void OpenPanelByView(model::ViewType, std::string, bool, bool) override {}
  void RemoveFromHistory(model::ViewType) override {}
  void ClearHistory(model::ViewType) override {}
  model::ViewPosition GetViewPosition(model::ViewType) const override { return {}; }
  ui::BaseView* GetView(model::ViewType) override { return nullptr; }
  bool ViewActive(model::ViewType) const override { return false; }
  bool ViewInitialized(model::ViewType) const override { return false; }
  void HideView(model::ViewType, bool) override {}
  void OpenPreviousView() override {}
  void ShowPopup(model::ViewType type) override { popups.push_back(type); }
  void HideActiveViews() override {}
  void InitView(model::ViewType) override {}
  std::vector<model::ViewType> popups;
  std::string none;
};

class InitialPurchasingTest : public ::testing::Test {
 protected:
  InitialPurchasingTest() {
    // This has to be filled before the first Lot call, because Lot looks its currency up here; a
    // currency added later would leave the lot with a null LootPrice.
    kinds.kinds = {{10, LootType::Bottle},
                   {34, LootType::Cash},
                   {70, LootType::Advertisement},
                   {19, LootType::VoidShard},
                   {60, LootType::Trash}};
    // The lots are chosen to part the paths. Lots 2 and 3 share currency and price and differ in
    // item type, which decides whether an advert keeps its popup. Lot 6 is priced in currency 60,
    // whose item is Trash, to show that real money is told by the currency's id and not by the
    // item's kind.
    Lot(1, 10, 40, BankItemType::Packs);
    Lot(2, 70, 1, BankItemType::TimeWarp);
    Lot(3, 70, 1, BankItemType::Packs);
    Lot(4, 19, 5, BankItemType::Packs);
    Lot(5, 34, 199, BankItemType::Packs);
    Lot(6, 60, 199, BankItemType::Packs);
    // The listener writes the lot and its popup flag down and does no more, so the true a
    // requester hears does not come from here.
    bank.Subscribe<BankEvents::PurchaseBankLot>(BankEvents::PurchaseBankLot::Handler::Closure(
        &owner, [this](std::int32_t id, bool popup) { lotsBought.emplace_back(id, popup); }));
    // Each object is registered under the interface it stands in for. The container registers
    // itself as well, so what is built from it can build further objects over the same fakes.
    container.RegisterInstance<framework::INotifier<model::IBankEvent>>(bank)
        .RegisterInstance<framework::INotifier<model::IGlobalEvent>>(global)
        .RegisterInstance<config::IBankConfig>(lots)
        .RegisterInstance<config::ILootConfig>(kinds)
        .RegisterInstance<model::IMagicBottlesHelper>(bottles)
        .RegisterInstance<model::IBankHelper>(infos)
        .RegisterInstance<model::ILootHelper>(wallet)
        .RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterInstance<model::IInAppController>(inApps)
        .RegisterInstance<net::IValidationController>(sync)
        .RegisterInstance<generic::IRoutineExecutor>(runner)
        .RegisterInstance<ui::ISpinner>(spinner)
        .RegisterInstance<config::IGlobalConfig>(constants)
        .RegisterInstance<model::IUserProfile>(user)
        .RegisterInstance<model::ILoginSources>(links)
        .RegisterInstance<localization::ILocalization>(keys)
        .RegisterInstance<ui::IPopupManager>(popups)
        .RegisterInstance<ui::IScreenManager>(screens);
  }
  // Routines are stopped in the body, while the services they may use still exist, since members
  // are destroyed after it. Without the two resets a test that switched to the web would leave
  // that platform set for the next one in the process.
  ~InitialPurchasingTest() override {
    runner.StopAll();
    engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
    engine::SplitBase::SetWebPlatform(engine::WebPlatform::Undefined);
  }
  void Lot(std::int32_t id, std::int32_t currency, std::int64_t price, BankItemType type) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = id;
    entry->CurrencyId = currency;
    entry->PriceAmount = price;
    entry->BankItemType = type;
    entry->LootPrice = kinds[currency];
    lots.entries.push_back(entry);
  }
  // Runs the command as the binder would, and gives what the requester heard.
  std::vector<bool> Buy(std::int32_t id, bool popup = true) {
    // A list and not a single flag, so that no answer, one answer and a repeated answer can be
    // told apart: an empty list means that nobody called back.
    std::vector<bool> heard;
    BankEvents::PurchasingParams params;
    params.LotId = id;
    params.ShowPopup = popup;
    // The list is captured by reference and belongs to this call, so Buy suits purchases that
    // answer within its four steps. One that is answered later needs a list of its own in the
    // test.
    params.OnResult = [&heard](bool ok) { heard.push_back(ok); };
    auto command = std::make_shared<InitialPurchasingCommand>();
    container.BuildUp(*command);
    command->Execute(params);
    // The link check waits a frame for the backend.
    for (int frame = 0; frame < 4; ++frame) runner.Step();
    return heard;
  }

  // No transaction is ever under way, and a purchase passed to it is swallowed without an answer.
  struct NoInApps final : model::IInAppController {
    bool OnTransaction() const override { return false; }
    void Initialize() override {}
    void PurchaseBankItem(std::int32_t, bool) override {}
  };

  generic::Tracked owner;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IGlobalEvent> global;
  Lots lots;
  Kinds kinds;
  // Takes the lots at construction, so they must stay declared above it.
  Infos infos{lots};
  Bottles bottles;
  loot::testing::HeldLoot wallet;
  NoInApps inApps;
  OfflineSync sync;
  generic::RoutineRunner runner;
  ui::testing::FakeSpinner spinner;
  config::GlobalConfig constants;
  features::testing::FakeMember user;
  Links links;
  Keys keys;
  Popups popups;
  Screens screens;
  // Declared below the services registered in it, so it is destroyed before they are.
  framework::Container container;
  std::vector<std::pair<std::int32_t, bool>> lotsBought;
};

TEST_F(InitialPurchasingTest, EachCurrencyTakesItsPath) {
  wallet.held[-1] = 40;
  EXPECT_EQ(Buy(1), std::vector<bool>{true}) << "enough bottles: the main purchase";
  EXPECT_EQ(bottles.asked, std::vector<std::int64_t>{40});
  bottles.enough = false;
  EXPECT_TRUE(Buy(1).empty()) << "the bottles' own popup answers a shortfall";

  EXPECT_EQ(Buy(2, true), std::vector<bool>{true});
  EXPECT_EQ(Buy(3, true), std::vector<bool>{true});
  // The failed try at lot 1 leaves no second entry. Lot 3 was asked for with a popup but is
  // announced without one.
  EXPECT_EQ(lotsBought, (std::vector<std::pair<std::int32_t, bool>>{{1, true}, {2, true}, {3, false}}))
      << "an advert's popup is only the time warp's";

  EXPECT_EQ(Buy(4), std::vector<bool>{false}) << "a wallet without the shards";
  // Lot 4 costs 5, so the wallet now holds exactly the price: an equal amount has to count as
  // enough.
  wallet.held[-1] = 5;
  EXPECT_EQ(Buy(4, false), std::vector<bool>{true});
  EXPECT_EQ(lotsBought.back(), (std::pair<std::int32_t, bool>{4, false}));

  EXPECT_EQ(Buy(5), std::vector<bool>{false}) << "the store's helper made offline answers false once";
  wallet.held[-1] = 1000;
  EXPECT_EQ(Buy(6), std::vector<bool>{false}) << "the table's cash currency is real money, whatever its item";
  // The wallet holds far more than the 199 asked, yet nothing is taken: a lot for real money is
  // not paid for out of loot.
  EXPECT_EQ(wallet.held[-1], 1000);
  // No lot has this id, and the requester is still told false instead of being left waiting.
  EXPECT_EQ(Buy(99), std::vector<bool>{false});
  // One entry each for lots 1 to 4. The refusals, the real-money lots and the unknown id add none.
  EXPECT_EQ(lotsBought.size(), 4U);
}

TEST(ShowInAppMessageTest, TheAlternativeOfferTheAvatarOrAPlainMessage) {
  Popups popups;
  Keys keys;
  framework::Notifier<model::IBankEvent> bank;
  std::vector<BankEvents::PurchasingParams> started;
  generic::Tracked owner;
  bank.Subscribe<BankEvents::InitialPurchasing>(BankEvents::InitialPurchasing::Handler::Closure(
      &owner, [&](const BankEvents::PurchasingParams& params) { started.push_back(params); }));
  // The message is a text and two flags. With both set the popup offers another way to pay, with
  // the first alone it shows the text beside the avatar, and with neither it is a plain message.
  // The 8 passed below is the lot concerned, which comes back as LotId when the offer is taken.
  auto show = [&](std::tuple<std::string, bool, bool> message) {
    ShowInAppMessageCommand command;
    command.PopupManager = &popups;
    command.Localization = &keys;
    command.BankNotifier = &bank;
    command.Execute(8, std::move(message));
  };
  show({"failed", true, true});
  show({"cancelled", true, false});
  show({"plain", false, false});
  ASSERT_EQ(popups.shown.size(), 3U);
  // The cast gives null if the popup was opened with another kind of arguments, and the assertion
  // then ends the test before the pointer is used.
  auto* alternative = dynamic_cast<ui::InfoPopupArgs*>(popups.shown[0].second.get());
  ASSERT_NE(alternative, nullptr);
  EXPECT_EQ(alternative->Info, "POPUP_INAPP_ALT") << "the given text is not shown";
  EXPECT_EQ(alternative->AvatarIconName, "UI_hero_event_hero_03");
  // In this popup the back button carries the offer: it starts the purchase of the same lot again,
  // this time with AltPayment set.
  alternative->BackClicked();
  ASSERT_EQ(started.size(), 1U);
  EXPECT_EQ(started[0].LotId, 8);
  EXPECT_TRUE(started[0].AltPayment);
  EXPECT_TRUE(started[0].ShowPopup);
  auto* avatar = dynamic_cast<ui::InfoPopupArgs*>(popups.shown[1].second.get());
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->Info, "cancelled");
  EXPECT_FALSE(avatar->BackButton);
  EXPECT_EQ(popups.texts, std::vector<std::string>{"plain"});
  EXPECT_EQ(popups.forced, (std::vector<bool>{true, true, true}));
}

// On the web portal's own site a player who has spent up to the anonymous cap buys for real money
// only with a sign-in linked; the device alone does not count, and a link made elsewhere counts once
// the backend has told of it.
TEST_F(InitialPurchasingTest, PastTheAnonymousCapTheWebSiteAsksForALinkedAccount) {
  // Read from the constants the command is given, so the test follows the configured value.
  // Spending equal to the cap already counts as having reached it, while cap - 1 does not.
  const std::int64_t cap = constants.XsollaBlocker();
  user.stats.CashSpent = cap;
  EXPECT_EQ(Buy(5), std::vector<bool>{false}) << "elsewhere the store's path, offline here";
  EXPECT_EQ(links.refreshes, 0);

  engine::SplitBase::SetPlatform(engine::Platform::Web);
  engine::SplitBase::SetWebPlatform(engine::WebPlatform::Standalone);
  user.stats.CashSpent = cap - 1;
  // A real-money lot gives false here both when it is let through to the offline store and when
  // the refresh fails, so the answer alone cannot tell the paths apart. The refresh count and the
  // list of popups do that.
  EXPECT_EQ(Buy(5), std::vector<bool>{false}) << "below the cap no link is asked";
  EXPECT_EQ(links.refreshes, 0);
  EXPECT_TRUE(popups.shown.empty());

  user.stats.CashSpent = cap;
  links.linked = {model::Source::Google};
  EXPECT_EQ(Buy(5), std::vector<bool>{false}) << "linked: the store's path at once";
  EXPECT_EQ(links.refreshes, 0);

  // Linked only by the device: the backend is asked, and a refused refresh ends the purchase.
  links.linked = {};
  links.answers = false;
  EXPECT_EQ(Buy(5), std::vector<bool>{false});
  EXPECT_EQ(links.refreshes, 1);
  EXPECT_TRUE(popups.shown.empty());
  EXPECT_FALSE(spinner.IsActive()) << "the spinner goes with the refresh";
  // An inactive spinner would also be seen if it had never been raised; the toggle count shows
  // that it was used.
  EXPECT_GT(spinner.toggles, 0);

  // Still unlinked after the refresh: the popup leads to the link screen and the purchase ends as
  // the popup closes, before its button acts.
  links.answers = true;
  // The refresh succeeds this time, but afterRefresh is still empty, so the account remains
  // unlinked.
  EXPECT_TRUE(Buy(5).empty()) << "nothing is heard while the popup stands";
  ASSERT_EQ(popups.shown.size(), 1U);
  auto* linkPopup = dynamic_cast<ui::InfoPopupArgs*>(popups.shown[0].second.get());
  ASSERT_NE(linkPopup, nullptr);
  EXPECT_EQ(linkPopup->Title, "SUPPORT_BANK_NOT_LINK_TITLE");
  EXPECT_EQ(linkPopup->Info, "SUPPORT_BANK_NOT_LINK_TXT");
  EXPECT_EQ(linkPopup->ButtonTitle, "SUPPORT_BANK_NOT_LINK_BTN");
  EXPECT_EQ(linkPopup->BackButtonTitle, "CANCEL");
  EXPECT_EQ(linkPopup->AvatarIconName, "UI_hero_event_hero_03");
  EXPECT_TRUE(linkPopup->ButtonHidden && linkPopup->ButtonAlt && linkPopup->BackButton);
  EXPECT_TRUE(popups.forced.front());
  // Only the button is pressed here; closing is tried on its own with the next popup.
  linkPopup->ButtonClicked();
  EXPECT_EQ(screens.popups, std::vector<model::ViewType>{model::ViewType::LinkAccount});

  // Written out instead of calling Buy because the answer comes after the frames have run, when
  // the popup is closed: the list has to be alive at that moment.
  std::vector<bool> heard;
  BankEvents::PurchasingParams params;
  params.LotId = 5;
  params.OnResult = [&heard](bool ok) { heard.push_back(ok); };
  auto command = std::make_shared<InitialPurchasingCommand>();
  container.BuildUp(*command);
  command->Execute(params);
  for (int frame = 0; frame < 4; ++frame) runner.Step();
  ASSERT_EQ(popups.shown.size(), 2U);
  // The first popup's entry remains in the list, so the new one is at index 1. Its close callback
  // alone must give the answer, with no button pressed.
  popups.shown[1].second->OnCloseCallback();
  EXPECT_EQ(heard, std::vector<bool>{false}) << "closing the popup ends the purchase";

  // A link made on another device, known after the refresh, lets the purchase go on.
  links.afterRefresh = {model::Source::Fb};
  // The refresh still answers, and now brings a link. The false is the offline store's, and the
  // unchanged popup count is what sets this case apart from the one before.
  EXPECT_EQ(Buy(5), std::vector<bool>{false}) << "the store's path, offline here";
  EXPECT_EQ(popups.shown.size(), 2U) << "no popup";
}

}  // namespace
}  // namespace orvik::features::bank

/*
 * Runs the offers screen's mediator against the offers_view template, with small fakes for the
 * services behind it, and reads the result back from the node tree. Open gives the mediator an
 * offer and then binds the view; after that a test raises clicks on the view, sends the offer's
 * end through the notifier, and checks labels, node activity and the lists the fakes have
 * recorded. Routines move on the fixture's manual clock, so timed changes need a call to Run. The
 * orientation is set outside the fixture, so the tests about layout set it themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/offers/offer_entry.h"
#include "engine/orientation/orientation.h"
#include "features/offers/install.h"
#include "features/offers/offers_ui_mediator.h"
#include "features/offers/offers_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/display_formats.h"
#include "model/events/offers_events.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/offers/ads_controller.h"
#include "model/offers/offers_controller.h"
#include "model/offers/offers_helper.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/ui_components.h"

namespace orvik::features::offers {
namespace {

using generic::Quad;
using model::ViewType;

// GoldOffer gives its entry this id, and the tests send the same id with OfferExpired and the
// popup command, so that both name the same offer.
constexpr std::int32_t OfflineGold = 3;

// Without ORVIK_SOURCE_DIR the path is relative, so the tests must then run from the folder that
// holds content. The null check is needed because a path cannot be built from a null pointer.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Searches depth first below the node and does not compare the node itself. A child's whole
// subtree comes before its next sibling, so where a name repeats, the first in that order is
// returned.
platform::Node* Named(platform::Node& under, std::string_view name) {
  for (std::size_t i = 0; i < under.ChildCount(); ++i) {
    platform::Node& child = under.Child(i);
    if (child.Name() == name) return &child;
    if (auto* found = Named(child, name)) return found;
  }
  return nullptr;
}

// The ending test relies on the multiplier of 2: 500 gold must read as 1000 once the offer
// expires. The amount sits in the info and not in the entry, and zero is a valid argument.
std::shared_ptr<const model::OfferInfo> GoldOffer(Quad gold) {
  auto entry = std::make_shared<config::OfferEntry>();
  entry->ID = OfflineGold;
  entry->Type = config::OfferType::MultiplyOfflineGold;
  entry->Value = 2;
  // The offer does have an advert price, so a missing watch button in these tests comes from
  // Adverts reporting none available and not from the price.
  entry->AdsPrice = 1;
  entry->GetKey = "OFFER_3_GET";
  entry->GotKey = "OFFER_3_GOT";
  auto info = std::make_shared<model::OfferInfo>();
  info->Entry = entry;
  info->GoldValue = gold;
  return info;
}

// Holds at most one offer and one running bonus, which a test may replace while the screen is
// open; later queries then see the new values.
struct Helper final : model::IOffersHelper {
  std::vector<model::OfferInfo> GetActive() const override { return {}; }
  std::shared_ptr<const model::OfferInfo> GetInfo(std::int32_t id) const override {
    // The null check comes first, so an empty helper and an unknown id both answer null.
    return offer && offer->Entry->ID == id ? offer : nullptr;
  }
  // The type asked for is ignored, so whatever running holds counts for every kind of bonus.
  std::pair<std::int32_t, double> GetCurrentBonus(config::OfferType) const override { return running; }
  std::int32_t GetNextBonusOffer(std::int32_t, config::OfferType) const override { return -1; }
  float GetOfferProb(config::OfferType) const override { return 0; }
  std::int32_t FindBankOffer(bool) const override { return -1; }
  bool CheckConditions(std::int32_t) const override { return true; }
  std::int32_t GetAvailableAdsCount() const override { return 0; }
  std::shared_ptr<const model::OfferInfo> offer;
  // With {0, 0} the bonus test expects no timer text; it later sets {1, 125} and expects the text
  // to appear.
  std::pair<std::int32_t, double> running{0, 0};
};

// Only records the id and whether an advert pays. A purchase does not end the offer here, so a
// test has to send OfferExpired itself to move the screen on.
struct Purchases final : model::IOffersController {
  void Initialize() override {}
  void PurchaseOffer(std::int32_t id, bool ads) override { bought.emplace_back(id, ads); }
  void PurchaseLot(std::int32_t, bool) override {}
  std::vector<std::pair<std::int32_t, bool>> bought;
};

// Enough bottles, or too few until the player buys more and calls back.
struct Bottles final : model::IMagicBottlesHelper {
  // Never calls back, so a buy routed through here instead of CheckBottlesOrShowPopup would leave
  // both checked and bought empty and fail the buying test.
  void SpendBottlesOrShowPopup(std::int64_t, std::function<void()>) override {}
  // The price is noted before the decision, so checked shows the request even when bottles are
  // short. With enough set, the callback runs inside this call; otherwise it waits in resume,
  // where a second short check would replace it.
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) override {
    checked.push_back(price);
    if (enough) {
      onEnough();
    } else {
      resume = std::move(onEnough);
    }
  }
  bool TryToSpendMagicBottles(std::int64_t) override { return false; }
  std::vector<std::int64_t> checked;
  bool enough = true;
  std::function<void()> resume;
};

// Derives the text keys from the id: 1 gives the name OFFER_1, the description OFFER_1_D, and
// OFFER_1_GET and OFFER_1_GOT. The tests look up the same keys, so a change of scheme here must be
// made there too. A price of 0 makes an offer that is not sold for bottles.
std::shared_ptr<const model::OfferInfo> Offer(std::int32_t id, config::OfferType type, std::int32_t price,
                                              std::int32_t adsPrice) {
  auto entry = std::make_shared<config::OfferEntry>();
  entry->ID = id;
  entry->Type = type;
  entry->Value = 3;
  entry->Price = price;
  entry->AdsPrice = adsPrice;
  const std::string key = "OFFER_" + std::to_string(id);
  entry->GetKey = key + "_GET";
  entry->GotKey = key + "_GOT";
  entry->NameID = key;
  entry->DescriptionID = key + "_D";
  entry->OfferIcon = "offer_2";
  auto info = std::make_shared<model::OfferInfo>();
  info->Entry = entry;
  return info;
}

// No advert is ever available, which puts the screen in its states without a watch button.
// AdWatched hands out a reference to a member, so this object has to outlive the mediator that
// uses it; the fixture declares it earlier for that.
struct Adverts final : model::IAdsController {
  bool ShowingAd() const override { return false; }
  generic::Enevt<std::int32_t, bool>& AdWatched() override { return watched; }
  bool IsAdAvailable(bool) override { return false; }
  void ShowAd(bool, std::int32_t, bool) override {}
  generic::Enevt<std::int32_t, bool> watched;
};

struct Screens final : ui::IScreenManager {
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return model::LeftPanelState::Hidden; }
  void SetLeftPanelState(model::LeftPanelState) override {}
  ViewType CurrentView() const override { return ViewType::Undefined; }
  ViewType PrevView() const override { return ViewType::Undefined; }
  ViewType LastClosedView() const override { return ViewType::Undefined; }
  // The result is a reference, so the empty text has to be a member and cannot be a temporary.
  const std::string& LastClosedViewParam() const override { return none; }
  // The co_return makes this a coroutine, so the caller gets Steps that finish without doing any
  // work.
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  // Each call adds one entry to both lists, but the tests clear them separately, so equal indexes
  // belong to the same call only while the lists are cleared together.
  void OpenPanelByView(ViewType type, std::string, bool, bool hideOpened) override {
    opened.push_back(type);
    hidingOpened.push_back(hideOpened);
  }
  void RemoveFromHistory(ViewType) override {}
  void ClearHistory(ViewType) override {}
  model::ViewPosition GetViewPosition(ViewType) const override { return {}; }
  ui::BaseView* GetView(ViewType) override { return nullptr; }
  // The offers view counts as active until anything at all has been hidden, so a test that opens
  // it twice must clear hidden in between.
  bool ViewActive(ViewType type) const override { return type == ViewType::OffersView && hidden.empty(); }
  bool ViewInitialized(ViewType) const override { return false; }
  void HideView(ViewType type, bool) override { hidden.push_back(type); }
  void OpenPreviousView() override {}
  void ShowPopup(ViewType) override {}
  void HideActiveViews() override {}
  void InitView(ViewType) override {}
  std::vector<ViewType> opened, hidden;
  std::vector<bool> hidingOpened;
  std::string none;
};

class OffersScreen : public ::testing::Test {
 protected:
  // The components are registered before the library instantiates the template that uses them. If
  // the assertion on the view fails, gtest skips the test body, so Open never runs with a null
  // view.
  void SetUp() override {
    generic::SetRoutineClock(&clock);
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    view = library.Instantiate("views/offers_view", &root).GetComponent<OffersUIView>();
    ASSERT_NE(view, nullptr);
    mediator.OffersNotifier = &offerEvents;
    mediator.GlobalNotifier = &global;
    mediator.OffersHelper = &helper;
    mediator.AdsController = &adverts;
    mediator.ScreenManager = &screens;
    mediator.RoutineExecutor = &executor;
    mediator.OffersController = &purchases;
    mediator.MagicBottlesHelper = &bottles;
  }
  void TearDown() override {
    // The world, which owns the view, is declared after the mediator and so is destroyed before
    // it. Unbinding here happens while both still exist.
    mediator.Remove();
    // The clock is a member of this fixture, so the pointer to it must be withdrawn before the
    // fixture is destroyed.
    generic::SetRoutineClock(nullptr);
  }
  // The offer is set before the view is bound, so Initialize already finds it.
  void Open(std::shared_ptr<const model::OfferInfo> offer) {
    mediator.SetupOffer(std::move(offer));
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
  }
  // Throws instead of returning null, so a part renamed in the template fails the test by name. A
  // false from Shown therefore means present but inactive, not absent.
  platform::Node& Part(std::string_view name) {
    platform::Node* node = Named(view->OwnerNode(), name);
    if (!node) throw std::runtime_error(std::string(name) + " is not in the offers screen");
    return *node;
  }
  std::string Text(std::string_view name) {
    return std::string(Part(name).GetComponent<platform::Label>()->Text());
  }
  // Looks at the whole hierarchy: a part that is active itself but sits under an inactive panel
  // counts as hidden.
  bool Shown(std::string_view name) { return Part(name).ActiveInHierarchy(); }
  // A part of one panel, where the panels share their parts' names.
  platform::Node& In(std::string_view panel, std::string_view name) {
    platform::Node* node = Named(Part(panel), name);
    if (!node) throw std::runtime_error(std::string(name) + " is not in " + std::string(panel));
    return *node;
  }
  std::string TextIn(std::string_view panel, std::string_view name) {
    return std::string(In(panel, name).GetComponent<platform::Label>()->Text());
  }
  bool ShownIn(std::string_view panel, std::string_view name) { return In(panel, name).ActiveInHierarchy(); }
  void Run(double seconds) {
    // The margin absorbs rounding: ten additions of 0.1 come to slightly less than 1, so a plain
    // comparison would run an eleventh step for Run(1). Run(1.5) takes 15 steps.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      // Time moves before the step, so the routines run against the new time.
      clock.Advance(0.1);
      executor.Step();
    }
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  framework::Notifier<model::IOffersEvent> offerEvents;
  framework::Notifier<framework::IGlobalEvent> global;
  Helper helper;
  Adverts adverts;
  Screens screens;
  Purchases purchases;
  Bottles bottles;
  OffersUIMediator mediator;
  platform::World world;
  // Built from world, so it must stay declared after it.
  platform::TemplateLibrary library{world, Content()};
  OffersUIView* view = nullptr;
};

TEST(OffersTemplates, TheOffersScreenLoads) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, Content());
  // The errors are filtered by path, so a broken template of another feature does not fail this
  // test. ADD_FAILURE does not stop the loop, so one run lists every error that matches.
  for (const std::string& error : library.CheckAll())
    if (error.find("content/offers/") != std::string::npos ||
        error.find("content/views/offers_view") != std::string::npos)
      ADD_FAILURE() << error;
}

TEST_F(OffersScreen, TheOfflineGoldShowsWithOneButtonToCollectItWhereNoAdvertCanDoubleIt) {
  Open(GoldOffer(Quad(123456)));
  EXPECT_TRUE(Shown("_gold"));
  // The expected text goes through the formatter too, so this checks which amount is shown and not
  // how numbers are written.
  EXPECT_EQ(Text("_valueText"), gui::count_extensions::LootCountString(Quad(123456), config::LootType::Gold));
  EXPECT_TRUE(Shown("_getButton"));
  EXPECT_FALSE(Shown("_watchButton"));
  EXPECT_FALSE(Shown("_closeButton"));
  EXPECT_FALSE(Shown("_doubleTextRoot"));
}

TEST_F(OffersScreen, OfflineGoldOfNothingShowsNoPanel) {
  Open(GoldOffer(Quad::Zero));
  EXPECT_FALSE(Shown("_gold"));
}

// In the tall layout the game screen opens again in its place; in the wide one the game screen is
// already beside it, and opening it would fold the side panel with the heroes list.
TEST_F(OffersScreen, CollectingClosesTheScreenBackToTheGame) {
  for (bool wide : {false, true}) {
    engine::OR::Setup(wide ? 1280 : 720, wide ? 720 : 1280, "");
    // The second pass needs empty lists: a leftover entry in hidden would make ViewActive report
    // the offers view as closed, and opened would still hold the game view from the tall pass.
    screens.hidden.clear();
    screens.opened.clear();
    Open(GoldOffer(Quad(500)));
    view->Gold()->OnGetClick();
    EXPECT_EQ(screens.hidden, std::vector<ViewType>{ViewType::OffersView}) << wide;
    EXPECT_EQ(screens.opened, wide ? std::vector<ViewType>{} : std::vector<ViewType>{ViewType::GameHUDView})
        << wide;
    // Unbinds before the next pass binds the same view again. TearDown calls Remove once more
    // after the last pass, so it has to bear being called twice in a row.
    mediator.Remove();
  }
}

TEST_F(OffersScreen, TheOfferEndingTurnsTheScreenToWhatWasReceived) {
  Open(GoldOffer(Quad(500)));
  offerEvents.Notify<model::OffersEvents::OfferExpired>(OfflineGold, true);
  EXPECT_TRUE(view->IsComplete());
  EXPECT_EQ(Text("_valueText"), gui::count_extensions::LootCountString(Quad(1000), config::LootType::Gold))
      << "the offline gold times the offer's multiplier";
  EXPECT_TRUE(Shown("_getButton"));
}

TEST_F(OffersScreen, TheOfflineGoldCommandOpensTheScreenOnlyForGold) {
  engine::OR::Setup(720, 1280, "");
  struct Case {
    std::shared_ptr<const model::OfferInfo> offer;
    bool opens;
  };
  for (const Case& c :
       {Case{nullptr, false}, Case{GoldOffer(Quad::Zero), false}, Case{GoldOffer(Quad(7)), true}}) {
    helper.offer = c.offer;
    screens.opened.clear();
    // Clears the offer of the previous case, so that CurrentInfo below can only show what this
    // command has stored.
    mediator.SetupOffer(nullptr);
    ShowOfflineGoldPopupCommand command;
    command.OffersUIMediator = &mediator;
    command.ScreenManager = &screens;
    command.OffersHelper = &helper;
    command.Execute(OfflineGold);
    EXPECT_EQ(screens.opened,
              c.opens ? std::vector<ViewType>{ViewType::OffersView} : std::vector<ViewType>{});
    EXPECT_EQ(mediator.CurrentInfo(), c.opens ? c.offer : nullptr);
  }
  // The loop does not clear hidingOpened, so the single entry also shows that only one of the
  // three cases opened anything.
  EXPECT_EQ(screens.hidingOpened, std::vector<bool>{true})
      << "in the tall layout it takes the place of the open view";
  engine::OR::Setup(1280, 720, "");
  screens.hidingOpened.clear();
  // The helper still holds the 7 gold of the last case, so this command opens the screen as well.
  ShowOfflineGoldPopupCommand command;
  command.OffersUIMediator = &mediator;
  command.ScreenManager = &screens;
  command.OffersHelper = &helper;
  command.Execute(OfflineGold);
  EXPECT_EQ(screens.hidingOpened, std::vector<bool>{false}) << "in the wide one it opens beside what is open";
}

// Where no advert can be watched, a bonus sells for bottles alone: the bottles' text, its price and no
// watch button; the time left of the running bonus of its kind shows under it once one runs.
TEST_F(OffersScreen, ABonusOfferSellsForBottlesWithTheTimeOfTheRunningBonus) {
  // The offer goes into the helper as well as into Open, so a lookup by its id finds the same
  // object.
  helper.offer = Offer(1, config::OfferType::DpsBonus, 20, 1);
  Open(helper.offer);
  EXPECT_TRUE(Shown("_bonus"));
  EXPECT_FALSE(Shown("_gold"));
  // The key is the entry's GetKey with PAY_ in front: OFFER_1_GET becomes PAY_OFFER_1_GET.
  EXPECT_EQ(TextIn("_bonus", "_descriptionText"), ui::popup_texts::Localized("PAY_OFFER_1_GET"));
  EXPECT_FALSE(ShownIn("_bonus", "_watchButton"));
  EXPECT_FALSE(ShownIn("_bonus", "_separator"));
  EXPECT_NE(TextIn("_bonus", "_buyText").find("20"), std::string::npos);
  Run(1.5);
  EXPECT_FALSE(ShownIn("_bonus", "_timerText")) << "no bonus of its kind runs";
  // The timer text follows the routines, so the new bonus shows only after another Run.
  helper.running = {1, 125};
  Run(1.5);
  ASSERT_TRUE(ShownIn("_bonus", "_timerText"));
  // With position 0, rfind can match only at the very start, so this checks that the text begins
  // with the description and leaves the time after it open.
  EXPECT_EQ(TextIn("_bonus", "_timerText")
                .rfind(ui::UIHelper::UnbreakSpaces(ui::popup_texts::Localized("OFFER_1_D")), 0),
            0U)
      << TextIn("_bonus", "_timerText");
}

// The buy waits for enough bottles, through the shortfall's shop when short; the offer's end turns
// the screen to its taken panel.
TEST_F(OffersScreen, BuyingABonusWaitsForTheBottlesAndItsEndShowsItTaken) {
  helper.offer = Offer(1, config::OfferType::DpsBonus, 20, 1);
  Open(helper.offer);
  bottles.enough = false;
  view->BuyButtonClicked.Dispatch();
  EXPECT_EQ(bottles.checked, std::vector<std::int64_t>{20});
  EXPECT_TRUE(purchases.bought.empty()) << "too few bottles";
  // Calling an empty std::function would throw, so the test stops here if the mediator kept no
  // callback.
  ASSERT_TRUE(bottles.resume);
  bottles.resume();
  EXPECT_EQ(purchases.bought, (std::vector<std::pair<std::int32_t, bool>>{{1, false}}));
  // Purchases only records the buy, so the end of the offer is announced by hand.
  offerEvents.Notify<model::OffersEvents::OfferExpired>(1, true);
  EXPECT_TRUE(Shown("_bonusComplete"));
  EXPECT_FALSE(Shown("_bonus"));
  EXPECT_EQ(TextIn("_bonusComplete", "_descriptionText"), ui::popup_texts::Localized("OFFER_1_GOT"));
}

// A bank offer that only an advert pays for, where no advert can be watched, leaves the back button
// alone; its text names the offer and its picture is its kind's.
TEST_F(OffersScreen, ABankOfferWithoutAnyWayToPayShowsOnlyItsBackButton) {
  helper.offer = Offer(4, config::OfferType::TimeWarp, 0, 1);
  Open(helper.offer);
  EXPECT_TRUE(Shown("_bank"));
  EXPECT_FALSE(ShownIn("_bank", "_watchButton"));
  EXPECT_FALSE(ShownIn("_bank", "_buyButton"));
  EXPECT_TRUE(ShownIn("_bank", "_timePicture"));
  EXPECT_FALSE(ShownIn("_bank", "_goldPicture"));
  const std::string text = TextIn("_bank", "_descriptionText");
  EXPECT_NE(text.find(ui::popup_texts::Localized("OFFER_4")), std::string::npos) << text;
  EXPECT_NE(text.find(ui::popup_texts::Localized("OFFER_4_D")), std::string::npos) << text;
  // The button is hidden, so the event is raised directly: the handler itself must turn down an
  // offer with a price of 0.
  view->BuyButtonClicked.Dispatch();
  EXPECT_TRUE(bottles.checked.empty()) << "not sold for bottles";
}

}  // namespace
}  // namespace orvik::features::offers

// The marketplace screen's real templates filled by hand: the creation gate, the stalls' filters and
// pages, a listing's detail in both modes, the two forms' decisions, the wish list's limit, and the
// whole screen drawn in both orientations with long texts and nothing clipped.
#include <gtest/gtest.h>

#include <map>

#include "config/craft/craft_entries.h"
#include "config/market/marketplace_config.h"
#include "features/market/install.h"
#include "features/market/views/market_cells.h"
#include "features/market/views/market_creation.h"
#include "features/market/views/market_panels.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/widgets/input_field.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::market {
namespace {

using config::MarketplaceLootType;

TEST(MarketTemplates, TheMarketplaceTemplatesLoad) {
  ui::testing::ExpectFeatureTemplatesLoad(InstallComponents,
                                          {"content/market/", "content/views/marketplace"});
}

// Fixed market settings that the expected numbers below depend on: minimum prices of 10, 3 and 1 a
// piece, a 5 percent commission and at most two wishes. The three goods have three different
// types, so a filter by type could not let them all through.
class Config final : public config::IMarketConfig {
 public:
  Config() {
    for (auto [id, deposit, minPrice, type] : {std::tuple{101, 5, 10, MarketplaceLootType::Loot},
                                               std::tuple{102, 0, 3, MarketplaceLootType::Chest},
                                               std::tuple{103, 2, 1, MarketplaceLootType::Rune}}) {
      config::MarketplaceLootEntry entry;
      entry.LootId = id;
      entry.BottlesDeposit = deposit;
      entry.MinPrice = minPrice;
      entry.Type = type;
      entry.CanWish = true;
      loot[id] = entry;
    }
  }
  std::int32_t MinLvl4LotCreation() const override { return 50; }
  std::int64_t MinInfluence4LotCreation() const override { return 100; }
  std::int32_t PlayerLotLimit() const override { return 5; }
  const std::map<std::int32_t, config::MarketplaceLootEntry>& Loot() const override { return loot; }
  std::int32_t Comission() const override { return 5; }
  std::int32_t PutUpTime() const override { return 48; }
  std::int32_t LotItemsLimit() const override { return 1000; }
  std::int32_t WishesLimit() const override { return 2; }
  // Nothing to fill in, because the tests put the titles on the items they build.
  void TryFillLootNames(const std::function<std::string(std::int32_t)>&) override {}
  std::map<std::int32_t, config::MarketplaceLootEntry> loot;
};

std::shared_ptr<model::LootUIItemData> Item(std::int32_t id, std::int64_t count, std::string title) {
  auto data = std::make_shared<model::LootUIItemData>();
  data->Id = id;
  data->Count = generic::Quad(count);
  data->Icon = id == 101 ? "art_0" : id == 102 ? "currency_pack" : "art_8";
  data->Title = std::move(title);
  data->Text = std::to_string(count);
  return data;
}

// Price is for the whole listing, not for one piece. Deposit and commission are constants that do
// not follow the price, so a test that checks proceeds sets its own commission. The listing
// expires exactly one day after the fixture's clock.
model::MarketLot Lot(std::string id, std::int32_t price, std::int32_t quantity, bool own) {
  model::MarketLot lot;
  lot.Id = std::move(id);
  lot.ItemConfigId = 101;
  lot.Price = price;
  lot.Quantity = quantity;
  lot.Own = own;
  lot.Deposit = 5;
  lot.Comission = 8;
  lot.ExpiresAt = generic::DateTime(2026, 1, 2, 12, 0);
  lot.LootData = Item(101, quantity, "Splinter of the Unending Gloom-Forged Obsidian Crown");
  return lot;
}

// Binds the real screen and nothing more: the tests drive its views themselves.
class BareMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    // The cast gives null if the popup's view is of another type, which SetUp then reports before
    // a test can use it.
    view = dynamic_cast<MarketView*>(ui::MediatorCore::ViewOf(initParams));
  }
  void Remove() override { view = nullptr; }
  MarketView* view = nullptr;
};

// Opens the real marketplace popup at the screen size given as the parameter and leaves its views
// empty. Each test then plays the part of the mediator, handing data to the views and calling
// their handlers directly.
class MarketScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  MarketScreenTest() : ui(GetParam()) {
    // Components are registered and the theme is loaded before SetUp starts the interface, so the
    // popup's templates can be built from them.
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    // The factory hands out the fixture's own mediator, which is how the tests reach the view that
    // it was bound to.
    ui.map.Add(model::ViewType::Marketplace,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    // A renderer is made only when there is a window to draw with. Without one the tests still run
    // and Capture does nothing.
    if (platform::testing::SharedWindow()) renderer = std::make_unique<platform::Renderer>();
    ui.screens->ShowPopup(model::ViewType::Marketplace);
    // The view is bound while these frames run, so it can be read only after them.
    ui.Frames(3);
    ASSERT_NE(mediator.view, nullptr);
    view = mediator.view;
    // Both panels read the fixture's clock, which stands still, so whether a listing has expired
    // does not depend on when the tests run.
    view->SearchView()->SetClock([this] { return now; });
    view->PlayerOffers()->SetTimerFunc([this] { return now; });
    view->LotCreation()->SetConfig(&config);
    // The picker popup is set up once, through the listing form, because the wish form opens the
    // same one.
    view->LotCreation()->Popup()->SetCommonData(&config);
    view->WishCreation()->SetConfig(&config);
    view->WishList()->SetCommonSettings(config.WishesLimit());
  }

  std::vector<std::shared_ptr<model::LootUIItemData>> Held() {
    return {Item(101, 40, "Splinter of the Unending Gloom-Forged Obsidian Crown"), Item(102, 3, "Bone chest"),
            Item(103, 7, "Rune of embers")};
  }
  void Capture(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(*renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    // Only active nodes are visited, so a panel has to be open when Capture is called for its
    // labels to be checked.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  // Members are built in this order, so the English texts exist before the interface that shows
  // them and outlive it.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  std::unique_ptr<platform::Renderer> renderer;
  BareMediator mediator;
  MarketView* view = nullptr;
  Config config;
  generic::DateTime now{2026, 1, 1, 12, 0};
};

TEST_P(MarketScreenTest, TheGateHidesTheTradeButtonsButNotTheSearch) {
  // Searches depth first by node name and returns the first match, or null. It is a std::function
  // because the lambda has to call itself.
  std::function<const platform::Node*(const platform::Node&, std::string_view)> find =
      [&find](const platform::Node& node, std::string_view id) -> const platform::Node* {
    if (node.Name() == id) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (const auto* found = find(node.Child(i), id)) return found;
    return nullptr;
  };
  // Asks for the node's state in the whole hierarchy, so a button inside a hidden parent counts as
  // hidden. A name that is not found counts as hidden too.
  auto shown = [&find](const char* id, const platform::Node& root) {
    const platform::Node* found = find(root, id);
    return found != nullptr && found->ActiveInHierarchy();
  };
  platform::Node& root = view->OwnerNode();
  // The arguments are the player's level and influence, the two minimums, and whether the account
  // may trade. Level 49 against 50 closes the gate even though influence of 500 is far above 100.
  view->SetData(49, 500, 50, 100, true);
  ui.Frames(1);
  EXPECT_TRUE(shown("_restriction", root));
  EXPECT_FALSE(shown("_wishesButton", root));
  EXPECT_FALSE(shown("_selfOffersButton", root));
  EXPECT_TRUE(shown("_searchButton", root));
  // Both values now equal their minimums, which is enough to pass. The missing trading right hides
  // the search but leaves the wishes button alone.
  view->SetData(50, 100, 50, 100, false);
  ui.Frames(1);
  EXPECT_FALSE(shown("_restriction", root));
  EXPECT_TRUE(shown("_wishesButton", root));
  EXPECT_FALSE(shown("_searchButton", root)) << "an account without trading rights does not search";
}

TEST_P(MarketScreenTest, TheNameFilterCountsOnlyThreeCharactersOrMore) {
  auto* search = view->SearchView();
  search->Show();
  std::vector<std::string> raised;
  struct Log : generic::Tracked {
    std::vector<std::string>* out;
    void On(MarketplaceLootType, std::string name) { out->push_back(name); }
  } log;
  log.out = &raised;
  search->FiltersChanged.Subscribe(&log, &Log::On);
  // An event is raised only when the effective filter changes. "x" is too short and leaves the
  // filter empty, so nothing is raised; "  bon  " is trimmed and raises "bon"; "bo" falls back to
  // empty and raises that; "b" is still empty and raises nothing.
  search->OnNameFilterChanged("x");
  search->OnNameFilterChanged("  bon  ");
  search->OnNameFilterChanged("bo");
  search->OnNameFilterChanged("b");
  EXPECT_EQ(raised, (std::vector<std::string>{"bon", ""}));
  EXPECT_EQ(search->TypeFilter(), MarketplaceLootType::None);
}

TEST_P(MarketScreenTest, PagesAskAfterTheLastListingAtLeastTwoSecondsApart) {
  auto* search = view->SearchView();
  search->Show();
  std::vector<std::string> anchors;
  struct Log : generic::Tracked {
    std::vector<std::string>* out;
    void On(std::shared_ptr<const model::MarketLot> lot) { out->push_back(lot ? lot->Id : "none"); }
  } log;
  log.out = &anchors;
  search->GetMoreData.Subscribe(&log, &Log::On);
  // With no listings the list still holds one cell, and a request has no listing to start after,
  // so the event carries null, logged as "none".
  search->SetData({}, true);
  EXPECT_EQ(search->Shown().size(), 1U) << "the loading cell stays";
  search->OnRequestMoreData();
  ui.Frames(1);
  search->SetData({Lot("a", 30, 4, false), Lot("b", 9, 3, true)}, true);
  // This request comes within two seconds of the first, so it is held back rather than dropped,
  // and is sent later without another call.
  search->OnRequestMoreData();
  ui.Frames(2);
  EXPECT_EQ(anchors, (std::vector<std::string>{"none"})) << "the second page waits";
  // The loop stops as soon as the second request arrives, and 600 frames bound the wait. The clock
  // given to the view never moves, so the pause must be counted from the frames themselves.
  for (int frame = 0; frame < 600 && anchors.size() < 2; ++frame) ui.Frames(1);
  EXPECT_EQ(anchors, (std::vector<std::string>{"none", "b"})) << "and then asks after the last listing";
}

TEST_P(MarketScreenTest, TheDetailBuysOthersListingsAndTakesOffOwnOnes) {
  auto* search = view->SearchView();
  search->Show();
  search->SetData({Lot("a", 30, 4, false), Lot("b", 9, 3, true)}, true);
  // Listing "b" is the player's own, so its detail opens from the stalls but its button stays
  // disabled.
  search->OnOfferClicked("b");
  auto* detail = search->LotView();
  ASSERT_TRUE(detail->Opened());
  EXPECT_FALSE(detail->SelfMode());
  EXPECT_FALSE(detail->ConfirmButton()->Interactable()) << "one's own listing is not bought";
  search->OnOfferClicked("a");
  EXPECT_TRUE(detail->ConfirmButton()->Interactable());
  // The button names the price of the whole listing, 30 for four pieces, not the 7.5 that each one
  // costs.
  EXPECT_EQ(detail->ConfirmButton()->Text(), "Buy for 30");
  // The second argument says whether the account may trade. Setting data closes an open detail, so
  // the listing has to be clicked again before the missing button can be checked.
  search->SetData({Lot("a", 30, 4, false)}, false);
  EXPECT_FALSE(detail->Opened()) << "new results are new listings";
  search->OnOfferClicked("a");
  EXPECT_FALSE(detail->ConfirmButton()->OwnerNode().ActiveSelf()) << "no trading rights, no buy button";
  search->Hide();

  auto* own = view->PlayerOffers();
  own->Show();
  model::MarketLot past = Lot("c", 150, 10, true);
  // Expired one hour before the fixture's clock: the owner must still be able to take such a
  // listing off.
  past.ExpiresAt = now - generic::TimeSpan::FromHours(1);
  own->SetData({past}, true);
  own->OnOfferClicked("c");
  EXPECT_TRUE(own->LotView()->SelfMode());
  EXPECT_TRUE(own->LotView()->ConfirmButton()->Interactable());
}

TEST_P(MarketScreenTest, TheListingFormAllowsThePriceAndDepositItNeeds) {
  auto* form = view->LotCreation();
  form->SetData(Held(), generic::Quad(5));
  form->Show();
  EXPECT_FALSE(form->PutUpButton()->Interactable());
  form->ShowLootCounter(101);
  auto* popup = form->Popup();
  EXPECT_EQ(popup->Count(), 40) << "another item opens at what is held";
  // Four pieces at a minimum of 10 need a price of 40, so 39 fails and 40 passes. The commission
  // on 40 is 5 percent, which is 2.
  form->AddItem(101, 4);
  form->OnPriceChanged("39");
  EXPECT_FALSE(form->PutUpButton()->Interactable()) << "below ten a piece";
  form->OnPriceChanged("40");
  EXPECT_TRUE(form->PutUpButton()->Interactable());
  EXPECT_EQ(form->GetComission(), 2);
  // New data keeps the chosen item and price, so after UpdateData the only thing that has changed
  // is the deposit: 4 bottles against the 5 needed.
  form->SetData(Held(), generic::Quad(4));
  form->UpdateData();
  EXPECT_FALSE(form->PutUpButton()->Interactable()) << "a bottle short of the deposit";
  form->ShowLootCounter(101);
  EXPECT_EQ(popup->Count(), 4) << "the chosen item opens at its count";
  form->ShowSelectItem();
  ASSERT_FALSE(popup->Rows().empty());
  // The player holds 40 and 4 are already in the form, which leaves 36 to pick from.
  EXPECT_EQ(popup->Rows()[0][0]->Count, generic::Quad(36)) << "the picker holds back what is chosen";
  form->Reset();
  EXPECT_EQ(form->SelectedItemId, 0);
  EXPECT_EQ(form->Price, 0);
}

TEST_P(MarketScreenTest, TheWishFormSpendsNoMoreThanIsHeldAndCountsAnOverflowAsTooMuch) {
  auto* form = view->WishCreation();
  form->SetData(Held(), generic::Quad(30));
  form->Show();
  form->ShowLootCounter(102);
  EXPECT_EQ(form->Popup()->Count(), 1) << "a wish counter opens at one";
  // Ten pieces at 3 come to exactly the 30 doubloons held, which is allowed; at 4 they come to 40.
  form->AddItem(102, 10);
  form->OnPriceChanged("3");
  EXPECT_TRUE(form->CreateButton()->Interactable()) << "the total equals the doubloons";
  form->OnPriceChanged("4");
  EXPECT_FALSE(form->CreateButton()->Interactable());
  // Ten times this price would wrap to -10 in 64 bits and look affordable, so the form has to
  // notice the overflow rather than compare the product.
  form->OnPriceChanged("9223372036854775807");
  EXPECT_FALSE(form->CreateButton()->Interactable());
  // Hiding is enough to clear the wish form; no call to Reset is needed.
  form->Hide();
  EXPECT_EQ(form->SelectedItemId, 0) << "a wish being made is cleared once hidden";
}

TEST_P(MarketScreenTest, ThePickerGoesBackToAllCategoriesWhenTheFormChanges) {
  auto* lotForm = view->LotCreation();
  lotForm->SetData(Held(), generic::Quad(5));
  lotForm->Show();
  lotForm->ShowSelectItem();
  auto* popup = lotForm->Popup();
  // A category is picked while the listing form has the popup, so that the wish form opens it
  // after a choice has been made.
  popup->OnCategoryChanged(0);
  EXPECT_EQ(popup->Rows().size(), 3U) << "three items in the first row, then empty rows";
  lotForm->Hide();
  auto* wishForm = view->WishCreation();
  wishForm->SetData(Held(), generic::Quad(5));
  wishForm->Show();
  wishForm->ShowSelectItem();
  ASSERT_FALSE(popup->Rows().empty());
  // This is the popup taken from the listing form, now filled by the wish form. The three held
  // items differ in type, so a first row of three means that no type is filtered out.
  EXPECT_EQ(popup->Rows()[0].size(), 3U);
}

TEST_P(MarketScreenTest, TheBackKeyClosesThePanelOnTopFirst) {
  // Four layers are opened from the bottom up: the player's offers, the listing form, the picker
  // and its counter. Each call to HideTopPanel closes one and returns true, and it returns false
  // once none is left.
  view->PlayerOffers()->Show();
  auto* form = view->LotCreation();
  form->SetData(Held(), generic::Quad(5));
  form->Show();
  form->ShowSelectItem();
  form->ShowLootCounter(102);
  auto* popup = form->Popup();
  ASSERT_TRUE(popup->CounterShown());
  EXPECT_TRUE(view->HideTopPanel());
  EXPECT_TRUE(popup->Shown() && !popup->CounterShown()) << "the counter goes back to the goods";
  EXPECT_TRUE(view->HideTopPanel());
  EXPECT_FALSE(popup->Shown());
  EXPECT_TRUE(view->HideTopPanel());
  EXPECT_FALSE(form->Opened());
  EXPECT_TRUE(view->HideTopPanel());
  EXPECT_FALSE(view->PlayerOffers()->Opened());
  EXPECT_FALSE(view->HideTopPanel()) << "then the marketplace itself closes";
}

TEST_P(MarketScreenTest, TheWishListOffersAnotherWishOnlyBelowTheLimit) {
  auto* list = view->WishList();
  model::MarketWish wish;
  wish.Id = "w1";
  wish.Price = 7;
  wish.Quantity = 3;
  wish.ItemsLeft = 2;
  wish.LootData = Item(103, 0, "Rune of embers");
  // The fixture's limit is two, so one wish leaves room for another and the second one fills it.
  list->SetData({wish}, true);
  list->Show();
  EXPECT_TRUE(list->CreateButton()->Interactable());
  model::MarketWish second = wish;
  second.Id = "w2";
  list->SetData({wish, second}, true);
  EXPECT_FALSE(list->CreateButton()->Interactable());
  // One wish is below the limit again, but without the right to trade the button is hidden instead
  // of disabled.
  list->SetData({wish}, false);
  EXPECT_FALSE(list->CreateButton()->OwnerNode().ActiveSelf());
}

// Every amount of doubloons a listing or a wish shows is grouped in thousands, as the purse above
// them and the buy button write it, where the cells wrote "Price: 40000" and "You get: 38000".
TEST_P(MarketScreenTest, AListingsAndAWishsAmountsAreGroupedAsThePurseWritesThem) {
  // Returns the text of the first label on a node with this name. The "(none)" fallback makes a
  // missing label show up in the failed comparison instead of reading as empty text.
  auto textOf = [](platform::Node& under, std::string_view name) -> std::string {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name) return std::string(label->Text());
    return "(none)";
  };
  model::MarketLot lot = Lot("a", 40000, 4, true);
  // Set by hand to 5 percent of 40,000, so that the seller gets 38,000. The unit price is 40,000
  // over four pieces.
  lot.Comission = 2000;
  auto* own = view->PlayerOffers();
  own->Show();
  own->SetData({lot}, true);
  ui.Frames(2);
  auto cells = own->OwnerNode().GetComponentsInChildren<MarketLotSelfItem>();
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_EQ(textOf(cells.front()->OwnerNode(), "_price"), "Price: 40,000");
  EXPECT_EQ(textOf(cells.front()->OwnerNode(), "_unitPrice"), "Each: 10,000");
  EXPECT_EQ(textOf(cells.front()->OwnerNode(), "_youGet"), "You get: 38,000");
  own->Hide();

  auto* search = view->SearchView();
  search->Show();
  search->SetData({Lot("b", 1500, 1, false)}, true);
  ui.Frames(2);
  auto stalls = search->OwnerNode().GetComponentsInChildren<MarketLotScrollItem>();
  ASSERT_FALSE(stalls.empty());
  EXPECT_EQ(textOf(stalls.front()->OwnerNode(), "_price"), "Price: 1,500");
  search->Hide();

  model::MarketWish wish;
  wish.Id = "w1";
  // A wish's price is for one piece, unlike a listing's, so three pieces total 36,000.
  wish.Price = 12000;
  wish.Quantity = 3;
  wish.ItemsLeft = 3;
  wish.LootData = Item(103, 0, "Rune of embers");
  auto* list = view->WishList();
  list->SetData({wish}, true);
  list->Show();
  ui.Frames(2);
  auto wishes = list->OwnerNode().GetComponentsInChildren<MarketWishItem>();
  ASSERT_EQ(wishes.size(), 1U);
  EXPECT_EQ(textOf(wishes.front()->OwnerNode(), "_price"), "Each: 12,000");
  EXPECT_EQ(textOf(wishes.front()->OwnerNode(), "_total"), "Total: 36,000");
}

TEST_P(MarketScreenTest, EveryPanelIsDrawnWithNothingClipped) {
  view->SetDoubloons(generic::Quad(123456789));
  // Level and influence are both below their minimums, so the main panel is captured with its
  // restriction text showing.
  view->SetData(10, 5, 50, 100, true);
  Capture("market_main");
  auto* search = view->SearchView();
  search->Show();
  // Nine-digit prices and a count of 999 give the labels long texts to fit.
  search->SetData({Lot("a", 123456789, 999, false), Lot("b", 9, 3, true), Lot("c", 1, 3, false)}, true);
  Capture("market_search");
  search->OnOfferClicked("a");
  Capture("market_detail");
  // Each panel is hidden before the next is shown, so that a picture and its overflow check
  // concern the panel it is named after.
  search->Hide();
  auto* own = view->PlayerOffers();
  own->Show();
  own->SetData({Lot("d", 150, 10, true)}, true);
  Capture("market_own");
  own->Hide();
  auto* form = view->LotCreation();
  form->SetData(Held(), generic::Quad(50));
  form->Show();
  form->AddItem(101, 40);
  // The price goes in through the input field itself, so the typed text is drawn and checked as
  // well.
  form->PriceInput()->SetText("4000");
  Capture("market_lot_form");
  form->ShowSelectItem();
  Capture("market_picker");
  form->Hide();
  model::MarketWish wish;
  wish.Id = "w1";
  wish.Price = 70000;
  wish.Quantity = 300;
  wish.ItemsLeft = 299;
  wish.LootData = Item(103, 0, "Rune of embers and of the long night");
  view->WishList()->SetData({wish}, true);
  view->WishList()->Show();
  Capture("market_wishes");
}

// Runs every fixture test once for each screen size, with the screen's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Screens, MarketScreenTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::market

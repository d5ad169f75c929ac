#include "features/bank/screens/landscape_bank_ui_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/bank/bank_prices.h"
#include "config/loot/loot_base.h"
#include "features/bank/bank_landscape_ui_item.h"
#include "features/bank/bank_popups.h"
#include "features/loot/install.h"
#include "gui/sprites/sprite_sources.h"
#include "model/offers/server_offers.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/scene/node.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using config::LootType;
using model::BankTab;

std::shared_ptr<const config::IBankItemInfo> BottleLot(std::int32_t id) {
  auto entry = std::make_shared<config::BankEntry>();
  entry->Id = id;
  entry->NameID = "BANK_LOT_1";
  entry->DescriptionID = "BANK_LOT_1_D";
  entry->IconID = "currency_bottle";
  entry->BankItemType = config::BankItemType::Packs;
  entry->CurrencyId = 10;
  entry->PriceAmount = 100;
  entry->Formats = config::PackFormats({{config::LootFormat(false, 10, 100, 0), 1}}, false);
  entry->LootFromPack = {std::make_shared<config::LootBaseData>(10, LootType::Bottle, 0, false, false)};
  entry->LootPrice = std::make_shared<config::LootBaseData>(10, LootType::Bottle, 0, false, false);
  return std::make_shared<config::BankItemInfo>(entry);
}

// The wide bank's screen on the game's wide UI root, filled by hand as its mediator would.
class LandscapeBankViewTest : public ::testing::Test {
 protected:
  LandscapeBankViewTest() : ui(true) {
    InstallComponents(platform::ComponentRegistry::Global());
    loot::InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  }
  void SetUp() override {
    ASSERT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
    ui.Start();
    ui.Open(model::ViewType::GameHUDView);
    auto* screen = ui.screens->GetView(model::ViewType::GameHUDView);
    ASSERT_NE(screen, nullptr);
    view = ui.library->Instantiate("views/landscape_bank_view", &screen->OwnerNode())
               .GetComponent<LandscapeBankUIView>();
    ASSERT_NE(view, nullptr);
    view->Initialize();
    ui.Frames(1);
  }
  void Show(std::size_t count, std::function<void()> addon = {}) {
    std::vector<LandscapeBankUIView::ItemState> lots;
    for (std::size_t i = 0; i < count; ++i)
      lots.emplace_back(BottleLot(static_cast<std::int32_t>(100 + i)), true);
    view->RefreshItems(lots, std::move(addon));
    ui.Frames(2);
  }
  // The lot ids in the order the grid lays its shown children out, row by row.
  std::vector<std::int32_t> GridOrder() {
    std::vector<std::int32_t> order;
    platform::Node& grid = *view->Items().begin()->second->OwnerNode().Parent();
    for (std::size_t i = 0; i < grid.ChildCount(); ++i)
      if (auto* cell = grid.Child(i).GetComponent<BankLandscapeUIItem>(); cell && grid.Child(i).ActiveSelf())
        order.push_back(cell->Id());
    return order;
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  LandscapeBankUIView* view = nullptr;
};

TEST_F(LandscapeBankViewTest, LotsStandTwoToAColumnFromTheTopAndScrollByColumn) {
  // Three lots or fewer stand in one row of three columns, which all fit: every column is at the end.
  Show(3);
  EXPECT_EQ(GridOrder(), (std::vector<std::int32_t>{100, 101, 102}));
  EXPECT_EQ(view->GetColumnPosition(0), 1.0F);

  // Nine lots read down each column first: 100 over 101, 102 over 103 ...
  Show(9);
  EXPECT_EQ(view->GetColumnsCount(), 5);
  EXPECT_EQ(GridOrder(), (std::vector<std::int32_t>{100, 102, 104, 106, 108, 101, 103, 105, 107}));
  EXPECT_EQ(view->GetItemColumn("103"), 1);
  EXPECT_EQ(view->GetItemColumn("999"), 0) << "an unknown lot is at the first column";
  EXPECT_FLOAT_EQ(view->GetColumnPosition(0), 0.0F);
  EXPECT_FLOAT_EQ(view->GetColumnPosition(1), (1 - 0.15F) / (5 - 3.3F));
  EXPECT_FLOAT_EQ(view->GetColumnPosition(4), 1.0F);
  EXPECT_EQ(view->Items().size(), 9U);

  // The add-on takes a column of its own beside an even count of lots; fewer lots hide the pool's
  // surplus. Beside an odd count it shares its column with the first lot, so that no place is bare.
  // A page whose columns all stand in view reads across each row, the entry's empty place under it.
  Show(4, [] {});
  EXPECT_EQ(view->GetColumnsCount(), 3);
  EXPECT_EQ(view->Items().size(), 4U);
  EXPECT_EQ(GridOrder(), (std::vector<std::int32_t>{100, 101, 102, 103})) << "100 and 101 beside the entry";
  platform::Node& grid = *view->Items().begin()->second->OwnerNode().Parent();
  ASSERT_GE(grid.ChildCount(), 4U);
  EXPECT_EQ(grid.Child(3).ChildCount(), 0U) << "the entry's empty place stands under it";
  Show(3, [] {});
  EXPECT_EQ(view->GetColumnsCount(), 2);
  EXPECT_EQ(GridOrder(), (std::vector<std::int32_t>{100, 101, 102})) << "the entry beside 100, over 101";
  Show(5, [] {});
  EXPECT_EQ(view->GetColumnsCount(), 3);
}

// The heroes' page, the elite heroes' entry before its lots, stands whole in the list's view while it
// holds no more lots than fit: three heroes (a player whose screening group is not sold the fourth)
// stood in one row of five cells, the entry, its empty place and the heroes, the third past the list's
// right edge, in the middle of the list's height.
TEST_F(LandscapeBankViewTest, AHeroesPageOfAFewLotsStandsWholeInTheListsView) {
  for (const std::size_t lots : {1U, 2U, 3U, 4U}) {
    SCOPED_TRACE(std::to_string(lots) + " lots");
    Show(lots, [] {});
    ui.Frames(2);
    platform::Node& grid = *view->Items().begin()->second->OwnerNode().Parent();
    ASSERT_NE(grid.Parent(), nullptr);
    const platform::Rect room = platform::RectTransform::Of(*grid.Parent()).WorldBounds();
    std::size_t shown = 0;
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
      platform::Node& cell = grid.Child(i);
      if (!cell.ActiveSelf() || cell.ChildCount() == 0) continue;
      ++shown;
      const platform::Rect at = platform::RectTransform::Of(cell).WorldBounds();
      EXPECT_GE(at.x, room.x - 1) << cell.Name();
      EXPECT_LE(at.Right(), room.Right() + 1) << cell.Name() << " stands past the list's right edge";
      EXPECT_GE(at.y, room.y - 1) << cell.Name();
      EXPECT_LE(at.Top(), room.Top() + 1) << cell.Name();
    }
    EXPECT_EQ(shown, lots + 1) << "the entry and the lots";
    // Two rows that all stand in view are drawn larger, into the width their few columns leave bare.
    if (lots >= 3) EXPECT_GT(grid.LocalScale().x, 1.05F) << "the page is drawn larger";
  }
}

TEST_F(LandscapeBankViewTest, ATabTurnedOnByThePlayerIsReportedOnceAndOneSetInCodeNever) {
  std::vector<BankTab> switched;
  view->TabSwitched.Subscribe(
      generic::Callback<void(BankTab)>::Closure([&](BankTab tab) { switched.push_back(tab); }));
  view->SwitchToggle(BankTab::Bonuses);
  EXPECT_TRUE(switched.empty());
  platform::Toggle* offers = nullptr;
  for (auto* toggle : view->OwnerNode().GetComponentsInChildren<platform::Toggle>())
    if (toggle->OwnerNode().Name() == "_offersToggle") offers = toggle;
  ASSERT_NE(offers, nullptr);
  offers->SetIsOn(true);
  EXPECT_EQ(switched, (std::vector<BankTab>{BankTab::Offers})) << "the tab turned off raises nothing";
}

TEST_F(LandscapeBankViewTest, AnOffersTabWithoutOffersSaysSo) {
  view->ShowOffers({}, {});
  EXPECT_TRUE(view->NoOffersShown());
  EXPECT_TRUE(view->Items().empty());
  EXPECT_EQ(view->GetColumnsCount(), 0);
  EXPECT_FALSE(view->ScrollLeftInteractable());
  EXPECT_FALSE(view->ScrollRightInteractable());
}

// An arrow stands only while the page goes on its way: none beside a page that fits, the right one at a
// long page's start, both in its middle and the left one at its end.
TEST_F(LandscapeBankViewTest, AScrollArrowStandsOnlyWhereThePageGoesOnThatWay) {
  auto shown = [&](const std::string& name) {
    platform::Node* arrow = view->OwnerNode().Find("_panel/" + name);
    EXPECT_NE(arrow, nullptr) << name;
    return arrow != nullptr && arrow->ActiveInHierarchy();
  };
  struct Case {
    std::size_t lots;
    float position;
    bool left, right;
  };
  for (const Case& c : {Case{2, 0, false, false}, Case{3, 0, false, false}, Case{9, 0, false, true},
                        Case{9, 0.5F, true, true}, Case{9, 1, true, false}}) {
    SCOPED_TRACE(std::to_string(c.lots) + " lots at " + std::to_string(c.position));
    Show(c.lots);
    view->SetScrollPosition(c.position);
    ui.Frames(2);
    EXPECT_EQ(shown("_buttonScrollLeft"), c.left);
    EXPECT_EQ(shown("_buttonScrollRight"), c.right);
  }
  view->ShowOffers({}, {});
  ui.Frames(2);
  EXPECT_FALSE(shown("_buttonScrollLeft")) << "no offers";
  EXPECT_FALSE(shown("_buttonScrollRight")) << "no offers";
}

std::shared_ptr<model::IRealServerOfferDto> Offer(const std::string& id, model::ServerOfferKind kind) {
  model::RealServerOfferDto data;
  data.Id = id;
  auto made =
      std::make_shared<model::PricedServerOffer>(kind, data, "OFFER_BOTTLES_TITLE", LootType::Cash, 0);
  made->SetNewPrice(std::make_shared<config::BankItemPriceInfo>("cash", "4.99 EUR", 4.99));
  return made;
}

// The offers stand in one row, a column each, two whole ones in sight: the arrows, the wheel and the
// scroll to an offer count their cells so, and the lots shown after them go two to a column again.
TEST_F(LandscapeBankViewTest, OffersStandOneToAColumnAndScrollSo) {
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers;
  for (int i = 0; i < 5; ++i)
    offers.push_back(Offer("crate" + std::to_string(i), model::ServerOfferKind::Bottles));
  view->ShowOffers(offers, {});
  ui.Frames(2);
  ASSERT_EQ(view->OfferItems().size(), 5U);
  EXPECT_EQ(view->GetColumnsCount(), 5);
  EXPECT_EQ(view->GetItemColumn("crate3"), 3);
  EXPECT_FLOAT_EQ(view->GetColumnPosition(1), 1.0F / 3) << "each offer a whole step of the row";
  EXPECT_FLOAT_EQ(view->GetColumnPosition(3), 1.0F) << "the last pair is at the end";
  view->SetScrollPosition(0);
  ui.Frames(1);
  EXPECT_TRUE(view->ScrollRightInteractable()) << "five offers do not fit the screen";
  EXPECT_FALSE(view->ScrollLeftInteractable());

  // Three offers: the third stands beyond the pair in sight, so the right arrow is live.
  offers.resize(3);
  view->ShowOffers(offers, {});
  ui.Frames(2);
  EXPECT_EQ(view->GetColumnsCount(), 3);
  view->SetScrollPosition(0);
  ui.Frames(1);
  EXPECT_TRUE(view->ScrollRightInteractable());
  offers.resize(2);
  view->ShowOffers(offers, {});
  ui.Frames(2);
  EXPECT_FALSE(view->ScrollRightInteractable()) << "a pair fits";

  Show(9);
  EXPECT_EQ(view->GetColumnsCount(), 5);
  EXPECT_EQ(view->GetItemColumn("103"), 1);
}

// A row of offers let go between two cells glides to the nearer whole one, so that no offer stands
// cut at either edge; the lots' grid stays where it is let go.
TEST_F(LandscapeBankViewTest, OffersLetGoBetweenCellsComeToRestOnAWholeOne) {
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers;
  for (int i = 0; i < 4; ++i)
    offers.push_back(Offer("crate" + std::to_string(i), model::ServerOfferKind::Bottles));
  view->ShowOffers(offers, {});
  ui.Frames(2);
  const auto nodeOf = [](IServerOfferScrollItem* item) -> platform::Node& {
    return dynamic_cast<platform::Component&>(*item).OwnerNode();
  };
  ASSERT_FALSE(view->OfferItems().empty());
  platform::Node* grid = nodeOf(view->OfferItems().front()).Parent();
  ASSERT_NE(grid, nullptr);
  auto& content = platform::RectTransform::Of(*grid);
  auto& viewport = platform::RectTransform::Of(*grid->Parent());
  const float step = grid->GetComponent<platform::GridLayout>()->CellSize().x + 10;
  const auto restsAt = [&](float from) {
    content.SetAnchoredPosition({from, content.AnchoredPosition().y});
    ui.Frames(90);
    return content.AnchoredPosition().x;
  };
  struct Case {
    float from, rest;
  };
  for (const Case& c : {Case{-0.4F * step, 0}, Case{-0.6F * step, -step}, Case{-1.7F * step, -2 * step},
                        Case{-3.5F * step, -2 * step}}) {
    const float rest = restsAt(c.from);
    EXPECT_NEAR(rest, c.rest, 0.5F) << "let go at " << c.from;
    // Both cells in sight stand whole within the view.
    for (IServerOfferScrollItem* item : view->OfferItems()) {
      const auto bounds = platform::RectTransform::Of(nodeOf(item)).WorldBounds();
      const auto frame = viewport.WorldBounds();
      const bool inside = bounds.Min().x >= frame.Min().x - 0.5F && bounds.Max().x <= frame.Max().x + 0.5F;
      const bool outside = bounds.Max().x <= frame.Min().x + 0.5F || bounds.Min().x >= frame.Max().x - 0.5F;
      EXPECT_TRUE(inside || outside) << "an offer cut by the view's edge after " << c.from;
    }
  }

  // A flick goes on to the next offer its way, however little it has moved.
  auto* scroll = grid->Parent()->Parent()->GetComponent<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  content.SetAnchoredPosition({-1.2F * step, content.AnchoredPosition().y});
  scroll->SetVelocity({-2000, 0});
  ui.Frames(90);
  EXPECT_NEAR(content.AnchoredPosition().x, -2 * step, 0.5F) << "flicked left from the second offer";

  // The tab changes as the mediator changes it, which stops any glide of the offers' row.
  Show(9);
  view->SetScrollPosition(0);
  ui.Frames(2);
  auto& lots = platform::RectTransform::Of(*view->Items().begin()->second->OwnerNode().Parent());
  lots.SetAnchoredPosition({-100, lots.AnchoredPosition().y});
  ui.Frames(30);
  EXPECT_NEAR(lots.AnchoredPosition().x, -100, 0.5F) << "the lots' grid has no resting places";
}

TEST_F(LandscapeBankViewTest, EachOfferTakesACellOfItsKindsLayoutWhicheverCellStoodThereBefore) {
  auto offer = Offer;
  auto kinds = [&] {
    std::vector<std::string> shown;
    for (IServerOfferScrollItem* item : view->OfferItems())
      shown.push_back(item->OfferId() + (dynamic_cast<ServerOfferSwordItem*>(item) ? ":sword" : ":standard"));
    return shown;
  };
  view->ShowOffers(
      {offer("blade", model::ServerOfferKind::Sword), offer("crate", model::ServerOfferKind::Bottles),
       offer("ads", model::ServerOfferKind::AdOn)},
      {});
  ui.Frames(2);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"blade:sword", "crate:standard"}))
      << "a kind without a layout is left out";
  EXPECT_FALSE(view->NoOffersShown());

  // The same places, the kinds swapped: each place gets a cell of the new kind's layout.
  view->ShowOffers(
      {offer("crate", model::ServerOfferKind::Bottles), offer("blade", model::ServerOfferKind::Sword)}, {});
  ui.Frames(2);
  auto shown = kinds();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"blade:sword", "crate:standard"}));

  view->ShowOffers({offer("ads", model::ServerOfferKind::AdOn)}, {});
  EXPECT_TRUE(view->OfferItems().empty());
  EXPECT_TRUE(view->NoOffersShown()) << "no offer shown on the tab";
}

}  // namespace
}  // namespace orvik::features::bank

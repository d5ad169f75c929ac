/*
 * Drives the bank screen through its mediator and checks both what the cells show and what the
 * mediator asks of the rest of the game. The fixture wires the mediator to fakes and to notifiers
 * whose subscribers turn events into short text lines, so one ordered list proves what happened
 * and in which order. A test stocks the catalogue, opens the screen, calls the mediator or raises
 * an event, then reads the cells or takes the lines. Lots must be in the catalogue before the
 * screen opens, or a change must be announced and frames run, for the cells to follow.
 */
#include "features/bank/screens/bank_ui_mediator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/hero_entries.h"
#include "core/support/hero_world.h"
#include "engine/preferences/cached_preferences.h"
#include "features/bank/bank_popups.h"
#include "features/bank/bank_screen_fakes.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_ui_view.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "features/loot/loot_fakes.h"
#include "framework/events/notifier.h"
#include "model/abilities/abilities.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/stat_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/pack_info_data.h"
#include "model/stats/clicker_stats.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using testing::Catalogue;
using testing::Damage;
using testing::HeroPopups;
using testing::NoAbilities;
using testing::Previews;

using config::BankEntry;
using config::BankItemType;
using config::LootType;
using generic::Quad;
using model::BankEvents;
using model::ViewType;

// Keeps the items handed over for confirmation so that a test can tell which lot got this far. The
// overload for server offers records nothing, so an offer sent there would leave the list empty.
struct Confirmation final : IPurchaseConfirmationMediator {
  void SetData(std::shared_ptr<model::IRealServerOfferDto>, bool) override {}
  void SetData(std::shared_ptr<const config::IBankItemInfo> item) override { items.push_back(item); }
  std::vector<std::shared_ptr<const config::IBankItemInfo>> items;
};

// The portrait bank's real screen, in either orientation's root, driven by its mediator over fakes; what
// the mediator raises is written down as short lines.
class BankUIMediatorTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the root: false is portrait, true is landscape. Theme and art are loaded
  // here, before a test can open the screen and build its cells.
  BankUIMediatorTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The chosen tab lives in shared preferences and outlasts a fixture. It is cleared here and
    // again in TearDown, so a test that switches to the heroes tab cannot change the page on which
    // the next one opens.
    engine::PlayerPrefsWithCache::Shared().DeleteKey(model::BankTabKey);
    // The scroll positions are static and would carry over between tests as well. 1 is the top of
    // the list.
    BankUIMediator::ScrollPositionsPerTab() = {{model::VerticalBankTab::Default, 1.0F},
                                               {model::VerticalBankTab::Heroes, 1.0F}};
    // The factory hands out the address of the fixture's own mediator, so the object behind the
    // screen is the same one the tests call directly. The fixture keeps ownership.
    ui.map.Add(ViewType::BankView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    mediator.BankNotifier = &bank;
    mediator.GameplayNotifier = &gameplay;
    mediator.CurrencyNotifier = &currency;
    mediator.ClickerNotifier = &clicker;
    // Unlike the other notifiers, this one belongs to the UI fixture, so the screen and the
    // mediator share it.
    mediator.UINotifier = ui.ui;
    mediator.StatNotifier = &stats;
    mediator.AbilitiesController = &abilities;
    mediator.BankHelper = &catalogue;
    mediator.HeroesInfoHelper = &heroPopups;
    mediator.ClickerStats = &damage;
    mediator.LootHelper = &purse;
    mediator.BankMediatorHelper = &previews;
    mediator.ConfirmationMediator = &confirmation;
    mediator.RoutineExecutor = &ui.routines;
    mediator.HeroesConfig = &world.heroes;
    // Requests from the mediator to open screens or popups go to a recorder and change nothing on
    // display. Real switching is done by the tests through ui.Open.
    mediator.ScreenManager = &recorded;
    mediator.BackKeys = &ui.backKeys;
    bank.Subscribe<BankEvents::InitialPurchasing>(BankEvents::InitialPurchasing::Handler::Closure(
        &life, [this](const BankEvents::PurchasingParams& p) { Log("buy " + std::to_string(p.LotId)); }));
    currency.Subscribe<model::CurrencyEvents::NotEnoughBottles>(
        model::CurrencyEvents::NotEnoughBottles::Handler::Closure(
            &life, [this](std::int64_t price, const std::function<void()>& then) {
              Log("short " + std::to_string(price));
              // Kept so that a test can play the part of the bottle popup and resume the purchase
              // later. It stays empty until a shortfall is raised, and a further shortfall
              // replaces it.
              shortfallContinuation = then;
            }));
    ui.ui->Subscribe<model::UIEvents::ShowVoidShardsProgressPopup>(
        model::UIEvents::ShowVoidShardsProgressPopup::Handler::Closure(
            &life, [this](int id) { Log("voids " + std::to_string(id)); }));
    ui.ui->Subscribe<model::UIEvents::BankConfirmationPopupShown>(
        model::UIEvents::BankConfirmationPopupShown::Handler::Closure(
            &life, [this](int id) { Log("confirming " + std::to_string(id)); }));
    ui.ui->Subscribe<model::UIEvents::RightPanelPopupToggled>(
        model::UIEvents::RightPanelPopupToggled::Handler::Closure(
            &life, [this](bool shown) { Log(shown ? "panel popup" : "panel popup gone"); }));
    ui.ui->Subscribe<model::UIEvents::PortraitBankTabOpened>(
        model::UIEvents::PortraitBankTabOpened::Handler::Closure(&life, [this](model::VerticalBankTab tab) {
          Log("tab " + std::string(generic::EnumName(tab)));
        }));
    ui.ui->Subscribe<model::UIEvents::ShowPackInfoPopup>(model::UIEvents::ShowPackInfoPopup::Handler::Closure(
        &life, [this](const std::shared_ptr<const model::PackInfoItemsData>& data, model::PackPopupDescrType,
                      bool) { Log("pack " + data->PackId); }));
    stats.Subscribe<model::StatEvents::ViewBankLotClick>(
        model::StatEvents::ViewBankLotClick::Handler::Closure(
            &life, [this](const std::shared_ptr<const BankEntry>& entry) {
              Log("viewed " + std::to_string(entry->Id));
            }));
  }
  void TearDown() override { engine::PlayerPrefsWithCache::Shared().DeleteKey(model::BankTabKey); }

  void Log(std::string line) { lines.push_back(std::move(line)); }
  // Returns the lines and leaves the list empty, so a check sees just what was logged since the
  // previous call. Calling it and dropping the result discards the noise of opening.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  void Open() {
    ui.Open(ViewType::BankView);
    // Frames are run after opening so that work the screen puts off to a later frame is done
    // before a test reads the cells.
    ui.Frames(2);
  }
  // Valid only once the bank screen exists: the result of the cast is dereferenced as it is.
  BankUIView& View() { return *dynamic_cast<BankUIView*>(ui.screens->GetView(ViewType::BankView)); }
  // The lot ids of the shown cells, top to bottom.
  std::vector<std::int32_t> Shown() {
    std::vector<std::int32_t> ids;
    // A null cell ends the walk. Inactive cells and cells without an entry are skipped, so the
    // result holds what is on display and not what the view merely keeps.
    for (std::size_t i = 0; BankUIItem* cell = View().Cell(i); ++i)
      if (cell->OwnerNode().ActiveSelf() && cell->Entry()) ids.push_back(cell->Entry()->Id);
    return ids;
  }

  // Owner of the subscriptions made in SetUp. Declared first, it is destroyed last, after the
  // notifiers that hold handlers bound to it.
  generic::Tracked life;
  ui::testing::EnglishTexts english;
  ui::testing::UiFixture ui;
  core::testing::HeroWorld world;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::ICurrencyEvent> currency;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::IStatEvent> stats;
  NoAbilities abilities;
  Catalogue catalogue;
  HeroPopups heroPopups;
  Damage damage;
  loot::testing::HeldLoot purse;
  Previews previews;
  Confirmation confirmation;
  ui::testing::RecordingScreens recorded;
  // Declared after the notifiers and fakes it points to, so it is destroyed before them. Moving it
  // above them would leave it with dangling pointers during destruction.
  BankUIMediator mediator;
  std::vector<std::string> lines;
  std::function<void()> shortfallContinuation;
};

// Passed as the second argument of Sell. Lots under 1 and 3 share the default tab, those under 2
// fill the heroes tab, and a lot under 5 appears on neither.
constexpr std::int32_t Currency = 1, Heroes = 2, Bonuses = 3, Hidden = 5;

TEST_P(BankUIMediatorTest, EachTabListsItsLotsBySortThenIdAndTheHeroesTabLeadsToTheEliteHeroes) {
  // Long texts, a discount and a bonus badge, to see that the cells hold them.
  auto gold = catalogue.Sell(4, Bonuses, 2, LootType::Gold, LootType::Bottle);
  gold->NameID = "BANK_CONFIRMATION_COOLDOWN_RESET1";
  gold->DescriptionID = "ELITE_HEROES_DESCR";
  auto crate = catalogue.Sell(2, Currency, 2, LootType::Bottle, LootType::Bottle, 300);
  crate->Discount = 25;
  crate->Badge = {config::BadgeType::Bottles, "50", 50};
  catalogue.Sell(1, Currency, 1, LootType::Bottle, LootType::Bottle);
  catalogue.Sell(9, Heroes, 1, LootType::Hero, LootType::VoidShard, 1);
  // With sort value 0 this lot would head the list if its section were shown, so a leak would be
  // plain in the first check.
  catalogue.Sell(6, Hidden, 0, LootType::Bottle, LootType::Bottle);
  // A disabled lot keeps its place in the list and its button; it is not dropped.
  catalogue.disabled = {4};
  Open();
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{1, 2, 4}))
      << "currencies and bonuses mixed, equal sort by id";
  EXPECT_EQ(Take(), std::vector<std::string>{"tab Default"});
  // The add-on may not have been created yet or may exist and be inactive; both count as not
  // shown.
  EXPECT_EQ(View().Addon() == nullptr || !View().Addon()->ActiveSelf(), true)
      << "no add-on on the first page";
  auto buyable = [&](std::int32_t id) {
    return View().Items().at(id)->OwnerNode().GetComponentInChildren<platform::Button>()->IsInteractable();
  };
  EXPECT_FALSE(View().Items().at(4)->OwnerNode().GetComponentsInChildren<platform::Button>().empty());
  EXPECT_TRUE(buyable(1));
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(ui, std::string("bank_") + (ui.landscape ? "landscape" : "portrait"));

  // The heroes page is chosen by its tab and shows the add-on, which opens the elite heroes.
  mediator.SetCurrentBankTab(model::VerticalBankTab::Heroes);
  // The tab is changed while the bank is open. Going to the HUD and back opens the screen afresh,
  // and a single "tab Heroes" line is expected for the whole trip.
  ui.Open(ViewType::GameHUDView);
  Open();
  EXPECT_EQ(Shown(), std::vector<std::int32_t>{9});
  EXPECT_EQ(Take(), std::vector<std::string>{"tab Heroes"});
  ASSERT_NE(View().Addon(), nullptr);
  ASSERT_TRUE(View().Addon()->ActiveInHierarchy());
  View().Addon()->GetComponentInChildren<platform::Button>()->Press();
  EXPECT_EQ(recorded.opened, std::vector<ViewType>{ViewType::EliteHeroes});
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("bank_heroes_") + (ui.landscape ? "landscape" : "portrait"));
}

// Covers the routes a press can take: a direct purchase, the bottle shortfall, the void shard
// progress popup, the separate confirmation screen, the popup inside the bank, and no action at
// all.
TEST_P(BankUIMediatorTest, APressIsSentOnByTheLotsKindAndPrice) {
  catalogue.Sell(1, Currency, 1, LootType::Bottle, LootType::Bottle);  // 50 bottles
  catalogue.Sell(9, Heroes, 1, LootType::Hero, LootType::VoidShard, 1);
  catalogue.Sell(8, Currency, 8, LootType::Bottle, LootType::VoidShard)->BankItemType = BankItemType::VIP;
  auto warp = catalogue.Sell(5, Bonuses, 5, LootType::Bottle, LootType::Bottle);
  warp->BankItemType = BankItemType::TimeWarp;
  warp->Seconds = 3600;
  catalogue.Sell(3, Bonuses, 3, LootType::Bottle, LootType::Bottle)->BankItemType = BankItemType::AdsOff;
  Open();
  Take();

  // Holding exactly the price is enough: 50 against 50 logs "buy 1". With 49 the event carries the
  // full price, "short 50", and not the one bottle that is missing.
  purse.held[-1] = 50;  // exactly the price
  mediator.OnBuyButtonClicked(1);
  purse.held[-1] = 49;
  mediator.OnBuyButtonClicked(1);
  ASSERT_TRUE(shortfallContinuation);
  // The purse still holds 49 here, yet "buy 1" is logged and no second "short 50". The
  // continuation goes straight to the purchase without looking at the balance again.
  shortfallContinuation();
  mediator.OnBuyButtonClicked(9);
  mediator.OnBuyButtonClicked(8);
  EXPECT_NO_THROW(mediator.OnBuyButtonClicked(3)) << "a kind the bank cannot sell buys nothing";
  EXPECT_NO_THROW(mediator.OnBuyButtonClicked(77)) << "an unknown lot";
  EXPECT_EQ(Take(), (std::vector<std::string>{"buy 1", "short 50", "buy 1", "voids 9"}));
  // One item means that lot 9, also priced in void shards, did not come this way. What separates
  // the two is the kind of lot, not the currency.
  ASSERT_EQ(confirmation.items.size(), 1U);
  EXPECT_EQ(confirmation.items.front()->Entry()->Id, 8) << "a VIP lot for void shards is never a hero";
  EXPECT_EQ(recorded.popups, std::vector<ViewType>{ViewType::PurchaseConfirmation});

  // The time warp is confirmed in place first, and cannot be bought without damage per second.
  ui::BankConfirmationUIPopup& popup = *View().ConfirmationPopup();
  mediator.OnBuyButtonClicked(5);
  EXPECT_TRUE(popup.IsShown());
  EXPECT_FALSE(popup.BuyEnabled());
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel popup", "confirming 5"}));
  // Returns true when it had a popup to close and false when nothing was open, which lets the
  // caller tell whether the exit was used up by the popup.
  EXPECT_TRUE(mediator.ExitSubview());
  EXPECT_FALSE(popup.IsShown());
  EXPECT_FALSE(mediator.ExitSubview());
  damage.dps = Quad(1);
  mediator.OnBuyButtonClicked(5);
  ASSERT_TRUE(popup.BuyEnabled());
  popup.OnOkClick();
  // The first "panel popup gone" comes from the ExitSubview call above. At the end, the purchase
  // is sent before the popup reports that it has closed.
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel popup gone", "panel popup", "confirming 5", "buy 5",
                                              "panel popup gone"}));
}

TEST_P(BankUIMediatorTest, ChangesWithinOneFrameRebuildTheListOnceOnTheNext) {
  catalogue.Sell(1, Currency, 1, LootType::Bottle, LootType::Bottle);
  Open();
  // Opening the screen lists the catalogue too, so the count is taken afterwards and later checks
  // look at the difference.
  const int opened = catalogue.listed;
  currency.Notify<model::CurrencyEvents::MagicBottlesChanged>();
  currency.Notify<model::CurrencyEvents::SoulsChanged>(true);
  clicker.Notify<model::ClickerEvents::NewLevelReached>(5);
  // The handler gets a null item here, so it must not rely on the payload to mark the list as out
  // of date.
  bank.Notify<BankEvents::ItemPurchased>(nullptr);
  gameplay.Notify<model::GameplayEvents::StatChanged>(
      model::StatChangedEventArgs{config::StatType::DPS, Quad(1), config::Element::Neutral});
  EXPECT_EQ(catalogue.listed, opened);
  // Added after the events but before the next frame. Its presence in the cells shows that the
  // list is read when it is rebuilt, not when the event arrives.
  catalogue.Sell(2, Currency, 2, LootType::Bottle, LootType::Bottle);
  ui.Frames(3);
  EXPECT_EQ(catalogue.listed, opened + 1);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{1, 2}));

  gameplay.Notify<model::GameplayEvents::StatChanged>(
      model::StatChangedEventArgs{config::StatType::DPS, Quad(2), config::Element::Neutral});
  ui.Frames(3);
  EXPECT_EQ(catalogue.listed, opened + 1) << "only the gold multiplier counts";
  gameplay.Notify<model::GameplayEvents::StatChanged>(
      model::StatChangedEventArgs{config::StatType::GoldMultiplier, Quad(2), config::Element::Neutral});
  ui.Frames(3);
  EXPECT_EQ(catalogue.listed, opened + 2);
}

// The info button depends on what the lot holds. A hero leads to the hero card, a chest to the
// pack popup, and a plain currency lot does not even count as viewed.
TEST_P(BankUIMediatorTest, InfoShowsAHerosCardOrAPacksContentsAndNothingForACurrency) {
  catalogue.Sell(1, Currency, 1, LootType::Gold, LootType::Bottle);
  // The lot refers to the hero by loot id, and the card is opened by hero id. Taking the loot id
  // from hero 30's own entry makes the expected result 30.
  const std::int32_t heroLoot = world.heroes.GetHeroEntry(30)->HeroLootID;
  auto hero = catalogue.Sell(9, Heroes, 1, LootType::Hero, LootType::VoidShard, 1);
  hero->LootFromPack = {std::make_shared<config::LootBaseData>(heroLoot, LootType::Hero, 0, false, false)};
  hero->Formats = config::PackFormats({{config::LootFormat(false, heroLoot, 1, 0), 1}}, false);
  auto chest = catalogue.Sell(6, Bonuses, 6, LootType::Chest, LootType::Bottle, 1);
  chest->IsChest = true;
  Open();
  Take();
  mediator.OnInfoButtonClicked(1);
  mediator.OnInfoButtonClicked(9);
  mediator.OnInfoButtonClicked(6);
  // The pack id is built from a prefix and the lot id, so lot 6 becomes "bankInfo_6".
  EXPECT_EQ(Take(), (std::vector<std::string>{"viewed 9", "viewed 6", "pack bankInfo_6"}));
  EXPECT_EQ(heroPopups.shown, (std::vector<std::pair<std::int32_t, bool>>{{30, false}}));
}

TEST_P(BankUIMediatorTest, EachTabKeepsItsScrollPositionForTheRunAndAScrollReachesALot) {
  // Fourteen lots make the list long enough that lot 10 cannot be reached without moving away from
  // the top.
  for (std::int32_t id = 1; id <= 14; ++id)
    catalogue.Sell(id, Currency, id, LootType::Bottle, LootType::Bottle);
  Open();
  // This pointer is used again after the bank is reopened, so the test relies on the view
  // surviving the trip to the HUD.
  auto* scroll = View().OwnerNode().GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  mediator.ScrollToItem(10, 0);
  // Comes straight after the valid request, so it also shows that an unknown lot does not cancel
  // or reset that scroll.
  mediator.ScrollToItem(999, 0);  // never shown: nothing
  ui.Frames(3);
  const float reached = scroll->VerticalNormalizedPosition();
  EXPECT_LT(reached, 0.9F);
  auto& cellRect = platform::RectTransform::Of(View().Items().at(10)->OwnerNode());
  // Just the centre of the cell has to lie inside the viewport; its edges may be cut off.
  EXPECT_TRUE(scroll->Viewport().WorldBounds().Contains(cellRect.WorldBounds().Center()))
      << "the lot is in view";

  ui.Open(ViewType::GameHUDView);
  Open();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), reached, 0.01F) << "reopened where it was left";
  // The heroes tab was never scrolled and must still be at the top, which shows that the positions
  // are kept apart.
  EXPECT_NEAR(BankUIMediator::ScrollPositionsPerTab().at(model::VerticalBankTab::Heroes), 1.0F, 1e-6F);
}

INSTANTIATE_TEST_SUITE_P(Orientations, BankUIMediatorTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank

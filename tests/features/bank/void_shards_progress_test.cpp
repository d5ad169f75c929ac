/*
 * Plays the void shards progress screen, where shards are saved up for a hero, over a made
 * catalogue and a purse the tests fill. Open sets the shards held and the hero's lot, then shows
 * the real view; presses send purchase events that are merely recorded. Nothing is bought until a
 * test reports the purchase back through the bank's notifier, and that report is what refreshes
 * the screen. Two screen managers are in use: the fixture's own opens the view, while a recording
 * one takes the mediator's requests. The last test runs the command that decides whether the
 * screen opens.
 */
#include "features/bank/screens/void_shards_progress_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/bank/bank_config.h"
#include "core/support/hero_world.h"
#include "engine/orientation/orientation.h"
#include "features/bank/bank_popups.h"
#include "features/bank/bank_screen_fakes.h"
#include "features/bank/purchase_fakes.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/heroes/void_shards/void_shards_progress.h"
#include "features/loot/install.h"
#include "features/loot/loot_fakes.h"
#include "framework/events/notifier.h"
#include "generic/handlers/handler.h"
#include "model/events/bank_events.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using config::BankEntry;
using config::LootType;
using generic::Quad;
using heroes::VoidShardsProgressUIPopup;
using model::BankEvents;
using model::ViewType;

// A screen manager whose last closed screen and active screens a test chooses.
class Screens final : public ui::testing::RecordingScreens {
 public:
  ViewType LastClosedView() const override { return last; }
  ViewType last = ViewType::Undefined;
};

// The real screen over the game's root, its mediator over a made catalogue: a hero for 400 void shards
// and lots of 100 and 300 shards for real money.
class VoidShardsProgressTest : public ::testing::TestWithParam<bool> {
 protected:
  VoidShardsProgressTest() : ui(GetParam()) {
    loot::InstallComponents(platform::ComponentRegistry::Global());
    // The global registry outlives the single test, and other tests may have put the hero
    // components there already, so they are installed just when the portrait isn't found.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.map.Add(ViewType::VoidShardsProgressView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    // The mediator gets the recording manager, not the one that really opened the view. Closing is
    // therefore noted down and the view stays up, which lets one test close it several times.
    mediator.ScreenManager = &screens;
    mediator.HeroesConfig = &world.heroes;
    mediator.FrameRegistry = &frames;
    mediator.LootConfig = &world.lootConfig;
    mediator.BankHelper = &catalogue;
    mediator.LootHelper = &purse;
    mediator.BankNotifier = &bank;
    // Keeps the lot and the popup flag of each purchase that is started. No answer is sent from
    // here, so the screen waits until the test calls Bought.
    bank.Subscribe<BankEvents::InitialPurchasing>(BankEvents::InitialPurchasing::Handler::Closure(
        &life, [this](const BankEvents::PurchasingParams& p) { bought.emplace_back(p.LotId, p.ShowPopup); }));
    // The loot id is read from the hero's entry and then used in both the pack's loot and its
    // formats, so that the lot leads back to hero 30.
    const std::int32_t heroLoot = world.heroes.GetHeroEntry(30)->HeroLootID;
    hero = catalogue.Sell(9, 2, 1, LootType::Hero, LootType::VoidShard, 1);
    hero->LootFromPack = {std::make_shared<config::LootBaseData>(heroLoot, LootType::Hero, 0, false, false)};
    hero->Formats = config::PackFormats({{config::LootFormat(false, heroLoot, 1, 0), 1}}, false);
    // The price in shards that the slider, the shortfall and CanBuy are measured against.
    hero->PriceAmount = 400;
    // The price text is made from the amount: 100 shards give "1.99 EUR" and 300 give "3.99 EUR",
    // so the text on the button tells which lot was proposed.
    for (auto [id, amount] : {std::pair{21, 100}, {22, 300}}) {
      auto lot = catalogue.Sell(id, 1, id, LootType::VoidShard, LootType::Cash, amount);
      lot->Formats = config::PackFormats({{config::LootFormat(false, 37, amount, 0), 1}}, false);
      lot->CurrencyId = BankEntry::CashCurrency;
      catalogue.voids.push_back(id);
      catalogue.prices[id] = std::to_string(amount / 100) + ".99 EUR";
    }
  }
  // The purse is filled under two keys, -1 and the shards' loot id 37, and a test that changes the
  // amount later must change both. The lot is chosen before the view opens, since the view is
  // filled for that lot.
  void Open(std::int64_t shards) {
    purse.held[-1] = shards;
    purse.held[37] = shards;
    mediator.SetBankLotId(9);
    ui.screens->OpenPanelByView(ViewType::VoidShardsProgressView, {}, true, false);
    ui.Frames(3);
  }
  VoidShardsProgressUIPopup& View() {
    return *dynamic_cast<VoidShardsProgressUIPopup*>(ui.screens->GetView(ViewType::VoidShardsProgressView));
  }
  // Finds a node of this view by name, inactive ones included, so that hidden parts can be
  // examined. The walk covers the whole world and can't be stopped early; the check of found keeps
  // the first match. It returns null when there is none.
  platform::Node* Named(const std::string& name) {
    platform::Node* found = nullptr;
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      if (!found && node.Name() == name && node.IsChildOf(View().OwnerNode()))
        found = const_cast<platform::Node*>(&node);
    });
    return found;
  }
  // False both for a node that isn't there and for one hidden by itself or through a parent.
  bool Shown(const std::string& name) { return Named(name) && Named(name)->ActiveInHierarchy(); }
  std::string Text(const std::string& name) {
    return std::string(Named(name)->GetComponent<platform::Label>()->Text());
  }
  // Plays the store's part by reporting a lot as purchased. It adds nothing to the purse, so new
  // amounts have to be set before the call.
  void Bought(std::int32_t id) {
    auto info = catalogue.GetItemInfo(id);
    bank.Notify<BankEvents::ItemPurchased>(info);
    ui.Frames(2);
  }

  generic::Tracked life;
  ui::testing::EnglishTexts english;
  ui::testing::UiFixture ui;
  core::testing::HeroWorld world;
  testing::Catalogue catalogue;
  testing::DefaultFrames frames;
  loot::testing::HeldLoot purse;
  framework::Notifier<model::IBankEvent> bank;
  Screens screens;
  VoidShardsProgressUIMediator mediator;
  std::shared_ptr<BankEntry> hero;
  std::vector<std::pair<std::int32_t, bool>> bought;
};

// Follows one hero from a shortfall to his arrival: a lot of shards is proposed and bought, the
// hero becomes affordable, the purchase is confirmed, and the screen ends with a single button
// that closes it.
TEST_P(VoidShardsProgressTest, AShortfallProposesTheLargestLotItCoversAndItsPurchaseFillsTheScreenAgain) {
  Open(150);  // 250 short: the 100 lot, since 300 would be more than is missing
  ASSERT_TRUE(mediator.Args()->ClosestCurrencyLot.has_value());
  EXPECT_EQ(mediator.Args()->ClosestCurrencyLot->ItemInfo->Entry()->Id, 21);
  EXPECT_TRUE(Shown("_lackingRoot"));
  EXPECT_FALSE(Shown("_heroItemButtonRoot"));
  EXPECT_EQ(Text("_buyButtonText"), "1.99 EUR");
  // 150 of 400 shards put the slider at 0.375.
  EXPECT_NEAR(Named("_progressSlider")->GetComponent<platform::Slider>()->Value(), 150.0F / 400.0F, 1e-4F);
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("void_shards_progress_") + (ui.landscape ? "landscape" : "portrait"));
  Named("_buyButton")->GetComponent<platform::Button>()->Press();
  // The flag is false: the purchase is started without asking for the usual popup.
  EXPECT_EQ(bought, (std::vector<std::pair<std::int32_t, bool>>{{21, false}}));

  Bought(22);  // not the proposed lot: nothing changes
  EXPECT_EQ(mediator.Args()->HeroLot.CurrencyAmount, Quad(150));
  purse.held[-1] = purse.held[37] = 400;  // exactly the price
  Bought(21);
  // Holding exactly the price is enough to buy. With nothing missing there is no lot to propose,
  // so the two button groups change places.
  EXPECT_TRUE(mediator.Args()->HeroLot.CanBuy);
  EXPECT_FALSE(mediator.Args()->ClosestCurrencyLot.has_value());
  EXPECT_TRUE(Shown("_heroItemButtonRoot"));
  EXPECT_FALSE(Shown("_lackingRoot"));

  // The hero is bought behind the confirmation, and appears.
  Named("_activateButton")->GetComponent<platform::Button>()->Press();
  // The first press only brings up the confirmation. The purchase event is sent by the button
  // inside it, as the check of the last recorded lot shows.
  EXPECT_TRUE(Shown("_confirmationPopup"));
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("void_shards_confirm_") + (ui.landscape ? "landscape" : "portrait"));
  Named("_okButton")->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(bought.back(), std::make_pair(9, false));
  // The hero appears on the bank's report, not on the press.
  Bought(9);
  EXPECT_TRUE(View().Effects()->Appearing());
  EXPECT_FALSE(Shown("_confirmationPopup"));
  // He has answered: the shards against the price he was paid for and the button that called him
  // give way to the button that ends the call, which closes it.
  EXPECT_FALSE(Shown("_activateButton")) << "a hero called is not called again";
  EXPECT_FALSE(Shown("_progressSlider"));
  ASSERT_TRUE(Shown("_finishButton"));
  int closed = 0;
  View().CloseClicked.Subscribe(generic::Handler<>::Closure([&] { ++closed; }));
  Named("_finishButton")->GetComponent<platform::Button>()->Press();
  // One press must raise the event exactly once.
  EXPECT_EQ(closed, 1);
}

// With 350 of 400 shards the smallest lot, 100, is already more than the 50 missing. Neither group
// of buttons is shown then: there is no lot to offer, and the hero can't be paid for yet.
TEST_P(VoidShardsProgressTest, AShortfallBelowEveryLotProposesNothing) {
  Open(350);  // 50 short
  EXPECT_FALSE(mediator.Args()->ClosestCurrencyLot.has_value());
  EXPECT_FALSE(Shown("_lackingRoot"));
  EXPECT_FALSE(Shown("_heroItemButtonRoot"));
}

TEST_P(VoidShardsProgressTest, ClosingGoesBackWhereThePlayerCameFrom) {
  struct Case {
    ViewType last;
    bool landscapeBankActive;
    model::LeftPanelState leftPanel;
    std::vector<ViewType> opened;
    bool hidden;
  };
  const bool landscape = ui.landscape;
  // When the landscape bank is still active, closing just hides the screen. If that bank was the
  // last view but is no longer active, it is opened again, and the bank and the elite heroes are
  // likewise reopened. For the heroes view and the mail the target depends on the orientation:
  // from the heroes view, landscape goes to the HUD and portrait back to the heroes; from the mail
  // it is the other way round.
  const std::vector<Case> cases = {
      {ViewType::LandscapeBankView, true, model::LeftPanelState::Hidden, {}, true},
      {ViewType::LandscapeBankView,
       false,
       model::LeftPanelState::Hidden,
       {ViewType::LandscapeBankView},
       false},
      {ViewType::BankView, false, model::LeftPanelState::Visible, {ViewType::BankView}, false},
      {ViewType::EliteHeroes, false, model::LeftPanelState::Visible, {ViewType::EliteHeroes}, false},
      {ViewType::HeroesView,
       false,
       model::LeftPanelState::Hidden,
       {landscape ? ViewType::GameHUDView : ViewType::HeroesView},
       false},
      {ViewType::MailView,
       false,
       model::LeftPanelState::Visible,
       {landscape ? ViewType::HeroesView : ViewType::GameHUDView},
       false},
  };
  Open(0);
  for (const Case& c : cases) {
    // The records are emptied before each case, because the view is opened once and closed again
    // and again.
    screens.opened.clear();
    screens.hidden.clear();
    screens.last = c.last;
    screens.active = c.landscapeBankActive ? std::optional(ViewType::LandscapeBankView) : std::nullopt;
    screens.leftPanel = c.leftPanel;
    View().Close();
    EXPECT_EQ(screens.opened, c.opened) << generic::EnumName(c.last);
    EXPECT_EQ(!screens.hidden.empty(), c.hidden) << generic::EnumName(c.last);
  }
}

// The command opens the screen only for a lot that sells one hero for void shards.
TEST(ShowVoidShardsProgressPopupCommand, OpensOnlyForAHeroSoldForVoidShards) {
  testing::Catalogue catalogue;
  features::bank::testing::Lots lots;
  auto heroLot = catalogue.Sell(9, 2, 1, LootType::Hero, LootType::VoidShard, 1);
  auto bottles = catalogue.Sell(3, 1, 1, LootType::Bottle, LootType::VoidShard, 10);
  auto cashHero = catalogue.Sell(4, 2, 1, LootType::Hero, LootType::Cash, 1);
  lots.entries = {heroLot, bottles, cashHero};
  ui::testing::RecordingScreens screens;
  // Notes the lot ids the command passes on, in place of the real mediator.
  struct Recorder final : heroes::IVoidShardsProgressViewMediator {
    void SetBankLotId(std::int32_t id) override { ids.push_back(id); }
    void ExitView() override {}
    std::vector<std::int32_t> ids;
  } recorder;
  // Three ids are refused for different reasons: 3 sells bottles, 4 sells a hero but for cash, and
  // 77 is in no list and must be passed over quietly. Lot 9 comes last, so an earlier wrong
  // opening would show up as an extra entry.
  for (int id : {3, 4, 77, 9}) {
    heroes::ShowVoidShardsProgressPopupCommand command;
    command.BankConfig = &lots;
    command.BankHelper = &catalogue;
    command.ScreenManager = &screens;
    command.Mediator = &recorder;
    command.Execute(id);
  }
  EXPECT_EQ(recorder.ids, std::vector<std::int32_t>{9});
  EXPECT_EQ(screens.opened, std::vector<ViewType>{ViewType::VoidShardsProgressView});
}

INSTANTIATE_TEST_SUITE_P(Orientations, VoidShardsProgressTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank

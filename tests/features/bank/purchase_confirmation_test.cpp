/*
 * Opens the real confirmation popup on the game's canvas in both orientations and checks what it
 * proposes, how it is drawn and what a click on buy asks for. A test hands the mediator a lot or
 * an offer, opens the popup, lets a few frames pass and reads labels, plates and looks by node
 * name. Clicks come out through the bank or offers notifier, where the fixture writes down the id.
 * Nothing is really bought, so a test changes the purse itself and sends ItemPurchased to make the
 * popup fill itself again.
 */
#include "features/bank/screens/purchase_confirmation_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/bank/bank_prices.h"
#include "features/bank/bank_popups.h"
#include "features/bank/bank_screen_fakes.h"
#include "features/bank/screens/purchase_confirmation_view.h"
#include "features/loot/install.h"
#include "features/loot/loot_fakes.h"
#include "framework/events/notifier.h"
#include "model/events/bank_events.h"
#include "model/events/server_offers_events.h"
#include "model/offers/server_offers.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/selectable.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using config::BankEntry;
using config::LootType;
using model::BankEvents;
using model::ViewType;
using testing::Catalogue;

// The confirmation's real popup over the game's root, its mediator over a made catalogue and purse.
class PurchaseConfirmationTest : public ::testing::TestWithParam<bool> {
 protected:
  PurchaseConfirmationTest() : ui(GetParam()) {
    loot::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The map hands out the fixture's own mediator, so the one behind the popup is the one SetUp
    // fills and the tests give data to.
    ui.map.Add(ViewType::PurchaseConfirmation,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    mediator.LootHelper = &purse;
    mediator.MediatorHelper = &previews;
    mediator.BankHelper = &catalogue;
    mediator.HeroesInfoHelper = &heroes;
    mediator.LootDescriber = &describer;
    mediator.BankNotifier = &bank;
    mediator.OffersNotifier = &offers;
    mediator.ScreenManager = ui.screens;
    bank.Subscribe<BankEvents::InitialPurchasing>(BankEvents::InitialPurchasing::Handler::Closure(
        &life, [this](const BankEvents::PurchasingParams& p) { bought.push_back(p.LotId); }));
    offers.Subscribe<model::ServerOffersEvents::BuyOffer>(
        model::ServerOffersEvents::BuyOffer::Handler::Closure(
            &life, [this](const std::shared_ptr<model::IRealServerOfferDto>& offer) {
              offered.push_back(offer->Id());
            }));
    // The hero of void shards, and three lots of void shards for real money.
    hero = catalogue.Sell(9, 2, 1, LootType::Hero, LootType::VoidShard, 1);
    // The shortfall is 800 less what the purse holds: 700 with 100 shards, 50 with 750, and none
    // with 800.
    hero->PriceAmount = 800;
    hero->NameID = "BANK_LOT_9";
    hero->DescriptionID = "BANK_LOT_9_D";
    // Lots 22 and 24 give the same amount, to make a tie that the earlier one must win. The price
    // text uses whole division, so 100, 500 and 1000 become 1.99, 5.99 and 10.99; the tied lots
    // share a price and only the lot id tells them apart.
    for (auto [id, amount] : {std::pair{21, 100}, {22, 500}, {23, 1000}, {24, 500}}) {
      auto lot = catalogue.Sell(id, 1, id, LootType::VoidShard, LootType::Cash, amount);
      lot->CurrencyId = BankEntry::CashCurrency;
      catalogue.voids.push_back(id);
      catalogue.prices[id] = std::to_string(amount / 100) + ".99 EUR";
    }
  }
  // The data goes in before the popup is opened, because a popup opened without any has nothing to
  // sell.
  void Show(std::int32_t lot) {
    mediator.SetData(catalogue.GetItemInfo(lot));
    ui.screens->ShowPopup(ViewType::PurchaseConfirmation);
    ui.Frames(3);
  }
  // Valid only once the popup has been opened, since the result of the cast is used directly.
  PurchaseConfirmationView& View() {
    return *dynamic_cast<PurchaseConfirmationView*>(ui.screens->GetView(ViewType::PurchaseConfirmation));
  }
  std::string Text(const char* name) {
    for (auto* label :
         View().OwnerNode().GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == name)
        return label->OwnerNode().ActiveInHierarchy() ? std::string(label->Text()) : "<hidden>";
    return "<none>";
  }
  void Voids(std::int64_t count) { purse.held[-1] = count; }
  // The colour the price on the buy button is written in.
  platform::Color PriceColour() {
    // This is the label's own colour, apart from any look laid over it, so a price on a disabled
    // button can still read as white.
    for (auto* label :
         View().OwnerNode().GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == "_price") return label->GetColor();
    ADD_FAILURE() << "no price";
    return {};
  }
  // The look a node of the popup is drawn with.
  platform::DrawLook Look(const char* name) {
    for (auto* rect : View().OwnerNode().GetComponentsInChildren<platform::RectTransform>(
             platform::Search::IncludeInactive))
      if (rect->OwnerNode().Name() == name) return rect->Look();
    ADD_FAILURE() << "no " << name;
    return {};
  }
  // The plate the buy button's face is drawn on, and whether it stands untinted.
  std::string Face() {
    // A colour other than pure white adds " tinted" to the sprite's name, so comparing with the
    // bare name checks the plate and the missing tint at once.
    for (auto* image :
         View().OwnerNode().GetComponentsInChildren<platform::CanvasImage>(platform::Search::IncludeInactive))
      if (image->OwnerNode().Name() == "_priceButtonFace")
        return image->SpriteName() + (image->GetColor() == platform::Color{1, 1, 1, 1} ? "" : " tinted");
    ADD_FAILURE() << "no buy button face";
    return {};
  }

  generic::Tracked life;
  ui::testing::EnglishTexts english;
  ui::testing::UiFixture ui;
  Catalogue catalogue;
  loot::testing::HeldLoot purse;
  loot::testing::EveryLootDescriber describer;
  testing::Previews previews;
  testing::HeroPopups heroes;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IServerOfferEvent> offers;
  // Declared below the purse, the catalogue and the notifiers it points to, so it is destroyed
  // before them.
  PurchaseConfirmationMediator mediator;
  std::shared_ptr<BankEntry> hero;
  std::vector<std::int32_t> bought;
  std::vector<std::string> offered;
};

TEST_P(PurchaseConfirmationTest, AShortfallProposesTheLargestVoidShardsLotItCoversAndBuysThatFirst) {
  Voids(100);  // 700 short: 500 is the largest the shortfall covers, the first of the two
  Show(9);
  EXPECT_EQ(View().CurrencyLotId(), 22);
  EXPECT_TRUE(View().CanBuy());
  EXPECT_TRUE(Look("_priceButtonShade").Plain()) << "the lip of a button that can be pressed";
  EXPECT_EQ(Text("_currencyNeedTxt"), "You need 700 more.");
  EXPECT_EQ(Text("_currencyCanBuyTxt"), "Buy 500 void shards first:");
  EXPECT_EQ(Text("_title"), "Yara Duskweaver");
  EXPECT_EQ(Text("_price"), "5.99 EUR") << "the store's price of the proposed lot";
  EXPECT_EQ(Face(), "button-green") << "paid in real money, on the store's plate";
  // The picture is taken only when there is a shared window; the other expectations run either
  // way. The orientation in the name keeps the two runs from writing to the same capture.
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("purchase_confirmation_") + (ui.landscape ? "landscape" : "portrait"));
  View().OnBuyClick();
  EXPECT_EQ(bought, std::vector<std::int32_t>{22});

  // Once the shards are bought the popup fills itself again: now they suffice, exactly.
  Voids(800);
  // The event carries null, so the popup has to refill from the lot it already holds and from the
  // purse as it is now.
  bank.Notify<BankEvents::ItemPurchased>(nullptr);
  EXPECT_EQ(View().ProductId(), "9");
  // Holding 800 against a price of 800 is no shortfall, and an id of 0 means that no shards lot is
  // proposed.
  EXPECT_EQ(View().CurrencyLotId(), 0);
  EXPECT_EQ(Text("_currencyNeedTxt"), "<hidden>");
  EXPECT_EQ(Face(), "button-void") << "paid in void shards, on their plate";
  View().OnBuyClick();
  EXPECT_EQ(bought, (std::vector<std::int32_t>{22, 9}));
}

TEST_P(PurchaseConfirmationTest, AShortfallBelowEveryLotCannotBuyAndARestrictedLotClosesThePopup) {
  Voids(750);  // 50 short: every lot gives more
  Show(9);
  EXPECT_FALSE(View().CanBuy());
  // The buy button's lip is greyed with its face, where it kept the shards' colour under a grey face.
  EXPECT_EQ(Look("_priceButtonFace"), platform::kDisabledLook) << "the face cannot be pressed";
  EXPECT_EQ(Look("_priceButtonShade"), platform::kDisabledLook) << "the lip under it";
  EXPECT_EQ(PriceColour(), platform::colors::White) << "the price greyed once, by the look alone";
  // The click goes straight to the view's handler, past the disabled button, so the handler itself
  // has to refuse.
  View().OnBuyClick();
  EXPECT_TRUE(bought.empty());
  // The lot becomes restricted while the popup is open, and the refill that follows the event
  // finds this out. The frames let the popup close before its state is read.
  catalogue.restricted = {9};
  bank.Notify<BankEvents::ItemPurchased>(nullptr);
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::PurchaseConfirmation));

  // Opened again with nothing handed over, it shows nothing to buy.
  ui.screens->ShowPopup(ViewType::PurchaseConfirmation);
  ui.Frames(2);
  // SetData was not called again, so the lot of the earlier opening must not be offered once more.
  EXPECT_FALSE(View().CanBuy());
}

TEST_P(PurchaseConfirmationTest, AnOfferClaimedWithTicketsSaysClaimAndAsksForTheOffer) {
  model::RealServerOfferDto data;
  data.Id = "offer_7";
  data.TicketCount = 1;
  auto offer = std::make_shared<model::PricedServerOffer>(model::ServerOfferKind::Bottles, data, "BANK_LOT_9",
                                                          LootType::Cash, 0);
  // Show cannot serve here, as it looks up a catalogue lot; the offer is handed to the mediator
  // directly.
  mediator.SetData(offer, true);
  ui.screens->ShowPopup(ViewType::PurchaseConfirmation);
  ui.Frames(3);
  EXPECT_EQ(Text("_price"), "Claim");
  EXPECT_EQ(Text("_info"), "Claim it with the tickets you already hold.");
  EXPECT_EQ(Face(), "button-green") << "a ticket takes the store's plate";
  View().OnBuyClick();
  EXPECT_EQ(offered, std::vector<std::string>{"offer_7"});
  // A claim goes out through the offers notifier alone and must not start a bank purchase as well.
  EXPECT_TRUE(bought.empty());
}

// False is portrait and true is landscape. The name generator puts the orientation in each test's
// name, so a failure tells which layout it belongs to.
INSTANTIATE_TEST_SUITE_P(Orientations, PurchaseConfirmationTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank

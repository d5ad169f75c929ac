// The server's offers played by taps in the store edition: the HUD's offers button shows while the
// server has an offer, and opens the offers, in the tall layout over the game and in the wide one on
// the wide bank's offers tab; one offer of bottles at a time, the week's ticket chest and, once it is
// claimed, the cellar of bottles at the deepest discount, bought from its cell and the purchase
// confirmation at the store's checkout, its bottles still there after a restart; the
// midwinter chest is bought for void shards on the server, once, and the weekend's trader and the
// day's sword at the checkout; the week's ticket chest is claimed with a ticket, bought at the checkout
// when none is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/discount_check.h"
#include "app/shell/play_session.h"
#include "app/shell/shortfall_walk.h"
#include "app/shell/store_edition.h"
#include "app/shell/veil_check.h"
#include "features/loot/pack_popups.h"
#include "generic/numbers/quad.h"
#include "generic/time/clock.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "model/ui/view_type.h"
#include "net/session/split.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/image/image.h"
#include "platform/input/input_events.h"
#include "platform/widgets/button.h"
#include "platform/widgets/recycling_list.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Bottles = 10;
constexpr std::int32_t VoidShards = 37;
// The offer ticket, sold at the store for $3.99, and the week's chest of 1,000 bottles it claims.
constexpr std::int32_t Ticket = 95;

class ServerOffersPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PlaySession::SetUp();
    // The offers follow the calendar: a Monday in midwinter, five days before the weekend's trader.
    serverNow = generic::DateTime(2026, 1, 5, 12, 0);
  }
  testing::StoreEdition edition{"pay"};
  bool Wide() const { return GetParam(); }
  glm::ivec2 Screen() const { return Wide() ? Landscape : Portrait; }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    if (under.Name() == name && under.ActiveInHierarchy()) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  static std::string TextOf(platform::Node& under, std::string_view name) {
    platform::Node* node = Named(under, name);
    auto* label = node ? node->GetComponent<platform::Label>() : nullptr;
    return label ? std::string(label->Text()) : std::string();
  }
  platform::Node* Reachable(platform::Node& node) {
    const glm::vec2 point = platform::RectTransform::Of(node).WorldBounds().Center();
    for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent())
      if (hit == &node) return &node;
    return nullptr;
  }
  // Opens the offers from the HUD's button, in the tall layout over the game and in the wide one on
  // the wide bank's offers tab. An offer that a held ticket claims first tells, once a run, what
  // tickets are, which the player closes.
  void OpenOffers(bool toldOfTickets = false) {
    platform::Node& hud = ViewNode(ViewType::GameHUDView);
    ASSERT_TRUE(Await([&] { return Named(hud, "_serverOffersRoot") != nullptr; }, 20))
        << "the HUD shows its offers button while the server has an offer";
    ASSERT_TRUE(Settled());
    platform::Node* offersButton = nullptr;
    for (auto* button : Named(hud, "_serverOffersRoot")->GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().ActiveInHierarchy()) offersButton = &button->OwnerNode();
    ASSERT_NE(offersButton, nullptr);
    TapOn(*offersButton);
    if (toldOfTickets) {
      auto* popups = container->Resolve<ui::IPopupManager>();
      ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr; }, 10)) << "the tickets are told of";
      ASSERT_TRUE(Settled());
      EXPECT_EQ(TextOf(popups->OpenedPopup()->OwnerNode(), "_title"), "Offer tickets");
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
    }
    ASSERT_TRUE(
        Await([&] { return ViewActive(Offers()) && Named(ViewNode(Offers()), "_buyButton") != nullptr; }, 10))
        << "the offers open with their cells";
    ASSERT_TRUE(Settled());
  }
  ViewType Offers() const { return Wide() ? ViewType::LandscapeBankView : ViewType::ServerOffersView; }
  // The cell whose title reads `title` (and whose buy button reads `price`, when one is given), brought
  // into view as a player would, dragging the list up in the tall layout and to the left in the wide
  // one.
  platform::Node* CellTitled(const std::string& title, const std::string& price = {}) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      for (auto* label : ViewNode(Offers()).GetComponentsInChildren<platform::Label>()) {
        if (label->OwnerNode().Name() != "_title" || label->Text() != title) continue;
        platform::Node* cell = label->OwnerNode().Parent()->Parent();
        if (!price.empty() && TextOf(*cell, "_curPrice") != price) continue;
        if (platform::Node* buy = Named(*cell, "_buyButton"); buy && Reachable(*buy)) return cell;
      }
      platform::Node* list = Named(ViewNode(Offers()), Wide() ? "_grid" : "_list");
      if (list == nullptr) return nullptr;
      const glm::vec2 middle = platform::RectTransform::Of(*list).WorldBounds().Center();
      platform::HeadlessHost& host = game->Host();
      host.PointerMove(middle);
      Frames(2);
      host.PointerDown(middle);
      Frames(2);
      for (int step = 1; step <= 10; ++step) {
        host.PointerMove(middle + (Wide() ? glm::vec2(-30, 0) : glm::vec2(0, 30)) * static_cast<float>(step));
        Frames(1);
      }
      host.PointerUp(middle + (Wide() ? glm::vec2(-300, 0) : glm::vec2(0, 300)));
      EXPECT_TRUE(ListsStill(*list)) << "the list glides to rest after the drag";
    }
    return nullptr;
  }
  // The tall offers' frame is as tall as its cells: they fill the list's view, or the view ends under
  // the last of them, where two offers stood over an empty band in a frame of the height for more.
  void ExpectFrameFitsTheOffers(const char* what) {
    if (Wide()) return;
    auto* list = ViewNode(Offers()).GetComponentInChildren<platform::RecyclingList>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->NumberOfCells(), 0);
    EXPECT_LE(list->ViewLength(), list->ContentLength() + 1) << what << ": no empty band under the offers";
    const platform::Rect screen = platform::RectTransform::Of(ViewNode(Offers())).WorldBounds();
    const platform::Rect frame =
        platform::RectTransform::Of(*Named(ViewNode(Offers()), "_frame")).WorldBounds();
    EXPECT_GE(frame.y, screen.y) << what << ": the frame stands whole on the screen";
    EXPECT_LE(frame.Top(), screen.Top()) << what;
    EXPECT_NEAR(frame.Center().y, screen.Center().y, 2) << what;
  }
  // How many offers of bottles the game holds, once the server's offers have come.
  std::size_t BottlesOffered() {
    auto* controller = container->Resolve<model::IServerOffersController>();
    if (!Await([&] { return !controller->GetOffers().empty(); }, 20)) return 0;
    return static_cast<std::size_t>(std::ranges::count_if(controller->GetOffers(), [](const auto& offer) {
      return offer->Kind() == model::ServerOfferKind::Bottles;
    }));
  }
  // The cells on the offers' screen, each as its title and price, for a failure to tell.
  std::string Listed() {
    std::string listed;
    for (auto* label : ViewNode(Offers()).GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_title")
        listed += " [" + std::string(label->Text()) + ": " +
                  TextOf(*label->OwnerNode().Parent()->Parent(), "_curPrice") + "]";
    return listed;
  }
};

// The week's ticket chest and the cellar at a bargain are both offers of bottles, which bear one title:
// the server offers one of them at a time, the chest while it stands and the cellar once it is claimed.
TEST_P(ServerOffersPlay,
       TheHudsOffersButtonOpensTheOffersWhoseCellarIsBoughtAtTheCheckoutOnceTheChestIsClaimed) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Ticket, 1));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const generic::Quad bottles = Held(Bottles);
  ASSERT_NO_FATAL_FAILURE(OpenOffers(true));
  ExpectFrameFitsTheOffers("the chest, the midwinter chest and the sword");
  const ViewType offers = Offers();
  EXPECT_EQ(BottlesOffered(), 1U) << "the week's chest alone among" << Listed();
  platform::Node* chest = CellTitled("Bottles at a Bargain", "Claim");
  ASSERT_NE(chest, nullptr) << "the chest claimed with the ticket held among" << Listed();
  // The bottles in the chest's icon are written as the midwinter chest's "1,500" beside it is.
  EXPECT_EQ(TextOf(*chest, "_count"), "1,000") << "the bottles the chest holds";
  // The midwinter chest's and the sword's.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectDiscountsStandOut(ViewNode(offers), 2, "the offers"));
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offers_wide" : "server_offers_tall"));
  TapOn(*Named(*chest, "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(1000); }, 30))
      << "the ticket claims the week's chest";
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The chest claimed, the cellar at the deepest discount takes its place.
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenOffers());
  EXPECT_EQ(BottlesOffered(), 1U) << "the bargain alone among" << Listed();
  EXPECT_EQ(TextOf(ViewNode(offers), "_title"), "Bottles at a Bargain");
  EXPECT_EQ(TextOf(ViewNode(offers), "_discount"), "-40%") << "the one bargain, the deepest";
  EXPECT_FALSE(TextOf(ViewNode(offers), "_curPrice").empty()) << "the store's price";
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offer_bargain_wide" : "server_offer_bargain_tall"));

  const bool look = platform::testing::SharedWindow();
  std::optional<platform::Image> alone;
  std::optional<testing::Veil> lowerVeil;
  if (look) {
    alone = Drawn();
    lowerVeil = testing::VeilOver(ViewNode(offers));
  }
  Press(One(ViewNode(offers), "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10))
      << "the offer asks to be confirmed";
  ASSERT_TRUE(Settled());
  if (look) {
    // The confirmation over the offers, the wide bank's tab or the tall offers' screen, dims the game
    // once, with the offers dimmed under it. The tall offers stand over the whole screen, the game
    // under them too dark at its edges to be read, so there the whole of their screen is what the lower
    // layer shows.
    const platform::Image stacked = Drawn();
    platform::Node& confirmation = ViewNode(ViewType::PurchaseConfirmation);
    platform::Node* cell = Named(ViewNode(offers), "_title");
    platform::Node* face = Named(confirmation, "_priceButtonFace");
    ASSERT_TRUE(cell != nullptr && face != nullptr);
    const platform::Rect lowerFace =
        Wide() ? platform::RectTransform::Of(*cell->Parent()->Parent()).WorldBounds()
               : platform::RectTransform::Of(ViewNode(offers)).WorldBounds();
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectDimmedOnce({*alone, lowerVeil, stacked, confirmation, lowerFace,
                                   platform::RectTransform::Of(*face->Parent()).WorldBounds()},
                                  "the purchase confirmation over the offers"));
  }
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offer_confirm_wide" : "server_offer_confirm_tall"));
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(1000 + 800); }, 30))
      << "the checkout pays and the cellar's bottles come";
  EXPECT_TRUE(Await([&] { return !ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(1000 + 800)) << "the server kept them, once";
}

// The HUD's offers button counts down to the nearest offer's end, the day's sword at the server's
// midnight, by the server's time as the game keeps it, as the offers' own cells count theirs: it counted
// by the device's clock, so that a device whose clock ran ahead of the server's showed no countdown, and
// one an hour off showed the end an hour off.
TEST_P(ServerOffersPlay, TheHudsOffersButtonCountsDownToTheNearestOfferByTheServersTime) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  platform::Node& hud = ViewNode(ViewType::GameHUDView);
  ASSERT_TRUE(Await([&] { return Named(hud, "_serverOffersRoot") != nullptr; }, 20))
      << "the HUD shows its offers button while the server has an offer";
  ASSERT_TRUE(Settled());
  // Noon on the server: the sword's day ends in twelve hours, whatever the device's clock says.
  const generic::DateTime device = container->Resolve<generic::IClock>()->UtcNow();
  ASSERT_GT(std::abs((device - serverNow).TotalHours()), 1) << "the device's clock is not the server's";
  ASSERT_TRUE(Await([&] { return Named(hud, "_serverOfferTimer") != nullptr; }, 5))
      << "the button counts down to the nearest offer's end";
  const std::string shown = TextOf(hud, "_serverOfferTimer");
  EXPECT_EQ(shown.substr(0, 3), "11h") << "twelve hours less the start's seconds: " << shown;
  ASSERT_NO_FATAL_FAILURE(OpenOffers());
  platform::Node* sword = CellTitled("The Sword of Doom");
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(TextOf(*sword, "_timer").substr(0, 3), "11h") << "the sword's cell counts alike";
}

TEST_P(ServerOffersPlay, TheMidwinterChestIsBoughtForVoidShardsFromItsCellAndIsGoneAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(VoidShards, 200));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const generic::Quad bottles = Held(Bottles);
  ASSERT_EQ(Held(VoidShards), generic::Quad(200));
  ASSERT_NO_FATAL_FAILURE(OpenOffers());

  // The fifth of January: the midwinter season runs until the tenth begins.
  platform::Node* chest = CellTitled("The Midwinter Chest");
  ASSERT_NE(chest, nullptr) << "the chest's cell among the offers";
  EXPECT_EQ(TextOf(*chest, "_descr"), "1,500");
  {
    // The count, a space and the void shard's mark, which stands out on the violet button: drawn three
    // quarters as large again as the count, where at the count's size it was a speck.
    platform::Node* price = Named(*chest, "_btnPrice");
    auto* label = price != nullptr ? price->GetComponent<platform::Label>() : nullptr;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text().substr(0, 4), "120 ");
    EXPECT_NE(label->Text().find("<sprite=\"void_shards\" index=0>"), std::string::npos) << label->Text();
    const platform::TextLayout& drawn = label->Layout();
    ASSERT_EQ(drawn.Sprites().size(), 1U) << "the shard's mark";
    ASSERT_FALSE(drawn.Glyphs().empty()) << "the count";
    EXPECT_GE(drawn.Sprites()[0].rect.height, drawn.Glyphs()[0].size * 1.5F)
        << "the mark stands larger than the count beside it";
  }
  EXPECT_EQ(TextOf(*chest, "_discount"), "-40%");
  EXPECT_EQ(TextOf(*chest, "_timer").substr(0, 2), "4d") << "its countdown to the tenth";
  // Each offer is pictured by what it is named: the chest by a chest, the sword by its sword.
  auto sprite = [&](platform::Node& cell, std::string_view name) {
    platform::Node* node = Named(cell, name);
    auto* image = node != nullptr ? node->GetComponent<platform::CanvasImage>() : nullptr;
    return image != nullptr ? image->SpriteName() : std::string();
  };
  EXPECT_EQ(sprite(*chest, "Picture"), "offer_midwinter_chest");
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offer_chest_wide" : "server_offer_chest_tall"));
  platform::Node* sword = CellTitled("The Sword of Doom");
  ASSERT_NE(sword, nullptr) << "the day's sword beside it";
  EXPECT_EQ(sprite(*sword, "Sword"), "bank_sword_of_doom");
  {
    // The wide card has the room for the sword itself, large over the loot it gives; the tall card
    // stands it beside the loot, as large as the loot's picture, where the bottles alone pictured it.
    platform::Node* picture = Named(*sword, "Picture");
    const bool shown = picture != nullptr && picture->ActiveInHierarchy();
    EXPECT_EQ(shown, Wide());
    if (Wide()) EXPECT_EQ(sprite(*sword, "Picture"), "bank_sword_of_doom");
    platform::Node* side = Named(*sword, "SidePicture");
    EXPECT_EQ(side != nullptr, !Wide()) << "the sword beside its loot in the tall card only";
    if (!Wide() && side != nullptr) {
      EXPECT_EQ(sprite(*sword, "SidePicture"), "bank_sword_of_doom");
      const platform::Rect at = platform::RectTransform::Of(*side).WorldBounds();
      float lootHeight = 0;
      for (auto* row : sword->GetComponentsInChildren<features::loot::PackInfoUIItem>())
        if (row->OwnerNode().ActiveInHierarchy())
          lootHeight =
              std::max(lootHeight, platform::RectTransform::Of(row->OwnerNode()).WorldBounds().height);
      ASSERT_GT(lootHeight, 0.0F) << "the sword's loot";
      EXPECT_GE(at.height, lootHeight * 0.9F) << "the sword as large as its loot";
    }
  }
  EXPECT_EQ(TextOf(*sword, "_limit").substr(TextOf(*sword, "_limit").size() - 4), "/200");
  {
    // The counter says what it counts: the swords left of the day's two hundred.
    platform::Node* limit = Named(*sword, "_limit");
    ASSERT_NE(limit, nullptr);
    std::vector<std::string> beside;
    for (auto* label : limit->Parent()->GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) beside.emplace_back(label->Text());
    EXPECT_NE(std::ranges::find(beside, "left"), beside.end()) << ::testing::PrintToString(beside);
  }
  EXPECT_EQ(TextOf(*sword, "_count"), "1,200") << "the bottles that come with the sword";
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offer_sword_wide" : "server_offer_sword_tall"));

  chest = CellTitled("The Midwinter Chest");
  ASSERT_NE(chest, nullptr);
  TapOn(*Named(*chest, "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10))
      << "the chest asks to be confirmed";
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(1500); }, 30))
      << "the server sells the chest and its bottles come";
  EXPECT_EQ(Held(VoidShards), generic::Quad(80)) << "for its price in void shards";
  EXPECT_TRUE(Await([&] { return !ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(1500)) << "the server kept them";
  EXPECT_EQ(Held(VoidShards), generic::Quad(80));
  ASSERT_TRUE(
      Await([&] { return !container->Resolve<model::IServerOffersController>()->GetOffers().empty(); }, 20));
  for (const auto& offer : container->Resolve<model::IServerOffersController>()->GetOffers())
    EXPECT_NE(offer->Kind(), model::ServerOfferKind::NY2021) << "the chest is sold once";
}

TEST_P(ServerOffersPlay, TheWeekendsTraderAndTheDaysSwordArePaidAtTheCheckoutFromTheirCells) {
  // The tenth of January, a Saturday: midwinter is over, and the trader has come.
  AwayFor(generic::TimeSpan::FromDays(5));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const generic::Quad bottles = Held(Bottles);
  ASSERT_NO_FATAL_FAILURE(OpenOffers());
  EXPECT_EQ(CellTitled("The Midwinter Chest"), nullptr) << "the chest has gone with midwinter";

  platform::Node* trader = CellTitled("The Wandering Trader");
  ASSERT_NE(trader, nullptr) << "the trader's cell among the offers";
  EXPECT_EQ(TextOf(*trader, "_mainLootOldCount"), "300");
  EXPECT_EQ(TextOf(*trader, "_mainLootCount"), "360");
  EXPECT_EQ(TextOf(*trader, "_bonus"), "+20%");
  EXPECT_EQ(TextOf(*trader, "_timer").substr(0, 2), "1d") << "until the week's end";
  {
    // The trader gives bottles alone: they stand in the middle of the height between the countdown
    // and the price, where they stood under the countdown over an empty band.
    platform::Node* timer = Named(*trader, "_timerGroup");
    platform::Node* bottles = Named(*trader, "MainLoot");
    platform::Node* price = Named(*trader, "_buyButton");
    ASSERT_TRUE(timer != nullptr && bottles != nullptr && price != nullptr);
    const platform::Rect over = platform::RectTransform::Of(*timer).WorldBounds();
    const platform::Rect under = platform::RectTransform::Of(*price).WorldBounds();
    const bool overHigher = over.Center().y > under.Center().y;
    const float overEdge = overHigher ? std::min(over.y, over.Top()) : std::max(over.y, over.Top());
    const float underEdge = overHigher ? std::max(under.y, under.Top()) : std::min(under.y, under.Top());
    const float middle = (overEdge + underEdge) / 2;
    EXPECT_NEAR(platform::RectTransform::Of(*bottles).WorldBounds().Center().y, middle,
                std::abs(overEdge - underEdge) * 0.1F)
        << "the bottles stand in the middle of the card's free height";
    // The trader's bonus, "+20%", reads as the other offers' discounts do.
    ASSERT_NO_FATAL_FAILURE(testing::ExpectDiscountsStandOut(*trader, 1, "the trader"));
  }
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offer_trader_wide" : "server_offer_trader_tall"));
  TapOn(*Named(*trader, "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(360); }, 30))
      << "the checkout pays and the trader's bottles come";
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A store offer may be bought again: both are still there after a restart.
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(360)) << "the server kept them, once";
  ASSERT_NO_FATAL_FAILURE(OpenOffers());
  EXPECT_NE(CellTitled("The Wandering Trader"), nullptr);
  platform::Node* sword = CellTitled("The Sword of Doom");
  ASSERT_NE(sword, nullptr);
  TapOn(*Named(*sword, "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(360 + 1200); }, 30))
      << "the sword's hoard comes at the checkout";
}

// The week's ticket chest: with no ticket held its price is the ticket's, which the checkout sells and
// the chest is claimed with at once; a week later, with a ticket held, the chest is claimed with it
// and nothing is bought at the store.
TEST_P(ServerOffersPlay, TheWeeksTicketChestIsClaimedWithATicketBoughtAtTheCheckoutOrHeld) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const generic::Quad bottles = Held(Bottles);
  ASSERT_NO_FATAL_FAILURE(OpenOffers());
  EXPECT_EQ(BottlesOffered(), 1U) << "the week's chest alone among" << Listed();
  platform::Node* chest = CellTitled("Bottles at a Bargain", "$3.99");
  ASSERT_NE(chest, nullptr) << "the ticket chest priced at the ticket's price among" << Listed();
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offer_ticket_wide" : "server_offer_ticket_tall"));
  // The mean light of the screen's left edge, where the game shows dimmed beside the offers.
  auto edgeLight = [&] {
    const platform::Image frame = Drawn();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < frame.Height(); y += 2)
      for (int x = 0; x < 24; ++x, ++count) {
        const platform::Rgba8 at = frame.At(x, y);
        sum += (at.r + at.g + at.b) / 3.0;
      }
    return sum / count;
  };
  const double underTheOffers = platform::testing::SharedWindow() ? edgeLight() : 0;
  TapOn(*Named(*chest, "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  // The checkout over the offers dims the game as the offers alone do, where its veil over theirs left
  // the game nearly black.
  if (platform::testing::SharedWindow())
    EXPECT_NEAR(edgeLight(), underTheOffers, 1.0) << "the game under the checkout is dimmed once";
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(1000); }, 40))
      << "the ticket is bought and claims the chest";
  EXPECT_EQ(Held(Ticket), generic::Quad(0)) << "the ticket went on the chest";
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next week, with a ticket held and a checkout that would refuse: the chest says "Claim".
  AwayFor(generic::TimeSpan::FromDays(7));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Ticket, 1));
  ::setenv("GLOOMDELVER_STORE_OUTCOME", "cancel", 1);
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(1000)) << "the server kept them";
  ASSERT_EQ(Held(Ticket), generic::Quad(1));
  ASSERT_NO_FATAL_FAILURE(OpenOffers(true));
  ExpectFrameFitsTheOffers("the chest and the sword");
  EXPECT_EQ(BottlesOffered(), 1U) << "the new week's chest, the bargain giving way, among" << Listed();
  chest = CellTitled("Bottles at a Bargain", "Claim");
  ASSERT_NE(chest, nullptr) << "the chest claimed with the ticket held among" << Listed();
  ASSERT_NO_FATAL_FAILURE(Save(Wide() ? "server_offer_ticket_claim_wide" : "server_offer_ticket_claim_tall"));
  TapOn(*Named(*chest, "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(2000); }, 30))
      << "the ticket claims the week's chest";
  EXPECT_EQ(Held(Ticket), generic::Quad(0));
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(2000));
  EXPECT_EQ(Held(Ticket), generic::Quad(0));
  ASSERT_TRUE(
      Await([&] { return !container->Resolve<model::IServerOffersController>()->GetOffers().empty(); }, 20));
  for (const auto& offer : container->Resolve<model::IServerOffersController>()->GetOffers())
    EXPECT_FALSE(offer->Id().starts_with("tickets_")) << "claimed once a week";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ServerOffersPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

// The midwinter chest's confirmation short of its void shards, where the bank sells a pouch of fifty to
// a player a thousand levels deep: it says what is lacking and offers the pouch first, whose checkout the
// player cancels, which says so over it; the confirmation then stands as it stood, its close puts it
// away over the offers, and nothing is spent, in both layouts.
class VoidShardsShortfallPlay : public testing::ShortfallWalks<ServerOffersPlay> {};

TEST_P(VoidShardsShortfallPlay, TheMidwinterChestShortOfVoidShardsOffersTheirPouchAndSpendsNothing) {
  constexpr std::int32_t Pouch = 17;
  testing::StoreEdition::Checkout("cancel");
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(1000));
  ASSERT_NO_FATAL_FAILURE(GrantItem(VoidShards, 50));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenOffers());
  platform::Node* offers = &ViewNode(Offers());
  const auto press = [&] {
    platform::Node* chest = CellTitled("The Midwinter Chest");
    ASSERT_NE(chest, nullptr) << "the chest's cell among" << Listed();
    TapOn(*ServerOffersPlay::Named(*chest, "_buyButton"));
  };
  const auto confirmation = [&]() -> platform::Node* {
    return ViewActive(ViewType::PurchaseConfirmation) && Popups().OpenedPopup() == nullptr
               ? &ViewNode(ViewType::PurchaseConfirmation)
               : nullptr;
  };
  const auto read = [&](platform::Node& dialog) -> platform::Node* {
    EXPECT_EQ(Held(VoidShards), generic::Quad(50)) << "the player is short";
    EXPECT_EQ(ShortfallWalks::TextOf(dialog, "_price"), "$1.99") << "the pouch's store price";
    return Reads({"The Midwinter Chest", "You lack void shards for this purchase.",
                  "It costs 120 void shards.", "You need 70 more.", "Buy 50 void shards first:"})(dialog);
  };
  // The pouch's checkout, cancelled, is told over the confirmation, which stands under it as it stood.
  const auto checkout = [&](platform::Node& dialog) {
    ASSERT_NO_FATAL_FAILURE(CancelTheCheckout([&] { Press(One(dialog, "_priceButtonFace")); }, nullptr));
    ASSERT_TRUE(Await([&] { return confirmation() != nullptr; }, 10)) << "the confirmation stands again";
    EXPECT_EQ(ShortfallWalks::TextOf(dialog, "_currencyCanBuyTxt"), "Buy 50 void shards first:");
  };
  ASSERT_NO_FATAL_FAILURE(PlayShortfall({"midwinter_chest_voids_back",
                                         offers,
                                         press,
                                         confirmation,
                                         read,
                                         {},
                                         "_closeBtn",
                                         {VoidShards, Pouch}}));
  ASSERT_NO_FATAL_FAILURE(PlayShortfall({"midwinter_chest_voids_checkout",
                                         offers,
                                         press,
                                         confirmation,
                                         read,
                                         checkout,
                                         "_closeBtn",
                                         {VoidShards, Pouch}}));
  EXPECT_EQ(Held(VoidShards), generic::Quad(50)) << "nothing is spent";
}

INSTANTIATE_TEST_SUITE_P(Layouts, VoidShardsShortfallPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app

/*
 * Drives the server offers popup through its real mediator and view, in portrait and in landscape,
 * and reads the result back from the labels in its cells. The tests build offers, hand them to the
 * mediator and open the popup, then look nodes up by name under the cell that shows a given offer.
 * A press on a buy button comes back as a ViewOffer event, whose offer id is gathered in the order
 * of the presses. Countdowns are steered by moving a virtual server clock, kept apart from the
 * device's. A last test checks the badge and counter texts with no screen at all.
 */
#include "features/bank/server_offers/server_offers_mediator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/bank/bank_prices.h"
#include "config/constants/global_config.h"
#include "features/bank/bank_popups.h"
#include "features/bank/bank_screen_fakes.h"
#include "features/bank/server_offers/server_offers_view.h"
#include "features/loot/install.h"
#include "features/loot/loot_fakes.h"
#include "features/loot/loot_list_container.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/events/server_offers_events.h"
#include "model/time/date_time_provider.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using config::LootType;
using model::ServerOfferKind;
using model::ViewType;

// Makes the server's record of an offer that holds one loot entry, 300 of id 10, which is the id
// SetUp describes as bottles. The default discount of -1 gives no badge. ActiveTill is left unset,
// so an offer made this way shows no countdown unless a test fills it in.
model::RealServerOfferDto Data(const std::string& id, std::int32_t discount = -1, std::int32_t tickets = 0) {
  model::RealServerOfferDto data;
  data.Id = id;
  data.Discount = discount;
  data.TicketCount = tickets;
  data.Loot = std::vector<config::LootData>{config::LootData(10, generic::Quad(300))};
  return data;
}

// Wraps a record as an offer for cash. The constructor's amount is 0 here because the shown price
// comes from the text given to SetNewPrice; the NY2021 offer below does the reverse and passes its
// 120 void shards in the constructor. The old price stays unset until a test sets it.
std::shared_ptr<model::PricedServerOffer> Offer(const std::string& id, ServerOfferKind kind,
                                                const std::string& title, std::int32_t discount = -1,
                                                std::int32_t tickets = 0) {
  auto offer =
      std::make_shared<model::PricedServerOffer>(kind, Data(id, discount, tickets), title, LootType::Cash, 0);
  offer->SetNewPrice(std::make_shared<config::BankItemPriceInfo>("cash_300", "4.99 EUR", 4.99));
  return offer;
}

// The shipped texts behind the interface the mediator asks.
struct SharedTexts final : localization::ILocalization {
  std::string Get(std::string_view key) const override {
    return localization::Localization::Shared().GetOrKey(key);
  }
  // Claims to have whatever key it is asked for, so a caller that checks first still goes on to
  // ask for the text.
  bool HasKey(std::string_view) const override { return true; }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return localization::Localization::Shared().Format(key, arguments);
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view) const override {
    return keys.empty() ? "" : Get(keys.front());
  }
};

// The offers screen over the game's root, its mediator with the shipped texts.
class ServerOffersScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  // The test parameter chooses the orientation: true is landscape. The components go into the
  // global registry here, before a view is built. The checks are EXPECT and not ASSERT because
  // ASSERT returns from its function, which a constructor doesn't allow.
  ServerOffersScreenTest() : ui(GetParam()) {
    loot::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The factory hands out the fixture's own mediator instead of a new one, so the offers and
    // services a test gives that member are the ones the popup works with.
    ui.map.Add(ViewType::ServerOffersView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  // Fills in by hand the services the mediator holds as plain pointers. They point to members of
  // this fixture and must be in place before Show.
  void SetUp() override {
    ui.Start();
    mediator.ServerOffersNotifier = &offers;
    mediator.ScreenManager = ui.screens;
    mediator.MediatorHelper = &previews;
    mediator.HeroesInfoHelper = &heroes;
    mediator.LootDescriber = &describer;
    mediator.GlobalConfig = &global;
    mediator.Localization = &texts;
    // The two clocks are almost four years apart on purpose. An offer that ends on the server's
    // first of April 2026 is long over by the device's clock, so a countdown run on the wrong one
    // would be hidden and the sword's timer check would fail.
    mediator.Clock = &device;
    mediator.DateTimeProvider = &serverClock;
    offers.Subscribe<model::ServerOffersEvents::ViewOffer>(
        model::ServerOffersEvents::ViewOffer::Handler::Closure(
            &life, [this](const std::string& id) { viewed.push_back(id); }));
    // Adds one described loot line to the fake: what the interface shows (icon, title, count as
    // plain digits) paired with the packed loot it stands for. Both halves must carry the same id.
    auto line = [this](std::int32_t id, LootType type, const char* icon, const char* title,
                       std::int64_t count) {
      auto data = std::make_shared<model::LootUIItemData>();
      data->Id = id;
      data->Count = generic::Quad(count);
      data->Icon = icon;
      data->Title = title;
      data->Text = std::to_string(count);
      previews.lines.emplace_back(
          data, config::PackedLootInfo(std::make_shared<config::LootBaseData>(id, type, 0, false, false), 1,
                                       count, count));
    };
    line(10, LootType::Bottle, "currency_bottle", "Bottles", 300);
    line(37, LootType::VoidShard, "loot_37", "Void shards", 25);
  }
  // The data goes in before the popup opens, so the first layout already has the offers. The
  // frames after it let the list build its cells before a test searches for them.
  void Show(std::vector<std::shared_ptr<model::IRealServerOfferDto>> list) {
    mediator.SetData(std::move(list));
    ui.screens->ShowPopup(ViewType::ServerOffersView);
    ui.Frames(4);
  }
  // Call it after Show: the view is looked up by type and used at once. The portrait class serves
  // both orientations here, as the portrait mediator does.
  ServerOffersViewPortrait& View() {
    return *dynamic_cast<ServerOffersViewPortrait*>(ui.screens->GetView(ViewType::ServerOffersView));
  }
  // The shown cells' nodes by the offer each shows.
  std::map<std::string, platform::Node*> Cells() {
    // Build this map again after a scroll or a change of offers. Cells are recycled, so a node
    // kept from an earlier call may by then show another offer.
    std::map<std::string, platform::Node*> cells;
    for (auto* cell : View().OwnerNode().GetComponentsInChildren<platform::RecyclingCell>())
      if (IServerOfferScrollItem* item = FindOfferItem(cell->OwnerNode()))
        cells[item->OfferId()] = &cell->OwnerNode();
    return cells;
  }
  static std::string Text(platform::Node* cell, const char* name) {
    if (cell == nullptr) return "<no cell>";
    // Inactive labels are searched too; without them a hidden label would be reported as missing.
    // The first label with the name decides.
    for (auto* label : cell->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == name)
        return label->OwnerNode().ActiveInHierarchy() ? std::string(label->Text()) : "<hidden>";
    return "<none>";
  }
  // Does nothing without a shared window, so the checks also run where pictures can't be taken.
  // The orientation is added to the name to keep the two runs from writing the same picture.
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }

  generic::Tracked life;
  ui::testing::EnglishTexts english;
  SharedTexts texts;
  ui::testing::UiFixture ui;
  generic::VirtualClock clock{generic::DateTime(2026, 4, 1, 12, 0)};
  // The countdowns run on the server's time, whatever the device's clock says.
  generic::VirtualClock device{generic::DateTime(2030, 1, 1)};
  // Tells the server's time from the fixture's clock, which must be declared before it since its
  // address is taken at construction. The other times are fixed values that these tests don't rely
  // on.
  struct ServerClock final : model::IDateTimeProvider {
    bool Initialized() const override { return true; }
    generic::DateTime OnlineSyncTime() const override { return clock->UtcNow(); }
    float GetTimeSinceSessionStart() const override { return 0; }
    float GetTimeSinceLoadComplete() const override { return 0; }
    generic::DateTime FirstSessionTime() const override { return {}; }
    generic::DateTime StartSessionTime() const override { return {}; }
    explicit ServerClock(const generic::IClock& server) : clock(&server) {}
    const generic::IClock* clock;
  } serverClock{clock};
  loot::testing::EveryLootDescriber describer;
  // Built from the describer, which therefore has to be declared first.
  loot::testing::DescribedPacks previews{describer};
  testing::HeroPopups heroes;
  config::GlobalConfig global;
  framework::Notifier<model::IServerOfferEvent> offers;
  ServerOffersPortraitMediator mediator;
  std::vector<std::string> viewed;
};

// Sends five offers of five kinds through one list: a cash sale, one paid with tickets, a sword
// with a countdown, a trader with a bonus and a chest priced in void shards. The first three are
// checked at the top of the list, the last two after the scroll.
TEST_P(ServerOffersScreenTest, EachKindShowsInItsOwnCellAndABuyAsksForItsOffer) {
  auto sale = Offer("sale", ServerOfferKind::Bottles, "OFFER_BOTTLES_TITLE", 25);
  sale->SetOldPrice(std::make_shared<config::BankItemPriceInfo>("cash_old", "6.99 EUR", 6.99));
  auto tickets = Offer("tickets", ServerOfferKind::Horns, "OFFER_HORNS_TITLE", 0, 2);
  auto timed = Data("sword");
  // Half of the 43800 seconds at which the sword's counter is full. The counter goes from 200 down
  // to 20, so halfway it stands at 20 + 180 / 2 = 110.
  timed.ActiveTill = clock.UtcNow() + generic::TimeSpan::FromSeconds(21900);
  auto sword = std::make_shared<model::SwordOfferDto>(ServerOfferKind::Sword, timed, "OFFER_SWORD_TITLE",
                                                      LootType::Cash, 0);
  sword->SetNewPrice(std::make_shared<config::BankItemPriceInfo>("cash_sword", "9.99 EUR", 9.99));
  auto trader = std::make_shared<model::TraderOfferDto>(ServerOfferKind::Trader3, Data("trader", 30),
                                                        "OFFER_TRADER_TITLE", LootType::Cash, -1);
  trader->SetNewPrice(std::make_shared<config::BankItemPriceInfo>("cash_trader", "2.99 EUR", 2.99));
  trader->BottlesBefore = 250;
  trader->Bonus = 10;
  auto midwinter = Data("midwinter", 40);
  midwinter.Loot = std::vector<config::LootData>{config::LootData(37, generic::Quad(1500))};
  // 4000 seconds are 1 hour, 6 minutes and 40 seconds, so three days more read "3d 01h 06m": the
  // countdown shows its three largest parts and drops the 40 seconds.
  midwinter.ActiveTill = clock.UtcNow() + generic::TimeSpan::FromSeconds(3 * 86400 + 4000);
  auto ny = std::make_shared<model::Ny2021OfferDto>(ServerOfferKind::NY2021, midwinter, "OFFER_NY2021_TITLE",
                                                    LootType::VoidShard, 120);
  Show({sale, tickets, sword, trader, ny});
  // Shown counts the offers in the list, all five of them, while Cells finds just those that have
  // a cell at the moment.
  ASSERT_EQ(View().Shown().size(), 5U);
  auto cells = Cells();

  // Indexing the map with an id that has no cell yields null and not an exception, and Text turns
  // that into its marker.
  platform::Node* first = cells["sale"];
  EXPECT_EQ(Text(first, "_title"), "Bottles at a Bargain");
  EXPECT_EQ(Text(first, "_curPrice"), "4.99 EUR");
  EXPECT_EQ(Text(first, "_oldPrice"), "<s>6.99 EUR</s>") << "the old price is struck through";
  EXPECT_EQ(Text(first, "_oldPriceTitle"), "Was");
  EXPECT_EQ(Text(first, "_discount"), "-25%");
  EXPECT_EQ(Text(first, "_limit"), "<hidden>");
  EXPECT_EQ(Text(first, "_timer"), "<hidden>") << "an offer without an end has no countdown";
  // The contents' box holds its two items and no empty run beside them, whatever the cell's width.
  auto* box = first ? first->GetComponentInChildren<loot::LootListContainer>() : nullptr;
  ASSERT_NE(box, nullptr);
  const float boxWidth = platform::RectTransform::Of(box->OwnerNode()).Size().x;
  // Two items of 104 and a gap of 8 make 216. The 40 allowed on top is less than a third item
  // would need, so an empty place beside the two is caught.
  EXPECT_GE(boxWidth, 2 * 104 + 8);
  EXPECT_LE(boxWidth, 2 * 104 + 8 + 40) << "the box fits two items";

  platform::Node* claimed = cells["tickets"];
  EXPECT_EQ(Text(claimed, "_curPrice"), "Claim");
  EXPECT_EQ(Text(claimed, "_oldPriceTitle"), "Tickets held: 2");
  EXPECT_EQ(Text(claimed, "_oldPrice"), "Worth 4.99 EUR") << "ticket texts stand unstruck";
  EXPECT_EQ(Text(claimed, "_discount"), "<hidden>") << "a discount of 0 shows no badge";
  // The first image is a mere starting value; the loop replaces it with the one on the node named
  // "_buyButton". With no cell it stays null, which the assertion catches before the sprite is
  // read.
  auto* face = claimed ? claimed->GetComponentInChildren<platform::CanvasImage>() : nullptr;
  for (auto* image : claimed ? claimed->GetComponentsInChildren<platform::CanvasImage>()
                             : std::vector<platform::CanvasImage*>{})
    if (image->OwnerNode().Name() == "_buyButton") face = image;
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->SpriteName(), "button") << "tickets give the buy button the ticket's face";
  for (auto* image : first ? first->GetComponentsInChildren<platform::CanvasImage>()
                           : std::vector<platform::CanvasImage*>{})
    if (image->OwnerNode().Name() == "_buyButton")
      EXPECT_EQ(image->SpriteName(), "button-green")
          << "a price in the store's money is green, as in the bank";

  platform::Node* blade = cells["sword"];
  EXPECT_EQ(Text(blade, "_limit"), "110/200") << "the sword's counter runs down to its end";
  EXPECT_EQ(Text(blade, "_curPrice"), "9.99 EUR");
  EXPECT_NE(Text(blade, "_timer"), "<hidden>");

  EXPECT_FALSE(View().NoOffersShown());
  Capture("server_offers");
  auto buy = [&](const char* id) {
    // Looks the cell up afresh for each press, since the scroll between the presses moves the
    // cells to other offers. The assertion leaves just this lambda, not the test; a press that
    // didn't happen shows later as a gap in viewed.
    platform::Node* cell = Cells()[id];
    ASSERT_NE(cell, nullptr) << id;
    for (auto* button : cell->GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == "_buyButton") button->onClick.Invoke();
  };
  // Each cell asks for its own offer, also through the wrappers of the sword and the trader.
  buy("sale");
  buy("sword");

  // The list shows what fits; the rest come as it scrolls, in cells of their own kinds' layouts.
  View().OwnerNode().GetComponentInChildren<platform::ScrollRect>()->SetVerticalNormalizedPosition(0);
  // Position 0 is the end of the list. The cells are filled again over the next frames, so the map
  // is rebuilt after them.
  ui.Frames(2);
  cells = Cells();
  platform::Node* wanderer = cells["trader"];
  // The old count comes from BottlesBefore, the new one from the offer's own loot of 300.
  EXPECT_EQ(Text(wanderer, "_mainLootOldCount"), "250");
  EXPECT_EQ(Text(wanderer, "_mainLootCount"), "300") << "the bottles stand apart, out of the loot list";
  EXPECT_EQ(Text(wanderer, "_bonus"), "+10%") << "the third trader's badge tells its bonus";

  platform::Node* chest = cells["midwinter"];
  EXPECT_EQ(Text(chest, "_title"), "The Midwinter Chest");
  EXPECT_EQ(Text(chest, "_descr"), "1,500");
  EXPECT_NE(Text(chest, "_descrIcon").find("bottle"), std::string::npos)
      << "the amount stands beside the picture of what it counts: " << Text(chest, "_descrIcon");
  EXPECT_EQ(Text(chest, "_btnPrice"), "120 <size=140%><sprite=\"void_shards\" index=0></size>")
      << "the count and the void shard's mark, drawn larger so that it reads on the violet button";
  EXPECT_EQ(Text(chest, "_discount"), "-40%");
  // The parts are joined by no-break spaces, so the countdown can't be split over two lines. A
  // plain space here would fail the comparison.
  EXPECT_EQ(Text(chest, "_timer"), "3d\u00a001h\u00a006m") << "three parts of the countdown";
  Capture("server_offers_scrolled");
  buy("trader");
  buy("midwinter");
  // The whole list is compared, so an extra event, a doubled one or one for the ticket offer,
  // which wasn't pressed, fails as well.
  EXPECT_EQ(viewed, (std::vector<std::string>{"sale", "sword", "trader", "midwinter"}));

  // A countdown hides itself once its offer has ended; the others run on.
  clock.Advance(generic::TimeSpan::FromSeconds(3 * 86400 + 4001));
  ui.Frames(2);
  EXPECT_EQ(Text(Cells()["midwinter"], "_timer"), "<hidden>");
}

// The message for an empty list depends on the offers received, not on the cells drawn: an empty
// list shows it, while one offer that gets no cell hides it.
TEST_P(ServerOffersScreenTest, NoOffersShowTheMessageAndAKindWithoutACellIsLeftOut) {
  Show({});
  EXPECT_TRUE(View().NoOffersShown());
  EXPECT_TRUE(View().Shown().empty());
  Capture("server_offers_none");

  // An offer of a kind the screen cannot show still counts: the message stays hidden.
  model::RealServerOfferDto data;
  data.Id = "ad";
  auto unknown = std::make_shared<model::PricedServerOffer>(ServerOfferKind::AdOn, data,
                                                            "OFFER_BOTTLES_TITLE", LootType::Cash, 0);
  // Goes through the notifier and not through Show, so it also checks that the open popup takes a
  // new list while it is on the screen.
  offers.Notify<model::ServerOffersEvents::OffersChanged>(
      std::vector<std::shared_ptr<model::IRealServerOfferDto>>{unknown});
  EXPECT_TRUE(View().Shown().empty());
  EXPECT_FALSE(View().NoOffersShown());
}

TEST(ServerOfferTexts, BadgesAndTheSwordsCounter) {
  struct Case {
    std::int32_t discount;
    bool negative;
    const char* text;
  };
  // A discount of 0 or less gives no text. The flag picks the sign alone: 25 as a price cut reads
  // "-25%", 10 as a bonus reads "+10%".
  for (const Case& c :
       {Case{-1, true, ""}, Case{0, true, ""}, Case{25, true, "-25%"}, Case{10, false, "+10%"}})
    EXPECT_EQ(ServerOfferDiscount::Text(c.discount, c.negative), c.text) << c.discount;
  // The counter is held within its ends: 44400 seconds still give 200, and a time already past
  // gives 20, not less.
  EXPECT_EQ(ServerOfferSwordItem::ItemsLeft(43800 + 600), 200);
  EXPECT_EQ(ServerOfferSwordItem::ItemsLeft(43800), 200);
  EXPECT_EQ(ServerOfferSwordItem::ItemsLeft(21900), 110);
  EXPECT_EQ(ServerOfferSwordItem::ItemsLeft(-5), 20);
}

// Runs the fixture's tests once for each orientation and puts its name in the test's name, so a
// failure tells which layout broke.
INSTANTIATE_TEST_SUITE_P(Orientations, ServerOffersScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank

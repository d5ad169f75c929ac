#include "features/bank/server_offers/server_offers_mediator.h"

#include <gtest/gtest.h>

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
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "gui/sprites/sprite_sources.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/events/server_offers_events.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "ui/support/english_texts.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using config::LootType;
using model::ServerOfferKind;
using model::ViewType;

std::shared_ptr<model::PricedServerOffer> Offer(const std::string& id, ServerOfferKind kind,
                                                const std::string& title, std::int32_t discount = -1,
                                                std::int32_t tickets = 0) {
  model::RealServerOfferDto data;
  data.Id = id;
  data.Discount = discount;
  data.TicketCount = tickets;
  data.Loot = std::vector<config::LootData>{config::LootData(10, generic::Quad(300))};
  auto offer = std::make_shared<model::PricedServerOffer>(kind, data, title, LootType::Cash, 0);
  offer->SetNewPrice(std::make_shared<config::BankItemPriceInfo>("cash_300", "4.99 EUR", 4.99));
  return offer;
}

// The shipped texts behind the interface the mediator asks.
struct SharedTexts final : localization::ILocalization {
  std::string Get(std::string_view key) const override {
    return localization::Localization::Shared().GetOrKey(key);
  }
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
  ServerOffersScreenTest() : ui(GetParam()) {
    loot::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
    ui.map.Add(ViewType::ServerOffersView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    mediator.ServerOffersNotifier = &offers;
    mediator.ScreenManager = ui.screens;
    mediator.MediatorHelper = &previews;
    mediator.HeroesInfoHelper = &heroes;
    mediator.LootDescriber = &describer;
    mediator.GlobalConfig = &global;
    mediator.Localization = &texts;
    mediator.Clock = &clock;
    offers.Subscribe<model::ServerOffersEvents::ViewOffer>(
        model::ServerOffersEvents::ViewOffer::Handler::Closure(
            &life, [this](const std::string& id) { viewed.push_back(id); }));
    auto line = [this](std::int32_t id, const char* icon, const char* title, std::int64_t count) {
      auto data = std::make_shared<model::LootUIItemData>();
      data->Id = id;
      data->Count = generic::Quad(count);
      data->Icon = icon;
      data->Title = title;
      data->Text = std::to_string(count);
      previews.lines.emplace_back(data, config::PackedLootInfo(std::make_shared<config::LootBaseData>(
                                                                   id, LootType::Bottle, 0, false, false),
                                                               1, count, count));
    };
    line(10, "currency_bottle", "Bottles", 300);
    line(37, "loot_37", "Void shards", 25);
  }
  void Show(std::vector<std::shared_ptr<model::IRealServerOfferDto>> list) {
    mediator.SetData(std::move(list));
    ui.screens->ShowPopup(ViewType::ServerOffersView);
    ui.Frames(4);
  }
  ServerOffersViewPortrait& View() {
    return *dynamic_cast<ServerOffersViewPortrait*>(ui.screens->GetView(ViewType::ServerOffersView));
  }
  std::vector<ServerOfferStandardItem*> Cells() {
    return View().OwnerNode().GetComponentsInChildren<ServerOfferStandardItem>();
  }
  static std::string Text(ServerOfferStandardItem& cell, const char* name) {
    for (auto* label :
         cell.OwnerNode().GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == name)
        return label->OwnerNode().ActiveInHierarchy() ? std::string(label->Text()) : "<hidden>";
    return "<none>";
  }
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }

  generic::Tracked life;
  ui::testing::EnglishTexts english;
  SharedTexts texts;
  ui::testing::UiFixture ui;
  generic::VirtualClock clock{generic::DateTime(2026, 4, 1, 12, 0)};
  loot::testing::EveryLootDescriber describer;
  loot::testing::DescribedPacks previews{describer};
  testing::HeroPopups heroes;
  config::GlobalConfig global;
  framework::Notifier<model::IServerOfferEvent> offers;
  ServerOffersPortraitMediator mediator;
  std::vector<std::string> viewed;
};

TEST_P(ServerOffersScreenTest, EachOfferShowsItsPriceBadgeCountdownAndTicketsAndABuyAsksForIt) {
  auto sale = Offer("sale", ServerOfferKind::Bottles,
                    "A very long offer title of a whole cavern full of bottles, shards and more", 25);
  sale->SetOldPrice(std::make_shared<config::BankItemPriceInfo>("cash_old", "6.99 EUR", 6.99));
  auto tickets = Offer("tickets", ServerOfferKind::Horns, "BANK_LOT_3", -1, 2);
  model::RealServerOfferDto timed;
  timed.Id = "timed";
  timed.ActiveTill = clock.UtcNow() + generic::TimeSpan::FromSeconds(21900);
  auto swordTimed = std::make_shared<model::PricedServerOffer>(ServerOfferKind::Sword, timed, "BANK_LOT_9",
                                                               LootType::Cash, 0);
  Show({sale, tickets, swordTimed});
  ASSERT_EQ(View().Cells().size(), 3U);
  const ServerOfferCellData& first = View().Cells()[0];
  EXPECT_EQ(first.Price, "4.99 EUR");
  EXPECT_EQ(first.OldPrice, "6.99 EUR");
  EXPECT_TRUE(first.OldPriceStruck);
  EXPECT_EQ(first.Discount, "-25%");
  EXPECT_TRUE(first.Limit.empty());
  const ServerOfferCellData& claimed = View().Cells()[1];
  EXPECT_TRUE(claimed.Ticket);
  EXPECT_EQ(claimed.Price, "Claim");
  EXPECT_EQ(claimed.OldPriceTitle, "Your 2 tickets claim it");
  EXPECT_EQ(claimed.OldPrice, "Worth 4.99 EUR");
  EXPECT_FALSE(claimed.OldPriceStruck);
  EXPECT_EQ(View().Cells()[2].Limit, "110/200") << "a sword offer's counter runs down to its end";
  EXPECT_FALSE(View().NoOffersShown());

  auto cells = Cells();
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(Text(*cells[0], "_discount"), "-25%");
  Capture("server_offers");
  cells[0]->OnBuyClick();
  EXPECT_EQ(viewed, std::vector<std::string>{cells[0]->OfferId()});

  // The countdown hides itself once the offer has ended.
  clock.Advance(generic::TimeSpan::FromSeconds(21901));
  ui.Frames(2);
  for (auto* cell : Cells())
    if (cell->OfferId() == "timed") EXPECT_EQ(Text(*cell, "_timer"), "<hidden>");
}

TEST_P(ServerOffersScreenTest, NoOffersShowTheMessageAndAKindWithoutACellIsLeftOut) {
  Show({});
  EXPECT_TRUE(View().NoOffersShown());
  EXPECT_TRUE(View().Cells().empty());
  Capture("server_offers_none");

  // An offer of a kind the screen cannot show still counts: the message stays hidden.
  model::RealServerOfferDto data;
  data.Id = "ad";
  auto unknown = std::make_shared<model::PricedServerOffer>(ServerOfferKind::AdOn, data, "BANK_LOT_9",
                                                            LootType::Cash, 0);
  offers.Notify<model::ServerOffersEvents::OffersChanged>(
      std::vector<std::shared_ptr<model::IRealServerOfferDto>>{unknown});
  EXPECT_TRUE(View().Cells().empty());
  EXPECT_FALSE(View().NoOffersShown());
}

TEST(ServerOfferTexts, BadgesCountersAndTheSwordsCountdown) {
  EXPECT_EQ(ServerOffersPortraitMediator::DiscountText(-1, true), "");
  EXPECT_EQ(ServerOffersPortraitMediator::DiscountText(0, true), "");
  EXPECT_EQ(ServerOffersPortraitMediator::DiscountText(25, true), "-25%");
  EXPECT_EQ(ServerOffersPortraitMediator::DiscountText(10, false), "+10%");
  EXPECT_EQ(ServerOffersPortraitMediator::LimitText({0, 5}), "");
  EXPECT_EQ(ServerOffersPortraitMediator::LimitText({3, 5}), "3/5");
  EXPECT_EQ(ServerOffersPortraitMediator::SwordItemsLeft(43800 + 600), 200);
  EXPECT_EQ(ServerOffersPortraitMediator::SwordItemsLeft(21900), 110);
  EXPECT_EQ(ServerOffersPortraitMediator::SwordItemsLeft(-5), 20);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ServerOffersScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank

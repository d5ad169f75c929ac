#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/bank_session.h"
#include "app/shell/disabled_look_check.h"
#include "app/shell/discount_check.h"
#include "app/shell/icon_text_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_fit_check.h"
#include "app/shell/play_session.h"
#include "app/shell/store_edition.h"
#include "app/shell/veil_check.h"
#include "app/support/refused_routes.h"
#include "backend_sdk/core/purchases.h"
#include "backend_sdk/sdk_main.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_ui_view.h"
#include "features/loot/pack_popups.h"
#include "framework/events/notifier.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "gui/widgets/display_formats.h"
#include "local_server/server/local_server.h"
#include "localization/localization.h"
#include "model/bank/bank_helper.h"
#include "model/events/bank_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "net/session/split.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

constexpr std::int32_t Bottles = 10;
constexpr std::int32_t GreenShards = 31;
// The crate of 300 bottles, sold for real money in the store edition.
constexpr std::int32_t CrateLot = 2;
// What the game says of a checkout whose payment is still to come.
constexpr const char* WaitForPayment =
    "The purchase has not gone through yet. If you paid, it arrives as soon as the store confirms it.";

using testing::StoreEdition;

// The bank played through taps: the player is given bottles through the local server's data, opens the
// bank from the game's screen, buys a lot for bottles and finds it, once, after a restart.
class BankPlay : public testing::BankSession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(BankSession::Launch(Screen()));
    loot = container->Resolve<model::ILootHelper>();
  }
  generic::Quad Held(std::int32_t id) { return model::loot_helper::Count(*loot, id); }
  generic::Quad Gold() { return model::loot_helper::Count(*loot, config::LootType::Gold); }
  // The bank's treasury under its lots, where they leave it room.
  platform::Node* Treasury() {
    return screens->GetView(model::ViewType::BankView)->OwnerNode().Find("_panel/_treasury");
  }
  // The bank's place is framed down to its foot by the one panel: the treasury stands in it under the
  // list's frame, in the room the rows leave, where it stood in a box of its own under a panel cut
  // short; where that room is too short for it the list's frame takes it.
  void ExpectFramedToTheFoot(const char* page) {
    platform::Node& bank = screens->GetView(model::ViewType::BankView)->OwnerNode();
    const platform::Rect place = platform::RectTransform::Of(bank).WorldBounds();
    platform::Node* box = bank.Find("_panel");
    platform::Node* listed = bank.Find("_panel/_scroll");
    ASSERT_TRUE(box && listed);
    const platform::Rect panel = platform::RectTransform::Of(*box).WorldBounds();
    const platform::Rect list = platform::RectTransform::Of(*listed).WorldBounds();
    EXPECT_NEAR(panel.y, place.y, 2) << page << ": the panel reaches the foot";
    platform::Node* treasury = Treasury();
    ASSERT_NE(treasury, nullptr);
    EXPECT_EQ(treasury->Parent(), box) << page << ": the treasury stands in the panel, in no box of its own";
    if (treasury->ActiveInHierarchy()) {
      const platform::Rect hoard = platform::RectTransform::Of(*treasury).WorldBounds();
      EXPECT_GE(hoard.height, features::bank::BankUIView::MinTreasuryHeight - 1) << page;
      EXPECT_NEAR(hoard.Top(), list.y, 2) << page << ": the treasury stands right under the list's frame";
      EXPECT_GE(hoard.y, panel.y) << page << ": inside the panel";
      EXPECT_LT(hoard.y - panel.y, 30) << page << ": down to the panel's foot";
    } else {
      EXPECT_LT(list.y - panel.y, 40) << page << ": the list's frame reaches the panel's foot";
    }
  }
  // The bottles stay at `held` through the store's start: once its catalogue is in it asks for the
  // paid orders never finished, whose delivery would show in the count, which is watched for as long as
  // such a delivery takes at the start.
  void ExpectDeliveredOnce(const generic::Quad& held) {
    ASSERT_TRUE(Await([] { return ostrel::SdkMain::IAP().Inited(); }, 30)) << "the store starts";
    EXPECT_FALSE(Await([&] { return Held(Bottles) != held; }, 4))
        << "once: " << Held(Bottles).ToString() << " bottles where " << held.ToString() << " were";
  }
  // Whether a shown text reads `text`, as the player sees it.
  bool Shows(const std::string& text) {
    bool found = false;
    game->Host().GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      auto* label = node.GetComponent<platform::Label>();
      if (label != nullptr && label->Text() == text) found = true;
    });
    return found;
  }
  // Ends the game as a killed process ends: no quit, no progress sent, nothing the game held in memory
  // kept.
  void Kill() {
    serverNow = game->ServerClock().UtcNow();
    game->Runtime().Shutdown();
    game.reset();
    container = nullptr;
    screens = nullptr;
  }
  model::ILootHelper* loot = nullptr;
};

TEST_P(BankPlay, ALotBoughtForBottlesIsPaidOnceAndKeptAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 200));
  ASSERT_NO_FATAL_FAILURE(GrantItem(GreenShards, 500));
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1500)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad chests = Held(Chest);
  ASSERT_EQ(Held(Bottles), generic::Quad(200));
  ASSERT_EQ(Held(GreenShards), generic::Quad(500));
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Save(std::string("bank_screen") + (GetParam() ? "_landscape" : "_portrait")));
  {
    // The info panel over the bank counts what the player holds, as loaded at the launch: the
    // bottles and shards granted while the game was stopped, and the gold.
    auto shown = [&](const char* field) {
      std::string text = "(not shown)";
      game->Host().GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
        auto* label = node.GetComponent<platform::Label>();
        if (label != nullptr && node.Name() == field) text = label->Text();
      });
      return text;
    };
    EXPECT_EQ(shown("_bottlesText"), "200") << "the bottles the player holds";
    EXPECT_EQ(shown("_shardsText"), "500") << "the shards the player holds";
    const generic::Quad gold = model::loot_helper::Count(*loot, config::LootType::Gold);
    ASSERT_EQ(gold, generic::Quad(1500));
    EXPECT_EQ(shown("_goldText"), gui::count_extensions::LootCountString(gold, config::LootType::Gold));
  }
  {
    // The page's three lots fit the list's box, which ends a margin under the last of them rather
    // than standing a third empty down to the foot of the screen, in both layouts.
    platform::Node& bank = screens->GetView(model::ViewType::BankView)->OwnerNode();
    platform::Node* panel = nullptr;
    for (auto* scroll : bank.GetComponentsInChildren<platform::ScrollRect>())
      if (scroll->OwnerNode().Name() == "_scroll") panel = &scroll->OwnerNode();
    ASSERT_NE(panel, nullptr);
    const platform::Rect framed = platform::RectTransform::Of(*panel).WorldBounds();
    float lowest = framed.Top();
    int lots = 0;
    for (auto* cell : bank.GetComponentsInChildren<features::bank::BankUIItem>()) {
      lowest = std::min(lowest, platform::RectTransform::Of(cell->OwnerNode()).WorldBounds().y);
      ++lots;
    }
    ASSERT_EQ(lots, 3);
    EXPECT_LT(lowest - framed.y, 40) << "the list ends under its last lot";
    EXPECT_GE(lowest, framed.y) << "the lots stand inside the list";
    // Under the list's frame, in the panel down to the foot of the bank's place, stands the bank's
    // treasury, where it stood in a box of its own under the panel.
    platform::Node* treasury = Treasury();
    ASSERT_NE(treasury, nullptr) << "the bank's treasury";
    ASSERT_TRUE(treasury->ActiveInHierarchy()) << "the treasury stands under three lots";
    ASSERT_NO_FATAL_FAILURE(ExpectFramedToTheFoot("three lots"));
  }
  if (GetParam()) {
    // The wide panel's tabs stand clear of the info panel's counters, which are drawn over the panel.
    const platform::Node* tab = nullptr;
    const platform::Node* gold = nullptr;
    game->Host().GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      if (node.Name() == "_bankTab") tab = &node;
      if (node.Name() == "_goldText") gold = node.Parent();
    });
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(gold, nullptr);
    const platform::RectTransform* tabRect = platform::RectTransform::Find(*tab);
    const platform::RectTransform* goldRect = platform::RectTransform::Find(*gold);
    ASSERT_TRUE(tabRect != nullptr && goldRect != nullptr);
    EXPECT_TRUE(tabRect->WorldBounds().Intersect(goldRect->WorldBounds()).Empty())
        << "the gold box covers the bank's tab";
  }

  features::bank::BankUIItem* cell = Cell(ChestLot);
  std::string listed;
  if (auto* view = BankScreen())
    for (const auto& [id, shown] : view->Items()) listed += " " + std::to_string(id);
  for (const auto& info : container->Resolve<model::IBankHelper>()->GetBankItemInfos())
    listed += " (" + std::to_string(info->Entry()->Id) + " tab " + std::to_string(info->Entry()->Tab) + ")";
  ASSERT_NE(cell, nullptr) << "the bone chest is on sale among" << listed;
  auto* scroll = ViewNode(model::ViewType::BankView).GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  platform::Button& buy = *cell->OwnerNode().GetComponentsInChildren<platform::Button>().back();
  ASSERT_TRUE(WheelUntil(scroll->OwnerNode(), [&] {
    return scroll->Viewport().WorldBounds().Contains(
        platform::RectTransform::Of(buy.OwnerNode()).WorldBounds().Center());
  }));
  Press(buy);
  ASSERT_TRUE(Await([&] { return Held(Chest) == chests + generic::Quad(1); }, 20)) << "the chest is given";
  EXPECT_EQ(Held(Bottles), generic::Quad(160));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Chest), chests + generic::Quad(1)) << "once";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), generic::Quad(160)) << "the server spent them";
  EXPECT_EQ(Held(Chest), chests + generic::Quad(1)) << "and granted the chest, once";
}

// The hour of warp is paid in bottles on the server, which farms it at the player's pace and answers
// the new state; the game takes the warp's gold and keeps it after a restart.
// The bone chest's info button opens what the chest holds, a dialog as short as its one row and as
// narrow as it and its caption, in both layouts; the back key puts it away over the bank.
TEST_P(BankPlay, TheChestsInfoButtonOpensWhatItHoldsInAShortDialog) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  features::bank::BankUIItem* chest = Cell(ChestLot);
  ASSERT_NE(chest, nullptr) << "the bone chest is on sale";
  platform::Button& info = One(chest->OwnerNode(), "_infoButton");
  ASSERT_TRUE(info.OwnerNode().ActiveInHierarchy()) << "the chest carries its info button";
  const bool look = platform::testing::SharedWindow();
  std::optional<platform::Image> alone;
  std::optional<testing::Veil> lowerVeil;
  if (look) {
    ASSERT_TRUE(Settled());
    alone = Drawn();
    lowerVeil = testing::VeilOver(ViewNode(model::ViewType::BankView));
  }
  Press(info);
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(
      Await([&] { return dynamic_cast<features::loot::PackInfoUIPopup*>(popups->OpenedPopup()); }, 10))
      << "what the chest holds opens";
  ASSERT_TRUE(Settled());
  platform::Node& shown = popups->OpenedPopup()->OwnerNode();
  if (look) {
    // The contents dim the game and the bank under them once.
    const platform::Image stacked = Drawn();
    platform::Node* title = testing::NodeNamed(shown, "_title");
    ASSERT_NE(title, nullptr);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectDimmedOnce(
        {*alone, lowerVeil, stacked, shown,
         platform::RectTransform::Of(ViewNode(model::ViewType::BankView)).WorldBounds(),
         platform::RectTransform::Of(*title->Parent()).WorldBounds()},
        "what the chest holds over the bank"));
  }
  platform::Node* box = nullptr;
  for (auto* scroll : shown.GetComponentsInChildren<platform::ScrollRect>())
    if (scroll->OwnerNode().Name() == "_scroll") box = &scroll->OwnerNode();
  ASSERT_NE(box, nullptr);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectOneItemInItsBox<features::loot::PackInfoUIItem>(shown, *box, "what the chest holds"));
  ASSERT_NO_FATAL_FAILURE(Save(std::string("bank_chest_holds") + (GetParam() ? "_landscape" : "_portrait")));
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << "the back key closes it";
  EXPECT_TRUE(ViewActive(model::ViewType::BankView)) << "over the bank";
}

// The bank's heroes page, opened by its tab, writes the price of a hero sold for void shards on a
// violet button with the shard's mark drawn larger than the count beside it, where at the count's
// size the pale shard was a speck.
TEST_P(BankPlay, TheHeroesPageWritesItsVoidShardPricesWithAMarkThatStandsOut) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTheHeroesPage());
  auto* view = BankScreen();
  ASSERT_NE(view, nullptr);
  EXPECT_GE(testing::ExpectTheTextsMarkStandsOut(ViewNode(model::ViewType::BankView), "void_shards", 1.5F,
                                                 "the heroes page"),
            3)
      << "the heroes priced in void shards";
  ASSERT_NO_FATAL_FAILURE(ExpectFramedToTheFoot("the heroes page"));
  ASSERT_NO_FATAL_FAILURE(Save(std::string("bank_heroes_tab") + (GetParam() ? "_landscape" : "_portrait")));
}

// A hero the player's void shards do not reach is offered on a button greyed once, as every button that
// cannot be pressed is: the disabled look over the plate in its currency's colour, where the plate took a
// dark disabled colour of its own under the look as well and was drawn near black.
TEST_P(BankPlay, AHeroOutOfReachIsOfferedOnAButtonGreyedOnceAsEveryButtonThatCannotBePressed) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(OpenTab("_bankHeroesTab", model::ViewType::BankView));
  ASSERT_TRUE(Settled());
  auto* view = dynamic_cast<features::bank::BankUIView*>(screens->GetView(model::ViewType::BankView));
  ASSERT_NE(view, nullptr);
  int greyed = 0;
  for (const auto& [id, cell] : view->Items()) {
    if (!cell->OwnerNode().ActiveInHierarchy()) continue;
    platform::Node* node = testing::NodeNamed(cell->OwnerNode(), "_buyButton");
    ASSERT_NE(node, nullptr) << "lot " << id;
    const auto* button = node->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr) << "lot " << id;
    if (button->IsInteractable()) continue;
    EXPECT_TRUE(button->DrawsDisabledLook()) << "lot " << id;
    EXPECT_EQ(testing::DisabledLookFault(*button), "") << "lot " << id;
    ++greyed;
  }
  EXPECT_GE(greyed, 3) << "the heroes the player's void shards do not reach";
}

TEST_P(BankPlay, ATimeWarpBoughtForBottlesBringsTheServersGoldOfTheHour) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 100));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(21));
  ASSERT_NO_FATAL_FAILURE(SetPace(2.0));
  ASSERT_NO_FATAL_FAILURE(HireDamageDealer());
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Gold();
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(BuyTheWarp());
  ASSERT_TRUE(Await([&] { return Held(Bottles) == generic::Quad(40) && Gold() > before; }, 30))
      << "the bottles are spent and the hour's gold is in";
  // The game spends the bottles as it asks the server for the warp; its answer is awaited, or a stop
  // made sooner would end the game before the server had sold it.
  ASSERT_TRUE(Answered()) << "the server answers the warp";
  const generic::Quad warped = Gold();
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::GameHUDView); }, 20)) << "back in the game";
  ASSERT_TRUE(Answered());
  // In the wide layout the HUD stands open beside the bank, and the hero's kills bring gold of their own:
  // the game stands "back in the game" with nothing asked of the server while the warp still flushes the
  // progress and fades the screen before it asks for the warp. Its sale is awaited in the server's store.
  ASSERT_TRUE(Await([&] { return StoredItem(Bottles) == 40; }, 10)) << "the server sells the warp";
  EXPECT_GE(Gold(), warped) << "the state is not rolled back";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), generic::Quad(40)) << "the server spent them";
  EXPECT_GE(Gold(), warped) << "and kept the warp's gold";
}

// The server turns the warp down: the game tells it by its own words, stays connected, gives back the
// bottles it took as it asked, since the server spent none, and keeps no warp; a restart shows the
// bottles still held, and the warp, answered again, is bought as before.
class BankRefusedPlay : public BankPlay {
 protected:
  BankRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  testing::RefusedRoutes refusals{{{"POST", "/api/bank_lots/(\\d+)/consume"}}};
};

TEST_P(BankRefusedPlay, ARefusedWarpIsToldAndGivesItsBottlesBack) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 100));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(21));
  ASSERT_NO_FATAL_FAILURE(HireDamageDealer());
  ASSERT_NO_FATAL_FAILURE(Launch());
  refusals.Refuse("POST", "/api/bank_lots/(\\d+)/consume", 409);
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(BuyTheWarp());
  ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
  ASSERT_TRUE(Settled());
  std::string text;
  for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_text") text = label->Text();
  // The popup says what was refused and that the price is back, where it read the common words.
  EXPECT_EQ(text, testing::RefusalWords("POPUP_REQUEST_REFUSED", "REFUSED_PURCHASE"));
  EXPECT_EQ(refusals.Refused("POST", "/api/bank_lots/(\\d+)/consume"), 1);
  EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
  Press(One(Message()->OwnerNode(), "_closeButton"));
  ASSERT_TRUE(Await(
      [&] {
        return Message() == nullptr && container->Resolve<model::IGameplayController>()->Enabled() &&
               Held(Bottles) == generic::Quad(100);
      },
      30))
      << "play goes on with the bottles back: " << Held(Bottles).ToString();
  EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected());
  EXPECT_EQ(StoredItem(Bottles), 100) << "the server spent none";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), generic::Quad(100)) << "kept after a restart";

  refusals.Refuse("POST", "/api/bank_lots/(\\d+)/consume", 0);
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(BuyTheWarp());
  ASSERT_TRUE(Await([&] { return StoredItem(Bottles) == 40; }, 30)) << "the warp is bought as before";
}

INSTANTIATE_TEST_SUITE_P(Orientations, BankRefusedPlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

// The purse of gold, bought for 20 bottles: the game shows its gold at once, and the server, which
// never hears of that gold in a report, has paid it with the bottles, so a restart shows it still.
TEST_P(BankPlay, AGoldPackShowsItsGoldAndARestartKeepsIt) {
  constexpr std::int32_t GoldLot = 4;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 100));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Gold();
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Buy(GoldLot));
  // A pack of modificator 2 holds 6,000 gold at the least, at level 1 and no gold bonus.
  ASSERT_TRUE(
      Await([&] { return Held(Bottles) == generic::Quad(80) && Gold() >= before + generic::Quad(6000); }, 30))
      << "the bottles are spent and the pack's gold is shown";
  ASSERT_TRUE(Answered()) << "the server answers the purchase";
  ASSERT_TRUE(Await([&] { return StoredItem(Bottles) == 80; }, 10)) << "the server sells the pack";
  const generic::Quad shown = Gold();

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), generic::Quad(80)) << "the server spent them once";
  EXPECT_GE(Gold(), shown) << "and kept the pack's gold";
}

// The store edition sells the crate of bottles from the bank at the pretend store's checkout: paid, it
// shows the purchased popup and 300 more bottles, which the server keeps; a cancelled checkout says so
// and changes nothing.
TEST_P(BankPlay, InTheStoreEditionTheCrateIsPaidAtTheCheckoutAndACancelledOneChangesNothing) {
  StoreEdition edition("pay");
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Held(Bottles);
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_TRUE(Settled());
  // The crate's and the cellar's.
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectDiscountsStandOut(ViewNode(model::ViewType::BankView), 2, "the bank"));
  ASSERT_NE(Treasury(), nullptr) << "the bank's treasury";
  EXPECT_FALSE(Treasury()->ActiveInHierarchy())
      << "the store edition's lots fill the bank, and its treasury hides";
  ASSERT_NO_FATAL_FAILURE(Buy(CrateLot));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == before + generic::Quad(300); }, 30)) << "the crate is paid";
  ASSERT_TRUE(Await([&] { return Shows("Thank you!"); }, 10)) << "the purchased popup";
  auto* popups = container->Resolve<ui::IPopupManager>();
  for (int back = 0; back < 10 && popups->OpenedPopup() != nullptr; ++back) {
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Settled());
  }
  ASSERT_NO_FATAL_FAILURE(Stop());

  StoreEdition::Checkout("cancel");
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), before + generic::Quad(300)) << "the server granted them";
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Buy(CrateLot));
  ASSERT_TRUE(Await([&] { return Shows("The purchase was cancelled. Nothing was charged."); }, 30))
      << "a cancelled checkout says so";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Held(Bottles), before + generic::Quad(300));
}

// Short of bottles for the bone chest, the store edition's bank offers the fast bottles; the crate
// bought there at the checkout resumes the purchase, which the server pays from the new bottles.
TEST_P(BankPlay, AShortfallOpensTheFastBottlesWhosePurchaseResumesTheBuy) {
  StoreEdition edition("pay");
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Held(Bottles);
  const generic::Quad chests = Held(Chest);
  ASSERT_LT(before, generic::Quad(40)) << "a new player cannot pay the chest";
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Buy(ChestLot));
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr && Shows("Crate of Bottles"); }, 20))
      << "the fast bottles are offered";
  EXPECT_EQ(Held(Chest), chests);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectDiscountsStandOut(popups->OpenedPopup()->OwnerNode(), 1, "the fast bottles"));
  Press(Captioned(popups->OpenedPopup()->OwnerNode(), "$4.99"));
  ASSERT_TRUE(Await([&] { return Held(Chest) == chests + generic::Quad(1); }, 40))
      << "the crate's bottles pay the chest";
  EXPECT_EQ(Held(Bottles), before + generic::Quad(300 - 40));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Chest), chests + generic::Quad(1)) << "once";
}

// A checkout that pays only after the game has gone: the order, paid but not granted, is delivered at
// the next start, once.
TEST_P(BankPlay, ACrateOrderPaidAfterTheGameWentIsDeliveredAtTheNextStartOnce) {
  StoreEdition edition("later");
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Held(Bottles);
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Buy(CrateLot));
  // The checkout has taken the order once the game says that the payment is still to come; a stop
  // sooner would end the game before the order was placed.
  ASSERT_TRUE(Await([&] { return Shows(WaitForPayment); }, 30)) << "the checkout answers";
  EXPECT_EQ(Held(Bottles), before) << "nothing is paid yet";
  ASSERT_NO_FATAL_FAILURE(Stop());

  AwayFor(generic::TimeSpan::FromSeconds(300));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return Held(Bottles) == before + generic::Quad(300); }, 90))
      << "the paid order is delivered at the start: " << Held(Bottles).ToString();
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ExpectDeliveredOnce(before + generic::Quad(300)));
}

// The checkout pays and the game is killed before the server has granted the order: the server goes
// away as the paid order is sent to be granted, so that no grant is made. The next start delivers the
// order, whose bottles come once, and only once across a further restart.
TEST_P(BankPlay, ACrateKilledBetweenPaymentAndGrantIsDeliveredAtTheNextStartOnce) {
  StoreEdition edition("pay");
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Held(Bottles);
  auto* bank = container->Resolve<framework::INotifier<model::IBankEvent>>();
  bool granting = false;
  auto onGranting = generic::Handler<model::BankEvents::Product, model::BankEvents::Purchase>::Closure(
      [this, &granting](const model::BankEvents::Product&, const model::BankEvents::Purchase&) {
        if (granting) return;
        granting = true;
        game->Runtime().Server()->Stop();
      });
  bank->Please<model::BankEvents::InAppPurchaseWaiting>(true, onGranting);
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Buy(CrateLot));
  ASSERT_TRUE(Await([&] { return granting; }, 30)) << "the checkout pays";
  bank->Please<model::BankEvents::InAppPurchaseWaiting>(false, onGranting);
  EXPECT_EQ(Held(Bottles), before) << "nothing is granted yet";
  ASSERT_NO_FATAL_FAILURE(Kill());
  {
    auto db = Server();
    auto orders = db.Prepare("SELECT state FROM store_orders");
    ASSERT_TRUE(orders.Step());
    EXPECT_EQ(orders.Text(0), "paid") << "the store took the money and the server granted nothing";
    EXPECT_FALSE(orders.Step());
  }

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return Held(Bottles) == before + generic::Quad(300); }, 90))
      << "the paid order is delivered at the next start: " << Held(Bottles).ToString();
  ASSERT_TRUE(Await([&] { return Shows("Thank you!"); }, 10)) << "the purchased popup";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottles), before + generic::Quad(300));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ExpectDeliveredOnce(before + generic::Quad(300)));
}

INSTANTIATE_TEST_SUITE_P(Orientations, BankPlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app

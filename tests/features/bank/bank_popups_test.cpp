/*
 * Opens the shop's popups on a real UI root and checks their texts, their buttons and what a tap
 * buys. The constructor registers the components, SetUp starts the UI and places the confirmation
 * on a screen; the other popups come from the popup storage and are opened through the popup
 * manager. Tests then read nodes by name, call the button methods directly and count what the
 * handlers receive. Look also draws the screen and checks that texts fit. Each test runs in
 * landscape and in portrait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "features/bank/bank_popups.h"
#include "features/bank/fast_bottles.h"
#include "features/loot/install.h"
#include "features/loot/pack_popups.h"
#include "localization/tag_localization.h"
#include "model/loot/loot_ui_data.h"
#include "model/loot/pack_info_data.h"
#include "model/offers/server_offers.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/popup_storage.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using generic::Quad;

// The shop's popups on the game's UI root, with the shipped English texts.
class BankPopupsTest : public ::testing::TestWithParam<bool> {
 protected:
  // The test parameter chooses the orientation: true is landscape.
  BankPopupsTest() : ui(GetParam()) {
    // Components are registered before anything is instantiated, so that those named in the
    // layouts can be found.
    InstallComponents(platform::ComponentRegistry::Global());
    loot::InstallComponents(platform::ComponentRegistry::Global());
    // EXPECT and not ASSERT, because an ASSERT returns from its function and can't be used in a
    // constructor.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  }
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test's body from running, so the tests can rely on
    // `confirmation` being set.
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    // A shop screen carries it; the game screen stands in for one.
    ui.Open(model::ViewType::GameHUDView);
    auto* screen = ui.screens->GetView(model::ViewType::GameHUDView);
    ASSERT_NE(screen, nullptr);
    // Unlike the other popups it is not taken from the storage: the layout is instantiated under
    // the screen's node, and that node owns it.
    confirmation = ui.library->Instantiate("bank/bank_confirmation", &screen->OwnerNode())
                       .GetComponent<ui::BankConfirmationUIPopup>();
    ASSERT_NE(confirmation, nullptr);
    ui.Frames(1);
  }

  // The node of that name under `under`, at any depth.
  static platform::Node* Named(platform::Node& under, const std::string& name) {
    // Searches depth first, starting with the node itself, and returns the first match. Where a
    // name occurs twice, the one earlier in the tree wins; null means there is none.
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  std::string Text(platform::Node& under, const std::string& name) {
    platform::Node* node = Named(under, name);
    auto* label = node ? node->GetComponent<platform::Label>() : nullptr;
    // A missing node or label gives a marker text instead of a null access, so a failing
    // comparison shows what went wrong.
    return label ? std::string(label->Text()) : "<none>";
  }
  bool Active(platform::Node& under, const std::string& name) {
    platform::Node* node = Named(under, name);
    // Asks for the whole chain of parents, so a node under a hidden root is inactive. A missing
    // node counts as inactive too: a false result alone does not prove that the name exists.
    return node && node->ActiveInHierarchy();
  }
  platform::Node& Confirmation() { return confirmation->OwnerNode(); }

  // Draws the screen and checks that every shown text fits its box and the screen.
  void Look(platform::Node& shown, const std::string& what) {
    // With no window to draw in, nothing below is checked and the test goes on. The popup has
    // still been opened by then.
    if (!platform::testing::SharedWindow()) return;
    ui.Frames(3);
    platform::Renderer renderer;
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    // Leaves just this helper when it fails; the calling test continues with its next popup.
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), what + (ui.landscape ? "_landscape" : "_portrait"));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(ui.host.GetWorld()), std::vector<std::string>{})
        << what + (ui.landscape ? "_landscape" : "_portrait");
    // Visits what is active in the whole world but judges labels under `shown` alone, so the
    // screen behind the popup is not checked.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      auto* label = node.GetComponent<platform::Label>();
      if (!label || !node.IsChildOf(shown)) return;
      // Placed before the viewport test on purpose of order: a row in a scrolled list may lie
      // outside its window, yet its text must fit its own box.
      EXPECT_FALSE(label->Overflows()) << what << ": " << node.Path() << " \"" << label->Text() << "\"";
      // A scrolled list's rows reach past its window, which cuts them off.
      if (node.Path().find("/viewport/") != std::string::npos) return;
      platform::Rect bounds = platform::RectTransform::Of(const_cast<platform::Node&>(node)).WorldBounds();
      // Compares the lower and upper edges with the picture's height, with half a unit of slack
      // for rounding. The sides are not compared.
      EXPECT_GE(bounds.y, -0.5F) << what << ": " << node.Path();
      EXPECT_LE(bounds.Top(), static_cast<float>(image.Value().Height()) + 0.5F)
          << what << ": " << node.Path();
    });
  }

  // Declared before the UI, so the English texts are in place while it is built and until it is
  // gone.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  // Not owned here: it belongs to the node made in SetUp and goes with the UI.
  ui::BankConfirmationUIPopup* confirmation = nullptr;
};

// A pack line: a guaranteed one is always given; a trash item by chance is equipment, a hero shard by
// chance a common shard.
model::PackInfoUIItemData Line(std::int32_t id, config::LootType type, float chance, std::int32_t rarity,
                               const char* icon = "loot_mat_3") {
  auto item = std::make_shared<model::LootUIItemData>();
  item->Id = id;
  item->Icon = icon;
  item->Type = type;
  auto style = std::make_shared<model::LootRarityEntry>();
  // The popup sorts equipment by this number, the highest first.
  style->Id = rarity;
  item->Rarity = style;
  // The display item and the config entry get the same id and type, since the popup reads one for
  // show and the other for grouping.
  auto entry = std::make_shared<config::LootBaseData>(id, type, 0, false, false);
  // A chance of 1 makes the line a guaranteed one; the tests use 0.5 for those given by chance.
  return {item, config::PackedLootInfo(entry, chance, 1, 5)};
}

std::shared_ptr<BuyPackConfirmPopupArgs> Pack(std::vector<model::PackInfoUIItemData> lines,
                                              std::string title) {
  // Lot 4001 at a price of 250, with three packs. BuyItemHandler is left unset, so a test that
  // buys has to supply its own.
  auto args = std::make_shared<BuyPackConfirmPopupArgs>();
  args->LotId = 4001;
  args->Price = 250;
  args->PackInfoArgs = std::make_shared<loot::PackInfoPopupArgs>();
  args->PackInfoArgs->TitleString = std::move(title);
  args->PackInfoArgs->PacksCount = 3;
  args->PackInfoArgs->Data = std::move(lines);
  return args;
}

TEST_P(BankPopupsTest, TheConfirmationShowsWhatEachPurchaseCostsAndWhenItCanBeBought) {
  EXPECT_FALSE(confirmation->IsShown()) << "the confirmation starts hidden";

  // A time warp counts its seconds in whole minutes, and says so when it can't be bought.
  confirmation->ShowTimeWarpConfirmation("loot_10", 25, false, 7199, [] {});
  EXPECT_TRUE(confirmation->IsShown());
  EXPECT_NE(Text(Confirmation(), "_messageText2").find("119 minutes"), std::string::npos)
      << Text(Confirmation(), "_messageText2");
  EXPECT_TRUE(Active(Confirmation(), "_messageText3"));
  EXPECT_FALSE(Active(Confirmation(), "_incomeTextRoot"));
  EXPECT_FALSE(confirmation->BuyEnabled());
  EXPECT_NE(Text(Confirmation(), "_costText").find("Cost:"), std::string::npos);
  // Shown again without being closed in between: the refusal text from the last call has to go and
  // the button has to come back.
  confirmation->ShowTimeWarpConfirmation("loot_10", 25, true, 3600, [] {});
  EXPECT_FALSE(Active(Confirmation(), "_messageText3"));
  EXPECT_TRUE(confirmation->BuyEnabled());

  // A souls transfer shows what it gives, and only something to give can be bought.
  struct Souls {
    double souls;
    bool buyable;
  };
  // Zero souls leave the button off and one is enough to turn it on. 1e40 lies far beyond 64-bit
  // integers, so the amount must stay a Quad all the way.
  for (Souls souls : {Souls{0, false}, Souls{1, true}, Souls{1e40, true}}) {
    confirmation->ShowSoulsTransferConfirmation("loot_30", Quad(40), Quad(souls.souls), [] {});
    EXPECT_TRUE(Active(Confirmation(), "_incomeTextRoot"));
    EXPECT_NE(Text(Confirmation(), "_incomeText").find("You will receive:"), std::string::npos);
    // No refusal is spelled out here, even for zero souls, when the button is off.
    EXPECT_FALSE(Active(Confirmation(), "_messageText3"));
    EXPECT_EQ(confirmation->BuyEnabled(), souls.buyable) << souls.souls << " souls";
  }

  // A cooldown reset is bought only when it can be paid and something is cooling down.
  struct Cooldown {
    bool canBuy, canReset, refusal, buyable;
  };
  // The refusal text goes with having nothing to reset, not with the price. A player who can pay
  // but has no cooldown sees it; one who can't pay gets a dead button without it. The button needs
  // both.
  for (Cooldown c : {Cooldown{true, false, true, false}, Cooldown{false, true, false, false},
                     Cooldown{true, true, false, true}}) {
    confirmation->ShowCooldownResetConfirmation("loot_60", 10, c.canBuy, c.canReset, [] {});
    EXPECT_EQ(Active(Confirmation(), "_messageText3"), c.refusal) << c.canBuy << c.canReset;
    EXPECT_EQ(confirmation->BuyEnabled(), c.buyable) << c.canBuy << c.canReset;
  }
}

TEST_P(BankPopupsTest, TheConfirmationRunsTheLastActionOnceAndCancelRunsNone) {
  int first = 0, second = 0, closed = 0;
  confirmation->PopupClosed.Subscribe(generic::Handler<>::Closure([&] { ++closed; }));
  // Two confirmations in a row without an answer between them, so one action is already pending
  // when the second arrives.
  confirmation->ShowCooldownResetConfirmation("loot_60", 10, true, true, [&] { ++first; });
  confirmation->ShowCooldownResetConfirmation("loot_60", 10, true, true, [&] { ++second; });
  confirmation->OnOkClick();
  EXPECT_EQ(first, 0) << "a new confirmation replaces the pending action";
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(confirmation->IsShown());
  // The popup is already hidden, but the method can still be called. It must find no action left,
  // or a double tap would pay twice.
  confirmation->OnOkClick();
  EXPECT_EQ(second, 1) << "the action is forgotten once it has run";

  confirmation->ShowCooldownResetConfirmation("loot_60", 10, true, true, [&] { ++first; });
  confirmation->OnCancelClick();
  confirmation->OnOkClick();
  EXPECT_EQ(first, 0) << "cancel forgets the action";
  // Counts OK, OK, cancel and OK. The close event is thus raised on each call, also when the popup
  // was hidden already.
  EXPECT_EQ(closed, 4) << "each OK and cancel hides it";
}

TEST_P(BankPopupsTest, TheShortageBuysTheBottlesOnlyOnItsButton) {
  // The storage hands out the same popup object that ShowPopup opens, so it can be fetched once,
  // before it is shown, and kept.
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<NotEnoughCurrencyUIPopup>();
  ASSERT_NE(popup, nullptr);
  int bought = 0;
  auto args = std::make_shared<NotEnoughCurrencyPopupArgs>();
  args->BottlesCount = "12";
  args->CurrencyCount = "1.5K";
  args->CurrencyEnough = "300";
  args->CurrencySprite = "@soul@";
  args->OnBuyReaction = [&] { ++bought; };
  ui.popups->ShowPopup<NotEnoughCurrencyUIPopup>(args);
  // Opening needs a frame to finish before the state reads Opened.
  ui.Frames(1);
  ASSERT_EQ(popup->CurrentState(), ui::Popup::State::Opened);
  // The sprite's text is appended just as the caller gave it. The tag was not replaced beforehand,
  // so it appears literally.
  EXPECT_EQ(Text(popup->OwnerNode(), "_needCountText"), "1.5K @soul@");
  EXPECT_EQ(Text(popup->OwnerNode(), "_currentCountText"), "300 @soul@");
  // An rfind that may match at position 0 alone is a test for the start of the text.
  EXPECT_EQ(Text(popup->OwnerNode(), "_needBottlesText").rfind("12 ", 0), 0U);
  popup->OnBackClick();
  EXPECT_EQ(bought, 0) << "back buys nothing";
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Closed);

  // The same arguments are used a second time: closing with back has not spent the reaction.
  ui.popups->ShowPopup<NotEnoughCurrencyUIPopup>(args);
  ui.Frames(1);
  popup->Buy();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Closed);
  // The arguments are still held, so it is the closed state that has to stop the second purchase.
  popup->Buy();
  EXPECT_EQ(bought, 1) << "a closed popup buys nothing";
}

TEST_P(BankPopupsTest, TheFastBottlesOfferShowsEachPackAndBuysTheOneTapped) {
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<FastBottlesUIPopup>();
  ASSERT_NE(popup, nullptr);
  std::vector<std::int32_t> bought;
  auto args = std::make_shared<FastBottlesPopupArgs>();
  args->Title = "Not enough magic bottles";
  args->Subtitle =
      "This costs 1,250 bottles: 1,210 are missing. A pack makes them up, and what you were "
      "doing goes on.";
  // Makes the plain form of a pack. All of them report to the same list with the lot id they were
  // given, so the list shows which was tapped and in what order.
  auto pack = [&](std::int32_t id, std::string name, std::string price, std::int64_t count) {
    FastBottlesUIItemData data;
    data.BankLotID = id;
    data.BankLotName = std::move(name);
    data.BankLotPrice = std::move(price);
    data.Count = count;
    data.Icon = "currency_bottle";
    data.BuyButtonClicked = [&](std::int32_t lot) { bought.push_back(lot); };
    return data;
  };
  // Three forms side by side: a plain pack, one with sticker, badge and a very long name, and one
  // priced in voids with its button disabled.
  args->BankLotsDatas.push_back(pack(2, "Crate of Bottles", "$4.99", 300));
  auto badged = pack(3, "The Alchemist's Whole Cellar, Corked and Sealed", "$1,234.99", 8000);
  badged.Sticker = "-40%";
  badged.Badge = "+100";
  args->BankLotsDatas.push_back(badged);
  auto voids = pack(9, "Sack of Bottles", "1250", 12000);
  voids.VoidsMode = true;
  voids.ButtonDisabled = true;
  args->BankLotsDatas.push_back(voids);
  ui.popups->ShowPopup<FastBottlesUIPopup>(args, {}, true);
  ui.Frames(1);
  ASSERT_EQ(popup->CurrentState(), ui::Popup::State::Opened);
  ASSERT_EQ(popup->Items().size(), 3U);
  auto& first = popup->Items()[0]->OwnerNode();
  EXPECT_EQ(Text(first, "_count"), "300");
  EXPECT_EQ(Text(first, "_buttonText"), "$4.99");
  // Without a sticker text the sticker's node must be hidden, not shown empty.
  EXPECT_FALSE(Active(first, "_sticker"));
  auto& second = popup->Items()[1]->OwnerNode();
  EXPECT_TRUE(Active(second, "_sticker"));
  EXPECT_TRUE(Active(second, "_badgeRoot"));
  EXPECT_EQ(Text(second, "_badge"), "+100");
  EXPECT_TRUE(Active(second, "_root")) << "a counted badge keeps the plain layout";
  auto& third = popup->Items()[2]->OwnerNode();
  // VoidsMode swaps one button for the other, so exactly one of the two is active.
  EXPECT_TRUE(Active(third, "_voidButton"));
  EXPECT_FALSE(Active(third, "_button"));
  Look(popup->OwnerNode(), "bank_fast_bottles");
  // Tapping the first pack leaves the popup usable for the next tap. The third reports its lot
  // too, although its button is marked disabled, so whoever handles the tap gets to decide.
  popup->Items()[0]->Clicked();
  popup->Items()[2]->Clicked();
  EXPECT_EQ(bought, (std::vector<std::int32_t>{2, 9}));
  popup->OnBackClick();
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Closed);
}

// Has few checks of its own; Look does the work. The values are long on purpose, so shortening
// them takes away what the test is for.
TEST_P(BankPopupsTest, EveryPopupFitsItsLongestTexts) {
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<NotEnoughCurrencyUIPopup>();
  ASSERT_NE(popup, nullptr);
  auto args = std::make_shared<NotEnoughCurrencyPopupArgs>();
  args->BottlesCount = "1,234,567";
  args->CurrencyCount = "987.65aa";
  args->CurrencyEnough = "123.45aa";
  // The caller hands the sprite over ready to show.
  args->CurrencySprite = localization::TagLocalization::ReplaceTags("@soul@");
  ui.popups->ShowPopup<NotEnoughCurrencyUIPopup>(args);
  Look(popup->OwnerNode(), "bank_not_enough_currency");
  // Clears the screen before the next popup is opened, so each picture shows one popup.
  ui.popups->CloseAllPopups();

  using config::LootType;
  // One guaranteed row, then twelve pieces of equipment whose rarity and icon run through five
  // values: i = 7 gives rarity 2 and loot_mat_13. That makes the list long enough to look at how
  // it scrolls and wraps.
  std::vector<model::PackInfoUIItemData> lines{Line(1, LootType::Gold, 1, 0, "loot_0")};
  const char* icons[] = {"loot_mat_3", "loot_mat_8", "loot_mat_13", "loot_mat_18", "loot_mat_23"};
  for (std::int32_t i = 0; i < 12; ++i)
    lines.push_back(Line(10 + i, LootType::Trash, 0.5F, i % 5, icons[i % 5]));
  auto pack = Pack(lines, "The Great Crypt Delver's Bundle of Bones, Embers and Forgotten Relics");
  pack->Price = 1'234'567;
  ui.popups->ShowPopup<BuyPackConfirmationUIPopup>(pack);
  Look(ui.container.Resolve<ui::IPopupStorage>()->GetPopup<BuyPackConfirmationUIPopup>()->OwnerNode(),
       "bank_buy_pack");
  ui.popups->CloseAllPopups();

  {
    auto entry = std::make_shared<config::BankEntry>();
    entry->BankItemType = config::BankItemType::TimeWarp;
    entry->NameID = "A Hundred Years of the Crypt's Gold, Counted Coin by Coin";
    entry->IconID = "loot_0";
    // A time warp without rows, so the popup shows its icon and the gold amount.
    auto bought = std::make_shared<ItemPurchasedUIPopupArgs>(
        config::BankItemInfo(entry), Quad(9.87e40), std::vector<model::PackInfoUIItemData>{}, nullptr);
    ui.popups->ShowPopup<ItemPurchasedUIPopup>(bought);
    // This reference is used again after the popup has been closed and reopened, which works
    // because the storage keeps the popup's node.
    auto& shown = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<ItemPurchasedUIPopup>()->OwnerNode();
    Look(shown, "bank_item_purchased");
    ui.popups->CloseAllPopups();
    bought = std::make_shared<ItemPurchasedUIPopupArgs>(config::BankItemInfo(entry), Quad(0), lines, nullptr);
    // The lot's entry is still a time warp. Changing the type in the arguments is enough to get
    // the layout with the list of rows.
    bought->BankItemType = config::BankItemType::Packs;
    ui.popups->ShowPopup<ItemPurchasedUIPopup>(bought);
    Look(shown, "bank_item_purchased_pack");
    ui.popups->CloseAllPopups();
  }

  // The three confirmations follow each other without a cancel, as each one replaces what was
  // shown before.
  confirmation->ShowSoulsTransferConfirmation("loot_30", Quad(1'234'567), Quad(9.87e40), [] {});
  Look(Confirmation(), "bank_souls_transfer");
  confirmation->ShowTimeWarpConfirmation("loot_10", 1'234'567, false, 7199, [] {});
  Look(Confirmation(), "bank_time_warp");
  // Payable but with nothing to reset, so the refusal text is shown and takes part in the check.
  confirmation->ShowCooldownResetConfirmation("loot_60", 250, true, false, [] {});
  Look(Confirmation(), "bank_cooldown_reset");
}

TEST_P(BankPopupsTest, APacksConfirmationGroupsItsContentsAndBuysWithoutClosing) {
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<BuyPackConfirmationUIPopup>();
  ASSERT_NE(popup, nullptr);
  using config::LootType;
  // One guaranteed line, three pieces of equipment with rarities 1, 4 and 2, and one hero shard of
  // rarity 0. They are given out of order so that sorting can be seen.
  auto args = Pack({Line(1, LootType::Gold, 1, 0, "loot_0"), Line(2, LootType::Trash, 0.5F, 1),
                    Line(3, LootType::Trash, 0.5F, 4), Line(4, LootType::Trash, 0.5F, 2),
                    Line(5, LootType::HeroShard, 0.5F, 0)},
                   "Crypt Pack");
  std::vector<std::int32_t> bought;
  args->BuyItemHandler = [&](std::int32_t lot) { bought.push_back(lot); };
  ui.popups->ShowPopup<BuyPackConfirmationUIPopup>(args);
  ui.Frames(1);
  ASSERT_EQ(popup->CurrentState(), ui::Popup::State::Opened);
  EXPECT_EQ(Text(popup->OwnerNode(), "_price"), "Price: 250");
  EXPECT_EQ(popup->Shown(0), 1U) << "always given";
  EXPECT_EQ(popup->Shown(1), 3U) << "equipment";
  EXPECT_EQ(popup->Shown(3), 1U) << "common shards";
  // Groups without a line must be hidden as a whole, title included.
  for (std::size_t group : {2U, 4U, 5U}) EXPECT_FALSE(popup->GroupShown(group)) << group;
  EXPECT_TRUE(popup->PacksTitleShown());
  std::vector<std::int32_t> equipment;
  for (auto* row : Named(popup->OwnerNode(), "_equipGrid")->GetComponentsInChildren<loot::PackInfoUIItem>())
    equipment.push_back(row->EntityId());
  EXPECT_EQ(equipment, (std::vector<std::int32_t>{3, 4, 2})) << "the rarest equipment first";

  // Buying only calls the handler. The popup stays open until someone else closes it, so here the
  // test does that with cancel.
  popup->OnBuyButtonClick();
  EXPECT_EQ(bought, std::vector<std::int32_t>{4001});
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Opened) << "the purchase's handler closes it";
  popup->OnCancelClick();
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Closed);
  popup->OnBuyButtonClick();
  EXPECT_EQ(bought.size(), 1U) << "a closed confirmation buys nothing";

  // Only always given rows: no packs title, and the rows of before are hidden, not left behind.
  ui.popups->ShowPopup<BuyPackConfirmationUIPopup>(Pack({Line(1, LootType::Gold, 1, 0, "loot_0")}, "Gold"));
  ui.Frames(1);
  EXPECT_FALSE(popup->PacksTitleShown());
  EXPECT_FALSE(popup->GroupShown(1));
  EXPECT_EQ(popup->Shown(1), 0U);
}

TEST_P(BankPopupsTest, ThePurchasedPopupShowsTheCurrencyOfItsKindAndItsRowsOrItsIcon) {
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<ItemPurchasedUIPopup>();
  ASSERT_NE(popup, nullptr);
  using config::BankItemType;
  using config::LootType;
  // A minimal lot of the given type. The quantity is set on the info, not on the config entry.
  auto lot = [](BankItemType type, double quantity) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->BankItemType = type;
    entry->NameID = "BANK_ITEM";
    entry->IconID = "loot_0";
    config::BankItemInfo info(entry);
    info.SetQuantity(Quad(quantity));
    return info;
  };
  const std::vector<model::PackInfoUIItemData> one{Line(1, LootType::Gold, 1, 0, "loot_0")};
  const std::vector<model::PackInfoUIItemData> two{Line(1, LootType::Gold, 1, 0, "loot_0"),
                                                   Line(2, LootType::Trash, 0.5F, 2)};
  struct Case {
    BankItemType type;
    std::vector<model::PackInfoUIItemData> contents;
    bool currency, list;
  };
  // A gold pack and a souls transfer show a currency amount, the other two do not. A single row is
  // shown as an icon and two rows as a list; with no rows at all the icon is used as well.
  for (const Case& c :
       {Case{BankItemType::GoldPack, one, true, false}, Case{BankItemType::VIP, one, false, false},
        Case{BankItemType::Packs, two, false, true}, Case{BankItemType::SoulsTransfer, {}, true, false}}) {
    int closed = 0;
    auto args = std::make_shared<ItemPurchasedUIPopupArgs>(lot(c.type, 25000), Quad(0), c.contents, nullptr);
    args->OnClose = [&] { ++closed; };
    ui.popups->ShowPopup<ItemPurchasedUIPopup>(args);
    ui.Frames(1);
    const std::string what = generic::EnumToString(c.type);
    EXPECT_EQ(Active(popup->OwnerNode(), "_currencyRoot"), c.currency) << what;
    EXPECT_EQ(Active(popup->OwnerNode(), "_lootList"), c.list) << what;
    // The icon and the list exclude each other, so exactly one of them is visible in each case.
    EXPECT_EQ(Active(popup->OwnerNode(), "_iconRoot"), !c.list) << what;
    // The amount must appear grouped, as 25,000, and directly between two tags of the label's
    // markup. The angle brackets in the search make sure that it is the whole number.
    if (c.currency)
      EXPECT_NE(Text(popup->OwnerNode(), "_currencyText").find(">25,000<"), std::string::npos)
          << what << ": " << Text(popup->OwnerNode(), "_currencyText");
    // OK has to call OnClose once. The counter is new in each round, so a handler left over from
    // the round before would leave it at 0.
    popup->OnOkClick();
    EXPECT_EQ(closed, 1) << what;
  }

  // A server offer names itself by its title, and lists even a single row.
  auto offer = std::make_shared<model::PricedServerOffer>(
      model::ServerOfferKind::Bottles, model::RealServerOfferDto{}, "OFFER_TITLE", LootType::Bottle, 0);
  // Takes the constructor for offers. One row gives a list here, where a bank lot with one row
  // shows its icon.
  ui.popups->ShowPopup<ItemPurchasedUIPopup>(std::make_shared<ItemPurchasedUIPopupArgs>(offer, one, nullptr));
  ui.Frames(1);
  EXPECT_TRUE(Active(popup->OwnerNode(), "_lootList"));
  EXPECT_FALSE(Active(popup->OwnerNode(), "_iconRoot"));
  EXPECT_FALSE(Active(popup->OwnerNode(), "_currencyRoot"));
  EXPECT_NE(Text(popup->OwnerNode(), "_message").find("OFFER_TITLE"), std::string::npos);
}

// The suffix becomes part of each test's name, and GoogleTest accepts just letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Orientations, BankPopupsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank

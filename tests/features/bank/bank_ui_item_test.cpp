/*
 * Checks the bank cell at two levels: the static text functions of BankUIItem, and whole cells
 * built on the game's UI. The first fixture writes a small language file and loads it into the
 * shared localization, which it clears afterwards. The second opens the HUD view, hangs a column
 * under it and fills it with cells through SetData, then reads nodes back by name, presses buttons
 * and checks the drawn list. It runs once in portrait and once in landscape.
 */
#include "features/bank/bank_ui_item.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/bank/bank_prices.h"
#include "core/loot/loot_popup_extensions.h"
#include "features/bank/bank_landscape_ui_item.h"
#include "features/bank/bank_popups.h"
#include "generic/numbers/big_number.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/node.h"
#include "platform/storage/atomic_file.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using config::BadgeType;
using config::BankEntry;
using config::LootType;
using generic::Quad;

std::shared_ptr<const config::ILootBaseEntry> Loot(std::int32_t id, LootType type) {
  return std::make_shared<config::LootBaseData>(id, type, 0, false, false);
}

// A lot of `count` of one loot, priced at 100 in `price`.
std::shared_ptr<BankEntry> Lot(LootType contents, std::int64_t count, LootType price,
                               std::int32_t priceId = 10) {
  // Every lot has id 5 and contents with loot id 10 until the test changes them. Name and icon are
  // left unset, so the cell tests fill them in before SetData, while the text tests need just the
  // description.
  auto entry = std::make_shared<BankEntry>();
  entry->Id = 5;
  entry->DescriptionID = "LOT_D";
  entry->BankItemType = config::BankItemType::Packs;
  entry->CurrencyId = priceId;
  entry->PriceAmount = 100;
  entry->Formats = config::PackFormats({{config::LootFormat(false, 10, count, 0), 1}}, false);
  entry->LootFromPack = {Loot(10, contents)};
  entry->LootPrice = Loot(priceId, price);
  return entry;
}

// A few texts of the bank's own, loaded as the game's language.
class BankUIItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"LOT_D", "{0} for the road"},
        {std::string(BankUIItem::BonusLootKey), "+{0} as a bonus, {1} in all"}};
    // The folder has to exist before the file is written into it. The file is made and read with
    // the same key and under the name that FileNameOf gives for "english", or Init would not find
    // or read it.
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> key = {5, 1, 9};
    ASSERT_TRUE(platform::WriteFileAtomically(folder / localization::Localization::FileNameOf("english"),
                                              localization::MakeLanguageFile(entries, key))
                    .Ok());
    ASSERT_TRUE(
        localization::Localization::Shared().Init("english", folder.string() + "/", std::nullopt, key, true));
  }
  // The localization is shared by the whole process, so it is cleared here to keep these texts out
  // of later tests; then the folder goes.
  void TearDown() override {
    localization::Localization::Shared().Clear();
    std::filesystem::remove_all(folder);
  }

  // The process id keeps test processes that run at the same time from writing or removing each
  // other's files.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvik_bank_item_texts_" + std::to_string(::getpid()));
};

TEST_F(BankUIItemTest, OldPricesRaiseTheDiscountedPriceAndKeepOneAbove) {
  struct Case {
    LootType type;
    double price;
    double discount;
    std::string expected;
  };
  // The old price is price / (1 - discount / 100), shown as a whole number: 100 at 50 gives 200,
  // and 10 at 99.98 gives 10 / 0.0002 = 50000. For 1 at 1 the quotient is 1.01, yet "2" is
  // expected, as the old price must be at least one above the current one. Discounts of 0.5, 99.99
  // and 100 give no text, nor do gold and, without a store price, cash. Large amounts are
  // shortened like other numbers.
  const std::vector<Case> cases = {
      {LootType::Bottle, 100, 50, "200"},
      {LootType::Bottle, 10, 5, "11"},
      {LootType::Bottle, 99, 1, "100"},
      {LootType::Bottle, 1, 1, "2"},
      {LootType::Bottle, 10, 99.98, "50000"},
      {LootType::Bottle, 10, 0.5, ""},
      {LootType::Bottle, 10, 100, ""},
      {LootType::Bottle, 10, 99.99, ""},
      {LootType::Soul, 1000000, 50, generic::BigNumber::ShortenToString(std::int64_t{2000000})},
      {LootType::Gold, 100, 50, ""},
      {LootType::Cash, 100, 50, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BankUIItem::GetOldPriceText(c.type, c.price, c.discount, nullptr), c.expected)
        << c.price << " at " << c.discount;
}

TEST_F(BankUIItemTest, RealMoneyOldPriceUsesTheStoresFormatOnlyWhenItHasOne) {
  config::BankItemPriceInfo info("p", "4.99 EUR", 4.99);
  // LocalizedPrice is not filled yet, so there is no template to write the old price with, and the
  // text is empty even though the store's own text is known.
  EXPECT_EQ(BankUIItem::GetOldPriceText(LootType::Cash, 4.99, 50, &info), "");
  info.LocalizedPrice = {"{0} EUR", config::CurrencyFormat::Point};
  // 4.99 / (1 - 0.5) = 9.98, put into the template with a point and two decimals.
  EXPECT_EQ(BankUIItem::GetOldPriceText(LootType::Cash, 4.99, 50, &info), "9.98 EUR");
}

TEST_F(BankUIItemTest, PriceTextPlacesTheSpriteAndGivesTheStoreTextForRealMoney) {
  config::BankItemInfo bottles(Lot(LootType::Bottle, 300, LootType::Bottle));
  const std::string sprite = core::loot_popup::MakeTextSprite(LootType::Bottle, 0);
  ASSERT_FALSE(sprite.empty());
  // Without a sprite format just the amount remains. Right and Left set the sprite directly beside
  // the number, and the Space variants put one space between them.
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::None, 0), "100");
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::Right, 0), "100" + sprite);
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::RightSpace, 0), "100 " + sprite);
  // The last argument is handed on to the sprite, so 30 must give the same tag as MakeTextSprite
  // with 30.
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::LeftSpace, 30),
            core::loot_popup::MakeTextSprite(LootType::Bottle, 30) + " 100");

  // The lot table's cash id is real money whatever loot row carries it.
  config::BankItemInfo cash(Lot(LootType::Bottle, 300, LootType::Trash, BankEntry::CashCurrency));
  // The store's text is shown whole for each format tried, with no sprite added, because it
  // already names its currency.
  cash.SetPriceInfo(std::make_shared<config::BankItemPriceInfo>("p", "4.99 EUR", 4.99));
  for (auto format : {PriceFormat::None, PriceFormat::Left, PriceFormat::Right})
    EXPECT_EQ(BankUIItem::GetPriceText(&cash, format, 0), "4.99 EUR");
  EXPECT_EQ(BankUIItem::GetOldPriceIconName(*cash.Entry()), "");
  EXPECT_EQ(BankUIItem::GetOldPriceIconName(*bottles.Entry()), sprite);

  auto unpriced = Lot(LootType::Bottle, 300, LootType::Bottle);
  // A lot without a price loot and a null item both give an empty text instead of failing.
  unpriced->LootPrice = nullptr;
  config::BankItemInfo none(unpriced);
  EXPECT_EQ(BankUIItem::GetPriceText(&none, PriceFormat::Right, 0), "");
  EXPECT_EQ(BankUIItem::GetPriceText(nullptr, PriceFormat::Right, 0), "");
}

TEST_F(BankUIItemTest, DescriptionShowsTheBaseAmountAndTheBonusLine) {
  auto lot = Lot(LootType::Bottle, 550, LootType::Cash, BankEntry::CashCurrency);
  lot->Badge = {BadgeType::Bottles, "50", 50};
  // The lot's 550 already includes the bonus, so the base is 550 - 50 = 500. The bonus line takes
  // the 50 as {0} and the total of 550 as {1}.
  EXPECT_EQ(BankUIItem::GetDescriptionText(*lot, Quad(550)), "500 for the road\n+50 as a bonus, 550 in all");

  // A badge that is no number counts nothing: no bonus line.
  lot->Badge = {BadgeType::String, "HOT", 0};
  EXPECT_EQ(BankUIItem::GetDescriptionText(*lot, Quad(550)), "550 for the road");

  // Siege guns are not filled in.
  auto guns = Lot(LootType::SiegeGun, 3, LootType::Bottle);
  // The placeholder itself is expected in the text, although a count of 3 is passed in.
  EXPECT_EQ(BankUIItem::GetDescriptionText(*guns, Quad(3)), "{0} for the road");
}

// Cells of the portrait bank on the game's UI root, with the shipped English texts.
class BankUIItemCellTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter chooses the orientation: true is landscape. Components and theme are set up
  // here, before SetUp opens a view and before Cell instantiates one.
  BankUIItemCellTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  }
  void SetUp() override {
    // The order matters: the art is loaded first, then the UI starts, and the HUD view can be
    // fetched only once it has been opened. A failed step ends SetUp and leaves `list` null.
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    ui.Open(model::ViewType::GameHUDView);
    auto* screen = ui.screens->GetView(model::ViewType::GameHUDView);
    ASSERT_NE(screen, nullptr);
    list = &screen->OwnerNode().AddChild("bank_list");
    auto& rect = platform::RectTransform::Of(*list);
    // Both anchors are the centre point, so the size below is the list's own and does not stretch
    // with the screen.
    rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect.SetSize({660, 4 * 184});
    list->AddComponent<platform::ColumnLayout>().SetGap(8);
  }

  // Adds one more cell to the list on each call. The node tree owns the cell, so the reference
  // holds while the list stands.
  BankUIItem& Cell() {
    auto* cell = ui.library->Instantiate("bank/bank_item", list).GetComponent<BankUIItem>();
    EXPECT_NE(cell, nullptr);
    return *cell;
  }

  // Searches depth first, starting with the given node itself, and returns the first exact match
  // or null. If a name occurs twice below a cell, the earlier branch wins.
  static platform::Node* Named(platform::Node& under, const std::string& name) {
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  static std::string Text(BankUIItem& cell, const std::string& name) {
    platform::Node* node = Named(cell.OwnerNode(), name);
    auto* label = node ? node->GetComponent<platform::Label>() : nullptr;
    return label ? std::string(label->Text()) : "<none>";
  }
  static bool Active(BankUIItem& cell, const std::string& name) {
    // Asks for the state in the hierarchy, so a node under a hidden parent counts as inactive, and
    // so does a name that is not found.
    platform::Node* node = Named(cell.OwnerNode(), name);
    return node && node->ActiveInHierarchy();
  }
  static platform::Button& BuyButton(BankUIItem& cell) {
    // Nothing is checked for null here: the prefab must have a node "_buyButton" with a button on
    // it.
    return *Named(cell.OwnerNode(), "_buyButton")->GetComponent<platform::Button>();
  }

  // Draws the list and checks that every shown text fits its box.
  void Look(const std::string& what) {
    // Without a window there is nothing to draw on, so the visual checks are skipped and the
    // test's other expectations still count.
    if (!platform::testing::SharedWindow()) return;
    ui.Frames(3);
    platform::Renderer renderer;
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), what + (ui.landscape ? "_landscape" : "_portrait"));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(ui.host.GetWorld()), std::vector<std::string>{})
        << what + (ui.landscape ? "_landscape" : "_portrait");
    // The HUD around the list has labels of its own; just active ones below `list` are checked for
    // overflow.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      auto* label = node.GetComponent<platform::Label>();
      if (!label || !node.IsChildOf(*list)) return;
      EXPECT_FALSE(label->Overflows()) << what << ": " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  // Members are built in this order and destroyed in reverse, so the texts are there before the UI
  // is made and until after it is gone.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  platform::Node* list = nullptr;
};

TEST_P(BankUIItemCellTest, CellsShowPriceStickerBadgeAndReportTheirLot) {
  // A real-money pack of 550 bottles with a bonus of 50, at 20 % off.
  auto cashLot = Lot(LootType::Bottle, 550, LootType::Cash, BankEntry::CashCurrency);
  cashLot->Id = 2;
  cashLot->NameID = "BANK_LOT_2";
  cashLot->DescriptionID = "BANK_LOT_2_D";
  cashLot->IconID = "currency_bottle";
  cashLot->Discount = 20;
  cashLot->Badge = {BadgeType::Bottles, "50", 50};
  config::BankItemInfo cash(cashLot);
  auto price = std::make_shared<config::BankItemPriceInfo>("p", "4.99 EUR", 4.99);
  price->LocalizedPrice = {"{0} EUR", config::CurrencyFormat::Point};
  cash.SetPriceInfo(price);
  BankUIItem& first = Cell();
  // The last argument says whether the lot can be bought: with true the buy button is
  // interactable, with false, as for the chest, it is not.
  first.SetData(cash, Quad(550), true);

  // A chest for bottles, limited, at 10 % off: its info button hides the old price.
  auto chestLot = Lot(LootType::Chest, 1, LootType::Bottle);
  chestLot->Id = 6;
  chestLot->NameID = "BANK_LOT_6";
  chestLot->DescriptionID = "BANK_LOT_6_D";
  chestLot->IconID = "chest_1";
  chestLot->IsChest = true;
  chestLot->Discount = 10;
  chestLot->Badge = {BadgeType::Limited, "", 0};
  config::BankItemInfo chest(chestLot);
  BankUIItem& second = Cell();
  second.SetData(chest, Quad(1), false);

  // Priced in a trash item, which has no colours of its own.
  auto oddLot = Lot(LootType::Bottle, 100, LootType::Trash, 33);
  oddLot->Id = 9;
  // Borrows the texts of another lot, while its own id stays 9.
  oddLot->NameID = "BANK_LOT_1";
  oddLot->DescriptionID = "BANK_LOT_1_D";
  oddLot->IconID = "currency_bottle";
  config::BankItemInfo odd(oddLot);
  BankUIItem& third = Cell();
  third.SetData(odd, Quad(100), true);
  BankUIItem& fourth = Cell();
  // Keeps the default id 5 and has neither discount nor badge. It serves as the plain
  // bottle-priced cell that the others are compared with.
  auto bottleLot = Lot(LootType::Gold, 1, LootType::Bottle);
  bottleLot->NameID = "BANK_LOT_4";
  bottleLot->DescriptionID = "BANK_LOT_4_D";
  bottleLot->IconID = "loot_0";
  config::BankItemInfo bottles(bottleLot);
  fourth.SetData(bottles, Quad(100), true);

  EXPECT_EQ(Text(first, "_buyButtonText"), "4.99 EUR");
  EXPECT_TRUE(Active(first, "_sticker"));
  EXPECT_EQ(Text(first, "_stickerText"), "-20%");
  EXPECT_TRUE(Active(first, "_oldPrice"));
  // 4.99 / (1 - 0.2) = 6.2375, rounded to two decimals and written in the store's template.
  EXPECT_EQ(Text(first, "_oldPriceCount"), "6.24 EUR");
  EXPECT_TRUE(Active(first, "_badge"));
  EXPECT_TRUE(Active(first, "_badgeCurrency"));
  EXPECT_EQ(Text(first, "_badgeText"), "+50");
  EXPECT_FALSE(Active(first, "_infoButton"));
  EXPECT_FALSE(Active(first, "_limited"));

  EXPECT_TRUE(Active(second, "_infoButton"));
  EXPECT_TRUE(Active(second, "_sticker"));
  // The chest has a discount of 10, so its sticker shows, but the old price gives way to the info
  // button.
  EXPECT_FALSE(Active(second, "_oldPrice"));
  EXPECT_TRUE(Active(second, "_limited"));
  EXPECT_FALSE(Active(second, "_badge"));
  EXPECT_FALSE(BuyButton(second).Interactable());
  EXPECT_TRUE(BuyButton(first).Interactable());
  // A lot out of reach is greyed once, by the disabled look over its plate in the bottles' colour, as the
  // plate of a lot for bottles that can be bought is coloured; not by a dark colour under the look too.
  EXPECT_TRUE(BuyButton(second).DrawsDisabledLook());
  EXPECT_EQ(BuyButton(second).TargetGraphic()->GetColor(), BuyButton(fourth).TargetGraphic()->GetColor());
  // A price stands on its currency's plate, the one every screen draws it on, untinted: the store's green
  // and the bottles' blue.
  auto plate = [](BankUIItem& cell) {
    // The cast gives null for a graphic that is not an image, and the name is then empty, so the
    // comparison fails with a message instead of a crash.
    const auto* image = dynamic_cast<const platform::CanvasImage*>(BuyButton(cell).TargetGraphic());
    return image != nullptr ? image->SpriteName() : std::string();
  };
  const platform::Color white{1, 1, 1, 1};
  EXPECT_EQ(plate(first), "button-green");
  EXPECT_EQ(plate(fourth), "button-bottle");
  EXPECT_EQ(BuyButton(first).TargetGraphic()->GetColor(), white);
  EXPECT_EQ(BuyButton(fourth).TargetGraphic()->GetColor(), white);

  // The odd currency, with no plate of its own, gets the bank's white plate in the bottles' colours, as
  // the wide grid draws them, instead of failing the cell.
  ASSERT_NE(BuyButton(third).TargetGraphic(), nullptr);
  EXPECT_EQ(plate(third), "Bank_Buy");
  // Default-made colours are the expected values, so changing the defaults changes this
  // expectation along with the cell.
  const BankButtonColors wide;
  const platform::Color drawn = BuyButton(third).TargetGraphic()->GetColor();
  // The tolerance is slightly more than one step of an 8-bit colour channel, 1/255 or about 0.004.
  EXPECT_NEAR(drawn.r, wide.bottles.r, 0.005F);
  EXPECT_NEAR(drawn.g, wide.bottles.g, 0.005F);
  EXPECT_NEAR(drawn.b, wide.bottles.b, 0.005F);
  EXPECT_FALSE(Active(third, "_sticker"));

  std::vector<std::int32_t> bought, shown;
  // Both callbacks are set on both cells, so a press that reached the wrong cell or the wrong
  // callback would show up in the lists. They capture the vectors by reference, which therefore
  // must outlive the presses.
  for (BankUIItem* cell : {&first, &second}) {
    cell->BuyButtonClicked = [&](std::int32_t id) { bought.push_back(id); };
    cell->InfoButtonClicked = [&](std::int32_t id) { shown.push_back(id); };
  }
  BuyButton(first).Press();
  Named(second.OwnerNode(), "_infoButton")->GetComponent<platform::Button>()->Press();
  // Each press reports exactly once, with the id of the lot given to SetData: 2 for the pack, 6
  // for the chest. The chest's info button works although its buy button is disabled.
  EXPECT_EQ(bought, std::vector<std::int32_t>{2});
  EXPECT_EQ(shown, std::vector<std::int32_t>{6});

  // Comes last, so the picture shows the four cells fully set up.
  Look("bank_cells");
}

// Bool() yields false and true; the lambda turns them into readable name endings that agree with
// the orientation the fixture takes from the same parameter.
INSTANTIATE_TEST_SUITE_P(Orientations, BankUIItemCellTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank

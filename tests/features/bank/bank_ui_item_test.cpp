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
#include "generic/numbers/big_number.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "platform/storage/atomic_file.h"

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
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> key = {5, 1, 9};
    ASSERT_TRUE(platform::WriteFileAtomically(folder / localization::Localization::FileNameOf("english"),
                                              localization::MakeLanguageFile(entries, key))
                    .Ok());
    ASSERT_TRUE(
        localization::Localization::Shared().Init("english", folder.string() + "/", std::nullopt, key, true));
  }
  void TearDown() override {
    localization::Localization::Shared().Clear();
    std::filesystem::remove_all(folder);
  }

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
  EXPECT_EQ(BankUIItem::GetOldPriceText(LootType::Cash, 4.99, 50, &info), "");
  info.LocalizedPrice = {"{0} EUR", config::CurrencyFormat::Point};
  EXPECT_EQ(BankUIItem::GetOldPriceText(LootType::Cash, 4.99, 50, &info), "9.98 EUR");
}

TEST_F(BankUIItemTest, PriceTextPlacesTheSpriteAndGivesTheStoreTextForRealMoney) {
  config::BankItemInfo bottles(Lot(LootType::Bottle, 300, LootType::Bottle));
  const std::string sprite = core::loot_popup::MakeTextSprite(LootType::Bottle, 0);
  ASSERT_FALSE(sprite.empty());
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::None, 0), "100");
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::Right, 0), "100" + sprite);
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::RightSpace, 0), "100 " + sprite);
  EXPECT_EQ(BankUIItem::GetPriceText(&bottles, PriceFormat::LeftSpace, 30),
            core::loot_popup::MakeTextSprite(LootType::Bottle, 30) + " 100");

  // The lot table's cash id is real money whatever loot row carries it.
  config::BankItemInfo cash(Lot(LootType::Bottle, 300, LootType::Trash, BankEntry::CashCurrency));
  cash.SetPriceInfo(std::make_shared<config::BankItemPriceInfo>("p", "4.99 EUR", 4.99));
  for (auto format : {PriceFormat::None, PriceFormat::Left, PriceFormat::Right})
    EXPECT_EQ(BankUIItem::GetPriceText(&cash, format, 0), "4.99 EUR");
  EXPECT_EQ(BankUIItem::GetOldPriceIconName(*cash.Entry()), "");
  EXPECT_EQ(BankUIItem::GetOldPriceIconName(*bottles.Entry()), sprite);

  auto unpriced = Lot(LootType::Bottle, 300, LootType::Bottle);
  unpriced->LootPrice = nullptr;
  config::BankItemInfo none(unpriced);
  EXPECT_EQ(BankUIItem::GetPriceText(&none, PriceFormat::Right, 0), "");
  EXPECT_EQ(BankUIItem::GetPriceText(nullptr, PriceFormat::Right, 0), "");
}

TEST_F(BankUIItemTest, DescriptionShowsTheBaseAmountAndTheBonusLine) {
  auto lot = Lot(LootType::Bottle, 550, LootType::Cash, BankEntry::CashCurrency);
  lot->Badge = {BadgeType::Bottles, "50", 50};
  EXPECT_EQ(BankUIItem::GetDescriptionText(*lot, Quad(550)), "500 for the road\n+50 as a bonus, 550 in all");

  // A badge that is no number counts nothing: no bonus line.
  lot->Badge = {BadgeType::String, "HOT", 0};
  EXPECT_EQ(BankUIItem::GetDescriptionText(*lot, Quad(550)), "550 for the road");

  // Siege guns are not filled in.
  auto guns = Lot(LootType::SiegeGun, 3, LootType::Bottle);
  EXPECT_EQ(BankUIItem::GetDescriptionText(*guns, Quad(3)), "{0} for the road");
}

}  // namespace
}  // namespace orvik::features::bank

/*
 * Checks the command that runs when an action costs more bottles than are held: which packs it
 * offers, what the offers say, and when a purchase resumes the action. The fixture runs the
 * command against a wallet, a clock and a catalogue set by hand, and records popups and purchase
 * requests. Offers are read from the popup's arguments, a tap is made by calling the offer's
 * callback, and the store's answer by calling OnResult on the recorded request. Nothing is
 * credited on its own, so a test must set the new balance before it reports success.
 */
#include "features/bank/fast_bottles.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/support/fake_gameplay.h"
#include "features/bank/bank_popups.h"
#include "features/bank/bank_screen_fakes.h"
#include "features/bank/purchase_fakes.h"
#include "features/loot/loot_fakes.h"
#include "features/support/service_fakes.h"
#include "model/events/bank_events.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::bank {
namespace {

using config::LootType;
using generic::Quad;
using namespace bank::testing;

// Loot held by kind, as the command counts bottles and void shards.
struct Wallet final : model::ILootHelper {
  bool Spend(LootType, Quad, std::int32_t) override { return false; }
  // Ignores the loot id and the storage type; a kind other than bottles or void shards counts as
  // 0.
  Quad Count(LootType type, std::int32_t, model::LootStorageType) const override {
    return Quad(type == LootType::Bottle ? bottles : type == LootType::VoidShard ? voids : 0);
  }
  std::int64_t SpendInteger(LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
  std::int64_t bottles = 0;
  std::int64_t voids = 0;
};

class FastBottlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bank.Subscribe<model::BankEvents::InitialPurchasing>(
        model::BankEvents::InitialPurchasing::Handler::Closure(
            &owner,
            [this](const model::BankEvents::PurchasingParams& params) { purchases.push_back(params); }));
  }
  // Packs of 50, 100, 250, 500 and 800 bottles, listed out of order, priced in `price`.
  void Packs(LootType price) {
    std::int32_t id = 1;
    // Ids follow this order, not the size: 250 is lot 1, 50 is lot 2, 800 is lot 3, 100 is lot 4
    // and 500 is lot 5. The command has to sort by amount itself to offer them in rising order.
    for (std::int64_t amount : {250, 50, 800, 100, 500}) {
      auto lot = catalogue.Sell(id, 1, id, LootType::Bottle, price, amount);
      if (price == LootType::Cash) catalogue.prices[id] = "$" + std::to_string(amount);
      catalogue.bottles.push_back(id++);
    }
  }
  // Executes at once and returns the command, so the caller decides how long it lives.
  std::shared_ptr<ShowBuyBottlesPopupCommand> Command(std::int64_t price, std::function<void()> onSuccess) {
    auto command = std::make_shared<ShowBuyBottlesPopupCommand>();
    command->BankNotifier = &bank;
    command->LootHelper = &wallet;
    command->GameplayController = &gameplay;
    command->BankHelper = &catalogue;
    command->DateTimeProvider = &time;
    command->PopupManager = &popups;
    command->Localization = &keys;
    command->Execute(price, std::move(onSuccess));
    return command;
  }
  std::vector<std::int64_t> Offered(std::int64_t price) {
    // The returned command is dropped here, and the offers are read from the popup arguments
    // alone. No popup gives an empty list.
    Command(price, {});
    std::vector<std::int64_t> counts;
    if (popups.shown.empty()) return counts;
    auto args = std::dynamic_pointer_cast<FastBottlesPopupArgs>(popups.shown.back().second);
    for (const auto& data : args->BankLotsDatas) counts.push_back(data.Count);
    return counts;
  }

  generic::Tracked owner;
  framework::Notifier<model::IBankEvent> bank;
  Wallet wallet;
  core::testing::FakeGameplay gameplay;
  Catalogue catalogue;
  features::testing::FakeServerClock time;
  Popups popups;
  Keys keys;
  std::vector<model::BankEvents::PurchasingParams> purchases;
};

TEST_F(FastBottlesTest, TheSmallestCoveringPackAndTheNextTwoOrTheThreeLargestAreOffered) {
  Packs(LootType::Cash);
  wallet.bottles = 40;
  struct Case {
    std::int64_t price;
    std::vector<std::int64_t> offered;
  };
  // With 40 bottles held, a price of 100 leaves 60 missing, so 100 is the smallest pack that
  // covers it, followed by 250 and 500. A price of 940 leaves 900 missing, more than the 800 pack,
  // so the three largest appear. At 70 the missing 30 starts the list at 50. At 40 or less nothing
  // is missing.
  for (const Case& c : {Case{100, {100, 250, 500}}, Case{940, {250, 500, 800}}, Case{70, {50, 100, 250}},
                        Case{40, {}}, Case{30, {}}}) {
    popups.shown.clear();
    EXPECT_EQ(Offered(c.price), c.offered) << "price " << c.price;
  }
}

TEST_F(FastBottlesTest, APackBoughtInTimeThatMakesTheBottlesSufficeResumesTheAction) {
  Packs(LootType::Cash);
  wallet.bottles = 40;
  int resumed = 0;
  Command(100, [&] { ++resumed; }).reset();
  ASSERT_EQ(popups.shown.size(), 1U);
  auto args = std::dynamic_pointer_cast<FastBottlesPopupArgs>(popups.shown[0].second);
  ASSERT_EQ(args->BankLotsDatas.size(), 3U);
  EXPECT_EQ(args->BankLotsDatas[0].BankLotPrice, "$100");
  EXPECT_FALSE(args->BankLotsDatas[0].VoidsMode);

  // The command is gone by the time the player taps: the buy still works.
  args->BankLotsDatas[0].BuyButtonClicked(args->BankLotsDatas[0].BankLotID);
  ASSERT_EQ(purchases.size(), 1U);
  EXPECT_EQ(purchases[0].LotId, args->BankLotsDatas[0].BankLotID);
  // The 40 held plus the 100 bought. The balance is compared with the price of 100 when the result
  // arrives, so it has to be raised first.
  wallet.bottles = 140;
  purchases[0].OnResult(true);
  EXPECT_EQ(resumed, 1);

  // Too late, failed, or still short: the action waits for the player.
  args->BankLotsDatas[0].BuyButtonClicked(args->BankLotsDatas[0].BankLotID);
  // The 61 seconds pass between the tap and its result. The wallet still holds 140, so time alone
  // keeps the action from resuming.
  time.now = time.now + generic::TimeSpan::FromSeconds(61);
  purchases[1].OnResult(true);
  args->BankLotsDatas[0].BuyButtonClicked(args->BankLotsDatas[0].BankLotID);
  purchases[2].OnResult(false);
  // 60 bottles are fewer than the 100 needed, so even a successful purchase leaves the count at 1.
  wallet.bottles = 60;
  args->BankLotsDatas[0].BuyButtonClicked(args->BankLotsDatas[0].BankLotID);
  purchases[3].OnResult(true);
  EXPECT_EQ(resumed, 1);
}

TEST_F(FastBottlesTest, WithoutStorePacksVoidShardPacksAreOfferedAndThoseBeyondTheShardsAreDisabled) {
  Packs(LootType::VoidShard);
  // Prices become half the bottle count: 50 shards for 100 bottles, 125 for 250. With 100 shards
  // held, the first offer can be paid for and the second cannot.
  for (auto& [id, entry] : catalogue.entries) entry->PriceAmount = entry->Formats.SimpleCount() / 2;
  // Lot 2 is the pack of 50. The discount is already in percent, so 0.5 means half a percent and
  // is printed as it stands.
  catalogue.entries[2]->Discount = 0.5;
  catalogue.entries[2]->Badge = config::BankBadge{config::BadgeType::Bottles, "50", 50};
  wallet.bottles = 0;
  wallet.voids = 100;
  Command(60, {});
  ASSERT_EQ(popups.shown.size(), 1U);
  auto args = std::dynamic_pointer_cast<FastBottlesPopupArgs>(popups.shown[0].second);
  ASSERT_EQ(args->BankLotsDatas.size(), 3U);
  const auto& first = args->BankLotsDatas[0];
  EXPECT_EQ(first.Count, 100);
  EXPECT_TRUE(first.VoidsMode);
  EXPECT_EQ(first.BankLotPrice, "50");
  EXPECT_FALSE(first.ButtonDisabled);
  EXPECT_TRUE(args->BankLotsDatas[1].ButtonDisabled) << "125 shards are more than the 100 held";
  // Below 60 bottles the 50 pack is not offered; its sticker and badge are read from a smaller offer.
  popups.shown.clear();
  // 40 missing bottles are covered by the pack of 50, which brings lot 2 to the front of the
  // offers.
  Command(40, {});
  auto small = std::dynamic_pointer_cast<FastBottlesPopupArgs>(popups.shown[0].second)->BankLotsDatas[0];
  EXPECT_EQ(small.Count, 50);
  EXPECT_EQ(small.Sticker, "-0.5%") << "any discount above 0 shows";
  EXPECT_EQ(small.Badge, "+50");
  EXPECT_FALSE(small.ShowBadge) << "a counted badge keeps the plain layout";
}

// Where no pack of bottles is on sale, as in the edition that sells none, the shortfall says what is
// missing, where the button the player pressed did nothing; bottles enough show nothing.
TEST_F(FastBottlesTest, WithNoPackOnSaleTheShortfallIsToldAndNothingIsBought) {
  // Packs is not called, so the catalogue is empty while 25 of the 40 bottles are missing.
  wallet.bottles = 15;
  int resumed = 0;
  Command(40, [&] { ++resumed; });
  ASSERT_EQ(popups.shown.size(), 1U);
  EXPECT_EQ(popups.shown[0].first, std::type_index(typeid(ui::MessagePopup)));
  auto message = std::dynamic_pointer_cast<ui::MessagePopupArgs>(popups.shown[0].second);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Title, std::optional<std::string>("FAST_BOTTLES_TITLE"));
  // The text is compared by its key, so a change of wording does not affect the check.
  EXPECT_EQ(message->Text, ShowBuyBottlesPopupCommand::NoPackOnSaleKey);
  EXPECT_TRUE(purchases.empty());
  EXPECT_EQ(resumed, 0);
  popups.shown.clear();
  // Price and balance are both 15, the edge at which nothing is missing.
  Command(15, [&] { ++resumed; });
  EXPECT_TRUE(popups.shown.empty()) << "the bottles suffice";
}

}  // namespace
}  // namespace orvik::features::bank

/*
 * Checks which popups follow when loot is issued, in which order, and how a bank lot is offered
 * again after its last pack. The fixture wires a command to fakes, executes it and steps the
 * routine runner once, so the popups asked for so far are in the recording queue. Close then plays
 * the user: it runs a popup's close callback and steps again, which brings on the next popups.
 * Tests read the sequence by index in `popups.shown`. The bank lot tests add a lot priced in
 * bottles and record the purchase and shortage events in place of a real bank.
 */
#include <gtest/gtest.h>

#include "../bank/bank_screen_fakes.h"

#include "features/loot/loot_issued_popups.h"
#include "features/loot/pack_popups.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/keep_alive.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "loot_fakes.h"
#include "model/events/bank_events.h"
#include "model/events/currency_events.h"
#include "model/events/ui_events.h"

namespace orvik::features::loot {
namespace {

using config::LootType;
using generic::Quad;
using model::LootIssueSource;

// The count of the entry is also its last amount, and the one between is 0. The packed flag is
// what later decides between a wheel and a plain popup.
model::LootIssuedData Entry(std::int32_t id, LootType type, std::int64_t count, bool packed = false) {
  model::LootIssuedData data(std::make_shared<config::LootBaseData>(id, type, id, false, false),
                             generic::Quad(count), generic::Quad(0), generic::Quad(count));
  data.Packed = packed;
  return data;
}

// The collection takes optional records, so the entries are wrapped first. No pack formats are
// passed; tests that need them build the collection themselves.
std::shared_ptr<const model::IIssuedLootCollection> Collection(std::vector<model::LootIssuedData> entries,
                                                               LootIssueSource source) {
  std::vector<std::optional<model::LootIssuedData>> records(entries.begin(), entries.end());
  return std::make_shared<model::IssuedLootCollection>(std::move(records), source);
}

// The player's bottles, whatever their id.
class Bottles final : public model::ILootHelper {
 public:
  std::int64_t count = 0;
  bool Spend(LootType, Quad, std::int32_t) override { return false; }
  // The id and the storage are ignored. Other kinds count as 0, so a price in anything but bottles
  // could not be met.
  Quad Count(LootType type, std::int32_t, model::LootStorageType) const override {
    return Quad(type == LootType::Bottle ? count : 0);
  }
  std::int64_t SpendInteger(LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
};

class LootIssuedCommandTest : public ::testing::Test {
 protected:
  // Returns a weak pointer on purpose: the local owner is gone on return, so the test can see
  // whether something else still keeps the command alive. The command receives plain addresses of
  // the fixture's members, so it must not be used after the fixture is gone.
  std::weak_ptr<ShowLootIssuedPopupCommand> Run(
      std::shared_ptr<const model::IIssuedLootCollection> collection,
      std::shared_ptr<const LootIssuedPopupCustomData> options = nullptr) {
    auto command = std::make_shared<ShowLootIssuedPopupCommand>();
    command->PopupManager = &popups;
    command->LootDescriber = &describer;
    command->RoutineExecutor = &routines;
    command->MediatorHelper = &packs;
    command->BankHelper = &bank;
    command->LootHelper = &held;
    command->BankNotifier = &bankEvents;
    command->UINotifier = &uiEvents;
    command->CurrencyNotifier = &currencyEvents;
    command->Execute(std::move(collection), std::move(options));
    // One step after Execute lets the command's routine reach its first popups before the test
    // looks.
    routines.Step();
    return command;
  }
  // Closes the popup at `index` as the queue would, running its close callback.
  void Close(std::size_t index) {
    // The callback is copied out before it runs, so the copy stays valid whatever the call does to
    // the queue or to the arguments. An index past the end throws, which fails the test.
    if (auto callback = popups.shown.at(index).args->OnCloseCallback) callback();
    // The step lets a routine that waited for the close go on and enqueue what comes next.
    routines.Step();
  }
  // Ids run up from 100 with a count of 2 each: Trash(3) gives 100, 101 and 102.
  std::vector<model::LootIssuedData> Trash(int count, bool packed = false) {
    std::vector<model::LootIssuedData> entries;
    for (int i = 0; i < count; ++i) entries.push_back(Entry(100 + i, LootType::Trash, 2, packed));
    return entries;
  }

  testing::RecordingPopups popups;
  testing::EveryLootDescriber describer;
  // Built on the describer, which therefore has to be declared before it.
  testing::DescribedPacks packs{describer};
  generic::RoutineRunner routines;
  bank::testing::Catalogue bank;
  Bottles held;
  framework::Notifier<model::IBankEvent> bankEvents;
  framework::Notifier<model::IUIEvent> uiEvents;
  framework::Notifier<model::ICurrencyEvent> currencyEvents;
};

// Pins the limit from both sides: 15 entries give 15 popups in the order of the entries, 16 give a
// single summary that holds them all.
TEST_F(LootIssuedCommandTest, FewEntriesGetAPopupEachAndManyOneSummary) {
  Run(Collection(Trash(15), LootIssueSource::Default));
  ASSERT_EQ(popups.Count<LootIssuedUIPopup>(), 15U);
  EXPECT_EQ(popups.Args<LootIssuedUIPopupArgs>(0)->Data->Id, 100);
  EXPECT_EQ(popups.Args<LootIssuedUIPopupArgs>(14)->Data->Id, 114);
  EXPECT_EQ(popups.Args<LootIssuedUIPopupArgs>(0)->TopIcon, "opened_pack");

  popups.shown.clear();
  Run(Collection(Trash(16), LootIssueSource::Default));
  ASSERT_EQ(popups.shown.size(), 1U);
  auto summary = popups.Args<MultiplyLootIssuedUIPopupArgs>(0);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->Count, 16);
  EXPECT_EQ(summary->Items.size(), 16U);
}

TEST_F(LootIssuedCommandTest, OptionsShapeThePopups) {
  auto options = std::make_shared<LootIssuedPopupCustomData>();
  options->Title = "Promo!";
  options->PacksCount = -3;
  // A single entry would get a popup of its own without options; with this title and these options
  // it is shown as a summary instead.
  Run(Collection(Trash(1), LootIssueSource::PromoCode), options);
  ASSERT_EQ(popups.shown.size(), 1U);
  auto summary = popups.Args<MultiplyLootIssuedUIPopupArgs>(0);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->CustomHeader, "Promo!");
  EXPECT_EQ(summary->Count, 1) << "a packs count below 1 counts the entries";
  EXPECT_EQ(summary->CustomIcon, std::optional<std::string>(""))
      << "an empty icon of the options stays empty";

  popups.shown.clear();
  Run(Collection(Trash(2), LootIssueSource::Default), std::make_shared<LootIssuedPopupCustomData>());
  ASSERT_EQ(popups.Count<LootIssuedUIPopup>(), 2U);
  EXPECT_EQ(popups.Args<LootIssuedUIPopupArgs>(0)->TopIcon, "");
}

// Gold is left out by default and let in by Force. A null collection is refused even with Force,
// so the check for null has to come before the options are looked at.
TEST_F(LootIssuedCommandTest, OnlyLootThePopupsShowIsShown) {
  Run(Collection({Entry(1, LootType::Gold, 50)}, LootIssueSource::Default));
  EXPECT_TRUE(popups.shown.empty()) << "gold alone passes only the wide filter";
  auto wide = std::make_shared<LootIssuedPopupCustomData>();
  wide->Force = true;
  EXPECT_TRUE(ShowLootIssuedPopupCommand::CanBeShown(Collection({Entry(1, LootType::Gold, 50)}, {}).get(),
                                                     wide.get()));
  EXPECT_FALSE(
      ShowLootIssuedPopupCommand::CanBeShown(Collection({Entry(1, LootType::Gold, 50)}, {}).get(), nullptr));
  EXPECT_FALSE(ShowLootIssuedPopupCommand::CanBeShown(nullptr, wide.get()));
}

// The full order is wheel 0, item 1, wheel 2, item 3, wheel 4, summary 5 and the unpacked item 6,
// which makes the seven popups counted at the end. The last wheel leads straight to the summary,
// without an item popup between them.
TEST_F(LootIssuedCommandTest, PackedEntriesSpinTheWheelOneAfterAnother) {
  std::vector<model::LootIssuedData> entries = Trash(3, true);
  entries.push_back(Entry(200, LootType::Expendable, 1));
  Run(Collection(entries, LootIssueSource::LevelReward));
  ASSERT_EQ(popups.shown.size(), 1U) << "the next wheel waits for the one on screen";
  auto first = popups.Args<LootOpenPackWheelUIPopupArgs>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->CurrentIndex, 0);
  // The total counts the three packed entries; the fourth came unpacked and gets no wheel.
  EXPECT_EQ(first->TotalCount, 3);
  // `packs.lines` is empty here, so the preview offers nothing and the issued item is the wheel's
  // one line, with a chance of 0.
  ASSERT_EQ(first->AggregatedLootData.size(), 1U) << "an item the preview lacks is added as a line";
  EXPECT_EQ(first->AggregatedLootData[0].LootInfo.OriginalChance(), 0);

  Close(0);
  ASSERT_GE(popups.shown.size(), 3U);
  EXPECT_NE(popups.Args<LootIssuedUIPopupArgs>(1), nullptr) << "the item's own popup follows its wheel";
  EXPECT_EQ(popups.Args<LootOpenPackWheelUIPopupArgs>(2)->CurrentIndex, 1);
  Close(2);
  Close(4);
  ASSERT_EQ(popups.shown.size(), 7U);
  EXPECT_NE(popups.Args<MultiplyLootIssuedUIPopupArgs>(5), nullptr) << "after the last wheel, the summary";
  EXPECT_EQ(popups.Args<LootIssuedUIPopupArgs>(6)->Data->Id, 200) << "then the loot that came unpacked";
}

// After a skip, closing the first wheel leads straight to the summary: the other two wheels and
// the items' own popups are left out, so the queue ends at two. The second half runs a lone pack
// without a skip and gets its item popup instead.
TEST_F(LootIssuedCommandTest, SkippingTheWheelShowsTheSummaryAtOnce) {
  Run(Collection(Trash(3, true), LootIssueSource::Bank));
  auto wheel = popups.Args<LootOpenPackWheelUIPopupArgs>(0);
  ASSERT_NE(wheel, nullptr);
  wheel->OnSkipClicked();
  Close(0);
  ASSERT_EQ(popups.shown.size(), 2U);
  EXPECT_NE(popups.Args<MultiplyLootIssuedUIPopupArgs>(1), nullptr);

  popups.shown.clear();
  Run(Collection(Trash(1, true), LootIssueSource::Bank));
  Close(0);
  ASSERT_EQ(popups.shown.size(), 2U);
  EXPECT_NE(popups.Args<LootIssuedUIPopupArgs>(1), nullptr) << "one packed entry never shows the summary";
}

TEST_F(LootIssuedCommandTest, TheWheelShowsThePacksLinesAndWithATypeFilterOnlyTheItemsKindRescaled) {
  auto base = [](std::int32_t id, LootType type) {
    return std::make_shared<config::LootBaseData>(id, type, 0, false, false);
  };
  // Two lines of different kinds, with chances 0.2 and 0.9, so that the type filter has one line
  // to keep and one to drop.
  packs.lines.emplace_back(describer.GetLootUIItemData(100, Quad(1), true),
                           config::PackedLootInfo(base(100, LootType::Trash), 0.2F, 1, 2));
  packs.lines.emplace_back(describer.GetLootUIItemData(900, Quad(1), true),
                           config::PackedLootInfo(base(900, LootType::Gold), 0.9F, 5, 9));
  // Built by hand because this collection needs pack formats, which Collection() does not pass.
  // The same collection serves both runs below.
  std::vector<std::optional<model::LootIssuedData>> records{Entry(100, LootType::Trash, 2, true)};
  auto packed = std::make_shared<model::IssuedLootCollection>(std::move(records), LootIssueSource::DailyTask,
                                                              config::PackFormats({}, false));
  Run(packed);
  auto wheel = popups.Args<LootOpenPackWheelUIPopupArgs>(0);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->AggregatedLootData.size(), 2U) << "the issued item is on the wheel already";

  popups.shown.clear();
  auto options = std::make_shared<LootIssuedPopupCustomData>();
  options->TypeFilter = true;
  Run(packed, options);
  wheel = popups.Args<LootOpenPackWheelUIPopupArgs>(0);
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->AggregatedLootData.size(), 1U);
  // With the gold line gone, the trash line's chance rises from 0.2 to 2.0, which equals 0.2 / (1
  // - 0.9). The comparison has a tolerance because 0.2 and 0.9 are not exact as floats.
  EXPECT_NEAR(wheel->AggregatedLootData[0].LootInfo.OriginalChance(), 2.0F, 1e-4);
}

// A bank lot of three packs priced in bottles, as the bank issues it.
class BuyMoreTest : public LootIssuedCommandTest {
 protected:
  static constexpr std::int32_t LotId = 7;

  // The price of 300 bottles is the border the purchase tests work around. Both handlers capture
  // the fixture and merely record: no lot is delivered and no bottles are taken, so `held.count`
  // changes only when a test sets it.
  void SetUp() override {
    auto entry = bank.Sell(LotId, 1, 1, LootType::Trash, LootType::Bottle);
    entry->PriceAmount = 300;
    entry->Formats = config::PackFormats({{config::LootFormat(true, 4, 3, 0), 1}}, false);
    bankEvents.Subscribe<model::BankEvents::InitialPurchasing>(
        model::BankEvents::InitialPurchasing::Handler::Closure(
            [this](const model::BankEvents::PurchasingParams& params) {
              purchased.push_back(params.LotId);
            }));
    currencyEvents.Subscribe<model::CurrencyEvents::NotEnoughBottles>(
        model::CurrencyEvents::NotEnoughBottles::Handler::Closure(
            [this](const std::int64_t& price, const std::function<void()>& pending) {
              shortOf.push_back(price);
              // Keeps the purchase that was put off, so a test can run it later as the bottle shop
              // would.
              this->pending = pending;
            }));
  }
  // An offer left open keeps its command waiting for the last popup to close.
  void TearDown() override {
    popups.visible = false;
    // With no popup visible, this event ends a command still waiting on its offer. ReleaseDeferred
    // then lets go of what was kept for later, while the notifiers and fakes the command points to
    // still exist.
    uiEvents.Notify<model::UIEvents::PopupClosed>();
    framework::ReleaseDeferred();
  }
  // Packed entries with formats and a source lot. The lot is what sets this collection apart from
  // the other packed ones and makes an offer possible.
  std::shared_ptr<const model::IIssuedLootCollection> FromTheLot(int packs) {
    std::vector<model::LootIssuedData> entries = Trash(packs, true);
    std::vector<std::optional<model::LootIssuedData>> records(entries.begin(), entries.end());
    return std::make_shared<model::IssuedLootCollection>(
        model::IssuedLootCollection(std::move(records), LootIssueSource::Bank, config::PackFormats({}, false))
            .WithSourceLot(bank.GetItemInfo(LotId)));
  }
  // Spins through every wheel of the lot, closing each wheel and the item popup it leaves.
  std::shared_ptr<LootOpenPackBuyMoreUIPopupArgs> OpenAll(int packs) {
    command = Run(FromTheLot(packs));
    // Closing a wheel appends more popups, so the size is read again on each turn and entries are
    // reached by index; iterators could be left invalid by the growth. The loop ends once no
    // further wheel is added.
    for (std::size_t i = 0; i < popups.shown.size(); ++i)
      if (popups.Args<LootOpenPackWheelUIPopupArgs>(i)) Close(i);
    for (std::size_t i = 0; i < popups.shown.size(); ++i)
      if (auto offer = popups.Args<LootOpenPackBuyMoreUIPopupArgs>(i)) return offer;
    return nullptr;
  }

  std::weak_ptr<ShowLootIssuedPopupCommand> command;
  std::vector<std::int32_t> purchased;
  std::vector<std::int64_t> shortOf;
  std::function<void()> pending;
};

TEST_F(BuyMoreTest, TheLastPackOfABankLotOffersTheLotAgainUnderItsName) {
  auto offer = OpenAll(3);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(popups.Args<LootOpenPackWheelUIPopupArgs>(0)->PackNameKey, "BANK_LOT_7")
      << "the wheel is titled by the lot that gave it";
  EXPECT_EQ(offer->PackNameKey, "BANK_LOT_7");
  ASSERT_NE(offer->SourceBankLot, nullptr);
  EXPECT_EQ(offer->SourceBankLot->Entry()->ID(), LotId);
  EXPECT_NE(offer->ViewItem, nullptr);
  std::size_t wheels = 0, offers = 0;
  for (std::size_t i = 0; i < popups.shown.size(); ++i) {
    wheels += popups.Args<LootOpenPackWheelUIPopupArgs>(i) != nullptr;
    offers += popups.Args<LootOpenPackBuyMoreUIPopupArgs>(i) != nullptr;
  }
  EXPECT_EQ(wheels, 3U);
  EXPECT_EQ(offers, 1U) << "one offer, after the last wheel";
  // The offer is the last popup, so the summary is looked for one place before it.
  EXPECT_NE(popups.Args<MultiplyLootIssuedUIPopupArgs>(popups.shown.size() - 2), nullptr)
      << "the summary of the lot stands before the offer";

  popups.shown.clear();
  // The bank now refuses the lot, though the collection still names it as its source; that alone
  // must suppress the offer.
  bank.disabled.insert(LotId);
  EXPECT_EQ(OpenAll(1), nullptr) << "a lot that cannot be bought again is not offered";

  popups.shown.clear();
  bank.disabled.clear();
  Run(Collection(Trash(2, true), LootIssueSource::Bank));
  // The wheels stand at 0 and 2 because the first item's popup takes place 1.
  Close(0);
  Close(2);
  for (std::size_t i = 0; i < popups.shown.size(); ++i)
    EXPECT_EQ(popups.Args<LootOpenPackBuyMoreUIPopupArgs>(i), nullptr) << "packs of no lot offer nothing";
  EXPECT_EQ(popups.Args<LootOpenPackWheelUIPopupArgs>(0)->PackNameKey, "WHEEL_POPUP_DEFAULTPACK");
}

// Pins the border of the price: 300 bottles buy the lot, 299 do not. The same offer is pressed
// twice, which works because its command is still waiting.
TEST_F(BuyMoreTest, BuyingAgainPaysWithBottlesOrOpensTheBottlePacksWithThePurchaseWaiting) {
  held.count = 300;
  auto offer = OpenAll(1);
  ASSERT_NE(offer, nullptr);
  offer->OnBuyLotClicked();
  EXPECT_EQ(purchased, std::vector<std::int32_t>{LotId});
  EXPECT_TRUE(shortOf.empty());
  EXPECT_TRUE(popups.closed.empty());

  purchased.clear();
  held.count = 299;
  offer->OnBuyLotClicked();
  EXPECT_TRUE(purchased.empty()) << "nothing is bought short of bottles";
  // The event carries the full price of 300, not the one bottle that is missing.
  EXPECT_EQ(shortOf, std::vector<std::int64_t>{300});
  ASSERT_EQ(popups.closed.size(), 1U);
  EXPECT_EQ(popups.closed[0], std::type_index(typeid(LootOpenPackUIPopup))) << "the offer makes way";
  ASSERT_NE(pending, nullptr);
  // The stock is still 299 at this point: the purchase put off goes through when it is run and
  // does not check the bottles again.
  pending();
  EXPECT_EQ(purchased, std::vector<std::int32_t>{LotId}) << "the purchase waits on the bottles";
}

// The count of close requests tells the story: 1 when a popup closes while others are visible, 2
// on the purchase, 3 when the last popup closes, and still 3 after one more event, because the
// command has stopped listening.
TEST_F(BuyMoreTest, TheOfferClosesOnAPurchaseAndTheCommandGoesOnceNoPopupIsLeft) {
  auto offer = OpenAll(1);
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(command.expired()) << "the command waits while its offer is open";
  popups.visible = true;
  uiEvents.Notify<model::UIEvents::PopupClosed>();
  EXPECT_EQ(popups.closed.size(), 1U);
  EXPECT_FALSE(command.expired()) << "other popups are still on screen";
  bankEvents.Notify<model::BankEvents::ItemPurchased>(bank.GetItemInfo(LotId));
  EXPECT_EQ(popups.closed.size(), 2U) << "a purchase closes the offer";
  popups.visible = false;
  uiEvents.Notify<model::UIEvents::PopupClosed>();
  // The command is let go through the deferred release, so this has to run before the weak pointer
  // is checked.
  framework::ReleaseDeferred();
  EXPECT_TRUE(command.expired());
  uiEvents.Notify<model::UIEvents::PopupClosed>();
  EXPECT_EQ(popups.closed.size(), 3U) << "no longer listening";
  // The test still owns the offer's arguments after the command is gone, so its button callback
  // has to cope with a command that no longer exists.
  offer->OnBuyLotClicked();
  EXPECT_TRUE(purchased.empty()) << "an offer outliving its command buys nothing";
}

}  // namespace
}  // namespace orvik::features::loot

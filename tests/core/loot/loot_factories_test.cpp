/*
 * Checks how the loot factories store an issued item and what record they hand back. Currency,
 * plain loot, gold, heroes and hero shards have rules of their own for caps, zero amounts and
 * conversion into another item, so the record can name a different id or a smaller count than was
 * asked for. A failed issue gives an empty result and leaves the stock alone. The tests compare
 * the record, the profile and the events raised, as a caller may rely on any of the three.
 */
#include "core/loot/loot_factories.h"

#include <gtest/gtest.h>

#include "../support/fixture_heroes.h"
#include "../support/fixture_loot.h"
#include "config/loot/loot_config.h"
#include "model/bank/bank_helper.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"

namespace orvik::core {
namespace {

using config::LootType;
using generic::Quad;
using model::LootIssueSource;
using model::LootStorageType;

// A catalogue entry with just an id and a type, for factories that are tested without a loot
// table.
auto Entry(std::int32_t id, LootType type) {
  return std::make_shared<const config::ILootBaseEntry>(id, type, 0, false, false);
}

// Counts calls and ignores the amount, so an announcement of zero gold counts like any other.
struct GoldRecorder : generic::Tracked {
  int earned = 0, changed = 0;
  void OnEarned(Quad) { ++earned; }
  void OnChanged() { ++changed; }
};

TEST(LootFactories, CurrencyRecordsTellWhatWasStored) {
  model::LootProfile profile;
  StoredOnLootCurrencyFactory shards(LootType::GreenShard);
  shards.LootProfile = &profile;
  auto entry = Entry(3, LootType::GreenShard);
  // Ten short of a billion: of the 25 issued only 10 fit, and the record must report those 10 and
  // not the 25.
  profile.Set(3, Quad(999999990), LootStorageType::Default);
  auto record = shards.IssueLoot(config::LootData(3, Quad(25)), entry, LootIssueSource::Chest,
                                 LootStorageType::Default);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Count, Quad(10));
  EXPECT_EQ(record->After, Quad(1000000000));
  EXPECT_EQ(profile.Count(3, LootStorageType::Default), Quad(1000000000));
  // A stock above the cap (granted by the server) is never lowered by an issue.
  profile.Set(3, Quad(static_cast<std::int64_t>(2000000000)), LootStorageType::Default);
  EXPECT_FALSE(shards.IssueLoot(config::LootData(3, Quad(5)), entry, LootIssueSource::Chest,
                                LootStorageType::Default));
  EXPECT_EQ(profile.Count(3, LootStorageType::Default), Quad(static_cast<std::int64_t>(2000000000)));
  // Negative and zero amounts are refused outright, unlike in the gold factory, which accepts
  // zero.
  EXPECT_FALSE(shards.IssueLoot(config::LootData(3, Quad(-5)), entry, LootIssueSource::Chest,
                                LootStorageType::Default));
  EXPECT_FALSE(shards.IssueLoot(config::LootData(3, Quad(0)), entry, LootIssueSource::Chest,
                                LootStorageType::Default));

  // Plain loot follows another rule above the cap: the stock stays at 1500000000 as well, but the
  // caller still gets a record, with a count of 0, where the currency factory gives none.
  ClassicLootFactory classic;
  classic.LootProfile = &profile;
  profile.Set(40, Quad(static_cast<std::int64_t>(1500000000)), LootStorageType::Default);
  auto kept = classic.IssueLoot(config::LootData(40, Quad(1)), Entry(40, LootType::Trash),
                                LootIssueSource::Chest, LootStorageType::Default);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Count, Quad(0));
  EXPECT_EQ(profile.Count(40, LootStorageType::Default), Quad(static_cast<std::int64_t>(1500000000)));
}

TEST(LootFactories, GoldIssuesZeroAndAnnouncesIt) {
  model::GoldProfile gold;
  framework::Notifier<model::ICurrencyEvent> currency;
  GoldRecorder recorder;
  currency.Subscribe<model::CurrencyEvents::GoldEarned>(&recorder, &GoldRecorder::OnEarned);
  currency.Subscribe<model::CurrencyEvents::GoldChanged>(&recorder, &GoldRecorder::OnChanged);
  GoldFactory factory;
  factory.GoldProfile = &gold;
  // Only the factory gets the notifier, not the profile, so the counts below come from the two
  // issues and not from Restore.
  factory.CurrencyNotifier = &currency;
  gold.Restore(Quad(10), 0);
  auto entry = Entry(0, LootType::Gold);
  auto zero = factory.IssueLoot(config::LootData(0, Quad(0)), entry, LootIssueSource::Obstacle,
                                LootStorageType::Default);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->Count, Quad(0));
  // Asks for the pending storage, yet the 5 is added to the same purse: 10 before and 15 after.
  // The 10 also shows that the zero issue left the gold alone.
  auto some = factory.IssueLoot(config::LootData(0, Quad(5)), entry, LootIssueSource::Obstacle,
                                LootStorageType::Pending);
  ASSERT_TRUE(some);
  EXPECT_EQ(some->Before, Quad(10));
  EXPECT_EQ(some->After, Quad(15));
  EXPECT_EQ(recorder.earned, 2);
  EXPECT_EQ(recorder.changed, 2);
}

// Keeps the hero ids in order, so repeated announcements for the same hero stay visible.
struct HeroRecorder : generic::Tracked {
  std::vector<std::int32_t> unlocked, shards;
  void OnUnlocked(std::int32_t id) { unlocked.push_back(id); }
  void OnShards(std::int32_t id) { shards.push_back(id); }
};

// The fixture roster's moth (hero 2): 20 shards make the hero, its shards are item 301 and the hero
// itself item 401.
class HeroLootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second column is the item type, 11 for a shard and 12 for a hero. Both rows are needed,
    // as issuing the hero item can end in the shard item.
    testing::ConfigureFixtureLoot(loot, "301;11;;S;;;;;0;0;1;\n401;12;;H;;;;;0;0;1;\n");
    factory.HeroesNotifier = &events;
    factory.HeroesConfig = &roster.heroes;
    factory.LootProfile = &stock;
    factory.HeroesProfile = &owned;
    factory.LootConfig = &loot;
    events.Subscribe<model::HeroesEvents::HeroLootIssued>(&recorder, &HeroRecorder::OnUnlocked);
    events.Subscribe<model::HeroesEvents::HeroShardsChanged>(&recorder, &HeroRecorder::OnShards);
  }

  IssueResult IssueHero(std::int64_t count) {
    return factory.IssueLoot(config::LootData(401, Quad(count)), loot[401], LootIssueSource::Chest,
                             LootStorageType::Default);
  }
  // Reads item 301, the shards, which is where extra copies of hero item 401 end up.
  Quad Shards() const { return stock.Count(301, LootStorageType::Default); }

  testing::FixtureHeroes roster;
  config::LootConfig loot;
  model::LootProfile stock;
  model::HeroesProfile owned;
  framework::Notifier<model::IHeroesEvent> events;
  HeroRecorder recorder;
  HeroesFactory factory;
};

TEST_F(HeroLootTest, AMissingHeroIsUnlockedAndItsExtraCopiesBecomeShards) {
  // Issuing only announces the unlock. Nothing here listens and activates the hero, so the owned
  // profile stays empty and the next issue in this test finds the hero missing again.
  auto one = IssueHero(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Id(), 401);
  EXPECT_EQ(one->Count, Quad(1));
  EXPECT_EQ(recorder.unlocked, std::vector<std::int32_t>{2});
  EXPECT_EQ(Shards(), Quad(0));

  // Three copies of a hero still missing: one unlocks it, the other two come back as its shards.
  auto three = IssueHero(3);
  ASSERT_TRUE(three);
  // With spare copies the record describes the shards and no longer the hero: two copies at 20
  // shards each make 40 of item 301. The unlock itself shows only in the event.
  EXPECT_EQ(three->Id(), 301);
  EXPECT_EQ(three->Count, Quad(40));
  EXPECT_EQ(recorder.unlocked, (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(recorder.shards, std::vector<std::int32_t>{2});
  EXPECT_EQ(Shards(), Quad(40));
}

TEST_F(HeroLootTest, AnOwnedHeroComesAsShardsUpToTheCap) {
  // With the hero owned no copy is spent on unlocking, so 2 copies give the full 40 shards and no
  // unlock event.
  owned.ActivateHero(2, 1);
  auto two = IssueHero(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->Count, Quad(40));
  EXPECT_TRUE(recorder.unlocked.empty());

  // Shards themselves stop at a billion, and a full stock takes nothing and says nothing.
  stock.Set(301, Quad(999999990), LootStorageType::Default);
  HeroShardsFactory shards;
  shards.HeroesNotifier = &events;
  shards.HeroesConfig = &roster.heroes;
  shards.LootProfile = &stock;
  auto capped = shards.IssueLoot(config::LootData(301, Quad(25)), loot[301], LootIssueSource::Chest,
                                 LootStorageType::Default);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->Count, Quad(10));
  EXPECT_EQ(Shards(), Quad(1000000000));
  // Emptied so that what follows shows only the refused issues, the earlier ones having been
  // announced.
  recorder.shards.clear();
  EXPECT_FALSE(shards.IssueLoot(config::LootData(301, Quad(5)), loot[301], LootIssueSource::Chest,
                                LootStorageType::Default));
  EXPECT_TRUE(recorder.shards.empty());
  // An item that names no hero issues nothing.
  EXPECT_FALSE(shards.IssueLoot(config::LootData(40, Quad(5)), Entry(40, LootType::HeroShard),
                                LootIssueSource::Chest, LootStorageType::Default));
}

// The bank's worth of a reward: a tenth of the reward size times a thousand.
class RewardBank final : public model::IBankHelper {
 public:
  // The other answers are refusals, zeros, nulls or empty lists. Only GetGoldValueForReward gives
  // the gold factory something to work with.
  bool BuyButtonIsActive(std::int32_t) const override { return false; }
  bool CheckRestrictions(std::int32_t) const override { return false; }
  bool IsAlreadyBought(std::int32_t) const override { return false; }
  bool IsValidPurchase(const config::BankEntry&) const override { return false; }
  bool ShouldAppearInBank(const config::BankEntry&) const override { return false; }
  bool ShouldBeRestored(std::int32_t, bool) const override { return false; }
  Quad GetGoldValueForPurchase(const config::BankEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForOffer(const config::OfferEntry&, Quad&) const override { return Quad(0); }
  // For an amount of 3 this gives 300, the count expected in the gold test below.
  Quad GetGoldValueForReward(std::int64_t amount) const override { return Quad(amount * 100); }
  ItemInfo GetItemInfo(const Entry&) override { return nullptr; }
  ItemInfo GetItemInfo(std::int32_t) override { return nullptr; }
  const std::vector<Entry>& GetAllInitedEntries() const override { return none; }
  std::vector<ItemInfo> GetBankItemInfos() override { return {}; }
  Entry GetHeroVoidShardsEntry(std::int32_t) const override { return nullptr; }
  std::vector<Entry> GetEntriesWithHeroes() const override { return {}; }
  std::vector<ItemInfo> GetBottlesItemInfos() override { return {}; }
  std::vector<ItemInfo> GetVoidItemInfos() override { return {}; }
  bool CanPurchaseVoids() const override { return false; }
  bool CanPurchaseBottles() const override { return false; }
  void UpdateInitedBankEntries(const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>&) override {}

  // GetAllInitedEntries returns a reference, so the empty list has to be a member that outlives
  // the call.
  std::vector<Entry> none;
};

TEST_F(HeroLootTest, LevelledGoldIsPaidInGoldAtTheRewardsWorth) {
  config::LootConfig withLevelled;
  testing::ConfigureFixtureLoot(withLevelled, "111;111;;LG;;;;;0;0;1;\n");
  model::GoldProfile gold;
  // Starting from 7 and not from zero lets the test tell added gold from replaced gold: 7 + 300 =
  // 307.
  gold.Restore(Quad(7), 0);
  RewardBank bank;
  GoldFactory factory;
  factory.LootConfig = &withLevelled;
  factory.GoldProfile = &gold;
  factory.BankHelper = &bank;
  auto record = factory.IssueLoot(config::LootData(111, Quad(3)), withLevelled[111], LootIssueSource::Chest,
                                  LootStorageType::Default);
  ASSERT_TRUE(record);
  // Item 111 is asked for, but the record names id 0, plain gold, because that is what was stored.
  EXPECT_EQ(record->Id(), 0);
  EXPECT_EQ(record->Count, Quad(300));
  EXPECT_EQ(record->Before, Quad(7));
  EXPECT_EQ(gold.Count(gold.GoldId()), Quad(307));
  // Without the bank's worth nothing is issued.
  factory.BankHelper = nullptr;
  EXPECT_FALSE(factory.IssueLoot(config::LootData(111, Quad(3)), withLevelled[111], LootIssueSource::Chest,
                                 LootStorageType::Default));
  // The refused issue must leave the purse where the first one put it.
  EXPECT_EQ(gold.Count(gold.GoldId()), Quad(307));
}

}  // namespace
}  // namespace orvik::core

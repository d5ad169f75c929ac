#include "core/loot/loot_factories.h"

#include <gtest/gtest.h>

#include "model/events/currency_events.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"

namespace orvik::core {
namespace {

using config::LootType;
using generic::Quad;
using model::LootIssueSource;
using model::LootStorageType;

auto Entry(std::int32_t id, LootType type) {
  return std::make_shared<const config::ILootBaseEntry>(id, type, 0, false, false);
}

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
  EXPECT_FALSE(shards.IssueLoot(config::LootData(3, Quad(-5)), entry, LootIssueSource::Chest,
                                LootStorageType::Default));
  EXPECT_FALSE(shards.IssueLoot(config::LootData(3, Quad(0)), entry, LootIssueSource::Chest,
                                LootStorageType::Default));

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
  factory.CurrencyNotifier = &currency;
  gold.Restore(Quad(10), 0);
  auto entry = Entry(0, LootType::Gold);
  auto zero = factory.IssueLoot(config::LootData(0, Quad(0)), entry, LootIssueSource::Obstacle,
                                LootStorageType::Default);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->Count, Quad(0));
  auto some = factory.IssueLoot(config::LootData(0, Quad(5)), entry, LootIssueSource::Obstacle,
                                LootStorageType::Pending);
  ASSERT_TRUE(some);
  EXPECT_EQ(some->Before, Quad(10));
  EXPECT_EQ(some->After, Quad(15));
  EXPECT_EQ(recorder.earned, 2);
  EXPECT_EQ(recorder.changed, 2);
}

}  // namespace
}  // namespace orvik::core

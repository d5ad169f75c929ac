/*
 * Checks what a LootController does to the gold and item stores and which events it raises for
 * that. Orders reach it as direct calls or as networking and validation events, and the outcome is
 * read from the two profiles and from a recorder on the loot notifier. A change of the pending
 * flag is announced at once, while changed stores wait for CheckChanges. The fixture injects the
 * controller without a routine executor, so a test calls CheckChanges itself or injects the
 * controller again with a runner.
 */
#include "core/loot/loot_controller.h"

#include <gtest/gtest.h>

#include "../support/fixture_loot.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/pack_formats.h"
#include "generic/routines/routine_executor.h"
#include "model/events/loot_events.h"
#include "model/events/networking_events.h"
#include "model/events/validation_events.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"
#include "model/save/warp_data.h"

namespace orvik::core {
namespace {

using config::LootData;
using config::LootFormat;
using generic::Quad;
using model::LootIssueSource;
using model::LootStorageType;

// Counts the two events apart, so a test can tell a change of the pending flag from a change of
// the stores.
struct LootRecorder : generic::Tracked {
  int pending = 0, some = 0;
  void OnPending() { ++pending; }
  void OnSome() { ++some; }
};

class LootControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ConfigureFixtureEviction(gates, loot);
    testing::ConfigureFixtureLoot(loot);
    gold.Restore(Quad(0), 0);
    controller.LootConfig = &loot;
    controller.GoldProfile = &gold;
    controller.LootProfile = &items;
    controller.LootNotifier = &lootEvents;
    controller.NetworkingNotifier = &networking;
    controller.ValidationNotifier = &validation;
    // Needs the pointers set above. The recorder subscribes only afterwards, so its counts cover
    // what the tests do and not the wiring.
    controller.OnInjected();
    lootEvents.Subscribe<model::LootEvents::PendingLootChanged>(&recorder, &LootRecorder::OnPending);
    lootEvents.Subscribe<model::LootEvents::SomeLootChanged>(&recorder, &LootRecorder::OnSome);
  }

  config::EvictionConfig gates;
  config::LootConfig loot;
  model::GoldProfile gold;
  model::LootProfile items;
  framework::Notifier<model::ILootEvent> lootEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IValidationEvent> validation;
  LootRecorder recorder;
  // Declared last and so destroyed first, while the stores and notifiers it points to still exist.
  LootController controller;
};

TEST_F(LootControllerTest, ATimeWarpAndAnAscensionLeaveThePurseAsTheServerSays) {
  // The old 500 shows that the warp replaces the purse: adding would give 12845 instead of 12345.
  gold.Restore(Quad(500), 0);
  auto warp = std::make_shared<model::WarpData>();
  warp->GoldData.Gold = Quad(12345);
  warp->HasPendingLoot = true;
  networking.Notify<model::NetworkingEvents::TimeWarped>(std::shared_ptr<const model::WarpData>(warp));
  EXPECT_EQ(gold.Count(gold.GoldId()), Quad(12345));
  EXPECT_TRUE(items.HasPendingLoot());
  EXPECT_EQ(recorder.pending, 1) << "the warp raised the pending flag";

  auto ritual = std::make_shared<model::DarkRitualData>();
  // Zero is a real amount here and must be written, not taken for a missing value.
  ritual->Gold = 0;
  networking.Notify<model::NetworkingEvents::DarkRitualOccured>(
      std::shared_ptr<const model::DarkRitualData>(ritual));
  EXPECT_EQ(gold.Count(gold.GoldId()), Quad(0));
}

TEST_F(LootControllerTest, IssuesThroughTheFactoryOfEachKind) {
  // One entry for gold, one for bones, one for an id the catalogue lacks and one with a negative
  // amount. The last must be dropped, not subtracted: the bones end at 3, where applying it would
  // leave 1.
  const std::vector<LootData> loot{{0, Quad(25)}, {40, Quad(3)}, {12345, Quad(1)}, {40, Quad(-2)}};
  auto collection = controller.Issue(loot, LootIssueSource::LevelReward);
  ASSERT_EQ(collection.Entries().size(), 2u) << "unknown items and negative amounts give nothing";
  EXPECT_TRUE(collection.Entries()[0].Packed);
  EXPECT_EQ(gold.Count(0, LootStorageType::Default), Quad(25));
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(3));
  // Both stores changed in the frame: one event, and both marks are cleared.
  controller.CheckChanges();
  controller.CheckChanges();
  EXPECT_EQ(recorder.some, 1);
}

TEST_F(LootControllerTest, PackListsRepeatTheirElements) {
  // One format of 2 bones repeated 3 times gives 3 entries and 6 bones in stock.
  const config::PackFormats fixed({{LootFormat(false, 40, 2, 0), 3}}, false);
  auto collection = controller.Issue(fixed, LootIssueSource::Chest);
  EXPECT_EQ(collection.Entries().size(), 3u);
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(6));
  ASSERT_TRUE(collection.Source());

  // The same list with the second argument true issues nothing, so the stock stays at 6 and the
  // collection names no source.
  const config::PackFormats random({{LootFormat(false, 40, 2, 0), 3}}, true);
  auto nothing = controller.Issue(random, LootIssueSource::Chest);
  EXPECT_TRUE(nothing.Empty());
  EXPECT_FALSE(nothing.Source());
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(6));
}

TEST_F(LootControllerTest, ABoughtBankLotIsIssuedFromTheBankAndNamesTheLotAndItsPacks) {
  auto entry = std::make_shared<config::BankEntry>();
  entry->Id = 7;
  entry->Formats = config::PackFormats({{LootFormat(false, 40, 2, 0), 1}}, false);
  auto lot = std::make_shared<const config::BankItemInfo>(entry);
  const std::vector<LootData> bought{{40, Quad(2)}};
  auto collection = controller.Issue(bought, lot);
  EXPECT_EQ(collection.IssueSource(), LootIssueSource::Bank);
  EXPECT_EQ(collection.SourceLotInfo(), lot);
  ASSERT_TRUE(collection.Source());
  EXPECT_EQ(collection.Source()->Count(), 1u);
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(2));
  EXPECT_EQ(model::IssuedLootCollection::Copy(collection).SourceLotInfo(), lot) << "a slice keeps its lot";

  // The typed null pointer selects the overload that takes a lot. The loot is still issued and
  // still counts as the bank's, so the stock goes from 2 to 4, but there are no packs to name.
  auto withoutLot = controller.Issue(bought, std::shared_ptr<const config::IBankItemInfo>());
  EXPECT_EQ(withoutLot.IssueSource(), LootIssueSource::Bank);
  EXPECT_FALSE(withoutLot.Source());
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(4));
}

TEST_F(LootControllerTest, PendingLootAndCorrections) {
  controller.OnMobKilled(true);
  controller.OnMobKilled(true);
  EXPECT_TRUE(items.HasPendingLoot());
  EXPECT_EQ(recorder.pending, 1) << "already pending: nothing more";
  controller.OnPendingLootStatus(true);
  EXPECT_EQ(recorder.pending, 1);
  controller.OnPendingLootCollected({});
  EXPECT_FALSE(items.HasPendingLoot());
  EXPECT_EQ(recorder.pending, 2) << "an empty list still clears the flag";

  // A reply to kills sent before a drop still says nothing is pending: the drop stays offered until the
  // server has counted it, and from then on its word holds.
  controller.OnMobKilled(true);
  controller.OnPendingLootStatus(false);
  EXPECT_TRUE(items.HasPendingLoot()) << "an earlier batch's reply keeps a fresh drop";
  // The flag is already set, so this raises no event, yet it changes how the next false is taken:
  // that one clears the flag and brings the fourth event.
  controller.OnPendingLootStatus(true);
  controller.OnPendingLootStatus(false);
  EXPECT_FALSE(items.HasPendingLoot()) << "once counted, the server's word holds";
  EXPECT_EQ(recorder.pending, 4);

  const std::vector<LootData> update{{40, Quad(7)}};
  // The update puts the bones at 7 and the delta then moves them by -5, which leaves 2.
  controller.OnLootUpdate(update);
  const std::vector<LootData> delta{{40, Quad(-5)}};
  controller.OnLootDelta(delta);
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(2));
}

TEST_F(LootControllerTest, TheServersCorrectionsArriveAsEventsAndChangesAreWatchedEveryFrame) {
  validation.Notify<model::ValidationEvents::LootUpdate>(std::vector<LootData>{{40, Quad(7)}});
  validation.Notify<model::ValidationEvents::LootDelted>(std::vector<LootData>{{40, Quad(-5)}});
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(2));

  generic::RoutineRunner executor;
  // SetUp injected the controller without an executor, so it is taken down and injected again to
  // start its watch on this one. The runner is a local that dies before the fixture's controller,
  // hence the second OnDispose below while it still runs.
  controller.OnDispose();
  controller.RoutineExecutor = &executor;
  controller.OnInjected();
  // The corrections came before the controller was injected again, and the first step still finds
  // them. The second step finds nothing new.
  executor.Step();
  EXPECT_EQ(recorder.some, 1) << "the corrections changed the stock";
  executor.Step();
  EXPECT_EQ(recorder.some, 1);
  gold.Set(gold.GoldId(), Quad(3), LootStorageType::Default);
  executor.Step();
  EXPECT_EQ(recorder.some, 2);
  controller.OnDispose();
  gold.Set(gold.GoldId(), Quad(4), LootStorageType::Default);
  executor.Step();
  EXPECT_EQ(recorder.some, 2) << "a disposed controller watches nothing";
}

}  // namespace
}  // namespace orvik::core

/*
 * Steps one loot production through chosen moments and checks when its slots start, pause, resume
 * and pay out. Build publishes the region with one row put in and wires the storages, factory and
 * performer around it, so it comes first in each test. At then performs a single step at an
 * absolute time, and the tests read the slot, the loot and the reported events. Time passes only
 * through At, so gaps between steps are jumps.
 */
#include <gtest/gtest.h>

#include "idle_builder/production/production_module.h"
#include "region_fixture.h"

namespace orvik::idle_builder::testing {
namespace {

RhSpan Seconds(double seconds) { return rh_time::FromSeconds(seconds); }

// One loot production of the fixture's row 30 or a variant, with a worker standing at it.
class SlottedPerformer : public ::testing::Test {
 protected:
  void Build(RhProductionConfig row) {
    RhConfigData data = RegionData();
    data.Productions.Set(row.Id, row);
    config.Publish(std::move(data));
    // The storages have to exist before the calculator and the performer are given references into
    // them.
    storages.CreateStorages();
    calculator = std::make_unique<RhProductionParameterCalculator>(config, *storages.ModifierStorage);
    factory = std::make_unique<RhLootProductionFactory>(config, *calculator);
    performer = std::make_unique<RhLootProductionPerformer>(
        storages.Storage->LootStorage(), *storages.WorkerStorage,
        [this](std::int32_t, std::int32_t slot) { events.push_back("started " + std::to_string(slot)); },
        [this](std::int32_t, std::int32_t slot) { events.push_back("paused " + std::to_string(slot)); });
    // The ids have to agree for the slot to run: production 8 is the worker's current one, and
    // worker 12 is the one assigned to slot 0.
    production = factory->Create(8, LumberCamp, row.Id);
    RhWorker worker;
    worker.Id = 12;
    worker.CurrentProductionId = 8;
    worker.IsAtWorkplace = true;
    // Points at the worker held by the storage, not at the local one of the same name, so a test
    // can send him away between steps.
    this->worker = &storages.WorkerStorage->Add(worker);
    production->CoreSlot(0).AssignedWorkerId = 12;
  }

  void At(double seconds, RhActivityType activity = RhActivityType::Work) {
    RhProductionContext context{Seconds(seconds), activity, &Loot(), storages.WorkerStorage.get()};
    performer->Perform(*production, context);
  }
  RhLootStorage& Loot() { return storages.Storage->LootStorage(); }
  RhLootProductionSlot& Slot() { return production->CoreSlot(0); }

  // Config and storages are declared first and so destroyed last, after the objects built on them.
  RhConfig config;
  RhStorageModule storages;
  std::unique_ptr<RhProductionParameterCalculator> calculator;
  std::unique_ptr<RhLootProductionFactory> factory;
  std::unique_ptr<RhLootProductionPerformer> performer;
  std::unique_ptr<RhLootProduction> production;
  RhWorker* worker = nullptr;
  std::vector<std::string> events;
};

TEST_F(SlottedPerformer, APausedCycleKeepsItsRemainingTime) {
  Build(Row(30, RhProductionType::Base, 30, {}, {{Wood, 3}}, 1));
  At(100);
  EXPECT_EQ(Slot().EndAt, Seconds(130));
  worker->IsAtWorkplace = false;
  At(110);
  EXPECT_EQ(Slot().StoppedAt, Seconds(110));
  At(140);  // still away: nothing reported
  worker->IsAtWorkplace = true;
  At(160);
  // The pause at 110 left 20 of the 30 seconds, so work resumed at 160 ends at 180.
  EXPECT_EQ(Slot().EndAt, Seconds(180));
  // The empty slots pause once, between cycles, and then stay silent.
  EXPECT_EQ(events, (std::vector<std::string>{"started 0", "paused 1", "paused 2", "paused 0", "started 0"}));
  At(180.4);  // the overshoot is not carried into the next cycle
  EXPECT_EQ(Loot().GetLootCount(Wood), 3);
  // The new cycle counts from the step itself: 180.4 + 30.
  EXPECT_EQ(Slot().EndAt, Seconds(210.4));
}

TEST_F(SlottedPerformer, InputsAreTakenWithTheOutputAndTheirLackPausesTheSlot) {
  Build(Row(32, RhProductionType::Base, 10, {{Food, 5}}, {{Wood, 2.5}}, 1));
  // Just under the 5 that a cycle needs, so it must not start.
  Loot().AddLoot(Food, 4.999);
  At(0);
  EXPECT_TRUE(Slot().NotEnoughResources);
  EXPECT_FALSE(Slot().IsActive());
  Loot().AddLoot(Food, 0.001);
  At(1);
  EXPECT_FALSE(rh_time::IsSet(Slot().StoppedAt));
  EXPECT_EQ(Slot().EndAt, Seconds(11));
  At(11);
  // Near, not equal, because 4.999 + 0.001 may carry a rounding error.
  EXPECT_NEAR(Loot().GetLootCount(Food), 0, 1e-9);
  EXPECT_EQ(Loot().GetLootCount(Wood), 2.5);
  EXPECT_TRUE(Slot().NotEnoughResources);  // the next cycle cannot start
}

TEST_F(SlottedPerformer, LootSlotsRestAtMealsAndAtNightUnlessOverworked) {
  Build(Row(30, RhProductionType::Base, 30, {}, {{Wood, 3}}, 1));
  At(0, RhActivityType::Meal);
  EXPECT_FALSE(Slot().IsActive());
  At(1, RhActivityType::Sleep);
  EXPECT_FALSE(Slot().IsActive());
  // Overwork lifts the rest at night.
  production->Overwork = true;
  At(2, RhActivityType::Sleep);
  EXPECT_TRUE(Slot().IsActive());
  production->CoreSlot(2).AssignedWorkerId = 12;  // locked behind a hero level
  At(3);
  EXPECT_FALSE(production->CoreSlot(2).IsActive());
}

TEST_F(SlottedPerformer, TheRegionReportsWhatItsRunningSlotsConsume) {
  Build(Row(33, RhProductionType::Base, 10, {{Food, 2}}, {{Wood, 1}}, 1));
  Loot().AddLoot(Food, 100);
  At(0);
  // Kept because production is null after the move below, so At must not be called from there on.
  RhLootProduction* held = production.get();
  storages.LootProductionStorage->AddProduction(std::move(production));
  // 2 food per 10 seconds make 12 in 60. A stopped slot counts for nothing.
  EXPECT_DOUBLE_EQ(storages.Storage->GetLootConsumption(Food, 60), 12);
  held->CoreSlot(0).SetStoppage(Seconds(1), false);
  EXPECT_EQ(storages.Storage->GetLootConsumption(Food, 60), 0);
}

}  // namespace
}  // namespace orvik::idle_builder::testing

/*
 * Drives the region core from a fresh save and checks what it reports to the outside, through
 * relayed events and through read-only queries. The first test injects config and weather,
 * subscribes, sets the save and then advances time, so it also sees the events raised while the
 * save is applied. The second uses the region host to ask for worker speed, idleness and furniture
 * previews before and after an upgrade.
 */
#include <gtest/gtest.h>

#include "region_host.h"

namespace orvik::idle_builder::testing {
namespace {

TEST(CoreEvents, TheCatalogueRelaysTheModulesAndStopsWhenDisposed) {
  std::unique_ptr<RhConfig> config = RegionConfig();
  generic::Random random(1);
  // The weather system is given a pointer to the generator, so the generator is declared first and
  // outlives it.
  RhWeatherSystem weather(&random);
  RhCoreFacade core;
  core.Inject(*config, weather, true);
  std::vector<std::string> seen;
  auto note = [&seen](const char* what) { seen.emplace_back(what); };
  IRhCoreEvents& events = core.Events();
  events.ProductionAdded().Add(
      generic::Handler<IRhProduction*>::Closure([&](IRhProduction*) { note("production"); }));
  events.WorkerAdded().Add(generic::Handler<RhWorker*>::Closure([&](RhWorker*) { note("worker"); }));
  events.BuildingLvlUpEnded().Add(generic::Handler<IRhBuilding*, std::int16_t>::Closure(
      [&](IRhBuilding*, std::int16_t) { note("level"); }));
  events.LootChanged().Add(generic::Handler<std::int64_t>::Closure([&](std::int64_t) { note("loot"); }));
  events.ModifierProductionChanged().Add(
      generic::Handler<RhModifierProduction*>::Closure([&](RhModifierProduction*) { note("heater"); }));
  RhRegionSave fresh;
  fresh.RegionId = 1;
  fresh.Loot = {{Wood, 100}};
  // Subscribing has to come before this call, since the productions are created and announced
  // inside it.
  core.SetSave(fresh);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "production"),
            5);  // every production the buildings call for
  // A core takes one save; a second one is refused, even the same one again.
  EXPECT_THROW(core.SetSave(fresh), RhSaveError);

  seen.clear();
  core.Perform(6);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "worker"), 1);
  // The action needs the production's id in the running model, which is not its id in the config,
  // so it is looked up through the building.
  std::int32_t heater = core.Model().WorldData().GetBuilding(TownHall)->ProductionIds().front();
  ASSERT_TRUE(core.ApplyUserAction({RhUserActionType::ModifierProductionSwitch, heater, 2}).Succeeded());
  ASSERT_TRUE(core.ApplyUserAction({RhUserActionType::BuildingUpgrade, LumberCamp, 0}).Succeeded());
  // Long enough for the lumber camp's upgrade to finish inside this one step.
  core.Perform(31);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "heater"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "level"), 1);
  EXPECT_GT(std::count(seen.begin(), seen.end(), "loot"), 0);

  // The heater is taken out before the list of seen events is cleared, so disposal is tested with
  // a production already gone and must not relay a single event.
  core.Model().Storage().ModifierProdStorage().Remove(heater);
  seen.clear();
  core.Dispose();
  EXPECT_TRUE(seen.empty());
}

TEST(Queries, SpeedIdlenessAndTheFurniturePreview) {
  std::unique_ptr<RhConfig> config = RegionConfig();
  RhRegionSave fresh;
  fresh.RegionId = 1;
  fresh.Loot = {{Wood, 100}};
  RegionHost host(*config, fresh, generic::Random(2));
  host.Frame(6);
  const RhCoreQueryService& queries = host.Model().Queries();
  RhWorker outside;
  // This worker has no current production and counts as outside, so the speed is 1.5 * 0.9 = 1.35.
  // The one below is at a production and keeps the full 1.5.
  EXPECT_DOUBLE_EQ(queries.GetWorkerMoveSpeed(outside), 1.5 * 0.9);  // the region's factor
  RhWorker inside;
  inside.CurrentProductionId = 3;
  EXPECT_EQ(queries.GetWorkerMoveSpeed(inside), 1.5);

  std::int32_t lumber = host.MainProduction(LumberCamp);
  // Whether a worker is idle depends on the activity: the same slot is idle during a meal but not
  // during work. An unknown production counts as not idle.
  EXPECT_TRUE(queries.IsWorkerIdleAtProduction(lumber, 0, RhActivityType::Meal));
  EXPECT_FALSE(queries.IsWorkerIdleAtProduction(lumber, 0, RhActivityType::Work));
  EXPECT_FALSE(queries.IsWorkerIdleAtProduction(999, 0, RhActivityType::Meal));
  EXPECT_TRUE(queries.IsWorkerIdleAtProduction(host.MainProduction(Kitchen), 0, RhActivityType::Sleep));

  RhFurnitureUpgradePreview first = queries.GetFurnitureUpgradePreview(LumberCamp, 0, lumber);
  EXPECT_EQ(first.ModifierTarget, RhModifierTarget::ProductionOutput);
  // The first level raises the output of 3 by 5 percent, a gain of 0.15.
  EXPECT_DOUBLE_EQ(first.BonusDelta, 3 * 1.05 - 3);
  ASSERT_TRUE(host.Core().ApplyUserAction({RhUserActionType::FurnitureUpgrade, LumberCamp, 0}).Succeeded());
  // The piece's own modifier is replaced in the preview, so the delta is one step.
  EXPECT_DOUBLE_EQ(queries.GetFurnitureUpgradePreview(LumberCamp, 0, lumber).BonusDelta, 3 * 1.1 - 3 * 1.05);
  // An unknown building gives an empty preview and no exception.
  EXPECT_EQ(queries.GetFurnitureUpgradePreview(99, 0, lumber), RhFurnitureUpgradePreview{});
}

}  // namespace
}  // namespace orvik::idle_builder::testing

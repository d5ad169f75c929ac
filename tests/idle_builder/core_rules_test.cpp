/*
 * Checks the region's rules by sending user actions to a running core and looking at its storages
 * afterwards. The fixture starts a fresh region, lets two workers move in and offers short helpers
 * for actions and wood. Tests then alternate between actions, which answer at once with a result,
 * and frames, which let upgrades, meals and the clock move on. Several of them depend on that
 * order, since a building can have requirements that an earlier upgrade must meet. Saves are taken
 * from the host and loaded into new cores to compare or to reject them.
 */
#include <gtest/gtest.h>

#include "region_host.h"

namespace orvik::idle_builder::testing {
namespace {

// A fresh region of the fixture with wood in stock and two workers placed.
class CoreRules : public ::testing::Test {
 protected:
  // Also called by hand in a later test, after it has replaced the config, to build the region
  // again.
  void SetUp() override {
    RhRegionSave fresh;
    fresh.RegionId = 1;
    fresh.Loot = {{Wood, 500}};
    host = std::make_unique<RegionHost>(*config, fresh, generic::Random(5));
    host->Frame(20);  // two workers move in
  }

  // What the two numbers mean depends on the type: a furniture upgrade takes the building and the
  // piece's index, a heater switch takes the production and its setting, and adding or removing a
  // worker passes the production in param.
  RhUserActionResult Act(RhUserActionType type, std::int64_t entity, std::int32_t param = 0) {
    return host->Core().ApplyUserAction({type, entity, param});
  }
  RhStorage& Storage() { return host->Model().Storage(); }
  double WoodLeft() { return Storage().LootStorage().GetLootCount(Wood); }

  std::unique_ptr<RhConfig> config = RegionConfig();
  // Built from *config and declared after it, so it is destroyed first. A test that replaces the
  // config has to reset the host before doing so.
  std::unique_ptr<RegionHost> host;
};

TEST_F(CoreRules, ASecondUpgradeRequestWhileUpgradingIsRefusedAndSpendsNothing) {
  ASSERT_TRUE(Act(RhUserActionType::BuildingUpgrade, LumberCamp).Succeeded());
  double left = WoodLeft();
  // The 15 wood are taken when the upgrade starts, not when it ends.
  EXPECT_EQ(left, 500 - 15);
  RhUserActionResult again = Act(RhUserActionType::BuildingUpgrade, LumberCamp);
  EXPECT_EQ(again.Type, RhUserActionErrorType::SomethingBad);
  EXPECT_EQ(WoodLeft(), left);
  host->Frame(31);
  EXPECT_EQ(host->Model().WorldData().GetBuilding(LumberCamp)->Level(), 2);
  // Level 2 is the lumber camp's highest.
  EXPECT_EQ(Act(RhUserActionType::BuildingUpgrade, LumberCamp).Msg, "max lvl reached");
}

TEST_F(CoreRules, ActionsOnWhatIsNotThereAreRefused) {
  EXPECT_EQ(Act(RhUserActionType::BuildingUpgrade, 99).Msg, "building 99 not found in world");
  EXPECT_EQ(Act(RhUserActionType::ModifierProductionSwitch, 99, 1).Type, RhUserActionErrorType::SomethingBad);
  EXPECT_EQ(Act(RhUserActionType::FurnitureUpgrade, LumberCamp, 5).Type, RhUserActionErrorType::SomethingBad);
  EXPECT_EQ(Act(RhUserActionType::AddWorkerToProduction, 0, 99).Msg, "production 99 not found");
  EXPECT_EQ(Act(RhUserActionType::RemoveWorkerFromProduction, 0, host->MainProduction(LumberCamp)).Msg,
            "no workers in slots of loot production " + std::to_string(host->MainProduction(LumberCamp)));
  // A value outside the enum throws, unlike the refusals above, which come back as results.
  EXPECT_THROW(Act(static_cast<RhUserActionType>(42), 0), std::out_of_range);
  // The town hall wants the lumber camp at level 2 before the wood.
  RhUserActionResult blocked = Act(RhUserActionType::BuildingUpgrade, TownHall);
  // The result names what is lacking: EntityId is the building that has to grow and Val the level
  // it needs.
  EXPECT_EQ(blocked.Type, RhUserActionErrorType::NoNeededBuildingLvl);
  EXPECT_EQ(blocked.EntityId, LumberCamp);
  EXPECT_EQ(blocked.Val, 2);
}

TEST_F(CoreRules, ATenthLevelBonusOfTwentyPercentMultipliesByOnePointTwoAndLoadsTheSame) {
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(Act(RhUserActionType::FurnitureUpgrade, LumberCamp, 0).Succeeded());
  auto* lumber = Storage().LootProdStorage().GetProduction(host->MainProduction(LumberCamp));
  double regularAtNine = config->CalcRule(1).GetModifierValue(9);
  // The tenth upgrade brings the bonus in place of a regular step, so the ramp still counts as
  // level 9. If it rises by 0.05 a level, as it does for the first levels, that is 3 * 1.45 * 1.2
  // = 5.22.
  EXPECT_DOUBLE_EQ(lumber->Params().Output->front().second, 3 * regularAtNine * 1.2);

  RhRegionSave saved = host->Save();
  RegionHost reloaded(*config, saved, generic::Random(5));
  auto* again = reloaded.Model().Storage().LootProdStorage().GetProduction(host->MainProduction(LumberCamp));
  // Compared exactly, so loading must arrive at the same product as the ten single upgrades did.
  // The production also keeps its id across the save.
  EXPECT_EQ(again->Params().Output->front().second, lumber->Params().Output->front().second);

  ASSERT_TRUE(Act(RhUserActionType::FurnitureUpgrade, LumberCamp, 0).Succeeded());
  // The ramp catches up at level 11 and the bonus of 1.2 stays on top of it.
  EXPECT_DOUBLE_EQ(lumber->Params().Output->front().second,
                   3 * config->CalcRule(1).GetModifierValue(11) * 1.2);
}

TEST_F(CoreRules, TheHeatersLevelUpReplacesItsModifierAndRates) {
  std::int32_t heater = host->MainProduction(TownHall);
  ASSERT_TRUE(Act(RhUserActionType::ModifierProductionSwitch, heater, 1).Succeeded());
  host->Frame(1);
  RhModifierTargetKey temperature{RhModifierTarget::Temperature, 0};
  // Counts only the temperature modifiers that come from productions, since other sources may act
  // on the same target.
  auto heaters = [&] {
    int count = 0;
    for (const IRhModifier* modifier : *Storage().ModifierStorage().GetModifiersByTarget(temperature)) {
      if (modifier->SourceKey().Type == RhModifierSourceType::Production) ++count;
    }
    return count;
  };
  EXPECT_EQ(heaters(), 1);
  // The town hall can be upgraded only once the lumber camp is at level 2, so this upgrade has to
  // finish first.
  ASSERT_TRUE(Act(RhUserActionType::BuildingUpgrade, LumberCamp).Succeeded());
  host->Frame(31);
  ASSERT_TRUE(Act(RhUserActionType::BuildingUpgrade, TownHall).Succeeded());
  host->Frame(121);
  ASSERT_EQ(host->Model().WorldData().GetBuilding(TownHall)->Level(), 2);
  RhModifierProduction* production = Storage().ModifierProdStorage().GetProduction(heater);
  // The production keeps its running id while its config changes from 10 to 11. Modifiers are
  // keyed by the config id, so the old key has to vanish or both would heat.
  EXPECT_EQ(production->Config.Id, 11);
  EXPECT_EQ(production->ExactParams().OutputValue, 3);
  EXPECT_EQ(heaters(), 1);
  EXPECT_EQ(Storage().ModifierStorage().Find({RhModifierSourceType::Production, 10}), nullptr);
  EXPECT_EQ(Storage().ModifierStorage().Find({RhModifierSourceType::Production, 11})->Value(), 3);
}

TEST_F(CoreRules, AWorkerWhoLeavesIsClearedFromEverySlot) {
  std::int32_t lumber = host->MainProduction(LumberCamp);
  ASSERT_TRUE(Act(RhUserActionType::AddWorkerToProduction, 0, lumber).Succeeded());
  RhEateryProduction* eatery = Storage().EateryProdStorage().EateryProd();
  // Reports the arrival directly, without waiting for the worker to walk there.
  Storage().EateryProdStorage().NotifyWorkerReachedSlot(1, eatery->Id());
  Storage().EateryProdStorage().NotifyWorkerReachedSlot(
      1, eatery->Id());  // a second arrival opens no second meal
  EXPECT_EQ(eatery->Slots.size(), 1u);
  // Worker 1 now holds a place at the eatery and one at the lumber camp, and removal has to clear
  // both. An id of 0 marks a slot as empty.
  Storage().WorkerStorage().Remove(1);
  EXPECT_TRUE(eatery->Slots.empty());
  EXPECT_EQ(Storage().LootProdStorage().GetProduction(lumber)->Slot(0).AssignedWorkerId, 0);
  host->Frame(5);  // the emptied places do not trip anything
}

TEST_F(CoreRules, AnAddedHuntSlotDeliversWhatTheOthersDeliver) {
  ASSERT_TRUE(Act(RhUserActionType::BuildingUpgrade, Lodge).Succeeded());
  host->Frame(61);
  RhHuntProduction* hunt = Storage().HuntProdStorage().Production();
  // The hunt is looked up only after the lodge's upgrade has had time to finish.
  ASSERT_NE(hunt, nullptr);
  hunt->AddEmptySlot(hunt->Params(), 0);
  // The new slot is the third, at index 2, and must take over the output from the parameters
  // passed in.
  EXPECT_EQ(hunt->CoreSlot(2).OutputLoot, (std::pair<std::int64_t, double>{Hides, 2}));
  Storage().HuntProdStorage().NotifyWorkplaceReached(hunt->Id(), 2);
  // Reaching the workplace delivers the full 2 hides at once, without a frame in between.
  EXPECT_EQ(Storage().LootStorage().GetLootCount(Hides), 2);
}

TEST_F(CoreRules, ASaveIsACopyAndAnInconsistentOneIsRejected) {
  RhRegionSave saved = host->Save();
  ASSERT_TRUE(Act(RhUserActionType::FurnitureUpgrade, LumberCamp, 0).Succeeded());
  // The upgrade above changed the running region only; the save taken before it still has level 0.
  EXPECT_EQ(saved.Buildings[2].FurnitureLevels[0], 0);

  // Four copies with one fault each: a worker listed twice, a slot assigned to worker 77 who does
  // not exist, an unknown region, and a loot entry listed twice.
  std::vector<RhRegionSave> broken(4, saved);
  broken[0].Workers.push_back(broken[0].Workers.front());
  broken[1].LootProductions.front().Slots.front().AssignedWorkerId = 77;
  broken[2].RegionId = 5;
  broken[3].Loot.push_back(broken[3].Loot.front());
  for (const RhRegionSave& save : broken) {
    RhCoreFacade core;
    RhMockWeatherSystem weather;
    core.Inject(*config, weather, true);
    EXPECT_THROW(core.SetSave(save), RhSaveError);
    // A rejected save must leave nothing behind, neither buildings nor workers.
    EXPECT_TRUE(core.Model().WorldData().AllBuildings().empty());
    EXPECT_EQ(core.Model().Storage().WorkerStorage().WorkersCount(), 0u);
    // The weather is declared after the core and goes away before it, so the core is disposed
    // while the weather still exists.
    core.Dispose();
  }
}

TEST_F(CoreRules, ALeftHomeStaysClosedTillSixTheNextMorning) {
  RhConfigData data = RegionData();
  data.ConstsTbl.SatietyConsumptionPerRealtimeSec = 0.01f;  // nobody starves meanwhile
  // The host goes before the config it was built from.
  host.reset();
  config = std::make_unique<RhConfig>();
  config->Publish(std::move(data));
  SetUp();
  ASSERT_EQ(Storage().WorkerStorage().WorkersCount(), 2u);
  RhEnergyProduction* house = Storage().EnergyProdStorage().GetProduction(host->MainProduction(House));
  Storage().WorkerStorage().Remove(1);
  EXPECT_EQ(house->WorkerSlots[0].WorkerId, 0);
  // The worker leaves on the first day, so the place opens at one day plus six hours of game time.
  EXPECT_EQ(house->WorkerSlots[0].CanAssignAfterGT, rh_time::TicksPerDay + 6 * rh_time::TicksPerHour);
  host->Frame(60);
  EXPECT_EQ(Storage().WorkerStorage().WorkersCount(), 1u);
  // 06:00 of the next day is 1800 real seconds on at a scale of 60; ids go on after the highest.
  for (int i = 0; i < 1760; ++i) host->Frame(1);
  // The frames add up to 20 + 60 + 1760 = 1840 seconds, past the 1800 at which the place opens.
  // Ids 1 and 2 have been used, so the newcomer is 3.
  ASSERT_NE(Storage().WorkerStorage().Find(3), nullptr);
  EXPECT_EQ(Storage().WorkerStorage().Find(3)->HomeProduction, (RhProductionSlotRef{house->Id(), 0}));
}

TEST_F(CoreRules, MealsSendWorkersToTheEateryOnlyWhileItHasFood) {
  std::int32_t lumber = host->MainProduction(LumberCamp);
  ASSERT_TRUE(Act(RhUserActionType::AddWorkerToProduction, 0, lumber).Succeeded());
  // Twelve game hours are 720 real seconds at a scale of 60, and SetUp has already run 20 of them.
  for (int i = 0; i < 12 * 60 - 20; ++i) host->Frame(1);  // to noon, with no food cooked
  const RhWorker* worker = Storage().WorkerStorage().Find(1);
  EXPECT_EQ(host->Model().Clock().Activity(), RhActivityType::Meal);
  EXPECT_EQ(worker->TargetProduction.ProductionId, lumber);  // work follows the meal
  // The second worker has no job, so with no food to be had the target is home.
  EXPECT_EQ(Storage().WorkerStorage().Find(2)->TargetProduction.ProductionId, host->MainProduction(House));
}

TEST_F(CoreRules, StepsThatAreNotANumberOrNotForwardDoNothing) {
  RhSpan before = host->Model().Clock().GameTime();
  // NaN makes every ordered comparison false, so a test for zero or less would not stop it;
  // infinity is positive and needs its own check too.
  for (float seconds : {0.0f, -3.0f, std::nanf(""), std::numeric_limits<float>::infinity()})
    host->Frame(seconds);
  EXPECT_EQ(host->Model().Clock().GameTime(), before);
}

}  // namespace
}  // namespace orvik::idle_builder::testing

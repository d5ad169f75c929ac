/*
 * Plays four game days of the content region by a script of moves and checks that a game reloaded
 * from a save goes on exactly like the one that never stopped. The first host runs alone into the
 * third day and then on to a quiet moment, where it is saved. From there both hosts get the same
 * moves and frames, and their saves are compared along the way and at the end.
 */
#include <gtest/gtest.h>

#include "region_host.h"

namespace orvik::idle_builder::testing {
namespace {

// 1440 seconds times 60 are 86,400 game seconds, one day.
constexpr int kDay = 1440;  // frames of one real second at a scale of 60

// The player's moves, by frame; every one is tried in both games alike.
void Script(RegionHost& host, int frame) {
  // The result is not looked at by the script, so a move that the core refuses simply has no
  // effect and a later frame may try it again.
  auto act = [&host](RhUserActionType type, std::int64_t entity, std::int32_t param) {
    return host.Core().ApplyUserAction({type, entity, param});
  };
  if (frame == 30) act(RhUserActionType::AddWorkerToProduction, 0, host.MainProduction(LumberCamp));
  if (frame == 31) act(RhUserActionType::AddWorkerToProduction, 0, host.MainProduction(Kitchen));
  if (frame == 40) act(RhUserActionType::ModifierProductionSwitch, host.MainProduction(TownHall), 1);
  // Ninety tries, from frame 400 to 2180. Those for the house come ten frames later, so the two
  // never fall in the same frame.
  if (frame >= 400 && frame < 2200 && frame % 20 == 0) act(RhUserActionType::FurnitureUpgrade, LumberCamp, 0);
  if (frame >= 410 && frame < 2200 && frame % 20 == 10) act(RhUserActionType::FurnitureUpgrade, House, 0);
  if (frame == 700) act(RhUserActionType::BuildingUpgrade, LumberCamp, 0);
  if (frame == 1100) act(RhUserActionType::BuildingUpgrade, Lodge, 0);
  if (frame == 1200 || frame == 1201) act(RhUserActionType::BuildingUpgrade, TownHall, 0);
  if (frame == kDay + 400) act(RhUserActionType::AddWorkerToProduction, 0, host.MainProduction(Lodge));
  if (frame == kDay + 420) act(RhUserActionType::AddWorkerToProduction, 0, host.MainProduction(LumberCamp));
  if (frame == 3 * kDay + 500)
    act(RhUserActionType::RemoveWorkerFromProduction, 0, host.MainProduction(LumberCamp));
  if (frame == 3 * kDay + 520)
    act(RhUserActionType::AddWorkerToProduction, 0, host.MainProduction(LumberCamp));
}

// A moment whose state the save holds whole: base weather, no meal, nobody on the way.
bool QuietMoment(const RegionHost& host) {
  // The number is the id of the base weather.
  if (host.Model().WorldData().WeatherId() != 1) return false;
  if (host.Model().Clock().Activity() == RhActivityType::Meal) return false;
  for (const auto& [id, worker] : host.Model().Storage().WorkerStorage().Workers()) {
    if (!worker->IsAtWorkplace || worker->CurrentProductionId != worker->TargetProduction.ProductionId)
      return false;
  }
  return true;
}

TEST(RegionPlay, AReloadedRegionGoesOnAsTheOneThatWasSaved) {
  std::unique_ptr<RhConfig> config = ContentConfig();
  RhRegionSave fresh;
  fresh.RegionId = 1;
  RegionHost original(*config, fresh, generic::Random(7));

  int frame = 0;
  for (; frame < 2 * kDay + 600; ++frame) {
    Script(original, frame);
    original.Frame(1.0f);
  }
  // The script keeps running here and frame keeps counting, so no move is lost or played twice
  // when the common loop takes over at the next frame.
  while (!QuietMoment(original)) {
    Script(original, frame++);
    original.Frame(1.0f);
  }
  RhRegionSave saved = original.Save();
  // The random state and the reported arrivals are handed over beside the save. Without them the
  // weather would draw other numbers and workers already in place would be reported again.
  RegionHost reloaded(*config, saved, original.Random());
  reloaded.Reported() = original.Reported();
  EXPECT_TRUE(reloaded.Save().SameState(saved)) << "loading and saving again changes nothing";

  for (; frame < 4 * kDay; ++frame) {
    Script(original, frame);
    Script(reloaded, frame);
    original.Frame(1.0f);
    reloaded.Frame(1.0f);
    // Every 120 frames, two game hours, so that a difference is caught near the frame where it
    // arose.
    if (frame % 120 == 0)
      ASSERT_TRUE(reloaded.Save().SameState(original.Save())) << "apart at frame " << frame;
  }
  RhRegionSave end = original.Save();
  EXPECT_TRUE(reloaded.Save().SameState(end));

  // The days were really played: built, upgraded, staffed, fed and weathered.
  const IRhWorldData& world = original.Model().WorldData();
  EXPECT_EQ(world.GetBuilding(LumberCamp)->Level(), 2);
  EXPECT_EQ(world.GetBuilding(TownHall)->Level(), 2);
  EXPECT_EQ(world.GetBuilding(Lodge)->Level(), 1);
  EXPECT_GE(world.GetBuilding(LumberCamp)->FurnitureLevels()[0], 10);
  EXPECT_EQ(world.GetBuilding(House)->FurnitureLevels()[0], 10);
  const RhStorage& storage = original.Model().Storage();
  EXPECT_EQ(storage.WorkerStorage().WorkersCount(), 3u);
  EXPECT_GT(storage.LootStorage().GetLootCount(Hides), 0);
  EXPECT_GE(storage.LootStorage().GetLootCount(Food), 1);
  EXPECT_GT(original.WeatherChanges(), 0);
  // This host counts from zero, so the weather also changed after the reload.
  EXPECT_GT(reloaded.WeatherChanges(), 0);
  // 5,760 frames of 60 game seconds make 345,600 seconds, so no frame was dropped or doubled
  // around the save.
  EXPECT_EQ(end.GameTimeTicks, 4LL * kDay * 60 * rh_time::TicksPerSecond);
}

}  // namespace
}  // namespace orvik::idle_builder::testing

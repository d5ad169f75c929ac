/*
 * Drives a CavesController over small in-memory tables and checks its two kinds of state: currency
 * caves, whose next level follows the highest rewarded one, and map events, which are started,
 * updated and finished by id. The fixture fills the controller's pointers, calls OnInjected and
 * later OnDispose. Tests set the player's level in the shared progress profile, then raise an
 * event or call the controller, and read the state back by cave type or event id. The level has to
 * be set before the event, since the controller recomputes in response to it.
 */
#include "features/caves/caves_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "config/caves/caves_config.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "framework/events/notifier.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/formulas/core_math.h"
#include "model/gameplay/game_mode.h"
#include "model/profiles/progress_profile.h"
#include "model/save/warp_data.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_controller.h"

namespace orvik::features::caves {
namespace {

using config::WorldMapEventType;
using generic::Quad;

// Event 1 is an evented cave of cave 5 with 7 levels, 2 the infinity event, 3 the gold cave.
class Catalogue final : public model::IWorldMapConfig {
 public:
  Catalogue() {
    Add(1, WorldMapEventType::WithEvents, 5, 7);
    Add(2, WorldMapEventType::Infinity, 0, 0);
    Add(3, WorldMapEventType::Gold, 0, 0);
  }
  const std::vector<std::shared_ptr<const model::IWorldMapEventEntry>>& Events() const override {
    return events;
  }
  // Null for an id that is not in the catalogue. The catalogue keeps ownership of the entry it
  // returns.
  const model::IWorldMapEventEntry* GetEventEntry(std::int32_t id) const override {
    for (const auto& event : events)
      if (event->ID() == id) return event.get();
    return nullptr;
  }
  // Each event is linked to itself alone, so finishing one does not involve the others.
  std::vector<const model::IWorldMapEventEntry*> GetLinkedEntries(
      const model::IWorldMapEventEntry& e) const override {
    return {&e};
  }
  std::vector<std::shared_ptr<const model::IWorldMapEventEntry>> events;

 private:
  void Add(std::int32_t id, WorldMapEventType type, std::int32_t cave, std::int32_t levels) {
    model::WorldMapEventFields fields;
    fields.ID = id;
    fields.Type = type;
    fields.ConfigID = cave;
    fields.MaxLevels = levels;
    events.push_back(std::make_shared<model::WorldMapEventEntry>(fields));
  }
};

// Counts UpdateEventStates and ignores the other calls. The count lets a test tell a change
// reported once from one reported twice or not at all.
class CountedMap final : public model::IWorldMapController {
 public:
  model::WorldMapEventData* NewEventState() const override { return nullptr; }
  void SetNewEventState(model::WorldMapEventData*) override {}
  void Initialize() override {}
  void UpdateEventStates() override { ++updates; }
  void ClearFinishedEvents() override {}
  std::int32_t GetEventForPack(std::int32_t) const override { return 0; }
  float GetPackProgress(std::int32_t) const override { return -1; }
  int updates = 0;
};

class CavesTest : public ::testing::Test {
 protected:
  // Gold caves 100, 150, 200 (cave 10); bottle caves 30 and 60 (cave 11); the evented cave 5.
  void SetUp() override {
    config::testing::FixtureTables tables;
    // Row 12 is a gold cave like row 10 and starts lower, at level 10, but its last column turns
    // it off. The first gold level expected by the tests is 100, which shows that a disabled row
    // takes no part.
    tables.Add(config::tables::CavesConfigTable,
               "id;type;entertitle;enterdescription;entericon;exittitle;exitdescription;exiticon;startlevel;"
               "steplevel;maxlevel;mob;loot;removehero;removeartifact;ishidden;isenabled\n"
               "10;6;;;;;;;100;50;200;3;L:0:100;;;0;1\n"
               "11;7;;;;;;;30;30;60;3;L:1:5;;;0;1\n"
               "12;6;;;;;;;10;0;10;3;L:0:1;;;0;0\n"
               "5;4;;;;;;;1;0;1;3;L:0:1;;;0;1\n");
    config::testing::ConfigurePass(cavesConfig, tables);
    config::testing::FixtureTables constants;
    // The 3 is the factor by which the payout test multiplies the gold. The other table has only
    // its header, so it adds no modifiers.
    constants.Add(config::tables::ConstantsConfigTable, "key;value\ngold_cave_k1;3\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    controller.ClickerNotifier = &clickerEvents;
    controller.GameplayNotifier = &gameplayEvents;
    controller.NetworkingNotifier = &networking;
    controller.WorldMapController = &map;
    controller.ProgressProfile = &progress;
    controller.GlobalConfig = &global;
    controller.CavesConfig = &cavesConfig;
    controller.WorldMapConfig = &catalogue;
    // Comes after all the pointers are set, as the controller needs its notifiers and configs from
    // here on. TearDown pairs it with OnDispose while those are still alive.
    controller.OnInjected();
  }
  void TearDown() override { controller.OnDispose(); }

  // Plays the server's restore: `rewarded` maps a cave id to the highest level already rewarded,
  // and the second map, of event states, is left empty. The player's level is set first so that
  // the recomputation sees it.
  void Restore(std::map<std::int32_t, std::int32_t> rewarded, std::int32_t maxLevel) {
    Reach(maxLevel);
    networking.Notify<model::NetworkingSessionEvents::UpdateCaves>(
        std::move(rewarded), std::map<std::int32_t, model::WorldMapEventState>());
  }
  // Sets both maximum levels alike but raises no event; the tests follow it with one, or with a
  // direct call.
  void Reach(std::int32_t level) {
    progress.SetMaxReachedLevel(level);
    progress.SetCurrentMaxLevel(level);
  }
  // Returns a copy, so each call reads the state as it is at that moment.
  model::CurrencyCaveState Gold() const { return controller[WorldMapEventType::Gold]; }

  framework::Notifier<model::IClickerEvent> clickerEvents;
  framework::Notifier<model::IGameplayEvent> gameplayEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  config::CavesConfig cavesConfig;
  config::GlobalConfig global;
  model::ProgressProfile progress;
  Catalogue catalogue;
  CountedMap map;
  // Declared last, so it is destroyed before the notifiers, configs and map it points to.
  CavesController controller;
};

TEST_F(CavesTest, TheNextGoldCaveFollowsTheRewardedOnes) {
  Restore({}, 50);
  EXPECT_EQ(Gold().Level, 100) << "the first level of the sequence";
  EXPECT_FALSE(Gold().IsVisible);
  // After 150 comes 150 + 50 = 200. The player is at 180, so the cave is already chosen but stays
  // hidden.
  Restore({{10, 150}}, 180);
  EXPECT_EQ(Gold().Level, 200);
  EXPECT_FALSE(Gold().IsVisible) << "shown once the player reaches level 200";
  Reach(200);
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(200);
  EXPECT_TRUE(Gold().IsVisible);
  // A single update so far also shows that the two restores did not update the map.
  EXPECT_EQ(map.updates, 1) << "the map is told of the change";
  // At 201 the cave remains the visible one of level 200, so nothing has changed and the map is
  // not updated again.
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(201);
  EXPECT_EQ(map.updates, 1);
  // 200 is the last level of the sequence, so the state stays at 200 and is marked completed
  // instead of moving on to 250.
  Restore({{10, 200}}, 300);
  EXPECT_TRUE(Gold().IsCompleted) << "no cave beyond";
  EXPECT_EQ(Gold().Level, 200);
  EXPECT_FALSE(Gold().IsVisible);
}

TEST_F(CavesTest, FinishingACurrencyCavePaysAndTheNextComesBackInTheClicker) {
  Restore({}, 120);
  const model::CurrencyCaveReward gold = controller.FinishCurrencyCave(WorldMapEventType::Gold);
  EXPECT_EQ(gold.Level, 100);
  EXPECT_EQ(gold.ConfigId, 10);
  using namespace model::core_math;
  // The expected sum follows the formula: the obstacle health of level 100, times the boss factor,
  // turned into gold, times the 3 from the constants table.
  EXPECT_EQ(gold.Gold, ObstacleHP2Gold(Level2ObstacleHP(100) * BossHPMult) * Quad(3.0));
  EXPECT_TRUE(Gold().IsCompleted);
  EXPECT_TRUE(controller.IsCaveFinished(10));
  // Event 3 is the gold cave, so its being finished depends on the level asked about: 100 has been
  // rewarded, 150 has not.
  EXPECT_TRUE(controller.IsEventFinished(3, 100));
  EXPECT_FALSE(controller.IsEventFinished(3, 150)) << "rewarded only up to 100";

  // At 160 the next cave, 150, is within reach, so the switch to the clicker both replaces the
  // completed cave and shows the new one.
  Reach(160);
  gameplayEvents.Notify<model::GameplayEvents::SwitchedGameMode>(model::GameMode::Clicker);
  EXPECT_FALSE(Gold().IsCompleted);
  EXPECT_TRUE(Gold().IsVisible);
  EXPECT_EQ(Gold().Level, 150);
  EXPECT_EQ(map.updates, 1);
  EXPECT_FALSE(controller.TryToSpawnNextCave(WorldMapEventType::Gold)) << "only a completed cave moves on";

  // Finishes level 150. The call below answers false because 200 is above the player's 160, yet
  // the state has moved on: no longer completed, and at level 200. So false does not mean that
  // nothing changed.
  controller.FinishCurrencyCave(WorldMapEventType::Gold);
  EXPECT_FALSE(controller.TryToSpawnNextCave(WorldMapEventType::Gold)) << "200 is above the player";
  EXPECT_FALSE(Gold().IsCompleted);
  EXPECT_EQ(Gold().Level, 200);

  // Bottle cave 11 pays the loot of its row, "L:1:5", whose id is 1, and no gold.
  const model::CurrencyCaveReward bottles = controller.FinishCurrencyCave(WorldMapEventType::Bottles);
  EXPECT_EQ(bottles.ConfigId, 11);
  EXPECT_EQ(bottles.Loot.Id(), 1);
  EXPECT_EQ(bottles.Gold, Quad(0));
  // An evented cave is not a currency cave, so the reward comes back empty, with config id 0.
  EXPECT_EQ(controller.FinishCurrencyCave(WorldMapEventType::WithEvents).ConfigId, 0);
}

TEST(CaveGold, TenthLevelCaveGoldFollowsTheObstacleFormula) {
  using namespace model::core_math;
  // The payout test computes its expectation with these same functions, so an error in them would
  // go unnoticed there. This fixed number for level 10 pins them.
  EXPECT_EQ(ObstacleHP2Gold(Level2ObstacleHP(10) * BossHPMult), Quad(777));
}

TEST_F(CavesTest, EventedCavesKeepTheirProgressUntilFinished) {
  EXPECT_TRUE(controller.StartEvent(1));
  // Of the three numbers, 4 is read back as the current level and 3 as the progress of the maximum
  // level.
  controller.UpdateEvent(1, 4, 5, 3);
  EXPECT_FALSE(controller.StartEvent(1)) << "the second start keeps the progress";
  EXPECT_EQ(controller[1]->CurrentLevel, 4);
  EXPECT_EQ(controller[1]->MaxLevelProgress, 3);
  // An update does not create a state: id 9 was never started, so it is ignored and the lookup
  // stays null.
  controller.UpdateEvent(9, 4, 5, 3);
  EXPECT_EQ(controller[9], nullptr) << "never started";
  EXPECT_FALSE(controller.IsEventFinished(1, 0));
  controller.StartEvent(2);
  ASSERT_EQ(controller.StatesToSave().size(), 1u) << "only evented caves are saved";
  EXPECT_EQ(controller.StatesToSave()[0].CurrentLevel, 4);
  controller.FinishEvent(1);
  EXPECT_TRUE(controller.StatesToSave().empty()) << "nor a finished one";
  EXPECT_TRUE(controller.IsEventFinished(1, 0));
  // The 7 comes from the catalogue's entry, not from the numbers passed to UpdateEvent.
  EXPECT_EQ(controller[1]->MaxLevel, 7);
  // Finishing records cave 5 with the value 0, so it is the presence of the key that counts;
  // testing for a level above 0 would miss it.
  EXPECT_EQ(controller.RewardedCaves().at(5), 0);
  // A reset works on a finished event too and puts it back to level 1.
  EXPECT_TRUE(controller.ResetEvent(1));
  EXPECT_EQ(controller[1]->CurrentLevel, 1);
}

TEST_F(CavesTest, TheInfinityEventNeverFinishesAndATimeWarpRestartsIt) {
  controller.StartEvent(2);
  controller.UpdateEvent(2, 9, 9, 9);
  EXPECT_EQ(controller[2]->CurrentLevel, 1) << "its levels are the custom game's alone";
  EXPECT_FALSE(controller.IsEventFinished(2, 0));
  auto warp = std::make_shared<model::WarpData>();
  // The progress profile is left alone in this test, so the 160 can only come from the warp. It is
  // above the first gold level, 100, which makes that cave visible.
  warp->CurrentMaxLevel = 160;
  networking.Notify<model::NetworkingEvents::TimeWarped>(warp);
  // The event is still there after the warp, without another StartEvent.
  ASSERT_NE(controller[2], nullptr);
  EXPECT_EQ(controller[2]->CurrentLevel, 1);
  EXPECT_EQ(Gold().Level, 100);
  EXPECT_TRUE(Gold().IsVisible) << "recomputed with the warp's level";
}

}  // namespace
}  // namespace orvik::features::caves

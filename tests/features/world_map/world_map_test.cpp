/*
 * Checks how settings text becomes a catalogue of events, and how the controller then shows,
 * unlocks and places the records that the state keeps for them. The fixture wires the real config,
 * state, helper and controller by hand and fakes only the caves. A fixture test typically sets the
 * progress, calls Load and controller.Initialize, then changes a level or a cave and asks for an
 * update. Results are read from the records and from the order of the events heard. The plain
 * tests need no wiring, since they use the settings, the catalogue or static functions alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/caves/cave_entries.h"
#include "config/missions/mission_entry.h"
#include "core/gameplay/gameplay_params.h"
#include "features/world_map/world_map_config.h"
#include "features/world_map/world_map_controller.h"
#include "features/world_map/world_map_helper.h"
#include "features/world_map/world_map_state.h"
#include "framework/events/notifier.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"
#include "model/events/world_map_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_settings.h"

namespace orvik::features::world_map {
namespace {

using config::WorldMapEventType;
using model::IWorldMapHelper;

// Events that the test marks finished, and a gold cave whose record it sets.
class Caves final : public model::ICavesController {
 public:
  const model::WorldMapEventState* operator[](std::int32_t id) const override {
    // Looks up with find because the method is const and a read must not add a state; an id
    // without one gives nullptr.
    auto found = states.find(id);
    return found == states.end() ? nullptr : &found->second;
  }
  model::CurrencyCaveState operator[](WorldMapEventType type) const override {
    // Only the gold cave can be set by a test; the other types get a default state.
    return type == WorldMapEventType::Gold ? gold : model::CurrencyCaveState{};
  }
  bool StartEvent(std::int32_t) override { return false; }
  void UpdateEvent(std::int32_t, std::optional<std::int32_t>, std::optional<std::int32_t>,
                   std::optional<std::int32_t>) override {}
  // The second argument is ignored: an event is finished exactly when its id is in the set.
  bool IsEventFinished(std::int32_t id, std::int32_t) const override { return finished.contains(id); }
  const std::map<std::int32_t, std::int32_t>& RewardedCaves() const override { return rewarded; }
  const std::map<std::int32_t, model::WorldMapEventState>& States() const override { return states; }
  bool ResetEvent(std::int32_t) override { return false; }
  void FinishEvent(std::int32_t) override {}
  model::CurrencyCaveReward FinishCurrencyCave(WorldMapEventType) override { return {}; }
  bool IsCaveFinished(std::int32_t) const override { return false; }
  bool TryToSpawnNextCave(WorldMapEventType) override { return false; }

  std::set<std::int32_t> finished;
  std::map<std::int32_t, std::int32_t> rewarded;
  std::map<std::int32_t, model::WorldMapEventState> states;
  model::CurrencyCaveState gold;
};

// Writes both kinds of event into one list, so that a test can check their order even though they
// come from two notifiers.
struct Heard : generic::Tracked {
  std::vector<std::string> events;
  void OnShown(std::int32_t id) { events.push_back("shown " + std::to_string(id)); }
  void OnChanged(std::int32_t id) { events.push_back("changed " + std::to_string(id)); }
};

class WorldMapTest : public ::testing::Test {
 protected:
  // Takes the inside of the Entries array, builds the catalogue and wires the parts. It starts the
  // state but leaves controller.Initialize to the test, which can still change something in
  // between.
  void Load(const std::string& entries) {
    auto settings = model::WorldMapSettings::Load(R"({"Entries": [)" + entries + "]}");
    ASSERT_TRUE(settings);
    std::vector<std::shared_ptr<const config::CaveEntry>> caves;
    auto cave = std::make_shared<config::CaveEntry>();
    cave->ID = 5;
    caves.push_back(cave);
    config.Configure(&*settings, nullptr, &caves);

    state.GlobalNotifier = &global;
    state.UserProfile = &user;
    state.WorldMapConfig = &config;
    state.WorldMapHelper = &helper;
    helper.ProgressProfile = &progress;
    helper.WorldMapState = &state;
    helper.WorldMapConfig = &config;
    helper.CavesController = &caves_;
    controller.WorldMapNotifier = &mapEvents;
    controller.ClickerNotifier = &clickerEvents;
    controller.WorldMapConfig = &config;
    controller.WorldMapState = &state;
    controller.ProgressProfile = &progress;
    controller.WorldMapHelper = &helper;
    controller.CavesController = &caves_;
    controller.GameplayParams = &params;
    // The pointers are set by hand in place of a container, and all of them must be there before
    // OnInjected runs.
    controller.OnInjected();
    state.OnInjected();
    // Subscribed before state.Initialize, so the list also gathers what happens during the start.
    // Tests that care only about later events clear it first.
    clickerEvents.Subscribe<model::ClickerEvents::NewMapEventShown>(&heard, &Heard::OnShown);
    mapEvents.Subscribe<model::WorldMapEvents::EventStateChanged>(&heard, &Heard::OnChanged);
    state.Initialize();
  }
  void TearDown() override {
    controller.OnDispose();
    state.OnDispose();
  }

  // Dereferences without a check, so use it only for ids that were loaded, and do not keep the
  // reference across state.Initialize, which makes new records.
  const model::WorldMapEventData& Record(std::int32_t id) { return *state.Get(id); }

  // Members are destroyed in reverse order, so the notifiers, declared first, outlive the state,
  // the controller and the listener.
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IWorldMapEvent> mapEvents;
  framework::Notifier<model::IClickerEvent> clickerEvents;
  WorldMapConfig config;
  WorldMapState state;
  WorldMapHelper helper;
  WorldMapController controller;
  model::ProgressProfile progress;
  model::UserProfile user;
  core::GameplayParams params;
  Caves caves_;
  Heard heard;
};

TEST(WorldMapGeometry, BlocksOfFiveLevels) {
  // The values fit level / 5 + 1 in whole numbers, so 4 gives block 1 and 5 gives block 2. The
  // first level fits (block - 1) * 5 + 1, which is 6 for block 2; block 0 is a case of its own and
  // gives 0.
  EXPECT_EQ(IWorldMapHelper::GetBlockForLevel(4), 1);
  EXPECT_EQ(IWorldMapHelper::GetBlockForLevel(5), 2);
  EXPECT_EQ(IWorldMapHelper::GetFirstLevelForBlock(2), 6);
  EXPECT_EQ(IWorldMapHelper::GetFirstLevelForBlock(0), 0);
}

TEST(WorldMapSettingsFile, AbsentKeysKeepTheDefaults) {
  auto settings = model::WorldMapSettings::Load(R"({"Entries": [{"ID": 4, "Type": 4}]})");
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->Entries.size(), 1u);
  const model::WorldMapEventFields& f = settings->Entries[0].Fields();
  EXPECT_EQ(f.Type, WorldMapEventType::WithEvents);
  EXPECT_EQ(f.Name, "-");
  EXPECT_DOUBLE_EQ(f.MobsHPModMultiplicative, 1);
  EXPECT_DOUBLE_EQ(f.MobsGoldRewardMultiplicative, 1);
  EXPECT_EQ(f.MobsForNextLevel, 10);
  EXPECT_EQ(f.LevelsPerBoss, 5);
  EXPECT_TRUE(f.InfiniteFarm);
  EXPECT_TRUE(f.NormalMobs.empty());
  // Valid JSON that is not an object is refused just like broken text, with an empty result and
  // not an exception.
  EXPECT_FALSE(model::WorldMapSettings::Load("[1]"));
  EXPECT_FALSE(model::WorldMapSettings::Load("nonsense"));
}

TEST(WorldMapCatalogue, BadSettingsKeepTheCatalogueInForce) {
  WorldMapConfig config;
  const std::vector<std::shared_ptr<const config::CaveEntry>> caves;
  auto good = model::WorldMapSettings::Load(R"({"Entries": [{"ID": 1}]})");
  config.Configure(&*good, nullptr, &caves);
  // Id 1000000 is refused because mines get event ids built on that number, such as 1000003 for
  // mine 3. The valid entry 2 beside it does not get in either: a failed Configure leaves the old
  // catalogue whole.
  auto missions = model::WorldMapSettings::Load(R"({"Entries": [{"ID": 2}, {"ID": 1000000}]})");
  EXPECT_THROW(config.Configure(&*missions, nullptr, &caves), std::invalid_argument);
  auto noCave = model::WorldMapSettings::Load(R"({"Entries": [{"ID": 3, "ConfigID": 9, "Name": "Pit"}]})");
  try {
    config.Configure(&*noCave, nullptr, &caves);
    // Reached only when Configure did not throw; without it the test would pass in silence.
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "[WorldMapConfig] Can not find cave for event with id 3 and name Pit");
  }
  ASSERT_EQ(config.Events().size(), 1u);
  EXPECT_NE(config.GetEventEntry(1), nullptr);
}

TEST(WorldMapCatalogue, MinesWithinTheMapBecomeEventsUnlockedByTheirLevel) {
  WorldMapConfig config;
  const std::vector<std::shared_ptr<const config::CaveEntry>> caves;
  const auto mission = [](std::int32_t id, std::int32_t spawn, std::int32_t unlock) {
    auto entry = std::make_shared<config::MissionEntry>();
    entry->ID = id;
    entry->SpawnLevel = spawn;
    entry->UnlockLevel = unlock;
    return std::shared_ptr<const config::MissionEntry>(entry);
  };
  // An unlock level of 100000 is still within the map and 100001 is not, so missions 3 and 4 join
  // event 1 and make three. The last mission is beyond the map too, and adding 1000000 to its id
  // would overflow 32 bits.
  const std::vector<std::shared_ptr<const config::MissionEntry>> missions{
      mission(3, 90, 100), mission(4, 100000, 100000), mission(5, 200, 100001),
      mission(2147483647, 0, 2147483647)};
  auto settings = model::WorldMapSettings::Load(R"({"Entries": [{"ID": 1}]})");
  config.Configure(&*settings, &missions, &caves);
  ASSERT_EQ(config.Events().size(), 3u);
  const model::IWorldMapEventEntry* mine = config.GetEventEntry(1000003);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->Type(), config::WorldMapEventType::Mission);
  // The spawn level gives the place on the map, while the unlock level becomes a condition.
  EXPECT_EQ(mine->Level(), 90);
  ASSERT_EQ(mine->Fields().UnlockConditions.size(), 1u);
  EXPECT_EQ(mine->Fields().UnlockConditions[0].ToString(), "[LevelCompleted:100]");
  EXPECT_NE(config.GetEventEntry(1000004), nullptr);
  EXPECT_EQ(config.GetEventEntry(1000005), nullptr);
}

TEST(WorldMapCatalogue, ChainsAreFollowedBothWays) {
  WorldMapConfig config;
  const std::vector<std::shared_ptr<const config::CaveEntry>> caves;
  const auto chain = [&](const char* entries, std::int32_t from) {
    auto settings = model::WorldMapSettings::Load(std::string(R"({"Entries": [)") + entries + "]}");
    // Each call replaces the whole catalogue, so the line and the loop do not mix.
    config.Configure(&*settings, nullptr, &caves);
    std::vector<std::int32_t> ids;
    for (const auto* entry : config.GetLinkedEntries(*config.GetEventEntry(from))) ids.push_back(entry->ID());
    return ids;
  };
  const char* line = R"({"ID": 1, "ConnectedEntry": true, "NextEventID": 2}, {"ID": 2, "ConnectedEntry": true,
      "NextEventID": 3}, {"ID": 3, "ConnectedEntry": true, "NextEventID": 9}, {"ID": 4, "NextEventID": 1})";
  // Going back from 2 finds 1 and then 4, which points at 1 without being a connected entry
  // itself; going forward finds 3, whose next event 9 does not exist. Started from 4, the walk
  // does not begin at all.
  EXPECT_EQ(chain(line, 2), (std::vector<std::int32_t>{4, 1, 2, 3})) << "a missing next event ends the chain";
  EXPECT_EQ(chain(line, 4), std::vector<std::int32_t>{4}) << "not a link of a chain";
  const char* loop = R"({"ID": 1, "ConnectedEntry": true, "NextEventID": 2}, {"ID": 2, "ConnectedEntry": true,
      "NextEventID": 3}, {"ID": 3, "ConnectedEntry": true, "NextEventID": 1})";
  // Going back from 2 finds 1 and then 3; the one before 3 is 2 again, so the walk stops there.
  EXPECT_EQ(chain(loop, 2), (std::vector<std::int32_t>{3, 1, 2})) << "a loop never repeats an event";
}

TEST_F(WorldMapTest, EventsAreShownPlacedAndUnlockedByTheirConditions) {
  // Level 100 is reached but not passed, which is the edge that the unlock condition of event 5
  // tests.
  progress.Restore(1, 100, 0, 100);
  Load(R"({"ID": 1, "Level": 12}, {"ID": 2, "Level": 13}, {"ID": 3, "Level": 14}, {"ID": 4, "Level": 11},
          {"ID": 5, "Level": 12, "UnlockConditions": [{"ConditionType": 2, "Value": 100}]},
          {"ID": 6, "ShowConditions": [{"ConditionType": 1, "Value": 9}]},
          {"ID": 7, "ShowConditions": [{"ConditionType": 0, "Value": 0}]})");
  controller.Initialize();
  EXPECT_TRUE(Record(1).IsVisible);
  EXPECT_TRUE(Record(1).IsUnlocked) << "empty lists hold";
  std::vector<std::int32_t> points;
  // Levels 11 to 14 all lie in block 3. Events 1, 2 and 3 take its points and event 4 is left with
  // 0, which stands for no point.
  for (std::int32_t id : {1, 2, 3, 4}) points.push_back(Record(id).Point);
  EXPECT_EQ(points, (std::vector<std::int32_t>{1, 2, 3, 0})) << "three points a block";
  EXPECT_EQ(Record(1).Block, 3);
  EXPECT_FALSE(Record(5).IsUnlocked) << "level 100 is not past 100";
  EXPECT_FALSE(Record(6).IsVisible) << "event 9 is not finished";
  EXPECT_FALSE(Record(7).IsVisible) << "an unknown condition never holds";
  EXPECT_NE(controller.NewEventState(), nullptr);
  // A new session makes the records anew: the newest event is found again, never a freed record.
  state.Initialize();
  controller.UpdateEventStates();
  ASSERT_NE(controller.NewEventState(), nullptr);
  // Compares addresses, so an old record with equal contents would not pass. Which of the four is
  // the newest is left open.
  bool current = false;
  for (std::int32_t id : {1, 2, 3, 4}) current = current || controller.NewEventState() == state.Get(id);
  EXPECT_TRUE(current) << "one of the new records";

  progress.SetMaxReachedLevel(101);
  caves_.finished.insert(9);
  heard.events.clear();
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(101);
  EXPECT_TRUE(Record(5).IsUnlocked);
  EXPECT_TRUE(Record(6).IsVisible);
  // Event 5 was already visible and only becomes unlocked, so it is just changed. Event 6 appears
  // for the first time, so it is shown and then changed. Event 7 stays silent.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"changed 5", "shown 6", "changed 6"}));

  caves_.finished.insert(1);
  controller.ClearFinishedEvents();
  EXPECT_FALSE(Record(1).IsVisible);
}

TEST_F(WorldMapTest, AGoldCaveMovingToAnotherBlockIsPlacedAgain) {
  progress.Restore(1, 50, 0, 50);
  // The cave's own level decides its place, as the entry gives none: level 12 lies in block 3 and
  // level 31 in block 7.
  caves_.gold = {12, false, true};
  Load(R"({"ID": 3, "Type": 6})");
  controller.Initialize();
  EXPECT_EQ(Record(3).Block, 3);
  heard.events.clear();
  caves_.gold = {31, false, true};
  controller.UpdateEventStates();
  EXPECT_EQ(Record(3).Block, 7);
  // A move is reported like a first appearance, with shown before changed, although the cave was
  // visible all along.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"shown 3", "changed 3"}));
  caves_.gold.IsVisible = false;
  controller.UpdateEventStates();
  EXPECT_FALSE(Record(3).IsVisible);
}

TEST_F(WorldMapTest, LevelPacksAreShownButNeverPlaced) {
  progress.Restore(1, 50, 0, 50);
  Load(R"({"ID": 1, "LevelPack": 8, "MaxLevels": 4}, {"ID": 2, "LevelPack": 8, "MaxLevels": 6})");
  controller.Initialize();
  EXPECT_TRUE(Record(1).IsVisible);
  EXPECT_EQ(Record(1).Block, 0);
  // A visible pack does not count as a new event, since it has no place on the map.
  EXPECT_EQ(controller.NewEventState(), nullptr);
  EXPECT_EQ(controller.GetEventForPack(8), 1);
  EXPECT_FLOAT_EQ(controller.GetPackProgress(8), 0);
  // Event 2 now stands at level 4. With event 1 finished, the pack's current event moves on from 1
  // to 2.
  caves_.states[2] = model::WorldMapEventState{2, 4, 4, 0};
  caves_.finished.insert(1);
  EXPECT_EQ(controller.GetEventForPack(8), 2);
  // The finished event 1 counts with all its 4 levels and event 2 with the 3 below its current
  // level 4, out of 4 + 6 levels: 0.7.
  EXPECT_FLOAT_EQ(controller.GetPackProgress(8), (4.0F + 3.0F) / 10.0F);
  // A pack that no event belongs to gives -1, which cannot be mistaken for a progress of 0.
  EXPECT_FLOAT_EQ(controller.GetPackProgress(99), -1);
}

TEST_F(WorldMapTest, AMarkerSeenOnceStaysSeenAcrossGames) {
  Load(R"({"ID": 1})");
  const std::int32_t marker =
      900000 + static_cast<std::int32_t>(::testing::UnitTest::GetInstance()->random_seed());
  EXPECT_FALSE(state.IsMarkerWatched(marker));
  state.SetMarkerWatched(marker);
  // Stopping the game empties the records but must not lose the watched markers, which live longer
  // than one game.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(state.IsMarkerWatched(marker)) << "read back from the preferences";
  EXPECT_TRUE(state.Records().empty());
}

TEST(WorldMapRecords, ToStringWritesTheFlagsAsDigits) {
  // The two numbers and the two flags are joined without separators, so numbers of several digits
  // could not be told apart again; the text is for reading, not for parsing.
  EXPECT_EQ((model::WorldMapEventData{3, 5, true, false}).ToString(), "[3510]");
}

}  // namespace
}  // namespace orvik::features::world_map

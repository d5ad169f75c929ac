// The missions' rules over a small roster and five mines for the missions' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/missions/missions_config.h"
#include "core/support/fixture_heroes.h"
#include "features/world_map/missions/mines_helper.h"
#include "features/world_map/missions/missions_controller.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/missions_events.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_popup_args.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile.h"

namespace orvik::features::world_map::testing {

using config::MissionCompletionState;
using generic::Json;
using model::MissionId;

// Loot given as a list is kept flat in issued, in call order, and must come from the missions'
// source; a pack is answered without being recorded. The returned collection has no entries, so
// tests look at issued for what was paid.
class RecordedLoot final : public model::ILootController {
 public:
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    issued.insert(issued.end(), loot.begin(), loot.end());
    EXPECT_EQ(source, model::LootIssueSource::Missions);
    return model::IssuedLootCollection(std::vector<std::optional<model::LootIssuedData>>{}, source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection(std::vector<std::optional<model::LootIssuedData>>{}, source);
  }
  std::vector<config::LootData> issued;
};

// Counts only the popups for issued loot; the other calls leave shown as it was.
class CountedPopups final : public model::ILootPopups {
 public:
  void ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs>) override {}
  void ShowLootHint(std::shared_ptr<model::LootHintPopupArgs>, bool) override {}
  void ShowInfo(const std::string&, const std::string&) override {}
  void ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection>, bool) override { ++shown; }
  int shown = 0;
};

// Puts single and grouped refreshes into one list, so a test sees which heroes were refreshed and
// in what order, but not how they were grouped. Repeats stay in.
class RefreshedStats final : public model::IHeroStatsController {
 public:
  double CalculateDPSPercentage(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
  void Refresh(std::int32_t hero) override { refreshed.push_back(hero); }
  void Refresh(const std::vector<std::int32_t>& heroes) override {
    refreshed.insert(refreshed.end(), heroes.begin(), heroes.end());
  }
  void Reset() override {}
  std::vector<std::int32_t> refreshed;
};

// Keeps the ids of each event as a separate entry: the outer size tells how many events came,
// which a flat list would lose.
struct Heard : generic::Tracked {
  std::vector<std::vector<MissionId>> missions;
  std::vector<std::vector<std::int32_t>> heroes;
  void OnMissions(std::vector<MissionId> ids) { missions.push_back(std::move(ids)); }
  void OnHeroes(std::vector<std::int32_t> ids) { heroes.push_back(std::move(ids)); }
};

// A hero row: damage (type 1) unless given, with its cost and the abilities it learns at level 1.
inline std::string Hero(int id, int cost, const std::string& abilities = "", int type = 1, int enabled = 1) {
  // Columns go by position, so empty ones must keep their semicolons. Hero(2, 980) gives
  // 2;2;H2;;h;;bg;980;1;;1;1;0;0;;0;0;1;0;0;0;1;0;;0.
  return std::to_string(id) + ";" + std::to_string(id) + ";H" + std::to_string(id) + ";;h;;bg;" +
         std::to_string(cost) + ";1;" + abilities + ";" + std::to_string(type) + ";1;0;0;;0;0;1;0;0;0;" +
         std::to_string(enabled) + ";0;;0\n";
}

// Heroes 2 to 11 of damage, dearer the lower their id; 12 grants the ascension, 13 gold per click, 14
// is a perfect miner; 15 is disabled and 1 deals click damage.
inline std::string Roster() {
  std::string rows = Hero(1, 0, "", 2);
  for (int id = 2; id <= 11; ++id) rows += Hero(id, 1000 - id * 10);
  // The ids 50, 51 and 52 point at the rows of kAbilities, so both must change together. The cost
  // of 1 puts these four below heroes 2 to 11, which cost 980 down to 890.
  rows += Hero(12, 1, "1:50") + Hero(13, 1, "1:51") + Hero(14, 1, "1:52") + Hero(15, 1, "", 1, 0);
  return rows;
}

// These rows come without a header line, unlike those of kMines.
constexpr std::string_view kAbilities =
    "50;A;;a;0;7;99;;0;1\n"
    "51;G;;g;0;7;5;;0;1\n"
    "52;P;;p;0;19;1;;0;1\n";

// Mines 1 to 5 open at levels 10 to 50, each an hour longer and richer; 5 pays in another loot.
constexpr std::string_view kMines =
    "id;nameid;descriptionid;time;reward;rewardvalue;iconid;idlemarkerspritename;inprogressmarkerspritename;"
    "finishedmarkerspritename;spawnlevel;unlocklevel;ishidden;isenabled\n"
    "1;MISSION_1;MISSION_1_D;3600;30;5;i;a;b;c;5;10;0;1\n"
    "2;MISSION_2;MISSION_2_D;7200;30;12;i;a;b;c;15;20;0;1\n"
    "3;MISSION_3;MISSION_3_D;10800;30;30;i;a;b;c;25;30;0;1\n"
    "4;M4;M4_D;14400;30;40;i;a;b;c;35;40;0;1\n"
    "5;M5;M5_D;18000;31;50;i;a;b;c;45;50;0;1\n";

// The missions' rules over a small roster and five mines, with the services they call recorded.
struct MissionsWorld {
  MissionsWorld() : roster(Roster(), kAbilities) {
    config::testing::FixtureTables tables;
    // The constant is a whole day's yield of a clan mine: half a day held, 43200 of 86400 seconds,
    // comes to 250, and one hour to about 21.
    tables.Add(config::tables::MissionsConfigTable, std::string(kMines))
        .Add(config::tables::ConstantsConfigTable, "key;value\nclan_mine_total_reward;500\n");
    config::testing::ConfigurePass(missions, tables);
  }

  // Call it once, after construction and before using the controller or the helper; a second call
  // would subscribe heard again. The pointers it sets lead to members of this object, which must
  // therefore stay where it is. A test may replace a service afterwards, as the list's tests do
  // with the loot popups.
  void Wire() {
    Json owned = Json::MakeArray();
    // All fifteen are owned, the disabled 15 too, so only its config row sets it apart.
    for (int id = 1; id <= 15; ++id) {
      model::HeroData hero;
      hero.ConfigId = id;
      hero.State = model::HeroState::Active;
      hero.Level = 1;
      owned.Push(hero.ToJson());
    }
    EXPECT_TRUE(heroes.Restore(owned));
    progress.SetMaxReachedLevel(1000);
    // The current level decides which mines are open: 30 opens mines 1 to 3, the third exactly at
    // its limit, while the reached level of 1000 does not open 4 and 5.
    progress.SetCurrentMaxLevel(30);

    controller.MissionsNotifier = &missionEvents;
    controller.HeroesNotifier = &heroEvents;
    controller.ClickerNotifier = &clickerEvents;
    controller.GlobalNotifier = &globalEvents;
    controller.HeroesProfile = &heroes;
    controller.ProgressProfile = &progress;
    controller.UserProfile = &user;
    controller.HeroesConfig = &roster.heroes;
    controller.MissionsConfig = &missions;
    controller.HeroStatsController = &stats;
    controller.LootController = &loot;
    controller.LootPopups = &popups;
    controller.DateTimeProvider = &clock;
    controller.RequestController = &requests;
    controller.RealmsController = &realms;
    controller.OnInjected();
    helper.MissionsNotifier = &missionEvents;
    helper.HeroesNotifier = &heroEvents;
    helper.HeroesProfile = &heroes;
    helper.ProgressProfile = &progress;
    helper.HeroesConfig = &roster.heroes;
    helper.HeroAbilitiesConfig = &roster.abilities;
    helper.MissionsConfig = &missions;
    helper.HeroStatsController = &stats;
    helper.LootController = &loot;
    helper.DateTimeProvider = &clock;
    helper.RequestController = &requests;
    // Subscribing last keeps events raised during the setup out of heard.
    missionEvents.Subscribe<model::MissionsEvents::MissionsChanged>(&heard, &Heard::OnMissions);
    heroEvents.Subscribe<model::HeroesEvents::HeroesAreChanged>(&heard, &Heard::OnHeroes);
  }

  // An index past the requests sent throws from at, which fails the test instead of reading beyond
  // the list.
  std::string Body(std::size_t request) { return generic::WriteJson(requests.sent.at(request)->Params); }

  // The notifiers are declared first and so destroyed last, after the controller, the helper and
  // the listener that use them.
  framework::Notifier<model::IMissionEvent> missionEvents;
  framework::Notifier<model::IHeroesEvent> heroEvents;
  framework::Notifier<model::IClickerEvent> clickerEvents;
  framework::Notifier<model::IGlobalEvent> globalEvents;
  core::testing::FixtureHeroes roster;
  config::MissionsConfig missions;
  model::HeroesProfile heroes;
  model::ProgressProfile progress;
  model::UserProfile user;
  RefreshedStats stats;
  RecordedLoot loot;
  CountedPopups popups;
  features::testing::FakeServerClock clock;
  features::testing::FakeRequests requests;
  // Takes the clock in its initialiser, so clock must stay declared above it.
  features::testing::FakeRealms realms{clock};
  MissionsController controller;
  MinesHelper helper;
  Heard heard;
};

}  // namespace orvik::features::world_map::testing

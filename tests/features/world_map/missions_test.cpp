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

namespace orvik::features::world_map {
namespace {

using config::MissionCompletionState;
using generic::Json;
using model::MissionId;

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

class CountedPopups final : public model::ILootPopups {
 public:
  void ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs>) override {}
  void ShowLootHint(std::shared_ptr<model::LootHintPopupArgs>, bool) override {}
  void ShowInfo(const std::string&, const std::string&) override {}
  void ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection>, bool) override { ++shown; }
  int shown = 0;
};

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

struct Heard : generic::Tracked {
  std::vector<std::vector<MissionId>> missions;
  std::vector<std::vector<std::int32_t>> heroes;
  void OnMissions(std::vector<MissionId> ids) { missions.push_back(std::move(ids)); }
  void OnHeroes(std::vector<std::int32_t> ids) { heroes.push_back(std::move(ids)); }
};

// A hero row: damage (type 1) unless given, with its cost and the abilities it learns at level 1.
std::string Hero(int id, int cost, const std::string& abilities = "", int type = 1, int enabled = 1) {
  return std::to_string(id) + ";" + std::to_string(id) + ";H" + std::to_string(id) + ";;h;;bg;" +
         std::to_string(cost) + ";1;" + abilities + ";" + std::to_string(type) + ";1;0;0;;0;0;1;0;0;0;" +
         std::to_string(enabled) + ";0;;0\n";
}

// Heroes 2 to 11 of damage, dearer the lower their id; 12 grants the ascension, 13 gold per click, 14
// is a perfect miner; 15 is disabled and 1 deals click damage.
std::string Roster() {
  std::string rows = Hero(1, 0, "", 2);
  for (int id = 2; id <= 11; ++id) rows += Hero(id, 1000 - id * 10);
  rows += Hero(12, 1, "1:50") + Hero(13, 1, "1:51") + Hero(14, 1, "1:52") + Hero(15, 1, "", 1, 0);
  return rows;
}

constexpr std::string_view kAbilities =
    "50;A;;a;0;7;99;;0;1\n"
    "51;G;;g;0;7;5;;0;1\n"
    "52;P;;p;0;19;1;;0;1\n";

// Mines 1 to 5 open at levels 10 to 50, each an hour longer and richer; 5 pays in another loot.
constexpr std::string_view kMines =
    "id;nameid;descriptionid;time;reward;rewardvalue;iconid;idlemarkerspritename;inprogressmarkerspritename;"
    "finishedmarkerspritename;spawnlevel;unlocklevel;ishidden;isenabled\n"
    "1;M1;M1_D;3600;30;5;i;a;b;c;5;10;0;1\n"
    "2;M2;M2_D;7200;30;12;i;a;b;c;15;20;0;1\n"
    "3;M3;M3_D;10800;30;30;i;a;b;c;25;30;0;1\n"
    "4;M4;M4_D;14400;30;40;i;a;b;c;35;40;0;1\n"
    "5;M5;M5_D;18000;31;50;i;a;b;c;45;50;0;1\n";

class MissionsTest : public ::testing::Test {
 protected:
  MissionsTest() : roster(Roster(), kAbilities) {
    config::testing::FixtureTables tables;
    tables.Add(config::tables::MissionsConfigTable, std::string(kMines))
        .Add(config::tables::ConstantsConfigTable, "key;value\nclan_mine_total_reward;500\n");
    config::testing::ConfigurePass(missions, tables);
  }

  void SetUp() override {
    Json owned = Json::MakeArray();
    for (int id = 1; id <= 15; ++id) {
      model::HeroData hero;
      hero.ConfigId = id;
      hero.State = model::HeroState::Active;
      hero.Level = 1;
      owned.Push(hero.ToJson());
    }
    ASSERT_TRUE(heroes.Restore(owned));
    progress.SetMaxReachedLevel(1000);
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
    missionEvents.Subscribe<model::MissionsEvents::MissionsChanged>(&heard, &Heard::OnMissions);
    heroEvents.Subscribe<model::HeroesEvents::HeroesAreChanged>(&heard, &Heard::OnHeroes);
  }
  void TearDown() override { controller.OnDispose(); }

  std::string Body(std::size_t request) { return generic::WriteJson(requests.sent.at(request)->Params); }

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
  testing::FakeServerClock clock;
  testing::FakeRequests requests;
  testing::FakeRealms realms{clock};
  MissionsController controller;
  MinesHelper helper;
  Heard heard;
};

TEST_F(MissionsTest, FourHeroesGoToAMineAndComeBackWithItsRewardOnceTheTimeIsOver) {
  const MissionId mine = MissionId::ForMine(2);
  auto idle = controller.GetMissionData(mine);
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->State(), MissionCompletionState::Idle);
  // Every hero of damage may be picked, even those the bulk send leaves home; not the click hero nor
  // the disabled one.
  EXPECT_EQ(idle->Heroes(), (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

  ASSERT_TRUE(controller.TryToStartMission(mine, {5, 3, 12, 9}));
  EXPECT_EQ(controller.GetMissionState(mine), MissionCompletionState::InProgress);
  EXPECT_EQ(controller.GetMissionExpired(mine), clock.now.AddSeconds(7200));
  EXPECT_EQ(controller.GetHeroesOnMission(mine), (std::vector<std::int32_t>{3, 5, 9, 12}));
  EXPECT_FALSE(controller.CanHeroBeSent(5));
  EXPECT_EQ(stats.refreshed, (std::vector<std::int32_t>{5, 3, 12, 9}));
  EXPECT_EQ(heard.missions, (std::vector<std::vector<MissionId>>{{mine}}));
  EXPECT_EQ(heard.heroes, (std::vector<std::vector<std::int32_t>>{{5, 3, 12, 9}}));
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/mines/2/occupy");
  EXPECT_EQ(requests.sent[0]->Sync, net::RequestSync::AllWithMaybeValidation);
  EXPECT_EQ(Body(0), R"({"heroes":[5,3,12,9]})");

  EXPECT_FALSE(controller.TryToClaimReward(mine));
  EXPECT_TRUE(loot.issued.empty());
  clock.now = clock.now.AddSeconds(7200);
  EXPECT_EQ(controller.GetMissionState(mine), MissionCompletionState::Finished);
  ASSERT_TRUE(controller.TryToClaimReward(mine));
  ASSERT_EQ(loot.issued.size(), 1u);
  EXPECT_EQ(loot.issued[0].Id(), 30);
  EXPECT_EQ(loot.issued[0].Count(), generic::Quad(12));
  EXPECT_EQ(popups.shown, 1);
  EXPECT_EQ(controller.GetMissionState(mine), MissionCompletionState::Idle);
  EXPECT_TRUE(controller.CanHeroBeSent(5));
  EXPECT_EQ(requests.sent.back()->ShortUrl, "/profile/mines/2/withdraw");
  EXPECT_EQ(requests.sent.back()->Sync, net::RequestSync::AllWithoutValidation);
  EXPECT_FALSE(controller.TryToClaimReward(mine));
  EXPECT_EQ(loot.issued.size(), 1u);
}

TEST_F(MissionsTest, RefusedStartsChangeNothing) {
  model::HeroData shared = *heroes.GetHeroData(8);
  shared.Shared = true;
  heroes.Update({shared});
  const MissionId mine = MissionId::ForMine(1);
  struct Case {
    const char* what;
    MissionId mine;
    std::vector<std::int32_t> heroes;
  };
  const Case cases[] = {
      {"the same hero four times", mine, {2, 2, 2, 2}},
      {"a hero twice", mine, {2, 3, 2, 4}},
      {"three heroes", mine, {2, 3, 4}},
      {"five heroes", mine, {2, 3, 4, 5, 6}},
      {"hero id 0", mine, {0, 3, 4, 5}},
      {"a shared hero", mine, {8, 3, 4, 5}},
      {"the click hero", mine, {1, 3, 4, 5}},
      {"a disabled hero", mine, {15, 3, 4, 5}},
      {"a mine the table lacks", MissionId::ForMine(9), {2, 3, 4, 5}},
      {"a realm entity",
       MissionId::ForRealm("0f8fad5b-d9cb-469f-a165-70867728950e", config::RealmEntityType::ClanMine, false),
       {2, 3, 4, 5}},
  };
  for (const Case& c : cases) EXPECT_FALSE(controller.TryToStartMission(c.mine, c.heroes)) << c.what;
  EXPECT_TRUE(heroes.ActiveMissions().empty());
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(heard.missions.empty());
  // A mine already running takes no second group.
  ASSERT_TRUE(controller.TryToStartMission(mine, {2, 3, 4, 5}));
  EXPECT_FALSE(controller.TryToStartMission(mine, {6, 7, 9, 10}));
  EXPECT_TRUE(controller.CanHeroBeSent(6));
}

TEST_F(MissionsTest, AMineWithoutAFinishTimeIsFinishedAndARealmEntityIsNeverClaimed) {
  model::HeroData away = *heroes.GetHeroData(4);
  away.State = model::HeroState::Mining;
  away.MisssionId = MissionId::ForMine(3);
  heroes.Update({away});
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(3)), MissionCompletionState::Finished);
  EXPECT_TRUE(controller.TryToClaimReward(MissionId::ForMine(3)));

  const MissionId castle =
      MissionId::ForRealm("0f8fad5b-d9cb-469f-a165-70867728950e", config::RealmEntityType::DarkCastle, false);
  EXPECT_EQ(controller.GetMissionState(castle), MissionCompletionState::Finished);
  EXPECT_FALSE(controller.TryToClaimReward(castle));
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(-1)), MissionCompletionState::Unknown);
  EXPECT_EQ(controller.GetMissionData(MissionId::ForMine(9)), nullptr);
}

TEST_F(MissionsTest, NewMinesAreAnnouncedOnceAndAllAgainAfterTheGameStops) {
  progress.SetCurrentMaxLevel(20);
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(20);
  progress.SetCurrentMaxLevel(45);
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(45);
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(45);
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(45);
  using Ids = std::vector<MissionId>;
  EXPECT_EQ(heard.missions, (std::vector<Ids>{{MissionId::ForMine(1), MissionId::ForMine(2)},
                                              {MissionId::ForMine(3), MissionId::ForMine(4)},
                                              {MissionId::ForMine(1), MissionId::ForMine(2),
                                               MissionId::ForMine(3), MissionId::ForMine(4)}}));
  // A mine whose heroes are away stays in the list after the level that opened it is gone.
  ASSERT_TRUE(controller.TryToStartMission(MissionId::ForMine(4), {2, 3, 4, 5}));
  progress.SetCurrentMaxLevel(10);
  EXPECT_EQ(controller.GetAvailableMissions(), (Ids{MissionId::ForMine(1), MissionId::ForMine(4)}));
}

TEST_F(MissionsTest, TheBulkSendPutsTheCheapestHeroesOnTheRichestMinesAndTheCollectSumsTheirRewards) {
  EXPECT_TRUE(helper.HasPerfectMiner());
  model::HeroData gem = *heroes.GetHeroData(11);
  gem.InfinityGemSince = clock.now;
  heroes.Update({gem});
  model::HeroData shared = *heroes.GetHeroData(10);
  shared.Shared = true;
  heroes.Update({shared});
  // Left: 2 to 9 and the perfect miner 14 (the cheapest); 10 is shared, 11 holds the gem, 12 and 13
  // grant abilities.
  EXPECT_EQ(helper.GetHeroesForMines(), (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 14}));
  EXPECT_EQ(helper.GetFreeMines(),
            (std::vector<MissionId>{MissionId::ForMine(1), MissionId::ForMine(2), MissionId::ForMine(3)}));
  helper.FillMines();
  // Nine heroes make two groups, the four cheapest on mine 3 and the next four on mine 2.
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/mines/occupy_many");
  EXPECT_EQ(Body(0), R"({"data":"{\"3\":[14,9,8,7],\"2\":[6,5,4,3]}"})");
  EXPECT_EQ(controller.GetHeroesOnMission(MissionId::ForMine(3)), (std::vector<std::int32_t>{7, 8, 9, 14}));
  EXPECT_EQ(helper.GetFreeMines(), (std::vector<MissionId>{MissionId::ForMine(1)}));
  EXPECT_FALSE(helper.HasEnoughHeroes());
  EXPECT_EQ(heard.missions.back(), (std::vector<MissionId>{MissionId::ForMine(3), MissionId::ForMine(2)}));
  EXPECT_EQ(heard.heroes.back(), (std::vector<std::int32_t>{14, 9, 8, 7, 6, 5, 4, 3}));

  EXPECT_FALSE(helper.HasCompletedMines());
  clock.now = clock.now.AddSeconds(10800);
  EXPECT_TRUE(helper.HasCompletedMines());
  auto issued = helper.CompleteMines();
  ASSERT_NE(issued, nullptr);
  ASSERT_EQ(loot.issued.size(), 1u);
  EXPECT_EQ(loot.issued[0].Id(), 30);
  EXPECT_EQ(loot.issued[0].Count(), generic::Quad(12 + 30));
  EXPECT_EQ(requests.sent.back()->ShortUrl, "/profile/mines/withdraw_many");
  EXPECT_EQ(Body(1), R"({"mines":[3,2]})");
  EXPECT_TRUE(heroes.ActiveMissions().empty());
  EXPECT_EQ(helper.GetFreeMines().size(), 3u);
}

}  // namespace
}  // namespace orvik::features::world_map

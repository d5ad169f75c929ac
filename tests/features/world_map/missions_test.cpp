/*
 * Drives the mission controller and the bulk helper through a small world from the fixture, with a
 * clock the tests move by hand. Starting a group marks its heroes as away, tells the listeners and
 * sends a request; once the clock reaches the finish time, a claim pays the loot and brings the
 * heroes home. The outcome is read from recorders of requests, events, loot and popups. Controller
 * and helper work on the same heroes, so those that one sends away are no longer free for the
 * other.
 */
#include "missions_fixture.h"

namespace orvik::features::world_map {
namespace {

using config::MissionCompletionState;
using model::MissionId;
using testing::MissionsWorld;

class MissionsTest : public ::testing::Test, public MissionsWorld {
 protected:
  void SetUp() override { Wire(); }
  // gtest calls this before it destroys the fixture, so the controller is disposed while the rest
  // of its world is still alive.
  void TearDown() override { controller.OnDispose(); }
};

TEST_F(MissionsTest, FourHeroesGoToAMineAndComeBackWithItsRewardOnceTheTimeIsOver) {
  const MissionId mine = MissionId::ForMine(2);
  auto idle = controller.GetMissionData(mine);
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->State(), MissionCompletionState::Idle);
  // Every hero of damage may be picked, even those the bulk send leaves home; not the click hero nor
  // the disabled one.
  EXPECT_EQ(idle->Heroes(), (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

  // The picked order 5, 3, 12, 9 is kept in the stats refresh, the event and the request body,
  // while GetHeroesOnMission answers in ascending order.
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
  // Moves the clock exactly to the finish time, so the bound is inclusive: at start + 7200 s the
  // mission is already finished.
  clock.now = clock.now.AddSeconds(7200);
  EXPECT_EQ(controller.GetMissionState(mine), MissionCompletionState::Finished);
  ASSERT_TRUE(controller.TryToClaimReward(mine));
  ASSERT_EQ(loot.issued.size(), 1u);
  EXPECT_EQ(loot.issued[0].Id(), 30);
  EXPECT_EQ(loot.issued[0].Count(), generic::Quad(12));
  EXPECT_EQ(popups.shown, 1);
  // The claim itself returns the mine to Idle and frees its heroes, which is why the second claim
  // below is refused and pays nothing.
  EXPECT_EQ(controller.GetMissionState(mine), MissionCompletionState::Idle);
  EXPECT_TRUE(controller.CanHeroBeSent(5));
  EXPECT_EQ(requests.sent.back()->ShortUrl, "/profile/mines/2/withdraw");
  EXPECT_EQ(requests.sent.back()->Sync, net::RequestSync::AllWithoutValidation);
  EXPECT_FALSE(controller.TryToClaimReward(mine));
  EXPECT_EQ(loot.issued.size(), 1u);
}

TEST_F(MissionsTest, RefusedStartsChangeNothing) {
  // The record is copied, edited and handed back through Update; editing the copy alone would not
  // change the stored hero.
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
  // The cases share one world, so a start that got through would occupy its mine and blur the
  // cases after it. The label tells which case failed.
  for (const Case& c : cases) EXPECT_FALSE(controller.TryToStartMission(c.mine, c.heroes)) << c.what;
  EXPECT_TRUE(heroes.ActiveMissions().empty());
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(heard.missions.empty());
  // A mine already running takes no second group.
  ASSERT_TRUE(controller.TryToStartMission(mine, {2, 3, 4, 5}));
  EXPECT_FALSE(controller.TryToStartMission(mine, {6, 7, 9, 10}));
  // Hero 6 was fit to go, so only the busy mine caused the refusal, and a refused start must not
  // leave him marked as away.
  EXPECT_TRUE(controller.CanHeroBeSent(6));
}

TEST_F(MissionsTest, AMineWithoutAFinishTimeIsFinishedAndARealmEntityIsNeverClaimed) {
  model::HeroData away = *heroes.GetHeroData(4);
  // Puts hero 4 on mine 3 by hand without setting a finish time. Such a mission counts as finished
  // at once, so the claim works with the clock untouched.
  away.State = model::HeroState::Mining;
  away.MisssionId = MissionId::ForMine(3);
  heroes.Update({away});
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(3)), MissionCompletionState::Finished);
  EXPECT_TRUE(controller.TryToClaimReward(MissionId::ForMine(3)));

  const MissionId castle =
      MissionId::ForRealm("0f8fad5b-d9cb-469f-a165-70867728950e", config::RealmEntityType::DarkCastle, false);
  // Nobody was sent to this castle and it still reads as Finished, so that state alone does not
  // mean that a claim will succeed.
  EXPECT_EQ(controller.GetMissionState(castle), MissionCompletionState::Finished);
  EXPECT_FALSE(controller.TryToClaimReward(castle));
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(-1)), MissionCompletionState::Unknown);
  EXPECT_EQ(controller.GetMissionData(MissionId::ForMine(9)), nullptr);
}

TEST_F(MissionsTest, NewMinesAreAnnouncedOnceAndAllAgainAfterTheGameStops) {
  // Only mines not announced before are sent: level 20 opens 1 and 2, level 45 adds 3 and 4, and
  // the repeated 45 adds nothing. GameStopped clears that memory, so the last notification lists
  // all four.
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
  // No event is sent here, as the list follows the current max level directly. At level 10 only
  // mine 1 is open by level.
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
  // The data field is a string that itself holds JSON, hence the escaped quotes. Hero 2 is left
  // over, and one hero is too few for a group of four.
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
  // Both mines pay loot id 30, so the rewards are issued as one entry: 12 from mine 2 and 30 from
  // mine 3.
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

/*
 * Checks how missions are read from their table, listed by unlock level and joined by a built-in
 * realm mission that has no row. Each pass also needs the clan mine total reward from the
 * constants table. If the reward or a mission id is bad, the pass throws and the earlier missions
 * remain.
 */
#include "config/missions/missions_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_config.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kHeader =
    "id;nameid;descriptionid;time;reward;rewardvalue;iconid;idlemarkerspritename;inprogressmarkerspritename;"
    "finishedmarkerspritename;spawnlevel;unlocklevel;ishidden;isenabled\n";

// The default constants hold the one key a pass cannot do without, so tests about missions need
// not mention it.
FixtureTables Missions(std::string_view rows, std::string_view constants = "clan_mine_total_reward;500\n") {
  FixtureTables tables;
  tables.Add(tables::MissionsConfigTable, std::string(kHeader) + std::string(rows));
  tables.Add(tables::ConstantsConfigTable, "key;value\n" + std::string(constants));
  return tables;
}

// Unlock levels 10, 25, 25 and 60; mission 3 is disabled.
constexpr std::string_view kFour =
    "4;N;D;60;30;1;i;a;b;c;55;60;0;1\n"
    "1;N;D;60;30;1;i;a;b;c;5;10;0;1\n"
    "2;N;D;60;30;1;i;a;b;c;20;25;0;1\n"
    "3;N;D;60;30;1;i;a;b;c;20;25;0;0\n";

TEST(MissionsConfig, MissionsOpenByUnlockLevel) {
  MissionsConfig config;
  testing::ConfigurePass(config, Missions(kFour));
  // The unlock level is inclusive: at 24 just mission 1 is open, at 25 missions 2 and 3 join it.
  EXPECT_EQ(config.GetMissions(24), (std::vector<int32_t>{1}));
  EXPECT_EQ(config.GetMissions(25), (std::vector<int32_t>{1, 2, 3})) << "a disabled mission too";
  // The lower level is exclusive and the upper inclusive. From 25 to 59 gives false because 25 was
  // already reached and 60 is not. The first tuple is spelled out so that the type of the braced
  // ones after it can be deduced.
  for (const auto& [from, to, expected] :
       {std::tuple{20, 30, true}, {25, 59, false}, {9, 10, true}, {10, 10, false}, {0, 100, true}}) {
    EXPECT_EQ(config.IsNewMissionAvailable(from, to), expected) << from << " to " << to;
  }
  EXPECT_EQ(config.GetEntry(3)->UnlockLevel, 25);
  EXPECT_EQ(config.GetEntry(4)->TimeLimit, 60);
  EXPECT_EQ(config.GetEntry(99), nullptr);

  const auto realm = config.GetEntry(MissionEntry::RealmMissionId);
  ASSERT_TRUE(realm);
  EXPECT_EQ(realm->IconID, "mission_wip");
  EXPECT_TRUE(realm->IsHidden);
  std::vector<int32_t> all;
  for (const auto& mission : config.GetAllMissions()) all.push_back(mission->ID);
  // Table order is kept, not sorted by id or level, and the realm mission comes last.
  EXPECT_EQ(all, (std::vector<int32_t>{4, 1, 2, 3, MissionEntry::RealmMissionId}));
  EXPECT_EQ(config.GetMissions(2147483646).size(), 4u) << "the realm mission is never open by level";

  EXPECT_EQ(config.ClanMineTotalReward().Count(), generic::Quad(500));
  EXPECT_EQ(config.ClanMineTotalReward().Id(), -1) << "no loot config names the green shard";
}

TEST(MissionsConfig, AMissingOrMalformedTotalRewardOrARepeatedIdFails) {
  MissionsConfig config;
  testing::ConfigurePass(config, Missions(kFour));
  // In order: the reward key is absent, its value is not a number, and mission 1 appears twice
  // with a valid reward.
  const std::pair<std::string_view, std::string_view> broken[] = {
      {kFour, ""},
      {kFour, "clan_mine_total_reward;many\n"},
      {"1;N;D;60;30;1;i;a;b;c;5;10;0;1\n1;N;D;60;30;1;i;a;b;c;5;10;0;1\n", "clan_mine_total_reward;5\n"}};
  for (const auto& [rows, constants] : broken) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Missions(rows, constants))) << rows << constants;
  }
  EXPECT_TRUE(config.GetEntry(4)) << "the previous missions stay";
}

}  // namespace
}  // namespace orvik::config

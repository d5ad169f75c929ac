// The lair timeline and the labyrinth record: type texts, the users of one upgrade by experience,
// clan and portal records with their times, and the labyrinth's points and boss states.
#include "model/realm/lair_history.h"

#include <gtest/gtest.h>

#include "model/realm/labyrinth_data.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::Json;

// Both words and number texts are accepted: "0" reads as Upgrade, while "7" ends as Undefined just
// like the empty text.
TEST(LairHistoryTest, TypeTextsReadInAnyCaseAndUnknownOnesAreUndefined) {
  EXPECT_EQ(ParseLairUpgradeType("EXP_UP"), LairUpgradeType::Upgrade);
  EXPECT_EQ(ParseLairUpgradeType("0"), LairUpgradeType::Upgrade);
  EXPECT_EQ(ParseLairUpgradeType("level_down"), LairUpgradeType::Captured);
  EXPECT_EQ(ParseLairUpgradeType("Portal_Destroy"), LairUpgradeType::PortalDestroy);
  EXPECT_EQ(ParseLairUpgradeType("7"), LairUpgradeType::Undefined);
  EXPECT_EQ(ParseLairUpgradeType(""), LairUpgradeType::Undefined);
}

// One "exp_up" entry becomes a record for each of its users, so the timeline can be longer or
// shorter than the reply's list. The records still follow the order of the entries they came from.
TEST(LairHistoryTest, TheTimelineKeepsItsOrderWithAnUpgradesUsersByExperience) {
  const Json list = generic::ParseJson(R"([
    {"type":"exp_up","upgrades":{"b":{"name":"Bo","exp":5},"a":{"exp":5},"c":{"name":"Cy","exp":9}}},
    {"type":"7"},
    "not an entry",
    {"type":"level_up","clan_id":"k1","clan_info":{"name":"Kin","prefix":"KIN"},"level":3},
    {"type":"recapture","clan_id":"k2"},
    {"type":"portal_build","created_at":"2026-06-01T10:00:00Z"},
    {"type":"exp_up","upgrades":{}}
  ])");
  const std::vector<LairUpgradeData> timeline = ParseLairUpgrades(list);
  // Seven entries give five records: three users of the first upgrade, one level-up and one
  // portal. The "7", the bare string, the recapture and the upgrade with no users add nothing.
  ASSERT_EQ(timeline.size(), 5u);
  std::vector<std::string> users;
  for (std::size_t i = 0; i < 3; ++i) {
    // The type is asserted before User is followed, so a record of another kind ends the test
    // here.
    ASSERT_EQ(timeline[i].Type, LairUpgradeType::Upgrade);
    users.push_back(timeline[i].User->Id + ":" + timeline[i].User->Name);
  }
  // Experience runs downwards, so "c" with 9 leads. At the tie on 5, "a" comes before "b" although
  // the reply writes "b" first. A user without a name gets the long default one.
  EXPECT_EQ(users, (std::vector<std::string>{"c:Cy", "a:Непревзойденный Супер-Красавчик!", "b:Bo"}));
  EXPECT_EQ(timeline[3].Type, LairUpgradeType::Leveled);
  ASSERT_TRUE(timeline[3].Clan);
  EXPECT_EQ(timeline[3].Clan->ID, "k1");
  EXPECT_EQ(timeline[3].Level, 3);
  EXPECT_EQ(timeline[3].Time, DateTime::MaxValue());  // no "created_at"
  EXPECT_EQ(timeline[4].Type, LairUpgradeType::PortalBuild);
  EXPECT_EQ(timeline[4].Time, DateTime(2026, 6, 1, 10, 0));
  EXPECT_TRUE(ParseLairUpgrades(Json()).empty());
}

TEST(LairHistoryTest, TheLabyrinthSaturatesItsPointsAndKnowsItsBossStates) {
  const DateTime now(2026, 6, 1, 12, 0);
  LabyrinthData labyrinth =
      LabyrinthData::Parse(generic::ParseJson(R"({"points":1e30,"state":5,"level":4})"), now);
  // 1e30 is far above the largest 64-bit value, about 9.2e18, so the score stops at that limit.
  EXPECT_EQ(labyrinth.Score, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(labyrinth.State, LabyrinthState::Special);
  EXPECT_EQ(labyrinth.Level, 4);
  // A missing creation time is MinValue here, while the lair timeline uses MaxValue for the same
  // gap.
  EXPECT_EQ(labyrinth.CreatedAt, DateTime::MinValue());
  EXPECT_EQ(labyrinth.Timestamp, now);
  EXPECT_EQ(labyrinth.Siege, nullptr);
  // The fraction is cut towards zero: -3.7 gives -3, where rounding down would give -4.
  EXPECT_EQ(LabyrinthData::Parse(generic::ParseJson(R"({"points":-3.7})"), now).Score, -3);
  const Json withBoss = generic::ParseJson(R"({"current_boss":{"id":"s1","current_hp":70}})");
  ASSERT_NE(LabyrinthData::Parse(withBoss, now).Siege, nullptr);
  EXPECT_EQ(LabyrinthData::Parse(withBoss, now).Siege->CurrentHp, 70);
  for (LabyrinthState state : {LabyrinthState::Boss, LabyrinthState::Demons, LabyrinthState::Sorrow})
    EXPECT_TRUE(IsBoss(state)) << static_cast<int>(state);
  // The cast covers a state given by bare number: 11 must not count as a boss either.
  for (LabyrinthState state : {LabyrinthState::Chest, LabyrinthState::Finished, LabyrinthState::Inited,
                               LabyrinthState::Saved, static_cast<LabyrinthState>(11)})
    EXPECT_FALSE(IsBoss(state)) << static_cast<int>(state);
}

}  // namespace
}  // namespace orvik::model

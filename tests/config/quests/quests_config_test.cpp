/*
 * Feeds quest, score and newbie tables, and a daily bonus table, through a configuration pass and
 * checks what the configs answer afterwards. Quests() builds three tables as semicolon-separated
 * text, and a test may swap the scores or the newbie keys. The failure checks run a bad pass on a
 * config that already holds good data, so the first pass has to come before them.
 */
#include "config/quests/quests_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/quests/daily_bonuses_config.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kQuestHeader =
    "id;type;descrid;iconid;group;loot;isenabled;progress;param1;param2;param3;paramd1;minlevel\n";

// The default scores stand as 50, 20, 100, so reading them back as 20, 50, 100 shows that they are
// sorted. The loot of the 100 row is a bare 7, which is read as a pack.
FixtureTables Quests(std::string_view quests,
                     std::string_view scores = "50;c2;L:10:2\n20;c1;L:10:1\n100;c3;7\n",
                     std::string_view newbie = "progress;7\nloot;L:10:50,3\n") {
  FixtureTables tables;
  tables.Add(tables::QuestsConfigTable, std::string(kQuestHeader) + std::string(quests))
      .Add(tables::QuestScoresConfigTable, "points;icon;loot\n" + std::string(scores))
      .Add(tables::QuestNewbiqConfigTable, "key;value\n" + std::string(newbie));
  return tables;
}

// Row 13 is disabled. Row 14 has an unknown type, group 9 and a param1 that is no number, yet it
// still loads, as an Undefined quest of the Special group.
constexpr std::string_view kQuests =
    "10;killmonsters;D;i;1;L:0:500;1;10;;;;;0\n"
    "11;UseClickerSkill;D;i;3;;1;10;2;;;P;5\n"
    "12;KillBosses;D;i;4;;1;3;;;;;\n"
    "13;DoTaps;D;i;1;;0;10;;;;;\n"
    "14;nonsense;D;i;9;;1;3;x;;;;\n";

TEST(QuestsConfig, ReadsQuestsAndAddsTheTwoChains) {
  QuestsConfig config;
  testing::ConfigurePass(config, Quests(kQuests));
  std::vector<int32_t> scores;
  for (const QuestScoreEntry& score : config.Scores()) scores.push_back(score.Score);
  EXPECT_EQ(scores, (std::vector<int32_t>{20, 50, 100}));
  ASSERT_TRUE(config.Scores().back().Loot);
  EXPECT_TRUE(config.Scores().back().Loot->IsPack);
  EXPECT_EQ(config.Get(1)->Progress, 100) << "the daily chain ends at the highest score";
  // Quest 2 is the newbie chain, whose target is the "progress" key of its own table.
  EXPECT_EQ(config.Get(2)->Progress, 7);
  ASSERT_TRUE(config.NewbieReward());
  // "L:10:50,3" is split at the comma into two rewards.
  EXPECT_EQ(config.NewbieReward()->size(), 2u);

  const auto skill = config.Get(11);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->Type, QuestType::UseClickerSkill);
  EXPECT_EQ(skill->Group, QuestGroup::DailyClan);
  EXPECT_EQ(skill->IntParam1, 2);
  EXPECT_EQ(skill->ParamD1, "P");
  EXPECT_EQ(skill->MinLevel, 5);
  EXPECT_FALSE(skill->Loot);
  EXPECT_EQ(config.Get(10)->Loot->Count, 500);
  EXPECT_EQ(config.Map(10), QuestType::KillMonsters) << "type names are read in any case";
  EXPECT_EQ(config.Get(13), nullptr) << "a disabled quest is left out";
  EXPECT_EQ(config.Get(14)->Type, QuestType::Undefined);
  EXPECT_EQ(config.Get(14)->Group, QuestGroup::Special);
  // Quests 1 and 2 exist, but Map answers for them as it does for the unknown 99.
  for (int32_t id : {1, 2, 99}) EXPECT_EQ(config.Map(id), QuestType::Undefined) << id;
  // The six are the chains 1 and 2 and the rows 10, 11, 12 and 14.
  EXPECT_EQ(config.GetAll().size(), 6u);
}

TEST(QuestsConfig, ScoresOfProgress) {
  QuestsConfig config;
  testing::ConfigurePass(config, Quests(std::string(kQuests) + "15;DoTaps;D;i;2;;1;3;;;;;\n"));
  // Quest 10 (group 1) scores its progress up to its target of 10, so 30 still gives 10, and zero
  // or less gives 0. In groups 3 and 2, progress 5 gives 7 and 1 gives 3. The Special quest 12,
  // the daily chain and an unknown id score nothing.
  const struct {
    int32_t quest, progress, scores;
  } rows[] = {{10, 7, 7}, {10, 10, 10}, {10, 30, 10}, {11, 5, 7},  {15, 1, 3},
              {10, 0, 0}, {10, -3, 0},  {12, 3, 0},   {1, 100, 0}, {99, 5, 0}};
  for (const auto& row : rows) {
    EXPECT_EQ(config.CalculateScores(row.quest, row.progress), row.scores)
        << row.quest << " at " << row.progress;
  }
}

TEST(QuestsConfig, FailuresKeepThePreviousQuests) {
  QuestsConfig config;
  testing::ConfigurePass(config, Quests(kQuests));
  // The three failures are a score table without rows, a quest under id 1, which the daily chain
  // takes, and id 10 given twice.
  const struct {
    std::string_view quests, scores;
  } bad[] = {{kQuests, ""},
             {"1;DoTaps;D;i;1;;1;3;;;;;\n", "20;c1;L:10:1\n"},
             {"10;DoTaps;D;i;1;;1;3;;;;;\n10;DoTaps;D;i;1;;1;3;;;;;\n", "20;c1;L:10:1\n"}};
  for (const auto& row : bad) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Quests(row.quests, row.scores))) << row.quests;
    // The last two tables hold no quest 11, so finding it there proves that the earlier data
    // stayed.
    EXPECT_NE(config.Get(11), nullptr);
  }
  // Without a progress or loot key the newbie chain has no target and no reward.
  testing::ConfigurePass(config, Quests("", "20;c1;L:10:1\n", "progress;\nother;1\n"));
  EXPECT_EQ(config.Get(2)->Progress, 0);
  EXPECT_FALSE(config.NewbieReward());
  // A pass that succeeds replaces the quests as a whole, so quest 11 is gone.
  EXPECT_EQ(config.Get(11), nullptr);
}

TEST(DailyBonusesConfig, EnabledRewardsByIdAndFailures) {
  const std::string header =
      "id;nameid;descrid;iconid;frameid;framecolor;packid;islocked;ishidden;isenabled\n";
  auto rewards = [&](std::string_view rows) {
    FixtureTables tables;
    tables.Add(tables::DailyBonusesRewardsConfigTable, header + std::string(rows));
    return tables;
  };
  DailyBonusesConfig config;
  EXPECT_EQ(config.GetRewardEntry(1), nullptr);
  testing::ConfigurePass(config,
                         rewards("1;N;D;i;gold;3;9;1;0;1\n2;N;D;i;f;0;9;0;0;0\n2;N;D;i;f;0;9;0;0;1\n"));
  const auto first = config.GetRewardEntry(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FrameID, "gold");
  EXPECT_EQ(first->FrameColor, 3);
  EXPECT_TRUE(first->IsLocked);
  EXPECT_NE(config.GetRewardEntry(2), nullptr) << "the disabled row with the same id is passed over";

  EXPECT_ANY_THROW(testing::ConfigurePass(config, rewards("3;N;D;i;f;0;9;0;0;1\n3;N;D;i;f;0;9;0;0;1\n")));
  EXPECT_NE(config.GetRewardEntry(1), nullptr);
  // A pass without the rewards table fails too.
  EXPECT_ANY_THROW(testing::ConfigurePass(config, FixtureTables()));
}

}  // namespace
}  // namespace orvik::config

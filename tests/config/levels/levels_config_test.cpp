/*
 * Builds a hundred-level table in memory and checks how any level number is answered from it.
 * Levels fold onto the cycle 1 to 100, a row of its own past the cycle borrows its blanks from the
 * folded level, and settings are cut into blocks for the map. A successful pass also fills an
 * obstacle table through an interface, replaced here by a recorder. The last test covers the
 * progress states of running levels and needs no tables.
 */
#include "config/levels/levels_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/abilities/ability_configs.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// Levels 1-7 in setting 1, 8-20 in setting 2, 21-100 in setting 3; level 150 has a row of its own.
std::string LevelRows(std::string_view extra = "") {
  std::string text = "level;nameid;setting;blockid;mobs;bosses;primalmob;chest;ishidden;isenabled\n";
  for (int level = 1; level <= 100; ++level) {
    const int setting = level <= 7 ? 1 : level <= 20 ? 2 : 3;
    // A dash is a name cell that counts as having no name; level 2 carries it for the HasName
    // check.
    const std::string name = level == 2 ? "-" : "LEVEL_" + std::to_string(level);
    // Levels 3 and 4 cover the two ways to have no chest, a blank cell and a 0.
    const std::string chest = level == 3 ? "" : level == 4 ? "0" : "5";
    text += std::to_string(level) + ";" + name + ";" + std::to_string(setting) + ";;" +
            std::to_string(level) + ",7;90;;" + chest + ";" + (level == 50 ? "1" : "0") + ";1\n";
  }
  // Level 150 sets only its setting, boss and primal mob, so its other values have to come from
  // level 50, the only hidden row of the cycle.
  text += "150;;3;;;91;4;;0;1\n";
  text += "160;;;;;;;;0;0\n";
  return text + std::string(extra);
}

FixtureTables Tables(const std::string& levels) {
  FixtureTables tables;
  tables.Add(tables::LevelsConfigTable, levels)
      .Add(tables::LevelPacksConfigTable,
           "id;nameid;descrid;iconid;ishidden;isenabled\n1;PACK_A;;pack_a;0;1\n")
      .Add(tables::LevelsFortsConfigTable, "id;iconid;ishidden;isenabled\n5;fort_bone;0;1\n")
      .Add(tables::LevelsInfoConfigTable,
           "id;nameid;descrid;iconid;level;ishidden;isenabled\n3;INFO;;info;12;0;1\n")
      .Add(tables::LevelsAltarConfigTable,
           "id;level;recyclelevel;ishidden;isenabled\n10;5;1;0;1\n99;6;1;0;0\n4;30;2;0;1\n7;60;3;0;1\n");
  return tables;
}

struct RecordingObstacles final : IObstacleConfig {
  void Clear() override { levels.clear(), mobs.clear(); }
  void AddLevel(int32_t level, const std::vector<int32_t>*, const std::vector<int32_t>*,
                std::vector<int32_t> primal, std::vector<int32_t>) override {
    levels.push_back(level);
    // Reading the first element throws on an empty list, so the configuration has to pass a value
    // for each level, -1 where there is no primal mob.
    primals.push_back(primal.at(0));
  }
  void AddMob(int32_t id, int32_t, Element) override { mobs.push_back(id); }
  std::vector<int32_t> levels, primals, mobs;
};

TEST(LevelsConfig, FoldsLevelsOntoTheHundredLevelCycle) {
  LevelsConfig config;
  testing::ConfigurePass(config, Tables(LevelRows()));
  EXPECT_EQ(config.GetLevelEntry(100), config.GetLevelEntry(100)) << "stored rows are shared";
  // Level 200 has no row, so it gets the data of level 100 under its own number.
  auto two = config.GetLevelEntry(200);
  EXPECT_EQ(two->LevelNumber, 200);
  EXPECT_EQ(two->Name, "LEVEL_100");
  EXPECT_EQ(config.GetLevelEntry(0)->Name, "LEVEL_100");

  // Level 150's own row takes what it leaves empty from level 50, the hidden flag always.
  auto own = config.GetLevelEntry(150);
  EXPECT_EQ(own->SettingIndex, 3);
  // The blank mobs cell takes the list of level 50, while the bosses and the primal mob stay its
  // own.
  EXPECT_EQ(own->MobsIndices, (std::vector<int32_t>{50, 7}));
  EXPECT_EQ(own->BossesIndices, (std::vector<int32_t>{91}));
  EXPECT_EQ(own->PrimalMobIndex, 4);
  EXPECT_EQ(own->ChestIndex, 5);
  // Its own cell says 0, but the hidden flag of level 50 replaces it.
  EXPECT_TRUE(own->IsHidden);
  EXPECT_EQ(own->Name, "LEVEL_50");

  // The fold runs from 1 to 100, not from 0 to 99, so a multiple of 100 stays 100. Level 0 also
  // lands there, while a negative level throws.
  EXPECT_EQ(LevelsConfig::GetModLevel(100), 100);
  EXPECT_EQ(LevelsConfig::GetModLevel(101), 1);
  EXPECT_EQ(LevelsConfig::GetModLevel(250), 50);
  EXPECT_FALSE(config.GetLevelEntry(2)->HasName());
  EXPECT_TRUE(config.GetLevelEntry(1)->HasName());
  EXPECT_FALSE(config.LevelHasChests(3));
  EXPECT_FALSE(config.LevelHasChests(4));
  EXPECT_TRUE(config.LevelHasChests(5));
  EXPECT_EQ(config.GetLevelEntry(1)->PrimalMobIndex, -1);
  EXPECT_EQ(config.GetLevelEntry(1)->BlockID, 0);
  EXPECT_THROW(config.GetLevelEntry(-5), std::out_of_range);
}

TEST(LevelsConfig, SettingRangesAndWorldMapEntries) {
  LevelsConfig config;
  testing::ConfigurePass(config, Tables(LevelRows()));
  // The result is the first level and the length of a block counted from the start of the setting.
  // Setting 2 covers 8 to 20, so blocks of 5 begin at 8, 13 and 18, and the last holds only 3
  // levels.
  EXPECT_EQ(config.GetSettingRange(12, 5), std::make_pair(8, 5));
  EXPECT_EQ(config.GetSettingRange(19, 5), std::make_pair(18, 3));
  // A block size of 0 gives the level itself with length 0 instead of dividing by it.
  EXPECT_EQ(config.GetSettingRange(5, 0), std::make_pair(5, 0));
  EXPECT_EQ(config.GetSettingRange(3, 10), std::make_pair(1, 7));

  EXPECT_EQ(config.GetAltarEntry(10)->Index, 0);
  // The index counts enabled altars only: the disabled 99 stands between 10 and 4 in the table and
  // takes no number.
  EXPECT_EQ(config.GetAltarEntry(4)->Index, 1);
  EXPECT_EQ(config.GetAltarEntry(7)->Index, 2);
  EXPECT_FALSE(config.GetAltarEntry(99));
  EXPECT_EQ(config.GetFortEntry(5)->NormalSprite, "fort_bone");
  EXPECT_EQ(config.GetInfoEntry(3)->Level, 12);
  EXPECT_EQ(config.GetAllLevelPacks().size(), 1u);
  EXPECT_FALSE(config.GetLevelPackEntry(2));
}

TEST(LevelsConfig, FillsTheObstacleTableAndKeepsItOnAFailedPass) {
  MobsConfig mobs;
  FixtureTables mobTables;
  mobTables.Add(tables::MobsConfigTable, "id;armor;weakelement;isenabled\n7;0;1;1\n");
  testing::ConfigurePass(mobs, mobTables);
  RecordingObstacles obstacles;
  LevelsConfig config;
  // The mobs are configured and both pointers set before the pass, because the pass itself fills
  // the obstacle table.
  config.MobsConfig = &mobs;
  config.ObstacleTable = &obstacles;
  testing::ConfigurePass(config, Tables(LevelRows()));
  // The 100 levels of the cycle plus 150; the disabled row 160 is not passed on.
  EXPECT_EQ(obstacles.levels.size(), 101u);
  EXPECT_EQ(obstacles.primals.front(), -1);
  EXPECT_EQ(obstacles.mobs, std::vector<int32_t>{7});

  // Two enabled rows of one level fail the pass; the map and the obstacles stay as they were.
  EXPECT_THROW(testing::ConfigurePass(config, Tables(LevelRows("5;X;1;;1;1;;;0;1\n"))),
               generic::ArgumentError);
  EXPECT_EQ(obstacles.levels.size(), 101u);
  EXPECT_EQ(obstacles.mobs, std::vector<int32_t>{7});
  EXPECT_EQ(config.GetLevelEntry(5)->Name, "LEVEL_5");
  // An empty item in a list is a parse error.
  EXPECT_THROW(testing::ConfigurePass(config, Tables(LevelRows("170;;3;;1,,2;;;;0;1\n"))),
               generic::FormatError);
}

TEST(ClickerLevels, NormalAndBossLevelStates) {
  NormalLevel level(12, 10);
  // 4 + 4 = 8 stays below the target of 10, and the next 2 reach it exactly, which is enough to
  // complete the level.
  for (float kills : {4.0f, 4.0f}) level.UpdateProgress(kills);
  EXPECT_EQ(level.State(), LevelState::InProgress);
  level.UpdateProgress(2);
  EXPECT_EQ(level.State(), LevelState::Completed);
  level.ResetProgress();
  // Resetting clears the count but does not take back a completed level.
  EXPECT_EQ(level.State(), LevelState::Completed);
  EXPECT_EQ(level.Progress(), 0);

  NormalLevel retarget(3, 10);
  retarget.UpdateProgress(6);
  // Lowering the target below the 6 kills already made completes the level at once, without
  // another update.
  retarget.SetTarget(5);
  EXPECT_EQ(retarget.State(), LevelState::Completed);
  EXPECT_EQ(retarget.ToString(), "[NormalLevel] 3:5:6");

  BossLevel boss(5, 30);
  // For a boss level, progress is the time left: using up all 30 fails it.
  boss.UpdateProgress(30);
  EXPECT_EQ(boss.State(), LevelState::Failed);
  boss.ChangeTimer(45);
  // A new timer length does not refill the time; that happens at the next reset.
  EXPECT_EQ(boss.Progress(), 0);
  boss.ResetProgress();
  EXPECT_EQ(boss.Progress(), 45);
  EXPECT_EQ(boss.Target(), 0);
}

}  // namespace
}  // namespace orvik::config

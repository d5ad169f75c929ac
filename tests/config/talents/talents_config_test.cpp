/*
 * Feeds TalentsConfig four linked tables and checks how trees, nodes, talents and upgrade costs
 * are joined. Talents puts a fixed header over each row text, ConfigurePass runs the configuration
 * over the set, and the tests then read the look-ups. Failing passes are run on top of a good one,
 * to show that the earlier trees survive.
 */
#include "config/talents/talents_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using battle_engine::StatType;
using testing::FixtureTables;

// An empty argument still yields a table with a header and no rows, which is not the same as a
// missing table.
FixtureTables Talents(std::string_view trees, std::string_view nodes, std::string_view talents,
                      std::string_view upgrades) {
  FixtureTables tables;
  tables.Add(tables::TalentTreeConfigTable, "id;nodesid\n" + std::string(trees))
      .Add(tables::TalentNodeConfigTable, "id;talentid;neednode;needvalor;upgrade\n" + std::string(nodes))
      .Add(tables::TalentTalentConfigTable,
           "id;nameid;iconid;hp;atk;def;wis;agi;quasy;classid;raceid;commonabilities;addpassive\n" +
               std::string(talents))
      .Add(tables::TalentUpgradeConfigTable, "id;items\n" + std::string(upgrades));
  return tables;
}

TEST(TalentsConfig, LinksNodesToTheirTalentsAndCosts) {
  TalentsConfig config;
  testing::ConfigurePass(config,
                         Talents("1;3, 4,3\n1;3,4, 5,3\n", "3;10;;;\n4;11;3, 5;20;7\n5;99;;;\n",
                                 "10;T;t;;15;0;;;ATK_BONUS:4;;;5, 6;\n11;U;u;;;;;;;;;5,;\n;skip;;;;;;;;;;;\n",
                                 "7;L:30:2,L:31:5\n0;L:30:1\n"));
  EXPECT_EQ(config.GetTree(1)->Nodes, (std::vector<int32_t>{3, 4, 5})) << "the later row, each node once";
  const auto node = config.GetNode(4);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->DependsOn, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(node->Valor, 20);
  ASSERT_TRUE(node->Items);
  EXPECT_EQ(node->Items->size(), 2u);
  EXPECT_EQ(node->Talent->Id, 11);
  EXPECT_TRUE(node->Talent->Abilities.empty()) << "a trailing comma voids the list";

  const auto first = config.GetNode(3);
  EXPECT_EQ(first->Valor, 0);
  EXPECT_EQ(first->UpgradeId, 0);
  ASSERT_TRUE(first->Items) << "a blank upgrade is the cost row 0";
  // The cost comes from the row 0;L:30:1, so the first item has ID 30.
  EXPECT_EQ(first->Items->front().ID, 30);
  const auto& talent = *first->Talent;
  // Only atk 15 becomes a bonus: the blank hp and the 0 in def leave no entry.
  EXPECT_EQ(talent.Bonuses, (std::map<StatType, int32_t>{{StatType::ATK, 15}}));
  EXPECT_EQ(talent.Abilities, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(talent.Quasy.size(), 1u);

  // Talent 99 has no row, yet the node is kept with a null talent; an unknown node id, such as 6,
  // gives a null node.
  EXPECT_EQ(config.GetNode(5)->Talent, nullptr);
  EXPECT_TRUE(config.GetNode(5)->Items);
  EXPECT_EQ(config.GetNode(6), nullptr);
  EXPECT_EQ(config.GetTree(2), nullptr);
}

TEST(TalentsConfig, MalformedCellsAndMissingTablesFailAndKeepThePreviousTrees) {
  TalentsConfig config;
  testing::ConfigurePass(config, Talents("1;3\n", "3;10;;;\n", "", ""));
  EXPECT_FALSE(config.GetNode(3)->Items) << "no cost row 0";
  // Each set spoils one table: a tree id, a talent id, a bonus without its value, an upgrade id.
  for (const auto& broken :
       {Talents("x;3\n", "", "", ""), Talents("", "4;y;;;\n", "", ""),
        Talents("", "", "10;T;t;;;;;;ATK_BONUS;;;;\n", ""), Talents("", "", "", "z;L:30:1\n")}) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, broken));
    EXPECT_TRUE(config.GetTree(1));
  }
  FixtureTables treesOnly;
  treesOnly.Add(tables::TalentTreeConfigTable, "id;nodesid\n");
  try {
    testing::ConfigurePass(config, treesOnly);
    FAIL();
  } catch (const std::runtime_error& error) {
    // The tree table is present, so the error names the node table, the next one that is needed.
    EXPECT_STREQ(error.what(), "[TalentsConfig] orvik::config::TalentNodeConfigTable was not found!");
  }
}

}  // namespace
}  // namespace orvik::config

/*
 * Checks the clan science config from two sides. A configuration pass builds sciences, the trees
 * that group them and the constants, and a repeated id must fail it without touching earlier data.
 * ValidateTable looks at one table by itself and must name the row and column of the bad cell.
 * Tables() serves both, and the order in which it adds its tables matters to the validation test.
 */
#include "config/science/sciences_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/table_validator.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kScienceHeader =
    "id;nameid;descrid;iconid;baseloottype;basecost;soulscost;bottlescost;maxprogress;effecttype;effectvalue;"
    "requires;ishidden;isenabled\n";
constexpr std::string_view kTreeHeader =
    "id;nameid;descrid;iconid;sciencelist;minclanjoinlvl;ishidden;isenabled\n";

// The value and the required list are texts, so a test can pass malformed cells through them.
std::string Science(int id, int progress, int type, std::string_view value, std::string_view required = "0") {
  return std::to_string(id) + ";N;D;i;0;100;2.5;3;" + std::to_string(progress) + ";" + std::to_string(type) +
         ";" + std::string(value) + ";" + std::string(required) + ";0;1\n";
}

// The order sets the index in List(): 0 for sciences, 1 for trees, 2 for constants. The validation
// cases pick their table by it.
FixtureTables Tables(const std::string& sciences, const std::string& trees, std::string_view constants) {
  FixtureTables tables;
  tables.Add(tables::ClanScienceConfigTable, std::string(kScienceHeader) + sciences);
  tables.Add(tables::ClanScienceTreesConfigTable, std::string(kTreeHeader) + trees);
  tables.Add(tables::ConstantsConfigTable, "key;value\n" + std::string(constants));
  return tables;
}

TEST(SciencesConfig, BuildsTreesUnlocksAndPoints) {
  SciencesConfig config;
  testing::ConfigurePass(
      config, Tables(Science(1, 10, 1, "1.5", "5, 7") + Science(2, 20, 1, "2") + Science(7, 5, 2, "3.0"),
                     "1;T;D;i;1,2:3;4;0;1\n3;T;D;i;7;0;0;1\n",
                     "science_refresh_cost;40\nscience_cooldown_reset_base;5\n"));
  // Science 7 has effect type 2 and the value 3.0, which is read as the id of the tree it unlocks.
  EXPECT_EQ(config.GetTreeUnlockScience(3), 7);
  EXPECT_EQ(config.GetTreeUnlockScience(1), 0);
  const auto tree = config.GetTree(1);
  ASSERT_TRUE(tree);
  // A colon parts the levels and a comma the sciences of one level, so "1,2:3" gives {1, 2} and
  // {3}.
  EXPECT_EQ(tree->Levels, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
  EXPECT_EQ(tree->Sciences(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(tree->MinMemberLevel, 4);
  // Sciences 1 and 2 bring 10 and 20 points. Science 3 is listed but has no row, so it adds
  // nothing and does not fail the pass.
  EXPECT_EQ(tree->MaxPoints, 30);
  // FindTree takes a science id, not a tree id: 3 finds tree 1, which lists science 3.
  EXPECT_EQ(config.FindTree(3), tree);
  EXPECT_EQ(config.FindTree(7), config.GetTree(3));
  EXPECT_EQ(config.GetEntry(3), nullptr);
  EXPECT_EQ(config.GetTree(2), nullptr);
  const auto science = config.GetEntry(1);
  ASSERT_TRUE(science);
  EXPECT_EQ(science->RequiredSciences, (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(science->BottlesCost, 3);
  EXPECT_DOUBLE_EQ(science->SoulsCost, 2.5);
  EXPECT_EQ(science->EffectType, ScienceEffectType::DPSMultiplier);
  EXPECT_EQ(config.RefreshCost(), 40);
  EXPECT_EQ(config.CooldownResetPriceBase(), 5);
  // A constant that is absent reads as 0, but the ads flag is true when its key is absent.
  EXPECT_EQ(config.CooldownResetPriceFactor(), 0);
  EXPECT_TRUE(config.ScienceAdsCountsWithOffers());
  std::vector<int32_t> ids;
  for (const auto& [id, entry] : config.ScienceTrees()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));
}

TEST(SciencesConfig, AdsFlagIsTrueOnlyForOne) {
  for (const auto& [value, expected] : {std::pair{"0", false}, std::pair{"2", false}, std::pair{"1", true}}) {
    SciencesConfig config;
    testing::ConfigurePass(config,
                           Tables("", "", std::string("science_ads_counts_with_offers;") + value + "\n"));
    EXPECT_EQ(config.ScienceAdsCountsWithOffers(), expected) << value;
  }
}

TEST(SciencesConfig, DuplicatesFailAndKeepThePreviousData) {
  SciencesConfig config;
  testing::ConfigurePass(config, Tables(Science(1, 10, 1, "1"), "1;T;D;i;1;0;0;1\n", ""));
  // The cases are one science in two trees, one science twice in a tree, and a repeated tree id.
  const char* badTrees[] = {"1;T;D;i;1;0;0;1\n2;T;D;i;1;0;0;1\n", "1;T;D;i;2,2;0;0;1\n",
                            "1;T;D;i;1;0;0;1\n1;T;D;i;2;0;0;1\n"};
  for (const char* trees : badTrees) {
    EXPECT_ANY_THROW(
        testing::ConfigurePass(config, Tables(Science(1, 10, 1, "1") + Science(2, 5, 1, "1"), trees, "")))
        << trees;
    EXPECT_TRUE(config.GetTree(1));
    EXPECT_FALSE(config.GetEntry(2));
  }
  EXPECT_ANY_THROW(
      testing::ConfigurePass(config, Tables(Science(1, 10, 1, "1") + Science(1, 5, 1, "1"), "", "")));
}

TEST(SciencesConfig, ValidationNamesTheFailingCell) {
  struct Case {
    std::string sciences;
    std::string trees;
    int table;
    int row;
    int column;
  };
  // Rows and columns count from 0 without the header. Column 11 is the required list, where an
  // empty cell or an empty item fails, 9 the effect type and 4 the science list of a tree. A
  // repeated science is reported at its second row, in column 0.
  const Case cases[] = {
      {Science(1, 1, 1, "1", ""), "", 0, 0, 11}, {Science(1, 1, 1, "1", "1,,2"), "", 0, 0, 11},
      {Science(1, 1, 22, "1"), "", 0, 0, 9},     {Science(1, 1, 1, "1") + Science(1, 1, 1, "1"), "", 0, 1, 0},
      {"", "1;T;D;i;1,2:;0;0;1\n", 1, 0, 4},     {"", "1;T;D;i;1::2;0;0;1\n", 1, 0, 4},
  };
  for (const Case& c : cases) {
    FixtureTables tables = Tables(c.sciences, c.trees, "");
    try {
      ValidateTable(*tables.List()[static_cast<size_t>(c.table)]);
      ADD_FAILURE() << c.sciences << c.trees;
    } catch (const ConfigValidationException& error) {
      EXPECT_EQ(error.Row(), c.row) << c.sciences << c.trees;
      EXPECT_EQ(error.Column(), c.column) << c.sciences << c.trees;
    }
  }
  // The repeated tree id passes here, although a configuration pass refuses it.
  FixtureTables valid = Tables(Science(1, 1, 1, "1", "5, 7"), "1;T;D;i;1,2:3;0;0;1\n1;T;D;i;4;0;0;1\n", "");
  EXPECT_NO_THROW(ValidateTable(*valid.List()[0]));
  EXPECT_NO_THROW(ValidateTable(*valid.List()[1]));
  // The effect columns are swapped and there are no rows, so the header order alone makes it
  // throw.
  FixtureTables reordered;
  reordered.Add(
      tables::ClanScienceConfigTable,
      "id;nameid;descrid;iconid;baseloottype;basecost;soulscost;bottlescost;maxprogress;effectvalue;"
      "effecttype;requires;ishidden;isenabled\n");
  EXPECT_THROW(ValidateTable(*reordered.List()[0]), ConfigValidationException);
}

}  // namespace
}  // namespace orvik::config

/*
 * Loads an artifact catalogue with its cost and predefined-offer tables and checks the lookups,
 * then runs broken catalogue rows through the validator to see which cell gets the blame. Row()
 * builds one catalogue line from the cells that matter to a test, and Tables() joins such lines
 * with fixed cost and offer tables. The catalogue is added first, which is why the validator tests
 * take index 0.
 */
#include "config/artifacts/artifacts_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/table_validator.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kHeader =
    "id;nameid;descrid;iconid;backgroundid;currency;basecost;costpower;maxlevel;effecttype;effectvalue;"
    "lootid;"
    "ishidden;isenabled\n";

// The cells not passed in are fixed: currency 3, base cost 1000, cost power 1.5 and not hidden.
std::string Row(std::string_view id, std::string_view maxLevel, std::string_view type, std::string_view value,
                std::string_view lootId, std::string_view enabled = "1") {
  return std::string(id) + ";ART_N;ART_D;art_icon;art_bg;3;1000;1.5;" + std::string(maxLevel) + ";" +
         std::string(type) + ";" + std::string(value) + ";" + std::string(lootId) + ";0;" +
         std::string(enabled) + "\n";
}

FixtureTables Tables(const std::string& artifacts) {
  FixtureTables tables;
  // The cost rows are out of order (2, 0, 1) on purpose for the lookups: quantity 1 must give 200,
  // the price on its own row, and not the one on the second row.
  tables.Add(tables::ArtifactsConfigTable, std::string(kHeader) + artifacts)
      .Add(tables::ArtifactCostsConfigTable,
           "quantity;rerollcost;nextartifactcost\n2;30;300\n0;10;100\n1;20;200\n")
      .Add(tables::ArtifactsPredefinedConfigTable,
           "id1;id2;id3;heartsid\n11;12;13;5\n14;15;16;0\n17;18;19;0\n");
  return tables;
}

TEST(ArtifactsConfig, CatalogueCostsAndOffers) {
  ArtifactsConfig config;
  // The effect cell is read according to the effect type: type 28 takes "2:1.5" as an element and
  // a value, type 9 takes "9:30" as an ability type and a value, and type 8 takes a plain number.
  // Max levels 0 and -4 both mean unlimited.
  testing::ConfigurePass(
      config, Tables(Row("1", "0", "28", "2:1.5", "3001") + Row("2", "25", "9", "9:30", "3002", "0") +
                     Row("3", "-4", "8", "2.5", "3003")));
  auto conversion = config.GetArtifactEntry(1);
  ASSERT_TRUE(conversion);
  EXPECT_EQ(conversion->MaxLevel, ArtifactEntry::UnlimitedLevel);
  EXPECT_EQ(conversion->Element, Element::Fire);
  EXPECT_EQ(conversion->EffectValue, 1.5);
  auto duration = config.GetArtifactEntry(2);
  ASSERT_TRUE(duration) << "disabled artifacts are kept";
  EXPECT_EQ(duration->AbilityType, AbilityType::CooldownReduction);
  EXPECT_EQ(duration->EffectValue, 30);
  EXPECT_EQ(config.GetArtifactEntry(3)->MaxLevel, ArtifactEntry::UnlimitedLevel);
  EXPECT_EQ(config.FindArtifactEntryByLootID(3003)->ID, 3);
  // 1 is the id of an artifact but not the loot id of one, so the two lookups must not be mixed
  // up.
  EXPECT_FALSE(config.FindArtifactEntryByLootID(1));
  EXPECT_EQ(config.GetAllArtifacts().size(), 3u);
  EXPECT_FALSE(config.IsArtifactHidden(99));

  EXPECT_EQ(config.GetCostEntry(1)->NextArtifactCost, 200);
  // A quantity past the table's end gets the row with the largest quantity, here 2; a negative one
  // gets nothing.
  EXPECT_EQ(config.GetCostEntry(7)->ArtifactQuantity, 2);
  EXPECT_FALSE(config.GetCostEntry(-1));
  // Offers are found by their row position from zero, and the hearts id follows the three artifact
  // ids as the fourth element.
  EXPECT_EQ(config.GetPredefinedEntry(0)->ID, (std::vector<int32_t>{11, 12, 13, 5}));
  EXPECT_EQ(config.GetPredefinedEntry(2)->ID[0], 17);
  EXPECT_FALSE(config.GetPredefinedEntry(3));
  EXPECT_EQ(ArtifactEntry::Mock().LootID, 50);

  try {
    FixtureTables missing;
    testing::ConfigurePass(config, missing);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Can't find artifacts table!");
  }
  // The failed pass must leave the three artifacts loaded before it in place.
  EXPECT_EQ(config.GetAllArtifacts().size(), 3u);
}

TEST(ArtifactsConfigTable, RefusesWhatTheEntryCannotRead) {
  // Row and column count from zero. An empty message stands for an error that carries no short
  // message, as the check below turns an absent one into "".
  struct Case {
    std::string rows;
    int row, column;
    const char* message;
  } cases[] = {
      {Row("1", "1", "28", "1:1.5", "3001"), 0, 10,
       "[Artifacts] Can't convert Neutral DPS to Neutral DPS! Use other element!"},
      {Row("1", "1", "9", "9", "3001"), 0, 10, ""},
      {Row("1", "1", "8", "abc", "3001"), 0, 10, ""},
      {Row("1", "1", "8", "1", "3001") + Row("2", "1", "8", "1", "3001"), 1, 11, ""},
      {Row("1", "1", "0", "1", "3001"), 0, 9, "undefined effect type"},
      // A cost past the int range would fail the entry, so the check refuses it.
      {"1;N;D;i;b;3;3000000000;1;1;8;1;3001;0;1\n", 0, 6, ""},
  };
  for (const Case& c : cases) {
    FixtureTables tables = Tables(c.rows);
    try {
      ValidateTable(*tables.List()[0]);
      ADD_FAILURE() << c.rows;
    } catch (const ConfigValidationException& error) {
      EXPECT_EQ(error.Row(), c.row) << c.rows;
      EXPECT_EQ(error.Column(), c.column) << c.rows;
      EXPECT_EQ(error.ShortMessage().value_or(""), c.message) << c.rows;
    }
  }
  FixtureTables valid = Tables(Row("1", "1", "28", "2:1.5", "3001") + Row("2", "1", "9", "9:30", "3002"));
  EXPECT_NO_THROW(ValidateTable(*valid.List()[0]));
  FixtureTables reordered;
  // Effect value and effect type have traded places, and this table's header check refuses that.
  reordered.Add(
      tables::ArtifactsConfigTable,
      "id;nameid;descrid;iconid;backgroundid;currency;basecost;costpower;maxlevel;effectvalue;effecttype;"
      "lootid;ishidden;isenabled\n");
  EXPECT_THROW(ValidateTable(*reordered.List()[0]), ConfigValidationException);
}

}  // namespace
}  // namespace orvik::config

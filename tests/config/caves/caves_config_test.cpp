/*
 * Checks the level arithmetic of single cave entries, then the config's searches by event type and
 * level, then the validation of table rows. The searches rest on the arithmetic: a cave matches at
 * the levels of its own sequence, and the nearest search takes the cave whose next level comes
 * first.
 */
#include "config/caves/caves_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/table_validator.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;
using namespace CavesConfigExtensions;

// Seventeen columns, closed by a line end, so rows can be appended directly.
constexpr std::string_view kHeader =
    "id;type;entertitle;enterdescription;entericon;exittitle;exitdescription;exiticon;startlevel;steplevel;"
    "maxlevel;mob;loot;removehero;removeartifact;ishidden;isenabled\n";

// Fills in just the three level fields and leaves the rest at their defaults.
CaveEntry Cave(int32_t start, int32_t step, int32_t max) {
  CaveEntry cave;
  cave.StartLevel = start, cave.StepLevel = step, cave.MaxLevel = max;
  return cave;
}

TEST(CaveEntry, LevelSequences) {
  const CaveEntry stepped = Cave(10, 25, 100);
  // Start 10 plus steps of 25 gives 10, 35, 60 and 85; the next one, 110, is beyond the maximum of
  // 100.
  EXPECT_EQ(LevelSequence(stepped), (std::vector<int32_t>{10, 35, 60, 85}));
  EXPECT_TRUE(CanBeSpawned(stepped, 60));
  EXPECT_FALSE(CanBeSpawned(stepped, 61));
  EXPECT_FALSE(CanBeSpawned(stepped, 110));
  // TakeLevel gives the first level of the sequence at or above the one asked for, so 36 leads to
  // 60. Past the last level, 85, it gives -1.
  EXPECT_EQ(TakeLevel(stepped, 36), 60);
  EXPECT_EQ(TakeLevel(stepped, 86), -1);
  // The two-level form asks whether a sequence level lies in the range, with the upper end
  // included: 36 to 59 misses 60, 36 to 60 meets it.
  EXPECT_FALSE(CanBeSpawned(stepped, 36, 59));
  EXPECT_TRUE(CanBeSpawned(stepped, 36, 60));

  // A step of 0 means just the two ends, so 65 is no level of 50 to 80; equal ends collapse into
  // one.
  EXPECT_EQ(LevelSequence(Cave(50, 0, 80)), (std::vector<int32_t>{50, 80}));
  EXPECT_FALSE(CanBeSpawned(Cave(50, 0, 80), 65));
  EXPECT_EQ(LevelSequence(Cave(50, 0, 50)), (std::vector<int32_t>{50}));
  // With the start above the maximum the sequence still holds the start and TakeLevel returns it,
  // but CanBeSpawned refuses it.
  const CaveEntry late = Cave(120, 5, 100);
  EXPECT_EQ(LevelSequence(late), (std::vector<int32_t>{120}));
  EXPECT_EQ(TakeLevel(late, 1), 120);
  EXPECT_FALSE(CanBeSpawned(late, 120));
}

TEST(CavesConfig, FindsTheCaveAtOrNextAfterALevel) {
  FixtureTables tables;
  // Caves 1, 2 and 4 are of the gold type, 6. Cave 1 has levels 10, 30 and so on up to 190, cave 2
  // has 15 alone.
  tables.Add(tables::CavesConfigTable, std::string(kHeader) +
                                           "1;6;;;;;;;10;20;200;3;L:0:100;;;0;1\n"
                                           "2;6;;;gold_icon;EXIT;EXIT_D;exit;15;0;15;3;L:0:50;;;0;1\n"
                                           "3;7;;;;;;;1;1;300;4;L:1:5;7;;0;1\n"
                                           "4;6;;;;;;;16;0;16;3;L:0:50;;;0;0\n");
  CavesConfig config;
  testing::ConfigurePass(config, tables);
  EXPECT_EQ(config.FindEntry(WorldMapEventType::Gold, 30)->ID, 1);
  EXPECT_EQ(config.FindEntry(WorldMapEventType::Gold, 15)->ID, 2);
  EXPECT_FALSE(config.FindEntry(WorldMapEventType::Gold, 16)) << "cave 4 is disabled";
  // From 16 the next gold level is cave 1's 30. From 11 it is cave 2's 15, which comes before that
  // 30.
  EXPECT_EQ(config.FindNearestEntry(WorldMapEventType::Gold, 16)->ID, 1);
  EXPECT_EQ(config.FindNearestEntry(WorldMapEventType::Gold, 11)->ID, 2);
  EXPECT_FALSE(config.FindNearestEntry(WorldMapEventType::Gold, 400));
  // The same level finds nothing for Gold, but with Unknown it reaches cave 3, whose type cell
  // differs and whose levels run from 1 to 300.
  EXPECT_EQ(config.FindEntry(WorldMapEventType::Unknown, 16)->ID, 3);
  EXPECT_FALSE(config.GetEntry(4));

  auto first = config.GetEntry(1);
  // A popup exists once one of its cells is filled: cave 1 has none, while cave 2 has an icon
  // alone and gets a popup with an empty title.
  EXPECT_FALSE(first->EnterPopup);
  EXPECT_EQ(first->RemoveHeroID, -1);
  EXPECT_EQ(first->Loot, LootFormat(false, 0, 100, 0));
  auto second = config.GetEntry(2);
  ASSERT_TRUE(second->EnterPopup);
  EXPECT_EQ(second->EnterPopup->Icon, "gold_icon");
  EXPECT_EQ(second->EnterPopup->Title, "");
  EXPECT_EQ(config.GetEntry(3)->RemoveHeroID, 7);

  try {
    testing::ConfigurePass(config, FixtureTables());
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Couldn't find Caves Config Table");
  }
  // The failed pass has left the three enabled caves of the earlier one in place.
  EXPECT_EQ(config.GetAllEntries().size(), 3u);
}

TEST(CavesConfigTable, ChecksLootAndIds) {
  struct Case {
    const char* rows;
    bool passes;
  } cases[] = {
      {"1;6;;;;;;;10;20;200;3;L:0:100;;;0;1\n", true},
      {"1;6;;;;;;;10;20;200;3;5;;;0;1\n", false},
      {"1;6;;;;;;;10;20;200;3;L:0:1,L:1:1;;;0;1\n", false},
      {"1;6;;;;;;;10;20;200;3;L:0:1;;;0;1\n1;6;;;;;;;10;20;200;3;L:0:1;;;0;1\n", false},
      {"1;11;;;;;;;10;20;200;3;L:0:1;;;0;1\n", false},
  };
  for (const Case& c : cases) {
    FixtureTables tables;
    // Loading stays outside the throw check, so the bad rows have to get through Add and be
    // refused by ValidateTable. They hold loot that is a bare number, two loots, a repeated id and
    // a type of 11.
    tables.Add(tables::CavesConfigTable, std::string(kHeader) + c.rows);
    if (c.passes) {
      EXPECT_NO_THROW(ValidateTable(*tables.List()[0])) << c.rows;
    } else {
      EXPECT_THROW(ValidateTable(*tables.List()[0]), ConfigValidationException) << c.rows;
    }
  }
}

}  // namespace
}  // namespace orvik::config

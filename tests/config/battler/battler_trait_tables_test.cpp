/*
 * Checks the battler class, race, rarity and stars tables from semicolon-separated text, the UI
 * config that takes over their look-ups, and the cell parsers of several entries. Most tests let
 * FixtureTables build the tables and cast an item of its list to the concrete type. The validation
 * test instead loads a table by hand and passes it to Failures, which listens to the table's
 * failure event while Validate runs. The column numbers expected there follow from the header that
 * kFlags and Classes put together, so a change to either moves them.
 */
#include "config/battler/battler_trait_tables.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/battler/battler_entries.h"
#include "config/battler/battler_ui_config.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using battle_engine::Race;
using battle_engine::StatType;
using testing::FixtureTables;

// Twelve columns that stand right after id and nameid, so they take columns 2 to 13. The text ends
// without a semicolon, and whoever appends a further column must bring one.
constexpr std::string_view kFlags =
    "israge;isinconspicuous;isstrong;isguildbreaker;isdefender;isdebuffimmune;isbuffimmune;isdevourimmune;"
    "isburnimmune;iscorruptionimmune;isshapeshiftimmune;isdecayimmune";

// Puts mainparam in column 14, behind the flags. The extra columns are glued straight onto it, so
// they must begin with a semicolon, as in ";islazy", and each row must bring its own line end.
std::string Classes(std::string_view extraColumns, std::string_view rows) {
  return "id;nameid;" + std::string(kFlags) + ";mainparam" + std::string(extraColumns) + "\n" +
         std::string(rows);
}

// Listener for the failure event of a table; it keeps the reports in the order they were raised,
// so tests can compare the whole list.
struct Reports {
  std::vector<std::string> lines;
  // Row and column come as the table counts them, from 0 below the header. -1 appears where the
  // report points at no single row or column.
  void On(const ConfigTable*, int row, int column, std::string message) {
    lines.push_back(std::to_string(row) + "," + std::to_string(column) + ":" + message);
  }
};

// The failures a reporting table raised, as "row,column:message"; none when it passes.
std::vector<std::string> Failures(const ConfigTable& table) {
  Reports reports;
  // The listener is a local object, so it has to be taken off again with false before the function
  // returns; otherwise the table would keep a pointer to a dead object.
  table.ValidationFailed.Please(true, &reports, &Reports::On);
  const bool passed = table.Validate();
  table.ValidationFailed.Please(false, &reports, &Reports::On);
  // Ties the two results together: Validate must return false exactly when at least one failure
  // was reported.
  EXPECT_EQ(passed, reports.lines.empty());
  return reports.lines;
}

TEST(BattlerTraitTables, ClassesReadFlagsHuntersAndMainStatsAndMergeForSeveralIds) {
  FixtureTables tables;
  // The part after "ishunter_" may be a race's name or its number: the elf column gives Race::Elf
  // and the 20 column gives Race::Human. Row 10 sets rage and the elf hunter, row 20 sets buff
  // immunity, the human hunter and lazy, and row 30 adds just a name and WIS.
  tables.Add(tables::BattlerHeroClassConfigTable, Classes(";ishunter_elf;ishunter_20;islazy",
                                                          "10;C_WAR;1;0;0;0;0;0;0;0;0;0;0;0;ATK;1;0;0\n"
                                                          "20;C_ASS;0;0;0;0;0;0;1;0;0;0;0;0;AGI,HP;0;1;1\n"
                                                          "30;C_RAN;0;0;0;0;0;0;0;0;0;0;0;0;WIS;0;0;0\n"));
  const auto& classes = static_cast<const BattlerHeroClassConfigTable&>(*tables.List()[0]);
  EXPECT_TRUE(classes.Validate());
  const auto warrior = classes.Get(10);
  ASSERT_NE(warrior, nullptr);
  EXPECT_TRUE(warrior->IsRage);
  EXPECT_EQ(warrior->HuntersFor, (std::set<Race>{Race::Elf}));
  EXPECT_EQ(warrior->Stat, (std::set<StatType>{StatType::ATK}));
  EXPECT_EQ(classes.Get(99), nullptr);

  const std::vector<int32_t> all = {10, 20, 30};
  // Several known ids give a new combined entry: a flag is set if one of the rows sets it, and the
  // sets are united.
  const auto merged = classes.Get(all);
  EXPECT_EQ(merged->NameKey, (std::set<std::string>{"C_ASS", "C_RAN", "C_WAR"}));
  // The flags come from different rows, rage from 10 and the other two from 20, so taking the
  // first or the last row alone would fail here.
  EXPECT_TRUE(merged->IsRage && merged->IsBuffImmune && merged->IsLazy);
  EXPECT_EQ(merged->HuntersFor, (std::set<Race>{Race::Elf, Race::Human}));
  EXPECT_EQ(merged->Stat, (std::set<StatType>{StatType::ATK, StatType::AGI, StatType::HP, StatType::WIS}));
  EXPECT_FALSE(classes.Get(10)->IsBuffImmune) << "merging leaves the stored entries as they were";

  // Id 99 is dropped, which leaves one entry. The check compares pointers, so a merged copy with
  // equal fields would not pass.
  const std::vector<int32_t> withUnknown = {10, 99};
  EXPECT_EQ(classes.Get(withUnknown), warrior) << "one known id gives its entry itself";
  // With no id given, or none of them known, the answer is null and not an empty merged entry.
  EXPECT_EQ(classes.Get(std::vector<int32_t>{}), nullptr);
  EXPECT_EQ(classes.Get(std::vector<int32_t>{98, 99}), nullptr);
}

TEST(BattlerTraitTables, ValidationNamesTheFailingCell) {
  const struct {
    const char* what;
    std::string text;
    // Picks the table type that reads the text. Races use the same flags but have no mainparam
    // column.
    bool isClass;
    // Exact list of expected reports. A repeated id in the second data row is "1,0", and a bad
    // mainparam in the first is "0,14". A missing required column is reported on row 0 with column
    // -1, while a bad header name gives "-1,-1".
    std::vector<std::string> failures;
  } cases[] = {
      {"a valid race without the optional flags",
       "id;nameid;" + std::string(kFlags) + "\n20;R_HUM;0;0;0;0;0;0;0;0;0;0;0;0\n",
       false,
       {}},
      {"a race without a required flag",
       "id;nameid;isinconspicuous\n20;R_HUM;0\n",
       false,
       {"0,-1:Out of table range"}},
      {"a hunter of no race",
       Classes(";ishunter_dragonfly", "10;C;0;0;0;0;0;0;0;0;0;0;0;0;ATK;0\n"),
       true,
       {"-1,-1:Wrong hunter in header!"}},
      {"a flag of 2",
       Classes("", "10;C;0;2;0;0;0;0;0;0;0;0;0;0;ATK\n"),
       true,
       {"0,3:Can't validate as BinaryInt"}},
      {"a repeated name key in another case",
       Classes("",
               "10;C;0;0;0;0;0;0;0;0;0;0;0;0;ATK\n"
               "20;c;0;0;0;0;0;0;0;0;0;0;0;0;ATK\n"),
       true,
       {"1,1:Can't validate as UniqueID"}},
      {"a repeated id",
       Classes("", "10;C;0;0;0;0;0;0;0;0;0;0;0;0;ATK\n10;D;0;0;0;0;0;0;0;0;0;0;0;0;ATK\n"),
       true,
       {"1,0:Can't validate as UniqueInt"}},
      {"a main statistic beyond the base ones",
       Classes("", "10;C;0;0;0;0;0;0;0;0;0;0;0;0;ATK,Crit\n"),
       true,
       {"0,14:Can't validate as MainParam"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded without converting, since a row that does not convert is a load error of its own.
    if (c.isClass) {
      BattlerHeroClassConfigTable table(tables::BattlerHeroClassConfigTable);
      table.LoadData(generic::CsvUtils::LoadTable(c.text, false));
      EXPECT_EQ(Failures(table), c.failures);
    } else {
      BattlerHeroRaceConfigTable table(tables::BattlerHeroRaceConfigTable);
      table.LoadData(generic::CsvUtils::LoadTable(c.text, false));
      EXPECT_EQ(Failures(table), c.failures);
    }
  }
}

// A key without a row takes the multiplier of row 0: rarity 301 gets 1, although 300 has 4. The
// third table has no row 0 to fall back on.
TEST(BattlerTraitTables, MultipliersFallBackToKeyZero) {
  FixtureTables tables;
  tables.Add(tables::BattlerHeroRarityConfigTable, "rarity;mult\n0;1\n300;4\n")
      .Add(tables::BattlerHeroStarsConfigTable, "stars;mult\n0;1\n3;1.75\n")
      .Add(tables::BattlerHeroRarityConfigTable, "rarity;mult\n300;4\n");
  // The list follows the order of the Add calls, and one kind may be added twice, so index 2 is
  // the rarity table without a row 0.
  const auto list = tables.List();
  const auto& rarity = static_cast<const BattlerHeroRarityConfigTable&>(*list[0]);
  const auto& stars = static_cast<const BattlerHeroStarsConfigTable&>(*list[1]);
  EXPECT_EQ(rarity.Get(300)->Multiplier, 4);
  EXPECT_EQ(rarity.Get(301)->Multiplier, 1);
  EXPECT_EQ(stars.Get(3)->Multiplier, 1.75);
  EXPECT_EQ(stars.Get(5)->Multiplier, 1);
  // A table that has rows but neither the key nor 0 throws, unlike one without rows, which answers
  // null.
  EXPECT_ANY_THROW(static_cast<const BattlerHeroRarityConfigTable&>(*list[2]).Get(1));
  // The repeated key 1 already fails inside Add, before the list is asked for.
  EXPECT_ANY_THROW(FixtureTables().Add(tables::BattlerHeroStarsConfigTable, "s;m\n1;1\n1;2\n"));
  // A table without rows answers absent, before loading and after.
  EXPECT_EQ(BattlerHeroRarities().Get(0), nullptr);
  FixtureTables empty;
  empty.Add(tables::BattlerHeroStarsConfigTable, "stars;mult\n");
  EXPECT_EQ(static_cast<const BattlerHeroStarsConfigTable&>(*empty.List()[0]).Get(3), nullptr);
}

TEST(BattlerUIConfig, KeepsTheTablesLookUpsAfterTheTablesAreGone) {
  // Declared outside the block, so that the config outlives the tables it was configured from.
  BattlerUIConfig config;
  {
    FixtureTables tables;
    // The multiplier tables below are headed "r;m" and "s;m" instead of full names and still load,
    // so these two do not depend on their header names.
    tables.Add(tables::BattlerHeroClassConfigTable, Classes("", "10;C_WAR;0;0;0;0;0;0;0;0;0;0;0;0;ATK\n"))
        .Add(tables::BattlerHeroRaceConfigTable,
             "id;nameid;" + std::string(kFlags) + "\n20;R_HUM;0;0;0;0;0;0;0;0;0;0;0;1\n")
        .Add(tables::BattlerHeroRarityConfigTable, "r;m\n0;2\n")
        .Add(tables::BattlerHeroStarsConfigTable, "s;m\n0;1.5\n")
        .Add(tables::LocaleTagsConfigTable, "text;tag\n{p1};BattlerAbilParam1\n");
    testing::ConfigurePass(config, tables);
  }
  EXPECT_EQ(config.ClassesConfig().Get(10)->NameKey, (std::set<std::string>{"C_WAR"}));
  EXPECT_TRUE(config.RacesConfig().Get(20)->IsDecayImmune);
  // Key 7 has no row, so this also shows that the fallback to row 0 survives in the config.
  EXPECT_EQ(config.RarityConfig().Get(7)->Multiplier, 2);
  EXPECT_EQ(config.StarsConfig().Get(7)->Multiplier, 1.5);
  EXPECT_EQ(*config.LocaleTagsConfig().GetLiteralTag(LocaleTag::BattlerAbilParam1), "{p1}");

  // With the rarity table alone the pass must throw, not leave a config that is half filled.
  BattlerUIConfig lacking;
  FixtureTables some;
  some.Add(tables::BattlerHeroRarityConfigTable, "r;m\n0;2\n");
  EXPECT_ANY_THROW(testing::ConfigurePass(lacking, some));
}

TEST(BattlerEntries, CellsConvertAsTheTablesWriteThem) {
  // Equal reward cells share one list for the whole run; an empty one is a list of its own.
  const auto first = BattlerWeekEntry::ParseRewards("3, 4");
  EXPECT_EQ(*first, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(BattlerWeekEntry::ParseRewards("3, 4"), first);
  EXPECT_NE(BattlerWeekEntry::ParseRewards(""), BattlerWeekEntry::ParseRewards(""));
  EXPECT_ANY_THROW(BattlerWeekEntry::ParseRewards("3,4")) << "ids are parted by a comma and a blank";

  // Chest cells are looser about blanks than reward cells, since they are trimmed around each
  // number, but an empty part such as in "5,,6" is an error.
  EXPECT_EQ(BattlerLeagueEntry::ParseChests(" 5 , 6 ,7 "), (std::vector<int32_t>{5, 6, 7}));
  EXPECT_ANY_THROW(BattlerLeagueEntry::ParseChests("5,,6"));
  // Ability cells skip what is not a number: in "1,,2, x" the empty part and the x drop out and 1
  // and 2 remain.
  EXPECT_EQ(BattlerRuneEntry::ParseAbilities("1,,2, x"), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(BattlerRuneEntry::ParseAbilities("  ").empty());

  // Cells are matched to fields through the header, so the order is free and the "unknown" column
  // is ignored. The missing classes column leaves Classes without a value.
  const std::vector<std::string> header = {"type", "effecttype", "id", "unknown"};
  const auto ability = BattlerHeroAbilEntry::Parse({"Reactive", "Nonsense", "4", "x"}, header);
  EXPECT_EQ(ability->Trigger, battle_engine::AbilityTrigger::Reactive);
  // An unknown effect type quietly becomes Empty, whereas an unknown trigger, tried below, throws.
  EXPECT_EQ(ability->EffectType, battle_engine::AbilityType::Empty);
  EXPECT_FALSE(ability->Classes.has_value());
  // Written as try and catch because the message itself is compared, which EXPECT_ANY_THROW cannot
  // do.
  try {
    BattlerHeroAbilEntry::Parse({"Sometimes", "", "4", ""}, header);
    ADD_FAILURE() << "an unknown trigger converts";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "[AbilityTriggers] Invalid card type = Sometimes!");
  }
}

}  // namespace
}  // namespace orvik::config

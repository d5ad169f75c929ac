/*
 * Pins the catalogue of configuration file names: how many tables and files it knows, how names
 * are grouped by file type, and which source paths are accepted as content. The first test reads
 * an instance of ConfigNames, the second its static path check, and neither touches the disk.
 */
#include "config/catalogue/config_names.h"

#include <gtest/gtest.h>

#include <set>

#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

TEST(ConfigNames, CataloguesEveryTableFile) {
  ConfigNames names;
  const auto files = *names.Names(ConfigType::CSV);
  EXPECT_EQ(tables::Catalogue().size(), 122u);
  // There are more files than tables because one table may be fed by several files; the loot table
  // below has ten, joined with '|' in a fixed order.
  EXPECT_EQ(files.size(), 153u);
  // A set drops repeats, so an equal size shows that no file name is listed twice.
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), 153u);
  EXPECT_EQ(files.front(), "levels.levels.csv");
  EXPECT_EQ(*names.Names(ConfigType::JSON), std::vector<std::string>{"worldmapsettings.json"});
  EXPECT_TRUE(names.Names(ConfigType::XML)->empty());
  // An absent list differs from an empty one: XML has a list without names, Localization has no
  // list at all.
  EXPECT_FALSE(names.Names(ConfigType::Localization));
  EXPECT_EQ(
      *names.GetName(tables::LootConfigTable, ConfigType::CSV),
      "looting.item_currency.csv|looting.item_heroes.csv|looting.item_expendables.csv|"
      "looting.item_artifacts.csv|looting.item_loot.csv|looting.item_rewards.csv|looting.item_units.csv|"
      "looting.item_runes.csv|looting.item_clan_boss_guns.csv|looting.item_towers.csv");
  EXPECT_FALSE(names.GetName(tables::LootConfigTable, ConfigType::JSON));
  EXPECT_FALSE(names.GetName(tables::RatingsPlaceRewardsConfigTable, ConfigType::CSV));
}

// The folder prefix is required, letter case and the kind of slash are not significant, and the
// remaining name must be known. A known name at the end does not help once the path climbs out of
// the folder with "..".
TEST(ConfigNames, AcceptsOnlyTheGamesOwnContent) {
  const std::pair<const char*, bool> sources[] = {
      {"gloomdelver/levels.levels.csv", true},
      {"gloomdelver/PVP.Items.CSV", true},
      {"gloomdelver\\heroes.heroes.csv", true},
      {"gloomdelver/localization.en.bin", true},
      {"gloomdelver/worldmapsettings.json", true},
      {"levels.levels.csv", false},
      {"other/levels.levels.csv", false},
      {"gloomdelver/unknown.csv", false},
      {"gloomdelver/layout.xml", false},
      {"gloomdelver/other.json", false},
      {"gloomdelver/noextension", false},
      {"gloomdelver/../../etc/levels.levels.csv", false},
      {"", false},
  };
  for (const auto& [source, valid] : sources) EXPECT_EQ(ConfigNames::IsValidSource(source), valid) << source;
}

}  // namespace
}  // namespace orvik::config

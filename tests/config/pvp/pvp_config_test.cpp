/*
 * Checks the PVP data gathered from six tables in one pass: opponents, flags, country rules,
 * nickname icons, default nicknames and tuning constants. Some tables depend on others: country
 * codes lead to the first flag of their group, and nicknames refer to icons by id. A pass replaces
 * everything when it succeeds; any bad cell, repeat or missing table throws and leaves the
 * previous data readable.
 */
#include "config/pvp/pvp_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// Holds a valid set of rows for the six tables, so a test can change one field and leave the
// others correct. Unlike the other fields, constants includes its own header line.
struct PvpText {
  std::string_view names = "Grimble;north;12\nSkarn;south;40\nGrimble;south;7\n";
  std::string_view flags = "north;FIN , SWE;fi,se\nsouth;ESP,POR;es,pt,se\n";
  std::string_view countries = "FI;south;\nES;;north:3, south\n";
  std::string_view icons = "skull;icon_skull;;0\nmoon;icon_moon;moon_anim\nblank;;;\n";
  std::string_view nicknames = "Delver;en;skull\nDelver;en;skull\nWanderer;;ghost\nRover;de;\n";
  std::string_view constants =
      "key;value\nbase_pvp_probability;0.25\npvp_mob_model_id;totem\nmin_pvp_level;30\n"
      "hp_by_damage_factor_battles_to_win;5\nrandom_pvp_enabled;2\n";
};

FixtureTables Tables(const PvpText& text) {
  FixtureTables tables;
  tables.Add(tables::PVPNamesConfigTable, "name;group;level\n" + std::string(text.names))
      .Add(tables::PVPFlagsConfigTable, "group;flags;countrycodes\n" + std::string(text.flags))
      .Add(tables::PVPCountriesConfigTable, "country;disabled;enabled\n" + std::string(text.countries))
      .Add(tables::NickIconsConfigTable, "id;icon;animatedavatar;hidden\n" + std::string(text.icons))
      .Add(tables::NickNamesConfigTable, "name;language;icon\n" + std::string(text.nicknames))
      .Add(tables::ConstantsConfigTable, text.constants);
  return tables;
}

TEST(PVPConfig, ReadsOpponentsFlagsAndCountryRules) {
  PVPConfig config;
  testing::ConfigurePass(config, Tables({}));
  // A repeated name replaces the earlier one.
  EXPECT_EQ(config.Names().at("Grimble"), (std::pair<std::string, int32_t>{"south", 7}));
  // Spaces around the comma in the flags cell are trimmed.
  EXPECT_EQ(config.Flags().at("north"), (std::vector<std::string>{"FIN", "SWE"}));
  EXPECT_EQ(config.AllFlags(), (std::set<std::string>{"ESP", "FIN", "POR", "SWE"}));
  // "se" is named by both groups: the first group's first flag wins.
  EXPECT_EQ(config.CountryCodesToFlags().at("SE"), "FIN");
  // The second column lists disabled groups and the third enabled ones. A country appears just in
  // the map for which it has entries, so FI and ES never share one here.
  EXPECT_EQ(config.DisabledCountries().at("FI"), (std::vector<std::string>{"south"}));
  EXPECT_FALSE(config.DisabledCountries().contains("ES"));
  // The number after the colon is the group's weight; south has none and gets 1.
  EXPECT_EQ(config.EnabledCountries().at("ES"), (std::map<std::string, int32_t>{{"north", 3}, {"south", 1}}));
  EXPECT_FALSE(config.EnabledCountries().contains("FI"));
}

TEST(PVPConfig, FlagsOfLocalesAndLanguages) {
  PVPConfig config;
  testing::ConfigurePass(config, Tables({}));
  const struct {
    std::string_view locale;
    std::string flag;
  } locales[] = {{"pt-PT", "ESP"}, {"en_SE", "FIN"}, {"en", "WOR"}, {"", "WOR"}, {"en_US", "WOR"}};
  // The region decides, not the language: en_SE finds SE and gives FIN. Codes lead to the first
  // flag of their group, so pt-PT gives ESP although POR is listed too. Without a known region the
  // answer is WOR.
  for (const auto& row : locales) EXPECT_EQ(config.LocaleToFlag(row.locale), row.flag) << row.locale;
  // A language is looked up as if it were a country code, so es matches the code listed for the
  // south group.
  EXPECT_EQ(config.LanguageToFlag("es"), "ESP");
  EXPECT_EQ(config.LanguageToFlag(""), "WOR");
}

TEST(PVPConfig, IconsAndDefaultNicknames) {
  PVPConfig config;
  testing::ConfigurePass(config, Tables({}));
  EXPECT_FALSE(config.NickIcons().at("skull").IsHidden);
  EXPECT_TRUE(config.NickIcons().at("moon").IsHidden) << "a row without its fourth cell is hidden";
  // An empty fourth cell hides the icon just as an absent one does; the 0 of skull is what makes
  // it visible.
  EXPECT_TRUE(config.NickIcons().at("blank").IsHidden);
  EXPECT_EQ(config.GetIcon("moon", false), "icon_moon");
  // Without the flag, the text is matched against icon ids alone, and a sprite name finds nothing.
  EXPECT_EQ(config.GetIcon("icon_skull", false), "");
  EXPECT_EQ(config.GetIcon("icon_skull", true), "icon_skull") << "forced: found by its sprite name";
  EXPECT_EQ(config.GetIcon("nothing", true), "");
  EXPECT_EQ(config.GetIcon("", true), "");
  EXPECT_EQ(config.GetAnimatedAvatar("moon"), "moon_anim");
  EXPECT_EQ(config.GetAnimatedAvatar("ghost"), "");
  // Equal rows collapse, and an unknown icon id becomes empty.
  EXPECT_EQ(config.NickNames(),
            (std::set<NickName>{{"Delver", "en", "skull"}, {"Wanderer", "", ""}, {"Rover", "de", ""}}));
}

TEST(PVPConfig, TuningConstantsDefaultToZero) {
  PVPConfig config;
  testing::ConfigurePass(config, Tables({}));
  EXPECT_FLOAT_EQ(config.EncounterProbability(), 0.25F);
  EXPECT_EQ(config.ObstacleModelID(), "totem");
  EXPECT_EQ(config.MinPVPLevel(), 30);
  EXPECT_FLOAT_EQ(config.HPByDamageFactorBattlesToWin(), 5.0F);
  EXPECT_FALSE(config.RandomPvpEnabled()) << "only 1 switches it on";
  EXPECT_FLOAT_EQ(config.Timer(), 0.0F);
  EXPECT_EQ(config.ArenaBaseSettingID(), 0);

  PvpText on;
  // The other keys are gone from this table, so the model id and the probability must fall back to
  // empty and 0 instead of keeping totem and 0.25.
  on.constants = "key;value\nrandom_pvp_enabled;1\n";
  testing::ConfigurePass(config, Tables(on));
  EXPECT_TRUE(config.RandomPvpEnabled());
  EXPECT_EQ(config.ObstacleModelID(), "");
  EXPECT_FLOAT_EQ(config.EncounterProbability(), 0.0F);
}

TEST(PVPConfig, BadCellsAndRepeatsFailTheRunAndKeepThePreviousData) {
  PVPConfig config;
  testing::ConfigurePass(config, Tables({}));
  // Each variant breaks one rule: a level that is not a number, a repeated flag group, a group
  // named twice in one country's rule, a weight that is not a number, and a constant that is not a
  // number.
  PvpText names, group, rule, weight, constant;
  names.names = "Grimble;north;twelve\n";
  group.flags = "north;FIN;fi\nnorth;SWE;se\n";
  rule.countries = "ES;;north,north:2\n";
  weight.countries = "ES;;north:x\n";
  constant.constants = "key;value\nmin_pvp_level;high\n";
  for (const PvpText& bad : {names, group, rule, weight, constant}) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables(bad)));
    // Checked after each failure, since a pass that had stored some tables before throwing would
    // leave a mixture of old and new data.
    EXPECT_EQ(config.Names().at("Skarn").second, 40);
    EXPECT_EQ(config.LanguageToFlag("fi"), "FIN");
  }
  // A pass that succeeds keeps nothing of the previous one.
  PvpText fewer;
  fewer.names = "Skarn;south;40\n";
  fewer.icons = "skull;icon_skull;;0\n";
  testing::ConfigurePass(config, Tables(fewer));
  EXPECT_FALSE(config.Names().contains("Grimble"));
  EXPECT_FALSE(config.NickIcons().contains("moon"));
}

TEST(PVPConfig, AMissingTableFailsTheRun) {
  PVPConfig config;
  FixtureTables tables;
  // One of the six tables is present, which is not enough for the pass.
  tables.Add(tables::PVPNamesConfigTable, "name;group;level\n");
  EXPECT_ANY_THROW(testing::ConfigurePass(config, tables));
}

}  // namespace
}  // namespace orvik::config

/*
 * Checks three configs that load one table each and look entries up by type or id. Fixture tables
 * are passed through ConfigurePass as CSV text, and the lookups are then compared with the rows.
 * The configs treat rows differently: abilities keep disabled rows and refuse a repeated type,
 * while mobs skip disabled rows. A pass that throws leaves the entries of the previous pass in
 * place, which is why the failure cases run on a config that is already filled.
 */
#include "config/abilities/ability_configs.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/table_validator.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kAbilities =
    "type;nameid;descrid;iconid;duration;cooldown;effectvalue;ishidden;isenabled\n"
    "1;AB_FRENZY;AB_FRENZY_D;frenzy;30;600;10;0;1\n"
    "99;AB_RISE;AB_RISE_D;rise;0;0;0;0;0\n";

TEST(ActiveAbilitiesConfig, ByTypeDisabledIncluded) {
  ActiveAbilitiesConfig config;
  FixtureTables tables;
  tables.Add(tables::AbilitiesConfigTable, kAbilities);
  testing::ConfigurePass(config, tables);
  EXPECT_EQ(config.GetBonus(AbilityType::AutoClicks), 10);
  EXPECT_EQ(config.GetEntry(AbilityType::AutoClicks)->Duration, 30);
  // A type without a row has a bonus of 0, so GetBonus alone cannot tell a missing ability from
  // one with no effect; GetEntry can.
  EXPECT_EQ(config.GetBonus(AbilityType::GoldIncrease), 0);
  EXPECT_FALSE(config.GetEntry(AbilityType::GoldIncrease));
  // Row 99 has isenabled 0 and is still found.
  ASSERT_TRUE(config.GetEntry(AbilityType::Ascension));
  EXPECT_EQ(config.Entries().size(), 2u);

  FixtureTables repeated;
  // The added row repeats type 1. The pass must throw before replacing anything, so both earlier
  // entries remain.
  repeated.Add(tables::AbilitiesConfigTable, std::string(kAbilities) + "1;X;X;x;1;1;1;0;1\n");
  EXPECT_THROW(testing::ConfigurePass(config, repeated), generic::ArgumentError);
  EXPECT_EQ(config.Entries().size(), 2u);
}

// An extra column at the end is accepted, but a required column out of its place fails even
// without rows. The last two cases have a good header and one bad cell each: a type of 10 and an
// ishidden of 2.
TEST(ActiveAbilitiesConfig, TableChecksHeaderOrderAndCells) {
  struct Case {
    std::string text;
    bool passes;
  } cases[] = {
      {std::string(kAbilities), true},
      {"type;nameid;descrid;iconid;duration;cooldown;effectvalue;ishidden;isenabled;note\n1;A;B;c;1;1;1;0;1;"
       "free\n",
       true},
      {"duration;type;nameid;descrid;iconid;cooldown;effectvalue;ishidden;isenabled\n", false},
      {"type;nameid;descrid;iconid;duration;cooldown;effectvalue;ishidden;isenabled\n10;A;B;c;1;1;1;0;1\n",
       false},
      {"type;nameid;descrid;iconid;duration;cooldown;effectvalue;ishidden;isenabled\n1;A;B;c;1;1;1;2;1\n",
       false},
  };
  for (const Case& c : cases) {
    FixtureTables tables;
    tables.Add(tables::AbilitiesConfigTable, c.text);
    if (c.passes) {
      EXPECT_NO_THROW(ValidateTable(*tables.List()[0])) << c.text;
    } else {
      EXPECT_THROW(ValidateTable(*tables.List()[0]), ConfigValidationException) << c.text;
    }
  }
}

TEST(ElementsConfig, ByTypeAndFailsWithoutItsTable) {
  ElementsConfig config;
  FixtureTables tables;
  tables.Add(tables::ElementsConfigTable,
             "id;nameid;convertsclickdamage;convertsdps;conversionratio;ishidden;isenabled\n"
             "2;EL_FIRE;1;0;0.5;0;1\n7;EL_ODD;0;0;1;0;1\n");
  testing::ConfigurePass(config, tables);
  ASSERT_TRUE(config[Element::Fire]);
  EXPECT_TRUE(config[Element::Fire]->ConvertsClickDamage);
  EXPECT_EQ(config[Element::Fire]->ID, 2);
  // Type 7 has no named element here, yet its row is kept and can be reached by casting the
  // number.
  EXPECT_TRUE(config[static_cast<Element>(7)]);
  EXPECT_FALSE(config[Element::Ice]);
  try {
    testing::ConfigurePass(config, FixtureTables());
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Can't find ElementsConfigTable!");
  }
  EXPECT_EQ(config.Elements().size(), 2u);
}

TEST(MobsConfig, EnabledRowsAndTheLaterOneWins) {
  MobsConfig config;
  FixtureTables tables;
  tables.Add(
      tables::MobsConfigTable,
      "id;nameid;modelid;normalbasescale;bossbasescale;levelstep;scalefactor;maxscalefactor;weakelement;"
      "armor;ishidden;isenabled\n"
      "1;MOB_RAT;rat;0.1;1.5;10;0.05;2;1;0;0;0\n"
      "1;MOB_RAT;rat;0.1;1.5;10;0.05;2;1;3;0;1\n"
      "2;MOB_BAT;bat;1;1;10;0;1;2;0;0;0\n");
  testing::ConfigurePass(config, tables);
  ASSERT_TRUE(config.GetEntry(1));
  EXPECT_EQ(config.GetEntry(1)->Armor, 3);
  // The comparison is exact and needs the float literal, since 0.1 as a double is a different
  // value.
  EXPECT_EQ(config.GetEntry(1)->NormalBaseScale, 0.1f);
  EXPECT_FALSE(config.GetEntry(2));
  EXPECT_EQ(config.GetAllEntries().size(), 1u);
}

}  // namespace
}  // namespace orvik::config

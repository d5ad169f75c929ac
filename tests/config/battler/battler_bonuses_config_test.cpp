/*
 * Loads battler bonuses and checks how they are grouped into ladders of tiers, how far a deck
 * climbs a ladder and what a failed load leaves behind. Bonuses() wraps rows in a table and Card()
 * makes a hero card with just an id, classes and races. CheckPossibleGroup() ties the two
 * together: it returns the id of the highest tier reached, or 0, and reports the counts through
 * two output arguments.
 */
#include "config/battler/battler_bonuses_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kHeader =
    "id;group;nameid;descrid;iconid;condition;param1;param2;param3;bonuses;locked;ishidden;isenabled\n";

FixtureTables Bonuses(std::string_view rows) {
  FixtureTables tables;
  tables.Add(tables::BattlerBonusesConfigTable, std::string(kHeader) + std::string(rows));
  return tables;
}

// A card of the given id, classes and races.
std::shared_ptr<const BattlerHeroEntry> Card(int32_t id, std::vector<int32_t> classes,
                                             std::vector<int32_t> races) {
  auto card = std::make_shared<BattlerHeroEntry>(id, 10, "");
  card->Class = std::move(classes);
  card->Race = std::move(races);
  return card;
}

// These ids must match the names used in the condition cells, such as Warrior or Human; otherwise
// the cards count for nothing in the conditions.
constexpr int32_t kWarrior = 10, kRanger = 30, kHuman = 20, kElf = 50, kDwarf = 60;

TEST(BattlerBonusesConfig, LaddersAreSortedAndHoldOnlyEnabledBonuses) {
  BattlerBonusesConfig config;
  // Rows come out of order and in two groups. Group 7 must give 1, 2, 3 without the disabled 5,
  // while the list of groups keeps the order of first appearance, 7 before 4.
  testing::ConfigurePass(config, Bonuses("3;7;N;D;i;race;Human;3;;;0;0;1\n"
                                         "1;7;N;D;i;race;Human;1;;;0;0;1\n"
                                         "9;4;N;D;i;RaceGlobal;Elf;1;;;0;0;1\n"
                                         "2;7;N;D;i;race;Human;2;;;0;1;1\n"
                                         "5;7;N;D;i;race;Human;9;;;0;0;0\n"
                                         "6;4;N;D;i;race_global;Elf;1;;;1;0;1\n"));
  EXPECT_EQ(*config.GetBonusGroup(7), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(config.BonusGroups(), (std::vector<int32_t>{7, 4}));
  EXPECT_EQ(config.GetBonus(5), nullptr);
  EXPECT_EQ(config.GetBonusGroup(99), nullptr);
  // This list keeps the file order 3, 1, 9; bonus 2 is hidden and bonus 6 is locked.
  EXPECT_EQ(config.MainBonuses(), (std::vector<int32_t>{3, 1, 9})) << "neither hidden nor locked";
  EXPECT_EQ(config.GetBonus(6)->Condition->Type(), battle_engine::BonusCondition::RaceGlobal);
}

TEST(BattlerBonusesConfig, TheWalkStopsAtTheFirstTierNotReachedHiddenOrLocked) {
  BattlerBonusesConfig config;
  testing::ConfigurePass(config, Bonuses("1;1;N;D;i;race;Human;3;;;0;0;1\n"
                                         "2;1;N;D;i;race;Human;4;;;1;0;1\n"
                                         "10;2;N;D;i;true;;;;;0;0;1\n"
                                         "20;3;N;D;i;class;Warrior;1;;;0;0;1\n"
                                         "21;3;N;D;i;class;Warrior;2;;;0;1;1\n"
                                         "30;4;N;D;i;alliance;Elf,Dwarf;2;;;0;0;1\n"));
  const std::vector deck{Card(1, {kWarrior}, {kHuman}), Card(2, {kWarrior}, {kHuman})};
  const std::vector addition{Card(3, {kRanger}, {kHuman})};
  // Both start at -1, a value the checks never expect, so an output left unwritten shows up.
  int32_t progress = -1, specs = -1;
  // Tier 1 needs three humans. The deck has two and the additional cards one, which together reach
  // it; the two counts are reported apart, as progress 2 and specs 1.
  EXPECT_EQ(config.CheckPossibleGroup(1, deck, addition, progress, specs), 1);
  EXPECT_EQ(progress, 2);
  EXPECT_EQ(specs, 1);

  const std::unordered_set<int32_t> unlocked{1};
  const std::vector full{Card(1, {kWarrior}, {kHuman}), Card(2, {kWarrior}, {kHuman}),
                         Card(3, {kRanger}, {kHuman})};
  EXPECT_EQ(config.CheckPossibleGroup(1, full, {}, progress, specs), 1) << "locked without its group";
  EXPECT_EQ(progress, 3);
  EXPECT_EQ(specs, 0);
  EXPECT_EQ(config.CheckPossibleGroup(1, full, {}, progress, specs, &unlocked), 1);
  EXPECT_EQ(progress, 3) << "the locked tier needs 4 and is checked once its group is unlocked";

  EXPECT_EQ(config.CheckPossibleGroup(2, full, {}, progress, specs), 0) << "true is never reached";
  EXPECT_EQ(config.CheckPossibleGroup(3, full, {}, progress, specs), 20) << "a hidden tier ends the walk";
  // The deck holds two warriors, yet progress is 1, the number tier 20 asks for.
  EXPECT_EQ(progress, 1);
  // An alliance counts cards of either race: one elf-dwarf in the deck and one dwarf among the
  // additional cards reach the tier that needs 2.
  const std::vector allies{Card(5, {kRanger}, {kElf, kDwarf})};
  const std::vector ally{Card(6, {kRanger}, {kDwarf})};
  EXPECT_EQ(config.CheckPossibleGroup(4, allies, ally, progress, specs), 30);
  EXPECT_EQ(config.CheckPossibleGroup(99, full, {}, progress, specs), 0);
  // An unknown group also resets both outputs, so values of the call before do not linger.
  EXPECT_EQ(progress, 0);
  EXPECT_EQ(specs, 0);
}

TEST(BattlerBonusesConfig, ABadConditionFailsEvenOnADisabledRowAndKeepsThePreviousData) {
  BattlerBonusesConfig config;
  testing::ConfigurePass(config, Bonuses("1;1;N;D;i;race;Human;3;;;0;0;1\n"));
  // In turn: a spelling of the condition that is not accepted, on a disabled row; a parameter that
  // is no number; an unknown class name; and one id used twice.
  for (const char* row :
       {"2;1;N;D;i;RACE_GLOBAL;Elf;1;;;0;0;0\n", "2;1;N;D;i;race;Human;x;;;0;0;1\n",
        "2;1;N;D;i;class;Nobody;1;;;0;0;1\n", "1;1;N;D;i;true;;;;;0;0;1\n1;1;N;D;i;true;;;;;0;0;1\n"}) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Bonuses(row))) << row;
  }
  // Bonus 1 comes from the first pass and has to survive the four failed ones.
  EXPECT_TRUE(config.GetBonus(1));
  EXPECT_THROW(testing::ConfigurePass(config, FixtureTables()), std::runtime_error);
}

}  // namespace
}  // namespace orvik::config

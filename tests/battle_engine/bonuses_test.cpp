/*
 * Covers bonus conditions, the checker that measures them, field cells and the collection
 * comparisons. Conditions::Parse builds a condition from config text, and Checker::Check then
 * weighs a main and an additional list of entries against it. A checker result holds whether the
 * condition is met, the progress from the main list and the progress the additional list
 * contributes. The expected numbers pin how progress is clamped, shared and wrapped.
 */
#include "battle_engine/bonuses.h"

#include <gtest/gtest.h>

#include "battle_engine/collection_extensions.h"
#include "battle_engine/field_pos.h"

namespace orvik::battle_engine {
namespace {

// Names are accepted as the member name or its snake case. All capitals match neither form, so
// "CLASS" is refused.
TEST(ConditionsTest, NamesAndBuilders) {
  EXPECT_EQ(Conditions::Parse("RaceGlobal"), BonusCondition::RaceGlobal);
  EXPECT_EQ(Conditions::Parse("race_global"), BonusCondition::RaceGlobal);
  EXPECT_EQ(Conditions::Parse("class"), BonusCondition::Class);
  try {
    Conditions::Parse("CLASS");
    FAIL();
  } catch (const NotSupportedError& e) {
    EXPECT_STREQ(e.what(), "Can not parse CLASS to bonus condition");
  }
  // The variable starts at a value other than False so that the overwrite done by a failed
  // TryParse is visible.
  BonusCondition res = BonusCondition::Any;
  EXPECT_FALSE(Conditions::TryParse("", res));
  EXPECT_EQ(res, BonusCondition::False);

  // Races may be separated by spaces and counts by commas. The maximum progress is the sum of the
  // counts, 2 + 3 = 5.
  EXPECT_EQ(Conditions::Parse(BonusCondition::Teamster, "Human Elf", "2,3", "")->MaxProgress(), 5);
  try {
    // Two races against one count cannot be paired, so the parse fails instead of assuming a count
    // for Elf.
    Conditions::Parse(BonusCondition::Teamster, "Human, Elf", "2", "");
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Races count and Counts count are not equal for Teamster condition");
  }
  EXPECT_THROW(Conditions::Parse(BonusCondition::All, "1,2", "1", ""), ArgumentError);
  EXPECT_THROW(Conditions::Parse(BonusCondition::Any, "", "1", ""), NullValueError);
  EXPECT_THROW(Conditions::Parse(BonusCondition::Class, "Mage", "x", ""), FormatError);
  EXPECT_THROW(Conditions::Parse(static_cast<BonusCondition>(5), "", "", ""), NotImplementedError);
  // Spaces around a count are ignored, while text that is not a number fails with FormatError, as
  // "x" does above.
  EXPECT_EQ(Conditions::Parse(BonusCondition::Effect, "poison", " 2 ", "")->MaxProgress(), 2);
}

TEST(CheckerTest, SingleCountClamps) {
  ClassCondition three(Klass::Mage, 3);
  MKlass mage(Klass::Mage), warrior(Klass::Warrior);
  auto check = [&](std::vector<MKlass> main, std::vector<MKlass> addition) {
    return Checker::Check(three, main, addition);
  };
  // The main list supplies one mage of the three needed, so the five additional ones are cut to
  // the remaining 2.
  EXPECT_EQ(check({mage, warrior}, {mage, mage, mage, mage, mage}), (Checker::Result{true, 1, 2}));
  // Four mages are clamped to the maximum of 3. Below, one in each list makes 2 of 3, which
  // reports the progress but not success.
  EXPECT_EQ(check({mage, mage, mage, mage}, {}), (Checker::Result{true, 3, 0}));
  EXPECT_EQ(check({mage}, {mage}), (Checker::Result{false, 1, 1}));
  EXPECT_EQ(Checker::Check(TrueCondition{}), Checker::Uncheckable);
  EXPECT_EQ(Checker::Check(FalseCondition{}), Checker::Uncheckable);
  AllianceCondition alliance({Race::Elf, Race::Orc}, 2);
  // An entry counts once if any of its races is in the alliance. The Human and Orc entry gives 1
  // through Orc and the Elf gives 1, reaching 2.
  std::vector<MRace> races{MRace({Race::Human, Race::Orc}), MRace(Race::Elf)};
  EXPECT_EQ(Checker::Check(alliance, races, {}), (Checker::Result{true, 2, 0}));
  const std::vector<Race>* absent = nullptr;
  EXPECT_FALSE(Checker::In(std::vector{Race::Elf}, absent));
}

TEST(CheckerTest, PerEntryMeasures) {
  TeamsterCondition teamster({Race::Human, Race::Elf}, {2, 1});
  // An entry with two races counts towards each of them. Human gets 2 and Elf gets 1, so two
  // entries yield a progress of 3.
  std::vector<MRace> main{MRace({Race::Human, Race::Elf}), MRace(Race::Human)};
  EXPECT_EQ(Checker::Check(teamster, main, {}), (Checker::Result{true, 3, 0}));
  AllCondition all({7, 9}, {1, 2});
  std::vector<int32_t> ids{7, 9}, extra{9};
  // The id 9 is needed twice: one comes from the main list and one from the additional list.
  // Without the latter, 7 is satisfied but 9 stands at 1 of 2 and the check fails.
  EXPECT_EQ(Checker::Check(all, ids, extra), (Checker::Result{true, 2, 1}));
  EXPECT_FALSE(Checker::Check(all, ids, {}).Checked);
  EXPECT_EQ(Checker::Check(AllCondition({}, {}), ids, {}), (Checker::Result{true, 0, 0}));
  // Counts come from config cells; their sum wraps instead of overflowing.
  EXPECT_EQ(AllCondition({1, 2}, {INT32_MAX, 1}).MaxProgress(), INT32_MIN);
}

TEST(FieldPosTest, CellsHashesAndWidths) {
  // The column is the remainder and the row the quotient: 13 in a field 6 wide gives 13 % 6 = 1
  // and 13 / 6 = 2.
  auto cell = ChessUtils::IndexToFieldPos(13, 6);
  EXPECT_EQ(cell, FieldPos(1, 2));
  EXPECT_EQ(ChessUtils::IndexToFieldPos(5, 6), FieldPos(5, 0));
  // The row is narrowed to eight bits, so row 300 becomes 300 - 256 = 44. A width of zero is
  // refused before any division.
  EXPECT_EQ(ChessUtils::IndexToFieldPos(300, 1), FieldPos(0, 44));
  EXPECT_THROW(ChessUtils::IndexToFieldPos(3, 0), ArgumentError);
  EXPECT_EQ(FieldPos(3, 1).ToString(), "3:1");
  // Swapping the coordinates must change the hash. The values equal 397 times the column plus the
  // row: 397 + 2 and 794 + 1.
  EXPECT_EQ(FieldPos(1, 2).GetHashCode(), 399);
  EXPECT_EQ(FieldPos(2, 1).GetHashCode(), 795);
  EXPECT_TRUE(FieldPos(1, 2) != FieldPos(2, 1));
}

TEST(CollectionExtensionsTest, NullListsAndUnorderedMaps) {
  // An absent list equals only another absent list, not an empty one, and element order matters
  // for lists. The maps below compare by their pairs, whatever the insertion order.
  std::optional<std::vector<int>> none, empty = std::vector<int>{}, ab = std::vector{1, 2},
                                        ba = std::vector{2, 1};
  EXPECT_TRUE(CollectionExtensions::EqualsTo(none, none));
  EXPECT_FALSE(CollectionExtensions::EqualsTo(none, empty));
  EXPECT_FALSE(CollectionExtensions::EqualsTo(ab, ba));
  generic::OrderedMap<int, int> m1{{1, 10}, {2, 20}}, m2{{2, 20}, {1, 10}}, m3{{1, 10}, {2, 20}, {3, 30}};
  EXPECT_TRUE(CollectionExtensions::EqualsTo(&m1, &m2));
  EXPECT_FALSE(CollectionExtensions::EqualsTo(&m1, &m3));
}

}  // namespace
}  // namespace orvik::battle_engine

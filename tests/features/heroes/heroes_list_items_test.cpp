/*
 * Checks how the heroes list is laid out as entries: rows of hidden heroes first, then one entry
 * per ordinary hero, an optional hint and the bottom block. Further tests cover finding a hero's
 * entry, telling a structure change from a mere change of values, and the cycle of the view
 * filter.
 */
#include "features/heroes/heroes_list_items.h"

#include <gtest/gtest.h>

#include "features/heroes/heroes_view_filter.h"

namespace orvik::features::heroes {
namespace {

// Consecutive IDs from first: Ids(4) gives 100 to 103, clear of the small IDs used for ordinary
// heroes.
std::vector<std::int32_t> Ids(int count, int first = 100) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < count; ++i) ids.push_back(first + i);
  return ids;
}

TEST(HeroesListEntries, HiddenHeroesFormRowsByTheirPlaceInTheGroup) {
  ListHeights h;
  struct Case {
    int hidden;
    std::vector<RowAlignment> alignments;
    std::vector<float> heights;
  };
  // A row holds four heroes, so 4, 5 and 9 hidden ones need 1, 2 and 3 rows. The group adds 40 to
  // its height in total: all on a lone row, or 20 each on the top and bottom rows, with none on a
  // middle one.
  const Case cases[] = {
      {4, {RowAlignment::Once}, {h.Row + 40}},
      {5, {RowAlignment::Top, RowAlignment::Bottom}, {h.Row + 20, h.Row + 20}},
      {9, {RowAlignment::Top, RowAlignment::Middle, RowAlignment::Bottom}, {h.Row + 20, h.Row, h.Row + 20}},
  };
  for (const Case& c : cases) {
    ListEntries list = BuildListEntries({1, 2}, Ids(c.hidden), false, h);
    // The three beyond the rows are the two ordinary heroes and the bottom block; no hint was
    // asked for.
    ASSERT_EQ(list.Entries.size(), c.alignments.size() + 3) << c.hidden;
    for (std::size_t i = 0; i < c.alignments.size(); ++i) {
      EXPECT_EQ(list.Entries[i].Type, ElementType::Row);
      EXPECT_EQ(list.Entries[i].DataId, static_cast<std::int32_t>(c.alignments[i]))
          << c.hidden << " row " << i;
      EXPECT_EQ(list.Entries[i].Height, c.heights[i]) << c.hidden << " row " << i;
    }
    EXPECT_EQ(list.HeroesInRows, static_cast<std::size_t>(c.hidden));
    EXPECT_EQ(list.OrdinaryCount(), 2U);
    EXPECT_EQ(list.Entries.back().Type, ElementType::Bottom);
  }
}

TEST(HeroesListEntries, EveryHeroFindsItsEntryAndTheHintStandsBeforeTheBottom) {
  ListEntries list = BuildListEntries({1, 7}, Ids(6), true, {});
  EXPECT_EQ(list.IndexOf(105), 1U);  // the sixth hidden hero is in the second row
  // Six hidden heroes fill entries 0 and 1, so hero 1 is at 2 and hero 7 at 3.
  EXPECT_EQ(list.IndexOf(7), 3U);
  EXPECT_FALSE(list.IndexOf(42));
  ASSERT_EQ(list.Entries.size(), 6U);
  EXPECT_EQ(list.Entries[4].Type, ElementType::Hint);
  EXPECT_EQ(list.Entries[5].Type, ElementType::Bottom);
}

TEST(HeroesListEntries, OnlyACountOrHintChangeIsAStructureChange) {
  ListEntries old = BuildListEntries({1, 2, 3}, Ids(2), false, {});
  // Only counts and the hint flag are passed, so swapping one hero for another cannot register
  // here.
  EXPECT_FALSE(StructureChanged(old, 3, 2, false));
  EXPECT_TRUE(StructureChanged(old, 4, 2, false));
  EXPECT_TRUE(StructureChanged(old, 3, 0, false));
  EXPECT_TRUE(StructureChanged(old, 3, 2, true));
}

TEST(HeroesViewFilter, CyclesAllActiveOnlyUpgradable) {
  using heroes_view_filter::Next;
  EXPECT_EQ(Next(HeroesViewFilter::All), HeroesViewFilter::ActiveOnly);
  EXPECT_EQ(Next(HeroesViewFilter::ActiveOnly), HeroesViewFilter::Upgradable);
  EXPECT_EQ(Next(HeroesViewFilter::Upgradable), HeroesViewFilter::All);
  // A value outside the enum falls back to All instead of getting stuck.
  EXPECT_EQ(Next(static_cast<HeroesViewFilter>(9)), HeroesViewFilter::All);
  EXPECT_EQ(heroes_view_filter::Localize(HeroesViewFilter::Undefined), "");
}

}  // namespace
}  // namespace orvik::features::heroes

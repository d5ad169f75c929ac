/*
 * Checks the rename price: free for counts up to 0, then 250 more per rename until 1000.
 */
#include "model/formulas/name_change.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvik::model::name_change {
namespace {

TEST(NameChangeTest, TheFirstRenameIsFreeAndEachLaterOneCostsAStepMoreUpToTheCap) {
  std::vector<std::int32_t> costs;
  for (int made = -1; made < 7; ++made) costs.push_back(Cost(made));
  EXPECT_EQ(costs, (std::vector<std::int32_t>{0, 0, 250, 500, 750, 1000, 1000, 1000}));
  // The low 32 bits of this count are zero, so narrowing it would make the rename free.
  EXPECT_EQ(Cost(std::int64_t{1} << 40), kCap) << "a count past 32 bits stays at the cap";
}

}  // namespace
}  // namespace orvik::model::name_change

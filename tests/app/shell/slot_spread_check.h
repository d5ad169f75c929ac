// What the play tests hold of a deck editor's slots across the wide screen: they take the height of the
// editor's left part between its title and what stands under them, rather than standing at its top over
// an empty third.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas/rect_transform.h"

namespace orvik::app::testing {

// The slots' frames `slots` stand under the title `title` and over `floor` (back and save, or a party
// standing under them), fill most of the height between the two and stand in its middle.
inline void ExpectTheSlotsSpreadBetween(const platform::Rect& title, const platform::Rect& floor,
                                        const std::vector<platform::Rect>& slots,
                                        const std::string& what = "back and save") {
  ASSERT_FALSE(slots.empty());
  float lowest = slots.front().y, highest = slots.front().Top();
  for (const platform::Rect& slot : slots) {
    lowest = std::min(lowest, slot.y);
    highest = std::max(highest, slot.Top());
  }
  const float above = title.y - highest;
  const float below = lowest - floor.Top();
  const float left = highest - lowest + above + below;
  EXPECT_GT(highest - lowest, left * 0.6F) << "the slots fill the height between the title and " << what
                                           << ": " << highest - lowest << " of " << left;
  EXPECT_GE(above, 0.0F) << "the slots stand under the title";
  EXPECT_GE(below, 0.0F) << "the slots stand over " << what;
  EXPECT_NEAR(above, below, left * 0.1F)
      << "the slots stand in the middle of the height between the title and " << what;
}

}  // namespace orvik::app::testing

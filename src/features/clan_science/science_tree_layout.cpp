/*
 * Turns the order of a level's nodes into columns, and the requirements between sciences into pipe
 * flags. SetPipes subtracts a node's column from that of its parent in the row above, and the
 * signed distance picks the pieces; a requirement beside the node gives only a left or right pipe.
 * Apart from two flags that are assigned, flags are only raised, so a node has to arrive with all
 * of them false.
 */
#include "features/clan_science/science_tree_layout.h"

#include <algorithm>

#include "config/science/science_entries.h"

namespace orvik::features::clan_science {

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::ranges::find(list, id) != list.end();
}

// An id that is not in the list gives the list's size, so Contains has to be asked first.
std::int32_t IndexOf(const std::vector<std::int32_t>& list, std::int32_t id) {
  return static_cast<std::int32_t>(std::ranges::find(list, id) - list.begin());
}

// Both sides are raised whichever side the parent is on, so two parents half a step left and right
// give the same result in either order.
void SetHalfCross(ClanScienceTreeUINodeItemData& node) {
  node.PipeCrossThree = node.PipeHalfLeft = node.PipeHalfRight = true;
  node.PipeHalfTopLeft = node.PipeHalfTopRight = true;
  node.PipeFinishTurnHalfLeft = node.PipeFinishTurnHalfRight = true;
}

}  // namespace

// A node without a science has a maximum of 0, so Completed() is true for it even with no
// progress.
std::int64_t ClanScienceTreeUINodeItemData::MaxProgress() const { return Science ? Science->MaxProgress : 0; }

// One node stands in column 2, two in 1 and 3, three in 0, 2 and 4.
std::int32_t CalculateNodePosition(std::int32_t index, std::int32_t count) {
  switch (count) {
    case 1:
      return 2;
    case 2:
      return index == 0 ? 1 : 3;
    case 3:
      return index * 2;
    default:
      return index == 2 ? 4 : 0;
  }
}

void SetPipes(ClanScienceTreeUINodeItemData& node, const std::vector<std::int32_t>& required,
              const std::vector<std::vector<std::int32_t>>& levels, std::size_t row, std::size_t index,
              const RequiredOf& requiredOf) {
  const std::vector<std::int32_t>& level = levels[row];
  const auto count = static_cast<std::int32_t>(level.size());
  const auto i = static_cast<std::int32_t>(index);
  // Every listed id counts towards the thresholds, even those that are skipped below.
  const auto n = static_cast<std::int32_t>(required.size());
  // Positions beyond either end of the level answer false, so the edge nodes need no checks of
  // their own.
  const auto neighbourRequires = [&](std::int32_t at, std::int32_t d) {
    return at >= 0 && at < count && Contains(requiredOf(level[static_cast<std::size_t>(at)]), d);
  };
  for (std::int32_t d : required) {
    if (d < 1) continue;
    if (row > 0 && Contains(levels[row - 1], d)) {
      const auto& above = levels[row - 1];
      node.PipeTopStart = true;
      // Negative means that the parent is to the left. The first of two parents is in column 1 and
      // a lone node in 2, which gives -1; the last of three is in 4, which gives 2. A distance
      // beyond 2 raises nothing but PipeTopStart.
      const std::int32_t f =
          CalculateNodePosition(IndexOf(above, d), static_cast<std::int32_t>(above.size())) -
          CalculateNodePosition(i, count);
      switch (f) {
        case -2:
          if (n < 2) {
            node.PipeTurnLeft = node.PipeFullLeft = true;
          } else {
            (n == 2 ? node.PipeCrossThreeLeftAndTop : node.PipeCrossFour) = true;
            node.PipeFinishTurnFullLeft = node.PipeFullTopLeft = node.PipeFullLeft = true;
          }
          break;
        case -1:
          if (n >= 2) {
            SetHalfCross(node);
          } else {
            node.PipeTurnLeft = node.PipeHalfLeft = node.PipeHalfTopLeft = true;
            // Siblings share one crossing, drawn by the right one. With a parent in column 2 over
            // nodes in 1 and 3, the right node gets the crossing here, and the left one, in case
            // 1, leaves out its end pieces.
            if (i > 0 && neighbourRequires(i - 1, d))
              node.PipeCrossThreeLeftHalf = true;
            else
              node.PipeFinishTurnHalfLeft = true;
          }
          break;
        case 0:
          node.PipeTop = true;
          if (i == 1 && count >= 3 && neighbourRequires(0, d) && neighbourRequires(2, d))
            node.PipeCrossFour = true;
          else if (i == 1 && neighbourRequires(0, d))
            node.PipeCrossThreeLeftAndTop = true;
          else if (i == 1 && count >= 3 && neighbourRequires(2, d))
            node.PipeCrossThreeRightAndTop = true;
          else if (n <= 1)
            node.PipeTopNoCross = true;
          break;
        case 1:
          if (n >= 2) {
            SetHalfCross(node);
          } else {
            node.PipeTurnRight = node.PipeHalfRight = true;
            // These two are assigned, not only raised: a shared parent's crossing is the right node's.
            const bool end = i == count - 1 || !neighbourRequires(i + 1, d);
            node.PipeHalfTopRight = end;
            node.PipeFinishTurnHalfRight = end;
          }
          break;
        case 2:
          if (n >= 3) {
            node.PipeFinishTurnFullRight = node.PipeFullTopRight = node.PipeFullRight = true;
          } else {
            node.PipeTurnRight = node.PipeFullRight = true;
          }
          break;
        default:
          break;
      }
    }
    // The index is unsigned, so the test for i > 0 has to come before index - 1 is used.
    if (i > 0 && Contains(required, level[index - 1])) node.PipeLeft = true;
    if (i < count - 1 && Contains(required, level[index + 1])) node.PipeRight = true;
  }
}

}  // namespace orvik::features::clan_science

/*
 * Checks the column each node of a science tree level takes and the pipe flags drawn to the nodes
 * it requires. A test describes a tree as levels of ids plus a map of requirements, and `At` hands
 * one node's place and requirements to `SetPipes` through a lookup callback. `Set` then turns the
 * resulting flags into a list of names, so a comparison fails on an extra pipe as well as on a
 * missing one.
 */
#include "features/clan_science/science_tree_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace orvik::features::clan_science {
namespace {

using Levels = std::vector<std::vector<std::int32_t>>;
using Node = ClanScienceTreeUINodeItemData;

// The pipes of every node of a tree whose sciences require what `required` says.
struct Tree {
  // Rows run from the top level down, and `levels[row][index]` is a science id. The number of ids
  // in a row decides the columns they stand in.
  Levels levels;
  // A science without an entry requires nothing, so a test lists only the ones that matter to it.
  std::map<std::int32_t, std::vector<std::int32_t>> required;

  Node At(std::size_t row, std::size_t index) const {
    Node node;
    // The layout asks this for neighbours as well as for the node itself. `find` is used because
    // `At` is const and an absent id must give an empty list.
    const RequiredOf of = [this](std::int32_t id) {
      auto found = required.find(id);
      return found == required.end() ? std::vector<std::int32_t>{} : found->second;
    };
    SetPipes(node, of(levels[row][index]), levels, row, index, of);
    return node;
  }
};

// The flags that are set, by name, so that a test lists exactly what it expects.
std::vector<std::string> Set(const Node& n) {
  // The order of this table is the order of the names returned, and the expected lists must follow
  // it. A flag that has no row here goes unnoticed by the tests.
  const std::pair<const char*, bool> flags[] = {{"Top", n.PipeTop},
                                                {"TopStart", n.PipeTopStart},
                                                {"Left", n.PipeLeft},
                                                {"Right", n.PipeRight},
                                                {"TurnLeft", n.PipeTurnLeft},
                                                {"TurnRight", n.PipeTurnRight},
                                                {"HalfLeft", n.PipeHalfLeft},
                                                {"HalfRight", n.PipeHalfRight},
                                                {"FullLeft", n.PipeFullLeft},
                                                {"FullRight", n.PipeFullRight},
                                                {"FullTopLeft", n.PipeFullTopLeft},
                                                {"FullTopRight", n.PipeFullTopRight},
                                                {"HalfTopLeft", n.PipeHalfTopLeft},
                                                {"HalfTopRight", n.PipeHalfTopRight},
                                                {"FinishTurnHalfLeft", n.PipeFinishTurnHalfLeft},
                                                {"FinishTurnFullLeft", n.PipeFinishTurnFullLeft},
                                                {"FinishTurnFullRight", n.PipeFinishTurnFullRight},
                                                {"FinishTurnHalfRight", n.PipeFinishTurnHalfRight},
                                                {"TopNoCross", n.PipeTopNoCross},
                                                {"CrossThreeLeftHalf", n.PipeCrossThreeLeftHalf},
                                                {"CrossThreeLeftAndTop", n.PipeCrossThreeLeftAndTop},
                                                {"CrossThreeRightAndTop", n.PipeCrossThreeRightAndTop},
                                                {"CrossThree", n.PipeCrossThree},
                                                {"CrossFour", n.PipeCrossFour}};
  std::vector<std::string> names;
  for (const auto& [name, on] : flags)
    if (on) names.emplace_back(name);
  return names;
}

using Names = std::vector<std::string>;

TEST(ScienceTreeLayout, ColumnsByCount) {
  // Entry `c` holds the columns for `c + 1` nodes: one node stands in column 2, a pair in 1 and 3,
  // three in 0, 2 and 4.
  const std::vector<std::vector<std::int32_t>> expected = {{2}, {1, 3}, {0, 2, 4}, {0, 0, 4, 0}};
  for (std::size_t c = 0; c < expected.size(); ++c)
    for (std::size_t i = 0; i < expected[c].size(); ++i)
      EXPECT_EQ(CalculateNodePosition(static_cast<std::int32_t>(i), static_cast<std::int32_t>(c + 1)),
                expected[c][i])
          << c + 1 << " nodes, index " << i;
}

TEST(ScienceTreeLayout, AParentStraightAboveDrawsTheTopPipe) {
  Tree tree{{{1}, {2}}, {{2, {1}}}};
  EXPECT_EQ(Set(tree.At(1, 0)), (Names{"Top", "TopStart", "TopNoCross"}));
  EXPECT_EQ(Set(tree.At(0, 0)), Names{}) << "the first level has nothing above it";
}

TEST(ScienceTreeLayout, ACentreNodeWhoseNeighboursShareItsParentCrossesFourWays) {
  // Node 3 stands in column 2, right under node 1, while 2 and 4 stand in columns 0 and 4.
  Tree tree{{{1}, {2, 3, 4}}, {{2, {1}}, {3, {1}}, {4, {1}}}};
  EXPECT_EQ(Set(tree.At(1, 1)), (Names{"Top", "TopStart", "CrossFour"}));
  // The outer nodes turn up to the parent two columns away.
  EXPECT_EQ(Set(tree.At(1, 0)), (Names{"TopStart", "TurnRight", "FullRight"}));
  EXPECT_EQ(Set(tree.At(1, 2)), (Names{"TopStart", "TurnLeft", "FullLeft"}));
}

TEST(ScienceTreeLayout, TwoParentsTwoColumnsAwayAreNotMirrorImages) {
  // Node 4 stands in column 2 and its parents in columns 0 and 4. The left side carries
  // `FullTopLeft` and `FinishTurnFullLeft` with no right counterpart, so a symmetrical result
  // would fail here.
  Tree tree{{{1, 2, 3}, {4}}, {{4, {1, 3}}}};
  EXPECT_EQ(Set(tree.At(1, 0)), (Names{"TopStart", "TurnRight", "FullLeft", "FullRight", "FullTopLeft",
                                       "FinishTurnFullLeft", "CrossThreeLeftAndTop"}));
}

TEST(ScienceTreeLayout, AParentOneColumnAwayIsAHalfRunAndTheRightNodeDrawsASharedCrossing) {
  // Two parents above a pair: each node of the pair stands one column from the centre.
  Tree tree{{{1}, {2, 3}}, {{2, {1}}, {3, {1}}}};
  // Node 2 is in column 1 and its parent in column 2, hence a half run. `HalfTopRight` and
  // `FinishTurnHalfRight` are absent because node 3 requires the same parent and draws the
  // crossing.
  EXPECT_EQ(Set(tree.At(1, 0)), (Names{"TopStart", "TurnRight", "HalfRight"}))
      << "its right neighbour shares the parent";
  EXPECT_EQ(Set(tree.At(1, 1)),
            (Names{"TopStart", "TurnLeft", "HalfLeft", "HalfTopLeft", "CrossThreeLeftHalf"}));
  // Here node 3 requires nothing, so node 2 has to finish the turn itself.
  Tree alone{{{1}, {2, 3}}, {{2, {1}}}};
  EXPECT_EQ(Set(alone.At(1, 0)),
            (Names{"TopStart", "TurnRight", "HalfRight", "HalfTopRight", "FinishTurnHalfRight"}));
  // With a second requirement a half run takes the whole crossing.
  Tree two{{{1}, {2, 3}}, {{2, {1, 9}}}};
  // Science 9 stands in no level, yet it makes the list two long, and that is enough to set both
  // halves.
  EXPECT_EQ(Set(two.At(1, 0)), (Names{"TopStart", "HalfLeft", "HalfRight", "HalfTopLeft", "HalfTopRight",
                                      "FinishTurnHalfLeft", "FinishTurnHalfRight", "CrossThree"}));
}

TEST(ScienceTreeLayout, NeighboursJoinSidewaysAndIdsBelowOneAreIgnored) {
  // 3 requires its left neighbour 2 and a science further up; 2 lists only 0.
  Tree tree{{{1}, {2, 3}, {4}}, {{2, {0}}, {3, {2, 4}}, {4, {-1, 3}}}};
  // Of the two requirements of 3, science 2 stands beside it and gives `Left`, while 4 stands in
  // row 2 and gives nothing.
  EXPECT_EQ(Set(tree.At(1, 1)), (Names{"Left"})) << "4 is not in the level above";
  EXPECT_EQ(Set(tree.At(1, 0)), Names{}) << "0 is no requirement and draws no side pipe";
  // Node 4 is in column 2 and its parent 3 in column 3. One parent would give a run to the right,
  // but the list {-1, 3} has two entries, so both halves are drawn.
  EXPECT_EQ(Set(tree.At(2, 0)), (Names{"TopStart", "HalfLeft", "HalfRight", "HalfTopLeft", "HalfTopRight",
                                       "FinishTurnHalfLeft", "FinishTurnHalfRight", "CrossThree"}))
      << "the ignored id still counts as a second requirement";
}

}  // namespace
}  // namespace orvik::features::clan_science

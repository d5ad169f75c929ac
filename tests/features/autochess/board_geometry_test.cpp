/*
 * Checks the arithmetic that ties board cells, world positions and battle indexes together,
 * without cards or input. The geometry is a plain value, so most tests build one with the few
 * fields they need and leave the rest at their defaults. The last test needs a scene, because the
 * location derives its offset from a node's position and picks effect nodes by the half a card
 * stands on.
 */
#include <gtest/gtest.h>

#include "features/autochess/scene/board_geometry.h"
#include "features/autochess/scene/chess_location.h"
#include "features/battler/card/battler_card.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"

namespace orvik::features::autochess {
namespace {

TEST(BoardGeometryTest, EveryCellOfBothHalvesIsFoundAgainFromItsPositionInBothOrientations) {
  for (bool landscape : {false, true}) {
    // The offset centres the cells on the origin: five steps of 1.4 halved are 3.5, and seven
    // steps halved are 4.9.
    BoardGeometry geometry{.Width = 6,
                           .Height = 8,
                           .OwnHeight = 4,
                           .PointSize = 1.4F,
                           .SplitSize = 0.3F,
                           .Offset = {-3.5F, -4.9F},
                           .Landscape = landscape};
    for (int column = 0; column < 6; ++column) {
      for (int row = 0; row < 8; ++row) {
        const glm::vec3 p = geometry.GetPosition({column, row});
        EXPECT_FLOAT_EQ(p.y, BoardGeometry::CardHeight);
        // The way back has to undo both the split between the halves and the landscape turn, for
        // each of the 48 cells.
        EXPECT_EQ(geometry.GetPoint(p), (BoardCell{column, row})) << landscape << " " << column << "," << row;
      }
    }
  }
}

TEST(BoardGeometryTest, TheHalvesStandApartByTheSplitAndTheBoardTurnsInLandscape) {
  BoardGeometry portrait{.PointSize = 2, .SplitSize = 0.5F, .Offset = {10, 20}};
  // Column 1 lies at 10 + 1 * 2 = 12. The own half moves back by the split, 20 - 0.5 = 19.5, and
  // the other half moves forward by it, 20 + 4 * 2 + 0.5 = 28.5, so the gap between the halves
  // grows by twice the split.
  EXPECT_EQ(portrait.GetPosition({1, 0}), glm::vec3(12, BoardGeometry::CardHeight, 19.5F));
  EXPECT_EQ(portrait.GetPosition({1, 4}), glm::vec3(12, BoardGeometry::CardHeight, 28.5F));
  BoardGeometry landscape = portrait;
  landscape.Landscape = true;
  // In landscape the rows run along x and the columns along z: 10 + 8 + 0.5 = 18.5 and 20 + 2 =
  // 22. The offset itself is not swapped.
  EXPECT_EQ(landscape.GetPosition({1, 4}), glm::vec3(18.5F, BoardGeometry::CardHeight, 22));
}

TEST(BoardGeometryTest, HalvesRoundToTheEvenCell) {
  // A tie goes to the even neighbour, unlike std::round, which would give 3 for 2.5 and -1 for
  // -0.5.
  EXPECT_EQ(RoundHalfEven(2.5F), 2);
  EXPECT_EQ(RoundHalfEven(3.5F), 4);
  EXPECT_EQ(RoundHalfEven(-0.5F), 0);
  EXPECT_EQ(RoundHalfEven(-1.5F), -2);
  EXPECT_EQ(RoundHalfEven(2.4999F), 2);
  BoardGeometry geometry{.PointSize = 2, .SplitSize = 0};
  // Half a cell to the right of columns 2 and 3.
  EXPECT_EQ(geometry.GetPoint({5, 0, 0}).Column, 2);
  // With cells of 2, x = 7 is 3.5 columns and goes to 4, while x = 5 is 2.5 and goes to 2: neither
  // tie lands on column 3.
  EXPECT_EQ(geometry.GetPoint({7, 0, 0}).Column, 4);
}

// A battle index counts six to a row; its card is the opponent's from the location's first row past
// the own half, whatever that half's height.
TEST(BoardGeometryTest, ABattleIndexIsOnTheOpponentsSideFromTheFirstRowPastTheOwnHalf) {
  struct Case {
    std::int32_t ownHeight, index;
    bool opponent;
  };
  // The row is the index divided by six: 23 / 6 = 3 is still below an own height of 4 and 24 / 6 =
  // 4 is not; with an own height of 3 the border moves to 18.
  for (const Case c : {Case{4, 0, false}, Case{4, 23, false}, Case{4, 24, true}, Case{4, 47, true},
                       Case{3, 17, false}, Case{3, 18, true}}) {
    const BoardGeometry location{.OwnHeight = c.ownHeight};
    EXPECT_EQ(ChessUtilsClient::IsAtOpponentSide(c.index, location), c.opponent)
        << c.ownHeight << " " << c.index;
  }
  EXPECT_EQ(ChessUtilsClient::DefaultFieldSize, battle_engine::FieldPos(6, 8));
}

TEST(BoardGeometryTest, ClampingKeepsThePointOnTheOwnHalf) {
  BoardGeometry geometry{.Width = 6, .OwnHeight = 4};
  EXPECT_TRUE(geometry.IsInside({5, 3}));
  // The limits are the last column and the last own row, so {7, 6} becomes {6 - 1, 4 - 1}. Row 4
  // and column 6 are already outside.
  EXPECT_EQ(geometry.Clamp({7, 6}), (BoardCell{5, 3}));
  EXPECT_EQ(geometry.Clamp({-1, -2}), (BoardCell{0, 0}));
  EXPECT_FALSE(geometry.IsInside({2, 4}));
  EXPECT_FALSE(geometry.IsInside({6, 0}));
}

TEST(BoardGeometryTest, BattleIndexesCountRowsOfSix) {
  EXPECT_EQ(BattleIndexCell(0), (BoardCell{0, 0}));
  // The remainder is the column and the quotient the row: 23 = 3 * 6 + 5.
  EXPECT_EQ(BattleIndexCell(23), (BoardCell{5, 3}));
  EXPECT_EQ(BattleIndexCell(24), (BoardCell{0, 4}));
  EXPECT_EQ(BattleIndexCell(47), (BoardCell{5, 7}));
}

TEST(ChessLocationTest, TheFirstCellLiesHalfTheBoardFromTheBattleRootAndMountsFollowTheCardsHalf) {
  platform::HeadlessHost host;
  platform::Node& root = host.GetWorld().CreateScene("Chess").CreateRoot("Board");
  auto& location = root.AddComponent<ChessLocation>();
  platform::Node& battle = root.AddChild("Battle");
  battle.SetPosition({1, 0, 2});
  location._battleRoot = generic::Ref<platform::Node>(&battle);
  const glm::vec2 portrait = location.GetOffset(false);
  // The root's x and z become the offset's x and y. In portrait 4.2 comes off x and 4.9 off y,
  // giving -3.2 and -2.9; in landscape the two amounts change places.
  EXPECT_NEAR(portrait.x, 1 - 4.2F, 1e-5);
  EXPECT_NEAR(portrait.y, 2 - 4.9F, 1e-5);
  const glm::vec2 landscape = location.GetOffset(true);
  EXPECT_NEAR(landscape.x, 1 - 4.9F, 1e-5);
  EXPECT_NEAR(landscape.y, 2 - 4.2F, 1e-5);

  platform::Node& own = root.AddChild("Own");
  platform::Node& opposite = root.AddChild("Opposite");
  platform::Node& centre = root.AddChild("Centre");
  location._effectMountpointOwn = generic::Ref<platform::Node>(&own);
  location._effectMountpointOpposite = generic::Ref<platform::Node>(&opposite);
  location._effectMountpointCenter = generic::Ref<platform::Node>(&centre);
  auto& card = root.AddChild("Card").AddComponent<battler::BattlerCard>();
  card.Id = 23;  // the last cell of the own half
  // Sides are meant from the card's point of view: index 23 is in row 3, so its own side is the
  // location's own node, while for index 24, in row 4, the two nodes swap.
  EXPECT_EQ(location.GetEffectMountpoint(battler::MountPoint::OwnSide, card), &own);
  EXPECT_EQ(location.GetEffectMountpoint(battler::MountPoint::OppositeSide, card), &opposite);
  card.Id = 24;  // the first of the opponent's
  EXPECT_EQ(location.GetEffectMountpoint(battler::MountPoint::OwnSide, card), &opposite);
  EXPECT_EQ(location.GetEffectMountpoint(battler::MountPoint::OppositeSide, card), &own);
  EXPECT_EQ(location.GetEffectMountpoint(battler::MountPoint::FieldCenter, card), &centre);
  // The root mount point is the location's own node, needing no reference to be set.
  EXPECT_EQ(location.GetEffectMountpoint(battler::MountPoint::Root, card), &root);
}

}  // namespace
}  // namespace orvik::features::autochess

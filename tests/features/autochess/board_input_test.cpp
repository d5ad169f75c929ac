/*
 * Plays pointer gestures on the board fixture and checks which card is taken, where it ends up and
 * what the board reports. A test places cards, moves the pointer, drags or holds, and then reads
 * the board's grid, its reserve and the callbacks that Recorded collects. The grid, the slots and
 * the touched, selected and hovered card hold a card's id plus one, with 0 for none, whereas the
 * move callback passes the plain id. The first four tests run in both orientations, the rest in
 * portrait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "board_fixture.h"
#include "features/battler/card/battler_card.h"

namespace orvik::features::autochess {
namespace {

using model::chess::MoveTarget;
using testing::BoardWorld;

struct Move {
  std::int32_t card;
  MoveTarget target;
  // For a move to the field this is the cell; for a move to the reserve the column carries the
  // slot number, counted from 1, and the row is 0.
  BoardCell at;
  bool operator==(const Move&) const = default;
};

// Hooks the board's two callbacks after the base has built the world, so the lists hold what the
// board reports from then on, in order.
struct Recorded : BoardWorld {
  std::vector<Move> moves;
  std::vector<std::int32_t> hints;
  explicit Recorded(bool landscape = false) : BoardWorld(landscape) {
    board->OnCardPosition = [this](std::int32_t card, MoveTarget target, BoardCell at) {
      moves.push_back({card, target, at});
    };
    board->OnCardHint = [this](std::int32_t card) { hints.push_back(card); };
  }
};

class BoardInputTest : public ::testing::TestWithParam<bool> {};

TEST_P(BoardInputTest, ADraggedFieldCardSwapsWithTheCardOnItsNewCellAndOnlyItsMoveIsReported) {
  Recorded world(GetParam());
  auto& board = *world.board;
  board.AddCardParty({1, 1}, 7, BoardWorld::Card(7));
  board.AddCardParty({3, 2}, 9, BoardWorld::Card(9));
  world.PointAtCell({1, 1});
  world.Drag([&] { world.PointAtCell({3, 2}); });
  ASSERT_EQ(world.moves.size(), 1U);
  EXPECT_EQ(world.moves[0], (Move{7, MoveTarget::Party, {3, 2}}));
  // Card 7 is stored as 8 and card 9 as 10. The card that was swapped away changes its cell too,
  // yet one move was reported, so whoever listens has to work out the swap.
  EXPECT_EQ(board.Points()[3][2], 8);
  EXPECT_EQ(board.Points()[1][1], 10);
  // Letting go ends the touch but keeps the selection.
  EXPECT_EQ(board.TouchCard(), 0);
  EXPECT_EQ(board.SelectedCard(), 8);
  // Both ease onto their cells.
  world.Frame(60);
  const glm::vec3 dropped = board.Geometry().GetPosition({3, 2});
  const glm::vec3 swapped = board.Geometry().GetPosition({1, 1});
  // Compared exactly: within the second of frames the ease has to end on the cell itself, not
  // merely near it.
  EXPECT_EQ(world.HolderPosition(7), dropped);
  EXPECT_EQ(world.HolderPosition(9), swapped);
}

TEST_P(BoardInputTest, AReserveCardDroppedOnAFieldCardTradesPlacesWithIt) {
  Recorded world(GetParam());
  auto& board = *world.board;
  board.AddCardSlot(2, 4, BoardWorld::Card(4));
  board.AddCardParty({0, 0}, 5, BoardWorld::Card(5));
  world.PointAtSlot(2);
  world.Drag([&] { world.PointAtCell({0, 0}); });
  ASSERT_EQ(world.moves.size(), 1U);
  EXPECT_EQ(world.moves[0], (Move{4, MoveTarget::Party, {0, 0}}));
  EXPECT_EQ(board.Points()[0][0], 5);
  // Slot 2 is element 1, and it now holds card 5 as 6.
  EXPECT_EQ(board.SlotCards()[1], 6);
  world.Frame(60);
  EXPECT_EQ(world.HolderPosition(5), world.location->Slots()[1]->Position());
  // The holders change parents with the trade: a card in the reserve hangs under the reserve's
  // root and one on the field under the cards' root.
  EXPECT_EQ(world.board->PlacedCard(5)->Root->Parent(), world.location->ReserveRoot());
  EXPECT_EQ(world.board->PlacedCard(4)->Root->Parent(), world.location->CardsRoot());
}

TEST_P(BoardInputTest, DropsOnTheOpponentHalfOrOffTheBoardGoBackUnreported) {
  Recorded world(GetParam());
  auto& board = *world.board;
  board.AddCardParty({2, 1}, 3, BoardWorld::Card(3));
  board.AddCardSlot(1, 6, BoardWorld::Card(6));
  world.PointAtCell({2, 1});
  // The own half has rows 0 to 3, so row 5 belongs to the opponent.
  world.Drag([&] { world.PointAtCell({2, 5}); });
  world.PointAtSlot(1);
  world.Drag([&] { world.PointAt({18, 0, 18}); });
  EXPECT_TRUE(world.moves.empty());
  EXPECT_EQ(board.Points()[2][1], 4);
  EXPECT_EQ(board.SlotCards()[0], 7);
}

TEST_P(BoardInputTest, DuringABattleOnlyReserveCardsMoveAndTheFieldIsOutOfReach) {
  Recorded world(GetParam());
  auto& board = *world.board;
  world.slotsOnly = true;
  board.AddCardParty({1, 0}, 1, BoardWorld::Card(1));
  board.AddCardSlot(3, 2, BoardWorld::Card(2));
  world.PointAtCell({1, 0});
  // Slot 4 is empty and would be a valid target, so what stops this drag is that field cards
  // cannot be taken during a battle.
  world.Drag([&] { world.PointAtSlot(4); });
  EXPECT_EQ(board.Points()[1][0], 2) << "a field card is not taken";
  world.PointAtSlot(3);
  // An empty cell of the own half, which outside a battle would accept the card.
  world.Drag([&] { world.PointAtCell({2, 2}); });
  EXPECT_TRUE(world.moves.empty());
  EXPECT_EQ(board.SlotCards()[2], 3) << "back to its slot";
  world.PointAtSlot(3);
  world.Drag([&] { world.PointAtSlot(5); });
  ASSERT_EQ(world.moves.size(), 1U);
  // Slot 5 arrives as column 5 of the target and is element 4 of the slots below.
  EXPECT_EQ(world.moves[0], (Move{2, MoveTarget::Reserve, {5, 0}}));
  EXPECT_EQ(board.SlotCards()[2], 0);
  EXPECT_EQ(board.SlotCards()[4], 3);
}

INSTANTIATE_TEST_SUITE_P(Orientations, BoardInputTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

TEST(BoardInputTest, PressingAnEmptyCellOrAFieldCardUnderTheOpenShopSelectsNothing) {
  Recorded world;
  auto& board = *world.board;
  board.AddCardParty({1, 1}, 7, BoardWorld::Card(7));
  board.AddCardSlot(1, 8, BoardWorld::Card(8));
  world.PointAtSlot(1);
  // A press and release without moving selects the card and leaves it where it was.
  world.Drag([] {});
  EXPECT_EQ(board.SelectedCard(), 9);
  world.PointAtCell({4, 3});
  world.pressed = true;
  world.Frame();
  // The selection is cleared while the pointer is still down, not on release, and the last
  // selected card is remembered apart.
  EXPECT_EQ(board.SelectedCard(), 0);
  EXPECT_EQ(board.PrevSelectedCard(), 9);
  world.pressed = false;
  world.Frame();

  world.hud->ToggleShop(true);
  world.PointAtCell({1, 1});
  world.pressed = true;
  // The press is held for three frames, longer than a drag needs to take a card, to show that the
  // open shop keeps the field out of reach.
  world.Frame(3);
  EXPECT_EQ(board.TouchCard(), 0);
  EXPECT_EQ(board.SelectedCard(), 0);
  EXPECT_EQ(board.Points()[1][1], 8);
  EXPECT_TRUE(world.shop->ShopActive());
  world.pressed = false;
  world.Frame();
  // Taking a reserve card closes the shop.
  world.PointAtSlot(1);
  world.pressed = true;
  world.Frame();
  EXPECT_EQ(board.TouchCard(), 9);
  EXPECT_FALSE(world.shop->ShopActive());
}

TEST(BoardInputTest, ADraggedCardFollowsThePointerRaisedAndGrownAndCountsOnTheFieldUntilDropped) {
  Recorded world;
  auto& board = *world.board;
  // Id 0 is the edge case of the stored values: it is kept as 1, so it cannot be mistaken for an
  // empty cell.
  board.AddCardParty({2, 2}, 0, BoardWorld::Card(0));
  EXPECT_EQ(board.CardPointsCount(), 1);
  world.PointAtCell({2, 2});
  world.pressed = true;
  world.Frame();
  EXPECT_EQ(board.TouchCard(), 1);
  EXPECT_EQ(board.Points()[2][2], 0);
  // The cell is emptied as soon as the card is lifted, so a count taken from the grid alone would
  // drop to 0 during the drag.
  EXPECT_EQ(board.CardPointsCount(), 1) << "taken from the field, still counted";
  world.PointAt({3, 0, 3});
  world.Frame(40);
  const glm::vec3 at = world.HolderPosition(0);
  EXPECT_NEAR(at.x, 3, 1e-3);
  EXPECT_NEAR(at.y, 0.59F, 1e-3);
  EXPECT_NEAR(at.z, 3, 1e-3);
  // The growth is on the card's own node, not on the holder whose position is checked above; the
  // thickness, y, stays at 1.
  const glm::vec3 scale = board.PlacedCard(0)->Card->OwnerNode().LocalScale();
  EXPECT_NEAR(scale.x, 1.2F, 1e-3);
  EXPECT_NEAR(scale.y, 1, 1e-3);
}

TEST(BoardInputTest, ANewDragStopsTheEaseWhereItIs) {
  Recorded world;
  auto& board = *world.board;
  board.AddCardSlot(1, 2, BoardWorld::Card(2));
  board.MoveCard(2, MoveTarget::Party, {0, 3}, false);
  world.Frame(5);
  const glm::vec3 midway = world.HolderPosition(2);
  const glm::vec3 cell = board.Geometry().GetPosition({0, 3});
  // Makes sure that the ease is still under way. Had the card already arrived, the rest of the
  // test would prove nothing.
  ASSERT_GT(glm::length(midway * glm::vec3(1, 0, 1) - cell * glm::vec3(1, 0, 1)), 0.2F);
  // Picked up on the way: the drag holds it where the pointer is, and the ease does not pull it on.
  world.PointAt(midway * glm::vec3(1, 0, 1));
  world.pressed = true;
  // A full second is long enough for the old ease to finish if it were still running, and the card
  // must not have moved with it.
  world.Frame(60);
  EXPECT_EQ(board.TouchCard(), 3);
  EXPECT_NEAR(world.HolderPosition(2).x, midway.x, 1e-3);
  EXPECT_NEAR(world.HolderPosition(2).z, midway.z, 1e-3);
}

TEST(BoardInputTest, APointerExactlyOnTheSlotsReachStillCountsAndMissingSlotsKeepTheirNumbers) {
  BoardWorld world;
  const glm::vec3 second = world.location->Slots()[1]->Position();
  // The reach is measured on each axis, not as a distance: (0.5, 0.5) counts, and so does (0.7,
  // 0.7) below, about 0.99 away, while 0.75 along one axis does not.
  EXPECT_EQ(world.board->PointOnSlot(second + glm::vec3(0.5F, 0, -0.5F)), 2);
  EXPECT_EQ(world.board->PointOnSlot(second + glm::vec3(0.75F, 0, 0)), 0);
  // Put a slot exactly on a representable distance from the point.
  world.location->Slots()[2]->SetPosition({4, 0, -9});
  // The limit of 0.7 is inclusive. Slot 6 also stands at x = -4 + 1.6 * 5 = 4, so of two slots in
  // reach the lower number is returned here.
  EXPECT_EQ(world.board->PointOnSlot({4.0F + 0.7F, 0, -9.0F - 0.7F}), 3);
  world.location->_slots[0] = generic::Ref<platform::Node>();
  // An empty reference is skipped, yet the slots after it are not counted anew.
  EXPECT_EQ(world.board->PointOnSlot(second), 2);
}

TEST(BoardInputTest, AHoveredCardsHintIsReportedOnRelease) {
  Recorded world;
  auto& board = *world.board;
  board.AddCardParty({1, 2}, 4, BoardWorld::Card(4));
  world.PointAtCell({1, 2});
  world.Frame(2);
  EXPECT_EQ(board.HoverCard(), 5);
  EXPECT_TRUE(world.board->_hoverRoot->ActiveSelf());
  // The hint is placed beside the card but within its hover area, so moving the pointer onto it
  // does not end the hover that it depends on.
  const glm::vec3 hint = world.HolderPosition(4) * glm::vec3(1, 0, 1) + glm::vec3(0.3F, 0, 0.3F);
  world.hint->SetPosition(hint);
  world.PointAt(hint + glm::vec3(0.1F, 0, 0));
  world.Frame();
  EXPECT_EQ(board.HoverCard(), 5);
  world.pressed = true;
  world.Frame(2);
  EXPECT_TRUE(world.hints.empty());
  EXPECT_EQ(board.TouchCard(), 0) << "a hint press picks nothing up";
  world.pressed = false;
  world.Frame();
  // The hint callback passes the stored value, id 4 plus one, unlike the move callback with its
  // plain id.
  EXPECT_EQ(world.hints, std::vector<std::int32_t>{5});
  // Leaving the hover area drops the hover.
  world.PointAt({-4, 0, 6});
  world.Frame(2);
  EXPECT_EQ(board.HoverCard(), 0);
  EXPECT_FALSE(world.board->_hoverRoot->ActiveSelf());
}

TEST(BoardInputTest, CardsBeyondTheLimitWobbleByTheirIdAndTheClock) {
  BoardWorld world;
  auto& board = *world.board;
  board.AddCardParty({0, 0}, 2, BoardWorld::Card(2));
  board.AddCardParty({1, 0}, 3, BoardWorld::Card(3));
  board._cardsShakeValue = 10;
  board._cardsShakePeriod = 4;
  board.SetShake(2, true);
  // No card has this id; the call has to pass without effect.
  board.SetShake(99, true);
  // The wobble follows the host's real time, which Frame does not advance, so one host frame runs
  // first and the same time is read back for the expected angle.
  world.host.RunFrames(1);
  world.Frame();
  const double t = world.host.Time().realTime;
  // The angle about y in degrees is 10 * cos((t + 0.8 * id) * 4). The id shifts the phase, by 1.6
  // seconds for card 2, so neighbouring cards do not swing together.
  const float expected = 10 * static_cast<float>(std::cos((t + 0.8 * 2) * 4));
  const glm::quat turned = board.PlacedCard(2)->Root->LocalRotation();
  const glm::quat wanted = glm::quat(glm::radians(glm::vec3(0, expected, 0)));
  // A quaternion and its negative are the same turn, so the size of the dot product is compared
  // with 1.
  EXPECT_NEAR(std::fabs(glm::dot(turned, wanted)), 1, 1e-4);
  EXPECT_EQ(board.PlacedCard(3)->Root->LocalRotation(), glm::quat(1, 0, 0, 0));
  board.SetShake(2, false);
  world.Frame();
  // Switching the wobble off returns the card to its unturned state rather than leaving it at its
  // last angle.
  EXPECT_EQ(board.PlacedCard(2)->Root->LocalRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace orvik::features::autochess

/*
 * Drives the board through the BoardWorld fixture and checks two records against each other: the
 * occupancy tables, Points and SlotCards, and where the card holders stand in the world. The first
 * tests place, move, drag and remove round cards; the later ones switch between round and battle
 * and read the separate set of battle cards. Occupancy entries and TouchCard hold the card's id
 * plus one, so card 5 reads as 6 and zero means no card. A test builds its own world, so no board
 * state passes from one to the next.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "features/battler/card/battler_card.h"
#include "platform/world/world_text.h"

namespace orvik::features::autochess {
namespace {

using model::chess::MoveTarget;
using testing::BoardWorld;

// Builds a snapshot of a hero with 50 health. The health is written three times because the
// config's stat, the card data and the snapshot each hold their own value.
model::CardSnapshot Snapshot(std::int32_t config) {
  auto card = std::make_shared<battle_engine::CardConfig>();
  card->SetConfigId(config);
  card->SetCardType(battle_engine::CardType::Hero);
  card->Set(battle_engine::StatType::HP, 50);
  auto data = std::make_shared<model::CardData>();
  data->SetConfig(card);
  data->HpValue = 50;
  model::CardSnapshot snapshot(data);
  snapshot.HpValue = 50;
  return snapshot;
}

TEST(BoardSceneTest, PlacedCardsStandOnTheirCellOrSlotAndShowTheHerosLook) {
  BoardWorld world;
  auto& board = *world.board;
  ChessCardData data = BoardWorld::Card(5, 1203);
  data.Icon = "hero_1203";
  EXPECT_EQ(board.AddCardParty({2, 3}, 5, data), 1);
  // Slots are numbered from one: slot 6 is entry 5 of both SlotCards and the location's Slots.
  EXPECT_EQ(board.AddCardSlot(6, 8, BoardWorld::Card(8)), 2);
  EXPECT_EQ(board.Points()[2][3], 6);
  EXPECT_EQ(board.SlotCards()[5], 9);
  EXPECT_EQ(world.HolderPosition(5), board.Geometry().GetPosition({2, 3}));
  EXPECT_EQ(world.HolderPosition(8), world.location->Slots()[5]->Position());
  const battler::BattlerCard* view = board.PlacedCard(5)->Card.Get();
  EXPECT_EQ(view->BattlerConfigId(), 1203);
  EXPECT_EQ(view->Id, 5);
  EXPECT_TRUE(view->IsShown());
  // The view pointer was taken before the replacement, so reading 1300 through it shows that the
  // card object is kept and only its content changes.
  ASSERT_TRUE(board.ReplaceCard(5, BoardWorld::Card(5, 1300)));
  EXPECT_EQ(view->BattlerConfigId(), 1300);
  EXPECT_FALSE(board.ReplaceCard(77, BoardWorld::Card(77)));
}

TEST(BoardSceneTest, SlotsOutsideTheReserveAndUnknownMovesHoldTheCardNowhere) {
  BoardWorld world;
  auto& board = *world.board;
  // With six slots numbered from one, 0 and 7 are the nearest numbers outside on either side. The
  // cards are still added, but their holders stay at the origin and no slot is marked.
  board.AddCardSlot(0, 1, BoardWorld::Card(1));
  board.AddCardSlot(7, 2, BoardWorld::Card(2));
  EXPECT_EQ(world.HolderPosition(1), glm::vec3(0));
  EXPECT_EQ(world.HolderPosition(2), glm::vec3(0));
  for (std::int32_t slot : board.SlotCards()) EXPECT_EQ(slot, 0);

  board.AddCardParty({1, 1}, 3, BoardWorld::Card(3));
  // Zero is used as a target that is neither Party nor Reserve. The card leaves its old cell but
  // gets no new one.
  board.MoveCard(3, static_cast<MoveTarget>(0), {1, 1}, true);
  EXPECT_EQ(board.Points()[1][1], 0);
  EXPECT_EQ(world.HolderPosition(3), glm::vec3(0));
  // For the reserve, the first coordinate is the slot number, so {4, 0} fills entry 3. The card
  // has no place at this point, which shows that one held nowhere can still be put back.
  board.MoveCard(3, MoveTarget::Reserve, {4, 0}, true);
  EXPECT_EQ(board.SlotCards()[3], 4);
  EXPECT_EQ(world.HolderPosition(3), world.location->Slots()[3]->Position());
  board.MoveCard(99, MoveTarget::Party, {0, 0}, true);
  EXPECT_EQ(board.Points()[0][0], 0);
}

TEST(BoardSceneTest, RemovingACardFreesItsPlaceAndEndsItsDragAndAnUnknownIdChangesNothing) {
  BoardWorld world;
  auto& board = *world.board;
  board.AddCardParty({0, 0}, 1, BoardWorld::Card(1));
  board.AddCardSlot(2, 2, BoardWorld::Card(2));
  EXPECT_FALSE(board.RemoveCard(5));
  EXPECT_EQ(board.PlacedCards().size(), 2U);
  world.PointAtSlot(2);
  world.pressed = true;
  world.Frame(2);
  ASSERT_EQ(board.TouchCard(), 3);
  EXPECT_TRUE(board.RemoveCard(2));
  EXPECT_EQ(board.TouchCard(), 0);
  EXPECT_EQ(board.SelectedCard(), 0);
  EXPECT_EQ(board.PlacedCard(2), nullptr);
  // The pointer is released only after the dragged card is gone, so this frame runs the end of a
  // press with no card left to drop.
  world.pressed = false;
  world.Frame(2);
  board.ClearCards();
  EXPECT_TRUE(board.PlacedCards().empty());
  EXPECT_EQ(board.Points()[0][0], 0);
}

TEST(BoardSceneTest, ABattleHidesTheFieldAndPutsAHalfDraggedFieldCardBackOnItsCell) {
  BoardWorld world;
  auto& board = *world.board;
  board.AddCardParty({3, 1}, 4, BoardWorld::Card(4));
  board.AddCardSlot(1, 6, BoardWorld::Card(6));
  world.PointAtCell({3, 1});
  world.pressed = true;
  world.Frame(3);
  ASSERT_EQ(board.TouchCard(), 5);
  board.PrepareBattle();
  EXPECT_EQ(board.TouchCard(), 0);
  EXPECT_EQ(board.SelectedCard(), 0);
  // The cell still reads 5, that is card 4 plus one: the interrupted drag ends on the cell where
  // it began.
  EXPECT_EQ(board.Points()[3][1], 5);
  EXPECT_EQ(world.HolderPosition(4), board.Geometry().GetPosition({3, 1}));
  EXPECT_EQ(board.PlacedCard(4)->Card->OwnerNode().LocalScale(), glm::vec3(1));
  EXPECT_FALSE(world.location->CardsRoot()->ActiveSelf());
  EXPECT_TRUE(world.location->ReserveRoot()->ActiveSelf());
  // Only the card on the field counts; card 6 in the reserve does not.
  EXPECT_EQ(board.CardPointsCount(), 1);
  board.PrepareRound();
  EXPECT_TRUE(world.location->CardsRoot()->ActiveSelf());
}

TEST(BoardSceneTest, BattleCardsStandByTheirIndexTheOpponentsMirroredAndSplitIntoHalves) {
  BoardWorld world;
  auto& board = *world.board;
  board.PrepareRound();
  EXPECT_FALSE(board.HasCard(24));
  // Battle indexes run along rows six wide: 23 is the last cell of the own half, {5, 3}, and 24
  // the first of the opponent's, {0, 4}.
  battler::BattlerCard* own = board.GetBattlerCard(23);
  battler::BattlerCard* opponent = board.GetBattlerCard(24);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(opponent, nullptr);
  EXPECT_EQ(board.GetBattlerCard(24), opponent) << "made once";
  EXPECT_EQ(opponent->Id, 24);
  EXPECT_FALSE(opponent->IsShown());
  const platform::Node* holder = opponent->OwnerNode().Parent();
  EXPECT_EQ(holder->Parent(), world.location->BattleRoot());
  EXPECT_EQ(holder->LocalScale().x, -1);
  EXPECT_EQ(own->OwnerNode().Parent()->LocalScale().x, 1);
  EXPECT_EQ(holder->Position(), board.Geometry().GetPosition({0, 4}));

  opponent->SetData(Snapshot(900), nullptr, {battler::SnapshotType::Animated, battler::SnapshotType::Target});
  EXPECT_TRUE(board.HasCard(24));
  const auto [ownHalf, opponentHalf] = board.GetBattleCardsSnapshots();
  ASSERT_EQ(ownHalf.size(), 24U);
  ASSERT_EQ(opponentHalf.size(), 24U);
  EXPECT_EQ(opponentHalf[0].Id(), 900);
  // Card 23 was made but given no data, so its place in the own half holds an empty snapshot.
  EXPECT_TRUE(ownHalf[23].IsEmpty());

  board.PrepareBattle();
  EXPECT_FALSE(board.HasCard(24));
  // The playback's list holds a card for every cell, made when it is read.
  ASSERT_EQ(board.BattleCardsList().size(), 48U);
  // Preparing the battle drops the round's battle cards, so index 24 now gives a new object with
  // the same id. The old pointer is only compared here, not read through.
  EXPECT_NE(board.BattleCardsList()[24].Get(), opponent);
  EXPECT_EQ(board.BattleCardsList()[24]->Id, 24);
}

TEST(BoardSceneTest, TheCounterIsWrittenOnTheBoard) {
  BoardWorld world;
  // The text is attached by hand, and this has to happen before SetCounter, which writes to the
  // location's _counter.
  platform::Node& counter = world.location->OwnerNode().AddChild("Counter");
  world.location->_counter = &counter.AddComponent<platform::WorldText>();
  world.board->SetCounter(37);
  EXPECT_EQ(world.location->_counter->Text(), "37");
}

}  // namespace
}  // namespace orvik::features::autochess

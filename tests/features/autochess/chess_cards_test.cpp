/*
 * Checks the card rules that work on a client snapshot: three equal cards merging, a full reserve,
 * moves between field and reserve, and cards over the field limit. The tests build cards with one
 * small helper, put them in through the add functions and read the result back from the same
 * snapshot. The merge test works on plain card lists and compares heroes and stars only.
 */
#include "features/autochess/controller/chess_cards.h"

#include <gtest/gtest.h>

namespace orvik::features::autochess::cards {
namespace {

// Coordinates come in as int and are narrowed to one byte, so a test can pass a loop index; both
// must stay within 0 to 255.
ChessCard Card(std::int16_t id, std::int32_t hero, std::uint8_t stars, int x = 0, int y = 0) {
  ChessCard card;
  card.Id = id;
  card.HeroId = hero;
  card.Stars = stars;
  card.Position = FieldPos(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
  return card;
}

// Sorting makes the comparison independent of the order and ids that merging leaves. Duplicates
// stay, so two unmerged cards give two equal pairs.
std::vector<std::pair<std::int32_t, int>> Heroes(const std::vector<ChessCard>& cards) {
  std::vector<std::pair<std::int32_t, int>> seen;
  for (const ChessCard& card : cards) seen.emplace_back(card.HeroId, card.Stars);
  std::sort(seen.begin(), seen.end());
  return seen;
}

TEST(ChessCards, ThreeEqualCardsMergeAndTheMergesCascade) {
  // Two one-star cards and the bought one make a two-star card.
  EXPECT_EQ(Heroes(GetStackedCards(7, {Card(1, 7, 1), Card(2, 7, 1)}, 3)), (decltype(Heroes({})){{7, 2}}));
  // With two two-star cards owned, that two-star card completes a three-star one.
  EXPECT_EQ(Heroes(GetStackedCards(7, {Card(1, 7, 1), Card(2, 7, 1), Card(3, 7, 2), Card(4, 7, 2)}, 3)),
            (decltype(Heroes({})){{7, 3}}));
  // Other heroes and the top star level stay: nothing merges past the highest star entry.
  EXPECT_EQ(Heroes(GetStackedCards(7, {Card(1, 7, 1), Card(2, 7, 1), Card(3, 8, 1), Card(4, 8, 1)}, 1)),
            (decltype(Heroes({})){{7, 2}, {8, 1}, {8, 1}}));
  // One owned card and the bought one make two, short of the three a merge needs, so both stay.
  EXPECT_EQ(Heroes(GetStackedCards(7, {Card(1, 7, 1)}, 3)), (decltype(Heroes({})){{7, 1}, {7, 1}}));
}

TEST(ChessCards, AFullReserveTakesACardOnlyWhenItMerges) {
  ClientSnapshot client;
  EXPECT_FALSE(CanAddCard(nullptr, 7, 1));
  EXPECT_TRUE(CanAddCard(&client, 7, 1)) << "no card record yet";
  // Heroes 100 to 105 fill the reserve and none matches hero 7, so only the field cards added
  // later can make a merge possible.
  for (std::int16_t i = 0; i < 6; ++i) AddCardSlot(client, Card(i, 100 + i, 1, i + 1));
  EXPECT_FALSE(CanAddCard(&client, 7, 1));
  AddCardParty(client, Card(10, 7, 1));
  EXPECT_FALSE(CanAddCard(&client, 7, 1)) << "one equal card is not enough";
  AddCardParty(client, Card(11, 7, 1));
  EXPECT_TRUE(CanAddCard(&client, 7, 1));
  EXPECT_FALSE(CanAddCard(&client, 7, 2)) << "the stars must match";
  EXPECT_EQ(GetCardStack(client, 7, 0), 2);
}

TEST(ChessCards, MovesGoBetweenFieldAndReserveOrStayInTheirArea) {
  ClientSnapshot client;
  AddCardSlot(client, Card(1, 7, 1, 1));
  AddCardParty(client, Card(2, 8, 1, 2, 2));
  EXPECT_TRUE(MoveCard(client, {1, MoveTarget::Party, {3, 1}}));
  ASSERT_EQ(client.FieldCards()->size(), 2u);
  EXPECT_TRUE(client.ReserveCards()->empty());
  EXPECT_EQ(GetCard(client, 1)->Position, (FieldPos{3, 1}));
  // A card already on the field moves within it.
  EXPECT_TRUE(MoveCard(client, {2, MoveTarget::Party, {0, 0}}));
  EXPECT_EQ(GetCard(client, 2)->Position, (FieldPos{0, 0}));
  EXPECT_EQ(client.FieldCards()->size(), 2u);
  EXPECT_FALSE(MoveCard(client, {9, MoveTarget::Reserve, {1, 0}}));
  EXPECT_TRUE(RemoveCard(client, 2));
  EXPECT_FALSE(RemoveCard(client, 2));
}

TEST(ChessCards, CardsPastTheFieldLimitShakeInArrayOrder) {
  ClientSnapshot client;
  client.ExpInfo.FieldLimit = 2;
  for (std::int16_t i = 0; i < 4; ++i) AddCardParty(client, Card(i, 7, 1, i));
  // With a limit of 2, the cards at indexes 0 and 1 stay still and those at 2 and 3 shake.
  EXPECT_EQ(ShakingFieldCards(client), (std::vector<bool>{false, false, true, true}));
  ChessCard raised = Card(3, 7, 1, 3);
  raised.Rarity = 2;
  EXPECT_EQ(ReplaceCard(client, raised), std::optional<std::int16_t>(0));
  EXPECT_EQ(GetCard(client, 3)->Rarity, 2);
}

}  // namespace
}  // namespace orvik::features::autochess::cards

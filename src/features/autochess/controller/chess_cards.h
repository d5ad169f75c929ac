// The client's card model of a match: finding, counting, adding, removing, replacing and moving a
// player's cards, and the merges a purchase will make, as the shop predicts them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/chess/chess_records.h"

namespace orvik::features::autochess::cards {

using model::chess::ChessCard;
using model::chess::ClientSnapshot;
using model::chess::FieldPos;
using model::chess::MoveCardDTO;
using model::chess::MoveTarget;

// The card with that id on the field, else in the reserve; null when neither holds it.
const ChessCard* GetCard(const ClientSnapshot& client, std::int32_t id);
ChessCard* GetCard(ClientSnapshot& client, std::int32_t id);
// The player's cards (field and reserve) of hero `hero` with exactly `stars` stars; below 1 counts
// every star level.
std::int32_t GetCardStack(const ClientSnapshot& client, std::int32_t hero, std::int32_t stars);
bool CanStack(const ChessCard& card, std::int32_t hero, std::int32_t stars);
// Whether a new card of the hero fits: a free reserve slot, or two equal cards to merge with.
bool CanAddCard(const ClientSnapshot* client, std::int32_t hero, std::int32_t stars);
// The cards after buying one more one-star card of `hero`: three equal cards make one of the next
// star level, up to `maxStars`, cascading.
std::vector<ChessCard> GetStackedCards(std::int32_t hero, std::vector<ChessCard> cards,
                                       std::int32_t maxStars);
void AddCardSlot(ClientSnapshot& client, ChessCard card);
void AddCardParty(ClientSnapshot& client, ChessCard card);
// Removes the card from the field, else from the reserve; false when neither holds it.
bool RemoveCard(ClientSnapshot& client, std::int32_t id);
// Puts `card` in place of the card with its id; the replaced card's rarity when one was replaced.
std::optional<std::int16_t> ReplaceCard(ClientSnapshot& client, const ChessCard& card);
// Applies one move between field and reserve, or within one of them; false for an unknown card.
bool MoveCard(ClientSnapshot& client, const MoveCardDTO& move);
// The field cards past the field limit, in array order, shake.
std::vector<bool> ShakingFieldCards(const ClientSnapshot& client);

}  // namespace orvik::features::autochess::cards

/*
 * Reads and edits the card lists of one player's snapshot. Lookups and removals go through the
 * field first and then the reserve, so an id held by both would resolve to the field card. A
 * snapshot may carry no card record: the readers treat that as holding no cards, while the two add
 * functions create the record. GetStackedCards works on its own copy of a list, so a purchase can
 * be predicted without touching the snapshot. GetCard returns a pointer into a list, which an add,
 * a removal or a move between lists can leave dangling.
 */
#include "features/autochess/controller/chess_cards.h"

#include <algorithm>

#include "model/chess/chess_rules.h"

namespace orvik::features::autochess::cards {

using model::chess::ChessConstants;
using model::chess::MoveTarget;

namespace {

// Serves both GetCard overloads: a const client yields pointers to const cards, so a read-only
// snapshot can't be changed through the result.
template <class Client>
auto* Find(Client& client, std::int32_t id) {
  using Card = std::conditional_t<std::is_const_v<Client>, const ChessCard, ChessCard>;
  if (!client.Cards) return static_cast<Card*>(nullptr);
  for (auto* list : {&client.Cards->Field, &client.Cards->Reserve})
    for (Card& card : *list)
      if (card.Id == id) return &card;
  return static_cast<Card*>(nullptr);
}

bool EraseId(std::vector<ChessCard>& list, std::int32_t id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const ChessCard& c) { return c.Id == id; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

const ChessCard* GetCard(const ClientSnapshot& client, std::int32_t id) { return Find(client, id); }
ChessCard* GetCard(ClientSnapshot& client, std::int32_t id) { return Find(client, id); }

bool CanStack(const ChessCard& card, std::int32_t hero, std::int32_t stars) {
  return card.HeroId == hero && card.Stars == stars;
}

std::int32_t GetCardStack(const ClientSnapshot& client, std::int32_t hero, std::int32_t stars) {
  if (!client.Cards) return 0;
  std::int32_t count = 0;
  for (const auto* list : {&client.Cards->Field, &client.Cards->Reserve})
    for (const ChessCard& card : *list)
      if (stars < 1 ? card.HeroId == hero : CanStack(card, hero, stars)) ++count;
  return count;
}

bool CanAddCard(const ClientSnapshot* client, std::int32_t hero, std::int32_t stars) {
  if (!client) return false;
  if (!client->Cards) return true;
  const auto& reserve = client->Cards->Reserve;
  if (std::ssize(reserve) < ChessConstants::ClientReserveCardCount) return true;
  // A slot of the record that holds no card counts as free.
  for (std::size_t i = 0; i < reserve.size() && i < ChessConstants::ClientReserveCardCount; ++i)
    if (reserve[i].HeroId == 0) return true;
  // With the reserve full, the new card has to vanish into a merge at once. Equal cards on the
  // field count too, so one there and one in the reserve are enough.
  return GetCardStack(*client, hero, stars) > 1;
}

std::vector<ChessCard> GetStackedCards(std::int32_t hero, std::vector<ChessCard> cards,
                                       std::int32_t maxStars) {
  ChessCard added;
  added.HeroId = hero;
  added.Stars = 1;
  cards.push_back(added);
  // Levels go upwards so that a card made by one pass is counted by the next. With stars 1, 1, 2,
  // 2 of the hero, the added card makes three ones, which become a 2; the next pass finds three
  // twos and leaves a single 3.
  for (std::int32_t s = 0; s < maxStars; ++s) {
    const auto equal = [&](const ChessCard& c) { return c.HeroId == hero && c.Stars == s + 1; };
    if (std::count_if(cards.begin(), cards.end(), equal) <= 2) continue;
    std::erase_if(cards, equal);
    ChessCard merged;
    merged.HeroId = hero;
    merged.Stars = static_cast<std::uint8_t>(s + 2);
    cards.push_back(merged);
  }
  return cards;
}

void AddCardSlot(ClientSnapshot& client, ChessCard card) { client.CardsOrNew().Reserve.push_back(card); }
void AddCardParty(ClientSnapshot& client, ChessCard card) { client.CardsOrNew().Field.push_back(card); }

bool RemoveCard(ClientSnapshot& client, std::int32_t id) {
  if (!client.Cards) return false;
  return EraseId(client.Cards->Field, id) || EraseId(client.Cards->Reserve, id);
}

std::optional<std::int16_t> ReplaceCard(ClientSnapshot& client, const ChessCard& card) {
  if (!client.Cards) return std::nullopt;
  for (auto* list : {&client.Cards->Field, &client.Cards->Reserve})
    for (ChessCard& held : *list)
      if (held.Id == card.Id) {
        // Read before the assignment, which overwrites the slot in place.
        const std::int16_t rarity = held.Rarity;
        held = card;
        return rarity;
      }
  return std::nullopt;
}

bool MoveCard(ClientSnapshot& client, const MoveCardDTO& move) {
  if (!client.Cards) return false;
  auto& field = client.Cards->Field;
  auto& reserve = client.Cards->Reserve;
  // The source is taken to be the list opposite the target; a card already in the target list
  // isn't found there and falls through to the position change below.
  auto& from = move.Target == MoveTarget::Reserve ? field : reserve;
  auto& to = move.Target == MoveTarget::Reserve ? reserve : field;
  auto it = std::find_if(from.begin(), from.end(), [&](const ChessCard& c) { return c.Id == move.CardId; });
  if (it != from.end()) {
    // Copied out first, because the erase invalidates the iterator.
    ChessCard card = *it;
    card.Position = move.NewPosition;
    from.erase(it);
    to.push_back(card);
    return true;
  }
  // A move within the same area.
  if (ChessCard* card = GetCard(client, move.CardId)) {
    card->Position = move.NewPosition;
    return true;
  }
  return false;
}

std::vector<bool> ShakingFieldCards(const ClientSnapshot& client) {
  std::vector<bool> shaking;
  // The result's size so far equals the card's index: with a limit of 3 and five field cards it
  // gives false, false, false, true, true.
  if (const auto* field = client.FieldCards())
    for (std::size_t i = 0; i < field->size(); ++i)
      shaking.push_back(std::ssize(shaking) >= client.ExpInfo.FieldLimit);
  return shaking;
}

}  // namespace orvik::features::autochess::cards

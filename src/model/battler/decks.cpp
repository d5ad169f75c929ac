/*
 * Turns session JSON into league, siege and autochess decks, and holds the edits made to them
 * afterwards: clamping counts, counting towers and taking a hero out. Parsing is tolerant: a value
 * of the wrong shape becomes an empty party or slot, so the ones after it keep their positions. A
 * locked deck is parsed twice, the second time subtracting a running sequence of draws from the
 * card fields. Masking and unmasking share one walk over those fields, because both must visit
 * them in the same order.
 */
#include "model/battler/decks.h"

#include "config/heroes/battler_hero_entry.h"
#include "generic/random/random_sequence.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

// The draws of a masked party: one sequence seeded by the lock's time, counted on from its day.
class MaskDraws {
 public:
  // A time of 2024-05-17 10:30:45 gives the seed 2024 + (30 ^ 45) = 2024 + 51 = 2075, and the
  // counter starts at 17.
  explicit MaskDraws(const DateTime& time)
      : _sequence(time.Year() + (time.Minute() ^ time.Second())), _counter(time.Day()) {}
  // Each call uses up one position, so a skipped or extra call shifts the draw of every value
  // after it.
  std::int32_t Next() { return _sequence.Take(_counter++, 0, kPartyMaskModulus); }

 private:
  generic::RandomSequence _sequence;
  std::int32_t _counter;
};

// The 32-bit difference, wrapping as the server's arithmetic does, then its remainder by the modulus.
std::int32_t Unmask(std::int32_t value, std::int32_t draw) {
  // Signed overflow would be undefined, so the subtraction is done on unsigned values.
  auto difference =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(draw));
  // The remainder keeps the sign of the difference: -3 stays -3. A value survives masking and
  // unmasking only while its magnitude is below the modulus.
  return difference % kPartyMaskModulus;
}

// The sum is kept without a remainder, so it can exceed the modulus: 5 with the draw 1000000006
// becomes 1000000011, and Unmask with that draw returns 5.
std::int32_t Mask(std::int32_t value, std::int32_t draw) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(draw));
}

// Applies `step` to every masked value of every card, in the order the server masks them.
template <class Step>
void WalkMasked(BattlerDeckParties& parties, MaskDraws& draws, Step step) {
  for (BattlerDeckParty& party : parties) {
    for (std::optional<BattlerCardData>& card : party.Cards) {
      // An empty slot uses no draw, so both sides must have the same slots empty or all later
      // cards go out of step.
      if (!card) continue;
      // Count is not masked. A card with a masked cap, two masked talents and one rune takes 5 + 1
      // + 2 + 1 = 9 draws, so if it starts at 17 the next card starts at 26.
      for (std::int32_t* value : {&card->Stars, &card->Rarity, &card->GuildRank, &card->Valor, &card->Id})
        *value = step(*value, draws.Next());
      // An unsecured cap is left as it is and also uses no draw; the same goes for unsecured
      // talents below.
      if (!card->UnsecuredCap) card->Cap = step(card->Cap, draws.Next());
      if (!card->UnsecuredTalents)
        for (std::int32_t& talent : card->Talents) talent = step(talent, draws.Next());
      for (std::int32_t& rune : card->Runes) rune = step(rune, draws.Next());
    }
  }
}

DateTime ReadTime(const Json& dict, std::string_view key) { return dict::GetUniversalTime(dict, key); }

// Only grows the list: two parties padded to 3 gain an empty one, while five stay five.
template <class Party>
void PadParties(std::vector<Party>& parties, std::size_t count) {
  while (parties.size() < count) parties.emplace_back();
}

}  // namespace

BattlerDeckParty BattlerDeckParty::Parse(const Json& list) {
  BattlerDeckParty party;
  if (!list.IsArray()) return party;
  for (const Json& item : list.AsArray()) party.Cards.push_back(BattlerCardData::Parse(item));
  return party;
}

// A count equal to the limit is left alone: 5, 10 and 12 with limit 10 become 5, 10 and 10.
bool BattlerDeckParty::Clamp(std::int64_t limit) {
  bool changed = false;
  for (std::optional<BattlerCardData>& card : Cards) {
    if (card && card->Count > limit) {
      card->Count = limit;
      changed = true;
    }
  }
  return changed;
}

BattlerDeckParties ParseParties(const Json& list) {
  BattlerDeckParties parties;
  if (!list.IsArray()) return parties;
  for (const Json& item : list.AsArray())
    parties.push_back(item.IsArray() ? BattlerDeckParty::Parse(item) : BattlerDeckParty());
  return parties;
}

BattlerDeckParties ParseMaskedParties(const Json& list, const DateTime& time) {
  // The draws restart on each call, so the defence and attack lists of one lock both begin at the
  // same position.
  MaskDraws draws(time);
  BattlerDeckParties parties = ParseParties(list);
  WalkMasked(parties, draws, Unmask);
  return parties;
}

void MaskParties(BattlerDeckParties& parties, const DateTime& time) {
  MaskDraws draws(time);
  WalkMasked(parties, draws, Mask);
}

BattlerDeck BattlerDeck::Parse(const Json& dict) {
  BattlerDeck deck;
  // The "defence" key alone decides whether there is a deck; without it the attack parties and
  // times are not read either.
  if (!dict.IsObject() || !dict.Contains("defence")) return deck;
  deck.HasRemoteDecks = true;
  deck.DefenseParties = ParseParties(dict["defence"]);
  deck.AttackParties = ParseParties(dict["attack"]);
  deck.AttacksLeft = dict::GetInt(dict, "attacks_left");
  deck.RefillAt = ReadTime(dict, "refill_at");
  deck.ShieldUntil = ReadTime(dict, "shield_until");
  deck.NextShieldAt = ReadTime(dict, "next_shield_at");
  return deck;
}

BattlerDeck BattlerDeck::ParseLocked(const Json& deckLock) {
  if (!deckLock.IsObject()) return BattlerDeck();
  DateTime time = dict::GetUniversalTime(deckLock, "created_at", DateTime::MaxValue());
  const Json& dict = deckLock["deck"];
  BattlerDeck deck = Parse(dict);
  // Parse took the masked numbers as they stood. The parties are read afresh from the JSON and
  // replaced, while the attacks left and the times stay as parsed.
  if (deck.HasRemoteDecks) {
    deck.DefenseParties = ParseMaskedParties(dict["defence"], time);
    deck.AttackParties = ParseMaskedParties(dict["attack"], time);
  }
  return deck;
}

Json BattlerDeck::SerializeParties(
    const std::vector<std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>>>& pairs,
    std::int32_t parties, std::int32_t cards) {
  Json result = Json::MakeArray();
  for (std::int32_t i = 0; i < parties; ++i) {
    Json party = Json::MakeArray();
    for (std::int32_t j = 0; j < cards; ++j) {
      std::pair<std::int64_t, std::int64_t> pair{0, 0};
      // The requested sizes fix the shape, and surplus pairs are dropped: one party of two cards
      // from {{(7, 3)}} gives [[[7, 3], [0, 0]]].
      if (static_cast<std::size_t>(i) < pairs.size() && static_cast<std::size_t>(j) < pairs[i].size() &&
          pairs[i][j])
        pair = *pairs[i][j];
      Json slot = Json::MakeArray();
      slot.Push(pair.first);
      slot.Push(pair.second);
      party.Push(std::move(slot));
    }
    result.Push(std::move(party));
  }
  return result;
}

BossSiegeParties BossSiegeParties::Parse(const Json& dict) {
  BossSiegeParties deck;
  if (dict.IsObject()) {
    deck.CurrentParty = dict::GetInt(dict, "active_squad_no");
    deck.Parties = ParseParties(dict["squads"]);
    // The presence of the key counts, not its content: an empty "squads" list still means the
    // squads exist.
    deck.JustCreated = !dict.Contains("squads");
  }
  PadParties(deck.Parties, DefaultPartiesCount);
  return deck;
}

ChessDeck ChessDeck::Parse(const Json& dict) {
  ChessDeck deck;
  if (!dict.IsObject()) return deck;
  deck.CurrentParty = dict::GetInt(dict, "active_squad_no");
  const Json* squads = dict::GetList(dict, "squads");
  // Without a list the default zero squads and the JustCreated flag stay.
  if (squads == nullptr) return deck;
  deck.JustCreated = false;
  const Json::Array& items = squads->AsArray();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Each squad gets exactly six ids: [5, 8] becomes 5, 8, 0, 0, 0, 0, a seventh id is dropped,
    // and an unreadable one becomes 0.
    std::vector<std::int32_t> squad(DefaultPartySize, 0);
    if (const Json::Array* ids = items[i].IfArray()) {
      for (std::size_t j = 0; j < ids->size() && j < squad.size(); ++j)
        squad[j] = dict::ToInt((*ids)[j]).value_or(0);
    }
    // The first squads overwrite the default three and further ones are appended, so there are
    // never fewer than three.
    if (i < deck.Parties.size()) {
      deck.Parties[i] = std::move(squad);
    } else {
      deck.Parties.push_back(std::move(squad));
    }
  }
  return deck;
}

// Changes the squad in place and returns the same reference; a longer squad is not cut.
std::vector<std::int32_t>& ChessDeck::Fill(std::vector<std::int32_t>& squad) {
  while (squad.size() < static_cast<std::size_t>(DefaultPartySize)) squad.push_back(0);
  return squad;
}

bool Clamp(BattlerDeckParties& parties, std::int64_t limit) {
  bool changed = false;
  // The call stands before the "or" so that every party is clamped even after one has changed.
  for (BattlerDeckParty& party : parties) changed = party.Clamp(limit) || changed;
  return changed;
}

namespace {

bool TowerOrTree(const config::BattlerHeroEntry& entry) {
  return entry.Type == battle_engine::CardType::Tower || entry.Type == battle_engine::CardType::Tree;
}

std::int32_t CountCards(const std::vector<std::optional<BattlerCardData>>& cards,
                        const BattlerHeroLookup& config, bool towers) {
  std::int32_t count = 0;
  for (const std::optional<BattlerCardData>& card : cards) {
    if (!card) continue;
    const config::BattlerHeroEntry* entry = config ? config(card->Id) : nullptr;
    // A card without an entry counts in neither group, so the two counts may add up to less than
    // the number of cards.
    if (entry != nullptr && TowerOrTree(*entry) == towers) ++count;
  }
  return count;
}

}  // namespace

bool IsTowerOrTree(const std::optional<BattlerCardData>& card, const BattlerHeroLookup& config) {
  if (!card || !config) return false;
  const config::BattlerHeroEntry* entry = config(card->Id);
  return entry != nullptr && TowerOrTree(*entry);
}

std::int32_t CountOfTowerOrTree(const std::vector<std::optional<BattlerCardData>>& cards,
                                const BattlerHeroLookup& config) {
  return CountCards(cards, config, true);
}

std::int32_t CountOfNotTowerOrTree(const std::vector<std::optional<BattlerCardData>>& cards,
                                   const BattlerHeroLookup& config) {
  return CountCards(cards, config, false);
}

void RemoveHero(std::vector<std::int32_t>& squad, std::int32_t heroBattlerId) {
  for (std::int32_t& id : squad)
    if (id == heroBattlerId) id = 0;
}

void RemoveHero(std::vector<std::optional<BattlerCardData>>& cards, std::int32_t heroBattlerId) {
  // The slot is emptied, not erased, so the other cards keep their positions.
  for (std::optional<BattlerCardData>& card : cards)
    if (card && card->Id == heroBattlerId) card.reset();
}

void RemoveHero(BattlerDeck& deck, std::int32_t heroBattlerId) {
  for (BattlerDeckParty& party : deck.AttackParties) RemoveHero(party.Cards, heroBattlerId);
  for (BattlerDeckParty& party : deck.DefenseParties) RemoveHero(party.Cards, heroBattlerId);
}

void RemoveHero(ChessDeck& deck, std::int32_t heroBattlerId) {
  for (std::vector<std::int32_t>& squad : deck.Parties) RemoveHero(squad, heroBattlerId);
}

void RemoveHero(BossSiegeParties& deck, std::int32_t heroBattlerId) {
  for (BattlerDeckParty& party : deck.Parties) RemoveHero(party.Cards, heroBattlerId);
}

}  // namespace orvik::model

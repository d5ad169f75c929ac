/*
 * Keeps a player's league, siege, lair, autochess and labyrinth decks together and up to date. The
 * decks are first built from the session's profile JSON, then single parties are replaced through
 * the update methods, and a whole profile arriving with new session data overwrites them all. Each
 * update also reports whether it was the first one for a deck that did not exist yet.
 */
#include "model/battler/decks_profile.h"

#include "framework/events/notifier.h"
#include "model/events/networking_session_events.h"

namespace orvik::model {

using generic::Json;

namespace {

bool UpdateParty(BossSiegeParties& deck, const BattlerDeckParty& party, std::int32_t index) {
  // A negative index means the first party. An index past the end adds empty parties up to it:
  // index 4 on three parties makes five.
  if (index < 0) index = 0;
  while (deck.Parties.size() <= static_cast<std::size_t>(index)) deck.Parties.emplace_back();
  deck.Parties[static_cast<std::size_t>(index)] = BattlerDeckParty::Copy(party);
  // The flag is read before it is cleared, so the caller gets true for the first update of a new
  // deck and false for the next.
  bool justCreated = deck.JustCreated;
  deck.JustCreated = false;
  return justCreated;
}

}  // namespace

std::shared_ptr<DecksProfile> DecksProfile::FromSession(const Json& profile) {
  auto decks = std::make_shared<DecksProfile>();
  BattlerDeck battler = BattlerDeck::Parse(profile["battler_deck"]);
  decks->RestoreBattler(&battler);
  BossSiegeParties siege = BossSiegeParties::Parse(profile["boss_siege_deck"]);
  decks->RestoreSiege(&siege);
  BossSiegeParties lair = BossSiegeParties::Parse(profile["royal_hunt_deck"]);
  decks->RestoreLair(&lair);
  ChessDeck chess = ChessDeck::Parse(profile["autochess_deck"]);
  decks->RestoreChess(&chess);
  BossSiegeParties labyrinth = BossSiegeParties::Parse(profile["labyrinth_deck"]);
  decks->RestoreLabyrinth(&labyrinth);
  return decks;
}

// A null deck resets to the default one, which has no parties and HasRemoteDecks false.
void DecksProfile::RestoreBattler(const BattlerDeck* deck) { _battler = deck ? *deck : BattlerDeck(); }

bool DecksProfile::UpdateChess(const std::vector<std::int32_t>& squad, std::int32_t index) {
  if (index < 0) index = 0;
  while (_chess.Parties.size() <= static_cast<std::size_t>(index))
    _chess.Parties.emplace_back(ChessDeck::DefaultPartySize, 0);
  // The squad is stored at the length given; only the squads added to reach the index are sure to
  // have six zeros.
  _chess.Parties[static_cast<std::size_t>(index)] = squad;
  bool justCreated = _chess.JustCreated;
  _chess.JustCreated = false;
  return justCreated;
}

bool DecksProfile::UpdateSiege(const BattlerDeckParty& party, std::int32_t index) {
  return UpdateParty(_siege, party, index);
}

bool DecksProfile::UpdateLair(const BattlerDeckParty& party, std::int32_t index) {
  return UpdateParty(_lair, party, index);
}

bool DecksProfile::UpdateLabyrinth(const BattlerDeckParty& party, std::int32_t index) {
  return UpdateParty(_labyrinth, party, index);
}

void DecksProfile::Restore(const IDecksProfile& profile) {
  // Copies first: the other profile may be this one.
  BossSiegeParties siege = profile.SiegeDecks(), lair = profile.LairDecks(),
                   labyrinth = profile.LabyrinthDecks();
  ChessDeck chess = profile.Chess();
  BattlerDeck battler = profile.Battler();
  RestoreSiege(&siege);
  RestoreLair(&lair);
  RestoreChess(&chess);
  RestoreBattler(&battler);
  RestoreLabyrinth(&labyrinth);
}

void DecksProfile::RemoveHero(std::int32_t heroBattlerId) {
  // The qualifier is needed because this method's own name hides the free functions.
  model::RemoveHero(_chess, heroBattlerId);
  model::RemoveHero(_battler, heroBattlerId);
  model::RemoveHero(_siege, heroBattlerId);
  model::RemoveHero(_lair, heroBattlerId);
  model::RemoveHero(_labyrinth, heroBattlerId);
}

void DecksProfile::Please(bool subscribe) {
  if (NetworkingNotifier)
    NetworkingNotifier
        ->Please<NetworkingSessionEvents::ApplySessionData<std::shared_ptr<const IDecksProfile>>>(
            subscribe, this, &DecksProfile::OnSessionDecks);
}

void DecksProfile::OnSessionDecks(std::shared_ptr<const IDecksProfile> profile) {
  // A null profile leaves the current decks untouched.
  if (profile) Restore(*profile);
}

}  // namespace orvik::model

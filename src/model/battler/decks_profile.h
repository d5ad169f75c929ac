/*
 * Keeps the five decks by value and hands them out as const references, so a change goes through
 * the index setters, the updates, the restores or the hero removal. The selected squad's index is
 * part of four of the decks and travels with any copy of them. A caller that may have to take a
 * save back copies the deck first, updates it, and passes the copy to the matching restore if the
 * server refuses. Injection and disposal switch the object's event subscription on and off through
 * one shared method.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/battler/decks.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
// Only declared here, so a source that calls the notifier must include its full definition.
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {

// The player's five kinds of battle deck, held for the whole session.
class IDecksProfile {
 public:
  virtual ~IDecksProfile() = default;
  // The getters return references, not snapshots. A caller that wants the state before an update
  // must copy the deck, since a kept reference shows the deck after the change.
  virtual const BattlerDeck& Battler() const = 0;
  virtual const BossSiegeParties& SiegeDecks() const = 0;
  virtual const ChessDeck& Chess() const = 0;
  virtual const BossSiegeParties& LairDecks() const = 0;
  virtual const BossSiegeParties& LabyrinthDecks() const = 0;
  virtual std::int32_t ChessIndex() const = 0;
  virtual void SetChessIndex(std::int32_t value) = 0;
  virtual std::int32_t SiegeIndex() const = 0;
  virtual void SetSiegeIndex(std::int32_t value) = 0;
  virtual std::int32_t LairIndex() const = 0;
  virtual void SetLairIndex(std::int32_t value) = 0;
  virtual std::int32_t LabyrinthIndex() const = 0;
  virtual void SetLabyrinthIndex(std::int32_t value) = 0;
  // The restores take pointers so that a missing deck can be passed as null, which a reference
  // could not express.
  virtual void RestoreBattler(const BattlerDeck* deck) = 0;
  // Each kind's decks as they stood, the "just created" mark included: a save the server refused is
  // taken back so.
  virtual void RestoreSiege(const BossSiegeParties* deck) = 0;
  virtual void RestoreLair(const BossSiegeParties* deck) = 0;
  virtual void RestoreLabyrinth(const BossSiegeParties* deck) = 0;
  virtual void RestoreChess(const ChessDeck* deck) = 0;
  // Each update stores a copy at the index, padding with empty squads, and returns whether the
  // server had no squads until now.
  virtual bool UpdateChess(const std::vector<std::int32_t>& squad, std::int32_t index) = 0;
  virtual bool UpdateSiege(const BattlerDeckParty& party, std::int32_t index) = 0;
  virtual bool UpdateLair(const BattlerDeckParty& party, std::int32_t index) = 0;
  virtual bool UpdateLabyrinth(const BattlerDeckParty& party, std::int32_t index) = 0;
  // The source is read through the interface, so the indices and decks of another implementation
  // can be taken over too.
  virtual void Restore(const IDecksProfile& profile) = 0;
  virtual void RemoveHero(std::int32_t heroBattlerId) = 0;
};

class DecksProfile final : public IDecksProfile, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<INetworkingEvent>, NetworkingNotifier);

  // The decks of a session reply's profile, each a default when the profile lacks it.
  static std::shared_ptr<DecksProfile> FromSession(const generic::Json& profile);

  const BattlerDeck& Battler() const override { return _battler; }
  const BossSiegeParties& SiegeDecks() const override { return _siege; }
  const ChessDeck& Chess() const override { return _chess; }
  const BossSiegeParties& LairDecks() const override { return _lair; }
  const BossSiegeParties& LabyrinthDecks() const override { return _labyrinth; }
  // The index is the deck's own CurrentParty, not a separate field. Restoring a chess deck whose
  // CurrentParty is 2 therefore makes this return 2 with no call to the setter.
  std::int32_t ChessIndex() const override { return _chess.CurrentParty; }
  // The value is stored as given: it is not compared with the number of squads, and no squad is
  // added for it.
  void SetChessIndex(std::int32_t value) override { _chess.CurrentParty = value; }
  std::int32_t SiegeIndex() const override { return _siege.CurrentParty; }
  void SetSiegeIndex(std::int32_t value) override { _siege.CurrentParty = value; }
  std::int32_t LairIndex() const override { return _lair.CurrentParty; }
  void SetLairIndex(std::int32_t value) override { _lair.CurrentParty = value; }
  std::int32_t LabyrinthIndex() const override { return _labyrinth.CurrentParty; }
  void SetLabyrinthIndex(std::int32_t value) override { _labyrinth.CurrentParty = value; }

  void RestoreBattler(const BattlerDeck* deck) override;
  // Null resets the deck to a default one, its index included. The conditional builds a separate
  // copy before the assignment, so even a pointer to the held deck itself works.
  void RestoreSiege(const BossSiegeParties* deck) override { _siege = deck ? *deck : BossSiegeParties(); }
  void RestoreLair(const BossSiegeParties* deck) override { _lair = deck ? *deck : BossSiegeParties(); }
  void RestoreLabyrinth(const BossSiegeParties* deck) override {
    _labyrinth = deck ? *deck : BossSiegeParties();
  }
  void RestoreChess(const ChessDeck* deck) override { _chess = deck ? *deck : ChessDeck(); }
  bool UpdateChess(const std::vector<std::int32_t>& squad, std::int32_t index) override;
  bool UpdateSiege(const BattlerDeckParty& party, std::int32_t index) override;
  bool UpdateLair(const BattlerDeckParty& party, std::int32_t index) override;
  bool UpdateLabyrinth(const BattlerDeckParty& party, std::int32_t index) override;
  void Restore(const IDecksProfile& profile) override;
  void RemoveHero(std::int32_t heroBattlerId) override;

  // Subscribing waits for injection because the notifier is a dependency, which the constructor
  // does not yet have.
  void OnInjected() override { Please(true); }
  // Mirrors OnInjected: both go through Please, so what is subscribed and what is dropped stay in
  // one place.
  void OnDispose() override { Please(false); }
  void Please(bool subscribe);

 private:
  // The pointer is taken by value, which keeps the received profile alive until the handler
  // returns.
  void OnSessionDecks(std::shared_ptr<const IDecksProfile> profile);

  // References from the getters point at these members: they stay valid as long as this object
  // lives, while restores and updates change what they show.
  BattlerDeck _battler;
  BossSiegeParties _siege;
  ChessDeck _chess;
  BossSiegeParties _lair;
  BossSiegeParties _labyrinth;
};

}  // namespace orvik::model

/*
 * Declares the stored clan state and the class that updates it from networking events. Other code
 * reads and writes it through IClanProfile; ClanProfile adds the event handlers, subscribed in
 * OnInjected and removed in OnDispose. The state has two lifetimes: clan details and notification
 * times are dropped when the player leaves the clan, while the arena progress stays. The setters
 * store the value as given and announce nothing.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/save/player_profile_snapshot.h"

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {

// Declarations are enough because this header uses both types only through pointers; the source
// file includes the full definitions.
class IClan;
struct GameSave;

// What the game keeps of the player's clan between requests: its details, the arena progress and the
// notification times.
class IClanProfile {
 public:
  virtual ~IClanProfile() = default;
  virtual const std::optional<std::string>& Location() const = 0;
  virtual void SetLocation(std::optional<std::string> value) = 0;
  virtual std::int32_t MaxMembersCount() const = 0;
  virtual void SetMaxMembersCount(std::int32_t value) = 0;
  virtual const std::optional<generic::DateTime>& KingsSince() const = 0;
  virtual void SetKingsSince(std::optional<generic::DateTime> value) = 0;
  // A reference to the stored snapshot, so a later SetArena or Restore changes what the caller
  // sees. Copy it to compare old progress with new.
  virtual const ClanArenaSnapshot& Arena() const = 0;
  virtual void SetArena(const ClanArenaSnapshot& value) = 0;
  virtual const std::optional<generic::DateTime>& ScienceNotificationAt() const = 0;
  virtual void SetScienceNotificationAt(std::optional<generic::DateTime> value) = 0;
  virtual const std::optional<generic::DateTime>& ArenaNotificationAt() const = 0;
  virtual void SetArenaNotificationAt(std::optional<generic::DateTime> value) = 0;
  virtual const std::optional<generic::DateTime>& ChestNotificationAt() const = 0;
  virtual void SetChestNotificationAt(std::optional<generic::DateTime> value) = 0;
  // None and an empty list differ: clearing leaves none, while restoring from a clan without
  // medals leaves an empty list.
  virtual const std::optional<std::vector<config::LootData>>& Medals() const = 0;
  virtual void SetMedals(std::optional<std::vector<config::LootData>> value) = 0;
  // None gives a fresh arena: round 1, record 1.
  virtual void Restore(const ClanArenaSnapshot* snapshot) = 0;
  // Takes the clan's medals, location, member limit and throne; none clears them.
  virtual void Restore(const IClan* clan) = 0;
};

// The implementation registers its own address with the notifier, so it has to stay at that
// address while subscribed.
class ClanProfile final : public IClanProfile, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<INetworkingEvent>, NetworkingNotifier);

  const std::optional<std::string>& Location() const override { return _location; }
  void SetLocation(std::optional<std::string> value) override { _location = std::move(value); }
  std::int32_t MaxMembersCount() const override { return _maxMembersCount; }
  void SetMaxMembersCount(std::int32_t value) override { _maxMembersCount = value; }
  const std::optional<generic::DateTime>& KingsSince() const override { return _kingsSince; }
  void SetKingsSince(std::optional<generic::DateTime> value) override { _kingsSince = value; }
  const ClanArenaSnapshot& Arena() const override { return _arena; }
  void SetArena(const ClanArenaSnapshot& value) override { _arena = value; }
  const std::optional<generic::DateTime>& ScienceNotificationAt() const override { return _science; }
  void SetScienceNotificationAt(std::optional<generic::DateTime> value) override { _science = value; }
  const std::optional<generic::DateTime>& ArenaNotificationAt() const override { return _arenaAt; }
  void SetArenaNotificationAt(std::optional<generic::DateTime> value) override { _arenaAt = value; }
  const std::optional<generic::DateTime>& ChestNotificationAt() const override { return _chest; }
  void SetChestNotificationAt(std::optional<generic::DateTime> value) override { _chest = value; }
  const std::optional<std::vector<config::LootData>>& Medals() const override { return _medals; }
  void SetMedals(std::optional<std::vector<config::LootData>> value) override { _medals = std::move(value); }
  void Restore(const ClanArenaSnapshot* snapshot) override;
  void Restore(const IClan* clan) override;
  // Forgets the clan; the arena progress stays.
  void Clear();

  // The notifier has to be set by this point, since Please does nothing without it and the profile
  // would then miss every event.
  void OnInjected() override { Please(true); }
  // Goes through the same list of events with the flag reversed, so the removals match the
  // subscriptions.
  void OnDispose() override { Please(false); }
  void Please(bool subscribe);

 private:
  void OnLeft() { Clear(); }
  // The clan is read during the call only. A null clan clears the profile, just as leaving does.
  void OnClan(IClan* clan) { Restore(clan); }
  // A save without a clan, or no save at all, clears the details; one with a clan replaces them.
  void OnSave(std::shared_ptr<const GameSave> save);

  std::optional<std::string> _location;
  // This is 0 after Clear but also after a save that has a clan, so 0 alone does not mean that the
  // player is in no clan.
  std::int32_t _maxMembersCount = 0;
  std::optional<generic::DateTime> _kingsSince;
  // Clear leaves this out on purpose of its contract: the round and the record outlast a change of
  // clan.
  ClanArenaSnapshot _arena;
  // Restoring from a clan does not touch these three; they change through their setters and are
  // emptied by Clear.
  std::optional<generic::DateTime> _science, _arenaAt, _chest;
  std::optional<std::vector<config::LootData>> _medals;
};

}  // namespace orvik::model

// The records of shared boss fights (boss sieges, lair sieges, the labyrinth): the sorted list of the
// sieges a player takes part in, a siege with its attackers, one attack with its battle, and the
// player's attacks left with their hourly refill.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/battle_logs.h"
#include "model/battler/decks.h"
#include "model/ratings/rating_records.h"

namespace orvik::model {

// One siege as the lists show it. `ConfigId` is the boss entry, unmasked.
struct SiegeBaseData {
  std::string Id;
  std::int32_t ConfigId = 0;
  std::int64_t CurrentHp = 0;
  generic::DateTime Time;       // when it ends
  generic::DateTime TimeStamp;  // when the server last changed it
  std::int32_t PlayersCount = 0;
  std::string BestSiegeId;
  bool Personal = false;

  virtual ~SiegeBaseData() = default;
  // None for a null or non-object value.
  static std::shared_ptr<SiegeBaseData> Parse(const generic::Json* dict);
  // Fills the summary fields of this record from an object.
  void Fill(const generic::Json& dict);
  void Copy(SiegeBaseData& target) const;
};

// A siege with its attackers' rows, by place.
struct SiegeFullData : SiegeBaseData {
  std::vector<RatingItem> Players;

  static const std::shared_ptr<const SiegeFullData>& Empty();
  // The object under "siege" when there is one, else the object itself; none for null.
  static std::shared_ptr<SiegeFullData> Parse(const generic::Json* dict);
};

using SiegeBase = std::shared_ptr<const SiegeBaseData>;

// The sieges sorted by end, equal ends by id, with the server time of the list.
class SiegeBaseDatas {
 public:
  generic::DateTime TimeStamp;

  std::size_t Count() const { return _items.size(); }
  const SiegeBase& operator[](std::size_t index) const { return _items[index]; }
  void Set(std::size_t index, SiegeBase siege) { _items[index] = std::move(siege); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  SiegeBase Find(const std::string& id) const;

  // The object elements of the list, sorted, stamped with `time`; an empty list for none.
  static SiegeBaseDatas Parse(const generic::Json* list, const generic::DateTime& time);
  // "sieges" stamped with "backend_time" (the smallest date-time when absent).
  static SiegeBaseDatas Parse(const generic::Json& dict);

  // The newer list's sieges (the held list wins a tie), then each of the older merged one by one.
  void Merge(const SiegeBaseDatas& other);
  // Adds a new id and sorts; replaces a held one in place only when the incoming one is newer.
  void Merge(SiegeBase another);
  void Delete(const std::string& id);
  void Clear();

  static bool Less(const SiegeBaseData& x, const SiegeBaseData& y);

 private:
  void Sort();
  std::vector<SiegeBase> _items;
};

// One attack on a siege: its damage and battle; an attack just made also brings the siege after it
// and the squad it was made with.
struct SiegeAttackData {
  std::int32_t BossConfigId = 0;
  std::string Id;
  std::int64_t Damage = 0;
  std::shared_ptr<const BattleResult> BattleData;
  std::shared_ptr<const SiegeFullData> SiegeData;
  std::optional<BattlerDeckParty> Deck;

  // A stored attack, for its replay; none for a null value.
  static std::shared_ptr<SiegeAttackData> Parse(const generic::Json* dict);
  // The "result" of an attack reply; none without "siege". An attack without "id" is named by `now`.
  static std::shared_ptr<SiegeAttackData> ParseValidation(const generic::Json* dict,
                                                          const generic::DateTime& now);
};

// The attacks a player has left and when the next comes back (the smallest date-time for none).
struct SiegeRefillData {
  static constexpr std::int64_t ATTACK_REFILL_TIMEOUT = 3600;

  std::int32_t Attacks = 0;
  generic::DateTime RestoreTime;
  generic::DateTime Timestamp;

  SiegeRefillData() = default;
  SiegeRefillData(std::int32_t attacks, generic::DateTime restore, generic::DateTime timestamp)
      : Attacks(attacks), RestoreTime(restore), Timestamp(timestamp) {}

  // Without a dictionary: `max` attacks and a timestamp a minute after the smallest date-time, so that
  // any server record merges over it.
  static SiegeRefillData Parse(const generic::Json* dict, std::int32_t max);
  // Takes the other's fields when its timestamp is the same or later.
  void Merge(const SiegeRefillData& other);
  // Restores at most one attack when its time has come; the next counts from `now`.
  SiegeRefillData& Update(const generic::DateTime& now, std::int32_t max);
  void Clear();
  std::string ToString() const;
  friend bool operator==(const SiegeRefillData&, const SiegeRefillData&) = default;
};

}  // namespace orvik::model

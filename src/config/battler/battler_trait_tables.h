// The card battler's class, race, rarity and stars tables, and the look-ups they build as they load:
// the traits of a class or race (or of several merged), and the statistic multiplier of a rarity or
// a star count. The look-ups are shared, so they outlive the tables and a reload.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "battle_engine/enums.h"
#include "config/tables/config_table.h"

namespace orvik::config {

// One race: its name key and trait flags, and the races its cards hunt.
struct BattlerHeroRaceEntry {
  virtual ~BattlerHeroRaceEntry() = default;

  // One key; an entry merged from several holds the keys of all of them.
  std::set<std::string> NameKey;
  bool IsDefender = false;
  bool IsStrong = false;
  bool IsInconspicuous = false;
  bool IsGuildBreaker = false;
  bool IsRage = false;
  bool IsBuffImmune = false;
  bool IsDebufImmune = false;
  bool IsDevourImmune = false;
  bool IsDecayImmune = false;
  bool IsBurnImmune = false;
  bool IsShapeshiftImmune = false;
  bool IsCorruptionImmune = false;
  bool IsLazy = false;
  bool IsHasty = false;
  std::set<battle_engine::Race> HuntersFor;

  std::shared_ptr<BattlerHeroRaceEntry> Clone() const { return CloneImpl(*this); }
  void Merge(const BattlerHeroRaceEntry& other) { MergeImpl(*this, other); }

  // A copy with sets of its own.
  template <class T>
  static std::shared_ptr<T> CloneImpl(const T& entry) {
    return std::make_shared<T>(entry);
  }
  // Unites the name keys and hunted races, and sets every flag set in either.
  static void MergeImpl(BattlerHeroRaceEntry& into, const BattlerHeroRaceEntry& other);
};

// One class: a race's traits and the class's main statistics.
struct BattlerHeroClassEntry final : BattlerHeroRaceEntry {
  std::set<battle_engine::StatType> Stat;

  std::shared_ptr<BattlerHeroClassEntry> Clone() const { return CloneImpl(*this); }
  void Merge(const BattlerHeroClassEntry& other) {
    MergeImpl(*this, other);
    Stat.insert(other.Stat.begin(), other.Stat.end());
  }
};

// The classes or races by id.
template <class Entry>
class BattlerTraits {
 public:
  // Throws std::invalid_argument for an id already added.
  void Add(int32_t id, std::shared_ptr<const Entry> entry);
  // The entry, or null.
  std::shared_ptr<const Entry> Get(int32_t id) const;
  // The entry of a card of several classes or races: unknown ids skipped, one known id gives its
  // entry itself, several a merged copy; none gives null.
  std::shared_ptr<const Entry> Get(std::span<const int32_t> ids) const;
  const std::map<int32_t, std::shared_ptr<const Entry>>& Entries() const { return _entries; }

 private:
  std::map<int32_t, std::shared_ptr<const Entry>> _entries;
};

using BattlerHeroClasses = BattlerTraits<BattlerHeroClassEntry>;
using BattlerHeroRaces = BattlerTraits<BattlerHeroRaceEntry>;

struct BattlerHeroRarityEntry {
  int32_t Id = 0;
  int32_t Multiplier = 0;
};

struct BattlerHeroStarsEntry {
  int32_t Id = 0;
  double Multiplier = 0;
};

// The multiplier entries by key, with key 0 standing in for a key that has none.
template <class Entry>
class BattlerMultipliers {
 public:
  // Throws std::invalid_argument for a key already added.
  void Add(std::shared_ptr<const Entry> entry);
  // The entry of the key, else that of key 0; null when there are no entries at all, and
  // generic::KeyNotFoundError when there are some but neither of the two.
  std::shared_ptr<const Entry> Get(int32_t key) const;
  const std::map<int32_t, std::shared_ptr<const Entry>>& Entries() const { return _entries; }

 private:
  std::map<int32_t, std::shared_ptr<const Entry>> _entries;
};

using BattlerHeroRarities = BattlerMultipliers<BattlerHeroRarityEntry>;
using BattlerHeroStarsLevels = BattlerMultipliers<BattlerHeroStarsEntry>;

// A table that builds one shared look-up as it loads and keeps it when its rows are dropped.
template <class Lookup>
class LookupConfigTable : public ConfigTable {
 public:
  using ConfigTable::ConfigTable;
  std::shared_ptr<const Lookup> Data() const { return _lookup; }

 protected:
  std::shared_ptr<const Lookup> _lookup = std::make_shared<const Lookup>();
};

class BattlerHeroClassConfigTable final : public LookupConfigTable<BattlerHeroClasses> {
 public:
  using LookupConfigTable::LookupConfigTable;
  bool Validate() const override;
  void Process() override;
  std::shared_ptr<const BattlerHeroClassEntry> Get(int32_t klassId) const { return _lookup->Get(klassId); }
  std::shared_ptr<const BattlerHeroClassEntry> Get(std::span<const int32_t> klassIds) const {
    return _lookup->Get(klassIds);
  }
};

class BattlerHeroRaceConfigTable final : public LookupConfigTable<BattlerHeroRaces> {
 public:
  using LookupConfigTable::LookupConfigTable;
  bool Validate() const override;
  void Process() override;
  std::shared_ptr<const BattlerHeroRaceEntry> Get(int32_t raceId) const { return _lookup->Get(raceId); }
  std::shared_ptr<const BattlerHeroRaceEntry> Get(std::span<const int32_t> raceIds) const {
    return _lookup->Get(raceIds);
  }
};

// Read by position: the rarity id, then its integer multiplier.
class BattlerHeroRarityConfigTable final : public LookupConfigTable<BattlerHeroRarities> {
 public:
  using LookupConfigTable::LookupConfigTable;
  void Process() override;
  std::shared_ptr<const BattlerHeroRarityEntry> Get(int32_t rarityId) const { return _lookup->Get(rarityId); }
};

// Read by position: the star count, then its fractional multiplier.
class BattlerHeroStarsConfigTable final : public LookupConfigTable<BattlerHeroStarsLevels> {
 public:
  using LookupConfigTable::LookupConfigTable;
  void Process() override;
  std::shared_ptr<const BattlerHeroStarsEntry> Get(int32_t starsCount) const {
    return _lookup->Get(starsCount);
  }
};

}  // namespace orvik::config

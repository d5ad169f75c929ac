#pragma once
// A battle card's config: which card, its kind, classes, races, statuses, stats and abilities.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle_engine/card_sets.h"
#include "battle_engine/enums.h"
#include "battle_engine/log_json.h"
#include "generic/collections/ordered_map.h"

namespace orvik::generic {
class JsonWriter;
}

namespace orvik::battle_engine {

// Stat values by single stat, in the order they were stored.
using StatMap = generic::OrderedMap<StatType, int64_t>;

// Read-only view of a card config.
class ICardConfig {
 public:
  virtual ~ICardConfig() = default;
  virtual int32_t ConfigId() const = 0;
  virtual CardType GetCardType() const = 0;
  virtual const MKlass& Klass() const = 0;
  virtual const MRace& Race() const = 0;
  virtual CardStatusMask BaseStatus() const = 0;
  virtual CardStatusMask SpecialStatus() const = 0;
  virtual CardStatusMask StatusMask() const = 0;
  // The value stored under exactly this key; 0 when none.
  virtual int64_t operator[](StatType statType) const = 0;
  virtual const std::vector<int32_t>& Abilities() const = 0;
};

class CardConfig final : public ICardConfig {
 public:
  // An empty config (kind Undefined, a Warrior and a Human) over a copy of the ability ids.
  explicit CardConfig(std::vector<int32_t> abilities = {});
  explicit CardConfig(const ICardConfig& cardConfig);

  CardConfig Clone() const { return CardConfig(*this); }
  static CardConfig Clone(const ICardConfig& original) { return CardConfig(original); }

  static CardConfig FromDict(const Json& dict);
  Json ToDict() const;
  // Writes the dictionary of ToDict as its text, without building it.
  void Write(generic::JsonWriter& out) const;
  std::string ToString() const;

  int32_t ConfigId() const override { return _configId; }
  void SetConfigId(int32_t id) { _configId = id; }
  CardType GetCardType() const override { return _cardType; }
  void SetCardType(CardType type) { _cardType = type; }
  const MKlass& Klass() const override { return _klass; }
  const MRace& Race() const override { return _race; }
  CardStatusMask BaseStatus() const override { return _baseStatus; }
  CardStatusMask SpecialStatus() const override { return _specialStatus; }
  CardStatusMask StatusMask() const override { return FlagsOr(_baseStatus, _specialStatus); }
  int64_t operator[](StatType statType) const override;
  // Stores the value under every single stat contained in `statType`.
  void Set(StatType statType, int64_t value);
  const std::vector<int32_t>& Abilities() const override { return _abilities; }
  const StatMap& StoredStats() const { return _stats; }

  bool Equals(const ICardConfig& other) const;
  bool operator==(const CardConfig& other) const { return Equals(other); }

  CardConfig& Replace(MKlass klass, MRace race, CardStatusMask specialStatus);

 private:
  StatMap _stats;
  std::vector<int32_t> _abilities;
  int32_t _configId = 0;
  CardType _cardType = CardType::Undefined;
  MKlass _klass{battle_engine::Klass::Warrior};
  MRace _race{battle_engine::Race::Human};
  CardStatusMask _baseStatus = CardStatusMask::None;
  CardStatusMask _specialStatus = CardStatusMask::None;
};

// Reads a class or race set from a number, a list of numbers or names, or a text of names.
MKlass DeserializeKlass(const Json* obj);
MRace DeserializeRace(const Json* obj);

struct CardTypeRules {
  // Whether cards of this kind stack; Undefined and unknown kinds raise NotImplementedError.
  static bool Stackable(CardType type);
};

struct CardStatusMaskRules {
  static bool HasStrong(CardStatusMask mask);
};

struct BaseBuffsConfig {
  // The highest value a stat may show, capped at 10^16.
  static double CalculateMaxStatValue(double baseStat, double basePower, double bonus);
};

}  // namespace orvik::battle_engine

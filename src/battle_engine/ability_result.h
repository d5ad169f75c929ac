#pragma once
// The common form of every ability result of the battle log, and the dispatcher that reads and
// writes any of them by its ability type.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "battle_engine/card_config.h"
#include "battle_engine/enums.h"
#include "battle_engine/log_json.h"

namespace orvik::battle_engine {

class AbstractAbilityResult;
using IAbilityResult = AbstractAbilityResult;
using AbilityResultPtr = std::shared_ptr<AbstractAbilityResult>;
using AbilityResultList = std::vector<AbilityResultPtr>;
using EffectList = std::vector<Effect>;

struct AbilityKind;

// Base of every result: its type, where it came from, what set it off, and the cards it touches.
class AbstractAbilityResult {
 public:
  virtual ~AbstractAbilityResult() = default;

  AbilitySource Source() const { return _source; }
  void SetSource(AbilitySource source) { _source = source; }
  AbilityTrigger Trigger() const { return _trigger; }
  void SetTrigger(AbilityTrigger trigger) { _trigger = trigger; }
  AbilityType GetAbilityType() const { return _abilityType; }
  int32_t AbilityId() const { return _abilityId; }
  void SetAbilityId(int32_t id) { _abilityId = id; }

  // The distinct positions that the result touches, in the order first met; built on first read.
  const std::vector<int32_t>& AffectedCards() const;

  // Writes the keys that belong to this result's type; the dispatcher writes the common ones.
  virtual void WriteBody(Json& out, const AbilityKind& kind) const = 0;

  // Reads any ability result by its "content_type" (a number, a member name or its snake case).
  static AbilityResultPtr AbilityResultFromDict(const Json& dict);
  // Writes a result back to the form that AbilityResultFromDict reads.
  static Json ToDict(const AbstractAbilityResult& result);

  // Null for a missing map; keys are stat names, values 64-bit integers.
  static std::optional<StatMap> StatsFromDict(const Json* dict);
  static std::optional<EffectList> EffectsFromList(const Json::Array* list);

 protected:
  explicit AbstractAbilityResult(AbilityType abilityType) : _abilityType(abilityType) {}
  // The positions the result touches, in its own order and possibly with repeats.
  virtual void AffectedCardsData(std::vector<int32_t>& out) const = 0;

 private:
  AbilitySource _source = AbilitySource::Unknown;
  AbilityTrigger _trigger = AbilityTrigger::None;
  AbilityType _abilityType;
  int32_t _abilityId = 0;
  mutable std::optional<std::vector<int32_t>> _affectedCards;
};

// The shape of a readable ability type, and the extra keys that the type adds to its shape.
enum class Shape : uint8_t {
  PhysicalAttack,
  AttackSimple,
  DamageOverTime,
  Decay,
  Devour,
  BuffList,
  BuffSelf,
  Chance,
  StatusMap,
  Heal,
  CardList,
  AddPassive,
  EffectsMap,
  MorphOne,
  MorphList,
  SpawnList,
  Revive,
  Spawn,
  Plain,
  EffectResult,
};

namespace extra {
inline constexpr uint32_t kAbsorbStat = 1 << 0;   // "absorb_stat"
inline constexpr uint32_t kHp = 1 << 1;           // "hp" of the acting card
inline constexpr uint32_t kStats = 1 << 2;        // "stats" of the acting card
inline constexpr uint32_t kStatuses = 1 << 3;     // "statuses" list
inline constexpr uint32_t kKilled = 1 << 4;       // "killed_cards"
inline constexpr uint32_t kBuffs = 1 << 5;        // "buffs" absorbed by a debuff
inline constexpr uint32_t kTarget = 1 << 6;       // "target" of a shapeshift
inline constexpr uint32_t kUnitId = 1 << 7;       // "unit_id"
inline constexpr uint32_t kNoCheck = 1 << 8;      // the reader skips the content-type check
inline constexpr uint32_t kTextValues = 1 << 9;   // status map values must be text
inline constexpr uint32_t kStrictKeys = 1 << 10;  // status map keys must be integer texts
}  // namespace extra

// One row of the type table.
struct AbilityKind {
  AbilityType type;
  Shape shape;
  AbilityResultPtr (*read)(const Json& dict, const AbilityKind& kind);
  std::string_view listKey;
  uint32_t extras;

  bool Has(uint32_t flag) const { return (extras & flag) != 0; }
};

// The row of a type, or null for the types that have no reader.
const AbilityKind* FindAbilityKind(AbilityType type);
// Every readable type, in the table's order.
std::span<const AbilityKind> AbilityKinds();

// Helpers shared by the readers and writers of the result families.
void CheckType(const Json& dict, const AbilityKind& kind);
AbilityResultList ReadResultList(const Json::Array& list);
std::optional<AbilityResultList> ReadOptionalResultList(const Json* dict, std::string_view key);
Json WriteResultList(const AbilityResultList& list);
Json WriteStats(const StatMap& stats);
Json WriteEffects(const EffectList& effects);
// The text under which a stat map stores a stat: its name, or the names of its single stats.
std::string StatKeyText(StatType stat);

}  // namespace orvik::battle_engine

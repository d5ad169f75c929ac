// Modifiers: who changes which number of which entity, by adding or multiplying, and the one
// formula that combines a list of them with a base value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"

namespace orvik::idle_builder {

ORVIK_ENUM(RhModifierSourceType, std::int32_t, Production = 0, Hero = 1, Region = 2, Weather = 3,
           Furniture = 4, FurnitureE10 = 5)
ORVIK_ENUM(RhModifierTarget, std::int32_t, None = 0, Temperature = 1, WorkerMoveSpeed = 2, ProductionTime = 3,
           ProductionOutput = 4)
ORVIK_ENUM(RhModifierAction, std::int32_t, None = 0, Add = 1, Multiply = 2)

struct RhModifierSourceKey {
  RhModifierSourceType Type = RhModifierSourceType::Production;
  std::int64_t EntityId = 0;
  // Key equality and the hash at the end of this header both cover the two members; a member added
  // here has to be compared, or two different sources would share one storage entry.
  friend bool operator==(const RhModifierSourceKey&, const RhModifierSourceKey&) = default;
  std::string ToString() const;
};

// The entity id alone does not identify a list: production time and production output of the same
// entity are two separate keys.
struct RhModifierTargetKey {
  RhModifierTarget Target = RhModifierTarget::None;
  std::int64_t EntityId = 0;
  friend bool operator==(const RhModifierTargetKey&, const RhModifierTargetKey&) = default;
  std::string ToString() const;
};

// Read-only view of a modifier. Lists and change events hand out this type, so their readers
// cannot alter a value behind the storage's back.
class IRhModifier {
 public:
  virtual ~IRhModifier() = default;
  virtual RhModifierSourceKey SourceKey() const = 0;
  virtual RhModifierTargetKey TargetKey() const = 0;
  virtual double Value() const = 0;
  virtual RhModifierAction Action() const = 0;
};

using RhModifierList = std::vector<const IRhModifier*>;

class RhModifier final : public IRhModifier {
 public:
  RhModifier(RhModifierSourceKey sourceKey, RhModifierTarget target, RhModifierAction action, double value,
             std::int64_t targetEntityId)
      : _sourceKey(sourceKey), _targetKey{target, targetEntityId}, _action(action), _value(value) {}

  RhModifierSourceKey SourceKey() const override { return _sourceKey; }
  RhModifierTargetKey TargetKey() const override { return _targetKey; }
  double Value() const override { return _value; }
  RhModifierAction Action() const override { return _action; }
  // The value is the only part with a setter. The storage files a modifier under its two keys, so
  // changing a key in place would leave it listed where lookups no longer expect it.
  void SetValue(double value) { _value = value; }

  // Values compare so that not-a-number equals itself.
  friend bool operator==(const RhModifier& a, const RhModifier& b);

 private:
  RhModifierSourceKey _sourceKey;
  RhModifierTargetKey _targetKey;
  RhModifierAction _action;
  double _value;
};

struct RhCoreConsts {
  static constexpr int MaxWorkersPerHouse = 4;
  // (base + sum of additions) x product of multipliers; no list leaves the base.
  static double ApplyModifiers(double baseVal, const RhModifierList* modifiers);
};

}  // namespace orvik::idle_builder

// Must be visible before a map keyed by this type is instantiated. Where the library hashes an
// integer to itself, entity 5 with Hero (1) gives 5 * 31 + 1 = 156.
template <>
struct std::hash<orvik::idle_builder::RhModifierSourceKey> {
  std::size_t operator()(const orvik::idle_builder::RhModifierSourceKey& key) const noexcept {
    return std::hash<std::int64_t>()(key.EntityId) * 31 + static_cast<std::size_t>(key.Type);
  }
};
template <>
struct std::hash<orvik::idle_builder::RhModifierTargetKey> {
  // The enumerator values stay below 31, so different targets of one entity get different hashes:
  // with the same integer hash, entity 7 gives 219 for WorkerMoveSpeed and 220 for ProductionTime.
  std::size_t operator()(const orvik::idle_builder::RhModifierTargetKey& key) const noexcept {
    return std::hash<std::int64_t>()(key.EntityId) * 31 + static_cast<std::size_t>(key.Target);
  }
};

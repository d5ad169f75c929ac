/*
 * Supplies the text form of modifier keys, modifier equality and the formula that applies a list.
 */
#include "idle_builder/modifiers/modifier.h"

#include <cmath>

namespace orvik::idle_builder {

std::string RhModifierSourceKey::ToString() const {
  return generic::EnumToString(Type) + ":" + std::to_string(EntityId);
}

std::string RhModifierTargetKey::ToString() const {
  return generic::EnumToString(Target) + ":" + std::to_string(EntityId);
}

bool operator==(const RhModifier& a, const RhModifier& b) {
  bool sameValue = a._value == b._value || (std::isnan(a._value) && std::isnan(b._value));
  return a._sourceKey == b._sourceKey && a._targetKey == b._targetKey && a._action == b._action && sameValue;
}

double RhCoreConsts::ApplyModifiers(double baseVal, const RhModifierList* modifiers) {
  if (modifiers == nullptr) return baseVal;
  // Additions are gathered apart from multipliers, so the order of the list matters only for
  // rounding: base 10 with Add 2, Multiply 1.5 and Add 3 gives (10 + 5) x 1.5 = 22.5. An empty
  // list returns the base.
  double sum = 0;
  double product = 1;
  for (const IRhModifier* modifier : *modifiers) {
    if (modifier->Action() == RhModifierAction::Add) sum += modifier->Value();
    if (modifier->Action() == RhModifierAction::Multiply) product *= modifier->Value();
  }
  return (baseVal + sum) * product;
}

}  // namespace orvik::idle_builder

#pragma once

#include <map>
#include <utility>

#include "config/abilities/ability_entries.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::model {

// The abilities' part of a server game state: when each ability was activated and when its cooldown ends.
struct AbilitiesSnapshot {
  // Activation and cooldown end, in universal time.
  std::map<config::AbilityType, std::pair<generic::DateTime, generic::DateTime>> Data;

  // Reads the list "clicker_abilities"; entries without an id or with an unset time are left out.
  static AbilitiesSnapshot Parse(const generic::Json& sessionData);
  void Clear() { Data.clear(); }
  friend bool operator==(const AbilitiesSnapshot&, const AbilitiesSnapshot&) = default;
};

}  // namespace orvik::model

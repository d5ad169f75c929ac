// The activation text keys of ability triggers.
#pragma once

#include <optional>
#include <string_view>

#include "battle_engine/enums.h"

namespace orvik::features::battler {

// None for the triggers that show no activation text.
constexpr std::optional<std::string_view> GetLocalizationKey(battle_engine::AbilityTrigger trigger) {
  using battle_engine::AbilityTrigger;
  switch (trigger) {
    case AbilityTrigger::Active:
      return "BB_ACTIVATION_ACTIVE";
    case AbilityTrigger::Reactive:
      return "BB_ACTIVATION_REACTIVE";
    case AbilityTrigger::Opening:
      return "BB_ACTIVATION_OPEN";
    case AbilityTrigger::Upondead:
      return "BB_ACTIVATION_UPONDEAD";
    case AbilityTrigger::Entrance:
      return "BB_ACTIVATION_ENTRANCE";
    default:
      return std::nullopt;
  }
}

}  // namespace orvik::features::battler

/*
 * Copies a live ability into a display record, answers two questions about a controller's
 * abilities, and reads the server's timer records from JSON. Parse finds the list in the session
 * data and hands it to ParseList, which maps ability types to their two dates. Input of the wrong
 * shape gives an empty or shorter snapshot.
 */
#include "model/abilities/abilities.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using config::AbilityType;

// The values are copied once and do not follow the ability afterwards; HeroLevel and HeroNameID
// keep their defaults.
AbilityInfo::AbilityInfo(std::shared_ptr<const config::AbilityEntry> entry, const IActiveAbility& ability)
    : Entry(std::move(entry)),
      Locked(ability.Locked()),
      State(ability.State()),
      CooldownTimer(ability.CooldownTimer()),
      ActiveTimer(ability.ActiveTimer()),
      Duration(ability.Duration()),
      Cooldown(ability.Cooldown()) {}

namespace abilities_controller {

bool CanResetCooldowns(const IAbilitiesController& controller) {
  for (const IActiveAbility* ability : controller.Abilities())
    if (!ability->Locked() && ability->CooldownTimer() > 0) return true;
  return false;
}

bool IsAutocastEnabled(const IAbilitiesController& controller) {
  for (AbilityType type : {AbilityType::AutoClicks, AbilityType::DPSIncrease, AbilityType::CritIncrease,
                           AbilityType::ClickDamageIncrease}) {
    const IActiveAbility* ability = controller[type];
    if (ability != nullptr && !ability->Locked()) return true;
  }
  return false;
}

}  // namespace abilities_controller

AbilitiesSnapshot AbilitiesSnapshot::Parse(const generic::Json& sessionData) {
  if (!sessionData.IsObject()) return {};
  const generic::Json* list = dict::GetList(sessionData, "clicker_abilities");
  return list == nullptr ? AbilitiesSnapshot{} : ParseList(*list);
}

AbilitiesSnapshot AbilitiesSnapshot::ParseList(const generic::Json& list) {
  AbilitiesSnapshot snapshot;
  const auto* items = list.IfArray();
  if (items == nullptr) return snapshot;
  // A default DateTime stands for a date that is missing, so an element lacking either date is
  // dropped.
  const generic::DateTime unset;
  for (const generic::Json& item : *items) {
    if (!item.IsObject()) continue;
    const std::int32_t id = dict::GetInt(item, "config_id");
    if (id == 0) continue;
    const generic::DateTime expires = dict::GetUniversalTime(item, "expires_at");
    const generic::DateTime created = dict::GetUniversalTime(item, "created_at");
    if (expires == unset || created == unset) continue;
    // The creation date comes first in the pair, the expiry second. A repeated id overwrites the
    // earlier entry.
    snapshot._data[static_cast<AbilityType>(id)] = {created, expires};
  }
  return snapshot;
}

}  // namespace orvik::model

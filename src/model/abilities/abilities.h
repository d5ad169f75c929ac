// The clicker's timed active abilities as the panel, the HUD, the bank and PvP see them: each one's
// state and timers, the controller that activates them, and the server's record of their timers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::model {

ORVIK_ENUM(AbilityState, std::int32_t, Default = 0, Activated = 1, OnCooldown = 2)

// One active ability: its row, lock, state and the seconds left of its effect and cooldown.
class IActiveAbility {
 public:
  virtual ~IActiveAbility() = default;
  virtual const config::AbilityEntry& Entry() const = 0;
  config::AbilityType Type() const { return Entry().Type; }
  virtual bool Locked() const = 0;
  virtual AbilityState State() const = 0;
  virtual bool Doubled() const = 0;
  virtual double Duration() const = 0;
  virtual double Cooldown() const = 0;
  virtual double ActiveTimer() const = 0;
  virtual double CooldownTimer() const = 0;
};

// A display record of one ability taken at one moment.
struct AbilityInfo {
  std::shared_ptr<const config::AbilityEntry> Entry;
  bool Locked = true;
  AbilityState State = AbilityState::Default;
  double CooldownTimer = 0;
  double ActiveTimer = 0;
  std::int32_t HeroLevel = 0;
  std::string HeroNameID;
  double Duration = 0;
  double Cooldown = 0;

  AbilityInfo(std::shared_ptr<const config::AbilityEntry> entry, const IActiveAbility& ability);
  config::AbilityType Type() const { return Entry ? Entry->Type : config::AbilityType::Undefined; }
};

class IAbilitiesController {
 public:
  virtual ~IAbilitiesController() = default;
  virtual bool DoubleEffectActivated() const = 0;
  virtual config::AbilityType LastUsed() const = 0;
  virtual generic::DateTime LastAscensionTime() const = 0;
  virtual void UseExpendable(config::PVPExpendableType type) = 0;
  // The ability of that type, or null.
  virtual IActiveAbility* operator[](config::AbilityType type) const = 0;
  // Every ability, in table order.
  virtual std::vector<IActiveAbility*> Abilities() const = 0;
};

namespace abilities_controller {
// Some unlocked ability is running or cooling down.
bool CanResetCooldowns(const IAbilitiesController& controller);
// One of the auto-cast abilities exists and is unlocked.
bool IsAutocastEnabled(const IAbilitiesController& controller);
}  // namespace abilities_controller

// The abilities' part of a server game state: per ability, when it was activated and when its
// cooldown ends, in universal time.
class AbilitiesSnapshot {
 public:
  const std::map<config::AbilityType, std::pair<generic::DateTime, generic::DateTime>>& Data() const {
    return _data;
  }
  void Clear() { _data.clear(); }
  // The reply's "clicker_abilities"; an empty snapshot without one.
  static AbilitiesSnapshot Parse(const generic::Json& sessionData);
  // The list itself: elements without an id or with a missing date are passed over.
  static AbilitiesSnapshot ParseList(const generic::Json& list);
  friend bool operator==(const AbilitiesSnapshot&, const AbilitiesSnapshot&) = default;

 private:
  std::map<config::AbilityType, std::pair<generic::DateTime, generic::DateTime>> _data;
};

}  // namespace orvik::model

/*
 * Chooses a PvP opponent's name, level and flag from the configured tables, and raises the
 * opponent's abilities during the fight. The factory first settles a country rule for the player's
 * location, then picks a name the rule allows and a flag to match. The controller plans the
 * abilities in Activate, as times and kinds in two lists with matching indexes, and Update raises
 * each one when the fight clock has reached its time.
 */
#include "core/pvp/pvp_opponents.h"

#include <stdexcept>

#include "config/pvp/pvp_config.h"
#include "model/formulas/random_generator.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/player_profiles.h"

namespace orvik::core {

namespace {

// The least maximum armour and dodge chance at which an opponent raises those abilities.
constexpr std::int32_t kArmorAbilityMinimum = 20;
constexpr double kDodgeAbilityMinimum = 0.2;

}  // namespace

template <typename T>
const T& PVPOpponentsFactory::Pick(const std::vector<T>& items) {
  // The list must not be empty, and the index stays inside it because Range leaves out its upper
  // bound.
  return items[static_cast<std::size_t>(RandomGenerator->Range(0, static_cast<std::int32_t>(items.size())))];
}

std::optional<model::PVPOpponentData> PVPOpponentsFactory::GetEntryByName(
    const std::string& name, const std::optional<std::string>& flag) {
  const auto& names = PVPConfig->Names();
  const auto found = names.find(name);
  if (found == names.end()) return std::nullopt;
  const auto& [country, level] = found->second;
  model::PVPOpponentData data;
  data.Name = name;
  data.Level = level;
  // A flag given by the caller is taken unchecked; otherwise one comes from the name's country,
  // then from all flags. With no flags at all the field keeps its default.
  if (flag) {
    data.Flag = *flag;
  } else {
    const auto flags = PVPConfig->Flags().find(country);
    if (flags != PVPConfig->Flags().end() && !flags->second.empty()) {
      data.Flag = Pick(flags->second);
    } else {
      const std::vector<std::string> all(PVPConfig->AllFlags().begin(), PVPConfig->AllFlags().end());
      if (!all.empty()) data.Flag = Pick(all);
    }
  }
  return data;
}

std::string PVPOpponentsFactory::GetRandomRule(const std::map<std::string, std::int32_t>& weights) {
  std::int32_t total = 0;
  for (const auto& [rule, weight] : weights) total += weight;
  const std::int32_t r = RandomGenerator->Range(0, total);
  std::int32_t sum = 0;
  for (const auto& [rule, weight] : weights) {
    // Each rule owns an interval as wide as its weight: with A at 2 and B at 3, draws 0 and 1 give
    // A and 2 to 4 give B. A weight of 0 has an empty interval and is not drawn here.
    if (sum <= r && r < sum + weight) return rule;
    sum += weight;
  }
  // Reached when no interval held the draw, as when all weights are 0; each rule then has the same
  // chance, and an empty map gives the default rule.
  std::vector<std::string> rules;
  for (const auto& [rule, weight] : weights) rules.push_back(rule);
  return rules.empty() ? std::string(DefaultRule) : Pick(rules);
}

model::PVPOpponentData PVPOpponentsFactory::GetRandomOpponentEntry() {
  const auto& names = PVPConfig->Names();
  const auto& flags = PVPConfig->Flags();
  if (names.empty() || flags.empty()) throw std::logic_error("Not configured");
  const std::optional<std::string>& userFlag = PlayerProfile->OriginalLocation;
  std::string rule = DefaultRule;
  if (userFlag) {
    const auto enabled = PVPConfig->EnabledCountries().find(*userFlag);
    if (enabled != PVPConfig->EnabledCountries().end()) rule = GetRandomRule(enabled->second);
  }
  // A drawn country rule admits only that country's names and does not consult the disabled list;
  // that list filters names only under the default rule.
  std::vector<std::string> candidates;
  const auto disabled =
      userFlag ? PVPConfig->DisabledCountries().find(*userFlag) : PVPConfig->DisabledCountries().end();
  for (const auto& [name, value] : names) {
    const std::string& country = value.first;
    if (rule != DefaultRule) {
      if (country == rule) candidates.push_back(name);
    } else if (disabled != PVPConfig->DisabledCountries().end()) {
      if (std::find(disabled->second.begin(), disabled->second.end(), country) == disabled->second.end())
        candidates.push_back(name);
    } else {
      candidates.push_back(name);
    }
  }
  // A rule whose country has no names falls back to every name.
  if (candidates.empty()) {
    for (const auto& [name, value] : names) candidates.push_back(name);
  }
  const std::string name = Pick(candidates);
  const auto& [country, level] = names.at(name);
  // The flag follows the drawn rule even when the name came from the fallback: rule "FR" without
  // names takes a name of another country and still looks for the flag under "FR".
  const std::string flagKey = rule != DefaultRule ? rule : country;
  model::PVPOpponentData data;
  data.Name = name;
  data.Level = level;
  // The key may be a flag itself or the name of a group of flags; if it is neither, any flag will
  // do.
  if (PVPConfig->AllFlags().contains(flagKey)) {
    data.Flag = flagKey;
  } else if (const auto group = flags.find(flagKey); group != flags.end() && !group->second.empty()) {
    data.Flag = Pick(group->second);
  } else {
    const std::vector<std::string> all(PVPConfig->AllFlags().begin(), PVPConfig->AllFlags().end());
    if (!all.empty()) data.Flag = Pick(all);
  }
  return data;
}

void PVPOpponentsController::Activate(model::PVPObstacle* obstacle, double abilitiesChance) {
  OpponentControllerBase::Activate(obstacle);
  // Plans left from an earlier fight must go first, or their times would be raised in this one as
  // well.
  _procTimestamps.clear();
  _procActions.clear();
  for (const auto& [time, type] : PVPHelper->GetAbilityProcs(abilitiesChance)) {
    _procTimestamps.push_back(time);
    _procActions.push_back(type);
  }
}

void PVPOpponentsController::Deactivate() {
  OpponentControllerBase::Deactivate();
  _procTimestamps.clear();
  _procActions.clear();
}

void PVPOpponentsController::Update(double currentPVPTimer, float deltaTime) {
  if (_procTimestamps.empty()) return;
  TryRemoveFinishedAbility(static_cast<double>(deltaTime));
  // With a configured 30 seconds and 22.5 left, 7.5 have elapsed: an ability planned at 7 is
  // raised, one at 9 waits. Time added to the fight lowers this value and so delays the abilities
  // still waiting.
  const double elapsed = static_cast<double>(PVPConfig->Timer()) - currentPVPTimer;
  for (std::size_t i = 0; i < _procTimestamps.size(); ++i) {
    if (_procTimestamps[i] <= elapsed && _procActions[i] != model::PVPAbilityProcType::Undefined) {
      const model::PVPAbilityProcType type = _procActions[i];
      // The spent entry is marked, not erased, which keeps the indexes of both lists matched and
      // stops it from being raised again on the next frame.
      _procActions[i] = model::PVPAbilityProcType::Undefined;
      ProcAbility(type);
    }
  }
}

void PVPOpponentsController::OnArmorProc() {
  // The minimum itself is enough: a maximum armour of 20 passes, 19 does not.
  if (_obstacle != nullptr && _obstacle->MaxArmor() >= kArmorAbilityMinimum)
    OpponentControllerBase::OnArmorProc();
}

void PVPOpponentsController::OnDodgeProc() {
  if (_dodgeChance >= kDodgeAbilityMinimum) OpponentControllerBase::OnDodgeProc();
}

}  // namespace orvik::core

/*
 * Spreads an action's effects over its attacks in time. The delay component turns the list of
 * attacked card ids into a delay object, drawing random values where its lists allow, and the
 * descriptor's play routine reads that object by attack index. Each effect group plays either per
 * attack or once, and each playing waits out its own delay inside one shared set. Delays are
 * either running totals or independent times, and the flag must travel with the values because the
 * getters read the two differently.
 */
#include "features/battler/actions/separate_effect.h"

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "generic/random/random.h"
#include "generic/routines/routines_set.h"
#include "platform/templates/fields.h"

namespace orvik::features::battler {

float SeparateDelays::GetAbsoluteDelay(std::size_t index) const {
  return index < _curDelays.size() ? _curDelays[index] : 0.0F;
}

// The wait since the previous attack. Summed delays 0, 0.2, 0.7 give 0, 0.2 and 0.5; independent
// ones are returned as stored, since their neighbours are no base to subtract.
float SeparateDelays::GetRelativeDelay(std::size_t index) const {
  if (index >= _curDelays.size()) return 0;
  if (index == 0 || _dontSumDelays) return _curDelays[index];
  return _curDelays[index] - _curDelays[index - 1];
}

float SeparateDelays::GetMaxDelay() const {
  if (_curDelays.empty()) return 0;
  // Independent times are in no set order and need a search. Running totals end with the largest
  // value as long as no single delay is negative.
  if (_dontSumDelays) return *std::max_element(_curDelays.begin(), _curDelays.end());
  return _curDelays.back();
}

float DelaySettings::GetDelay() const {
  if (_delays.empty()) return 0;
  if (_delays.size() == 1) return _delays.front();
  if (_delays.size() == 2) return generic::random_utils::Range(_delays[0], _delays[1]);
  return _delays[static_cast<std::size_t>(
      generic::random_utils::Next(static_cast<std::int32_t>(_delays.size())))];
}

void DelaySettings::Describe(platform::Fields<DelaySettings>& f) {
  f.Optional("_delays", &DelaySettings::_delays);
}

void SeparateBetweenTargetsDelay::Describe(platform::Fields<SeparateBetweenTargetsDelay>& f) {
  f.Optional("_differentTargetsDelay", &SeparateBetweenTargetsDelay::_differentTargetsDelay)
      .Optional("_oneTargetDelay", &SeparateBetweenTargetsDelay::_oneTargetDelay)
      .Optional("_dontSumDelays", &SeparateBetweenTargetsDelay::_dontSumDelays);
}

// A repeat hit on one card falls back to the different-targets list when it has no list of its
// own. Two entries are the ends of a range, so {0.1, 0.4} can give 0.25, but three or more are
// separate choices.
float SeparateBetweenTargetsDelay::GetDelayVal(bool oneTarget) const {
  const std::vector<float>& list =
      oneTarget && !_oneTargetDelay.empty() ? _oneTargetDelay : _differentTargetsDelay;
  if (list.empty()) return 0;
  if (list.size() == 2) return generic::random_utils::Range(list[0], list[1]);
  return list[static_cast<std::size_t>(generic::random_utils::Next(static_cast<std::int32_t>(list.size())))];
}

// Takes one card id per attack, in attack order, and the result keeps that order. With ids 7, 7,
// 9, a different-targets delay of 0.5 and a one-target delay of 0.2, the raw values are 0, 0.2,
// 0.5; summed they become 0, 0.2, 0.7.
SeparateDelays SeparateBetweenTargetsDelay::GetDelayObj(const std::vector<std::int32_t>& ids) const {
  const std::size_t n = ids.size();
  if (n == 0) return SeparateDelays({0.0F}, _dontSumDelays);
  std::vector<float> result(n, 0.0F);
  std::vector<std::int32_t> order;
  std::map<std::int32_t, std::vector<std::size_t>> groups;
  for (std::size_t j = 0; j < n; ++j) {
    if (!groups.contains(ids[j])) order.push_back(ids[j]);
    groups[ids[j]].push_back(j);
  }
  for (std::int32_t card : order) {
    const auto& indices = groups[card];
    std::vector<float> list;
    list.push_back(indices[0] == 0 ? 0.0F : GetDelayVal(false));
    for (std::size_t m = 1; m < indices.size(); ++m) {
      // Independent times get no running total later, so a single fixed gap is multiplied out from
      // the card's first hit: a first hit at 0.5 and a gap of 0.2 give 0.5, 0.7, 0.9.
      if (_dontSumDelays && _oneTargetDelay.size() == 1) {
        list.push_back(list[0] + _oneTargetDelay[0] * static_cast<float>(m));
      } else {
        const std::size_t j = indices[m];
        // Coming back to this card after another one counts as a change of target: in 7, 9, 7 the
        // last attack draws from the different-targets list.
        list.push_back(GetDelayVal(ids[j - 1] == card));
      }
    }
    // Random independent times can come out in any order, so sorting keeps a card's later hits
    // from landing before its earlier ones. Summed values are still gaps here and must stay with
    // their own attacks.
    if (_dontSumDelays) std::sort(list.begin(), list.end());
    for (std::size_t m = 0; m < indices.size(); ++m) result[indices[m]] = list[m];
  }
  if (!_dontSumDelays) {
    for (std::size_t j = 1; j < n; ++j) result[j] += result[j - 1];
  }
  return SeparateDelays(std::move(result), _dontSumDelays);
}

void SeparateBattlerEffectDescriptor::EffectDescriptor::Describe(platform::Fields<EffectDescriptor>& f) {
  f.Optional("Effects", &EffectDescriptor::Effects)
      .Optional("UseRandomEffect", &EffectDescriptor::UseRandomEffect)
      .Optional("UseSameEffectOnSameTarget", &EffectDescriptor::UseSameEffectOnSameTarget)
      .Optional("AddDistanceDelay", &EffectDescriptor::AddDistanceDelay)
      .Optional("Delay", &EffectDescriptor::Delay)
      .Optional("PlayOn", &EffectDescriptor::PlayOn)
      .Optional("PerTarget", &EffectDescriptor::PerTarget)
      .Optional("PlayOnceOnOneTarget", &EffectDescriptor::PlayOnceOnOneTarget)
      .Optional("PlayBackward", &EffectDescriptor::PlayBackward);
}

void SeparateBattlerEffectDescriptor::Describe(platform::Fields<SeparateBattlerEffectDescriptor>& f) {
  f.Optional("_modelChangeDelays", &SeparateBattlerEffectDescriptor::_modelChangeDelays)
      .Optional("_afterEffectDelay", &SeparateBattlerEffectDescriptor::_afterEffectDelay)
      .Optional("Effects", &SeparateBattlerEffectDescriptor::Effects)
      .Optional("_addTargetsAvgPosition", &SeparateBattlerEffectDescriptor::_addTargetsAvgPosition)
      .Optional("_delays", &SeparateBattlerEffectDescriptor::_delays)
      .Optional("_distanceDelayFactor", &SeparateBattlerEffectDescriptor::_distanceDelayFactor);
}

std::vector<EffectTemplate> SeparateBattlerEffectDescriptor::EffectsToPreload() const {
  std::vector<EffectTemplate> all;
  for (const auto& group : Effects) {
    for (const auto& t : group.Effects) {
      if (t) all.push_back(t);
    }
  }
  return all;
}

float SeparateBattlerEffectDescriptor::GetModelChangeDelay(std::size_t index) const {
  return index < _modelChangeDelays.size() ? _modelChangeDelays[index] : 0.0F;
}

// Each call may draw new random values, so effects and hits that must coincide need the same
// returned object. Without a delay component the result is empty, which the two getters below read
// as 0 for every attack.
std::optional<SeparateDelays> SeparateBattlerEffectDescriptor::GetDelaysObj(
    const std::vector<std::int32_t>& ids) const {
  if (auto* delays = _delays.Get()) return delays->GetDelayObj(ids);
  return std::nullopt;
}

float SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(std::size_t index,
                                                              const std::optional<SeparateDelays>& delays) {
  return delays ? delays->GetAbsoluteDelay(index) : 0.0F;
}

float SeparateBattlerEffectDescriptor::GetRelativeEffectDelay(std::size_t index,
                                                              const std::optional<SeparateDelays>& delays) {
  return delays ? delays->GetRelativeDelay(index) : 0.0F;
}

// With a factor of 0.5, a distance of 25 gives a delay of 1.25.
float SeparateBattlerEffectDescriptor::GetDistanceDelay(glm::vec3 a, glm::vec3 b) const {
  return glm::distance(a, b) / 10 * _distanceDelayFactor;
}

float SeparateBattlerEffectDescriptor::GetDuration() const {
  return GetModelChangeDelay(0) + _afterEffectDelay;
}

// The caller owns the used list, which holds indices in the order drawn, and must pass it back
// unchanged between calls. The templates must not be empty, and the returned reference points into
// them.
const EffectTemplate& SeparateBattlerEffectDescriptor::GetNextEffect(
    const std::vector<EffectTemplate>& templates, std::vector<int>& used) {
  if (templates.size() == 1) return templates.front();
  std::vector<int> candidates;
  // The round is over: with three templates and used 2, 0, 1, the next draw is between 0 and 2. A
  // lone template has already returned above, so a candidate is left.
  if (used.size() >= templates.size()) {
    const int last = used.back();
    used.clear();
    for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
      if (i != last) candidates.push_back(i);
    }
  } else {
    for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
      if (std::find(used.begin(), used.end(), i) == used.end()) candidates.push_back(i);
    }
  }
  const int chosen = candidates[static_cast<std::size_t>(
      generic::random_utils::Next(static_cast<std::int32_t>(candidates.size())))];
  used.push_back(chosen);
  return templates[static_cast<std::size_t>(chosen)];
}

BattlerActionEffectPlayParams SeparateBattlerEffectDescriptor::GetPlayParams(BattlerCard* source,
                                                                             BattlerCard* target,
                                                                             SeparateEffectTarget playOn,
                                                                             glm::vec3 average,
                                                                             bool playBackward) {
  if (playOn == SeparateEffectTarget::TargetCard) {
    return BattlerActionEffectPlayParams(target, source, playBackward, true, false, average);
  }
  return BattlerActionEffectPlayParams(source, target, playBackward, false, false, average);
}

// Templates and params are taken by value because the routine goes on after the call that made it.
generic::Steps SeparateBattlerEffectDescriptor::PlayWithDelay(float delay,
                                                              std::vector<EffectTemplate> templates,
                                                              BattlerActionEffectPlayParams params) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  // Looked up only after the wait, so a card that is gone by then ends the routine without playing
  // anything.
  BattlerCard* owner = params.SourceCard.Get();
  if (owner == nullptr) co_return;
  auto set = std::make_shared<generic::RoutinesSet>();
  for (const auto& instance : owner->GetEffectsInstance<BattlerActionEffect>(templates)) {
    if (auto* effect = instance.Get()) set->Add(effect->Play(params));
  }
  if (!set->IsEmpty()) co_yield set;
}

generic::Steps SeparateBattlerEffectDescriptor::Play(SeparateEffectDescriptorSettings settings,
                                                     std::optional<SeparateDelays> delays) {
  BattlerCard* source = settings.Source.Get();
  if (Effects.empty() || source == nullptr || source->SkipEffects()) co_return;
  glm::vec3 average = BattlerActionEffectPlayParams::Unset;
  if (_addTargetsAvgPosition) {
    std::vector<glm::vec3> points;
    for (const auto& target : settings.Targets) {
      if (target) points.push_back(target->InitialPosition());
    }
    if (points.empty()) {
      average = source->InitialPosition();
    } else {
      average = glm::vec3(0);
      for (auto p : points) average += p;
      average /= static_cast<float>(points.size());
    }
  }
  auto set = std::make_shared<generic::RoutinesSet>();
  // Carries the last positive attack delay over to later groups that play once, so the order of
  // the groups matters: such a group placed first starts without this offset.
  float lastDelay = 0;
  for (std::size_t i = 0; i < Effects.size(); ++i) {
    const EffectDescriptor& group = Effects[i];
    if (group.Effects.empty()) continue;
    std::vector<int> used;
    const bool random = group.UseRandomEffect && group.Effects.size() >= 2;
    auto distance = [&](BattlerCard* target) {
      return group.AddDistanceDelay && target != nullptr
                 ? GetDistanceDelay(source->InitialPosition(), target->InitialPosition())
                 : 0.0F;
    };
    if (group.PerTarget) {
      // Remembers the cards this group has played on. An empty value only marks the card, while a
      // filled one keeps its random choice for reuse. Attacks without a card share the id -1.
      std::map<std::int32_t, std::optional<std::vector<EffectTemplate>>> chosen;
      for (std::size_t k = 0; k < settings.Targets.size(); ++k) {
        BattlerCard* target = settings.Targets[k].Get();
        const std::int32_t id = target != nullptr ? target->Id : -1;
        if (group.PlayOnceOnOneTarget && chosen.contains(id)) continue;
        const auto& skip = settings.SkipTargetEffectsSinceEffectIndex;
        // Compares the group's index, with empty groups counted: an entry of 1 lets only group 0
        // play for attack k. Skipping comes before the card is marked, so it does not use up a
        // single allowed play.
        if (skip && k < skip->size() && static_cast<std::int64_t>(i) >= (*skip)[k]) continue;
        auto params = GetPlayParams(source, target, group.PlayOn, average, group.PlayBackward);
        const float abs = GetAbsoluteEffectDelay(k, delays);
        std::vector<EffectTemplate> templates;
        if (!random) {
          templates = group.Effects;
          chosen[id] = std::nullopt;
        } else if (auto found = chosen.find(id);
                   group.UseSameEffectOnSameTarget && found != chosen.end() && found->second) {
          templates = *found->second;
        } else {
          templates = {GetNextEffect(group.Effects, used)};
          if (group.UseSameEffectOnSameTarget) chosen[id] = templates;
        }
        set->Add(PlayWithDelay(abs + group.Delay + distance(target), std::move(templates), params));
        if (abs > 0) lastDelay = abs;
      }
    } else {
      BattlerCard* target = settings.Targets.empty() ? nullptr : settings.Targets.front().Get();
      auto params = GetPlayParams(source, target, group.PlayOn, average, group.PlayBackward);
      std::vector<EffectTemplate> templates =
          random ? std::vector<EffectTemplate>{GetNextEffect(group.Effects, used)} : group.Effects;
      // After per-target delays of 0, 0.2 and 0.7, a group delay of 0.1 starts this at 0.8, plus
      // any distance delay to the first target.
      set->Add(PlayWithDelay(lastDelay + group.Delay + distance(target), std::move(templates), params));
    }
  }
  if (!set->IsEmpty()) co_yield set;
}

}  // namespace orvik::features::battler

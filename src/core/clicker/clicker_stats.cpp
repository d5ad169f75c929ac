/*
 * Stat values are folded from one map of named modifiers rather than edited in place. A changed
 * modifier is first turned into the stat and element pairs it touches, which are then either
 * recalculated at once or parked until Recalculate runs. Recalculation stores neutral values
 * before elemental ones, since elements can draw on the neutral value, and gathers change events
 * that go out only after the new values are stored. Any change to the modifiers has to go with a
 * Touch, which drops the cached partial results and moves the time stamp.
 */
#include "core/clicker/clicker_stats.h"

#include <fmt/format.h>

#include "config/constants/global_config.h"
#include "generic/debug/errors.h"
#include "generic/random/random.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/gameplay/constants.h"

namespace orvik::core {
namespace {

// Unknown is left out, so loops over this list never hand it to the recalculation, which would
// ignore it.
constexpr std::array<Element, 3> kElements{Element::Neutral, Element::Fire, Element::Ice};

Quad Clamp(Quad value, Quad low, Quad high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// Four random draws give eight hex digits each, and the 32 digits are cut at 8, 12, 16 and 20 into
// the 8-4-4-4-12 form. The zero padding in the format matters: a shorter draw would shift the cuts
// and could make substr throw.
std::string NewUniqueId() {
  auto& random = generic::random_utils::Shared();
  std::string hex;
  for (int i = 0; i < 4; ++i)
    hex += fmt::format("{:08x}", static_cast<std::uint32_t>(random.NextDouble() * 4294967296.0));
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

// These two stats keep a separate value per element; all others have a single value, whatever
// element is passed.
bool Elemental(StatType stat) { return stat == StatType::ClickDamage || stat == StatType::DPS; }

}  // namespace

// An element outside the four slots falls back to slot 0 instead of indexing past the arrays.
// Reads of Unknown are refused before they get here.
std::size_t ClickerStatsData::Slot(Element element) {
  const auto index = static_cast<std::size_t>(element);
  return index < 4 ? index : 0;
}

// Reading an elemental stat for Unknown throws, while for other stats the element is ignored.
Quad ClickerStatsData::GetStatValue(StatType type, Element element) const {
  switch (type) {
    case StatType::ClickDamage:
      if (element == Element::Unknown)
        throw generic::ArgumentError("element", "Can't get Unknown element click damage!");
      return _clickDamageByElement[Slot(element)];
    case StatType::DPS:
      if (element == Element::Unknown)
        throw generic::ArgumentError("element", "Can't get Unknown element dps!");
      return _dpsByElement[Slot(element)];
    // PVP damage is worked out on each read and never taken from storage, so it can't lag behind
    // its two factors. With neutral click damage 20 and a PVP multiplier of 1.5 it reads 30.
    case StatType::PVPDamage:
      return GetStatValue(StatType::ClickDamage, Element::Neutral) *
             GetStatValue(StatType::PVPMultiplier, Element::Neutral);
    // A stat that was never stored reads as zero, not as an error.
    default: {
      auto found = _statValues.find(type);
      return found == _statValues.end() ? Quad::Zero : found->second;
    }
  }
}

// Stores a value after limiting it to the stat's range and tells whether anything changed.
// SetValue uses that answer to decide if an event is due.
bool ClickerStatsData::SetStatValue(StatType target, Quad value, Element element) {
  bool elementChanged = false;
  if (Elemental(target)) {
    const Quad& cap = target == StatType::ClickDamage ? model::constants::ClickDamageThreshold()
                                                      : model::constants::DPSThreshold();
    // NaN compares false with everything, so it needs its own test to end up at the cap.
    if (Quad::IsNaN(value) || value > cap) value = cap;
    auto& slot = (target == StatType::ClickDamage ? _clickDamageByElement : _dpsByElement)[Slot(element)];
    // An unchanged element stops here, before the shared entry below is touched.
    if (slot == value) return false;
    slot = value;
    elementChanged = true;
  } else if (target == StatType::CritChance || target == StatType::PVPDodge) {
    value = Clamp(value, Quad::Zero, Quad::One);
  } else if (target == StatType::PVPArmor) {
    value = Clamp(value, Quad::Zero, Quad(100));
  }
  // For a new stat the first write counts as a change even when the value is zero. For click
  // damage and DPS this entry just holds whichever element was written last; GetStatValue reads
  // the arrays instead.
  auto [it, inserted] = _statValues.try_emplace(target, value);
  if (!inserted && it->second == value) return elementChanged;  // one element's change counts on its own
  it->second = value;
  return true;
}

void ClickerStats::OnInjected() {
  Touch();
  Reset();
  if (GlobalNotifier)
    GlobalNotifier->Subscribe<model::GlobalEvents::GameStopped>(this, &ClickerStats::OnGameStopped);
}

void ClickerStats::OnDispose() {
  if (GlobalNotifier)
    GlobalNotifier->Unsubscribe<model::GlobalEvents::GameStopped>(this, &ClickerStats::OnGameStopped);
}

// Drops all modifiers and goes back to the default stats, so bonuses from the stopped game don't
// carry over.
void ClickerStats::OnGameStopped(model::StopArgs) {
  Touch();
  Reset();
}

// Cached results are keyed by their filter and not by the modifiers behind them, so they would go
// stale if a modifier changed without this call. The stamp moves even if the change later turns
// out to be a no-op.
void ClickerStats::Touch() {
  ++_ts;
  _cache.clear();
}

// Computes (additives + conversion share of DPS) * multipliers over neutral modifiers. With
// additive 10, neutral DPS 200, a conversion of 0.05 and a multiplier of 2, click damage is (10 +
// 200 * 0.05) * 2 = 40. The result -1 means the stat has no folded value, and callers test for it
// before storing.
Quad ClickerStats::RecalcNeutralModifiers(StatType target, const model::ModifierMap& modifiers) {
  if (target == StatType::Unknown || target == StatType::PVPDamage) return Quad(-1);
  Quad add = Quad::Zero, mult = Quad::One, conv = Quad::Zero;
  for (const auto& [id, modifier] : modifiers) {
    if (modifier->Element != Element::Neutral) continue;
    // A DPS conversion counts towards click damage whatever its Target says, so this test has to
    // come before the Target test.
    if (target == StatType::ClickDamage && modifier->Type == ModifierType::ConversionDPS2DPC) {
      if (modifier->Value > Quad::Zero) conv = conv + modifier->Value;
    } else if (modifier->Target == target) {
      if (modifier->Type == ModifierType::Additive)
        add = add + modifier->Value;
      else if (modifier->Type == ModifierType::Multiplicative)
        mult = mult * modifier->Value;
    }
  }
  Quad r = add;
  // The recursion goes one level deep, because the conversion branch is taken only for
  // ClickDamage. The DPS used here already includes its own multipliers.
  if (conv > Quad::Zero) r = add + RecalcNeutralModifiers(StatType::DPS, modifiers) * conv;
  return r * mult;
}

// Folds one element's modifiers and adds a share of the neutral value of the same stat. With fire
// additive 5, neutral DPS 100, a neutral conversion of 0.2 and a multiplier of 3, fire DPS is (5 +
// 100 * 0.2) * 3 = 75. Stats without elements, and the Neutral and Unknown elements, give -1.
Quad ClickerStats::RecalcElementalModifiers(StatType target, Element element,
                                            const model::ModifierMap& modifiers) {
  if (!Elemental(target) || element == Element::Neutral || element == Element::Unknown) return Quad(-1);
  Quad add = Quad::Zero, mult = Quad::One, c2 = Quad::Zero, c3 = Quad::Zero;
  for (const auto& [id, modifier] : modifiers) {
    if (modifier->Target != target || modifier->Element != element) continue;
    switch (modifier->Type) {
      case ModifierType::Additive:
        add = add + modifier->Value;
        break;
      case ModifierType::Multiplicative:
        mult = mult * modifier->Value;
        break;
      case ModifierType::ConversionDPS2DPC:
        c2 = c2 + modifier->Value;
        break;
      case ModifierType::ConversionNeutral2Element:
        c3 = c3 + modifier->Value;
        break;
    }
  }
  Quad r = add;
  if (c3 > Quad::Zero || c2 > Quad::Zero) r = add + RecalcNeutralModifiers(target, modifiers) * (c3 + c2);
  return r * mult;
}

// With force set, the event is queued even when the stored value stays the same.
void ClickerStats::SetValue(StatType target, Quad value, Element element, bool force, Events& events) {
  const bool changed = _statsData.SetStatValue(target, value, element);
  if (!changed && !force) return;
  events.push_back({target, value, element});
  // PVP damage has no modifiers of its own, so its event is derived here from either factor. It
  // reads the stats after the store above and therefore carries the new product.
  if ((target == StatType::PVPMultiplier || target == StatType::ClickDamage) && element == Element::Neutral) {
    events.push_back({StatType::PVPDamage, _statsData.GetStatValue(StatType::PVPDamage, Element::Neutral),
                      Element::Neutral});
  }
}

// Refreshes one pair and whatever depends on it. A neutral DPS change can reach neutral click
// damage, PVP damage and the elemental values of both stats, so one call may queue several events.
void ClickerStats::RecalculateAndSetNewValue(StatType target, Element element, Events& events) {
  if (target == StatType::Unknown || element == Element::Unknown) return;
  const auto& modifiers = _statsData.Modifiers();
  const Quad neutral = RecalcNeutralModifiers(target, modifiers);
  if (neutral >= Quad::Zero) {
    // The neutral value is refreshed even when another element was asked for, but its events are
    // passed on only if the caller asked for Neutral.
    Events own;
    SetValue(target, neutral, Element::Neutral, false, own);
    if (element == Element::Neutral) events.insert(events.end(), own.begin(), own.end());
  }
  if (!Elemental(target)) return;
  // Click damage may contain converted DPS, so it has to follow each DPS recalculation. The nested
  // call targets ClickDamage and so does not come back to this line.
  if (target == StatType::DPS) RecalculateAndSetNewValue(StatType::ClickDamage, Element::Neutral, events);
  if (element == Element::Neutral) {
    // Each element can take a share of the neutral value, so all are refreshed. Neutral is in the
    // list too, but yields -1 here and is skipped, having been stored above.
    for (Element each : kElements) {
      const Quad v = RecalcElementalModifiers(target, each, modifiers);
      if (v >= Quad::Zero) SetValue(target, v, each, true, events);
    }
    return;
  }
  const Quad v = RecalcElementalModifiers(target, element, modifiers);
  if (v >= Quad::Zero) SetValue(target, v, element, true, events);
}

// Without a notifier the events are dropped, though the values are already stored.
void ClickerStats::Send(const Events& events) {
  if (!GameplayNotifier) return;
  for (const auto& args : events) GameplayNotifier->Notify<model::GameplayEvents::StatChanged>(args);
}

// Lists the pairs whose value depends on this modifier. Pairs already in the list are skipped, so
// an old and a new modifier on the same stat lead to one recalculation.
void ClickerStats::AddPairs(const StatsModifier& modifier, std::vector<Pair>& pairs) {
  auto add = [&](Pair pair) {
    if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
  };
  switch (modifier.Type) {
    case ModifierType::ConversionNeutral2Element:
      // This conversion is treated as feeding both elemental stats, whatever its Target is.
      add({StatType::DPS, modifier.Element});
      add({StatType::ClickDamage, modifier.Element});
      break;
    case ModifierType::ConversionDPS2DPC:
      add({StatType::ClickDamage, modifier.Element});
      break;
    default:
      add({modifier.Target, modifier.Element});
      break;
  }
}

// Adds a modifier or replaces the one with the same id, then refreshes the affected stats. Bad
// arguments throw before the map is changed.
void ClickerStats::SetModifier(std::string id, StatType target, ModifierType type, Quad value,
                               Element element) {
  Touch();
  if (target == StatType::PVPDamage) {
    throw generic::ArgumentError("target",
                                 "You can't modify PVPDamage! Modify ClickDamage and PVPMultiplier instead!");
  }
  // Callers that never need to find the modifier again may pass an empty id.
  if (id.empty()) id = NewUniqueId();
  // The reserved word is refused anywhere in the id, not just at its start, which keeps
  // PrecalculateStat's trial entry from clashing with a real one.
  if (id.find(DummyModifierID) != std::string::npos) {
    throw generic::ArgumentError(
        "id",
        fmt::format("Sorry, {} is reserved for dummy modifiers! Please use another id!", DummyModifierID));
  }
  auto modifier = std::make_shared<const StatsModifier>(StatsModifier{value, target, element, type});
  std::vector<Pair> pairs;
  AddPairs(*modifier, pairs);
  auto& modifiers = _statsData.MutableModifiers();
  if (auto* old = modifiers.Find(id)) {
    // Setting an identical modifier again costs no recalculation and sends no events.
    if (**old == *modifier) return;
    // The replaced bonus leaves its own stat too, so that one must be recalculated as well.
    AddPairs(**old, pairs);
    *old = std::move(modifier);
  } else {
    modifiers.Set(id, std::move(modifier));
  }
  // The modifier is already in the map at this point, but the stored stats keep their old values
  // until Recalculate runs.
  if (_recalculationMode) {
    _recalculation.insert(pairs.begin(), pairs.end());
    return;
  }
  for (const Pair& pair : pairs) {
    Events events;
    RecalculateAndSetNewValue(pair.first, pair.second, events);
    Send(events);
  }
}

Quad ClickerStats::GetModifierValue(std::string_view id) const {
  const auto* found = _statsData.Modifiers().Find(id);
  return found ? (*found)->Value : Quad::Zero;
}

// One running value is folded in map order, so the order counts: additive 10 then multiplier 2
// gives 20, while the multiplier first gives 2 and then 12.
Quad ClickerStats::GetBaseModifiersValue(
    const std::function<bool(const std::string&, const StatsModifier&)>& predicate) const {
  Quad r = Quad::Zero;
  for (const auto& [id, modifier] : _statsData.Modifiers()) {
    if (!predicate(id, *modifier)) continue;
    if (modifier->Type == ModifierType::Additive) {
      r = r + modifier->Value;
    } else if (modifier->Type == ModifierType::Multiplicative) {
      // A multiplier that meets zero starts from one, so a filter matching just multipliers 2 and
      // 3 gives 6 instead of 0.
      if (r <= Quad::Zero) r = Quad::One;
      r = r * modifier->Value;
    }
  }
  return r;
}

// Sums or multiplies the modifiers of one stat and element whose id contains the given text. With
// no match the result is 0 for sums and 1 for products, so callers can apply it unchanged.
Quad ClickerStats::CachedBase(bool additive, std::string_view keyContain, StatType stat, Element element) {
  auto key = std::make_tuple(additive, std::string(keyContain), stat, element);
  if (auto found = _cache.find(key); found != _cache.end()) return found->second;
  Quad r = additive ? Quad::Zero : Quad::One;
  for (const auto& [id, modifier] : _statsData.Modifiers()) {
    if (modifier->Target != stat || modifier->Element != element) continue;
    if (id.find(keyContain) == std::string::npos) continue;
    if (additive && modifier->Type == ModifierType::Additive) r = r + modifier->Value;
    if (!additive && modifier->Type == ModifierType::Multiplicative) r = r * modifier->Value;
  }
  // The size limit keeps varied filters from growing the cache without end. Clearing it loses
  // nothing but the time to compute the results again.
  if (_cache.size() >= 160) _cache.clear();
  _cache.emplace(std::move(key), r);
  return r;
}

Quad ClickerStats::GetBaseMultiplicativeModifiersValue(std::string_view keyContain, StatType stat,
                                                       Element element) {
  return CachedBase(false, keyContain, stat, element);
}

Quad ClickerStats::GetBaseAdditiveModifiersValue(std::string_view keyContain, StatType stat,
                                                 Element element) {
  return CachedBase(true, keyContain, stat, element);
}

Quad ClickerStats::GetStatValue(StatType type, Element element) const {
  return _statsData.GetStatValue(type, element);
}

void ClickerStats::RemoveAllModifiers(const std::function<bool(const std::string&)>& predicate) {
  Touch();
  std::set<StatType> targets;
  std::set<Element> elements;
  auto& modifiers = _statsData.MutableModifiers();
  // Ids are copied first because erasing from the map while walking it could break the iteration.
  std::vector<std::string> ids;
  for (const auto& [id, modifier] : modifiers) ids.push_back(id);
  for (const std::string& id : ids) {
    if (!predicate(id)) continue;
    const auto& modifier = **modifiers.Find(id);
    // Target and element are noted before Erase, which may free the modifier.
    targets.insert(modifier.Target);
    elements.insert(modifier.Element);
    modifiers.Erase(id);
  }
  Events events;
  // Every removed target is combined with every removed element, so removing a fire DPS bonus and
  // an ice click bonus refreshes four pairs. The extra pairs cost time but come out with the right
  // values.
  for (StatType target : targets) {
    for (Element element : elements) {
      if (_recalculationMode)
        _recalculation.insert({target, element});
      else
        RecalculateAndSetNewValue(target, element, events);
    }
  }
  Send(events);
}

bool ClickerStats::RemoveModifier(std::string_view id) {
  auto& modifiers = _statsData.MutableModifiers();
  const auto* found = modifiers.Find(id);
  if (!found) return false;
  Touch();
  // The pairs are copied out before the erase below ends the use of the found entry. AddPairs then
  // adds what a conversion feeds beyond its own target.
  std::vector<Pair> pairs{{(*found)->Target, (*found)->Element}};
  AddPairs(**found, pairs);
  modifiers.Erase(id);
  for (const Pair& pair : pairs) {
    Events events;
    RecalculateAndSetNewValue(pair.first, pair.second, events);
    Send(events);
  }
  return true;
}

// Ends the batch and refreshes each parked pair once, however many modifiers touched it.
void ClickerStats::Recalculate() {
  _recalculationMode = false;
  if (_recalculation.empty()) return;
  // The parked set is emptied before any event goes out, so a listener that starts a new batch
  // fills a fresh set and not the one being walked.
  const std::set<Pair> pending = std::exchange(_recalculation, {});
  for (const Pair& pair : pending) {
    Events events;
    RecalculateAndSetNewValue(pair.first, pair.second, events);
    Send(events);
  }
}

// Batch mode is switched off along with the parked pairs, so the default modifiers below take
// effect at once.
void ClickerStats::Reset() {
  Touch();
  _statsData = ClickerStatsData();
  _recalculation.clear();
  _recalculationMode = false;
  Events events;
  // With the data empty this stores zeros and announces them, which tells listeners that the old
  // values are gone.
  for (Element element : kElements) {
    for (StatType stat : generic::EnumValues<StatType>()) {
      if (stat != StatType::Unknown) RecalculateAndSetNewValue(stat, element, events);
    }
  }
  Send(events);
  const std::int32_t defaultClick = GlobalConfig ? GlobalConfig->DefaultClickDamage() : 0;
  // Multiplier stats need an additive base of 1, because the fold starts from a sum of zero: a
  // multiplier of 2 alone gives 0 * 2 = 0, but with the base it gives 1 * 2 = 2.
  const std::pair<StatType, std::int32_t> defaults[] = {{StatType::GoldMultiplier, 1},
                                                        {StatType::PVPMultiplier, 1},
                                                        {StatType::CritMultiplier, 1},
                                                        {StatType::HeroSoulsMultiplier, 1},
                                                        {StatType::SciencePointsMultiplier, 1},
                                                        {StatType::InfluencePointsMultiplier, 1},
                                                        {StatType::CompetitionPointsMultiplier, 0},
                                                        {StatType::ClickDamage, defaultClick},
                                                        {StatType::UnitsCountBonus, 0}};
  for (auto [stat, value] : defaults) {
    // Listeners may have set modifiers during the Send above. A stat that is already over its
    // limit keeps their value and gets no default.
    const Quad limit = stat == StatType::ClickDamage ? Quad(defaultClick) : Quad::Zero;
    if (GetStatValue(stat, Element::Neutral) <= limit) {
      SetModifier("", stat, ModifierType::Additive, Quad(value), Element::Neutral);
    }
  }
}

// Gives the full value the stat would have with one more modifier, not the gain. The trial entry
// goes into a copy of the map, so stored stats, cache and time stamp stay as they are. The result
// is the raw fold, without the limits of SetStatValue.
Quad ClickerStats::PrecalculateStat(StatType target, ModifierType type, Quad value, Element element) const {
  model::ModifierMap clone = _statsData.Modifiers();
  clone.Set(fmt::format("{}_{}_{}_{}", DummyModifierID, generic::EnumToString(target),
                        generic::EnumToString(type), generic::EnumToString(element)),
            std::make_shared<const StatsModifier>(StatsModifier{value, target, element, type}));
  return element == Element::Neutral ? RecalcNeutralModifiers(target, clone)
                                     : RecalcElementalModifiers(target, element, clone);
}

std::int32_t ClickerStats::CountModifiersOfType(ModifierType type) const {
  std::int32_t count = 0;
  for (const auto& [id, modifier] : _statsData.Modifiers()) count += modifier->Type == type;
  return count;
}

// Lists raw modifier values by id, for all elements and types together, so additive amounts and
// factors stand side by side and must not be summed.
std::map<std::string, double> ClickerStats::GetStatInfo(StatType stat) const {
  std::map<std::string, double> info;
  for (const auto& [id, modifier] : _statsData.Modifiers()) {
    if (modifier->Target == stat) info[id] = static_cast<double>(modifier->Value);
  }
  return info;
}

// Puts the stored neutral value in calc and returns a fresh fold. The two can differ while pairs
// are parked or when SetStatValue limited the stored value.
Quad ClickerStats::GetRecalculatedValue(StatType stat, Quad& calc) const {
  calc = _statsData.GetStatValue(stat, Element::Neutral);
  return RecalcNeutralModifiers(stat, _statsData.Modifiers());
}

}  // namespace orvik::core

// The clicker's stat engine: stores every bonus as a named modifier and folds the modifiers into the
// value of each stat, announcing every change as a gameplay event.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/stats/clicker_stats.h"

namespace orvik::config {
class IGlobalConfig;
}

namespace orvik::core {

using generic::Quad;
using model::Element;
using model::ModifierType;
using model::StatsModifier;
using model::StatType;

// The stored values: click damage and damage per second per element, one value for every other stat.
class ClickerStatsData final : public model::IClickerStatsData {
 public:
  const model::ModifierMap& Modifiers() const override { return _modifiers; }
  // Writing through this reference updates neither the stored stats nor the cache; ClickerStats
  // has to call Touch and recalculate around it.
  model::ModifierMap& MutableModifiers() { return _modifiers; }
  Quad GetStatValue(StatType type, Element element) const override;
  bool SetStatValue(StatType target, Quad value, Element element) override;

 private:
  // Maps an element to its index in the two arrays below.
  static std::size_t Slot(Element element);

  // Click damage and DPS are read from these arrays, never from _statValues.
  std::array<Quad, 4> _dpsByElement{};
  std::array<Quad, 4> _clickDamageByElement{};
  model::ModifierMap _modifiers;
  // Stats absent from this map read as zero.
  std::map<StatType, Quad> _statValues;
};

// Owns the modifiers and the values derived from them. For many changes in a row, call
// PrepareRecalculation, set the modifiers and finish with Recalculate, so that each touched pair
// is refreshed once.
class ClickerStats final : public model::IClickerStats,
                           public framework::IDependent,
                           public generic::Tracked {
 public:
  // The notifiers and the config are tested before use, so stats are still computed when one is
  // absent.
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);

  // SetModifier rejects ids containing this word; PrecalculateStat builds its trial id from it.
  static constexpr const char* DummyModifierID = "DUMMY";

  void OnInjected() override;
  void OnDispose() override;

  // Readers can keep the stamp and compare it later to learn whether modifiers may have changed.
  std::int64_t TimeStamp() const override { return _ts; }
  const model::IClickerStatsData& Stats() const override { return _statsData; }
  void SetModifier(std::string id, StatType target, ModifierType type, Quad value, Element element) override;
  Quad GetModifierValue(std::string_view id) const override;
  Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const StatsModifier&)>& predicate) const override;
  Quad GetBaseMultiplicativeModifiersValue(std::string_view keyContain, StatType stat,
                                           Element element) override;
  Quad GetBaseAdditiveModifiersValue(std::string_view keyContain, StatType stat, Element element) override;
  Quad GetStatValue(StatType type, Element element) const override;
  void RemoveAllModifiers(const std::function<bool(const std::string&)>& predicate) override;
  bool RemoveModifier(std::string_view id) override;
  void Reset() override;
  Quad PrecalculateStat(StatType target, ModifierType type, Quad value, Element element) const override;
  std::int32_t CountModifiersOfType(ModifierType type) const override;
  std::map<std::string, double> GetStatInfo(StatType stat) const override;
  Quad GetRecalculatedValue(StatType stat, Quad& calc) const override;
  // From here on SetModifier and RemoveAllModifiers park their pairs, and stat reads return the
  // old values until Recalculate.
  void PrepareRecalculation() override { _recalculationMode = true; }
  void Recalculate() override;
  bool RecalculationMode() const { return _recalculationMode; }

  // A stat folded from the given modifiers alone, neutral or for one element.
  static Quad RecalcNeutralModifiers(StatType target, const model::ModifierMap& modifiers);
  static Quad RecalcElementalModifiers(StatType target, Element element, const model::ModifierMap& modifiers);

 private:
  using Pair = std::pair<StatType, Element>;
  using Events = std::vector<model::StatChangedEventArgs>;
  // Appends to the list, so pairs from several modifiers can be gathered in one.
  static void AddPairs(const StatsModifier& modifier, std::vector<Pair>& pairs);

  void Touch();
  // Stores a value and queues its event; nothing is sent from here.
  void SetValue(StatType target, Quad value, Element element, bool force, Events& events);
  void RecalculateAndSetNewValue(StatType target, Element element, Events& events);
  void Send(const Events& events);
  // Not const, because a miss fills the cache.
  Quad CachedBase(bool additive, std::string_view keyContain, StatType stat, Element element);
  void OnGameStopped(model::StopArgs args);

  ClickerStatsData _statsData;
  // Keyed by sum or product, id text, stat and element. The flag keeps a sum and a product over
  // the same filter apart.
  std::map<std::tuple<bool, std::string, StatType, Element>, Quad, std::less<>> _cache;
  // A set, so a pair touched by many modifiers is parked once.
  std::set<Pair> _recalculation;
  bool _recalculationMode = false;
  // Starts at 1 and only grows, so a reader that begins with 0 sees its first stamp as new.
  std::int64_t _ts = 1;
};

}  // namespace orvik::core

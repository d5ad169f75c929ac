// The stat engine's interface: named modifiers of one stat and one element, folded into the current
// value of each stat, so that game logic reads stats instead of computing them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"
#include "generic/collections/ordered_map.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

using config::Element;
using config::StatType;

ORVIK_ENUM(ModifierType, std::int32_t, Additive = 0, Multiplicative = 1, ConversionDPS2DPC = 2,
           ConversionNeutral2Element = 3)

// One bonus: never changed once made, a change replaces it.
struct StatsModifier {
  generic::Quad Value;
  StatType Target = StatType::Unknown;
  // The field takes the name of its type, so inside the struct a bare Element means this field;
  // declaring another member of that type here needs config::Element.
  Element Element = Element::Neutral;
  ModifierType Type = ModifierType::Additive;

  // "[type][element][target][value]".
  std::string ToString() const;
  // Compares all four fields, so a different value alone makes two modifiers unequal. ModifierMap
  // holds pointers: compare what they point to, since two equal modifiers can live at different
  // addresses.
  bool operator==(const StatsModifier&) const = default;
};

using ModifierMap = generic::OrderedMap<std::string, std::shared_ptr<const StatsModifier>>;

// IClickerStats::Stats hands this out as const, so its callers can read modifiers and values but
// cannot reach SetStatValue.
class IClickerStatsData {
 public:
  virtual ~IClickerStatsData() = default;
  // The entries share ownership of constant modifiers: a reader that copies a pointer keeps that
  // modifier alive and unchanged even after its entry is replaced or removed.
  virtual const ModifierMap& Modifiers() const = 0;
  virtual generic::Quad GetStatValue(StatType type, Element element) const = 0;
  // Whether the stored value changed.
  virtual bool SetStatValue(StatType target, generic::Quad value, Element element) = 0;
};

class IClickerStats {
 public:
  virtual ~IClickerStats() = default;
  virtual std::int64_t TimeStamp() const = 0;
  virtual const IClickerStatsData& Stats() const = 0;
  virtual void SetModifier(std::string id, StatType target, ModifierType type, generic::Quad value,
                           Element element) = 0;
  virtual generic::Quad GetModifierValue(std::string_view id) const = 0;
  virtual generic::Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const StatsModifier&)>& predicate) const = 0;
  virtual generic::Quad GetBaseMultiplicativeModifiersValue(std::string_view keyContain, StatType stat,
                                                            Element element) = 0;
  virtual generic::Quad GetBaseAdditiveModifiersValue(std::string_view keyContain, StatType stat,
                                                      Element element) = 0;
  virtual generic::Quad GetStatValue(StatType type, Element element) const = 0;
  // The predicate sees the id alone; choosing by type, stat or element means looking the modifier
  // up through Stats().
  virtual void RemoveAllModifiers(const std::function<bool(const std::string&)>& predicate) = 0;
  virtual bool RemoveModifier(std::string_view id) = 0;
  virtual void Reset() = 0;
  // Takes what SetModifier takes except the id, and is const, so a caller can ask about a modifier
  // that has not been registered.
  virtual generic::Quad PrecalculateStat(StatType target, ModifierType type, generic::Quad value,
                                         Element element) const = 0;
  virtual std::int32_t CountModifiersOfType(ModifierType type) const = 0;
  virtual std::map<std::string, double> GetStatInfo(StatType stat) const = 0;
  // `calc` is a non-const reference although the method is const: pass a variable of your own and
  // expect that it may be written.
  virtual generic::Quad GetRecalculatedValue(StatType stat, generic::Quad& calc) const = 0;
  virtual void PrepareRecalculation() = 0;
  virtual void Recalculate() = 0;
};

}  // namespace orvik::model

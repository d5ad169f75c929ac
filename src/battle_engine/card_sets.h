#pragma once
// The class set and the race set of a card: small, never empty sets of declared members.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "battle_engine/enums.h"
#include "battle_engine/errors.h"

namespace orvik::battle_engine {

// A set of TValue members in the order they were first added; `Name` names the set in messages.
template <typename TValue, const char* Name>
class BaseMultiparam {
 public:
  explicit BaseMultiparam(TValue value) { Add(value); }
  explicit BaseMultiparam(const std::vector<TValue>& values) {
    if (values.empty()) throw ArgumentError(Prefix() + "Empty argument");
    for (TValue v : values) Add(v);
  }
  BaseMultiparam(std::initializer_list<TValue> values) : BaseMultiparam(std::vector<TValue>(values)) {}

  bool Contains(TValue value) const { return std::find(_vals.begin(), _vals.end(), value) != _vals.end(); }
  auto begin() const { return _vals.begin(); }
  auto end() const { return _vals.end(); }
  size_t size() const { return _vals.size(); }
  const std::vector<TValue>& Values() const { return _vals; }

  // Same members in any order.
  bool operator==(const BaseMultiparam& other) const {
    if (other._vals.size() != _vals.size()) return false;
    for (TValue v : _vals)
      if (!other.Contains(v)) return false;
    return true;
  }

  // The member names joined by ", ".
  std::string Serialize() const {
    std::string out;
    for (TValue v : _vals) {
      if (!out.empty()) out += ", ";
      out += NameOrNumber(v);
    }
    return out;
  }

  static std::string Prefix() { return std::string("[") + Name + "] "; }

 private:
  void Add(TValue value) {
    if (!NameOf(value))
      throw ArgumentError(Prefix() + "Unknown param " + std::to_string(ToUnderlying(value)));
    if (!Contains(value)) _vals.push_back(value);
  }

  std::vector<TValue> _vals;
};

inline constexpr char kMKlassName[] = "MKlass";
inline constexpr char kMRaceName[] = "MRace";

using MKlass = BaseMultiparam<Klass, kMKlassName>;
using MRace = BaseMultiparam<Race, kMRaceName>;

}  // namespace orvik::battle_engine

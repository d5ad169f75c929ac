#pragma once
// Shorthands over the generic enumeration tables for the battle engine's readers and parsers.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "generic/enums/enums.h"

namespace orvik::battle_engine {

template <typename E>
struct EnumMember {
  E value;
  std::string_view name;
};

// The named members in ascending order of value.
template <generic::NamedEnum E>
const std::vector<EnumMember<E>>& Members() {
  static const std::vector<EnumMember<E>> members = [] {
    std::vector<EnumMember<E>> out;
    for (const auto& entry : generic::EnumTableOf<E>().Entries())
      out.push_back({generic::EnumFromRaw<E>(entry.value), entry.name});
    return out;
  }();
  return members;
}

template <generic::NamedEnum E>
std::optional<std::string_view> NameOf(E value) {
  std::string_view name = generic::EnumName(value);
  if (name.empty()) return std::nullopt;
  return name;
}

// The member name, or the number when no member has the value.
template <generic::NamedEnum E>
std::string NameOrNumber(E value) {
  return generic::EnumToString(value);
}

template <typename E>
constexpr auto ToUnderlying(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace orvik::battle_engine

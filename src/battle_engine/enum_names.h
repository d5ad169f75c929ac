#pragma once
// The member table of a battle enumeration, written once beside its declaration.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvik::battle_engine {

template <typename E>
struct EnumMember {
  E value;
  std::string_view name;
};

// Specialised for every enumeration by BATTLE_ENUM.
template <typename E>
struct EnumTable;

template <typename E>
std::span<const EnumMember<E>> Members() {
  return EnumTable<E>::members;
}

// The first member with this value, if any.
template <typename E>
std::optional<std::string_view> NameOf(E value) {
  for (const auto& m : Members<E>())
    if (m.value == value) return m.name;
  return std::nullopt;
}

// The member name, or the number when no member has the value.
template <typename E>
std::string NameOrNumber(E value) {
  if (auto name = NameOf(value)) return std::string(*name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <typename E>
constexpr auto ToUnderlying(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace orvik::battle_engine

#define BATTLE_ENUM_MEMBER_(E, name, value) name = value,
#define BATTLE_ENUM_ENTRY_(E, name, value) EnumMember<E>{E::name, #name},

// Declares `enum class E : U` and its member table from one list of X(E, name, value) entries.
#define BATTLE_ENUM(E, U, LIST)                                               \
  enum class E : U { LIST(BATTLE_ENUM_MEMBER_, E) };                          \
  template <>                                                                 \
  struct EnumTable<E> {                                                       \
    static constexpr EnumMember<E> members[] = {LIST(BATTLE_ENUM_ENTRY_, E)}; \
  };

#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvik::generic {

// One named value of an enumeration, its value held as a 64-bit pattern.
struct EnumEntry {
  std::string_view name;
  std::int64_t value;
};

// The name table of one enumeration, read from the text of its declaration on first use.
//
// Values are listed in ascending order (declaration order among equal values). A value may be an
// integer literal, an earlier name, a negation, a left shift or an '|' of those.
class EnumTable {
 public:
  EnumTable(std::string_view typeName, std::string_view declaration, bool isSigned, int byteSize);
  EnumTable(const EnumTable&) = delete;
  EnumTable& operator=(const EnumTable&) = delete;

  std::string_view TypeName() const { return _typeName; }
  std::span<const EnumEntry> Entries() const { return _entries; }
  bool IsSigned() const { return _signed; }

  // The first name declared for the value; empty when the value has none.
  std::string_view NameOf(std::int64_t value) const;
  // The name, or the value in decimal when it has none.
  std::string ToString(std::int64_t value) const;
  // A name, a decimal number that fits the underlying type, or names joined by ',' (their bits
  // combined); surrounding blanks are ignored.
  std::optional<std::int64_t> Parse(std::string_view text, bool ignoreCase) const;
  // The position of the value in Entries(), or -1.
  int IndexOf(std::int64_t value) const;

 private:
  std::optional<std::int64_t> ParseOne(std::string_view text, bool ignoreCase) const;
  bool Less(std::int64_t a, std::int64_t b) const;

  std::string _typeName;
  std::string _declaration;
  std::vector<EnumEntry> _entries;
  bool _signed;
  int _byteSize;
};

// Thrown by ParseEnum for a text that names no value.
class EnumParseError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Declares a scoped enumeration with a fixed underlying type and its name table:
//   ORVIK_ENUM(ViewType, std::uint8_t, Main = 0, Heroes = 1, Shop = 5)
// at namespace scope; ORVIK_MEMBER_ENUM does the same inside a class.
#define ORVIK_ENUM(Name, Underlying, ...)                                                             \
  enum class Name : Underlying { __VA_ARGS__ };                                                       \
  [[maybe_unused]] inline const ::orvik::generic::EnumTable& OrvikEnumTable(Name) {                   \
    static const ::orvik::generic::EnumTable table(#Name, #__VA_ARGS__, std::is_signed_v<Underlying>, \
                                                   sizeof(Underlying));                               \
    return table;                                                                                     \
  }

#define ORVIK_MEMBER_ENUM(Name, Underlying, ...)                                                      \
  enum class Name : Underlying { __VA_ARGS__ };                                                       \
  friend const ::orvik::generic::EnumTable& OrvikEnumTable(Name) {                                    \
    static const ::orvik::generic::EnumTable table(#Name, #__VA_ARGS__, std::is_signed_v<Underlying>, \
                                                   sizeof(Underlying));                               \
    return table;                                                                                     \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { OrvikEnumTable(e) } -> std::same_as<const EnumTable&>;
};

template <NamedEnum E>
const EnumTable& EnumTableOf() {
  return OrvikEnumTable(E{});
}

template <class E>
  requires std::is_enum_v<E>
constexpr std::int64_t EnumToRaw(E value) {
  return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

template <class E>
  requires std::is_enum_v<E>
constexpr E EnumFromRaw(std::int64_t raw) {
  return static_cast<E>(static_cast<std::underlying_type_t<E>>(raw));
}

// The declared name; empty for a value without one.
template <NamedEnum E>
std::string_view EnumName(E value) {
  return EnumTableOf<E>().NameOf(EnumToRaw(value));
}

// The declared name, or the number for a value without one; ParseEnum reads either back.
template <NamedEnum E>
std::string EnumToString(E value) {
  return EnumTableOf<E>().ToString(EnumToRaw(value));
}

template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
  std::optional<std::int64_t> raw = EnumTableOf<E>().Parse(text, ignoreCase);
  if (!raw) return std::nullopt;
  return EnumFromRaw<E>(*raw);
}

// Throws EnumParseError for a text that names no value.
[[noreturn]] void ThrowEnumParseError(const EnumTable& table, std::string_view text);

template <NamedEnum E>
E ParseEnum(std::string_view text, bool ignoreCase = false) {
  std::optional<std::int64_t> raw = EnumTableOf<E>().Parse(text, ignoreCase);
  if (!raw) ThrowEnumParseError(EnumTableOf<E>(), text);
  return EnumFromRaw<E>(*raw);
}

// The named values in ascending order, repeats included.
template <NamedEnum E>
std::span<const E> EnumValues() {
  static const std::vector<E> values = [] {
    std::vector<E> result;
    for (const EnumEntry& entry : EnumTableOf<E>().Entries()) result.push_back(EnumFromRaw<E>(entry.value));
    return result;
  }();
  return values;
}

// The names of EnumValues, in the same order.
template <NamedEnum E>
std::vector<std::string_view> EnumNames() {
  std::vector<std::string_view> names;
  for (const EnumEntry& entry : EnumTableOf<E>().Entries()) names.push_back(entry.name);
  return names;
}

// The largest named value.
template <NamedEnum E>
E EnumMaxValue() {
  return EnumValues<E>().back();
}

template <NamedEnum E>
bool IsNamedEnumValue(E value) {
  return EnumTableOf<E>().IndexOf(EnumToRaw(value)) >= 0;
}

// The next named value, the last wrapping to the first; a value without a name is returned as is.
template <NamedEnum E>
E EnumNext(E value) {
  const EnumTable& table = EnumTableOf<E>();
  int index = table.IndexOf(EnumToRaw(value));
  if (index < 0) return value;
  std::span<const EnumEntry> entries = table.Entries();
  return EnumFromRaw<E>(entries[(static_cast<std::size_t>(index) + 1) % entries.size()].value);
}

}  // namespace orvik::generic

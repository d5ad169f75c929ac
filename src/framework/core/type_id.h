#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace orvik::framework {

namespace detail {

struct TypeRecord {
  std::string_view name;
};

// The compiler's spelling of T, taken from the function signature so that an incomplete type is enough.
template <class T>
constexpr std::string_view SpelledName() {
  std::string_view signature = __PRETTY_FUNCTION__;
  const auto start = signature.find("T = ") + 4;
  const auto end = signature.rfind(']');
  return signature.substr(start, end - start);
}

template <class T>
inline constexpr TypeRecord kTypeRecord{SpelledName<T>()};

}  // namespace detail

// The identity of a C++ type for the type-erased cores, with its full name; a forward declaration is enough.
class TypeId {
 public:
  constexpr TypeId() = default;

  template <class T>
  static constexpr TypeId Of() {
    return TypeId(&detail::kTypeRecord<T>);
  }

  // The name with its namespaces, as "orvik::model::IGoldProfile".
  std::string_view FullName() const { return _record ? _record->name : std::string_view("<none>"); }
  // The name without its namespaces, as "IGoldProfile"; template arguments keep theirs.
  std::string_view ShortName() const;

  std::size_t Hash() const { return std::hash<const void*>()(_record); }
  explicit operator bool() const { return _record != nullptr; }
  friend bool operator==(TypeId, TypeId) = default;

 private:
  constexpr explicit TypeId(const detail::TypeRecord* record) : _record(record) {}
  const detail::TypeRecord* _record = nullptr;
};

// The readable name of a run-time type, for messages about the dynamic class of an object.
std::string DemangledName(const std::type_info& type);

}  // namespace orvik::framework

template <>
struct std::hash<orvik::framework::TypeId> {
  std::size_t operator()(orvik::framework::TypeId id) const { return id.Hash(); }
};

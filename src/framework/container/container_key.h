#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/type_id.h"

namespace orvik::framework {

// A registration name: none (the default) and the empty name are different keys.
using RegistrationName = std::optional<std::string_view>;

// The key of a registration: the service type and an optional name.
class ContainerKey {
 public:
  ContainerKey() = default;
  explicit ContainerKey(TypeId type, RegistrationName name = std::nullopt)
      : _type(type), _name(name ? std::optional<std::string>(*name) : std::nullopt) {}

  TypeId Type() const { return _type; }
  RegistrationName Name() const { return _name ? RegistrationName(*_name) : std::nullopt; }

  friend bool operator==(const ContainerKey& a, const ContainerKey& b) {
    return a._type == b._type && a._name == b._name;
  }

  static std::size_t HashOf(TypeId type, RegistrationName name) {
    const std::size_t nameHash = name ? std::hash<std::string_view>()(*name) : 0;
    return (type.Hash() * 397) ^ nameHash;
  }

 private:
  TypeId _type;
  std::optional<std::string> _name;
};

}  // namespace orvik::framework

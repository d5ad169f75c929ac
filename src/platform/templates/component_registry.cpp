/*
 * Keeps the component types and finds them by name or C++ type, and looks up fields and methods
 * along a type's chain of base classes. Add is the single place that fills the list and both maps,
 * so they stay in step.
 */
#include "platform/templates/component_registry.h"

#include <stdexcept>

namespace orvik::platform {

const FieldSpec* ComponentType::FindField(std::string_view field) const {
  // Own fields are searched before the base's, so a derived field hides a base field of the same
  // name; AllFields would list both.
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return base != nullptr ? base->FindField(field) : nullptr;
}

const MethodSpec* ComponentType::FindMethod(std::string_view method) const {
  for (const auto& m : methods) {
    if (m.name == method) return &m;
  }
  return base != nullptr ? base->FindMethod(method) : nullptr;
}

std::vector<const FieldSpec*> ComponentType::AllFields() const {
  std::vector<const FieldSpec*> all = base != nullptr ? base->AllFields() : std::vector<const FieldSpec*>{};
  for (const auto& f : fields) all.push_back(&f);
  return all;
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
  // Both checks precede any change, so a refused type leaves the tables as they were.
  if (_byName.contains(type.name))
    throw std::logic_error("ComponentRegistry: \"" + type.name + "\" is taken");
  if (_byType.contains(type.type))
    throw std::logic_error("ComponentRegistry: \"" + type.name + "\" is registered twice");
  // Each type has its own heap allocation, so the pointers in _all, the maps and derived types'
  // base stay valid when _types grows.
  _types.push_back(std::make_unique<ComponentType>(std::move(type)));
  ComponentType& added = *_types.back();
  _all.push_back(&added);
  _byName.emplace(added.name, &added);
  _byType.emplace(added.type, &added);
  return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

}  // namespace orvik::platform

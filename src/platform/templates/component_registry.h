#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

// How a component's element sits in a template: an element of its own makes a child node that
// carries it (labels, images, layouts); a part is added to the node of the enclosing element.
enum class TemplateForm : std::uint8_t { Part, Element };

// A component type as templates and clones see it: its name, how to make one, its fields and the
// methods that events may be bound to.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  TemplateForm form = TemplateForm::Part;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldSpec> fields;
  std::vector<MethodSpec> methods;
  const ComponentType* base = nullptr;  // fields and methods of the base class come first
  // The fields of an implicit part may be written on any element of a template, whose node then gets
  // the part (the canvas's rectangle and layout sizes: <Label anchor="stretch" minHeight="40"/>).
  bool implicit = false;

  const FieldSpec* FindField(std::string_view field) const;
  const MethodSpec* FindMethod(std::string_view method) const;
  // Every field, the base class's first.
  std::vector<const FieldSpec*> AllFields() const;
};

// The table from type name to component type. Each library fills it with its own components from
// one Install function, so that the platform needs to know none of them.
class ComponentRegistry final {
 public:
  // The table the game uses.
  static ComponentRegistry& Global();

  // Registers T under `name`, with the fields and methods of `static void Describe(Fields<T>&)`
  // when T has one. With a registered base class B given, T's list extends B's.
  template <class T, class B = void>
  ComponentType& Register(std::string name, TemplateForm form = TemplateForm::Part) {
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.form = form;
    if constexpr (std::is_default_constructible_v<T>) {
      type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (requires(Fields<T>& f) { T::Describe(f); }) {
      Fields<T> f;
      T::Describe(f);
      type.fields = std::move(f.Specs());
      type.methods = std::move(f.Methods());
    }
    if constexpr (!std::is_void_v<B>) {
      static_assert(std::is_base_of_v<B, T>);
      type.base = Find(typeid(B));
      if (type.base == nullptr) throw std::logic_error("ComponentRegistry: register the base class first");
    }
    return Add(std::move(type));
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* Find(const Component& component) const { return Find(typeid(component)); }
  // Every type, in the order registered.
  const std::vector<const ComponentType*>& All() const { return _all; }

 private:
  ComponentType& Add(ComponentType type);

  std::vector<std::unique_ptr<ComponentType>> _types;
  std::vector<const ComponentType*> _all;
  std::map<std::string, ComponentType*, std::less<>> _byName;
  std::map<std::type_index, ComponentType*> _byType;
};

}  // namespace orvik::platform

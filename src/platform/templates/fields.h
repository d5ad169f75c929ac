#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <any>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/animation/curve.h"
#include "platform/render/color.h"
#include "platform/scene/node.h"
#include "platform/templates/template_input.h"

namespace orvik::platform {

class TemplateLibrary;
struct MethodSpec;

// What loading a field may ask of the template being loaded.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Binds a reference once every node of the template exists; `id` names a node of the same file.
  virtual void DeferReference(const TemplateInput& at, std::string id, std::function<void(Node*)> bind) = 0;
  // Binds an event to a method named in the template, found on the node or its template parents.
  virtual void DeferMethod(const TemplateInput& at, std::string method,
                           std::function<bool(Component&, const MethodSpec&)> bind) = 0;
  virtual TemplateLibrary& Library() = 0;
};

// What copying a field may ask of the clone being made: the copy of an object inside the cloned
// subtree, or the object itself when it lies outside.
class CloneContext {
 public:
  virtual ~CloneContext() = default;
  virtual Node* Map(Node* original) const = 0;
  virtual Component* Map(Component* original) const = 0;
};

// How a field of type V is loaded and copied. Owners of a type specialise it for their type.
template <class V, class = void>
struct FieldTraits;

// One field of a component or record: its name, whether a template must give it, and how. The
// object is handed over as a Component* for components and as the record itself for records.
struct FieldSpec {
  std::string name;
  bool required = false;
  bool isReference = false;  // binds to the node of the same id when the template is silent
  std::function<void(void* object, const TemplateInput& in, LoadContext& context)> load;
  std::function<void(void* target, const void* source, const CloneContext& context)> copy;
  // Binds the field to the node of the given id (references only).
  std::function<void(void* object, const TemplateInput& at, std::string id, LoadContext& context)> bindId;
};

// A method that a template can bind an event to; `invoker` holds a
// std::function<void(Component&, Args...)>.
struct MethodSpec {
  std::string name;
  std::any invoker;
};

// The list a component or record gives of its fields, once; it drives loading, cloning and checking.
template <class T>
class Fields {
 public:
  template <class V>
  Fields& Required(std::string name, V T::* member) {
    return Add(std::move(name), true, member);
  }
  template <class V>
  Fields& Optional(std::string name, V T::* member) {
    return Add(std::move(name), false, member);
  }
  template <class C, class... Args>
  Fields& Method(std::string name, void (C::*method)(Args...)) {
    std::function<void(Component&, Args...)> call = [method](Component& target, Args... args) {
      (static_cast<C&>(target).*method)(std::forward<Args>(args)...);
    };
    _methods.push_back(MethodSpec{std::move(name), std::move(call)});
    return *this;
  }

  std::vector<FieldSpec>& Specs() { return _fields; }
  std::vector<MethodSpec>& Methods() { return _methods; }

 private:
  // Components are handed over as Component*, records as themselves.
  static T* Cast(void* object) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(static_cast<Component*>(object));
    } else {
      return static_cast<T*>(object);
    }
  }
  static const T* Cast(const void* object) { return Cast(const_cast<void*>(object)); }

  template <class V>
  Fields& Add(std::string name, bool required, V T::* member) {
    FieldSpec spec;
    spec.name = std::move(name);
    spec.required = required;
    spec.load = [member](void* object, const TemplateInput& in, LoadContext& context) {
      FieldTraits<V>::Load(Cast(object)->*member, in, context);
    };
    spec.copy = [member](void* target, const void* source, const CloneContext& context) {
      FieldTraits<V>::Copy(Cast(target)->*member, Cast(source)->*member, context);
    };
    if constexpr (requires { FieldTraits<V>::kIsReference; }) {
      spec.isReference = true;
      spec.bindId = [member](void* object, const TemplateInput& at, std::string id, LoadContext& context) {
        FieldTraits<V>::Bind(Cast(object)->*member, at, std::move(id), context);
      };
    }
    _fields.push_back(std::move(spec));
    return *this;
  }

  std::vector<FieldSpec> _fields;
  std::vector<MethodSpec> _methods;
};

// Loads every field of a record from an element: its attributes and its child elements by name.
// Unknown names and missing required fields fail.
void LoadRecordFields(void* object, const std::vector<FieldSpec>& fields, const TemplateInput& in,
                      LoadContext& context);

namespace field_detail {

template <class V>
void CopyPlain(V& target, const V& source, const CloneContext&) {
  target = source;
}
bool ParseBool(std::string_view text, bool& out);
bool ParseDouble(std::string_view text, double& out);
std::vector<std::string_view> SplitList(std::string_view text, char separator);
std::string_view Trim(std::string_view text);

template <class V>
const std::vector<FieldSpec>& RecordFields() {
  static const std::vector<FieldSpec> fields = [] {
    Fields<V> f;
    V::Describe(f);
    return std::move(f.Specs());
  }();
  return fields;
}

}  // namespace field_detail

template <>
struct FieldTraits<bool> {
  static void Load(bool& value, const TemplateInput& in, LoadContext&) {
    if (!in.IsText() || !field_detail::ParseBool(in.Text(), value)) in.Fail("expected true or false");
  }
  static void Copy(bool& t, const bool& s, const CloneContext&) { t = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Load(V& value, const TemplateInput& in, LoadContext&) {
    std::string_view text = in.IsText() ? field_detail::Trim(in.Text()) : std::string_view{};
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      in.Fail("expected a whole number in range");
    }
  }
  static void Copy(V& t, const V& s, const CloneContext&) { t = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Load(V& value, const TemplateInput& in, LoadContext&) {
    double parsed = 0;
    if (!in.IsText() || !field_detail::ParseDouble(in.Text(), parsed)) in.Fail("expected a number");
    value = static_cast<V>(parsed);
  }
  static void Copy(V& t, const V& s, const CloneContext&) { t = s; }
};

template <>
struct FieldTraits<std::string> {
  static void Load(std::string& value, const TemplateInput& in, LoadContext&) {
    if (!in.IsText()) in.Fail("expected a text");
    value = std::string(in.Text());
  }
  static void Copy(std::string& t, const std::string& s, const CloneContext&) { t = s; }
};

// Vectors are written "x, y" or "x, y, z": "1.5, 2".
template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Load(V& value, const TemplateInput& in, LoadContext&) {
    if (!in.IsText()) in.Fail("expected numbers separated by commas");
    auto parts = field_detail::SplitList(in.Text(), ',');
    if (parts.size() != static_cast<std::size_t>(N)) in.Fail("expected " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) {
      double parsed = 0;
      if (!field_detail::ParseDouble(parts[static_cast<std::size_t>(i)], parsed))
        in.Fail("expected a number");
      value[i] = static_cast<float>(parsed);
    }
  }
  static void Copy(V& t, const V& s, const CloneContext&) { t = s; }
};

// Enumerations declared with ORVIK_ENUM, by their declared names or numbers.
template <class E>
struct FieldTraits<E, std::enable_if_t<generic::NamedEnum<E>>> {
  static void Load(E& value, const TemplateInput& in, LoadContext&) {
    if (!in.IsText()) in.Fail("expected a name");
    std::string_view text = field_detail::Trim(in.Text());
    auto parsed = generic::TryParseEnum<E>(text);
    if (!parsed) in.Fail("unknown value \"" + std::string(text) + "\"");
    value = *parsed;
  }
  static void Copy(E& t, const E& s, const CloneContext&) { t = s; }
};

// A reference to a node of the template, by its id; "" or "none" leaves it empty.
template <>
struct FieldTraits<generic::Ref<Node>> {
  static constexpr bool kIsReference = true;
  static void Load(generic::Ref<Node>& value, const TemplateInput& in, LoadContext& context) {
    if (!in.IsText()) in.Fail("expected the id of a node");
    Bind(value, in, std::string(field_detail::Trim(in.Text())), context);
  }
  static void Bind(generic::Ref<Node>& value, const TemplateInput& at, std::string id, LoadContext& context) {
    value.Reset();
    if (id.empty() || id == "none") return;
    context.DeferReference(at, std::move(id), [&value](Node* node) { value = generic::Ref<Node>(node); });
  }
  static void Copy(generic::Ref<Node>& t, const generic::Ref<Node>& s, const CloneContext& context) {
    t = generic::Ref<Node>(s ? context.Map(s.Get()) : nullptr);
  }
};

// A reference to a component: the first one of its class on the node of the given id.
template <class C>
struct FieldTraits<generic::Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr bool kIsReference = true;
  static void Load(generic::Ref<C>& value, const TemplateInput& in, LoadContext& context) {
    if (!in.IsText()) in.Fail("expected the id of a node");
    Bind(value, in, std::string(field_detail::Trim(in.Text())), context);
  }
  static void Bind(generic::Ref<C>& value, const TemplateInput& at, std::string id, LoadContext& context) {
    value.Reset();
    if (id.empty() || id == "none") return;
    context.DeferReference(at, id, [&value, at, id](Node* node) {
      C* component = node->GetComponent<C>();
      if (component == nullptr) at.Fail("the node \"" + id + "\" has no component of the referenced kind");
      value = generic::Ref<C>(component);
    });
  }
  static void Copy(generic::Ref<C>& t, const generic::Ref<C>& s, const CloneContext& context) {
    t = generic::Ref<C>(s ? static_cast<C*>(context.Map(static_cast<Component*>(s.Get()))) : nullptr);
  }
};

// Lists: scalars separated by ";" in an attribute, or one child element each ("<Item value=.../>"
// for scalars, the record's own fields for records).
template <class V>
struct FieldTraits<std::vector<V>> {
  static void Load(std::vector<V>& value, const TemplateInput& in, LoadContext& context) {
    value.clear();
    if (in.IsText()) {
      if (field_detail::Trim(in.Text()).empty()) return;
      const auto parts = field_detail::SplitList(in.Text(), ';');
      value.reserve(parts.size());
      for (std::string_view part : parts) {
        value.emplace_back();
        FieldTraits<V>::Load(value.back(), TemplateInput::FromText(part, in.Element(), in.Source()), context);
      }
      return;
    }
    // Reserved first: references inside the items bind after loading, to where the items then lie.
    const std::vector<TemplateInput> items = in.Children();
    value.reserve(items.size());
    for (const TemplateInput& item : items) {
      value.emplace_back();
      if constexpr (requires(Fields<V>& f) { V::Describe(f); }) {
        FieldTraits<V>::Load(value.back(), item, context);
      } else {
        std::string_view text;
        bool found = false;
        for (auto [name, attribute] : item.Attributes()) {
          if (name != "value") item.Fail("unknown field \"" + std::string(name) + "\" of a list item");
          text = attribute;
          found = true;
        }
        if (!found) item.Fail("missing field \"value\" of a list item");
        FieldTraits<V>::Load(value.back(), TemplateInput::FromText(text, item.Element(), item.Source()),
                             context);
      }
    }
  }
  static void Copy(std::vector<V>& t, const std::vector<V>& s, const CloneContext& context) {
    t.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(t[i], s[i], context);
  }
};

// A nested record: a type with `static void Describe(Fields<V>&)`, written as a child element.
template <class V>
    struct FieldTraits < V,
    std::enable_if_t < requires(Fields<V>& f) {
  V::Describe(f);
} >>{static void Load(V & value, const TemplateInput& in, LoadContext& context){
    if (in.IsText()) in.Fail("expected an element with the record's fields");
LoadRecordFields(&value, field_detail::RecordFields<V>(), in, context);
}  // namespace orvik::platform
static void Copy(V& t, const V& s, const CloneContext& context) {
  for (const FieldSpec& f : field_detail::RecordFields<V>()) f.copy(&t, &s, context);
}
}
;

// A value that may be absent: empty unless the template gives it, in the form of the value itself.
template <class V>
struct FieldTraits<std::optional<V>> {
  static void Load(std::optional<V>& value, const TemplateInput& in, LoadContext& context) {
    value.emplace();
    FieldTraits<V>::Load(*value, in, context);
  }
  static void Copy(std::optional<V>& t, const std::optional<V>& s, const CloneContext& context) {
    if (!s) {
      t.reset();
      return;
    }
    if (!t) t.emplace();
    FieldTraits<V>::Copy(*t, *s, context);
  }
};

// Colours: "#rgb", "#rrggbb", "#rrggbbaa" or a colour name.
template <>
struct FieldTraits<Color> {
  static void Load(Color& value, const TemplateInput& in, LoadContext&) {
    auto parsed = in.IsText() ? ParseColor(field_detail::Trim(in.Text())) : std::nullopt;
    if (!parsed) in.Fail("expected a colour such as #e8c07a");
    value = *parsed;
  }
  static void Copy(Color& t, const Color& s, const CloneContext&) { t = s; }
};

// Curves: keys "time:value" (straight between keys) or "time:value:in:out", separated by ";", or an
// element of <Key time= value= in= out=/> children with optional preWrap and postWrap attributes.
template <>
struct FieldTraits<Curve> {
  static void Load(Curve& value, const TemplateInput& in, LoadContext& context);
  static void Copy(Curve& t, const Curve& s, const CloneContext&) { t = s; }
};

}  // namespace orvik::platform

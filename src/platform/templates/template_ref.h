#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

class TemplateLibrary;

// A field that names another template (a list's cell, an effect to spawn), cloned on demand.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(TemplateLibrary& library, std::string name);

  // False when empty, or once the library it came from is gone.
  explicit operator bool() const { return _library && !_name.empty(); }
  const std::string& Name() const { return _name; }
  // The template's prototype; throws TemplateError when it is broken, std::logic_error when empty or
  // when its library is gone.
  const Node& Prototype() const;
  // A live copy under `parent` (null: the top of the active scene).
  Node& Instantiate(Node* parent) const;

  bool operator==(const TemplateRef& other) const {
    return _library == other._library && _name == other._name;
  }

 private:
  generic::Ref<TemplateLibrary> _library;
  std::string _name;
};

// Written as the template's name, "widgets/button"; "" or "none" leaves it empty. The named template
// is loaded with the one that names it, so that its errors show at once.
template <>
struct FieldTraits<TemplateRef> {
  static void Load(TemplateRef& value, const TemplateInput& in, LoadContext& context);
  static void Copy(TemplateRef& t, const TemplateRef& s, const CloneContext&) { t = s; }
};

}  // namespace orvik::platform

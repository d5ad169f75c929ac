/*
 * Resolves a template's name through its library at each use, so a reference stores no node. Load
 * checks a name as it is read from a field and assigns the value only when all checks have passed.
 */
#include "platform/templates/template_ref.h"

#include <stdexcept>

#include "platform/templates/template_library.h"

namespace orvik::platform {

TemplateRef::TemplateRef(TemplateLibrary& library, std::string name)
    : _library(&library), _name(std::move(name)) {}

const Node& TemplateRef::Prototype() const {
  if (!*this) throw std::logic_error("TemplateRef: no template named");
  return _library->Get(_name);
}

Node& TemplateRef::Instantiate(Node* parent) const {
  if (!*this) throw std::logic_error("TemplateRef: no template named");
  return _library->Instantiate(_name, parent);
}

void FieldTraits<TemplateRef>::Load(TemplateRef& value, const TemplateInput& in, LoadContext& context) {
  if (!in.IsText()) in.Fail("expected the name of a template");
  std::string name(field_detail::Trim(in.Text()));
  if (name.empty() || name == "none") {
    value = TemplateRef();
    return;
  }
  TemplateLibrary& library = context.Library();
  if (!TemplateLibrary::IsValidName(name)) in.Fail("\"" + name + "\" is not a template name");
  // A template may name itself (a tree's node names its own kind); it is checked by being loaded.
  if (!library.IsLoading(name)) {
    try {
      library.Get(name);
    } catch (const TemplateError& error) {
      // The message gives both places: the element that names the template, then the fault inside
      // it.
      in.Fail(std::string("in the named template: ") + error.what());
    }
  }
  value = TemplateRef(library, std::move(name));
}

}  // namespace orvik::platform

#pragma once

// The parsed form of template files, shared by the library, the builder and the template input.
// Only the platform's template code includes it.

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/templates/template_library.h"

namespace orvik::platform {

// One parsed template file, kept while the library lives so that messages can quote it.
struct TemplateLibrary::Source {
  std::string name;
  std::string file;  // as messages show it: "content/widgets/button.xml"
  pugi::xml_document document;
  std::string text;

  int LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
  }
};

// A named set of field values by component type; its base style's values come first.
struct TemplateLibrary::Style {
  std::string base;
  // Component type name to the element that holds its values.
  std::vector<std::pair<std::string, pugi::xml_node>> entries;
  const Source* source = nullptr;
};

using Source = TemplateLibrary::Source;

inline pugi::xml_node AsNode(const void* element) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(element)));
}

// Builds one parsed file into a prototype under `holder`; throws TemplateError.
Node& BuildTemplate(TemplateLibrary& library, const Source& source, Node& holder);

}  // namespace orvik::platform

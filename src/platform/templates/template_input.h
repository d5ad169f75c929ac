#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::platform {

// A template that can't be loaded: the message names the file, the line and the node.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field is loaded from: an attribute's text, or an element with attributes and children
// (records and lists). It reads the template file without showing how the file is parsed.
class TemplateInput {
 public:
  // From an attribute: the text, and the element that carries it.
  static TemplateInput FromText(std::string_view text, const void* element, const void* source);
  // From an element.
  static TemplateInput FromElement(const void* element, const void* source);

  bool IsText() const { return _isText; }
  std::string_view Text() const { return _text; }
  // The element's name, its attributes in file order, and its child elements.
  std::string_view ElementName() const;
  std::vector<std::pair<std::string_view, std::string_view>> Attributes() const;
  std::vector<TemplateInput> Children() const;

  // "file:line: <Element id="x">" for messages.
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view message) const;

  const void* Element() const { return _element; }
  const void* Source() const { return _source; }

 private:
  bool _isText = false;
  std::string_view _text;
  const void* _element = nullptr;
  const void* _source = nullptr;
};

}  // namespace orvik::platform

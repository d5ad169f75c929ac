/*
 * Walks one parsed XML element for the field loaders and turns bad input into errors that name the
 * place. LoadRecordFields matches attributes, then child elements, with field specs by name and
 * hands each value to its spec's load function as a TemplateInput of its own. Inputs hold bare
 * pointers and views into a parsed Source, so they are usable only while that Source lives.
 */
#include <set>

#include "platform/templates/template_source.h"

namespace orvik::platform {

TemplateInput TemplateInput::FromText(std::string_view text, const void* element, const void* source) {
  TemplateInput in;
  in._isText = true;
  in._text = text;
  in._element = element;
  in._source = source;
  return in;
}

TemplateInput TemplateInput::FromElement(const void* element, const void* source) {
  TemplateInput in;
  in._element = element;
  in._source = source;
  return in;
}

std::string_view TemplateInput::ElementName() const { return AsNode(_element).name(); }

std::vector<std::pair<std::string_view, std::string_view>> TemplateInput::Attributes() const {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  for (pugi::xml_attribute a : AsNode(_element).attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

std::vector<TemplateInput> TemplateInput::Children() const {
  std::vector<TemplateInput> out;
  for (pugi::xml_node child : AsNode(_element).children()) {
    // Text between elements is skipped. A child takes over the parent's source, so its errors can
    // name the file too.
    if (child.type() == pugi::node_element) out.push_back(FromElement(child.internal_object(), _source));
  }
  return out;
}

std::string TemplateInput::Where() const {
  const auto* source = static_cast<const TemplateLibrary::Source*>(_source);
  pugi::xml_node node = AsNode(_element);
  std::string where = source != nullptr ? source->file : std::string("<template>");
  if (node) {
    where += ":" + std::to_string(source != nullptr ? source->LineOf(node.offset_debug()) : 0);
    where += ": <" + std::string(node.name());
    if (pugi::xml_attribute id = node.attribute("id")) where += " id=\"" + std::string(id.value()) + "\"";
    where += ">";
  }
  return where;
}

void TemplateInput::Fail(std::string_view message) const {
  throw TemplateError(Where() + ": " + std::string(message));
}

void LoadRecordFields(void* object, const std::vector<FieldSpec>& fields, const TemplateInput& in,
                      LoadContext& context) {
  std::set<std::string_view> given;
  auto find = [&](std::string_view name) -> const FieldSpec* {
    for (const auto& f : fields) {
      if (f.name == name) return &f;
    }
    return nullptr;
  };
  for (auto [name, value] : in.Attributes()) {
    const FieldSpec* field = find(name);
    if (field == nullptr) in.Fail("unknown field \"" + std::string(name) + "\"");
    // The attribute's input carries its element, so an error in the value points at that element's
    // line.
    field->load(object, TemplateInput::FromText(value, in.Element(), in.Source()), context);
    given.insert(name);
  }
  for (const TemplateInput& child : in.Children()) {
    const FieldSpec* field = find(child.ElementName());
    if (field == nullptr) child.Fail("unknown field \"" + std::string(child.ElementName()) + "\"");
    // A field given both as attribute and as child is loaded twice, and the child comes last.
    field->load(object, child, context);
    given.insert(field->name);
  }
  for (const auto& f : fields) {
    // Checked only now because a required field may arrive in either form.
    if (f.required && !given.contains(f.name)) in.Fail("missing field \"" + f.name + "\"");
  }
}

}  // namespace orvik::platform

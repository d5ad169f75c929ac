#include "platform/templates/template_library.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/templates/instantiate.h"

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

namespace {

using Source = TemplateLibrary::Source;

pugi::xml_node AsNode(const void* element) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(element)));
}

const std::set<std::string, std::less<>>& NodeAttributes() {
  static const std::set<std::string, std::less<>> names = {"id",       "name",     "tag",   "layer", "active",
                                                           "position", "rotation", "scale", "style"};
  return names;
}

}  // namespace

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
    field->load(object, TemplateInput::FromText(value, in.Element(), in.Source()), context);
    given.insert(name);
  }
  for (const TemplateInput& child : in.Children()) {
    const FieldSpec* field = find(child.ElementName());
    if (field == nullptr) child.Fail("unknown field \"" + std::string(child.ElementName()) + "\"");
    field->load(object, child, context);
    given.insert(field->name);
  }
  for (const auto& f : fields) {
    if (f.required && !given.contains(f.name)) in.Fail("missing field \"" + f.name + "\"");
  }
}

// Builds one template file into a prototype: nodes, components, fields, then the references and
// event bindings once every id of the file is known.
class TemplateBuilder final : public LoadContext {
 public:
  TemplateBuilder(TemplateLibrary& library, const Source& source) : _library(library), _source(source) {}

  void DeferReference(const TemplateInput& at, std::string id, std::function<void(Node*)> bind) override {
    _references.push_back({at, std::move(id), std::move(bind)});
  }
  void DeferMethod(const TemplateInput& at, std::string method,
                   std::function<bool(Component&, const MethodSpec&)> bind) override {
    _methods.push_back({at, std::move(method), _currentNode, std::move(bind)});
  }
  TemplateLibrary& Library() override { return _library; }

  Node& Build(Node& holder) {
    pugi::xml_node root = _source.document.document_element();
    if (!root) throw TemplateError(_source.file + ": the template is empty");
    Node* built = BuildElement(root, holder, true);
    Resolve();
    return *built;
  }

 private:
  struct PendingReference {
    TemplateInput at;
    std::string id;
    std::function<void(Node*)> bind;
  };
  struct PendingMethod {
    TemplateInput at;
    std::string method;
    Node* node;
    std::function<bool(Component&, const MethodSpec&)> bind;
  };
  struct ImplicitReference {
    TemplateInput at;
    Component* component;
    const FieldSpec* field;
  };

  TemplateInput In(pugi::xml_node element) const {
    return TemplateInput::FromElement(element.internal_object(), &_source);
  }
  TemplateInput Text(pugi::xml_node element, const char* text) const {
    return TemplateInput::FromText(text, element.internal_object(), &_source);
  }

  // Makes the node (or nodes) of one element under `parent`; returns the node it made, or the node
  // it added a part to.
  Node* BuildElement(pugi::xml_node element, Node& parent, bool isRoot) {
    std::string_view kind = element.name();
    TemplateInput in = In(element);
    if (kind == "Node") {
      Node& node = parent.AddChild(DefaultName(element, "Node", isRoot));
      ApplyNodeAttributes(node, element, nullptr);
      BuildChildren(element, node, nullptr);
      return &node;
    }
    if (kind == "Use") return BuildUse(element, parent, isRoot);
    const ComponentType* type = _library.Registry().Find(kind);
    if (type == nullptr) in.Fail("unknown component \"" + std::string(kind) + "\"");
    if (type->form == TemplateForm::Part && !isRoot) {
      AddComponent(parent, *type, element, StyleOf(parent), false);
      return &parent;
    }
    Node& node = parent.AddChild(DefaultName(element, type->name, isRoot));
    ApplyNodeAttributes(node, element, type);
    AddComponent(node, *type, element, StyleOf(node), true);
    BuildChildren(element, node, type);
    return &node;
  }

  std::string DefaultName(pugi::xml_node element, std::string_view kind, bool isRoot) const {
    if (pugi::xml_attribute name = element.attribute("name")) return name.value();
    if (pugi::xml_attribute id = element.attribute("id")) return id.value();
    if (isRoot) {
      std::string_view stem = _source.name;
      std::size_t slash = stem.rfind('/');
      return std::string(slash == std::string_view::npos ? stem : stem.substr(slash + 1));
    }
    return std::string(kind);
  }

  void BuildChildren(pugi::xml_node element, Node& node, const ComponentType* type) {
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        if (!field_detail::Trim(child.value()).empty())
          In(element).Fail("text between tags is not read: give it as a field");
        continue;
      }
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) == "Set") {
        if (std::string_view(element.name()) != "Use") In(child).Fail("<Set> belongs inside <Use>");
        continue;
      }
      // Children named after a field of the element's own component hold that field's value.
      if (type != nullptr && type->FindField(child.name()) != nullptr) continue;
      _currentNode = &node;
      BuildElement(child, node, false);
    }
  }

  Node* BuildUse(pugi::xml_node element, Node& parent, bool isRoot) {
    TemplateInput in = In(element);
    pugi::xml_attribute path = element.attribute("template");
    if (!path) in.Fail("missing field \"template\"");
    const Node* prototype = nullptr;
    try {
      prototype = &_library.Get(path.value());
    } catch (const TemplateError& error) {
      in.Fail(std::string("in the included template: ") + error.what());
    }
    Node& node = InstantiateQuietly(*prototype, parent, _library.Registry());
    if (pugi::xml_attribute name = element.attribute("name")) {
      node.SetName(name.value());
    } else if (pugi::xml_attribute id = element.attribute("id")) {
      node.SetName(id.value());
    } else if (isRoot) {
      node.SetName(DefaultName(element, "", true));
    }
    ApplyNodeAttributes(node, element, nullptr, true);
    // Every other attribute overrides the field of that name on the included root's components, and
    // each <Set path="..."> does the same for the included node at that path.
    OverrideFields(node, element, "template");
    for (pugi::xml_node child : element.children()) {
      if (child.type() != pugi::node_element || std::string_view(child.name()) != "Set") continue;
      pugi::xml_attribute path = child.attribute("path");
      if (!path) In(child).Fail("missing field \"path\"");
      Node* target = node.Find(path.value());
      if (target == nullptr)
        In(child).Fail("the included template has no node at \"" + std::string(path.value()) + "\"");
      ApplyNodeAttributes(*target, child, nullptr, true);
      OverrideFields(*target, child, "path");
      if (child.first_child()) In(child).Fail("<Set> holds no elements");
    }
    BuildChildren(element, node, nullptr);
    return &node;
  }

  // Loads the element's attributes, other than the node's own and `skip`, into the one component of
  // `node` that has a field of that name.
  void OverrideFields(Node& node, pugi::xml_node element, std::string_view skip) {
    TemplateInput in = In(element);
    _currentNode = &node;
    for (pugi::xml_attribute a : element.attributes()) {
      std::string_view name = a.name();
      if (name == skip || NodeAttributes().contains(name)) continue;
      Component* owner = nullptr;
      const FieldSpec* field = nullptr;
      for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& c = node.ComponentAt(i);
        const ComponentType* type = _library.Registry().Find(c);
        const FieldSpec* f = type != nullptr ? type->FindField(name) : nullptr;
        if (f == nullptr) continue;
        if (field != nullptr)
          in.Fail("the field \"" + std::string(name) + "\" is on more than one component");
        owner = &c;
        field = f;
      }
      if (field == nullptr && LoadImplicit(node, element, a)) continue;
      if (field == nullptr) in.Fail("unknown field \"" + std::string(name) + "\" of the included template");
      field->load(owner, Text(element, a.value()), *this);
    }
  }

  void ApplyNodeAttributes(Node& node, pugi::xml_node element, const ComponentType* type,
                           bool lenient = false) {
    TemplateInput in = In(element);
    for (pugi::xml_attribute a : element.attributes()) {
      std::string_view name = a.name();
      TemplateInput value = Text(element, a.value());
      if (name == "id") {
        if (!_ids.emplace(a.value(), &node).second)
          in.Fail("the id \"" + std::string(a.value()) + "\" is taken");
      } else if (name == "name") {
        node.SetName(a.value());
      } else if (name == "tag") {
        node.SetTag(a.value());
      } else if (name == "layer") {
        int layer = 0;
        FieldTraits<int>::Load(layer, value, *this);
        node.SetLayer(layer);
      } else if (name == "active") {
        bool active = true;
        FieldTraits<bool>::Load(active, value, *this);
        node.SetActive(active);
      } else if (name == "position") {
        node.SetLocalPosition(ReadVector(value, 0.0F));
      } else if (name == "rotation") {
        node.SetLocalEulerAngles(ReadVector(value, 0.0F));
      } else if (name == "scale") {
        node.SetLocalScale(ReadVector(value, 1.0F));
      } else if (name == "style") {
        if (!_library.HasStyle(a.value())) in.Fail("unknown style \"" + std::string(a.value()) + "\"");
        _styles[&node] = a.value();
      } else if (type == nullptr && !lenient && !LoadImplicit(node, element, a)) {
        in.Fail("unknown field \"" + std::string(name) + "\" of a node");
      }
    }
  }

  // Loads an attribute into the implicit part that has a field of its name, adding the part to the
  // node first when it has none; false when no implicit part has such a field.
  bool LoadImplicit(Node& node, pugi::xml_node element, pugi::xml_attribute a) {
    for (const ComponentType* type : _library.Registry().All()) {
      if (!type->implicit || !type->create) continue;
      const FieldSpec* field = type->FindField(a.name());
      if (field == nullptr) continue;
      Component* part = nullptr;
      for (std::size_t i = 0; i < node.ComponentCount() && part == nullptr; ++i) {
        if (_library.Registry().Find(node.ComponentAt(i)) == type) part = &node.ComponentAt(i);
      }
      if (part == nullptr) part = &node.Attach(type->create());
      field->load(part, Text(element, a.value()), *this);
      return true;
    }
    return false;
  }

  glm::vec3 ReadVector(const TemplateInput& value, float fill) {
    auto parts = field_detail::SplitList(value.Text(), ',');
    if (parts.size() == 1) {
      float single = 0;
      FieldTraits<float>::Load(single, value, *this);
      return glm::vec3(fill == 1.0F ? single : single, fill == 1.0F ? single : fill,
                       fill == 1.0F ? single : fill);
    }
    if (parts.size() == 2) {
      glm::vec2 v{};
      FieldTraits<glm::vec2>::Load(v, value, *this);
      return {v, fill == 1.0F ? 1.0F : 0.0F};
    }
    glm::vec3 v{};
    FieldTraits<glm::vec3>::Load(v, value, *this);
    return v;
  }

  std::string StyleOf(const Node& node) const {
    auto it = _styles.find(&node);
    return it == _styles.end() ? std::string() : it->second;
  }

  // `ownsNode`: the element made the node, so the node's attributes and child elements are its too.
  void AddComponent(Node& node, const ComponentType& type, pugi::xml_node element, const std::string& style,
                    bool ownsNode) {
    TemplateInput in = In(element);
    if (!type.create) in.Fail("the component \"" + type.name + "\" can't be made from a template");
    Component& component = node.Attach(type.create());
    _currentNode = &node;
    std::set<std::string, std::less<>> given;
    if (!style.empty()) ApplyStyle(component, type, style, given);
    for (pugi::xml_attribute a : element.attributes()) {
      std::string_view name = a.name();
      if (ownsNode && NodeAttributes().contains(name)) continue;
      const FieldSpec* field = type.FindField(name);
      if (field == nullptr && ownsNode && LoadImplicit(node, element, a)) continue;
      if (field == nullptr) in.Fail("unknown field \"" + std::string(name) + "\" of " + type.name);
      field->load(&component, Text(element, a.value()), *this);
      given.emplace(name);
    }
    for (pugi::xml_node child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      const FieldSpec* field = type.FindField(child.name());
      if (field == nullptr) {
        if (!ownsNode) In(child).Fail("unknown field \"" + std::string(child.name()) + "\" of " + type.name);
        continue;
      }
      field->load(&component, In(child), *this);
      given.emplace(child.name());
    }
    for (const FieldSpec* field : type.AllFields()) {
      if (given.contains(field->name)) continue;
      if (field->isReference) {
        _implicit.push_back({in, &component, field});
      } else if (field->required) {
        in.Fail("missing field \"" + field->name + "\" of " + type.name);
      }
    }
  }

  void ApplyStyle(Component& component, const ComponentType& type, const std::string& name,
                  std::set<std::string, std::less<>>& given) {
    const TemplateLibrary::Style& style = *_library._styles.find(name)->second;
    if (!style.base.empty()) ApplyStyle(component, type, style.base, given);
    for (const auto& [typeName, element] : style.entries) {
      bool matches = false;
      for (const ComponentType* t = &type; t != nullptr; t = t->base)
        matches = matches || t->name == typeName;
      if (!matches) continue;
      for (pugi::xml_attribute a : element.attributes()) {
        const FieldSpec* field = type.FindField(a.name());
        TemplateInput value = TemplateInput::FromText(a.value(), element.internal_object(), style.source);
        if (field == nullptr) value.Fail("unknown field \"" + std::string(a.name()) + "\" of " + typeName);
        field->load(&component, value, *this);
        given.emplace(a.name());
      }
    }
  }

  void Resolve() {
    for (const ImplicitReference& r : _implicit) {
      if (_ids.contains(r.field->name)) {
        r.field->bindId(r.component, r.at, r.field->name, *this);
      } else if (r.field->required) {
        r.at.Fail("missing field \"" + r.field->name + "\": no attribute and no node of that id");
      }
    }
    for (const PendingReference& r : _references) {
      auto it = _ids.find(r.id);
      if (it == _ids.end()) r.at.Fail("no node has the id \"" + r.id + "\"");
      r.bind(it->second);
    }
    for (const PendingMethod& m : _methods) ResolveMethod(m);
  }

  void ResolveMethod(const PendingMethod& m) {
    std::string_view method = m.method;
    std::vector<Node*> candidates;
    std::size_t dot = method.find('.');
    if (dot != std::string_view::npos) {
      std::string id(method.substr(0, dot));
      method = method.substr(dot + 1);
      auto it = _ids.find(id);
      if (it == _ids.end()) m.at.Fail("no node has the id \"" + id + "\"");
      candidates.push_back(it->second);
    } else {
      for (Node* n = m.node; n != nullptr; n = n->Parent()) candidates.push_back(n);
    }
    for (Node* n : candidates) {
      for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
        Component& c = n->ComponentAt(i);
        const ComponentType* type = _library.Registry().Find(c);
        const MethodSpec* spec = type != nullptr ? type->FindMethod(method) : nullptr;
        if (spec == nullptr) continue;
        if (!m.bind(c, *spec)) m.at.Fail("the method \"" + m.method + "\" doesn't take what the event gives");
        return;
      }
    }
    m.at.Fail("no component here or above has a method \"" + m.method + "\"");
  }

  TemplateLibrary& _library;
  const Source& _source;
  Node* _currentNode = nullptr;
  std::map<std::string, Node*, std::less<>> _ids;
  std::map<const Node*, std::string> _styles;
  std::vector<PendingReference> _references;
  std::vector<PendingMethod> _methods;
  std::vector<ImplicitReference> _implicit;
};

TemplateLibrary::TemplateLibrary(World& world, std::filesystem::path contentRoot,
                                 const ComponentRegistry& registry)
    : _world(world),
      _root(std::move(contentRoot)),
      _registry(registry),
      _prototypes(world.CreateHiddenScene("templates")) {}

TemplateLibrary::~TemplateLibrary() = default;

bool TemplateLibrary::IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.';
      if (!plain) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

void TemplateLibrary::AddSource(std::string name, std::string xml) {
  _givenSources.insert_or_assign(std::move(name), std::move(xml));
}

const TemplateLibrary::Source& TemplateLibrary::ReadSource(const std::string& name) {
  if (auto it = _sources.find(name); it != _sources.end()) return *it->second;
  auto source = std::make_unique<Source>();
  source->name = name;
  if (auto given = _givenSources.find(name); given != _givenSources.end()) {
    source->file = name + ".xml";
    source->text = given->second;
  } else {
    if (!IsValidName(name)) throw TemplateError("\"" + name + "\": not a template name");
    std::filesystem::path path = _root / (name + ".xml");
    source->file = (_root.filename() / (name + ".xml")).generic_string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TemplateError(source->file + ": can't be read");
    std::ostringstream text;
    text << in.rdbuf();
    source->text = text.str();
  }
  pugi::xml_parse_result parsed = source->document.load_buffer(source->text.data(), source->text.size(),
                                                               pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    throw TemplateError(source->file + ":" + std::to_string(source->LineOf(parsed.offset)) + ": " +
                        parsed.description());
  }
  return *_sources.emplace(name, std::move(source)).first->second;
}

const Node& TemplateLibrary::Get(std::string_view name) {
  if (auto it = _loaded.find(name); it != _loaded.end() && it->second) return *it->second;
  std::string key(name);
  if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
    throw TemplateError(key + ".xml: the template includes itself");
  }
  const Source& source = ReadSource(key);
  _loading.push_back(key);
  Node* built = nullptr;
  try {
    TemplateBuilder builder(*this, source);
    built = &builder.Build(_prototypes.Holder());
  } catch (...) {
    _loading.pop_back();
    // A half-built prototype is of no use to anyone.
    for (std::size_t i = _prototypes.RootCount(); i-- > 0;) {
      Node& root = _prototypes.RootAt(i);
      bool known = false;
      for (const auto& [n, ref] : _loaded) known = known || ref.Get() == &root;
      if (!known) root.DestroyNow();
    }
    _sources.erase(key);
    throw;
  }
  _loading.pop_back();
  _loaded.insert_or_assign(key, generic::Ref<Node>(built));
  return *built;
}

Node& TemplateLibrary::Instantiate(std::string_view name, Node* parent) {
  return platform::Instantiate(Get(name), parent, _registry);
}

void TemplateLibrary::LoadTheme(std::string_view name) {
  const Source& source = ReadSource(std::string(name));
  pugi::xml_node theme = source.document.document_element();
  auto fail = [&](pugi::xml_node at, const std::string& message) {
    TemplateInput::FromElement(at.internal_object(), &source).Fail(message);
  };
  if (std::string_view(theme.name()) != "Theme") fail(theme, "a theme starts with <Theme>");
  for (pugi::xml_node style : theme.children()) {
    if (style.type() != pugi::node_element) continue;
    if (std::string_view(style.name()) != "Style") fail(style, "a theme holds <Style> elements");
    std::string styleName = style.attribute("name").value();
    if (styleName.empty()) fail(style, "missing field \"name\"");
    auto made = std::make_unique<Style>();
    made->base = style.attribute("base").value();
    made->source = &source;
    if (!made->base.empty() && !_styles.contains(made->base))
      fail(style, "unknown style \"" + made->base + "\"");
    for (pugi::xml_node entry : style.children()) {
      if (entry.type() != pugi::node_element) continue;
      const ComponentType* type = _registry.Find(entry.name());
      if (type == nullptr) fail(entry, "unknown component \"" + std::string(entry.name()) + "\"");
      for (pugi::xml_attribute a : entry.attributes()) {
        if (type->FindField(a.name()) == nullptr) {
          fail(entry, "unknown field \"" + std::string(a.name()) + "\" of " + type->name);
        }
      }
      made->entries.emplace_back(entry.name(), entry);
    }
    _styles.insert_or_assign(styleName, std::move(made));
  }
}

bool TemplateLibrary::HasStyle(std::string_view style) const { return _styles.contains(style); }

bool TemplateLibrary::IsLoading(std::string_view name) const {
  return std::find(_loading.begin(), _loading.end(), name) != _loading.end();
}

void TemplateLibrary::RegisterScenes() {
  for (const std::string& name : ListTemplates()) {
    if (!name.starts_with("scenes/")) continue;
    std::string scene = name.substr(7);
    // The children of a scene template's root are the scene's top-level nodes.
    _world.RegisterScene(scene, [this, name](Scene& into) {
      Node& made = platform::Instantiate(Get(name), &into.Holder(), _registry);
      while (made.ChildCount() > 0) made.Child(0).SetParent(nullptr, false);
      made.DestroyNow();
    });
  }
}

std::vector<std::string> TemplateLibrary::CheckAll() {
  std::vector<std::string> errors;
  std::vector<std::string> names = ListTemplates();
  bool hasTheme = std::find(names.begin(), names.end(), "theme/styles") != names.end();
  if (hasTheme) {
    try {
      LoadTheme();
    } catch (const TemplateError& error) {
      errors.emplace_back(error.what());
    }
  }
  for (const std::string& name : names) {
    // The theme's files (styles, drawn sprites) are read by their own loaders, not as templates.
    if (name.starts_with("theme/")) continue;
    try {
      Get(name);
    } catch (const TemplateError& error) {
      errors.emplace_back(error.what());
    }
  }
  return errors;
}

std::vector<std::string> TemplateLibrary::ListTemplates() const {
  std::vector<std::string> names;
  std::error_code error;
  if (!std::filesystem::is_directory(_root, error)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(_root, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    std::string relative = std::filesystem::relative(entry.path(), _root).generic_string();
    names.push_back(relative.substr(0, relative.size() - 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace orvik::platform

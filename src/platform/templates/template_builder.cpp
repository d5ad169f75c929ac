/*
 * Turns one parsed XML template into a node tree in two phases. BuildElement walks the elements
 * recursively, making nodes and components and loading fields, while references, event methods and
 * omitted reference fields are queued. Resolve then works through the queues, when _ids holds the
 * ids of the whole file. _currentNode tells a deferred method which node it was loaded for, and
 * ApplyNodeAttributes has to record a node's style before AddComponent reads it.
 */
#include <map>
#include <set>

#include "platform/templates/instantiate.h"
#include "platform/templates/template_source.h"

namespace orvik::platform {
namespace {

// Names that belong to the node itself. A component field called "name" or "scale" can't be set by
// attribute on an element that makes its own node, because these are taken first.
const std::set<std::string, std::less<>>& NodeAttributes() {
  static const std::set<std::string, std::less<>> names = {"id",       "name",     "tag",   "layer", "active",
                                                           "position", "rotation", "scale", "style"};
  return names;
}

}  // namespace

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
    // The node is captured now because _currentNode will have moved on by the time Resolve runs;
    // ResolveMethod starts its upward search there.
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
  // A reference field that got no value from a style, attribute or child element. It is bound to
  // the node whose id equals the field's name: a field okButton finds id="okButton".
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
    // A part adds its component to the parent's node instead of making a child. At the root the
    // parent is the caller's holder, so there a part gets a node of its own.
    if (type->form == TemplateForm::Part && !isRoot) {
      AddComponent(parent, *type, element, StyleOf(parent), false);
      return &parent;
    }
    Node& node = parent.AddChild(DefaultName(element, type->name, isRoot));
    // Attributes go first because a style is recorded there and StyleOf reads it on the next line.
    // BuildChildren gets the type so that it can skip child elements AddComponent has loaded as
    // fields.
    ApplyNodeAttributes(node, element, type);
    AddComponent(node, *type, element, StyleOf(node), true);
    BuildChildren(element, node, type);
    return &node;
  }

  // The first that exists wins: name, id, for a root the last segment of the source name
  // ("ui/Shop" gives "Shop"), and otherwise the kind. An attribute that is present but empty still
  // counts.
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
      // Building a sibling may have left _currentNode on a deeper node, so it is put back for each
      // child.
      _currentNode = &node;
      BuildElement(child, node, false);
    }
  }

  // Clones another template's prototype under parent, then layers this element on top in order:
  // name, node attributes, field overrides, Set elements, and finally extra children, which join
  // the included root. Ids declared inside the included template aren't in this builder's _ids,
  // but an id on a Set element registers that inner node here.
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
    // Lenient, because OverrideFields judges the attributes that aren't the node's own. A style
    // given here reaches parts that BuildChildren adds later, not the components the clone brought
    // along, since styles are applied in AddComponent.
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
      // The loop goes on after a match so that a second component with the field is noticed: two
      // owners make the override ambiguous and it fails.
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

  // Sets the node's own attributes and decides who handles an unfamiliar one. With a type it is
  // left to AddComponent, and when lenient to OverrideFields; with neither it must be a field of
  // an implicit part or loading fails.
  void ApplyNodeAttributes(Node& node, pugi::xml_node element, const ComponentType* type,
                           bool lenient = false) {
    TemplateInput in = In(element);
    for (pugi::xml_attribute a : element.attributes()) {
      std::string_view name = a.name();
      TemplateInput value = Text(element, a.value());
      if (name == "id") {
        // emplace doesn't overwrite, so a repeated id is caught here, whichever element carries
        // it.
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
    // The first matching type in the registry's order wins. A part already on the node is reused,
    // so two attributes of one type end up on a single component.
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

  // fill is 1 for scale and 0 for position and rotation. scale="2" gives (2, 2, 2) and scale="2,3"
  // gives (2, 3, 1), while position="2" gives (2, 0, 0) and position="2,3" gives (2, 3, 0). Any
  // other count is left to the vec3 loader.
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
    // Collects the fields that got a value, so that the last loop can tell what is missing. The
    // style is loaded first and attributes and child elements after it, so the element's own value
    // overrides the style's.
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
        // When the element owns the node, an unmatched child is a nested element that
        // BuildChildren handles; a part has no such children.
        if (!ownsNode) In(child).Fail("unknown field \"" + std::string(child.name()) + "\" of " + type.name);
        continue;
      }
      field->load(&component, In(child), *this);
      given.emplace(child.name());
    }
    for (const FieldSpec* field : type.AllFields()) {
      if (given.contains(field->name)) continue;
      // A missing reference isn't an error yet: a node with that id may appear further down the
      // file, so Resolve decides. Other required fields can't be filled later and fail at once.
      if (field->isReference) {
        _implicit.push_back({in, &component, field});
      } else if (field->required) {
        in.Fail("missing field \"" + field->name + "\" of " + type.name);
      }
    }
  }

  // Loads the base style first so that the derived one overrides it. An entry applies if it names
  // the component's type or one of its base types, and its attributes must be fields the component
  // has. Errors are reported at the style's own source, not at the element using it.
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
    // Implicit references come first: bindId gets this builder as its context, so a reference it
    // defers is in _references before the next loop starts. One without a matching id is skipped
    // unless the field is required.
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

  // "panel.OnOk" looks only on the node with the id panel; a plain "OnOk" starts at the node where
  // the event was loaded and climbs through its parents, nearest first.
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
        // The first component with a method of that name settles it: when bind refuses, the search
        // ends with an error and doesn't try a node further up.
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
  // Keyed by node because a part looks up the style of the node it joins.
  std::map<const Node*, std::string> _styles;
  std::vector<PendingReference> _references;
  std::vector<PendingMethod> _methods;
  std::vector<ImplicitReference> _implicit;
};

// Each call gets its own builder, so ids and queues don't mix between templates. A throw leaves
// the nodes built so far under holder.
Node& BuildTemplate(TemplateLibrary& library, const Source& source, Node& holder) {
  TemplateBuilder builder(library, source);
  return builder.Build(holder);
}

}  // namespace orvik::platform

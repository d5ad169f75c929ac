/*
 * Turns XML text into prototypes and live copies. Get asks ReadSource for the parsed document, has
 * BuildTemplate make a node tree in a hidden scene and keeps the result by name; Instantiate
 * clones that tree. Loading one template can call Get for another, and _loading, the stack of
 * names in progress, stops endless recursion. LoadTheme reads through the same source cache but
 * stores styles that point into the parsed documents. Broken input is thrown as TemplateError,
 * which CheckAll gathers into a list.
 */
#include "platform/templates/template_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/templates/instantiate.h"
#include "platform/templates/template_source.h"

namespace orvik::platform {

// The world and the registry are held by reference, so both must outlive the library.
TemplateLibrary::TemplateLibrary(World& world, std::filesystem::path contentRoot,
                                 const ComponentRegistry& registry)
    : _world(world),
      _root(std::move(contentRoot)),
      _registry(registry),
      _prototypes(world.CreateHiddenScene("templates")) {}

// Defined here because the header only declares Source and Style, and destroying the maps of
// unique_ptr needs their full types.
TemplateLibrary::~TemplateLibrary() = default;

bool TemplateLibrary::IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  // Checks one segment a round: "widgets/button" gives "widgets", then "button". An empty segment,
  // as in "a//b", is refused, and so is a backslash, colon or space.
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

// A second text under the same name replaces the first, but a name already parsed keeps its old
// document, since ReadSource looks in _sources first.
void TemplateLibrary::AddSource(std::string name, std::string xml) {
  _givenSources.insert_or_assign(std::move(name), std::move(xml));
}

const TemplateLibrary::Source& TemplateLibrary::ReadSource(const std::string& name) {
  if (auto it = _sources.find(name); it != _sources.end()) return *it->second;
  auto source = std::make_unique<Source>();
  source->name = name;
  // Given text wins over a file and its name is not checked, as it is only a map key here. A name
  // that becomes a path is checked before it is joined to the root.
  if (auto given = _givenSources.find(name); given != _givenSources.end()) {
    source->file = name + ".xml";
    source->text = given->second;
  } else {
    if (!IsValidName(name)) throw TemplateError("\"" + name + "\": not a template name");
    std::filesystem::path path = _root / (name + ".xml");
    source->file = (_root.filename() / (name + ".xml")).generic_string();
    // Binary mode keeps the bytes as they are on disk, so the parser's offsets fit the text in
    // which LineOf counts line breaks.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TemplateError(source->file + ": can't be read");
    std::ostringstream text;
    text << in.rdbuf();
    source->text = text.str();
  }
  // load_buffer parses a copy and leaves source->text unchanged, which LineOf relies on.
  pugi::xml_parse_result parsed = source->document.load_buffer(source->text.data(), source->text.size(),
                                                               pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    throw TemplateError(source->file + ":" + std::to_string(source->LineOf(parsed.offset)) + ": " +
                        parsed.description());
  }
  // Stored only after a clean parse, so a broken file is read again at the next call.
  return *_sources.emplace(name, std::move(source)).first->second;
}

const Node& TemplateLibrary::Get(std::string_view name) {
  // An entry whose ref has become empty does not count as loaded; the template is built again and
  // the entry replaced.
  if (auto it = _loaded.find(name); it != _loaded.end() && it->second) return *it->second;
  std::string key(name);
  // If a includes b and b includes a, _loading holds a, b when a is asked for again, and this
  // throws. It does so before the push, so each level's catch pops just its own name.
  if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
    throw TemplateError(key + ".xml: the template includes itself");
  }
  const Source& source = ReadSource(key);
  _loading.push_back(key);
  Node* built = nullptr;
  try {
    built = &BuildTemplate(*this, source, _prototypes.Holder());
  } catch (...) {
    _loading.pop_back();
    // A half-built prototype is of no use to anyone.
    for (std::size_t i = _prototypes.RootCount(); i-- > 0;) {
      Node& root = _prototypes.RootAt(i);
      bool known = false;
      for (const auto& [n, ref] : _loaded) known = known || ref.Get() == &root;
      if (!known) root.DestroyNow();
    }
    // Forgetting the parsed source makes the next Get read it anew, so a corrected file can load.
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
  // Fail throws, so code after a failed check does not run; that is why type can be used below
  // without another null test.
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
    // The base must already be known: written higher up in this theme or loaded by an earlier
    // call.
    if (!made->base.empty() && !_styles.contains(made->base))
      fail(style, "unknown style \"" + made->base + "\"");
    for (pugi::xml_node entry : style.children()) {
      if (entry.type() != pugi::node_element) continue;
      const ComponentType* type = _registry.Find(entry.name());
      if (type == nullptr) fail(entry, "unknown component \"" + std::string(entry.name()) + "\"");
      // Only the names of components and fields are checked here; the values stay unread in the
      // element.
      for (pugi::xml_attribute a : entry.attributes()) {
        if (type->FindField(a.name()) == nullptr) {
          fail(entry, "unknown field \"" + std::string(a.name()) + "\" of " + type->name);
        }
      }
      // The entry is a handle into source.document, not a copy, so the style needs that Source to
      // stay in _sources.
      made->entries.emplace_back(entry.name(), entry);
    }
    // Stored once all its entries have passed. When a later style fails, the ones before it
    // remain.
    _styles.insert_or_assign(styleName, std::move(made));
  }
}

bool TemplateLibrary::HasStyle(std::string_view style) const { return _styles.contains(style); }

bool TemplateLibrary::IsLoading(std::string_view name) const {
  return std::find(_loading.begin(), _loading.end(), name) != _loading.end();
}

void TemplateLibrary::RegisterScenes() {
  // Only files are listed, so templates given through AddSource do not become scenes.
  for (const std::string& name : ListTemplates()) {
    if (!name.starts_with("scenes/")) continue;
    // "scenes/" has 7 characters, so "scenes/menu" is registered as "menu".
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
      // The theme goes first, so that its styles are known while the templates are built.
      LoadTheme();
    } catch (const TemplateError& error) {
      errors.emplace_back(error.what());
    }
  }
  for (const std::string& name : names) {
    // The theme's files (styles, drawn sprites) and the animation clips are read by their own
    // loaders, not as templates.
    if (name.starts_with("theme/") || name.starts_with("animations/")) continue;
    try {
      Get(name);
    } catch (const TemplateError& error) {
      // A template that names a broken one fails as well, so a single fault can show up under
      // several names.
      errors.emplace_back(error.what());
    }
  }
  return errors;
}

std::vector<std::string> TemplateLibrary::ListTemplates() const {
  std::vector<std::string> names;
  std::error_code error;
  // A missing folder gives an empty list, not an error.
  if (!std::filesystem::is_directory(_root, error)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(_root, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    std::string relative = std::filesystem::relative(entry.path(), _root).generic_string();
    // Drops the 4 characters of ".xml": "widgets/button.xml" becomes "widgets/button".
    names.push_back(relative.substr(0, relative.size() - 4));
  }
  // Directory order is unspecified; sorting keeps the order of loading and of errors the same
  // between runs.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace orvik::platform

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"

namespace orvik::platform {

// The XML templates under the content folder: screens, cells and effects as data. A template is
// named by its path under the folder without ".xml" ("widgets/button"); it is loaded once into a
// prototype that is never active, and cloned from there.
class TemplateLibrary final : public generic::Tracked {
 public:
  TemplateLibrary(World& world, std::filesystem::path contentRoot,
                  const ComponentRegistry& registry = ComponentRegistry::Global());
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;
  ~TemplateLibrary();

  // The prototype of a template, loaded on first use. Throws TemplateError naming the file, the line
  // and the node when the template is broken.
  const Node& Get(std::string_view name);
  // A live copy of a template under `parent` (null: the top of the active scene).
  Node& Instantiate(std::string_view name, Node* parent = nullptr);
  // Gives a template's text directly, in place of a file: for tests and tools.
  void AddSource(std::string name, std::string xml);
  // Reads the named theme styles from a template-like file ("theme/styles" by default).
  void LoadTheme(std::string_view name = "theme/styles");
  bool HasStyle(std::string_view style) const;
  // Whether the template is being loaded right now (it names, or includes, itself).
  bool IsLoading(std::string_view name) const;
  // Registers every template under "scenes/" with the world as a scene of the same file name.
  void RegisterScenes();
  // The names of every template file under the folder, sorted.
  std::vector<std::string> ListTemplates() const;
  // Loads the theme (when the folder has one) and every template; the errors, one a broken file.
  std::vector<std::string> CheckAll();

  World& GetWorld() const { return _world; }
  const ComponentRegistry& Registry() const { return _registry; }
  const std::filesystem::path& ContentRoot() const { return _root; }

  // Whether a template name is safe: relative, of plain segments, never leaving the folder.
  static bool IsValidName(std::string_view name);

  struct Source;
  struct Style;

 private:
  friend class TemplateBuilder;

  const Source& ReadSource(const std::string& name);

  World& _world;
  std::filesystem::path _root;
  const ComponentRegistry& _registry;
  Scene& _prototypes;
  std::map<std::string, generic::Ref<Node>, std::less<>> _loaded;
  std::map<std::string, std::string, std::less<>> _givenSources;
  std::map<std::string, std::unique_ptr<Source>, std::less<>> _sources;
  std::map<std::string, std::unique_ptr<Style>, std::less<>> _styles;
  std::vector<std::string> _loading;  // the chain of templates being loaded, to catch cycles
};

}  // namespace orvik::platform

/*
 * Searches loaded scenes for nodes by path and keeps a static index of components by type and of
 * nodes by path mask. A path is split once into segments, which the downward search compares from
 * a scene's roots and the mask test compares from a node's end. Index entries come from the
 * interest calls or from registering a component, and a walk over the scenes fills only entries
 * that already exist, so interest has to be declared before the walk.
 */
#include "framework/container/scene_finders.h"

#include <stdexcept>

#include "framework/container/container_exception.h"

namespace orvik::framework {

MaskFinder::MaskFinder(std::string_view path) : _path(SplitPath(path)) {}

// The result is never empty, which lets Find read the first segment unchecked: "" gives one empty
// segment. Only one leading separator is dropped, so "/A/B" gives A and B, while "A//B" keeps an
// empty segment in the middle.
std::vector<std::string> MaskFinder::SplitPath(std::string_view path) {
  if (path.starts_with(PathSeparator)) path.remove_prefix(1);
  std::vector<std::string> segments;
  while (true) {
    const auto slash = path.find(PathSeparator);
    segments.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

std::string MaskFinder::GetFullPath(const platform::Node& node) {
  const platform::Node* parent = node.Parent();
  return (parent && parent->IsAlive() ? GetFullPath(*parent) : std::string()) + "/" + node.Name();
}

platform::Node* MaskFinder::Find(const platform::World& world) const {
  for (platform::Scene* scene : world.LoadedScenes()) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      platform::Node& root = scene->RootAt(i);
      // Names are compared literally here, so "*" finds only a node of that very name.
      if (root.Name() != _path[0]) continue;
      if (platform::Node* found = FindRecursive(root, 1)) return found;
    }
  }
  return nullptr;
}

// Among siblings of one name, the first under which the whole rest of the path matches wins.
platform::Node* MaskFinder::FindRecursive(platform::Node& current, std::size_t index) const {
  // Liveness is tested on the last node alone; a dead one yields null, and the search goes on to
  // the next sibling.
  if (index == _path.size()) return current.IsAlive() ? &current : nullptr;
  for (std::size_t i = 0; i < current.ChildCount(); ++i) {
    platform::Node& child = current.Child(i);
    if (child.Name() != _path[index]) continue;
    if (platform::Node* found = FindRecursive(child, index + 1)) return found;
  }
  return nullptr;
}

bool MaskFinder::IsMatch(const platform::Node& node) const {
  const std::vector<std::string> full = SplitPath(GetFullPath(node));
  // A mask longer than the node's path cannot match, and returning here keeps the index below from
  // wrapping around.
  if (full.size() < _path.size()) return false;
  for (std::size_t k = 1; k <= _path.size(); ++k) {
    const std::string& mask = _path[_path.size() - k];
    if (mask != "*" && mask != full[full.size() - k]) return false;
  }
  return true;
}

platform::Node& DefaultFinder::Find(const platform::World& world) const {
  platform::Node* node = world.Find(_path);
  if (!node || !node->IsAlive()) throw ContainerException("Can't find game object \"" + _path + "\"");
  return *node;
}

std::unordered_map<std::type_index, generic::Ref<platform::Component>>& GameObjectPreemptiveFinder::Types() {
  static std::unordered_map<std::type_index, generic::Ref<platform::Component>> types;
  return types;
}

std::map<std::string, GameObjectPreemptiveFinder::PathIndexEntry, std::less<>>&
GameObjectPreemptiveFinder::Paths() {
  static std::map<std::string, PathIndexEntry, std::less<>> paths;
  return paths;
}

// An entry that already exists keeps its component.
void GameObjectPreemptiveFinder::AddTypeOfInterest(std::type_index type) { Types().try_emplace(type); }

void GameObjectPreemptiveFinder::RegisterObject(std::type_index type, platform::Component* component) {
  Types()[type] = component;
}

// The entry stays with a null reference, so a later walk can fill it again.
void GameObjectPreemptiveFinder::UnregisterObject(std::type_index type) { Types()[type] = nullptr; }

platform::Component* GameObjectPreemptiveFinder::GetObjectByType(std::type_index type) {
  const auto found = Types().find(type);
  return found == Types().end() ? nullptr : found->second.Get();
}

// Keys are the raw text: "/A" and "A" are separate entries though their masks are equal.
void GameObjectPreemptiveFinder::AddPathOfInterest(std::string_view path) {
  if (Paths().find(path) == Paths().end())
    Paths().emplace(std::string(path), PathIndexEntry{MaskFinder(path), {}});
}

void GameObjectPreemptiveFinder::RegisterObject(std::string_view path, platform::Node* node) {
  const auto found = Paths().find(path);
  if (found == Paths().end())
    throw std::out_of_range("The path \"" + std::string(path) + "\" is not indexed");
  found->second.object = node;
}

platform::Node* GameObjectPreemptiveFinder::FindObjectByPath(std::string_view path) {
  const auto found = Paths().find(path);
  return found == Paths().end() ? nullptr : found->second.object.Get();
}

// Nothing is cleared first: an entry without a match in this walk keeps its earlier reference.
void GameObjectPreemptiveFinder::UpdateDatabase(const platform::World& world) {
  for (platform::Scene* scene : world.LoadedScenes()) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) TraverseAcrossObjects(scene->RootAt(i));
  }
}

void GameObjectPreemptiveFinder::TraverseAcrossObjects(platform::Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    platform::Component& component = node.ComponentAt(i);
    if (!component.IsAlive()) continue;
    // Exact types only: a derived component does not fill its base's slot.
    const auto slot = Types().find(std::type_index(typeid(component)));
    if (slot != Types().end()) slot->second = &component;
  }
  for (auto& [path, entry] : Paths()) {
    if (node.IsAlive() && entry.mask.IsMatch(node)) entry.object = &node;
  }
  const std::size_t count = node.ChildCount();
  for (std::size_t i = 0; i < count; ++i) TraverseAcrossObjects(node.Child(i));
}

}  // namespace orvik::framework

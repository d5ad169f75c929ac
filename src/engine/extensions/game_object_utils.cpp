/*
 * Copies templates into the scene, walks node trees to collect matching nodes, and stamps layers
 * on them. The scene-wide search runs the subtree search once per active root and joins the
 * results, so they come scene by scene, root by root. No state is kept between calls.
 */
#include "engine/extensions/game_object_utils.h"

#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/instantiate.h"

namespace orvik::engine::game_object_utils {

platform::Node& InstantiatePrefab(const platform::Node& prefab, platform::Node* parent) {
  platform::Node& copy = platform::Instantiate(prefab, nullptr);
  // Without a parent the copy stays where Instantiate put it.
  if (parent) copy.SetParent(parent, false);
  return copy;
}

platform::Node* GetRoot(platform::Node* node) { return node ? &node->Root() : nullptr; }

bool IsInScene(const platform::Node& node) {
  platform::World& world = node.OwnerWorld();
  for (platform::Scene* scene : world.LoadedScenes()) {
    // Scenes are compared by address, not by name.
    if (scene == &node.OwnerScene()) return true;
  }
  return false;
}

std::vector<platform::Node*> FindObjects(platform::Node& root,
                                         const std::function<bool(const platform::Node&)>& match) {
  std::vector<platform::Node*> found;
  std::function<void(platform::Node&)> visit = [&](platform::Node& node) {
    if (match(node)) found.push_back(&node);
    std::size_t count = node.ChildCount();
    // The count is taken once, so children appended during the walk are not visited; the live
    // check stops the loop early if some are removed, 3 becoming 2 for example.
    for (std::size_t i = 0; i < count && i < node.ChildCount(); ++i) visit(node.Child(i));
  };
  visit(root);
  return found;
}

std::vector<platform::Node*> FindObjectsInScene(platform::World& world,
                                                const std::function<bool(const platform::Node&)>& match) {
  std::vector<platform::Node*> found;
  for (platform::Scene* scene : world.LoadedScenes()) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      platform::Node& root = scene->RootAt(i);
      // Only the root is tested: inactive nodes below an active root still reach `match`.
      if (!root.ActiveInHierarchy()) continue;
      for (platform::Node* node : FindObjects(root, match)) found.push_back(node);
    }
  }
  return found;
}

void SetLayerChildren(platform::Node& node, int layer) {
  node.SetLayer(layer);
  // Direct children only; grandchildren keep their layer.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) node.Child(i).SetLayer(layer);
}

void SetLayerRecursively(platform::Node& node, int layer) {
  node.SetLayer(layer);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) SetLayerRecursively(node.Child(i), layer);
}

std::string GetPrefabName(const platform::Node& node) {
  const std::string& name = node.Name();
  // The first occurrence cuts the name, so "Orb(Clone)(Clone)" gives "Orb".
  std::size_t at = name.find("(Clone)");
  return at == std::string::npos ? name : name.substr(0, at);
}

}  // namespace orvik::engine::game_object_utils

#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace orvik::platform {
class World;
}

namespace orvik::engine::game_object_utils {

// A copy of a template at the top of the active scene, or under `parent` keeping its local placement.
platform::Node& InstantiatePrefab(const platform::Node& prefab, platform::Node* parent = nullptr);
template <class T>
T* InstantiatePrefabAndGetComponent(const platform::Node& prefab, platform::Node* parent = nullptr) {
  return InstantiatePrefab(prefab, parent).GetComponent<T>();
}
platform::Node* GetRoot(platform::Node* node);
// Whether the node lives in a loaded scene rather than among the hidden templates.
bool IsInScene(const platform::Node& node);
// The subtree's nodes that match, depth first, `root` first; matches inside matches too.
std::vector<platform::Node*> FindObjects(platform::Node& root,
                                         const std::function<bool(const platform::Node&)>& match);
// Over every active top-level node of the loaded scenes.
std::vector<platform::Node*> FindObjectsInScene(platform::World& world,
                                                const std::function<bool(const platform::Node&)>& match);
// Every T over the nodes that `FindObjectsInScene` visits, in node order and, on a node, in component
// order; T may be a component class or an interface that components implement.
template <class T>
std::vector<T*> FindComponentsInScene(platform::World& world) {
  std::vector<T*> found;
  for (platform::Node* node :
       FindObjectsInScene(world, [](const platform::Node& n) { return n.GetComponent<T>() != nullptr; })) {
    for (T* component : node->GetComponents<T>()) found.push_back(component);
  }
  return found;
}

template <class T>
T& GetOrAddComponent(platform::Node& node) {
  if (T* found = node.GetComponent<T>()) return *found;
  return node.AddComponent<T>();
}
template <class T>
T* GetComponentInChildrenBreadthFirst(platform::Node& root) {
  std::deque<platform::Node*> queue{&root};
  while (!queue.empty()) {
    platform::Node* next = queue.front();
    queue.pop_front();
    if (T* found = next->GetComponent<T>()) return found;
    for (std::size_t i = 0; i < next->ChildCount(); ++i) queue.push_back(&next->Child(i));
  }
  return nullptr;
}
template <class T>
std::vector<T*> GetChildrenComponents(const platform::Node& node) {
  std::vector<T*> found;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (T* t = node.Child(i).GetComponent<T>()) found.push_back(t);
  }
  return found;
}
void SetLayerChildren(platform::Node& node, int layer);
void SetLayerRecursively(platform::Node& node, int layer);
// The name before "(Clone)".
std::string GetPrefabName(const platform::Node& node);

}  // namespace orvik::engine::game_object_utils

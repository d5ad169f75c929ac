#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::framework {

// Finds a scene object by a literal hierarchy path from a scene's top, and matches nodes against the
// same path read as a mask anchored at the node's end, where "*" stands for any one name.
class MaskFinder {
 public:
  static constexpr std::string_view PathSeparator = "/";

  explicit MaskFinder(std::string_view path);

  // The first node of the loaded scenes, the persistent one last, at the path; null when none is.
  platform::Node* Find(const platform::World& world) const;
  bool IsMatch(const platform::Node& node) const;

  static std::vector<std::string> SplitPath(std::string_view path);
  // "/A/B" for a node B under a top-level node A.
  static std::string GetFullPath(const platform::Node& node);

 private:
  platform::Node* FindRecursive(platform::Node& current, std::size_t index) const;

  std::vector<std::string> _path;
};

// The engine's own lookup of an active scene object by name or path, failing when it finds nothing.
class DefaultFinder {
 public:
  explicit DefaultFinder(std::string path) : _path(std::move(path)) {}
  platform::Node& Find(const platform::World& world) const;

 private:
  std::string _path;
};

// A process-wide index of scene components by exact type and of scene objects by path mask, shared by
// every container.
class GameObjectPreemptiveFinder {
 public:
  static void AddTypeOfInterest(std::type_index type);
  static void RegisterObject(std::type_index type, platform::Component* component);
  static void UnregisterObject(std::type_index type);
  // The live component indexed for type; null when there is none.
  static platform::Component* GetObjectByType(std::type_index type);
  template <class T>
  static T* GetObjectByType() {
    return dynamic_cast<T*>(GetObjectByType(std::type_index(typeid(T))));
  }

  static void AddPathOfInterest(std::string_view path);
  // Throws std::out_of_range for a path that was never added.
  static void RegisterObject(std::string_view path, platform::Node* node);
  static platform::Node* FindObjectByPath(std::string_view path);

  // Walks every loaded scene once and fills both indexes; the last match in walk order wins.
  static void UpdateDatabase(const platform::World& world);

 private:
  struct PathIndexEntry {
    MaskFinder mask;
    generic::Ref<platform::Node> object;
  };
  static std::unordered_map<std::type_index, generic::Ref<platform::Component>>& Types();
  static std::map<std::string, PathIndexEntry, std::less<>>& Paths();
  static void TraverseAcrossObjects(platform::Node& node);
};

}  // namespace orvik::framework

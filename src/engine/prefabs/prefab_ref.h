#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace orvik::platform {
class TemplateLibrary;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class BundlesManager;

// A placeholder replaced by an instance of an object template when the instance is first needed:
// at start, or on demand. The template is given directly or by its path in the asset bundles.
class PrefabRef : public platform::Component {
 public:
  generic::Ref<platform::Node> prefab;
  std::string BundlePath;
  std::string BundleName;  // empty: every bundle
  bool UsePrefabName = false;
  bool DontInstantiateOnAwake = false;
  bool dontChangeParent = false;
  bool usePrefabPosition = false;
  bool useTransformScale = false;
  bool Activate = true;
  static void Describe(platform::Fields<PrefabRef>& f);

  // Where bundle paths are resolved: the registry whose templates the library reads.
  static void SetTemplateSources(BundlesManager* bundles, platform::TemplateLibrary* library);

  platform::Node* Instance();
  void EnsureInstantiated();
  platform::Node* GetPrefab();
  // The template at a bundle path, given to the library as a template of that name.
  static platform::Node* GetPrefab(std::string_view bundlePath, std::string_view bundleName = {});
  // The node at a path, or the instance of the reference it carries.
  static platform::Node* Find(platform::World& world, std::string_view name);
  static platform::Node* FindChild(platform::Node& root, std::string_view name);

  template <class T>
  static T* FindComponentInChildren(platform::Node& root) {
    T* found = nullptr;
    root.ForEachInSubtree(platform::Search::IncludeInactive, [&](const platform::Node& n) {
      if (!found) found = n.GetComponent<T>();
    });
    if (found) return found;
    PrefabRef* reference = nullptr;
    root.ForEachInSubtree(platform::Search::IncludeInactive, [&](const platform::Node& n) {
      if (reference) return;
      for (PrefabRef* r : n.GetComponents<PrefabRef>()) {
        if (r->prefab.Get() && r->prefab.Get()->template GetComponent<T>()) {
          reference = r;
          return;
        }
      }
    });
    if (!reference) return nullptr;
    platform::Node* instance = reference->InstantiateNow();
    return instance ? instance->GetComponent<T>() : nullptr;
  }

  void Start() override;

 protected:
  virtual platform::Node* CreateInstance();

 private:
  platform::Node* InstantiateNow();
  void SetupInstance(platform::Node* instance);

  bool _instantiated = false;
  generic::Ref<platform::Node> _instance;
};

// A field that holds a component directly or a reference that yields one.
template <class T>
class RefOrObject {
 public:
  RefOrObject() = default;
  explicit RefOrObject(T* object) : _object(object) {}
  explicit RefOrObject(PrefabRef* reference) : _ref(reference) {}

  T* Object() {
    if (T* object = _object.Get()) return object;
    PrefabRef* reference = _ref.Get();
    if (!reference) return nullptr;
    reference->EnsureInstantiated();
    platform::Node* instance = reference->Instance();
    _object = generic::Ref<T>(instance ? instance->GetComponent<T>() : nullptr);
    return _object.Get();
  }

 private:
  generic::Ref<T> _object;
  generic::Ref<PrefabRef> _ref;
};

// Finds a template by name for code that names templates rather than holding them: in the asset
// storages, then in the bundles, then by the first of its paths that contains the name.
class ResourcesPrefabLocator final : public platform::Component {
 public:
  const std::vector<std::string>& Paths() const { return _prefabPaths; }
  // The storages' template of that name; else the bundles' at that path; else, for the first path
  // containing the name, the bundles' template named by the path's file part, then the game's own
  // template at the whole path. None when nothing matches.
  platform::Node* GetPrefab(std::string_view prefabName) const;
  static void Describe(platform::Fields<ResourcesPrefabLocator>& f);

 private:
  std::vector<std::string> _prefabPaths;
};

}  // namespace orvik::engine

/*
 * Replaces a placeholder node in a scene with a copy of a template, and looks templates up by path
 * or name. Start, Instance, Find and FindChild all end in InstantiateNow, which resolves the
 * template, copies it while inactive, sets it up from the placeholder and then destroys the
 * placeholder. Templates that come from bundles are registered in one shared template library, so
 * SetTemplateSources has to supply that library before a lookup by path can succeed.
 * ResourcesPrefabLocator tries stored objects first, then bundles, then its own list of paths.
 */
#include "engine/prefabs/prefab_ref.h"

#include <algorithm>
#include <exception>

#include "engine/assets/asset_storage.h"
#include "engine/bundles/bundles_manager.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/templates/template_library.h"

namespace orvik::engine {
namespace {

// Borrowed pointers, never deleted here. A null g_bundles falls back to the shared manager, while
// a null g_library makes every lookup by path return null.
BundlesManager* g_bundles = nullptr;
platform::TemplateLibrary* g_library = nullptr;

}  // namespace

void PrefabRef::Describe(platform::Fields<PrefabRef>& f) {
  f.Optional("prefab", &PrefabRef::prefab)
      .Optional("bundlePath", &PrefabRef::BundlePath)
      .Optional("bundleName", &PrefabRef::BundleName)
      .Optional("usePrefabName", &PrefabRef::UsePrefabName)
      .Optional("dontInstantiateOnAwake", &PrefabRef::DontInstantiateOnAwake)
      .Optional("dontChangeParent", &PrefabRef::dontChangeParent)
      .Optional("usePrefabPosition", &PrefabRef::usePrefabPosition)
      .Optional("useTransformScale", &PrefabRef::useTransformScale)
      .Optional("activate", &PrefabRef::Activate);
}

void PrefabRef::SetTemplateSources(BundlesManager* bundles, platform::TemplateLibrary* library) {
  g_bundles = bundles;
  g_library = library;
}

platform::Node* PrefabRef::GetPrefab(std::string_view bundlePath, std::string_view bundleName) {
  if (bundlePath.empty() || !g_library) return nullptr;
  BundlesManager& bundles = g_bundles ? *g_bundles : BundlesManager::Shared();
  AssetPtr asset = bundleName.empty()
                       ? bundles.LoadAsset(bundlePath, platform::AssetKind::Template, true)
                       : bundles.LoadAssetFrom(bundlePath, platform::AssetKind::Template, bundleName);
  if (!asset) return nullptr;
  // The library name is the bundle path without its extension, so the same path always maps to the
  // same template name.
  std::string name(bundlePath.substr(0, bundlePath.size() - platform::ExtensionOf(bundlePath).size()));
  if (!platform::TemplateLibrary::IsValidName(name)) return nullptr;
  try {
    g_library->AddSource(name, std::string(asset->Text()));
    // The const is dropped because CreateInstance switches the template's active flag while
    // copying it.
    return const_cast<platform::Node*>(&g_library->Get(name));
  } catch (const std::exception& error) {
    platform::LogError(std::string("[PrefabRef] ") + error.what());
    return nullptr;
  }
}

// An assigned prefab wins over the bundle path. A successful load is kept in `prefab`; a failed
// one leaves it empty, so the next call tries again.
platform::Node* PrefabRef::GetPrefab() {
  if (!prefab.Get() && !BundlePath.empty())
    prefab = generic::Ref<platform::Node>(GetPrefab(BundlePath, BundleName));
  return prefab.Get();
}

platform::Node* PrefabRef::CreateInstance() {
  platform::Node* original = GetPrefab();
  if (!original) return nullptr;
  bool wasActive = original->ActiveSelf();
  // The copy starts inactive, so that it is set up before it wakes.
  if (wasActive) original->SetActive(false);
  platform::Node& placeholder = OwnerNode();
  platform::Node* instance;
  if (dontChangeParent) {
    instance = &platform::Instantiate(*original, nullptr);
    instance->SetPosition(placeholder.Position());
    instance->SetRotation(placeholder.Rotation());
  } else {
    instance = &platform::Instantiate(*original, placeholder.Parent());
    instance->SetPosition(placeholder.Position());
    instance->SetRotation(placeholder.Rotation());
    instance->SetSiblingIndex(placeholder.SiblingIndex());
  }
  // The template is shared by later copies, so its flag is put back; the instance itself stays
  // inactive until SetupInstance.
  if (wasActive) original->SetActive(true);
  return instance;
}

void PrefabRef::SetupInstance(platform::Node* instance) {
  if (!instance) return;
  platform::Node& placeholder = OwnerNode();
  instance->SetName(UsePrefabName && prefab.Get() ? prefab.Get()->Name() : placeholder.Name());
  if (!usePrefabPosition) {
    instance->SetLocalPosition(placeholder.LocalPosition());
    instance->SetLocalRotation(placeholder.LocalRotation());
  }
  instance->SetLocalScale(useTransformScale ? placeholder.LocalScale() : glm::vec3(1));
  // Comes last so that name, place and scale are set before the instance wakes. Without Activate
  // it stays inactive, even if the template was active.
  if (Activate) instance->SetActive(true);
}

// Runs once per placeholder. A template that can't be found also counts as done: null is
// remembered and the placeholder still goes.
platform::Node* PrefabRef::InstantiateNow() {
  // The placeholder goes at the frame's end, so a search may meet it again until then.
  if (_instantiated) return _instance.Get();
  platform::Node* instance = CreateInstance();
  SetupInstance(instance);
  _instance = generic::Ref<platform::Node>(instance);
  _instantiated = true;
  OwnerNode().Destroy();
  return instance;
}

void PrefabRef::EnsureInstantiated() {
  if (!_instantiated) InstantiateNow();
}

platform::Node* PrefabRef::Instance() {
  // An instance destroyed later yields null here, not a second copy, because _instantiated stays
  // true.
  if (!_instance.Get() && !_instantiated) EnsureInstantiated();
  return _instance.Get();
}

void PrefabRef::Start() {
  if (!DontInstantiateOnAwake) EnsureInstantiated();
}

// A placeholder met by the search is swapped at once, even with DontInstantiateOnAwake set, so
// callers get the instance and not the placeholder.
platform::Node* PrefabRef::Find(platform::World& world, std::string_view name) {
  platform::Node* node = world.Find(name);
  if (!node) return nullptr;
  if (auto* reference = node->GetComponent<PrefabRef>()) return reference->InstantiateNow();
  return node;
}

platform::Node* PrefabRef::FindChild(platform::Node& root, std::string_view name) {
  platform::Node* node = root.Find(name);
  if (!node) return nullptr;
  if (auto* reference = node->GetComponent<PrefabRef>()) return reference->InstantiateNow();
  return node;
}

void ResourcesPrefabLocator::Describe(platform::Fields<ResourcesPrefabLocator>& f) {
  f.Optional("prefabPaths", &ResourcesPrefabLocator::_prefabPaths);
}

platform::Node* ResourcesPrefabLocator::GetPrefab(std::string_view prefabName) const {
  if (platform::Node* stored = AssetStorage::GetObject(prefabName)) return stored;
  if (platform::Node* bundled = PrefabRef::GetPrefab(prefabName)) return bundled;
  // Matches any part of a path and takes the first hit in list order: "Door" picks
  // "props/DoorFrame" if that is listed before "props/Door".
  auto entry = std::find_if(_prefabPaths.begin(), _prefabPaths.end(), [prefabName](const std::string& path) {
    return path.find(prefabName) != std::string::npos;
  });
  if (entry == _prefabPaths.end()) return nullptr;
  // Keeps what follows the last slash: "props/doors/Door" has it at index 11, so the bundle lookup
  // gets "Door". An entry without a slash is used whole.
  const std::size_t slash = entry->find_last_of('/');
  const std::string_view file =
      slash == std::string::npos ? std::string_view(*entry) : std::string_view(*entry).substr(slash + 1);
  if (platform::Node* bundled = PrefabRef::GetPrefab(file)) return bundled;
  // The game's own templates, packaged with it; a path that leaves the folder names none.
  if (!g_library || !platform::TemplateLibrary::IsValidName(*entry)) return nullptr;
  try {
    return const_cast<platform::Node*>(&g_library->Get(*entry));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace orvik::engine

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/bundles_manager.h"
#include "generic/lifetime/ref.h"
#include "platform/assets/asset_kind.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace orvik::engine {

// One asset a scene carries: data (a text, an image) or an object template.
struct StoredAsset {
  std::string Name;
  AssetPtr Data;                          // none for a template
  generic::Ref<platform::Node> Template;  // none for data

  bool IsTemplate() const { return !Data; }
  std::optional<platform::AssetKind> Kind() const {
    if (Data) return Data->Kind;
    return platform::AssetKind::Template;
  }
};
using StoredAssetPtr = std::shared_ptr<const StoredAsset>;

// A component that carries the assets prepared with its scene. Every live storage joins one pool
// that the game searches by asset name, letter case ignored; a name found once is kept in a cache.
class AssetStorage final : public platform::Component {
 public:
  std::vector<StoredAssetPtr> Assets;
  bool dontDestroy = false;

  void AddData(std::string name, AssetPtr data);
  void AddTemplate(std::string name, platform::Node& prototype);

  // The first T carried by a template of this storage, in the order of `Assets`; none without one.
  template <class T>
  T* GetAssetComponent() const {
    for (const StoredAssetPtr& asset : Assets) {
      if (!asset || !asset->IsTemplate()) continue;
      if (platform::Node* prototype = asset->Template.Get()) {
        if (T* found = prototype->GetComponent<T>()) return found;
      }
    }
    return nullptr;
  }

  static StoredAssetPtr GetAsset(std::string_view name);
  // Only an asset of that kind; none for an empty name or another kind.
  static StoredAssetPtr GetAsset(std::string_view name, platform::AssetKind kind);
  // The first asset of that kind over every storage; not cached.
  static StoredAssetPtr GetFirst(platform::AssetKind kind);
  static platform::Node* GetObject(std::string_view name);
  // A copy of the template of that name, or none.
  static platform::Node* Instantiate(std::string_view name, platform::Node* parent = nullptr);
  // Forgets the cache, for tests.
  static void ClearCache();

  void Awake() override;
  void OnDestroy() override;

 private:
  static std::vector<AssetStorage*>& Instances();
  static std::map<std::string, StoredAssetPtr, std::less<>>& Cache();
};

}  // namespace orvik::engine

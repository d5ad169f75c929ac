/*
 * Lets game code find assets by name across the storages that are alive. A storage joins the
 * shared list in Awake and leaves it in OnDestroy; lookups walk that list in joining order and
 * remember hits under the lower-case name. The typed lookup, GetObject and Instantiate are layers
 * over the plain name lookup.
 */
#include "engine/assets/asset_storage.h"

#include <algorithm>

#include "engine/text/invariant_case.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/instantiate.h"

namespace orvik::engine {

std::vector<AssetStorage*>& AssetStorage::Instances() {
  static std::vector<AssetStorage*> instances;
  return instances;
}

std::map<std::string, StoredAssetPtr, std::less<>>& AssetStorage::Cache() {
  static std::map<std::string, StoredAssetPtr, std::less<>> cache;
  return cache;
}

void AssetStorage::ClearCache() { Cache().clear(); }

void AssetStorage::AddData(std::string name, AssetPtr data) {
  Assets.push_back(std::make_shared<StoredAsset>(StoredAsset{std::move(name), std::move(data), {}}));
}

void AssetStorage::AddTemplate(std::string name, platform::Node& prototype) {
  Assets.push_back(std::make_shared<StoredAsset>(
      StoredAsset{std::move(name), nullptr, generic::Ref<platform::Node>(&prototype)}));
}

void AssetStorage::Awake() {
  if (dontDestroy) OwnerNode().OwnerWorld().KeepAcrossLoads(OwnerNode());
  auto& instances = Instances();
  // Awake may run again for the same storage; the check keeps it in the list once, so searches
  // don't walk it twice.
  if (std::find(instances.begin(), instances.end(), this) == instances.end()) instances.push_back(this);
}

void AssetStorage::OnDestroy() { std::erase(Instances(), this); }

StoredAssetPtr AssetStorage::GetAsset(std::string_view name) {
  // With no live storage the answer is none, even for a name the cache still holds.
  if (Instances().empty()) return nullptr;
  std::string lower = ToLowerInvariant(name);
  if (auto found = Cache().find(lower); found != Cache().end()) return found->second;
  for (AssetStorage* storage : Instances()) {
    for (const StoredAssetPtr& asset : storage->Assets) {
      if (asset && ToLowerInvariant(asset->Name) == lower) {
        // Hits alone are cached: a name that is missing now is searched again next time and can be
        // found once another storage joins. The cache shares ownership of the record.
        Cache()[lower] = asset;
        return asset;
      }
    }
  }
  return nullptr;
}

StoredAssetPtr AssetStorage::GetAsset(std::string_view name, platform::AssetKind kind) {
  if (name.empty()) return nullptr;
  StoredAssetPtr asset = GetAsset(name);
  // The kind is tested on the one asset the name resolves to; the search doesn't go on to a
  // namesake of another kind.
  return asset && asset->Kind() == kind ? asset : nullptr;
}

StoredAssetPtr AssetStorage::GetFirst(platform::AssetKind kind) {
  for (AssetStorage* storage : Instances()) {
    for (const StoredAssetPtr& asset : storage->Assets) {
      if (asset && asset->Kind() == kind) return asset;
    }
  }
  return nullptr;
}

platform::Node* AssetStorage::GetObject(std::string_view name) {
  StoredAssetPtr asset = GetAsset(name, platform::AssetKind::Template);
  return asset ? asset->Template.Get() : nullptr;
}

platform::Node* AssetStorage::Instantiate(std::string_view name, platform::Node* parent) {
  platform::Node* prototype = GetObject(name);
  return prototype ? &platform::Instantiate(*prototype, parent) : nullptr;
}

}  // namespace orvik::engine

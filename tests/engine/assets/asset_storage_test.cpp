/*
 * Checks lookups of named assets and templates across several storage components in one world. The
 * static calls search the live storages and share one cache, which outlasts a single storage,
 * while the component lookup asks one storage directly. Templates are nodes in a hidden scene, and
 * storages are destroyed midway to show what still answers.
 */
#include "engine/assets/asset_storage.h"

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

AssetPtr Text(std::string path, std::string text) {
  return std::make_shared<BundleAsset>(BundleAsset{path, platform::AssetKind::Text, platform::ToBytes(text)});
}

TEST(AssetStorage, NamesIgnoreCaseTheFirstStorageWinsAndTheCacheOutlivesIt) {
  // The cache is static, so entries left by another test could answer here; it is emptied again at
  // the end.
  AssetStorage::ClearCache();
  platform::World world;
  platform::Scene& hidden = world.CreateHiddenScene("prototypes");
  platform::Node& banner = hidden.CreateRoot("Banner");
  auto& first = world.ActiveScene().CreateRoot("First").AddComponent<AssetStorage>();
  first.AddData("Greeting", Text("greeting.txt", "hello"));
  first.AddTemplate("Banner", banner);
  auto& second = world.ActiveScene().CreateRoot("Second").AddComponent<AssetStorage>();
  second.AddData("greeting", Text("other.txt", "other"));
  second.AddData("Shared", Text("shared.txt", "text"));
  world.RunStarts();

  EXPECT_EQ(AssetStorage::GetAsset("GREETING")->Data->Text(), "hello");
  EXPECT_EQ(AssetStorage::GetAsset("greeting"), AssetStorage::GetAsset("Greeting"));
  // The name exists but belongs to a template, so asking for it as text finds nothing.
  EXPECT_EQ(AssetStorage::GetAsset("Banner", platform::AssetKind::Text), nullptr);
  platform::Node* made = AssetStorage::Instantiate("banner");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Banner");
  EXPECT_EQ(AssetStorage::Instantiate("nowhere"), nullptr);
  EXPECT_EQ(AssetStorage::GetFirst(platform::AssetKind::Text)->Name, "Greeting");

  // The second storage holds its own greeting with the text "other"; getting "hello" shows that
  // the cached entry is used before the remaining storage is searched.
  first.OwnerNode().DestroyNow();
  EXPECT_EQ(AssetStorage::GetAsset("greeting")->Data->Text(), "hello") << "through the cache";
  second.OwnerNode().DestroyNow();
  EXPECT_EQ(AssetStorage::GetAsset("greeting"), nullptr) << "no live storage at all";
  AssetStorage::ClearCache();
}

class Marker final : public platform::Component {};

TEST(AssetStorage, TheFirstTemplateCarryingAComponentGivesIt) {
  platform::World world;
  platform::Scene& hidden = world.CreateHiddenScene("prototypes");
  platform::Node& plain = hidden.CreateRoot("Plain");
  platform::Node& gone = hidden.CreateRoot("Gone");
  gone.AddComponent<Marker>();
  platform::Node& marked = hidden.CreateRoot("Marked");
  Marker& marker = marked.AddComponent<Marker>();
  platform::Node& later = hidden.CreateRoot("Later");
  later.AddComponent<Marker>();
  auto& storage = world.ActiveScene().CreateRoot("Storage").AddComponent<AssetStorage>();
  EXPECT_EQ(storage.GetAssetComponent<Marker>(), nullptr);
  // A data entry named like the component must not match: the search goes by what a template
  // carries, not by its name.
  storage.AddData("Marker", Text("marker.txt", "not a template"));
  storage.AddTemplate("Plain", plain);
  storage.AddTemplate("Gone", gone);
  storage.AddTemplate("Marked", marked);
  storage.AddTemplate("Later", later);
  gone.DestroyNow();  // a template that no longer exists is passed over
  // Plain has no marker and Gone is destroyed, so Marked answers, ahead of Later, which was added
  // after it.
  EXPECT_EQ(storage.GetAssetComponent<Marker>(), &marker);
}

}  // namespace
}  // namespace orvik::engine

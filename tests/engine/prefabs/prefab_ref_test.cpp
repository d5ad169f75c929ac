/*
 * Checks how a placeholder node is replaced by an instance of its prefab, and how prefabs are
 * found by name. A PrefabRef makes its instance when the world runs its starts, or on demand when
 * a search or a RefOrObject needs the component. The locator looks in the asset storages and then
 * along its own paths, using the bundles and template library installed through
 * SetTemplateSources. That installation and the storage cache are static, so the test that uses
 * them also clears them.
 */
#include "engine/prefabs/prefab_ref.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_storage.h"
#include "engine/bundles/bundles_manager.h"
#include "engine/fx/prefab_fx.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"

namespace orvik::engine {
namespace {

using platform::Node;

// Has no data; finding it on a node proves that the node came from the prefab.
class Marker final : public platform::Component {};

class PrefabRefTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallEngineComponents(platform::ComponentRegistry::Global());
    if (!platform::ComponentRegistry::Global().Find(typeid(Marker)))
      platform::ComponentRegistry::Global().Register<Marker>("TestPrefabMarker");
  }
  // The prefab is assigned after AddComponent, so the replacement has to happen in here.
  // EndOfFrame then removes the placeholder.
  void Frame() {
    world.RunStarts();
    world.EndOfFrame();
  }
  platform::World world;
  platform::Scene& prototypes = world.CreateHiddenScene("prototypes");
  Node& parent = world.ActiveScene().CreateRoot("Parent");
};

TEST_F(PrefabRefTest, APlaceholderIsReplacedInItsPlace) {
  Node& tower = prototypes.CreateRoot("Tower");
  tower.AddComponent<Marker>();
  parent.AddChild("First");
  parent.AddChild("Second");
  Node& placeholder = parent.AddChild("Slot");
  placeholder.SetLocalPosition(glm::vec3(5, 0, 0));
  placeholder.AddComponent<PrefabRef>().prefab = generic::Ref<Node>(&tower);
  // A sibling after the slot, so that index 2 means the instance kept its place and was not just
  // appended.
  parent.AddChild("Last");
  Frame();
  // The instance goes by the placeholder's name, not by the prefab's name Tower.
  Node* instance = parent.Find("Slot");
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(instance->SiblingIndex(), 2u);
  EXPECT_EQ(instance->LocalPosition(), glm::vec3(5, 0, 0));
  EXPECT_TRUE(instance->ActiveSelf());
  EXPECT_TRUE(tower.ActiveSelf()) << "the template is active again";
  EXPECT_EQ(parent.ChildCount(), 4u) << "the placeholder is gone";
}

TEST_F(PrefabRefTest, SearchesResolveReferencesThatHoldTheComponent) {
  Node& tower = prototypes.CreateRoot("Tower");
  tower.AddComponent<Marker>();
  Node& holder = parent.AddChild("Holder");
  auto& empty = holder.AddComponent<PrefabRef>();
  // Keeps both references unresolved, so the instance can only come from the search below.
  empty.DontInstantiateOnAwake = true;
  auto& real = holder.AddComponent<PrefabRef>();
  real.DontInstantiateOnAwake = true;
  real.prefab = generic::Ref<Node>(&tower);
  real.UsePrefabName = true;
  // The first reference has no prefab, and the search must pass over it to reach the second.
  Marker* found = PrefabRef::FindComponentInChildren<Marker>(parent);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->OwnerNode().Name(), "Tower");
  // Built from a reference that is already resolved, the field gives the existing component and
  // makes no second instance.
  RefOrObject<Marker> field(&real);
  EXPECT_EQ(field.Object(), found) << "one instantiation";
}

TEST_F(PrefabRefTest, AReferenceWithoutATemplateMakesNothingOnce) {
  Node& placeholder = parent.AddChild("Nothing");
  auto& reference = placeholder.AddComponent<PrefabRef>();
  reference.BundlePath = "views/missing.xml";
  Frame();
  // The placeholder goes away even though nothing takes its place.
  EXPECT_EQ(parent.ChildCount(), 0u);
}

// The locator finds a name in the storages first, and otherwise through the first of its paths that
// contains it; the bundles here hold nothing, so such a path falls through to the game's templates.
TEST_F(PrefabRefTest, TheLocatorTriesTheStoragesThenItsFirstMatchingPath) {
  AssetStorage::ClearCache();
  BundlesManager bundles;
  // The folder does not exist, so the library knows just the sources added here.
  platform::TemplateLibrary library(world, "/nonexistent");
  library.AddSource("fx/big_coin", R"(<Node name="BigCoin"/>)");
  library.AddSource("fx/coin_rain", R"(<Node name="CoinRain"/>)");
  // Installs pointers to two locals, which is why they are taken out again before the test ends.
  PrefabRef::SetTemplateSources(&bundles, &library);
  Node& banner = prototypes.CreateRoot("Banner");
  auto& storage = parent.AddComponent<AssetStorage>();
  storage.AddTemplate("coin", banner);
  auto& locator = parent.AddComponent<ResourcesPrefabLocator>();
  world.RunStarts();

  EXPECT_EQ(locator.GetPrefab("coin"), &banner) << "the storage wins";
  EXPECT_EQ(locator.GetPrefab("big"), nullptr) << "no paths yet";
  library.AddSource("views/screen",
                    R"(<Node><ResourcesPrefabLocator prefabPaths="fx/big_coin;fx/coin_rain"/></Node>)");
  auto* loaded = library.Get("views/screen").GetComponent<ResourcesPrefabLocator>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Paths(), (std::vector<std::string>{"fx/big_coin", "fx/coin_rain"}));
  // The name may stand anywhere in a path: big occurs in fx/big_coin alone, rain in fx/coin_rain
  // alone, and gem in neither, which gives null.
  const Node* big = loaded->GetPrefab("big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Name(), "BigCoin");
  EXPECT_EQ(loaded->GetPrefab("rain")->Name(), "CoinRain");
  EXPECT_EQ(loaded->GetPrefab("_coin")->Name(), "BigCoin") << "the first path that contains the name";
  EXPECT_EQ(loaded->GetPrefab("gem"), nullptr);
  PrefabRef::SetTemplateSources(nullptr, nullptr);
  AssetStorage::ClearCache();
}

}  // namespace
}  // namespace orvik::engine

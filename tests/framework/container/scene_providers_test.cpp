/*
 * Objects that live in a scene are found here by path, by exact type, through a loaded resource
 * and through a prepared database. The fixture loads a small scene and registers its world, so a
 * component that the container finds can have its World dependency filled in. Its Screen sits
 * below the second of two siblings with the same name, which makes path lookup try more than the
 * first candidate. The tests that stand alone build their own worlds and look at mask matching,
 * reuse of copies and lookups after destruction.
 */
#include "framework/container/scene_providers.h"

#include <gtest/gtest.h>

#include "framework/container/container.h"
#include "platform/scene/world.h"

namespace orvik::framework {
namespace {

class IScreen {
 public:
  virtual ~IScreen() = default;
};
class Screen : public platform::Component, public IScreen, public IDependent {
 public:
  DEPENDENCY(platform::World, World);
  // Counts the build-ups, so a test can tell a cached object from one that is injected again at
  // each Resolve.
  int injected = 0;
  void OnInjected() override { ++injected; }
};
class SpecialScreen final : public Screen {};

class SceneProvidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container.RegisterInstance(world);
    world.RegisterScene("Main", [](platform::Scene& scene) {
      platform::Node& ui = scene.CreateRoot("UI");
      ui.AddChild("Panel").AddChild("Button");
      // Two siblings named Panel: only the second has the path's next name below it.
      ui.AddChild("Panel").AddChild("Screen").AddComponent<Screen>();
    });
    world.LoadScene("Main");
  }

  // Comes before the container, so it is destroyed after it and the registered instance stays
  // valid for the container's whole life.
  platform::World world;
  Container container;
};

TEST_F(SceneProvidersTest, CachedSceneObjectIsBuiltUpOnceAndFoundAgainWhenDestroyed) {
  container.RegisterCachedSceneObject<IScreen, Screen>("/UI/Panel/Screen");
  auto* first = dynamic_cast<Screen*>(container.Resolve<IScreen>());
  ASSERT_NE(first, nullptr);
  // The same pointer with a count still at 1 means the second Resolve neither replaced the
  // component nor injected it again.
  EXPECT_EQ(container.Resolve<IScreen>(), first);
  EXPECT_EQ(first->injected, 1);
  EXPECT_EQ(first->World.Get(), &world);

  // Taken before the component is destroyed, because the node stays and receives the replacement.
  platform::Node& node = first->OwnerNode();
  first->Destroy();
  world.EndOfFrame();
  auto& second = node.AddComponent<Screen>();
  // The cached component is gone, so the provider has to search the path again. The count of 1
  // shows that the replacement was built up as well.
  EXPECT_EQ(container.Resolve<IScreen>(), &second);
  EXPECT_EQ(second.injected, 1);
}

TEST_F(SceneProvidersTest, MissingObjectsAndComponentsNameThePath) {
  // Two different failures: the first path leads to no node, while the second leads to a node that
  // carries a Screen but no SpecialScreen. The name x keeps the second request apart from unnamed
  // ones.
  container.RegisterSceneObject<IScreen>("UI/Missing")
      .RegisterSceneObject<SpecialScreen>("UI/Panel/Screen", "x");
  try {
    container.Resolve<IScreen>();
    FAIL();
  } catch (const ContainerException& error) {
    EXPECT_STREQ(error.what(), "Can't find game object \"UI/Missing\"");
  }
  try {
    container.Resolve<SpecialScreen>("x");
    FAIL();
  } catch (const ContainerException& error) {
    EXPECT_STREQ(
        error.what(),
        "Can't find component \"orvik::framework::(anonymous namespace)::SpecialScreen\" on game object "
        "\"UI/Panel/Screen\"");
  }
}

TEST_F(SceneProvidersTest, GameObjectProviderTakesOnlyTheExactType) {
  platform::Node& root = world.FindScene("Main")->CreateRoot("Other");
  // By inheritance this component is also a Screen, so a lookup that accepted subclasses could
  // return it instead of the one in the fixture's scene.
  root.AddComponent<SpecialScreen>();  // a subclass on a top-level node is passed by
  container.RegisterCachedGameObject<Screen>();
  auto* found = container.Resolve<Screen>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->OwnerNode().Name(), "Screen");
}

TEST(MaskFinderTest, MasksMatchFromTheNodesEnd) {
  platform::World world;
  platform::Node& c = world.CreateScene("S").CreateRoot("A").AddChild("B").AddChild("C");
  struct Case {
    const char* mask;
    bool matches;
  };
  for (const Case& test : {Case{"B/C", true}, Case{"/A/B/C", true}, Case{"*/C", true}, Case{"*", true},
                           Case{"A/B/C/D", false}, Case{"A/C", false}}) {
    EXPECT_EQ(MaskFinder(test.mask).IsMatch(c), test.matches) << test.mask;
  }
  EXPECT_EQ(MaskFinder("/A/B/C").Find(world), &c);
  EXPECT_EQ(MaskFinder("A/*").Find(world), nullptr);
  // Adjacent slashes keep an empty part between them, so A//B gives three parts. A lone slash
  // gives one empty part, not two.
  EXPECT_EQ(MaskFinder::SplitPath("A//B"), (std::vector<std::string>{"A", "", "B"}));
  EXPECT_EQ(MaskFinder::SplitPath("/"), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace orvik::framework

#include "platform/system/log.h"
#include "platform/templates/component_registry.h"

namespace orvik::framework {
namespace {

class Effect final : public platform::Component, public IDependent {
 public:
  DEPENDENCY(platform::World, World);
  int disposed = 0;
  void OnDispose() override { ++disposed; }
};

TEST(ResourceProviderTest, CopiesTheTemplateOnceAndLogsOneMissingResource) {
  std::vector<std::string> errors;
  const auto listener =
      platform::EngineLog::Subscribe([&](const platform::LogMessage& m) { errors.push_back(m.text); });
  platform::ComponentRegistry registry;
  registry.Register<Effect>("Effect");
  platform::World world;
  world.SetActiveScene(world.CreateScene("Main"));
  platform::TemplateLibrary library(world, "/nonexistent", registry);
  // Supplies the template as text, so no file is read for this path. Nothing is added for
  // effects/missing, which is the resource that fails.
  library.AddSource("effects/spark", "<Node name=\"Spark\"><Effect/></Node>");
  Container container;
  container.RegisterInstance(world).RegisterInstance(library);
  // Both registrations are for Effect, so the second needs a name to stay separate from the first.
  container.RegisterResource<Effect>("effects/spark").RegisterResource<Effect>("effects/missing", "missing");

  Effect* effect = container.Resolve<Effect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->World.Get(), &world);
  EXPECT_EQ(container.Resolve<Effect>(), effect);
  EXPECT_EQ(container.Resolve<Effect>("missing"), nullptr);
  // Asked twice and null both times, yet the log holds one message: the failed load is remembered
  // and not repeated.
  EXPECT_EQ(container.Resolve<Effect>("missing"), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"Can't load resource 'effects/missing'"}));

  // Watches the copy without keeping it alive, so an empty reference after Dispose proves that the
  // container destroyed it.
  generic::Ref<Effect> copy(effect);
  container.Dispose();
  EXPECT_FALSE(copy);
  EXPECT_EQ(container.Resolve<Effect>(), nullptr);  // not loaded again, and nothing destroyed handed out
  platform::EngineLog::Unsubscribe(listener);
}

}  // namespace
}  // namespace orvik::framework

namespace orvik::framework {
namespace {

// Types and masks of interest are added first, and UpdateDatabase then scans the world for them.
// Two Screen components sit on nodes called Item, and the one visited later is kept. The
// SpecialScreen comes after both but is not an exact Screen, so it does not replace the result.
TEST(GameObjectPreemptiveFinderTest, UpdateDatabaseKeepsTheLastMatchOfExactTypesAndMasks) {
  platform::World world;
  platform::Scene& scene = world.CreateScene("S");
  platform::Node& a = scene.CreateRoot("A");
  auto& first = a.AddChild("Item").AddComponent<Screen>();
  auto& last = a.AddChild("Other").AddChild("Item").AddComponent<Screen>();
  a.AddChild("Special").AddComponent<SpecialScreen>();
  GameObjectPreemptiveFinder::AddTypeOfInterest(typeid(Screen));
  GameObjectPreemptiveFinder::AddPathOfInterest("*/Item");
  GameObjectPreemptiveFinder::UpdateDatabase(world);
  EXPECT_EQ(GameObjectPreemptiveFinder::GetObjectByType<Screen>(), &last);
  EXPECT_EQ(GameObjectPreemptiveFinder::FindObjectByPath("*/Item"), &last.OwnerNode());
  EXPECT_NE(GameObjectPreemptiveFinder::GetObjectByType<Screen>(), &first);
  // A path has to be added as one of interest before an object can be registered under it.
  EXPECT_THROW(GameObjectPreemptiveFinder::RegisterObject("never/added", &a), std::out_of_range);

  // Destroys the whole tree, including the stored node and component. The lookups must then give
  // null and not a stale pointer, without another UpdateDatabase.
  a.DestroyNow();
  EXPECT_EQ(GameObjectPreemptiveFinder::GetObjectByType<Screen>(), nullptr);
  EXPECT_EQ(GameObjectPreemptiveFinder::FindObjectByPath("*/Item"), nullptr);
}

}  // namespace
}  // namespace orvik::framework

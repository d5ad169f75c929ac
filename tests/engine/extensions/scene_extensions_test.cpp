#include "engine/extensions/scene_extensions.h"

#include "engine/extensions/game_object_utils.h"

#include <gtest/gtest.h>

#include "generic/routines/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

using namespace transform_extensions;

TEST(SceneExtensions, PathsTagsAndParents) {
  platform::World world;
  platform::Node& a = world.ActiveScene().CreateRoot("A");
  platform::Node& b = a.AddChild("B");
  platform::Node& c = b.AddChild("C");
  EXPECT_EQ(GetScenePathForObject(c), "A/B/C");
  EXPECT_EQ(GetScenePathForObject(c, &a), "B/C");
  b.AddChild("x").SetTag("gem");
  platform::Node& later = a.AddChild("D");
  later.SetTag("gem");
  EXPECT_EQ(SearchThroughChildrenWithTag(a, "gem", true, true), &later) << "a later match wins";
  later.SetActive(false);
  EXPECT_EQ(SearchThroughChildrenWithTag(a, "gem", true, true)->Name(), "x");
  EXPECT_EQ(SearchInactiveParent(later), &later);
  EXPECT_EQ(SearchInactiveParent(c), nullptr);
  EXPECT_EQ(FindChildByName(a, "C"), &c);
  SetLocalX(c, 5);
  EXPECT_EQ(c.LocalPosition().x, 5);
}

TEST(SceneExtensions, WaitingForAnAnimatorState) {
  platform::World world;
  auto controller = std::make_shared<platform::AnimatorController>();
  controller->states.push_back({.name = "Idle"});
  controller->states.push_back({.name = "Open"});
  auto& animator = world.ActiveScene().CreateRoot("Chest").AddComponent<platform::Animator>(controller);
  auto routine = generic::Routine::Make(
      animator_extensions::WaitUntilStateIsReached(generic::Ref<platform::Animator>(&animator), "Open", 0));
  EXPECT_TRUE(routine->MoveNext());
  animator.Play("Open");
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_TRUE(animator_extensions::IsInState(animator, "Open"));
}

}  // namespace
}  // namespace orvik::engine

namespace orvik::engine {
namespace {

using namespace game_object_utils;

class Tag final : public platform::Component {};

TEST(GameObjectUtils, SearchesLayersAndNames) {
  platform::World world;
  platform::Node& a = world.ActiveScene().CreateRoot("A");
  platform::Node& b = a.AddChild("B");
  platform::Node& c = b.AddChild("C");
  platform::Node& d = a.AddChild("D");
  std::vector<platform::Node*> all = FindObjects(a, [](const platform::Node&) { return true; });
  EXPECT_EQ(all, (std::vector<platform::Node*>{&a, &b, &c, &d}));
  EXPECT_EQ(FindObjects(a, [](const platform::Node& n) { return n.Name() == "C"; }),
            std::vector<platform::Node*>{&c});
  Tag& deep = c.AddComponent<Tag>();
  Tag& near = d.AddComponent<Tag>();
  EXPECT_EQ(GetComponentInChildrenBreadthFirst<Tag>(a), &near);
  EXPECT_NE(&deep, &near);
  SetLayerChildren(a, 3);
  EXPECT_EQ(b.Layer(), 3);
  EXPECT_NE(c.Layer(), 3);
  SetLayerRecursively(a, 4);
  EXPECT_EQ(c.Layer(), 4);
  a.SetName("Coin(Clone)");
  EXPECT_EQ(GetPrefabName(a), "Coin");
  EXPECT_TRUE(IsInScene(a));
  platform::Node& proto = world.CreateHiddenScene("protos").CreateRoot("Proto");
  EXPECT_FALSE(IsInScene(proto));
  proto.SetLocalPosition(glm::vec3(1, 2, 3));
  EXPECT_EQ(InstantiatePrefab(proto, &b).LocalPosition(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace orvik::engine

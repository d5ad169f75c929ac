/*
 * Builds small node trees and checks the helpers that search, change and animate them. Much of it
 * is about visiting order and about which nodes a search skips, since inactive nodes, nested
 * matches and hidden scenes are treated differently from one helper to the next. The animation
 * tests cover waiting on an animator state and posing a node from a registered clip.
 */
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
  // The node given as the root is left out of the path.
  EXPECT_EQ(GetScenePathForObject(c, &a), "B/C");
  b.AddChild("x").SetTag("gem");
  platform::Node& later = a.AddChild("D");
  later.SetTag("gem");
  EXPECT_EQ(SearchThroughChildrenWithTag(a, "gem", true, true), &later) << "a later match wins";
  later.SetActive(false);
  // With the later match inactive, the search falls back to the earlier active one.
  EXPECT_EQ(SearchThroughChildrenWithTag(a, "gem", true, true)->Name(), "x");
  // The search starts at the node itself, so an inactive node is its own answer; null means the
  // whole chain is active.
  EXPECT_EQ(SearchInactiveParent(later), &later);
  EXPECT_EQ(SearchInactiveParent(c), nullptr);
  // C is a grandchild, so the search goes deeper than the direct children.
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
  // True means still waiting. The routine ends on the first step taken after the animator has
  // entered the state.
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
  // The start node is included, and each branch is finished before its sibling: C comes before D.
  EXPECT_EQ(all, (std::vector<platform::Node*>{&a, &b, &c, &d}));
  EXPECT_EQ(FindObjects(a, [](const platform::Node& n) { return n.Name() == "C"; }),
            std::vector<platform::Node*>{&c});
  Tag& deep = c.AddComponent<Tag>();
  Tag& near = d.AddComponent<Tag>();
  // D lies one level down and C two, so breadth-first finds D's component, where a depth-first
  // walk would meet C's first.
  EXPECT_EQ(GetComponentInChildrenBreadthFirst<Tag>(a), &near);
  EXPECT_NE(&deep, &near);
  // Reaches the direct children only: b changes, its child c does not. The recursive form below
  // covers the whole subtree.
  SetLayerChildren(a, 3);
  EXPECT_EQ(b.Layer(), 3);
  EXPECT_NE(c.Layer(), 3);
  SetLayerRecursively(a, 4);
  EXPECT_EQ(c.Layer(), 4);
  a.SetName("Coin(Clone)");
  // The suffix that marks an instance is cut off to get the prefab's name.
  EXPECT_EQ(GetPrefabName(a), "Coin");
  EXPECT_TRUE(IsInScene(a));
  platform::Node& proto = world.CreateHiddenScene("protos").CreateRoot("Proto");
  EXPECT_FALSE(IsInScene(proto));
  proto.SetLocalPosition(glm::vec3(1, 2, 3));
  // The copy keeps the prefab's local position under its new parent.
  EXPECT_EQ(InstantiatePrefab(proto, &b).LocalPosition(), glm::vec3(1, 2, 3));
}

// Not derived from Component, so a search for it has to go by the interface a component also
// implements.
class IMarked {
 public:
  virtual ~IMarked() = default;
};
class Marked final : public platform::Component, public IMarked {};

TEST(GameObjectUtils, ComponentsOfTheActiveRootsAreFoundByClassOrInterface) {
  platform::World world;
  platform::Node& a = world.ActiveScene().CreateRoot("A");
  Tag& first = a.AddComponent<Tag>();
  Tag& second = a.AddComponent<Tag>();
  platform::Node& hidden = a.AddChild("Hidden");
  hidden.SetActive(false);
  Tag& inside = hidden.AddComponent<Tag>();  // inactive, but under an active root
  Marked& marked = hidden.AddChild("M").AddComponent<Marked>();
  platform::Node& off = world.ActiveScene().CreateRoot("Off");
  off.AddComponent<Tag>();
  off.SetActive(false);  // an inactive root is passed over
  // Both components of one node are listed, in the order they were added, before those of its
  // children.
  EXPECT_EQ(FindComponentsInScene<Tag>(world), (std::vector<Tag*>{&first, &second, &inside}));
  // Found although its parent is inactive, since only the root's own state rules a tree out.
  EXPECT_EQ(FindComponentsInScene<IMarked>(world), std::vector<IMarked*>{&marked});
}

TEST(SceneExtensions, ChildrenWithAComponentAreVisitedDepthFirst) {
  platform::World world;
  platform::Node& root = world.ActiveScene().CreateRoot("root");
  platform::Node& a = root.AddChild("a");
  a.AddComponent<platform::Animation>();
  a.AddChild("a1").AddComponent<platform::Animation>();
  root.AddChild("b").AddComponent<platform::Animation>();
  std::vector<std::string> seen;
  auto visit = [&](platform::Animation& animation) { seen.push_back(animation.OwnerNode().Name()); };
  // With true the walk goes on below a node that matched, so a1 is visited between a and b.
  EXPECT_TRUE(transform_extensions::ForeachChildren<platform::Animation>(&root, visit, true));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a1", "b"}));
  seen.clear();
  // With false a1, which lies under the matching a, is left out.
  EXPECT_TRUE(transform_extensions::ForeachChildren<platform::Animation>(&root, visit, false));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  // A null root visits nothing and reports false.
  EXPECT_FALSE(transform_extensions::ForeachChildren<platform::Animation>(nullptr, visit, true));
  transform_extensions::SetWorldXYZ(a, 1, 2, 3);
  EXPECT_EQ(a.Position(), glm::vec3(1, 2, 3));
}

TEST(SceneExtensions, ClipsArePosedByTimeAndMissingOnesNamed) {
  auto clip = std::make_shared<platform::AnimationClip>();
  clip->name = "test/slide";
  // x runs from 0 to 10 over 2 seconds, so it gains 5 a second; the empty path aims at the
  // animated node itself.
  clip->Add("", "localPosition.x", platform::Curve::Linear(0, 0, 2, 10));
  // Registered because the component and the helpers refer to clips by name.
  platform::AnimationClip::Register(clip);
  platform::World world;
  platform::Node& node = world.ActiveScene().CreateRoot("panel");
  auto& animation = node.AddComponent<platform::Animation>();
  animation.clips = {"test/slide"};
  // Normalized time is a share of the length: 0.5 of 2 seconds is second 1, where x is 5.
  animation_extensions::SampleNormalized(animation, "test/slide", 0.5f);
  EXPECT_FLOAT_EQ(node.LocalPosition().x, 5);
  // Here the time is in seconds, so 2 is the clip's end.
  animation_extensions::Sample(animation, "test/slide", 2);
  EXPECT_FLOAT_EQ(node.LocalPosition().x, 10);
  animation_extensions::Play(animation, "test/slide", 2, 0.25f);
  EXPECT_TRUE(animation.IsPlaying("test/slide"));
  // The start point is a share of the length as well: 0.25 of 2 seconds is 0.5.
  EXPECT_FLOAT_EQ(animation.Time(), 0.5f);
  try {
    animation_extensions::Sample(animation, "test/missing", 0);
    // Without this the test would pass if nothing were thrown.
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Animation 'test/missing' not found in 'panel'");
  }
}

}  // namespace
}  // namespace orvik::engine

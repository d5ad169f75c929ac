/*
 * Checks the node tree of a World: placement, parents, sibling order, active state, searches, and
 * the loading and unloading of scenes. Most tests build a small tree under the fixture's scene,
 * change one node, and read the result back through another node or through the world, so that
 * stale world placement or a stale search result would show. Scene changes come in two forms: the
 * direct calls act at once, while the async ones hand back an operation that completes in the next
 * FrameLoop tick.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/frame/frame_loop.h"
#include "platform/scene/world.h"

namespace orvik::platform {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4F);
  EXPECT_NEAR(actual.y, expected.y, 1e-4F);
  EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

class Hierarchy : public ::testing::Test {
 protected:
  // Must stay above the scene, whose initializer calls into it.
  World world;
  Scene& scene = world.CreateScene("Main");
};

TEST_F(Hierarchy, LeftHandedYUpRotation) {
  Node& n = scene.CreateRoot();
  // A quarter turn about y takes forward from +z to +x and right from +x to -z, which fixes the
  // left-handed sense of rotation.
  n.SetLocalEulerAngles({0, 90, 0});
  ExpectNear(n.Forward(), {1, 0, 0});
  ExpectNear(n.Right(), {0, 0, -1});
  n.SetLocalEulerAngles({30, 45, 60});
  ExpectNear(n.LocalEulerAngles(), {30, 45, 60});
  n.SetLocalEulerAngles({-10, 0, 0});
  // Angles read back in the range from 0 up to 360, so -10 comes back as 350. Compare with the
  // wrapped value, not with the one that was set.
  ExpectNear(n.LocalEulerAngles(), {350, 0, 0});
}

TEST_F(Hierarchy, ReparentKeepingOrNotKeepingWorldPlacement) {
  struct Case {
    glm::vec3 parentScale;
    bool keepWorld;
  };
  // The first two cases keep the world placement, under a uniform scale and under a mirrored,
  // uneven one; the last keeps the local values instead. The parent's 90 degree turn maps axes
  // onto axes, so even the uneven scale can be undone by the child's own rotation and scale,
  // without shear.
  for (Case c : {Case{{2, 2, 2}, true}, Case{{-1, 2, 1}, true}, Case{{2, -3, 0.5F}, false}}) {
    Node& parent = scene.CreateRoot("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(c.parentScale);
    Node& child = scene.CreateRoot("c");
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalScale({1, -1, 1});
    // A point off the child's origin catches errors in rotation, scale and mirroring that a
    // comparison of positions alone would miss.
    glm::vec3 probe = child.TransformPoint({0.5F, 0.25F, -1});
    child.SetParent(&parent, c.keepWorld);
    EXPECT_EQ(child.Parent(), &parent);
    if (c.keepWorld) {
      ExpectNear(child.Position(), {1, 2, 3});
      ExpectNear(child.TransformPoint({0.5F, 0.25F, -1}), probe);
    } else {
      ExpectNear(child.LocalPosition(), {1, 2, 3});
      ExpectNear(child.LocalScale(), {1, -1, 1});
      // Here the world placement did change with the parent, so the probe is taken again before
      // the detach below, which has to keep it.
      probe = child.TransformPoint({0.5F, 0.25F, -1});
    }
    child.SetParent(nullptr, true);
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(child.TransformPoint({0.5F, 0.25F, -1}), probe);
    parent.DestroyNow();
    child.DestroyNow();
  }
}

TEST_F(Hierarchy, TranslateRotateAndLookAt) {
  Node& n = scene.CreateRoot();
  n.SetLocalEulerAngles({0, 90, 0});
  // Moves in the node's own axes: with forward along +x, two units of local z land at world x = 2.
  // The true passed in the next call switches to world axes.
  n.Translate({0, 0, 2});
  ExpectNear(n.Position(), {2, 0, 0});  // along its own forward axis
  n.Translate({0, 1, 0}, true);
  ExpectNear(n.Position(), {2, 1, 0});
  n.Rotate({0, -90, 0});
  ExpectNear(n.Forward(), {0, 0, 1});
  n.LookAt({2, 1, -5});
  ExpectNear(n.Forward(), {0, 0, -1});
  ExpectNear(n.Up(), {0, 1, 0});
  // The target is straight overhead, so the view direction is parallel to the up axis and gives no
  // sideways direction. Forward must still come out right; the roll is left open.
  n.LookAt({2, 9, 0});
  ExpectNear(n.Forward(), {0, 1, 0});

  Node& parent = scene.CreateRoot("p");
  parent.SetLocalPosition({5, 0, 0});
  Node& child = parent.AddChild("c");
  child.SetLocalPosition({1, 0, 0});
  // Detaching keeps the world placement: 5 from the parent plus the child's own 1 gives 6.
  parent.DetachChildren();
  EXPECT_EQ(child.Parent(), nullptr);
  ExpectNear(child.Position(), {6, 0, 0});
}

TEST_F(Hierarchy, WorldAndLocalConversionsFollowParentChanges) {
  Node& parent = scene.CreateRoot("p");
  Node& child = parent.AddChild("c");
  child.SetLocalPosition({0, 1, 0});
  parent.SetLocalScale({1, 3, 1});
  // Read between the two parent changes on purpose: a world position cached by this read must be
  // dropped when the parent moves again.
  ExpectNear(child.Position(), {0, 3, 0});
  parent.SetLocalPosition({5, 0, 0});
  ExpectNear(child.Position(), {5, 3, 0});
  ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
  // The world position is turned back into a local one: 6 is divided by the parent's y scale of 3,
  // giving 2.
  child.SetPosition({5, 6, 0});
  ExpectNear(child.LocalPosition(), {0, 2, 0});
}

TEST_F(Hierarchy, SiblingOrderAndGoingUnderItselfIsRefused) {
  Node& a = scene.CreateRoot("a");
  Node& b = a.AddChild("b");
  Node& c = a.AddChild("c");
  Node& d = a.AddChild("d");
  d.SetAsFirstSibling();
  EXPECT_EQ(&a.Child(0), &d);
  // An index past the end means the last place. The order goes from d, b, c to d, c, b.
  b.SetSiblingIndex(99);
  EXPECT_EQ(&a.Child(2), &b);
  EXPECT_EQ(c.SiblingIndex(), 1U);
  // c is a child of a, so this would close a loop in the tree.
  EXPECT_THROW(a.SetParent(&c), std::invalid_argument);
}

TEST_F(Hierarchy, ActiveSelfAndInHierarchy) {
  Node& a = scene.CreateRoot("a");
  Node& b = a.AddChild("b");
  b.SetActive(false);
  Node& c = b.AddChild("c");
  EXPECT_TRUE(c.ActiveSelf());
  EXPECT_FALSE(c.ActiveInHierarchy());
  c.SetParent(&a);
  EXPECT_TRUE(c.ActiveInHierarchy());
}

struct Marker : Component {};
struct Other : Component {};
struct IShout {
  virtual ~IShout() = default;
};
struct Shouter : Component, IShout {};

// The searches take the starting node in as well, and accept an interface that is not itself a
// Component. Without IncludeInactive they pass over whatever is inactive in the hierarchy, here
// the leaf, which is off only through its parent.
TEST_F(Hierarchy, ComponentsByClassOrInterfaceOnSelfParentsAndChildren) {
  Node& top = scene.CreateRoot("top");
  top.AddComponent<Marker>();
  Node& middle = top.AddChild("middle");
  middle.SetActive(false);
  Node& leaf = middle.AddChild("leaf");
  auto& shouter = leaf.AddComponent<Shouter>();
  leaf.AddComponent<Marker>();

  EXPECT_EQ(top.GetComponentInChildren<IShout>(), nullptr);
  EXPECT_EQ(top.GetComponentInChildren<IShout>(Search::IncludeInactive), &shouter);
  EXPECT_EQ(top.GetComponentsInChildren<Marker>(Search::IncludeInactive).size(), 2U);
  EXPECT_EQ(leaf.GetComponentInParent<Other>(Search::IncludeInactive), nullptr);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), top.GetComponent<Marker>())
      << "the inactive leaf is skipped";
  EXPECT_EQ(leaf.GetComponent<IShout>(), &shouter);
}

TEST_F(Hierarchy, FindByPathNameTagAndType) {
  Node& ui = scene.CreateRoot("UI");
  Node& panel = ui.AddChild("Panel");
  Node& label = panel.AddChild("Label");
  label.SetTag("Title");
  label.AddComponent<Marker>();
  Node& hidden = ui.AddChild("Hidden");
  hidden.SetActive(false);
  // A second Label, in an inactive branch, so that the searches below have a wrong node to find.
  hidden.AddChild("Label");

  EXPECT_EQ(world.Find("/UI/Panel/Label"), &label);
  // Without a leading slash the path may begin below a root.
  EXPECT_EQ(world.Find("Panel/Label"), &label);
  EXPECT_EQ(world.Find("/Panel/Label"), nullptr) << "a leading slash starts at the top";
  EXPECT_EQ(world.Find("/UI/Hidden/Label"), nullptr) << "inactive nodes are not found";
  EXPECT_EQ(ui.Find("Hidden/Label"), &hidden.Child(0)) << "a node's own search sees inactive ones";
  EXPECT_EQ(label.Path(), "/UI/Panel/Label");
  EXPECT_EQ(world.FindWithTag("Title"), &label);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), label.GetComponent<Marker>());
  EXPECT_EQ(world.FindByName("Label", Search::IncludeInactive), &label);
}

TEST_F(Hierarchy, ScenesLoadAdditivelyAndPersistentObjectsSurvive) {
  int builds = 0;
  world.RegisterScene("Clicker", [&](Scene& s) {
    ++builds;
    s.CreateRoot("GameCamera");
  });
  world.RegisterScene("Battle", [](Scene& s) { s.CreateRoot("Arena"); });
  Node& keeper = scene.CreateRoot("Loader");
  world.KeepAcrossLoads(keeper);
  world.LoadScene("Clicker");
  world.LoadScene("Battle", LoadMode::Additive);
  EXPECT_NE(world.Find("/GameCamera"), nullptr);
  EXPECT_NE(world.Find("/Arena"), nullptr);
  EXPECT_TRUE(world.UnloadScene("Battle"));
  EXPECT_FALSE(world.UnloadScene("Battle"));
  EXPECT_EQ(world.Find("/Arena"), nullptr);
  // A single load clears out Clicker and Main alike. The loader root was created in Main and stays
  // only because it was marked to be kept.
  world.LoadScene("Battle", LoadMode::Single);
  EXPECT_EQ(world.Find("/GameCamera"), nullptr);
  EXPECT_EQ(world.FindScene("Main"), nullptr);
  EXPECT_EQ(world.Find("/Loader"), &keeper);
  EXPECT_EQ(&world.ActiveScene(), world.FindScene("Battle"));
  // A direct load of an unknown name throws, where the async form reports it through the
  // operation's Error.
  EXPECT_THROW(world.LoadScene("Nowhere"), std::invalid_argument);
  // The builder runs when its scene is loaded, not when it is registered, and loads of other
  // scenes do not run it again.
  EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST(SceneOperations, LoadAndUnloadWhenTheNextFrameBegins) {
  World world;
  FrameLoop loop(world);
  world.RegisterScene("Battle", [](Scene& s) { s.CreateRoot("Arena"); });
  auto load = world.LoadSceneAsync("Battle");
  // An unknown name does not throw here: the operation finishes with the next frame like the valid
  // one, and carries the error text.
  auto missing = world.LoadSceneAsync("Nowhere");
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(world.Find("/Arena"), nullptr);
  loop.Tick(0.016);
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(load->Error().empty());
  EXPECT_NE(world.Find("/Arena"), nullptr);
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Error(), "no scene named Nowhere");
  auto unload = world.UnloadSceneAsync("Battle");
  loop.Tick(0.016);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(world.Find("/Arena"), nullptr);
}

}  // namespace
}  // namespace orvik::platform

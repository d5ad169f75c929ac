#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/host/headless_host.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/solid_mesh.h"
#include "platform/world/world_components.h"
#include "platform/world/world_view.h"

namespace orvik::platform {
namespace {

// Counts by indices, not vertices, so corners shared between triangles do not matter: a box face
// of two triangles is six indices. Batches are summed because one list may hold several.
int Triangles(const DrawList& list) {
  int count = 0;
  for (const DrawBatch& batch : list.Batches()) count += static_cast<int>(batch.indexCount / 3);
  return count;
}

TEST(SolidMeshTest, ABoxShowsTheViewerOnlyTheFacesTurnedToIt) {
  SolidMesh box = SolidMesh::Box({2, 2, 2});
  Material material;
  // Pairs a viewer with the number of box faces it should see. The count is doubled when compared,
  // as a face is two triangles: three faces from the corner make six.
  struct Case {
    Viewer viewer;
    int faces;
  };
  const Case cases[] = {
      {{{0, 0, -10}, {0, 0, 1}, false}, 1},  // straight on: the near face only
      {{{0, 0, -10}, {0, 0, 1}, true}, 1},
      {{{10, 10, -10}, {-1, -1, 1}, false}, 3},  // from a corner: three faces
      {{{0, 0, 0.5F}, {0, 0, 1}, false}, 0},     // from inside: every face turns away
  };
  for (const Case& c : cases) {
    DrawList list;
    AppendSolid(list, box, glm::mat4(1), c.viewer, colors::White, material, 0);
    EXPECT_EQ(Triangles(list), c.faces * 2) << c.viewer.eye.x << "," << c.viewer.eye.z;
  }
  // A plane faces up: seen from above it is drawn, from below it is not.
  SolidMesh plane = SolidMesh::Plane({4, 4});
  DrawList above, below;
  // The eye stands 5 above and 5 in front, looking down at 45 degrees, so its line of sight passes
  // through the plane's middle. The second viewer mirrors it from below; only the side of the
  // plane differs.
  AppendSolid(above, plane, glm::mat4(1), {{0, 5, -5}, glm::normalize(glm::vec3(0, -1, 1)), false},
              colors::White, material, 0);
  AppendSolid(below, plane, glm::mat4(1), {{0, -5, -5}, glm::normalize(glm::vec3(0, 1, 1)), false},
              colors::White, material, 0);
  EXPECT_EQ(Triangles(above), 2);
  EXPECT_EQ(Triangles(below), 0);
}

// A material's emission shines on a solid whatever the light, scaled by its alpha, and only while its
// keyword is on.
TEST(SolidMeshTest, EmissionIsAddedAfterTheShading) {
  SolidMesh box = SolidMesh::Box({2, 2, 2});
  Material material;
  material.Set(Material::EmissionColorId(), Color{1, 0.5F, 0, 0.5F});
  // Builds a fresh list on each call and holds the material by reference, so a keyword enabled
  // between two calls shows in the second. The solid's own colour is black, which leaves emission
  // as the only source of red, green or blue.
  auto drawn = [&] {
    DrawList list;
    AppendSolid(list, box, glm::mat4(1), {{0, 0, -10}, {0, 0, 1}, false}, Color{0, 0, 0, 1}, material, 0);
    return list.Vertices().front().color;
  };
  EXPECT_EQ(drawn().r, 0) << "no emission without the keyword";
  material.EnableKeyword(Material::EmissionKeyword);
  Rgba8 lit = drawn();
  // Emission times its alpha: red 1 * 0.5 is about 128 of 255, green 0.5 * 0.5 about 64. The
  // vertex stays opaque, because emission's alpha is a strength and not a transparency.
  EXPECT_NEAR(lit.r, 128, 1);
  EXPECT_NEAR(lit.g, 64, 1);
  EXPECT_EQ(lit.b, 0);
  EXPECT_EQ(lit.a, 255);
}

class SolidDrawTest : public testing::GlTest {
 protected:
  SolidDrawTest() {
    InstallWorldComponents();
    scene = &host.GetWorld().CreateScene("Main");
  }
  // Turns the node so that its forward axis points from one position to the other with y up. The
  // two must differ and must not lie straight above each other, or the rotation has no defined
  // direction.
  Camera& PerspectiveCamera(glm::vec3 at, glm::vec3 lookAt) {
    Node& node = scene->CreateRoot("Camera");
    node.SetLocalPosition(at);
    node.SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - at), glm::vec3(0, 1, 0)));
    auto& camera = node.AddComponent<Camera>();
    camera.fieldOfView = 40;
    camera.background = {0, 0, 0, 1};
    return camera;
  }
  HeadlessHost host;
  Scene* scene = nullptr;
  // Built from the host's world, so it has to stay declared after the host: members are
  // constructed in order of declaration and destroyed in reverse.
  WorldView view{host.GetWorld()};
};

TEST_F(SolidDrawTest, ABoxOnAPlaneIsDrawnSolidWithItsFacesShadedApart) {
  PerspectiveCamera({3, 4, -6}, {0, 0.5F, 0});
  Node& ground = scene->CreateRoot("Ground");
  auto& plane = ground.AddComponent<ShapeRenderer>();
  plane.shape = SolidShape::Plane;
  plane.size = {6, 0, 6};
  plane.color = {0.2F, 0.6F, 0.2F, 1};
  Node& crate = scene->CreateRoot("Crate");
  // Half the box's height of 1.5, which puts its underside on the plane at y = 0 and its top at
  // 1.5, the value checked in the bounds below.
  crate.SetLocalPosition({0, 0.75F, 0});
  auto& box = crate.AddComponent<ShapeRenderer>();
  box.size = {1.5F, 1.5F, 1.5F};
  box.color = {0.9F, 0.6F, 0.2F, 1};
  box.SetSortingOrder(1);  // stands on the ground: drawn after it
  auto image = view.Capture(*renderer, {96, 96});
  ASSERT_TRUE(image) << image.ErrorText();
  testing::SaveForViewing(*image, "solid_box_on_plane");
  // The box covers the middle; the ground shows round it; the black sky at the top.
  Rgba8 middle = image->At(48, 48);
  EXPECT_GT(middle.r, middle.b + 60) << "the orange box";
  EXPECT_EQ(image->At(2, 2), (Rgba8{0, 0, 0, 255}));
  Rgba8 ground_pixel = image->At(48, 90);
  EXPECT_GT(ground_pixel.g, ground_pixel.r);
  // The top face, turned to the light, is brighter than the side facing the camera's right.
  auto bounds = box.WorldBounds();
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->Max().y, 1.5F, 1e-4);
  std::vector<Rgba8> shades;
  // Walks down the middle column from the top of the box towards the ground, so the samples cross
  // the edge between its top and a side. Red well above blue marks the box; the ground's colour
  // has the two equal and the sky is black.
  for (int y = 20; y < 80; y += 2) {
    Rgba8 p = image->At(48, y);
    if (p.r > p.b + 60) shades.push_back(p);
  }
  // Must stop the test here, since front() below is undefined on an empty vector.
  ASSERT_GE(shades.size(), 4U);
  bool differs = false;
  for (const Rgba8& p : shades) differs = differs || std::abs(p.r - shades.front().r) > 20;
  EXPECT_TRUE(differs) << "faces of one box are shaded apart";
}

TEST_F(SolidDrawTest, ASkinnedMeshStandInFollowsItsRootBone) {
  Node& bone = scene->CreateRoot("Bone");
  bone.SetLocalPosition({2, 1, 0});
  Node& part = scene->CreateRoot("Part");
  auto& skinned = part.AddComponent<SkinnedMeshRenderer>();
  // Corners exist even without a size, so the vertex count cannot tell whether anything will be
  // drawn; the empty list below does.
  std::vector<glm::vec3> unsized = skinned.WorldVertices();
  ASSERT_EQ(unsized.size(), 8U);
  DrawList empty;
  skinned.Append(empty, 0);
  EXPECT_TRUE(empty.Empty()) << "without a size the stand-in draws nothing";
  skinned.size = {1, 2, 1};
  // The part itself stays at the origin. Bounds centred on x = 2 and reaching y = 1 + 1 = 2 can
  // only come from the bone.
  skinned.bones.emplace_back(&bone);
  auto bounds = skinned.WorldBounds();
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->center.x, 2, 1e-5);
  EXPECT_NEAR(bounds->Max().y, 2, 1e-5);
  bone.SetLocalEulerAngles({0, 0, 90});
  bounds = skinned.WorldBounds();
  // Half of the size {1, 2, 1} is {0.5, 1, 0.5}; a quarter turn about z swaps the first two in the
  // axis-aligned bounds.
  EXPECT_NEAR(bounds->extents.x, 1, 1e-4) << "turned on its side with the bone";
  EXPECT_NEAR(bounds->extents.y, 0.5F, 1e-4);
}

// A stand-in given a picture shows it over its face toward -z, at the box's width and height, and
// follows its bone as the box does.
TEST(SkinnedStandInTest, APictureIsDrawnOverTheNearFace) {
  HeadlessHost host;
  Node& part = host.GetWorld().CreateScene("Main").CreateRoot("Shield");
  part.SetLocalPosition({1, 2, 3});
  auto& skinned = part.AddComponent<SkinnedMeshRenderer>();
  skinned.size = {0.8F, 1.2F, 0.2F};
  skinned.sprite = "no_such_picture";
  DrawList list;
  skinned.Append(list, 0);
  ASSERT_EQ(Triangles(list), 2) << "one quad in place of the box's faces";
  // Starts inside out, so the first vertex replaces both corners.
  glm::vec3 lo(1e9F), hi(-1e9F);
  for (const Vertex& v : list.Vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR(lo.x, 0.6F, 1e-5);
  EXPECT_NEAR(hi.x, 1.4F, 1e-5);
  EXPECT_NEAR(lo.y, 1.4F, 1e-5);
  EXPECT_NEAR(hi.y, 2.6F, 1e-5);
  EXPECT_NEAR(lo.z, 2.9F, 1e-5);
  EXPECT_NEAR(hi.z, 2.9F, 1e-5) << "on the near face";
}

class RigidbodyTest : public ::testing::Test {
 protected:
  RigidbodyTest() {
    InstallWorldComponents();
    scene = &host.GetWorld().CreateScene("Main");
  }
  // One unit thick and centred at -0.5, so its top is y = 0. The resting heights in these tests
  // count on that: a body 0.2 high rests with its centre at 0.1.
  BoxCollider& Floor(float bounciness = 0) {
    Node& node = scene->CreateRoot("Floor");
    node.SetLocalPosition({0, -0.5F, 0});
    auto& box = node.AddComponent<BoxCollider>();
    box.size = {20, 1, 20};
    box.bounciness = bounciness;
    return box;
  }
  Rigidbody& Body(glm::vec3 at, glm::vec3 size = glm::vec3(0.2F)) {
    Node& node = scene->CreateRoot("Body");
    node.SetLocalPosition(at);
    node.AddComponent<BoxCollider>().size = size;
    return node.AddComponent<Rigidbody>();
  }
  // Feeds time in frame by frame, as a running game would. The frame must be above zero or the
  // loop never ends.
  void Run(float seconds, float frame = 1.0F / 60) {
    for (float t = 0; t < seconds; t += frame) physics::Simulate(host.GetWorld(), frame);
  }
  HeadlessHost host;
  Scene* scene = nullptr;
};

TEST_F(RigidbodyTest, ABodyFallsAsGravityPullsAndComesToRestOnTheFloor) {
  Floor();
  Rigidbody& body = Body({0, 5, 0});
  physics::Simulate(host.GetWorld(), 0.5F);  // 25 steps of a 50th
  // Semi-implicit Euler: a little further than the exact 1.226 of half g t squared.
  float fallen = 5 - body.OwnerNode().Position().y;
  // With steps of 0.02 the fall is 9.81 * 0.0004 * (1 + 2 + ... + 25) = 1.275, about 0.049 past
  // the exact value, hence the tolerance of 0.06.
  EXPECT_NEAR(fallen, 0.5F * 9.81F * 0.25F, 0.06F);
  EXPECT_NEAR(body.velocity.y, -9.81F * 0.5F, 1e-3);
  // The remaining fall takes about half a second; the rest of the time lets the body settle.
  Run(2);
  EXPECT_NEAR(body.OwnerNode().Position().y, 0.1F, 0.02F) << "resting on the floor, not in it";
  EXPECT_NEAR(body.velocity.y, 0, 0.2F);
}

TEST_F(RigidbodyTest, BounceFrictionKinematicAndPushes) {
  // The four bodies share this floor and one run, placed far enough apart that none touches
  // another.
  Floor(1);
  // A bouncy pair keeps bouncing: it comes back up near its height.
  Rigidbody& bouncy = Body({-3, 2, 0});
  bouncy.OwnerNode().GetComponent<BoxCollider>()->bounciness = 1;
  // A dull body sliding along the floor is stopped by friction.
  Rigidbody& slider = Body({3, 0.1F, 0});
  slider.OwnerNode().GetComponent<BoxCollider>()->bounciness = 0;
  slider.velocity = {2, 0, 0};
  // Kinematic bodies and bodies without gravity stay put.
  Rigidbody& held = Body({0, 3, 0});
  held.isKinematic = true;
  Rigidbody& floating = Body({0, 3, 3});
  floating.useGravity = false;
  float highest = 0;
  bool landed = false;
  // Two seconds: the bouncy body needs about 0.62 to fall 1.9 units and as long to rise again, so
  // its first rebound fits in. Heights count only after landing, or the start at 2 would pass for
  // a bounce.
  for (int frame = 0; frame < 120; ++frame) {
    physics::Simulate(host.GetWorld(), 1.0F / 60);
    float y = bouncy.OwnerNode().Position().y;
    if (y < 0.3F) landed = true;
    if (landed) highest = std::max(highest, y);
  }
  EXPECT_TRUE(landed);
  EXPECT_GT(highest, 1.3F) << "bounced back up";
  EXPECT_NEAR(slider.velocity.x, 0, 1e-3) << "friction stopped the slide";
  // Without friction it would have slid 2 * 2 = 4 units, to x = 7.
  EXPECT_LT(slider.OwnerNode().Position().x, 4);
  EXPECT_EQ(held.OwnerNode().Position(), glm::vec3(0, 3, 0));
  EXPECT_EQ(floating.OwnerNode().Position(), glm::vec3(0, 3, 3));
  // An impulse changes the speed at once by itself over the mass; a force only through the next step.
  floating.mass = 2;
  floating.AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(floating.velocity, glm::vec3(2, 0, 0));
  floating.AddForce({0, 0, 20});
  // A force of 20 on a mass of 2 for 0.1 seconds adds a speed of 1.
  physics::Simulate(host.GetWorld(), 0.1F);
  EXPECT_NEAR(floating.velocity.z, 1, 1e-4);
  physics::Simulate(host.GetWorld(), 0.1F);
  EXPECT_NEAR(floating.velocity.z, 1, 1e-4) << "the force has acted and is gone";
  // Drag would slow the spin and leave it short of the quarter turn: pi radians a second for half
  // a second.
  floating.angularDrag = 0;
  floating.AddTorque({0, 3.14159265F, 0}, ForceMode::VelocityChange);
  glm::vec3 before = floating.OwnerNode().Forward();
  physics::Simulate(host.GetWorld(), 0.5F);
  EXPECT_NEAR(glm::dot(before, floating.OwnerNode().Forward()), 0, 0.02F) << "a quarter turn about y";
}

TEST_F(RigidbodyTest, NothingMovesForNoTimeOrInAnotherWorld) {
  Floor();
  Rigidbody& body = Body({0, 5, 0});
  physics::Simulate(host.GetWorld(), 0);
  physics::Simulate(host.GetWorld(), -1);
  HeadlessHost other;
  physics::Simulate(other.GetWorld(), 1);
  // Compared exactly, as even one step of gravity would leave a speed of about 0.2.
  EXPECT_EQ(body.OwnerNode().Position(), glm::vec3(0, 5, 0));
  EXPECT_EQ(body.velocity, glm::vec3(0));
}

TEST_F(RigidbodyTest, TemplatesSetShapesBodiesAndColliders) {
  // The folder need not exist, because the template comes from the source added below.
  TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  library.AddSource("solid", R"(<Node>
      <ShapeRenderer shape="Plane" size="2, 0, 3" color="#ffcc00"/>
      <BoxCollider size="1, 0.1, 1" bounciness="0.5" friction="0.2"/>
      <Rigidbody mass="0.5" drag="0.1" angularDrag="0.2"/>
      <SkinnedMeshRenderer mesh="coin" size="1, 1, 0.1"/>
    </Node>)");
  Node& node = library.Instantiate("solid", &scene->Holder());
  EXPECT_EQ(node.GetComponent<ShapeRenderer>()->shape, SolidShape::Plane);
  EXPECT_EQ(node.GetComponent<ShapeRenderer>()->size, glm::vec3(2, 0, 3));
  EXPECT_FLOAT_EQ(node.GetComponent<BoxCollider>()->bounciness, 0.5F);
  EXPECT_FLOAT_EQ(node.GetComponent<Rigidbody>()->drag, 0.1F);
  EXPECT_EQ(node.GetComponent<SkinnedMeshRenderer>()->size, glm::vec3(1, 1, 0.1F));
}

}  // namespace
}  // namespace orvik::platform

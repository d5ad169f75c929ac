/*
 * Steps the blink and dissolve coroutines by hand and checks the helpers that turn skinned parts
 * into rigid bodies, spread points over meshes and approximate sines. The fixture owns one world
 * and one frame time. A routine is handed a pointer to that frame time, so a test sets the step
 * length through `frame.delta`, and each `MoveNext` stands for one frame. Sprites are made through
 * one helper that gives every listed material property the value 0.5, so a property still at 0.5
 * afterwards was left alone by the routine.
 */
#include "engine/characters/character_utils.h"

#include <gtest/gtest.h>

#include "platform/frame/frame_time.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/kept_state.h"
#include "platform/world/physics.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::engine {
namespace {

using platform::Material;
namespace cu = character_utils;

class CharacterUtilsTest : public ::testing::Test {
 protected:
  // The world owns the node and the sprite, so the returned reference is good as long as the
  // fixture's world. The property list decides which routines accept the sprite, because they pass
  // over materials that lack one of their keys.
  platform::SpriteRenderer& Sprite(std::string name, std::initializer_list<std::string_view> properties) {
    platform::Node& node = world.ActiveScene().CreateRoot(std::move(name));
    auto& sprite = node.AddComponent<platform::SpriteRenderer>();
    for (std::string_view property : properties) sprite.GetMaterial().Set(property, 0.5f);
    return sprite;
  }
  float Read(const platform::SpriteRenderer& sprite, std::string_view property) {
    return sprite.GetMaterial().GetFloat(Material::PropertyId(property), -1);
  }

  platform::World world;
  // Steps of 1/100 s by default. Routines get the address of this member, so it has to outlive
  // them, and a test may change the delta before it starts stepping.
  platform::FrameTime frame{.delta = 0.01};
};

TEST_F(CharacterUtilsTest, ABlinkFlashesAndFadesToZeroInItsTime) {
  BlinkProps props{2, {1, 0, 0, 1}, "_BlinkValue", "_BlinkColor", "_BlinkIntensity"};
  auto& sprite = Sprite("body", {"_BlinkValue", "_BlinkColor", "_BlinkIntensity"});
  auto& plain = Sprite("plain", {"_BlinkValue"});
  // The list mixes a sprite with all three properties, one that lacks two of them and a null
  // entry. The routine has to animate the first and pass over the other two. The argument 14 is a
  // rate, so the whole blink lasts 1/14 s.
  generic::Steps blink = cu::BlinkRoutine(props, {&sprite, &plain, nullptr}, 14, &frame);
  ASSERT_TRUE(blink.MoveNext());
  // The first step only prepares the material: colour and intensity are written and the value is
  // held at 0. The flash itself starts with the next step.
  EXPECT_EQ(Read(sprite, "_BlinkValue"), 0);
  EXPECT_EQ(sprite.GetMaterial().GetColor(Material::PropertyId("_BlinkColor")),
            (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(Read(sprite, "_BlinkIntensity"), 2);
  ASSERT_TRUE(blink.MoveNext());
  // One frame at this rate takes away 0.01 * 14 = 0.14, so the flash is first seen at 0.86 and not
  // at the full 1.
  EXPECT_NEAR(Read(sprite, "_BlinkValue"), 1 - 0.14f, 1e-5f);
  // Starts at 1 because the step that showed 0.86 is already taken. The values run 0.86, 0.72,
  // 0.58, 0.44, 0.30, 0.16, 0.02, which makes seven frames; the call that returns false leaves the
  // value at 0.
  int frames = 1;
  while (blink.MoveNext()) ++frames;
  EXPECT_EQ(Read(sprite, "_BlinkValue"), 0);
  EXPECT_EQ(frames, 7);                         // 1/14 s in frames of 1/100 s
  EXPECT_EQ(Read(plain, "_BlinkValue"), 0.5f);  // lacks the colour and intensity
}

TEST_F(CharacterUtilsTest, ADissolveCallsBackOnceAndDisablesWhatItDissolved) {
  DissolveProps props;
  props.ToggleKeys = {"_DissolveOn"};
  props.Keywords = {"DISSOLVE"};
  props.OverrideTags = {{"RenderType", "Transparent"}};
  props.ValueKey = "_Dissolve";
  props.ColorKey = "_EdgeColor";
  props.PowerKey = "_EdgePower";
  props.Queue = 3000;
  props.Power = 4;
  auto& sprite = Sprite("body", {"_Dissolve", "_EdgeColor", "_EdgePower", "_DissolveOn"});
  sprite.OwnerNode().AddComponent<platform::BoxCollider>();
  // Has the value and the colour but no `_EdgePower`. One missing key is enough to keep a sprite
  // out of the animation and out of the disabling at the end.
  auto& lacking = Sprite("cape", {"_Dissolve", "_EdgeColor"});

  // Five steps of 0.2 cover the duration of 1, coarse enough that no frame falls exactly on the
  // callback point at 0.5.
  frame.delta = 0.2;
  int calls = 0;
  float calledAt = -1;
  // After the callback come the fraction of the duration at which it is due, 0.5, and the value
  // the dissolve ends on, 0.9. The callback reads the material while it runs, so the test also
  // learns how far the dissolve had come at that moment.
  generic::Steps dissolve = cu::DissolveObjsRoutine(
      props, {&sprite, &lacking}, 1, [&] { ++calls, calledAt = Read(sprite, "_Dissolve"); }, 0.5f, 0.9f,
      &frame);
  ASSERT_TRUE(dissolve.MoveNext());
  // Toggles, power, queue and tags are all in place after the first step, before the dissolve has
  // run its course.
  EXPECT_EQ(Read(sprite, "_DissolveOn"), 1);
  EXPECT_EQ(Read(sprite, "_EdgePower"), 4);
  EXPECT_EQ(sprite.GetMaterial().RenderQueue(), 3000);
  EXPECT_EQ(sprite.GetMaterial().GetTag("RenderType"), "Transparent");
  // Keywords are set even on the sprite that the animation leaves out, so the setup covers more
  // sprites than the dissolve does.
  EXPECT_TRUE(lacking.GetMaterial().IsKeywordEnabled("DISSOLVE"));
  while (dissolve.MoveNext()) {
  }
  EXPECT_EQ(calls, 1);
  // Progress goes 0.2, 0.4, 0.6, and 0.6 is the first at or past 0.5. The value then is 0.9 * 0.6
  // = 0.54.
  EXPECT_NEAR(calledAt, 0.9f * 0.6f, 1e-5f);  // the first frame at or past half way
  EXPECT_NEAR(Read(sprite, "_Dissolve"), 0.9f, 1e-6f);
  // The end of the dissolve turns off the renderer and the collider on the same node, so a
  // dissolved part can no longer be hit.
  EXPECT_FALSE(sprite.Enabled());
  EXPECT_FALSE(sprite.OwnerNode().GetComponent<platform::BoxCollider>()->Enabled());
  EXPECT_TRUE(lacking.Enabled());
  // Still the starting value from the `Sprite` helper, which shows that the dissolve never wrote
  // to it.
  EXPECT_EQ(Read(lacking, "_Dissolve"), 0.5f);
}

TEST_F(CharacterUtilsTest, NoCallbackAtTimeZeroAndNothingToDissolveEndsAtOnce) {
  DissolveProps props;
  props.ValueKey = "_Dissolve";
  props.ColorKey = "_EdgeColor";
  props.PowerKey = "_EdgePower";
  auto& sprite = Sprite("body", {"_Dissolve", "_EdgeColor", "_EdgePower"});
  int calls = 0;
  // A callback time of 0 means that no callback is wanted, not that it is due on the first frame.
  // The routine still runs to its end.
  generic::Steps dissolve = cu::DissolveObjsRoutine(props, {&sprite}, 5, [&] { ++calls; }, 0, 1, &frame);
  while (dissolve.MoveNext()) {
  }
  EXPECT_EQ(calls, 0);
  auto& bare = Sprite("bare", {});
  generic::Steps none = cu::DissolveObjsRoutine(props, {&bare}, 5, [&] { ++calls; }, 0.5f, 1, &frame);
  // With no sprite that has the keys there is nothing to wait for, so the first step already
  // reports the end, and the callback is not called although its time is 0.5.
  EXPECT_FALSE(none.MoveNext());
  EXPECT_EQ(calls, 0);
}

// A part may break off only if it has a collider and exactly one bone. The test changes one
// condition at a time and then makes two bodies from the same part.
TEST_F(CharacterUtilsTest, OnlyOneBonedPartsWithAColliderBreakOffAndFlyAsBodies) {
  platform::Node& bone = world.ActiveScene().CreateRoot("bone");
  bone.SetPosition({1, 2, 0});
  platform::Node& other = world.ActiveScene().CreateRoot("other");
  auto& arm = Sprite("arm", {});
  auto& skinned = arm.OwnerNode().AddComponent<platform::SkinnedMeshRenderer>();
  skinned.bones = {&bone};
  EXPECT_FALSE(cu::CheckAddRigid(&skinned));  // no collider yet
  auto& box = arm.OwnerNode().AddComponent<platform::BoxCollider>();
  box.size = {2, 1, 1};
  EXPECT_TRUE(cu::CheckAddRigid(&skinned));
  skinned.bones = {&bone, &other};
  EXPECT_FALSE(cu::CheckAddRigid(&skinned));
  skinned.bones = {&bone};
  // `other` has no collider, and the result says that nothing was toggled.
  EXPECT_FALSE(cu::ToggleCollider(&other, false));

  // With no density given the mass is 1. The body sits on a node named after the part but placed
  // at the bone, (1, 2, 0), and without a parent node it becomes a root.
  platform::Rigidbody& free = cu::AddRigid(skinned, {0, 0, 1}, nullptr, {0, 0, 1});
  EXPECT_EQ(free.mass, 1);
  EXPECT_EQ(free.OwnerNode().Name(), "arm");
  EXPECT_EQ(free.OwnerNode().Position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(free.OwnerNode().Parent(), nullptr);
  EXPECT_EQ(free.velocity.x, 0);
  EXPECT_GE(free.velocity.z, 1);

  platform::Node& center = world.ActiveScene().CreateRoot("center");
  platform::Rigidbody& heavy = cu::AddRigid(skinned, {0, 0, 0}, &center, {0, 1, 0}, 3.0f, 5);
  // Volume times density: 2 * 1 * 1 = 2, and 2 * 3 = 6.
  EXPECT_FLOAT_EQ(heavy.mass, 6);  // a 2 x 1 x 1 box at 3 per unit
  EXPECT_EQ(heavy.OwnerNode().Parent(), &center);
  EXPECT_EQ(heavy.OwnerNode().Layer(), 5);
  // The push points from the centre towards the bone and is divided by the mass, so heavy parts
  // fly more slowly. Here (1, 2, 0) normalises to about (0.447, 0.894, 0), and a sixth of that is
  // about (0.075, 0.149, 0).
  glm::vec3 away = glm::normalize(glm::vec3(1, 2, 0)) / 6.0f;
  EXPECT_NEAR(heavy.velocity.x, away.x, 1e-5f);
  EXPECT_NEAR(heavy.velocity.y, away.y, 1e-5f);
}

TEST_F(CharacterUtilsTest, PointsSpreadOverTheVerticesOfThePartsAsTheyStand) {
  // Fewer points than vertices take every other; more fall between one vertex and the next.
  const std::vector<glm::vec3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  EXPECT_EQ(cu::SpreadPoints(square, 2), (std::vector<glm::vec3>{{0, 0, 0}, {2, 2, 0}}));
  // Eight points over four vertices advance half a vertex each. Point 1 lies midway between (0, 0,
  // 0) and (2, 0, 0); point 7 lies at 3.5, midway between the last vertex and the first.
  EXPECT_EQ(cu::SpreadPoints(square, 8)[1], glm::vec3(1, 0, 0));
  EXPECT_EQ(cu::SpreadPoints(square, 8)[7], glm::vec3(0, 1, 0)) << "the last point leads back to the first";
  EXPECT_TRUE(cu::SpreadPoints(square, 0).empty());
  EXPECT_TRUE(cu::SpreadPoints({}, 5).empty());

  platform::Node& node = world.ActiveScene().CreateRoot("torso");
  node.SetPosition({0, 5, 0});
  auto& torso = node.AddComponent<platform::SkinnedMeshRenderer>();
  torso.size = {1, 1, 1};
  std::vector<glm::vec3> points = cu::GetVertexPositions({&torso}, 20);
  ASSERT_EQ(points.size(), 20U);
  for (const glm::vec3& p : points) {
    // The part is one unit wide around y = 5, so every point must lie within half a unit of it.
    // The extra 0.0001 allows for rounding.
    EXPECT_NEAR(p.y, 5, 0.5001F) << "on the part where it stands";
    EXPECT_LE(std::abs(p.x), 0.5001F);
  }
}

TEST(CharacterUtils, FastSineStaysCloseAndWrapsOnce) {
  EXPECT_NEAR(cu::Sin(cu::Pi / 2), 1, 0.001f);
  // 4 is greater than pi, so the argument is brought back by one full turn before the
  // approximation is used. The loop below stays within one turn either side of zero for the same
  // reason.
  EXPECT_FLOAT_EQ(cu::Sin(4), cu::Sin(4 - cu::Pi2));
  for (float x = -cu::Pi2; x <= cu::Pi2; x += 0.1f) EXPECT_NEAR(cu::Sin(x), std::sin(x), 0.0011f) << x;
  EXPECT_NEAR(cu::Cos(0), 1, 0.001f);
  glm::vec3 dir = cu::RandomDir(2, 3);
  EXPECT_EQ(dir.y, 2);
  // The first argument is the height and the second the horizontal radius. The direction is
  // random, so only its length can be checked, with room for the error of the fast sine scaled by
  // the radius.
  EXPECT_NEAR(std::hypot(dir.x, dir.z), 3, 0.01f);
  // The weight is the product of the components: 2 * 3 * 4.
  EXPECT_EQ(cu::GetVectorWeight({2, 3, 4}), 24);
}

}  // namespace
}  // namespace orvik::engine

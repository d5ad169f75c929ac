/*
 * Checks three pieces of a scene's dressing: random rotations and scales, the spawner that
 * scatters objects over a mesh, and the config that fills in a scene's environment. The random
 * values are drawn 40 times and held to their ranges, since no seed is set. The spawner and config
 * tests each build their own world and read the result back from its active scene.
 */
#include "onboarding/mind/scene_environment.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/render_environment.h"
#include "platform/world/skinned_mesh.h"

namespace orvik::onboarding {
namespace {

using Type = RotationRandom::RotationType;

TEST(SceneEnvironment, ARotationWithNoRandomAxisIsItsFixedAnglesAndDrawnAxesKeepToTheirSteps) {
  for (Type type : {Type::Random, Type::x90, Type::x45}) {
    RotationRandom fixed{.rotationType = type, .rotation = {10, 20, 30}};
    const glm::quat q = fixed.Get();
    const glm::quat expected(glm::radians(glm::vec3(10, 20, 30)));
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1, not its sign.
    EXPECT_NEAR(glm::abs(glm::dot(q, expected)), 1, 1e-5F);
  }
  RotationRandom steps{.rotationType = Type::x90, .isYRandom = true};
  for (int i = 0; i < 40; ++i) {
    const glm::quat q = steps.Get();
    bool onStep = false;
    // The quarter turns 0, 90, 180 and 270 cover the circle. The tolerance lets a draw lie about
    // half a degree off its step.
    for (int k = 0; k < 4; ++k)
      onStep =
          onStep || glm::abs(glm::dot(q, glm::quat(glm::radians(glm::vec3(0, 90.0F * k, 0))))) > 1 - 1e-5F;
    EXPECT_TRUE(onStep);
  }
  RotationRandom unknown{.rotationType = static_cast<Type>(7), .isXRandom = true, .rotation = {10, 0, 0}};
  // A type outside the enum gives the identity, and even the fixed 10 degrees are dropped.
  EXPECT_EQ(unknown.Get(), glm::quat(1, 0, 0, 0));
  ScaleRandom scale{.scale = 2, .scaleError = 0.25F};
  for (int i = 0; i < 40; ++i) {
    const glm::vec3 s = scale.Get();
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
    EXPECT_GE(s.x, 1.75F);
    EXPECT_LE(s.x, 2.25F);
  }
}

TEST(SceneEnvironment, TheSpawnerScattersAnObjectOnEveryVertexAtFullDensityAndSwitchesTheSourceOff) {
  platform::World world;
  platform::Node& part = world.ActiveScene().CreateRoot("Rock");
  part.SetPosition({0, 3, 0});
  auto& mesh = part.AddComponent<platform::SkinnedMeshRenderer>();
  mesh.size = {1, 1, 1};
  platform::Node& holder = world.ActiveScene().CreateRoot("Spawner");
  // Kept inactive until its list is filled, because the spawner does its work when its node is
  // switched on.
  holder.SetActive(false);
  auto& spawner = holder.AddComponent<SkinnedMeshRendererToSpawner>();
  // The empty first reference must be passed over without stopping the mesh after it.
  spawner.skinnedMeshRenderers = {generic::Ref<platform::SkinnedMeshRenderer>(), &mesh};
  const std::size_t before = world.ActiveScene().RootCount();
  holder.SetActive(true);
  const std::size_t vertices = mesh.WorldVertices().size();
  ASSERT_GT(vertices, 0U);
  ASSERT_EQ(world.ActiveScene().RootCount(), before + vertices) << "one object a vertex";
  const platform::Node& first = world.ActiveScene().RootAt(before);
  EXPECT_EQ(first.Name(), "Rock_Vertex_0");
  EXPECT_NEAR(first.Position().y, 3, 0.5001F);
  EXPECT_FALSE(part.ActiveSelf()) << "the source is switched off";
  // Called again, the switched-off source is still baked.
  spawner.density = 0;
  spawner.Call();
  EXPECT_LE(world.ActiveScene().RootCount(), before + vertices + 1);
}

TEST(SceneEnvironment, TheConfigSetsTheScenesSkyAmbientAndFog) {
  platform::World world;
  SceneEnvironmentConfig config;
  config.fogEnabled = true;
  config.fogEndDistance = 120;
  config.skyColor = {0.2F, 0.3F, 0.4F, 1};
  config.Apply(world.ActiveScene());
  const platform::RenderEnvironment& environment = world.ActiveScene().Environment();
  EXPECT_EQ(environment.ambientMode, platform::AmbientMode::Trilight);
  EXPECT_EQ(environment.defaultReflectionMode, platform::ReflectionMode::Custom);
  EXPECT_TRUE(environment.fog);
  EXPECT_EQ(environment.fogEndDistance, 120);
  EXPECT_EQ(environment.ambientSkyColor, config.skyColor);
  // The equator colour was not set above, so this shows that the config's default is written too.
  EXPECT_EQ(environment.ambientEquatorColor, config.equatorColor);
}

}  // namespace
}  // namespace orvik::onboarding

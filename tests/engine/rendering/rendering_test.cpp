/*
 * Checks how a game camera adopts a rig and how a keyword list writes its values into a sprite's
 * material. SetCamera searches the given node and what lies below it for a camera, then hangs that
 * node under the game camera; without a camera it returns false and keeps the previous one.
 * ShaderKeywordList writes to the renderer on its own node, and Set can be called repeatedly.
 */
#include <gtest/gtest.h>

#include "engine/rendering/game_camera.h"
#include "engine/rendering/shader_keyword_list.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::engine {
namespace {

using platform::Material;

TEST(GameCamera, TakesACameraFromBelowTheRootAndKeepsThePreviousOneWithoutOne) {
  platform::World world;
  auto& game = world.ActiveScene().CreateRoot("GameCamera").AddComponent<BaseGameCamera>();
  platform::Node& rig = world.ActiveScene().CreateRoot("Rig");
  rig.SetPosition({3, 0, 0});
  auto& lens = rig.AddChild("Arm").AddChild("Lens").AddComponent<platform::Camera>();
  EXPECT_FALSE(game.SetCamera(nullptr));
  ASSERT_TRUE(game.SetCamera(&rig));
  EXPECT_EQ(game.Camera(), &lens);
  EXPECT_EQ(game.CameraRoot(), &rig);
  EXPECT_EQ(rig.Parent(), &game.OwnerNode());
  EXPECT_EQ(rig.Position(), glm::vec3(3, 0, 0));

  platform::Node& empty = world.ActiveScene().CreateRoot("Empty");
  EXPECT_FALSE(game.SetCamera(&empty));
  EXPECT_EQ(game.Camera(), &lens);
  EXPECT_EQ(game.CameraRoot(), &rig);

  game.Toggle(false);
  EXPECT_FALSE(game.Toggled());

  // A camera on the game camera's own node is taken where it stands.
  auto& own = world.ActiveScene().CreateRoot("OwnCamera").AddComponent<BaseGameCamera>();
  auto& ownLens = own.OwnerNode().AddComponent<platform::Camera>();
  // Hanging a node below itself would make a cycle, so the root stays without a parent here.
  ASSERT_TRUE(own.SetCamera(&own.OwnerNode()));
  EXPECT_EQ(own.Camera(), &ownLens);
  EXPECT_EQ(own.OwnerNode().Parent(), nullptr);
}

TEST(ShaderKeywordList, WritesTheAuthoredValuesOntoTheRenderersMaterial) {
  platform::World world;
  platform::Node& node = world.ActiveScene().CreateRoot("Glow");
  auto& sprite = node.AddComponent<platform::SpriteRenderer>();
  auto& list = node.AddComponent<ShaderKeywordList>();
  list.keywords = {{"_Offset", KeywordType::Vector, false, {}, {0.5f, 2}},
                   {"_Pulse", KeywordType::Float, true, {}, {4}},
                   {"_Glow", KeywordType::Color, true, {0.2f, 0.4f, 0.6f, 1}, {}}};
  // The Float entry with its flag on gives a value from 0 up to but not including 4 at each Set,
  // so one call would prove little. The fallback of -1 shows up a property that was never written.
  for (int i = 0; i < 20; ++i) {
    list.Set();
    float pulse = sprite.GetMaterial().GetFloat(Material::PropertyId("_Pulse"), -1);
    EXPECT_GE(pulse, 0);
    EXPECT_LT(pulse, 4);
  }
  const Material::Value* offset = sprite.GetMaterial().Find(Material::PropertyId("_Offset"));
  ASSERT_TRUE(offset);
  // Two numbers were authored, and the missing z and w are filled with 1.
  EXPECT_EQ(std::get<glm::vec4>(*offset), glm::vec4(0.5f, 2, 1, 1));
  EXPECT_EQ(sprite.GetMaterial().GetColor(Material::PropertyId("_Glow")),
            (platform::Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace
}  // namespace orvik::engine

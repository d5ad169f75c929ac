/*
 * Checks two components that put a sprite, looked up by name, on the renderer of their own node.
 * The fixture registers two sprites of known size and builds a node with a renderer; each test
 * adds one component to that node and reads the result from the renderer and the node's scale. The
 * two differ on an unknown name: one clears the renderer, the other leaves it as it was.
 */
#include "features/heroes/mesh_sprites.h"

#include <gtest/gtest.h>

#include "gui/sprites/sprite_manager.h"
#include "platform/host/headless_host.h"
#include "platform/image/sprite_atlas.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::features::heroes {
namespace {

class MeshSpritesTest : public ::testing::Test {
 protected:
  MeshSpritesTest() {
    wide.name = "card_wide";
    wide.size = {50, 25};  // 0.5 by 0.25 units at 100 pixels a unit
    square.name = "card_square";
    square.size = {100, 100};
    gui::SpriteManager::RegisterSprites({&wide, &square}, true);
    node = &host.GetWorld().CreateScene("Battle").CreateRoot("Card");
    renderer = &node->AddComponent<platform::SpriteRenderer>();
  }
  // The manager hands back the addresses of the fixture's own sprites, so it is reset here, before
  // those members are destroyed.
  ~MeshSpritesTest() override { gui::SpriteManager::Reset(); }

  platform::HeadlessHost host;
  platform::Sprite wide, square;
  platform::Node* node = nullptr;
  platform::SpriteRenderer* renderer = nullptr;
};

TEST_F(MeshSpritesTest, TheSizeAdapterScalesTheSpriteToItsSizeAndKeepsAFlatSpritesDepth) {
  auto& adapter = node->AddComponent<SpriteSizeAdapter>();
  adapter.SetSprite("card_wide", true);
  EXPECT_EQ(renderer->GetSprite(), &wide);
  // Each axis is one divided by the sprite's size in units: 1 / 0.5 = 2 and 1 / 0.25 = 4.
  EXPECT_EQ(node->LocalScale(), glm::vec3(2, 4, 1));  // no infinite depth for a flat sprite
  EXPECT_EQ(renderer->size, glm::vec2(0.5F, 0.25F));

  adapter.SetSprite("card_square", false);  // the sprite changes, the scale stays
  EXPECT_EQ(renderer->GetSprite(), &square);
  // Fitting this 1 by 1 unit sprite would have given a scale of 1, so 2 and 4 show that the false
  // flag left the scale alone.
  EXPECT_EQ(node->LocalScale(), glm::vec3(2, 4, 1));

  adapter.SetSprite("no_such_sprite", true);  // an unknown name clears the sprite, the size stays
  EXPECT_EQ(renderer->GetSprite(), nullptr);
  EXPECT_EQ(node->LocalScale(), glm::vec3(2, 4, 1));

  // A float in place of the flag sets the width and height scale, and the depth stays 1.
  adapter.SetSprite("card_square", 3.0F);
  EXPECT_EQ(node->LocalScale(), glm::vec3(3, 3, 1));
}

TEST_F(MeshSpritesTest, AMeshSpriteKeepsTheNameAndTheOldTextureForAnUnknownName) {
  auto& mesh = node->AddComponent<MeshSprite>();
  mesh.SetSprite(std::string("card_square"));
  EXPECT_EQ(renderer->GetSprite(), &square);
  mesh.SetSprite(std::string("no_such_sprite"));
  EXPECT_EQ(mesh.Sprite, "no_such_sprite");
  EXPECT_EQ(renderer->GetSprite(), &square);
  mesh.Toggle(false);
  EXPECT_FALSE(renderer->Enabled());
}

}  // namespace
}  // namespace orvik::features::heroes

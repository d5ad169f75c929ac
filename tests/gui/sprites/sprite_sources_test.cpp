#include "gui/sprites/sprite_sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gui/sprites/sprite_manager.h"
#include "platform/image/image.h"

namespace orvik::gui {
namespace {

namespace fs = std::filesystem;

TEST(SpriteSourcesTest, ArtIsPackedAndGlyphsStandInWhereItIsMissing) {
  fs::path root = fs::temp_directory_path() / "orvik_gui_sprite_sources";
  fs::remove_all(root);
  fs::create_directories(root / "theme");
  fs::create_directories(root / "raster" / "ui");
  std::ofstream(root / "theme" / "icon_sprites.xml")
      << R"(<Sprites><Svg name="Coin_Icon" file="ui/coin" glyph="🪙"/><Svg name="gem_icon" file="ui/gem" glyph="💎"/>)"
      << R"(<Glyph name="fire_icon" text="🔥" size="32"/></Sprites>)";
  ASSERT_TRUE(platform::Image(8, 8, {255, 200, 0, 255}).SavePng(root / "raster" / "ui" / "coin.png").Ok());
  SpriteManager::Reset();
  ASSERT_TRUE(SpriteSources::Load(root, root / "raster").Ok());
  const platform::Sprite* coin = SpriteManager::FindSprite("Coin_Icon");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->size, glm::vec2(8, 8));  // the rasterised art
  const platform::Sprite* gem = SpriteManager::FindSprite("gem_icon");
  ASSERT_NE(gem, nullptr);  // no art yet: its glyph
  EXPECT_GT(gem->size.x, 8);
  EXPECT_NE(SpriteManager::FindSprite("fire_icon"), nullptr);

  std::ofstream(root / "theme" / "icon_sprites.xml") << "<Sprites><Glyph text=\"x\"/></Sprites>";
  EXPECT_FALSE(SpriteSources::Load(root).Ok());
  std::ofstream(root / "theme" / "icon_sprites.xml")
      << R"(<Sprites><Glyph name="mute" text="🔇"/><Glyph name="mute" text="🚫"/></Sprites>)";
  platform::Status twice = SpriteSources::Load(root);
  ASSERT_FALSE(twice.Ok());
  EXPECT_NE(twice.ErrorText().find("'mute' is listed twice"), std::string::npos);
  SpriteManager::Reset();
  fs::remove_all(root);
}

// "<Empty>" names no sprite to a search, yet a list's free places show it by that name: its drawn
// picture is served to a deferred bind as its glyph was, and a search still gives nothing.
TEST(SpriteSourcesTest, TheFreePlacesDrawnPictureReachesTheBindsThatAskForIt) {
  fs::path root = fs::temp_directory_path() / "orvik_gui_sprite_sources_free";
  fs::remove_all(root);
  fs::create_directories(root / "theme");
  fs::create_directories(root / "raster" / "ui");
  std::ofstream(root / "theme" / "icon_sprites.xml")
      << R"(<Sprites><Svg name="&lt;Empty&gt;" file="ui/free" glyph="▫️"/></Sprites>)";
  ASSERT_TRUE(platform::Image(6, 6, {40, 30, 50, 255}).SavePng(root / "raster" / "ui" / "free.png").Ok());
  SpriteManager::Reset();
  ASSERT_TRUE(SpriteSources::Load(root, root / "raster").Ok());
  EXPECT_EQ(SpriteManager::FindSprite("<Empty>"), nullptr);
  auto request = std::make_shared<SpriteContainer>();
  const platform::Sprite* shown = nullptr;
  request->Path = "<Empty>";
  request->SpriteCallback = [&shown](const platform::Sprite* sprite) { shown = sprite; };
  SpriteManager::FindSprite(request);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->size, glm::vec2(6, 6));  // the drawn picture, not a glyph nor the placeholder
  SpriteManager::Reset();
  fs::remove_all(root);
}

}  // namespace
}  // namespace orvik::gui

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "app/support/headless_game.h"
#include "gui/sprites/sprite_manager.h"
#include "platform/assets/packaged_resources.h"
#include "platform/canvas/canvas_resources.h"

namespace orvik::app {
namespace {

const platform::Sprite* Lookup(const std::string& name) {
  if (const platform::Sprite* sprite = platform::CanvasResources::Shared().FindSprite(name)) return sprite;
  return gui::SpriteManager::FindSprite(name, false);
}

// Every sprite name that a template under the content folder asks for by its "sprite" attribute.
std::set<std::string> TemplateSprites() {
  std::set<std::string> names;
  const std::filesystem::path root = platform::PackagedResources::Root();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    pugi::xml_document document;
    if (!document.load_file(entry.path().c_str())) continue;
    for (pugi::xpath_node found : document.select_nodes("//*[@sprite]")) {
      std::string name = found.node().attribute("sprite").as_string();
      name = name.substr(0, name.find('?'));  // "name?1.5" scales the sprite
      if (!name.empty()) names.insert(name);
    }
  }
  return names;
}

class PackedArt : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    ASSERT_TRUE(game.RunUntil([] { return Lookup("loader_backdrop_far") != nullptr; }, 30));
  }
  testing::HeadlessGame game;
};

TEST_F(PackedArt, TheGameFindsTheRasterisedBackdropAtHalfItsDrawnSize) {
  const platform::Sprite* far = Lookup("loader_backdrop_far");
  ASSERT_NE(far, nullptr);
  // The SVG is 2048 by 1440; backdrops are packed at half that.
  EXPECT_EQ(far->size.x, 1024);
  EXPECT_EQ(far->size.y, 720);
  // The glyph icons come with the art.
  EXPECT_NE(Lookup("UI_MobIcon"), nullptr);
}

TEST_F(PackedArt, EverySpriteThatATemplateNamesIsFound) {
  const std::set<std::string> names = TemplateSprites();
  ASSERT_FALSE(names.empty());
  std::string missing;
  for (const std::string& name : names) {
    if (Lookup(name) == nullptr) missing += " \"" + name + "\"";
  }
  EXPECT_TRUE(missing.empty()) << "no sprite for" << missing;
}

// The art and the theme's sprites stay in the canvases' resources from one game to the next in a
// process, so a later game's start adds no atlas of its own: each one added stayed to the process's end.
TEST_F(PackedArt, ALaterGameInTheProcessAddsNoAtlas) {
  const std::uint64_t atlases = platform::CanvasResources::Shared().Generation();
  testing::HeadlessGame later;
  later.Start();
  EXPECT_EQ(platform::CanvasResources::Shared().Generation(), atlases);
  EXPECT_NE(Lookup("panel"), nullptr) << "the theme's sprites are still found";
  EXPECT_NE(Lookup("loader_backdrop_far"), nullptr) << "the packed art is still found";
}

}  // namespace
}  // namespace orvik::app

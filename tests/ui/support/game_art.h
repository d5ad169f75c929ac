#pragma once

// The game's own pictures in a screen test: the SVG art as the build rasterised it, loaded in place of
// the colour glyphs that stand in for it while it is not, and the check that a screen draws it.

#include <filesystem>
#include <string>
#include <vector>

#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {

// Where the build rasterises the game's SVG art.
inline std::filesystem::path ArtFolder() {
  return ContentRoot().parent_path() / "build/test/content_server/art";
}

// Loads the sprite lookup with the game's art, once a process: its atlas is packed from every picture,
// with the test program's window open so that GL takes the pages as they are made. A picture bound by
// name is found at once, as the desktop game finds it, where the queue that serves it later runs only
// in the game.
inline bool LoadGameArt() {
  static const bool loaded = [] {
    platform::testing::SharedWindow();
    return gui::SpriteSources::Load(ContentRoot(), ArtFolder()).Ok() &&
           platform::CanvasResources::Shared().FindAtlas("gui_art") != nullptr;
  }();
  gui::SpriteManager::FastLoadMode = true;
  return loaded;
}

// The sprite names of the pictures shown under `root` that the game has art for but that draw something
// else, the glyph standing in for it, or nothing.
inline std::vector<std::string> StandInPictures(platform::Node& root) {
  std::vector<std::string> found;
  const platform::SpriteAtlas* art = platform::CanvasResources::Shared().FindAtlas("gui_art");
  if (art == nullptr) return {"the game's art is not loaded"};
  for (auto* bind : root.GetComponentsInChildren<gui::ImageBind>()) {
    const platform::CanvasImage* image = bind->Image();
    const std::string name = bind->SpriteName();
    if (image == nullptr || name.empty() || art->Find(name) == nullptr) continue;
    if (image->GetSprite() == nullptr) found.push_back(name + " (not drawn)");
  }
  for (const auto* image : root.GetComponentsInChildren<platform::CanvasImage>()) {
    if (image->SpriteName().empty()) continue;
    const platform::Sprite* own = art->Find(image->SpriteName());
    if (own != nullptr && image->GetSprite() != own) found.push_back(image->SpriteName());
  }
  return found;
}

// The same for every shown node of `world`, for a screen test that holds no root of the game's UI.
inline std::vector<std::string> StandInPictures(const platform::World& world) {
  std::vector<std::string> found;
  const platform::SpriteAtlas* art = platform::CanvasResources::Shared().FindAtlas("gui_art");
  if (art == nullptr) return {"the game's art is not loaded"};
  world.ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& shown) {
    auto& node = const_cast<platform::Node&>(shown);
    for (auto* bind : node.GetComponents<gui::ImageBind>()) {
      const platform::CanvasImage* image = bind->Image();
      const std::string name = bind->SpriteName();
      if (image == nullptr || name.empty() || art->Find(name) == nullptr) continue;
      if (image->GetSprite() == nullptr) found.push_back(name + " (not drawn)");
    }
    for (const auto* image : node.GetComponents<platform::CanvasImage>()) {
      if (image->SpriteName().empty()) continue;
      const platform::Sprite* own = art->Find(image->SpriteName());
      if (own != nullptr && image->GetSprite() != own) found.push_back(image->SpriteName());
    }
  });
  return found;
}

}  // namespace orvik::ui::testing

#include "gui/sprites/sprite_sources.h"

#include <algorithm>

#include <pugixml.hpp>

#include "gui/sprites/sprite_manager.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/text/glyph_sprite.h"
#include "platform/text/text_layout.h"

namespace orvik::gui {
namespace {

struct Loaded {
  std::deque<platform::Sprite> glyphs;
  std::vector<std::string> names;
};

Loaded& L() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

const std::vector<std::string>& SpriteSources::Names() { return L().names; }

platform::Status SpriteSources::Load(const std::filesystem::path& contentRoot,
                                     const std::filesystem::path& rasterFolder) {
  std::filesystem::path list = contentRoot / "theme" / "icon_sprites.xml";
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_file(list.c_str());
  if (!parsed) return platform::Error{list.string() + ": " + parsed.description()};

  L().names.clear();
  auto& resources = platform::CanvasResources::Shared();
  platform::TextShaper* shaper = resources.Shaper();
  // The art is mostly drawn smaller than it is painted (a lair's picture of 640 on a card of 150), so
  // its pages keep two smaller levels, which a padding of 8 keeps clear of the neighbours. Pages of
  // 1024 pixels (a larger picture has one of its own) make a screen that shows one picture of a folder
  // draw a few megabytes of its pages rather than 16 to 20 for a page of 2048.
  auto atlas = std::make_unique<platform::SpriteAtlas>("gui_art", 1024, 8);
  std::vector<const platform::Sprite*> glyphs;
  std::vector<std::string> packed;
  for (pugi::xml_node entry : document.document_element().children()) {
    std::string kind = entry.name();
    std::string name = entry.attribute("name").as_string();
    if (name.empty() || (kind != "Svg" && kind != "Glyph")) {
      return platform::Error{list.string() + ": <" + kind + "> needs a name and is Svg or Glyph"};
    }
    // A second entry of one name would be packed twice and leave which of the two is drawn to the
    // atlas's order.
    if (std::find(L().names.begin(), L().names.end(), name) != L().names.end()) {
      return platform::Error{list.string() + ": the sprite '" + name + "' is listed twice"};
    }
    float size = entry.attribute("size").as_float(48);
    L().names.push_back(name);
    if (kind == "Svg" && !rasterFolder.empty()) {
      const std::filesystem::path file = entry.attribute("file").as_string();
      std::filesystem::path png = rasterFolder / (file.string() + ".png");
      // Only the size now: the atlas reads each picture as it draws its page, one at a time, when the
      // page is first shown. The art of one folder (a realm's backdrop, the bosses, the market's
      // icons) is mostly shown together, so each folder is packed on pages of its own.
      if (std::filesystem::exists(png)) {
        if (auto size = platform::Image::ReadPngSize(png)) {
          atlas->AddDeferred(name, png, {size->width, size->height}, file.parent_path().string());
          packed.push_back(name);
          continue;
        }
      }
    }
    std::string text = entry.attribute(kind == "Svg" ? "glyph" : "text").as_string();
    if (text.empty() || shaper == nullptr) continue;
    if (auto sprite = platform::GlyphSprite(*shaper, resources.Glyphs(), text, size)) {
      sprite->name = name;
      L().glyphs.push_back(*sprite);
      glyphs.push_back(&L().glyphs.back());
    }
  }
  SpriteManager::RegisterSprites(glyphs, true);
  if (!packed.empty()) {
    atlas->Build();
    const platform::SpriteAtlas* kept = atlas.get();
    resources.AddAtlas(std::move(atlas));
    SpriteManager::RegisterAtlases({kept});
    // A search gives nothing for the free place's name, so its picture is reached only through the
    // cache, where a glyph standing in for it would be.
    if (const platform::Sprite* free = kept->Find(SpriteManager::EmptySpriteName))
      SpriteManager::RegisterSprites({free}, true);
  }
  // Labels find the lookup's sprites inline after the theme's own.
  if (shaper != nullptr) {
    shaper->SetSpriteLookup([&resources](std::string_view name) -> const platform::Sprite* {
      if (const platform::Sprite* sprite = resources.FindSprite(name)) return sprite;
      return SpriteManager::FindSprite(name, false);
    });
  }
  return platform::Status::Success();
}

}  // namespace orvik::gui

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/sprite_atlas.h"
#include "platform/text/font.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {

class Texture;

// What the canvas's graphics share: the fonts and their glyph pages, the sprites by name and the
// textures of raw images by path. Fonts are loaded on first use.
class CanvasResources final {
 public:
  // The resources of the game's canvases.
  static CanvasResources& Shared();

  CanvasResources();
  ~CanvasResources();
  CanvasResources(const CanvasResources&) = delete;
  CanvasResources& operator=(const CanvasResources&) = delete;

  // Null when the installed fonts are missing, which is logged once.
  TextShaper* Shaper();
  GlyphCache& Glyphs() { return _glyphs; }

  // Sprites of every atlas added, found by name; the last atlas added wins on a clash. An atlas drawn
  // at `density` pixels a canvas unit (2 for sprites drawn at twice their size) stays crisp on dense
  // screens and keeps its sprites' sizes in units.
  void AddAtlas(std::unique_ptr<SpriteAtlas> atlas, float density = 1);
  const Sprite* FindSprite(std::string_view name) const;
  // The atlas added under that name (the last one when several share it), or null.
  const SpriteAtlas* FindAtlas(std::string_view name) const;
  // Counts the atlases added, so that images find their sprites again when one arrives.
  std::uint64_t Generation() const { return _generation; }
  // The pixels a canvas unit of the sprite's atlas; 1 for sprites not added here.
  float PixelsPerUnit(const Sprite* sprite) const;
  SpriteLookup Lookup() const;
  // The lookup that texts lay their inline sprites out with (the shaper's, which others may widen),
  // so that drawing finds the same sprites that the layout made room for.
  SpriteLookup TextLookup();
  // A whole texture by path under the content folder, loaded once; null when it can't be read.
  Texture* LoadTexture(const std::string& path);

 private:
  FontLibrary _fonts;
  std::unique_ptr<TextShaper> _shaper;
  bool _fontsFailed = false;
  GlyphCache _glyphs;
  std::vector<std::unique_ptr<SpriteAtlas>> _atlases;
  std::map<std::string, const Sprite*, std::less<>> _sprites;
  std::map<const Sprite*, float> _densities;
  std::uint64_t _generation = 0;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> _textures;
};

}  // namespace orvik::platform

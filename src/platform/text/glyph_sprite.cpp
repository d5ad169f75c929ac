#include "platform/text/glyph_sprite.h"

#include "platform/text/glyph_cache.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {

std::optional<Sprite> GlyphSprite(const TextShaper& shaper, GlyphCache& glyphs, std::string_view text,
                                  float pixelSize) {
  TextStyle style;
  style.size = pixelSize;
  style.richText = false;
  style.wrap = false;
  TextLayout layout = shaper.Layout(text, style, {0, 0});
  if (layout.Glyphs().empty()) return std::nullopt;
  const PlacedGlyph& glyph = layout.Glyphs().front();
  // The sprite keeps the glyph's place for good, so the glyph goes where a clear can't reach it.
  const CachedGlyph& cached = glyphs.Keep(*glyph.font, glyph.glyph, glyph.size);
  if (!cached.texture) return std::nullopt;
  Sprite sprite;
  sprite.name = std::string(text);
  sprite.texture = cached.texture;
  sprite.uv = cached.uv;
  sprite.size = cached.size;
  return sprite;
}

}  // namespace orvik::platform

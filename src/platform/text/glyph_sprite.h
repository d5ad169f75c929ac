#pragma once

#include <optional>
#include <string_view>

#include "platform/image/sprite_atlas.h"

namespace orvik::platform {

class GlyphCache;
class TextShaper;

// The first glyph of `text` (a colour emoji, say) as a sprite of `pixelSize`, for small icons.
// Nothing when the text draws no pixels.
std::optional<Sprite> GlyphSprite(const TextShaper& shaper, GlyphCache& glyphs, std::string_view text,
                                  float pixelSize);

}  // namespace orvik::platform

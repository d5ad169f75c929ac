#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/sprite_atlas.h"
#include "platform/system/outcome.h"

namespace orvik::gui {

// The named sprites that the sprite lookup serves beside the theme: the game's SVG art, rasterised
// at packing time and packed into one atlas, and glyphs of the colour emoji font for small icons.
// "theme/icon_sprites.xml" lists them: <Svg name= file= glyph=/> (the glyph stands in while the art is not
// rasterised) and <Glyph name= text=/>, each with an optional size in pixels.
class SpriteSources {
 public:
  // Reads the list under the content folder, packs the art found as "<file>.png" under
  // `rasterFolder` (when given), makes the glyphs, and registers everything with the sprite lookup
  // and the canvas's inline sprites. An error names a broken list.
  static platform::Status Load(const std::filesystem::path& contentRoot,
                               const std::filesystem::path& rasterFolder = {});
  // The names loaded so far, in the list's order.
  static const std::vector<std::string>& Names();
};

}  // namespace orvik::gui

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/image.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/color.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

// A rounded panel drawn in pixels: a vertical gradient inside a border, with a thin inner line at the
// top for a bevelled look. Sliced, its corners keep their shape at any size.
struct PanelShape {
  int width = 64;
  int height = 64;
  float radius = 12;
  float borderWidth = 2;
  Color fillTop = colors::White;
  Color fillBottom = colors::White;
  Color border = colors::Black;
  Color innerLine = colors::Clear;
};

// Draws a panel with smooth edges, and the border that slicing it should keep.
Image DrawPanel(const PanelShape& shape);
SpriteBorder PanelBorder(const PanelShape& shape);

// The theme's sprites in one atlas, drawn at `density` pixels a canvas unit.
struct ThemeSprites {
  std::unique_ptr<SpriteAtlas> atlas;
  float density = 1;
};

// Reads the theme's sprites ("theme/sprites.xml" under the content folder): <Panel> elements with
// name, size, radius, borderWidth, fillTop, fillBottom, border and innerLine, sizes in canvas units.
// <Circle> is a panel whose radius is half its size. <Sprites density="2"> draws them at twice their
// size, for dense screens. The error names the file and the sprite.
Outcome<ThemeSprites> LoadThemeSprites(const std::filesystem::path& file);
// The same from the file's text; `name` is what errors call it.
Outcome<ThemeSprites> ParseThemeSprites(std::string_view xml, const std::string& name);

class CanvasResources;
class TemplateLibrary;

// Loads the theme of the library's content folder: its named styles into the library and its drawn
// sprites into the canvas resources, each when the folder has it. A broken file is an error naming it.
Status LoadCanvasTheme(TemplateLibrary& library, CanvasResources& resources);

}  // namespace orvik::platform

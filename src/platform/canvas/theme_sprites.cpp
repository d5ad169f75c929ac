/*
 * Draws rounded panels pixel by pixel from distances to their outlines, and builds an atlas of
 * them from a theme's XML. The two readers differ only in where the text comes from; both pass the
 * parsed document to ReadThemeSprites, which checks each element before it is drawn and builds the
 * atlas once at the end. The first bad element ends the read with an error, and the atlas filled
 * so far goes with it. LoadCanvasTheme takes the styles first, then hands the atlas and its
 * density to the canvas resources.
 */
#include "platform/canvas/theme_sprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <pugixml.hpp>

#include "platform/canvas/canvas_resources.h"
#include "platform/templates/template_library.h"

namespace orvik::platform {
namespace {

// The distance from a point to a rounded box centred on the origin; negative inside.
float RoundBoxDistance(float x, float y, float halfW, float halfH, float radius) {
  // Measured from the smaller box whose corners are the centres of the corner arcs. With half
  // sizes of 32 and radius 12 that box reaches 20: the point (30, 0) has qx = 10 and qy = -20, so
  // the result is 10 + 0 - 12 = -2, two pixels inside.
  float qx = std::abs(x) - (halfW - radius);
  float qy = std::abs(y) - (halfH - radius);
  float outside = std::hypot(std::max(qx, 0.0F), std::max(qy, 0.0F));
  return outside + std::min(std::max(qx, qy), 0.0F) - radius;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// `top` over `under`, both straight alpha.
Color Over(Color top, Color under) {
  float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return colors::Clear;
  // Dividing by the joint alpha brings the result back to straight alpha: 0.5 over 0.5 gives 0.75,
  // of which the top colour is two thirds. The return above keeps a zero alpha from being divided
  // by.
  auto channel = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), a};
}

Outcome<ThemeSprites> ReadThemeSprites(const pugi::xml_document& document, const std::string& name);

}  // namespace

Image DrawPanel(const PanelShape& shape) {
  Image image(shape.width, shape.height);
  float halfW = static_cast<float>(shape.width) * 0.5F;
  float halfH = static_cast<float>(shape.height) * 0.5F;
  float radius = std::clamp(shape.radius, 0.0F, std::min(halfW, halfH));
  // Less by the border's width, so that the border is equally thick round the corners; a border
  // wider than the radius gives square inner corners.
  float innerRadius = std::max(0.0F, radius - shape.borderWidth);
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < shape.width; ++x) {
      float px = static_cast<float>(x) + 0.5F - halfW;
      float py = static_cast<float>(y) + 0.5F - halfH;
      float outer = RoundBoxDistance(px, py, halfW, halfH, radius);
      float inner =
          RoundBoxDistance(px, py, halfW - shape.borderWidth, halfH - shape.borderWidth, innerRadius);
      float t = shape.height > 1 ? static_cast<float>(y) / static_cast<float>(shape.height - 1) : 0;
      Color fill = Mix(shape.fillTop, shape.fillBottom, t);
      // A thin line just inside the border along the upper part catches the light.
      if (shape.innerLine.a > 0 && inner > -2.0F && inner < -0.5F && py < 0) {
        Color line = shape.innerLine;
        line.a *= std::clamp(-py / halfH, 0.0F, 1.0F);
        fill = Over(line, fill);
      }
      // Distance becomes coverage over one pixel: full half a pixel inside the line, half on it,
      // none half a pixel outside. Without a border the mix is skipped, or the rim would take the
      // border's colour.
      float fillCoverage = std::clamp(0.5F - inner, 0.0F, 1.0F);
      Color c = Mix(shape.border, fill, shape.borderWidth > 0 ? fillCoverage : 1.0F);
      c.a *= std::clamp(0.5F - outer, 0.0F, 1.0F);
      image.Set(x, y, Rgba8::From(c));
    }
  }
  return image;
}

SpriteBorder PanelBorder(const PanelShape& shape) {
  float edge = std::ceil(std::max(shape.radius, shape.borderWidth) + 1);
  // Leaves at least two pixels between the borders to be stretched: radius 12 asks for 13, but a
  // 16 pixel side allows only 7.
  edge = std::min(edge, static_cast<float>(std::min(shape.width, shape.height)) * 0.5F - 1);
  edge = std::max(edge, 0.0F);
  return {edge, edge, edge, edge};
}

Outcome<ThemeSprites> LoadThemeSprites(const std::filesystem::path& file) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_file(file.c_str());
  if (!parsed) return Error{file.string() + ": " + parsed.description()};
  return ReadThemeSprites(document, file.string());
}

Outcome<ThemeSprites> ParseThemeSprites(std::string_view xml, const std::string& name) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) return Error{name + ": " + parsed.description()};
  return ReadThemeSprites(document, name);
}

namespace {

Outcome<ThemeSprites> ReadThemeSprites(const pugi::xml_document& document, const std::string& name) {
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "Sprites") return Error{name + ": the sprites start with <Sprites>"};
  float density = root.attribute("density").as_float(1);
  // Written as a negated range so that a NaN is refused too.
  if (!(density >= 1 && density <= 4)) return Error{name + ": the density is 1 to 4 pixels a unit"};
  // The theme's sprites are drawn at a fraction of their pixels, at least their density's: its pages
  // keep two smaller levels, which a padding of 8 keeps clear of the neighbours.
  auto atlas = std::make_unique<SpriteAtlas>("theme", 2048, 8);
  // A file that asks for more than a few atlas pages of pixels is refused before they are drawn.
  constexpr double kMaxPixels = 16.0 * 1024 * 1024;
  double pixels = 0;
  for (pugi::xml_node element : root.children()) {
    if (element.type() != pugi::node_element) continue;
    std::string kind = element.name();
    std::string where = name + ": <" + kind + " name=\"" + element.attribute("name").value() + "\">";
    if (kind != "Panel" && kind != "Circle") return Error{where + ": unknown sprite kind"};
    PanelShape shape;
    std::string spriteName = element.attribute("name").value();
    if (spriteName.empty()) return Error{where + ": missing field \"name\""};
    // A missing attribute gives the fallback and an unreadable one an empty value, which the check
    // below turns into the error.
    auto color = [&](const char* field, Color fallback) -> std::optional<Color> {
      pugi::xml_attribute a = element.attribute(field);
      if (!a) return fallback;
      return ParseColor(a.value());
    };
    std::string size = element.attribute("size").value();
    int w = 64, h = 64;
    if (!size.empty()) {
      auto comma = size.find(',');
      try {
        w = std::stoi(size.substr(0, comma));
        h = comma == std::string::npos ? w : std::stoi(size.substr(comma + 1));
      } catch (const std::exception&) {
        return Error{where + ": expected a size such as \"64\" or \"96, 48\""};
      }
    }
    if (w < 2 || h < 2 || w > 512 || h > 512) return Error{where + ": a sprite is 2 to 512 units a side"};
    shape.width = static_cast<int>(std::lround(static_cast<float>(w) * density));
    shape.height = static_cast<int>(std::lround(static_cast<float>(h) * density));
    pixels += static_cast<double>(shape.width) * shape.height;
    // Counted before drawing: four sprites of 2048 by 2048 reach the limit exactly and pass, and
    // one more is refused.
    if (pixels > kMaxPixels) return Error{where + ": the sprites need more pixels than a theme may have"};
    // A circle's half side is already in pixels; a radius from the file is in units and needs the
    // density.
    shape.radius = kind == "Circle" ? static_cast<float>(std::min(shape.width, shape.height)) * 0.5F
                                    : element.attribute("radius").as_float(12) * density;
    shape.borderWidth = element.attribute("borderWidth").as_float(2) * density;
    auto fill = color("fill", colors::White);
    // fillTop falls back to fill and fillBottom to fillTop, so either fill or fillTop alone gives
    // a flat panel.
    auto top = color("fillTop", fill.value_or(colors::White));
    auto bottom = color("fillBottom", top.value_or(colors::White));
    auto border = color("border", colors::Black);
    auto inner = color("innerLine", colors::Clear);
    if (!fill || !top || !bottom || !border || !inner)
      return Error{where + ": expected colours such as \"#e8c170\""};
    shape.fillTop = *top;
    shape.fillBottom = *bottom;
    shape.border = *border;
    shape.innerLine = *inner;
    atlas->Add(spriteName, DrawPanel(shape), kind == "Circle" ? SpriteBorder{} : PanelBorder(shape));
  }
  atlas->Build();
  return ThemeSprites{std::move(atlas), density};
}

}  // namespace

Status LoadCanvasTheme(TemplateLibrary& library, CanvasResources& resources) {
  std::filesystem::path theme = library.ContentRoot() / "theme";
  std::error_code error;
  // Given an error code, exists does not throw; a folder that cannot be looked into counts as
  // having no styles.
  if (std::filesystem::exists(theme / "styles.xml", error)) {
    try {
      library.LoadTheme();
    } catch (const TemplateError& broken) {
      return Error{broken.what()};
    }
  }
  if (std::filesystem::exists(theme / "sprites.xml", error)) {
    auto sprites = LoadThemeSprites(theme / "sprites.xml");
    if (!sprites.Ok()) return Error{sprites.ErrorText()};
    resources.AddAtlas(std::move(sprites.Value().atlas), sprites.Value().density);
  }
  return Status::Success();
}

}  // namespace orvik::platform

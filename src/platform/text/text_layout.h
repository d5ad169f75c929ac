#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"

#include <glm/vec2.hpp>

#include "platform/render/color.h"
#include "platform/render/geometry.h"
#include "platform/text/font.h"
#include "platform/text/rich_text.h"

namespace orvik::platform {

struct Sprite;

ORVIK_ENUM(TextAlign, uint8_t, Left = 0, Center = 1, Right = 2)
ORVIK_ENUM(TextVerticalAlign, uint8_t, Top = 0, Middle = 1, Bottom = 2)

// How a label sets its text.
struct TextStyle {
  float size = 24;  // pixels
  Color color = colors::White;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  bool richText = true;
  bool bold = false;
  bool italic = false;
  float lineSpacing = 1;       // times the font's line height
  float characterSpacing = 0;  // pixels added after each character
  float outlineWidth = 0;      // pixels; 0 draws no outline
  Color outlineColor = colors::Black;
  // Smaller sizes, down to minSize, are tried until the text fits the box.
  bool shrinkToFit = false;
  float minSize = 8;
  // A line still wider than the box (after any shrinking) is cut at a character and ends in "…".
  bool ellipsis = false;
};

// Finds inline sprites by name, for their shape and for drawing; nullptr when unknown.
using SpriteLookup = std::function<const Sprite*(std::string_view name)>;

// A glyph placed on its line: `pen` is its origin on the baseline.
struct PlacedGlyph {
  Font* font = nullptr;
  uint32_t glyph = 0;
  float size = 0;
  glm::vec2 pen{0};
  Color color;
  uint32_t byte = 0;    // where its character starts in the plain text
  bool italic = false;  // slanted when drawn
};

struct PlacedSprite {
  int sprite = -1;  // index into the rich text's sprites
  Rect rect;
  Color color;
};

struct PlacedLine {
  float baseline = 0;
  float left = 0;
  float width = 0;
  float ascent = 0;
  float descent = 0;
  uint32_t beginByte = 0;
  uint32_t endByte = 0;
};

// A line under or through text, or a link's area.
struct PlacedBox {
  Rect rect;
  Color color;
  int link = -1;
};

// Text set into a box. Coordinates have their origin at the box's top left corner with y up, so lines
// sit at negative y.
class TextLayout {
 public:
  const RichText& Text() const { return _text; }
  // The size of the set text: the widest line and the height of all lines.
  glm::vec2 Size() const { return _size; }
  // The label's size after shrinking to fit.
  float FontSize() const { return _fontSize; }
  float OutlineWidth() const { return _outlineWidth; }
  // True when the text does not fit the box even at its smallest size.
  bool Overflows() const { return _overflows; }
  // True when a word wider than the box had to be split across lines.
  bool SplitsWord() const { return _splitsWord; }

  std::span<const PlacedGlyph> Glyphs() const { return _glyphs; }
  std::span<const PlacedSprite> Sprites() const { return _sprites; }
  std::span<const PlacedLine> Lines() const { return _lines; }
  std::span<const PlacedBox> Decorations() const { return _decorations; }
  std::span<const PlacedBox> LinkAreas() const { return _links; }

  // The id of the link at `point` (relative to the box's top left corner, y up), if any.
  std::optional<std::string_view> LinkAt(glm::vec2 point) const;

 private:
  friend class TextShaper;
  RichText _text;
  glm::vec2 _size{0};
  float _fontSize = 0;
  float _outlineWidth = 0;
  bool _overflows = false;
  bool _splitsWord = false;
  std::vector<PlacedGlyph> _glyphs;
  std::vector<PlacedSprite> _sprites;
  std::vector<PlacedLine> _lines;
  std::vector<PlacedBox> _decorations;
  std::vector<PlacedBox> _links;
};

// Shapes text with HarfBuzz, choosing for each character the first font of the set that has it,
// breaks lines where ICU allows, orders mixed directions, and aligns the lines in a box. One thread uses
// a shaper at a time: it keeps its line breaker and shaping buffer between calls.
class TextShaper {
 public:
  explicit TextShaper(FontSet fonts, SpriteLookup sprites = {});
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  const FontSet& Fonts() const { return _fonts; }
  void SetSpriteLookup(SpriteLookup sprites) { _spriteLookup = std::move(sprites); }
  const SpriteLookup& Sprites() const { return _spriteLookup; }

  // Sets `text` into a box; a width or height of 0 or less is unlimited.
  TextLayout Layout(std::string_view text, const TextStyle& style, glm::vec2 box) const;
  // The size the text needs, wrapped at `maxWidth` when above 0.
  glm::vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0) const;

 private:
  struct Shaped;
  Shaped Shape(RichText text, const TextStyle& style) const;
  void Place(const Shaped& shaped, const TextStyle& style, glm::vec2 box, float scale, TextLayout& out) const;

  FontSet _fonts;
  SpriteLookup _spriteLookup;
  void* _lineBreaker = nullptr;  // UBreakIterator, kept between calls
  void* _shapeBuffer = nullptr;  // hb_buffer_t
};

}  // namespace orvik::platform

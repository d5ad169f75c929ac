#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

// Vertical measures of a font at one size, in pixels; y grows upwards from the baseline.
struct FontMetrics {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, positive
  float lineGap = 0;
  float underlinePosition = 0;  // negative: below the baseline
  float underlineThickness = 1;
  float strikePosition = 0;
  float capHeight = 0;  // the height of the capitals over the baseline

  float LineHeight() const { return ascent + descent + lineGap; }
};

// A glyph drawn into pixels; `bearing` is the offset of the image's top left corner from the pen
// position on the baseline, y up.
struct GlyphBitmap {
  Image image;
  int bearingX = 0;
  int bearingY = 0;
  bool color = false;
};

// One font face read with FreeType and shaped with HarfBuzz.
class Font {
 public:
  // A missing file or one that is not a font gives an error naming it.
  static Outcome<std::unique_ptr<Font>> Load(const std::string& path, int faceIndex = 0);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return _path; }
  bool HasGlyph(char32_t codepoint) const;
  // Colour bitmap fonts (emoji) carry their own colours and are scaled from fixed sizes.
  bool IsColor() const { return _color; }
  float UnitsPerEm() const { return static_cast<float>(_unitsPerEm); }
  FontMetrics Metrics(float pixelSize) const;

  // The glyph at a size in pixels, with an outline of `outline` pixels around it when above 0.
  GlyphBitmap Rasterize(uint32_t glyph, float pixelSize, float outline) const;

  // The HarfBuzz font (hb_font_t*), scaled to font units.
  void* Shaper() const { return _hbFont; }

 private:
  Font() = default;
  std::string _path;
  void* _face = nullptr;    // FT_Face
  void* _hbFont = nullptr;  // hb_font_t
  int _unitsPerEm = 1000;
  bool _color = false;
  FontMetrics _unitMetrics;  // at one pixel
};

// Fonts loaded once by path and kept for the life of the library.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();

  // The font at a path, loading it on first use.
  Outcome<Font*> Get(const std::string& path, int faceIndex = 0);

 private:
  struct Entry {
    std::string path;
    int faceIndex;
    std::unique_ptr<Font> font;
  };
  std::vector<Entry> _fonts;
};

// Fonts tried in order for each character: the first that has it draws it. `bold` is used for
// bold text where given.
struct FontSet {
  std::vector<Font*> regular;
  std::vector<Font*> bold;

  // The installed Noto faces: Latin, Greek and Cyrillic, Arabic, Hebrew, CJK and colour emoji.
  // An error when the Latin face is missing or broken; the others are skipped when absent.
  static Outcome<FontSet> Default(FontLibrary& library);
  Font* Primary() const { return regular.empty() ? nullptr : regular.front(); }
};

}  // namespace orvik::platform

/*
 * Reads font faces and draws their glyphs into images. Font::Load opens the same file twice, in
 * FreeType for metrics and pixels and in HarfBuzz for shaping, and stores the metrics for a size
 * of one pixel so that Metrics only has to multiply. Rasterize takes one of two paths: fixed-size
 * colour bitmaps are scaled, outlines are rendered at the wanted size. FontLibrary owns the loaded
 * fonts, and FontSet holds plain pointers to them, so a set must not outlive its library.
 */
#include "platform/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace orvik::platform {
namespace {

// FreeType is started once, at the first call. If that fails, the null result is kept and every
// later Load reports it.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

// FreeType's colour bitmaps are premultiplied BGRA; images are straight RGBA.
Image FromBgra(const FT_Bitmap& bitmap) {
  Image image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    // Rows are stepped by pitch, not by width, because a row may be padded.
    const uint8_t* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      const uint8_t* p = row + x * 4;
      uint8_t a = p[3];
      auto unpremultiply = [a](uint8_t c) {
        // With alpha 128 a stored 64 becomes 64 * 255 / 128 = 127. Alpha 0 would divide by zero
        // and gives 0; the min keeps a colour above its alpha from wrapping round.
        return a ? static_cast<uint8_t>(std::min(255, c * 255 / a)) : uint8_t{0};
      };
      image.Set(static_cast<int>(x), static_cast<int>(y),
                {unpremultiply(p[2]), unpremultiply(p[1]), unpremultiply(p[0]), a});
    }
  }
  return image;
}

// The coverage becomes the alpha of a white pixel, so a text colour can be applied by multiplying.
Image FromGrey(const FT_Bitmap& bitmap) {
  Image image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    const uint8_t* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      // Mono bitmaps pack 8 pixels a byte, highest bit first: x = 10 is byte 1, shifted right by
      // 5. The bit then becomes 0 or 255.
      uint8_t a = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
      image.Set(static_cast<int>(x), static_cast<int>(y), {255, 255, 255, a});
    }
  }
  return image;
}

}  // namespace

Outcome<std::unique_ptr<Font>> Font::Load(const std::string& path, int faceIndex) {
  if (!std::filesystem::is_regular_file(path)) return Error{"Can't open font '" + path + "': no such file"};
  if (!Library()) return Error{"Can't read font '" + path + "': FreeType did not start"};
  FT_Face face = nullptr;
  if (FT_Error error = FT_New_Face(Library(), path.c_str(), faceIndex, &face); error != 0) {
    const char* reason = FT_Error_String(error);
    return Error{"Can't read font '" + path + "': " + (reason ? reason : "not a font")};
  }
  // From here the Font owns the face, so the early return below frees it through the destructor.
  std::unique_ptr<Font> font(new Font());
  font->_path = path;
  font->_face = face;
  // True only for faces without outlines; a scalable face with colour takes the outline path in
  // Rasterize.
  font->_color = FT_HAS_COLOR(face) && !FT_IS_SCALABLE(face);
  // Bitmap-only faces can report 0 units, which would make the divisions below meaningless.
  font->_unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;

  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) return Error{"Can't read font '" + path + "'"};
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
  // so our own references can go at once.
  hb_blob_destroy(blob);
  hb_font_t* hbFont = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  // With this scale HarfBuzz gives positions in font units, which the caller multiplies by pixel
  // size / UnitsPerEm.
  hb_font_set_scale(hbFont, font->_unitsPerEm, font->_unitsPerEm);
  font->_hbFont = hbFont;

  float upem = static_cast<float>(font->_unitsPerEm);
  FontMetrics& m = font->_unitMetrics;
  m.ascent = face->ascender / upem;
  // FreeType's descender is negative below the baseline, while FontMetrics wants it positive. With
  // 1000 units, ascender 800, descender -200 and height 1200 give 0.8, 0.2 and a line gap of 0.2.
  m.descent = -face->descender / upem;
  m.lineGap = std::max(0.0f, face->height / upem - m.ascent - m.descent);
  if (m.ascent <= 0) {  // bitmap-only faces may leave these empty
    m.ascent = 0.95f;
    m.descent = 0.25f;
  }
  m.underlinePosition = face->underline_position != 0 ? face->underline_position / upem : -0.1f;
  m.underlineThickness = face->underline_thickness > 0 ? face->underline_thickness / upem : 0.05f;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  m.strikePosition = os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition / upem : 0.3f;
  // The capitals' height as the face gives it, else as its H stands, else a usual share of the ascent.
  if (os2 && os2->version >= 2 && os2->sCapHeight > 0) {
    m.capHeight = os2->sCapHeight / upem;
  } else if (FT_UInt h = FT_Get_Char_Index(face, 'H'); h != 0 && FT_IS_SCALABLE(face) &&
                                                       FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE) == 0 &&
                                                       face->glyph->metrics.height > 0) {
    m.capHeight = static_cast<float>(face->glyph->metrics.horiBearingY) / upem;
  }
  // Also replaces a height above the ascent, which can't be right for capitals.
  if (m.capHeight <= 0 || m.capHeight > m.ascent) m.capHeight = m.ascent * 0.7f;
  return font;
}

Font::~Font() {
  if (_hbFont) hb_font_destroy(static_cast<hb_font_t*>(_hbFont));
  if (_face) FT_Done_Face(Face(_face));
}

bool Font::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(Face(_face), codepoint) != 0; }

FontMetrics Font::Metrics(float pixelSize) const {
  FontMetrics m = _unitMetrics;
  m.ascent *= pixelSize;
  m.descent *= pixelSize;
  m.lineGap *= pixelSize;
  m.underlinePosition *= pixelSize;
  // Never thinner than one pixel: 0.05 at size 16 would be 0.8 and is raised to 1.
  m.underlineThickness = std::max(1.0f, m.underlineThickness * pixelSize);
  m.strikePosition *= pixelSize;
  m.capHeight *= pixelSize;
  return m;
}

// A glyph that can't be loaded gives an empty GlyphBitmap, not an error. The size is set on the
// shared face at each call, so nothing depends on the size used before.
GlyphBitmap Font::Rasterize(uint32_t glyph, float pixelSize, float outline) const {
  FT_Face face = Face(_face);
  GlyphBitmap out;
  if (_color) {
    // Colour emoji come in fixed sizes: take the nearest at or above the size and scale it down.
    int best = 0;
    // First finds the largest size, which stays the choice when none reaches pixelSize.
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      if (face->available_sizes[i].y_ppem >= face->available_sizes[best].y_ppem) best = i;
    }
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      // y_ppem is in 1/64 pixel. With sizes 20, 40 and 109 and a wanted 32, best starts at 109 and
      // moves to 40; the image is then scaled by 32 / 40 = 0.8.
      FT_Pos ppem = face->available_sizes[i].y_ppem / 64;
      if (ppem >= pixelSize && ppem < face->available_sizes[best].y_ppem / 64) best = i;
    }
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, best);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return out;
    float strike =
        face->size->metrics.y_ppem > 0 ? static_cast<float>(face->size->metrics.y_ppem) : pixelSize;
    float scale = pixelSize / strike;
    FT_Bitmap& bitmap = face->glyph->bitmap;
    Image image = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA ? FromBgra(bitmap) : FromGrey(bitmap);
    // A tiny glyph could round to 0 pixels, so each side is at least 1.
    int w = std::max(1, static_cast<int>(std::lround(image.Width() * scale)));
    int h = std::max(1, static_cast<int>(std::lround(image.Height() * scale)));
    out.image = image.Resized(w, h);
    out.bearingX = static_cast<int>(std::lround(face->glyph->bitmap_left * scale));
    out.bearingY = static_cast<int>(std::lround(face->glyph->bitmap_top * scale));
    out.color = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    return out;
  }
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 16 pixels are passed as 1024.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);
  // Embedded bitmaps are turned off because the stroker below needs an outline.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
  FT_Glyph shape = nullptr;
  if (FT_Get_Glyph(face->glyph, &shape) != 0) return out;
  if (outline > 0 && shape->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(Library(), &stroker);
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outline * 64)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // Keeps only the outer border, so the filled result is the whole glyph grown by the outline,
    // not a hollow ring. The last argument frees the old shape and puts the new one in its place.
    FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    FT_Stroker_Done(stroker);
  }
  // On success shape is replaced by the bitmap glyph; on failure it is left as it was. Either way
  // FT_Done_Glyph frees what shape holds.
  if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
    out.image = FromGrey(bitmapGlyph->bitmap);
    out.bearingX = bitmapGlyph->left;
    out.bearingY = bitmapGlyph->top;
  }
  FT_Done_Glyph(shape);
  return out;
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

Outcome<Font*> FontLibrary::Get(const std::string& path, int faceIndex) {
  // Path and face index together are the key, and paths are compared as written, so two spellings
  // of one file load it twice.
  for (Entry& entry : _fonts) {
    if (entry.path == path && entry.faceIndex == faceIndex) return entry.font.get();
  }
  Outcome<std::unique_ptr<Font>> font = Font::Load(path, faceIndex);
  // Failures are not remembered; the next call tries the file again.
  if (!font) return Error{font.ErrorText()};
  _fonts.push_back({path, faceIndex, std::move(*font)});
  // The unique_ptr keeps each Font at its address when the vector grows, so pointers handed out
  // earlier stay valid.
  return _fonts.back().font.get();
}

Outcome<FontSet> FontSet::Default(FontLibrary& library) {
  constexpr const char* kTrueType = "/usr/share/fonts/truetype/noto/";
  constexpr const char* kOpenType = "/usr/share/fonts/opentype/noto/";
  FontSet set;
  // Optional faces that are missing or broken are left out of the chain.
  auto add = [&](std::vector<Font*>& chain, const std::string& path) {
    if (Outcome<Font*> font = library.Get(path)) chain.push_back(*font);
  };
  Outcome<Font*> latin = library.Get(std::string(kTrueType) + "NotoSans-Regular.ttf");
  if (!latin) return Error{latin.ErrorText()};
  // The Latin face goes in first, which makes it Primary().
  set.regular.push_back(*latin);
  add(set.bold, std::string(kTrueType) + "NotoSans-Bold.ttf");
  for (auto* chain : {&set.regular, &set.bold}) {
    bool bold = chain == &set.bold;
    // Without a bold Latin face the bold chain stays empty, rather than starting with Arabic.
    if (bold && chain->empty()) continue;
    add(*chain, std::string(kTrueType) + (bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf"));
    add(*chain, std::string(kTrueType) + (bold ? "NotoSansHebrew-Bold.ttf" : "NotoSansHebrew-Regular.ttf"));
    add(*chain, std::string(kOpenType) + (bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc"));
    // Both chains share one emoji Font, since the library returns the loaded one for the same
    // path. Being last, it draws only what the faces before it lack.
    add(*chain, std::string(kTrueType) + "NotoColorEmoji.ttf");
  }
  return set;
}

}  // namespace orvik::platform

/*
 * Turns styled text into placed glyphs, sprites, decoration bars and link areas. Shape does the
 * work that does not depend on the box: it decodes the text, finds directions and line breaks,
 * picks fonts and runs HarfBuzz, leaving glyphs in logical order with advances in ems. Place then
 * breaks lines, aligns them and puts each line in visual order at a given scale. Layout calls
 * Shape once and Place as often as shrinking needs, and shapes again only for texts cut with an
 * ellipsis. Coordinates start at the box's top left corner with y up, so lines run to negative y.
 */
#include "platform/text/text_layout.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "generic/text/utf8.h"
#include "platform/image/sprite_atlas.h"

namespace orvik::platform {
namespace {

constexpr char32_t kObjectReplacement = 0xFFFC;
constexpr char32_t kVariationSelect16 = 0xFE0F;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// A cheap test over blocks of right-to-left scripts. It only decides whether Shape runs the
// bidirectional algorithm; the real levels come from ICU.
bool IsRightToLeftCandidate(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// Characters that belong with the one before them, whatever font has them.
bool JoinsPrevious(char32_t c) {
  // Besides the joiner these are the variation selectors, the emoji skin tones and the tag
  // characters used in some flag emoji. Set in another font than their base, they could not
  // combine with it.
  if (c == kZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
      (c >= 0xE0020 && c <= 0xE007F))
    return true;
  auto category = u_charType(static_cast<UChar32>(c));
  return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
         category == U_COMBINING_SPACING_MARK;
}

// An inline picture (a coin beside a price) stands centred on the capitals, a little taller than
// them so that a player tells one currency from another at a glance, and never beyond the line's
// ascent and descent, so that a line with a picture is as tall as one without. Its measures at one
// pixel of the font's size: the picture's height and its middle over the baseline.
constexpr float kInlinePictureOverCapitals = 1.75f;

struct InlinePicture {
  float height = 1;
  float middle = 0.3f;
};

InlinePicture InlinePictureOf(const Font* primary) {
  const FontMetrics m = primary ? primary->Metrics(1) : FontMetrics{0.8f, 0.2f, 0, 0, 1, 0, 0.56f};
  InlinePicture picture;
  picture.middle = m.capHeight * 0.5f;
  // The largest height that, centred on the capitals' middle, stays within both ascent and
  // descent. With capitals of 0.7, ascent 0.9 and descent 0.2 the middle is 0.35 and the room 1.1,
  // so the wished 1.225 is cut to 1.1.
  const float room = 2 * std::min(m.ascent - picture.middle, m.descent + picture.middle);
  // The outer max keeps the picture at least as tall as the capitals, even where the font leaves
  // less room than that.
  picture.height = std::max(m.capHeight, std::min(m.capHeight * kInlinePictureOverCapitals, room));
  return picture;
}

// Blanks that may hang past the end of a line and are left out of its width. Newlines are not
// among them, as Shape gives those glyphs of their own.
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0 || (c >= 0x2000 && c <= 0x200B);
}

}  // namespace

// The result of shaping, independent of box and scale. Sizes are applied only in Place, so one
// Shaped can be placed many times while a fitting size is searched for.
struct TextShaper::Shaped {
  struct Glyph {
    Font* font = nullptr;
    uint32_t glyph = 0;
    // Measured in ems, so that multiplying by the run's size in pixels gives the distance on
    // screen.
    float advance = 0;  // in ems
    float offsetX = 0;
    float offsetY = 0;
    // Offset of the glyph's cluster in the plain text. Glyphs made from the same cluster share it,
    // and line breaking uses that to keep them together.
    uint32_t byte = 0;
    // Index into text.runs, through which Place finds size, colour and decorations.
    uint32_t run = 0;
    uint8_t level = 0;
    bool space = false;
    bool newline = false;
    bool sprite = false;
  };
  RichText text;
  std::vector<Glyph> glyphs;     // logical order
  std::vector<uint32_t> breaks;  // byte offsets where a line may begin, ascending
  bool mixedDirections = false;
  uint8_t baseLevel = 0;  // the paragraph's direction: 1 when it starts right to left
};

TextShaper::TextShaper(FontSet fonts, SpriteLookup sprites)
    : _fonts(std::move(fonts)), _spriteLookup(std::move(sprites)) {
  // One buffer serves every item of every text, which saves an allocation for each. Shape
  // therefore changes shared state although it is const, and two threads must not shape with the
  // same TextShaper at once.
  _shapeBuffer = hb_buffer_create();
}

TextShaper::~TextShaper() {
  // The line breaker is opened by the first text that needs it, so there may be none to close.
  if (_lineBreaker) ubrk_close(static_cast<UBreakIterator*>(_lineBreaker));
  hb_buffer_destroy(static_cast<hb_buffer_t*>(_shapeBuffer));
}

TextShaper::Shaped TextShaper::Shape(RichText text, const TextStyle& style) const {
  Shaped out;
  out.text = std::move(text);
  const std::string& plain = out.text.plain;
  const auto& runs = out.text.runs;

  // Code points with their byte offsets and runs; ill-formed bytes read as U+FFFD.
  std::vector<char32_t> cps;
  std::vector<uint32_t> bytes;
  std::vector<uint32_t> runOf;
  std::vector<UChar> utf16;
  // ICU counts in UTF-16 units while runs and glyphs count in bytes; this maps each unit back to
  // its character's byte. For "aé😀" it holds 0, 1, 3, 3 and the closing 7.
  std::vector<uint32_t> utf16Byte;
  bool rtl = false;
  {
    int32_t i = 0, length = static_cast<int32_t>(plain.size());
    uint32_t run = 0;
    while (i < length) {
      int32_t start = i;
      UChar32 c = 0;
      U8_NEXT(reinterpret_cast<const uint8_t*>(plain.data()), i, length, c);
      // The replacement keeps one entry for each ill-formed sequence, so byte offsets still match
      // the text.
      if (c < 0) c = 0xFFFD;
      while (run + 1 < runs.size() && runs[run].end <= static_cast<uint32_t>(start)) ++run;
      cps.push_back(static_cast<char32_t>(c));
      bytes.push_back(static_cast<uint32_t>(start));
      runOf.push_back(run);
      rtl = rtl || IsRightToLeftCandidate(static_cast<char32_t>(c));
      UChar units[2];
      int32_t n = 0;
      UBool error = false;
      U16_APPEND(units, n, 2, c, error);
      for (int32_t k = 0; k < n; ++k) {
        utf16.push_back(units[k]);
        utf16Byte.push_back(static_cast<uint32_t>(start));
      }
    }
    // The closing entries let code ask where the last character ends: bytes[end] is read for an
    // item that reaches the end of the text, and ICU reports a break at the end as well.
    bytes.push_back(static_cast<uint32_t>(length));
    utf16Byte.push_back(static_cast<uint32_t>(length));
  }
  // An empty text has no runs, and the font choice below reads the run of each character.
  if (cps.empty()) return out;

  // Embedding levels, only where right-to-left letters appear.
  std::vector<uint8_t> levels(cps.size(), 0);
  if (rtl) {
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(utf16.size()), 0, &status);
    // UBIDI_DEFAULT_LTR takes the direction from the first strong character, and left to right
    // when there is none.
    ubidi_setPara(bidi, utf16.data(), static_cast<int32_t>(utf16.size()), UBIDI_DEFAULT_LTR, nullptr,
                  &status);
    if (U_SUCCESS(status)) {
      out.baseLevel = ubidi_getParaLevel(bidi);
      const UBiDiLevel* unitLevels = ubidi_getLevels(bidi, &status);
      if (U_SUCCESS(status)) {
        size_t unit = 0;
        for (size_t k = 0; k < cps.size(); ++k) {
          levels[k] = unitLevels[unit];
          // A character above U+FFFF takes two UTF-16 units, so the index has to step over both
          // for later characters to get their own level.
          unit += cps[k] > 0xFFFF ? 2 : 1;
        }
      }
    }
    ubidi_close(bidi);
    // Any odd level means right-to-left glyphs, also when the whole text runs that way. Place
    // keeps to plain logical order only when there are none.
    out.mixedDirections = std::any_of(levels.begin(), levels.end(), [](uint8_t l) { return l & 1; });
  }

  // Line break opportunities.
  {
    UErrorCode status = U_ZERO_ERROR;
    auto*& breaker = reinterpret_cast<UBreakIterator*&>(const_cast<TextShaper*>(this)->_lineBreaker);
    if (!breaker) breaker = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    status = U_ZERO_ERROR;
    // The breaker refers to utf16 rather than copying it, and that vector ends with this call.
    // Each call has to set its own text before it walks the breaks.
    ubrk_setText(breaker, utf16.data(), static_cast<int32_t>(utf16.size()), &status);
    if (U_SUCCESS(status)) {
      for (int32_t at = ubrk_first(breaker); at != UBRK_DONE; at = ubrk_next(breaker)) {
        // ICU reports positions in ascending order, so breaks comes out sorted, as the binary
        // search in Place needs.
        out.breaks.push_back(utf16Byte[static_cast<size_t>(at)]);
      }
    }
  }

  // The font of each character: the first of the chain that has it, the emoji font where an emoji
  // presentation is asked for, and the previous character's font for marks and joiners.
  std::vector<Font*> fontOf(cps.size(), nullptr);
  for (size_t k = 0; k < cps.size(); ++k) {
    const TextRunStyle& runStyle = runs[runOf[k]].style;
    // A bold run falls back to the regular chain when no bold fonts were given.
    const std::vector<Font*>& chain =
        (style.bold || runStyle.bold) && !_fonts.bold.empty() ? _fonts.bold : _fonts.regular;
    char32_t c = cps[k];
    // A mark stays in the font of its base when that font has it. In a different font it would
    // start a new item, and HarfBuzz could not position it against the base.
    if (k > 0 && JoinsPrevious(c) && fontOf[k - 1] && fontOf[k - 1]->HasGlyph(c)) {
      fontOf[k] = fontOf[k - 1];
      continue;
    }
    // Colour fonts may have no glyph of their own for a joiner or selector yet still use it in a
    // sequence, so it stays with them to keep the sequence in one item.
    if (k > 0 && JoinsPrevious(c) && fontOf[k - 1] && fontOf[k - 1]->IsColor()) {
      fontOf[k] = fontOf[k - 1];
      continue;
    }
    bool emoji = k + 1 < cps.size() && cps[k + 1] == kVariationSelect16;
    // The character after a joiner continues an emoji sequence, so it prefers the colour font too.
    // A heart in a joined emoji would otherwise come from a text font that also has it, and the
    // sequence would fall apart.
    if (k > 0 && cps[k - 1] == kZeroWidthJoiner && fontOf[k - 1] && fontOf[k - 1]->IsColor()) emoji = true;
    Font* chosen = nullptr;
    if (emoji) {
      for (Font* font : chain) {
        if (font->IsColor() && font->HasGlyph(c)) chosen = font;
      }
    }
    for (size_t f = 0; !chosen && f < chain.size(); ++f) {
      if (chain[f]->HasGlyph(c)) chosen = chain[f];
    }
    // A blank that no face draws (the blank braille pattern, a space of another script) is set as a
    // space, where the face's box for a missing character stood; what the shaper hides of itself, the
    // default-ignorable characters, stays as it is.
    if (!chosen && generic::utf8::ShowsNothing(c) && c != '\n' && c != '\r' &&
        !u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
      // Only cps changes; the plain text keeps its bytes, so offsets stay valid. HarfBuzz still
      // reads the old character and may return glyph 0 for it, which the loop over its output
      // swaps for the font's space.
      cps[k] = U' ';
      for (size_t f = 0; !chosen && f < chain.size(); ++f)
        if (chain[f]->HasGlyph(U' ')) chosen = chain[f];
    }
    // When no font has the character, the first of the chain draws its box for a missing one.
    fontOf[k] = chosen ? chosen : (chain.empty() ? nullptr : chain.front());
  }

  auto* buffer = static_cast<hb_buffer_t*>(_shapeBuffer);
  size_t k = 0;
  while (k < cps.size()) {
    uint32_t run = runOf[k];
    const TextRunStyle& runStyle = runs[run].style;
    // Line ends skip HarfBuzz. Only the line feed starts a new line; a carriage return becomes a
    // blank without width or font, so a pair of the two breaks once.
    if (cps[k] == '\n' || cps[k] == '\r') {
      Shaped::Glyph g;
      g.byte = bytes[k];
      g.run = run;
      g.newline = cps[k] == '\n';
      g.space = true;
      out.glyphs.push_back(g);
      ++k;
      continue;
    }
    if (runStyle.sprite >= 0 && cps[k] == kObjectReplacement) {
      Shaped::Glyph g;
      g.byte = bytes[k];
      g.run = run;
      g.sprite = true;
      g.level = levels[k];
      const Sprite* sprite = _spriteLookup ? _spriteLookup(out.text.sprites[runStyle.sprite]) : nullptr;
      // A sprite that is not found, or that has no height, takes a square's room, so the text
      // around it is still laid out.
      const float aspect = sprite && sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1.0f;
      // The advance is in ems like a glyph's. A picture twice as wide as high, with a height of
      // 1.1, advances 2.2 times the font size.
      g.advance = aspect * InlinePictureOf(_fonts.Primary()).height;
      out.glyphs.push_back(g);
      ++k;
      continue;
    }
    // One item: the same run, font, level and script (common characters join their neighbours).
    size_t end = k + 1;
    hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), cps[k]);
    auto isCommon = [](hb_script_t s) {
      return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
    };
    while (end < cps.size() && runOf[end] == run && fontOf[end] == fontOf[k] && levels[end] == levels[k] &&
           cps[end] != '\n' && cps[end] != '\r' &&
           !(runStyle.sprite >= 0 && cps[end] == kObjectReplacement)) {
      hb_script_t next = hb_unicode_script(hb_unicode_funcs_get_default(), cps[end]);
      if (!isCommon(next) && !isCommon(script) && next != script) break;
      // An item that opens with common characters takes the first real script it meets: in "(abc"
      // the bracket is shaped as Latin. A second real script ends the item.
      if (isCommon(script)) script = next;
      ++end;
    }
    Font* font = fontOf[k];
    if (font) {
      hb_buffer_clear_contents(buffer);
      hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
      // HarfBuzz gets the whole text and the item's range in it. Letters at an item's edge can
      // then join according to their neighbours, and clusters come back as byte offsets into the
      // whole text, as glyph.byte expects.
      hb_buffer_add_utf8(buffer, plain.data(), static_cast<int>(plain.size()), bytes[k],
                         static_cast<int>(bytes[end] - bytes[k]));
      // Clearing the buffer dropped the direction and script of the item before, so both are set
      // for each item. The guess after them fills in only what is still unset, such as the
      // language.
      hb_buffer_set_direction(buffer, (levels[k] & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      if (!isCommon(script)) hb_buffer_set_script(buffer, script);
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(static_cast<hb_font_t*>(font->Shaper()), buffer, nullptr, 0);
      unsigned count = 0;
      hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
      float upem = font->UnitsPerEm();
      size_t first = out.glyphs.size();
      for (unsigned g = 0; g < count; ++g) {
        Shaped::Glyph glyph;
        glyph.font = font;
        glyph.glyph = infos[g].codepoint;
        glyph.advance = static_cast<float>(positions[g].x_advance) / upem;
        glyph.offsetX = static_cast<float>(positions[g].x_offset) / upem;
        glyph.offsetY = static_cast<float>(positions[g].y_offset) / upem;
        glyph.byte = infos[g].cluster;
        glyph.run = run;
        glyph.level = levels[k];
        // Finds the character at which the cluster starts; bytes is ascending, so a binary search
        // will do.
        auto cp = std::lower_bound(bytes.begin(), bytes.end(), glyph.byte) - bytes.begin();
        glyph.space = static_cast<size_t>(cp) < cps.size() && IsSpace(cps[cp]);
        // A blank set as a space (above) takes the face's space, where the face drew its missing box.
        if (glyph.glyph == 0 && static_cast<size_t>(cp) < cps.size() && cps[cp] == U' ') {
          hb_codepoint_t space = 0;
          auto* shaper = static_cast<hb_font_t*>(font->Shaper());
          if (hb_font_get_nominal_glyph(shaper, ' ', &space)) {
            glyph.glyph = space;
            glyph.advance = static_cast<float>(hb_font_get_glyph_h_advance(shaper, space)) / upem;
            glyph.offsetX = glyph.offsetY = 0;
          }
        }
        out.glyphs.push_back(glyph);
      }
      // Right-to-left items come out in visual order; lines are broken in logical order.
      if (levels[k] & 1) std::reverse(out.glyphs.begin() + static_cast<long>(first), out.glyphs.end());
    }
    k = end;
  }
  return out;
}

// Rewrites out from scratch except for its text, so Layout can use the same trial object for one
// scale after another. The scale applies to font sizes, outline and character spacing but not to
// the box.
void TextShaper::Place(const Shaped& shaped, const TextStyle& style, glm::vec2 box, float scale,
                       TextLayout& out) const {
  out._glyphs.clear();
  out._sprites.clear();
  out._lines.clear();
  out._decorations.clear();
  out._links.clear();
  out._fontSize = style.size * scale;
  out._outlineWidth = style.outlineWidth * scale;
  out._overflows = false;
  out._splitsWord = false;
  const auto& glyphs = shaped.glyphs;
  const auto& runs = shaped.text.runs;
  Font* primary = _fonts.Primary();
  const InlinePicture picture = InlinePictureOf(primary);
  // The scale comes after the run's own size, so absolute sizes shrink along with the rest: in a
  // label of 20, a run at 50% and a scale of 0.8 gives 8 pixels.
  auto sizeOf = [&](const Shaped::Glyph& g) { return runs[g.run].style.SizeIn(style.size) * scale; };
  float spacing = style.characterSpacing * scale;
  auto advanceOf = [&](const Shaped::Glyph& g) {
    if (g.newline) return 0.0f;
    float a = g.advance * sizeOf(g);
    // Glyphs without an advance, such as marks over a letter, get no spacing; it would push the
    // next letter away from its base.
    return a > 0 ? a + spacing : a;
  };
  auto isBreak = [&](uint32_t byte) {
    return std::binary_search(shaped.breaks.begin(), shaped.breaks.end(), byte);
  };

  // Lines as ranges of glyphs in logical order.
  float maxWidth = style.wrap && box.x > 0 ? box.x : std::numeric_limits<float>::infinity();
  std::vector<std::pair<size_t, size_t>> lines;
  size_t lineStart = 0;
  float x = 0;
  size_t lastBreak = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& g = glyphs[i];
    if (g.newline) {
      lines.emplace_back(lineStart, i);
      lineStart = i + 1;
      x = 0;
      lastBreak = 0;
      continue;
    }
    // A break counts only where a new cluster starts, so that the glyphs of one cluster are not
    // taken for places to break.
    if (i > lineStart && glyphs[i - 1].byte != g.byte && isBreak(g.byte)) lastBreak = i;
    float advance = advanceOf(g);
    // Spaces do not start a new line; they may hang past the edge and are left out of the width
    // later. The 0.01 absorbs rounding in the summed advances, so a text placed in its own
    // measured width does not wrap.
    if (!g.space && i > lineStart && x + advance > maxWidth + 0.01f) {
      // With no break before it on the line the word itself is wider than the box and is split.
      if (lastBreak <= lineStart) out._splitsWord = true;
      // The line ends at the last break if it has one past its start, otherwise right before this
      // glyph.
      size_t at = lastBreak > lineStart ? lastBreak : i;
      // A cluster is never split: move back to its first glyph.
      while (at > lineStart + 1 && glyphs[at - 1].byte == glyphs[at].byte) --at;
      if (at == lineStart) at = i;
      lines.emplace_back(lineStart, at);
      lineStart = at;
      lastBreak = 0;
      x = 0;
      // What stood between the break and this glyph moves to the new line and is measured again.
      // In "aa bbbb" with advances of 10 and a width of 45, the fifth glyph overflows; the line is
      // cut at 3, one b moves down, and x restarts at 10.
      for (size_t j = at; j < i; ++j) x += advanceOf(glyphs[j]);
    }
    x += advance;
  }
  // The text after the last newline is a line even when empty, so "a\n" has two lines.
  if (!glyphs.empty()) lines.emplace_back(lineStart, glyphs.size());

  // Widths without trailing spaces, and vertical measures.
  struct LineInfo {
    float width = 0, ascent = 0, descent = 0, gap = 0;
  };
  std::vector<LineInfo> info(lines.size());
  float widest = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    auto [b, e] = lines[l];
    size_t last = e;
    while (last > b && glyphs[last - 1].space) --last;
    for (size_t i = b; i < last; ++i) info[l].width += advanceOf(glyphs[i]);
    float maxSize = 0;
    // Unlike the width, the height counts trailing spaces as well. Sprites count with their font
    // size, as the picture was fitted between ascent and descent.
    for (size_t i = b; i < e; ++i) maxSize = std::max(maxSize, sizeOf(glyphs[i]));
    // A line with no glyphs, as between two newlines, takes the label's own size so that it keeps
    // its height.
    if (maxSize == 0) maxSize = style.size * scale;
    FontMetrics m = primary ? primary->Metrics(maxSize) : FontMetrics{maxSize * 0.8f, maxSize * 0.2f};
    info[l] = {info[l].width, m.ascent, m.descent, m.lineGap};
    widest = std::max(widest, info[l].width);
  }
  // Without a box width, lines are aligned against the widest of them.
  float boxWidth = box.x > 0 ? box.x : widest;
  float height = 0;
  for (const LineInfo& line : info) height += (line.ascent + line.descent + line.gap) * style.lineSpacing;
  float boxHeight = box.y > 0 ? box.y : height;
  float top = 0;
  // With a box of 100 and a text of 40, top is -30 and the text ends at -70. A text taller than
  // its box gets a positive top and sticks out equally above and below.
  if (style.verticalAlign == TextVerticalAlign::Middle) top = -(boxHeight - height) * 0.5f;
  if (style.verticalAlign == TextVerticalAlign::Bottom) top = -(boxHeight - height);
  out._size = {widest, height};
  // Half a pixel of excess is tolerated, and a side of 0 sets no limit.
  out._overflows = (box.x > 0 && widest > box.x + 0.5f) || (box.y > 0 && height > box.y + 0.5f);

  // Placing each line in visual order.
  struct Span {
    float x0, x1;
    size_t glyph;
  };
  std::vector<Span> spans;
  float y = top;
  for (size_t l = 0; l < lines.size(); ++l) {
    auto [b, e] = lines[l];
    const LineInfo& li = info[l];
    // Line spacing stretches the ascent as well, so it also moves the first baseline. With ascent
    // 16, descent 4, no gap and a spacing of 1 the baselines lie at -16 and -36.
    float baseline = y - li.ascent * style.lineSpacing;
    y -= (li.ascent + li.descent + li.gap) * style.lineSpacing;
    float left = 0;
    if (style.align == TextAlign::Center) left = (boxWidth - li.width) * 0.5f;
    if (style.align == TextAlign::Right) left = boxWidth - li.width;
    PlacedLine placed;
    placed.baseline = baseline;
    placed.left = left;
    placed.width = li.width;
    placed.ascent = li.ascent;
    placed.descent = li.descent;
    placed.beginByte = b < glyphs.size() ? glyphs[b].byte : static_cast<uint32_t>(shaped.text.plain.size());
    // On a line ended by a newline, e is the newline's own glyph, so the range stops before it.
    // Where the line was wrapped it is the first glyph of the next line.
    placed.endByte = e < glyphs.size() ? glyphs[e].byte : static_cast<uint32_t>(shaped.text.plain.size());
    out._lines.push_back(placed);

    // Visual order: runs of one level, reordered by the bidirectional algorithm.
    std::vector<size_t> order;
    order.reserve(e - b);
    if (!shaped.mixedDirections) {
      for (size_t i = b; i < e; ++i) order.push_back(i);
    } else {
      // Spaces that end the line take the paragraph's level, so they stay at its end.
      size_t trailing = e;
      while (trailing > b && glyphs[trailing - 1].space) --trailing;
      auto levelAt = [&](size_t i) { return i >= trailing ? shaped.baseLevel : glyphs[i].level; };
      std::vector<std::pair<size_t, size_t>> levelRuns;
      std::vector<UBiDiLevel> runLevels;
      for (size_t i = b; i < e;) {
        size_t j = i + 1;
        while (j < e && levelAt(j) == levelAt(i)) ++j;
        levelRuns.emplace_back(i, j);
        runLevels.push_back(levelAt(i));
        i = j;
      }
      std::vector<int32_t> visual(levelRuns.size());
      // Gives for each visual place the logical run that belongs there. Levels 1, 2, 1, as of a
      // number inside Hebrew, give the order 2, 1, 0.
      ubidi_reorderVisual(runLevels.data(), static_cast<int32_t>(runLevels.size()), visual.data());
      for (int32_t logical : visual) {
        auto [rb, re] = levelRuns[static_cast<size_t>(logical)];
        if (runLevels[static_cast<size_t>(logical)] & 1) {
          // An odd level reads right to left, so its glyphs, kept in logical order, are laid out
          // from the last to the first.
          for (size_t i = re; i-- > rb;) order.push_back(i);
        } else {
          for (size_t i = rb; i < re; ++i) order.push_back(i);
        }
      }
    }
    float pen = left;
    spans.clear();
    for (size_t i : order) {
      const auto& g = glyphs[i];
      if (g.newline) continue;
      float size = sizeOf(g);
      float advance = advanceOf(g);
      const TextRunStyle& runStyle = runs[g.run].style;
      Color color = runStyle.color.value_or(style.color);
      if (g.sprite) {
        PlacedSprite sprite;
        sprite.sprite = runStyle.sprite;
        const float height = picture.height * size;
        // The rectangle starts at the bottom, half the picture's height under its middle. Its
        // width leaves out the character spacing, which only moves the pen.
        sprite.rect = {pen, baseline + picture.middle * size - height * 0.5f, g.advance * size, height};
        // A sprite takes a colour only from its markup; the label's own colour is not applied to
        // it.
        sprite.color = runStyle.color.value_or(colors::White);
        out._sprites.push_back(sprite);
      } else if (g.font) {
        PlacedGlyph placedGlyph;
        placedGlyph.font = g.font;
        placedGlyph.glyph = g.glyph;
        placedGlyph.size = size;
        // The offsets move only this glyph, not the pen, so a mark shifted over its letter does
        // not disturb what follows.
        placedGlyph.pen = {pen + g.offsetX * size, baseline + g.offsetY * size};
        placedGlyph.color = color;
        placedGlyph.byte = g.byte;
        placedGlyph.italic = style.italic || runStyle.italic;
        out._glyphs.push_back(placedGlyph);
      }
      // Spans are stored from left to right as drawn, so neighbours here are neighbours on screen,
      // which the merging below depends on.
      spans.push_back({pen, pen + advance, i});
      pen += advance;
    }

    // Underlines, strikes and link areas over neighbouring glyphs that share them.
    auto boxes = [&](auto wants, auto same, auto make) {
      for (size_t s = 0; s < spans.size();) {
        if (!wants(glyphs[spans[s].glyph])) {
          ++s;
          continue;
        }
        size_t t = s + 1;
        while (t < spans.size() && wants(glyphs[spans[t].glyph]) &&
               same(glyphs[spans[s].glyph], glyphs[spans[t].glyph]))
          ++t;
        // Trailing spaces are not underlined.
        size_t last = t;
        while (last > s + 1 && glyphs[spans[last - 1].glyph].space) --last;
        make(spans[s].x0, spans[last - 1].x1, glyphs[spans[s].glyph]);
        s = t;
      }
    };
    auto colorOf = [&](const Shaped::Glyph& g) { return runs[g.run].style.color.value_or(style.color); };
    auto sameLook = [&](const Shaped::Glyph& a, const Shaped::Glyph& c) { return colorOf(a) == colorOf(c); };
    FontMetrics metrics = primary ? primary->Metrics(out._fontSize) : FontMetrics{};
    boxes([&](const Shaped::Glyph& g) { return runs[g.run].style.underline; }, sameLook,
          [&](float x0, float x1, const Shaped::Glyph& g) {
            // The first glyph of the stretch sets the bar's place and thickness, so a bar stays
            // straight where only the size changes.
            FontMetrics m = primary ? primary->Metrics(sizeOf(g)) : metrics;
            out._decorations.push_back({{x0, baseline + m.underlinePosition - m.underlineThickness * 0.5f,
                                         x1 - x0, m.underlineThickness},
                                        colorOf(g)});
          });
    boxes([&](const Shaped::Glyph& g) { return runs[g.run].style.strike; }, sameLook,
          [&](float x0, float x1, const Shaped::Glyph& g) {
            FontMetrics m = primary ? primary->Metrics(sizeOf(g)) : metrics;
            out._decorations.push_back({{x0, baseline + m.strikePosition - m.underlineThickness * 0.5f,
                                         x1 - x0, m.underlineThickness},
                                        colorOf(g)});
          });
    boxes([&](const Shaped::Glyph& g) { return runs[g.run].style.link >= 0; },
          [&](const Shaped::Glyph& a, const Shaped::Glyph& c) {
            return runs[a.run].style.link == runs[c.run].style.link;
          },
          [&](float x0, float x1, const Shaped::Glyph& g) {
            // The area spans the line's full ascent and descent rather than the glyph's own, so a
            // link in small type is as tall to hit as its line.
            out._links.push_back({{x0, baseline - li.descent, x1 - x0, li.ascent + li.descent},
                                  colors::Clear,
                                  runs[g.run].style.link});
          });
  }
}

namespace {

// The text's first `bytes` bytes of plain text without the spaces that end them, then an ellipsis in
// the style of the run it follows; the runs keep their styles, cut where the text is.
RichText CutWithEllipsis(const RichText& text, std::uint32_t bytes) {
  RichText out = text;
  out.plain.resize(std::min<std::size_t>(bytes, out.plain.size()));
  while (!out.plain.empty() && out.plain.back() == ' ') out.plain.pop_back();
  const auto kept = static_cast<std::uint32_t>(out.plain.size());
  // Runs that start past the cut go and the last one left is shortened. "Hello world" cut at 6
  // loses its space and keeps 5 bytes, and the ellipsis takes bytes 5 to 8.
  std::erase_if(out.runs, [&](const TextRun& run) { return run.begin >= kept; });
  for (TextRun& run : out.runs) run.end = std::min(run.end, kept);
  TextRun mark;
  if (!out.runs.empty()) mark.style = out.runs.back().style;
  // The copied style may be that of an inline sprite; the ellipsis is text, so the index is
  // dropped. A link stays, which makes the ellipsis part of it.
  mark.style.sprite = -1;
  mark.begin = kept;
  out.plain += "\xE2\x80\xA6";  // U+2026
  mark.end = static_cast<std::uint32_t>(out.plain.size());
  out.runs.push_back(mark);
  return out;
}

}  // namespace

TextLayout TextShaper::Layout(std::string_view text, const TextStyle& style, glm::vec2 box) const {
  Shaped shaped = Shape(style.richText ? RichText::Parse(text) : RichText::Plain(text), style);
  TextLayout out;
  Place(shaped, style, box, 1, out);
  float scale = 1;
  // A text that may shrink shrinks until its words are whole too, rather than split one across lines.
  auto fits = [](const TextLayout& layout) { return !layout._overflows && !layout._splitsWord; };
  if (style.shrinkToFit && !fits(out) && style.size > style.minSize && style.size > 0) {
    // The largest size that fits, found by halving; shaping is linear in size, so only placing repeats.
    float low = std::max(style.minSize, 1.0f) / style.size, high = 1;
    TextLayout trial;
    Place(shaped, style, box, low, trial);
    // If even the smallest size does not fit, the search is skipped and the text is placed at that
    // size, overflowing.
    if (fits(trial)) {
      for (int step = 0; step < 10 && high - low > 0.005f; ++step) {
        // low is a scale that fits and high one that does not, and each step halves the gap
        // between them. From 0.5 to 1 it takes seven steps to get below 0.005, a tenth of a pixel
        // for a size of 20.
        float mid = (low + high) * 0.5f;
        Place(shaped, style, box, mid, trial);
        (fits(trial) ? low : high) = mid;
      }
    }
    // The last trial may have been one that did not fit, so the text is placed once more at the
    // scale that was kept.
    Place(shaped, style, box, low, out);
    scale = low;
  }
  if (style.ellipsis && box.x > 0 && out._size.x > box.x + 0.5f && !shaped.glyphs.empty()) {
    // The longest start, cut where a character begins, that fits with the ellipsis after it.
    std::vector<std::uint32_t> cuts;
    for (const Shaped::Glyph& glyph : shaped.glyphs) cuts.push_back(glyph.byte);
    // Several glyphs may share a byte, and the search needs each cut once and in ascending order.
    std::ranges::sort(cuts);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    auto fitsCut = [&](std::uint32_t bytes) {
      TextLayout trial;
      // The cut text is shaped anew, since cutting can change ligatures and joined letters and the
      // ellipsis needs a glyph too. The scale found by shrinking is kept.
      Place(Shape(CutWithEllipsis(shaped.text, bytes), style), style, box, scale, trial);
      return trial._size.x <= box.x + 0.5f;
    };
    // The ellipsis alone stands when nothing fits before it; the whole text never fits.
    std::size_t low = 0, high = cuts.size();
    // low is the longest cut known to fit, or the first cut, which is taken untested; high is one
    // that does not fit. With five cuts, index 2 is tried first, then 3 or 1.
    while (high - low > 1) {
      const std::size_t mid = (low + high) / 2;
      (fitsCut(cuts[mid]) ? low : high) = mid;
    }
    shaped = Shape(CutWithEllipsis(shaped.text, cuts[low]), style);
    Place(shaped, style, box, scale, out);
  }
  // The text moves in last, after any cut, so that the byte offsets and link indices in the layout
  // refer to the text really shown.
  out._text = std::move(shaped.text);
  return out;
}

glm::vec2 TextShaper::Measure(std::string_view text, const TextStyle& style, float maxWidth) const {
  TextStyle measured = style;
  // Shrinking would report the reduced size instead of the one the text asks for. Alignment does
  // not affect the size, so it is set to the plainest case.
  measured.shrinkToFit = false;
  measured.align = TextAlign::Left;
  measured.verticalAlign = TextVerticalAlign::Top;
  // A height of 0 sets no limit, and a maxWidth of 0 likewise leaves lines unwrapped.
  return Layout(text, measured, {maxWidth, 0}).Size();
}

// The point is in the layout's own coordinates, with y up from the top left corner. The view
// returned points into this layout's text, so it must not outlive the layout.
std::optional<std::string_view> TextLayout::LinkAt(glm::vec2 point) const {
  for (const PlacedBox& area : _links) {
    if (area.link >= 0 && area.rect.Contains(point) && static_cast<size_t>(area.link) < _text.links.size()) {
      return std::string_view(_text.links[static_cast<size_t>(area.link)]);
    }
  }
  return std::nullopt;
}

}  // namespace orvik::platform

/*
 * Tests TextShaper, whose Layout turns a string, a style and a box into placed lines, glyphs,
 * sprites and link areas, and whose Measure gives only the size. The box hangs down from y = 0
 * with y growing upwards, so baselines fall from line to line, and a zero width or height sets no
 * limit. Many expected values are first measured with the same shaper, so they don't depend on the
 * exact widths of the default font. The last test covers font files that can't be loaded.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/sprite_atlas.h"

namespace orvik::platform {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Created on first use and then shared, whereas gtest builds the fixture's other members anew
  // for each test.
  static FontLibrary& Library() {
    static FontLibrary library;
    return library;
  }
  // Must stay above shaper, which is built from it.
  FontSet fonts = FontSet::Default(Library()).Value();
  TextShaper shaper{fonts};
  TextStyle style;
};

TEST_F(TextLayoutTest, WrapsAtWordBoundariesAndAligns) {
  style.size = 20;
  float oneLine = shaper.Measure("alpha beta gamma", style).x;
  glm::vec2 wrapped = shaper.Measure("alpha beta gamma", style, oneLine * 0.7f);
  EXPECT_LE(wrapped.x, oneLine * 0.7f);
  // Two lines should be about twice as high as one; 1.9 leaves room for rounding.
  EXPECT_GT(wrapped.y, shaper.Measure("alpha", style).y * 1.9f);

  TextLayout layout = shaper.Layout("alpha beta gamma", style, {oneLine * 0.7f, 0});
  ASSERT_EQ(layout.Lines().size(), 2u);
  const std::string& plain = layout.Text().plain;
  // The space at the break stays with the first line, so the second begins right at the word.
  EXPECT_EQ(plain.substr(layout.Lines()[1].beginByte), "gamma");
  EXPECT_LT(layout.Lines()[1].baseline, layout.Lines()[0].baseline);

  // A word longer than the line breaks between characters rather than running out of the box.
  TextLayout narrow = shaper.Layout("abcdefghijklmnop", style, {40, 0});
  EXPECT_GT(narrow.Lines().size(), 2u);
  EXPECT_LE(narrow.Size().x, 40.5f);

  // The second value is the share of the free width that goes to the left of the line: none, half
  // or all of 300 - width.
  for (auto [align, expectedLeft] : {std::pair{TextAlign::Left, 0.0f}, std::pair{TextAlign::Center, 0.5f},
                                     std::pair{TextAlign::Right, 1.0f}}) {
    style.align = align;
    TextLayout aligned = shaper.Layout("gamma", style, {300, 0});
    float width = aligned.Lines()[0].width;
    EXPECT_NEAR(aligned.Lines()[0].left, (300 - width) * expectedLeft, 0.01f);
  }
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheBlockInTheBox) {
  style.size = 20;
  float height = shaper.Measure("one", style).y;
  style.verticalAlign = TextVerticalAlign::Bottom;
  TextLayout bottom = shaper.Layout("one", style, {200, 100});
  const PlacedLine& line = bottom.Lines()[0];
  // The box reaches from 0 down to -100, and the line's lowest point, its baseline less its
  // descent, must meet the lower edge.
  EXPECT_NEAR(line.baseline - line.descent, -100, 1.0f);
  style.verticalAlign = TextVerticalAlign::Middle;
  TextLayout middle = shaper.Layout("one", style, {200, 100});
  EXPECT_NEAR(middle.Lines()[0].baseline + middle.Lines()[0].ascent, -(100 - height) / 2, 1.0f);
}

TEST_F(TextLayoutTest, ShrinksToFitAndReportsOverflow) {
  style.size = 40;
  // With wrapping off the heading can't move on to a second line, so it must either overflow or
  // shrink.
  style.wrap = false;
  TextLayout full = shaper.Layout("A long heading", style, {120, 50});
  EXPECT_TRUE(full.Overflows());
  EXPECT_FLOAT_EQ(full.FontSize(), 40);

  style.shrinkToFit = true;
  TextLayout shrunk = shaper.Layout("A long heading", style, {120, 50});
  EXPECT_FALSE(shrunk.Overflows());
  EXPECT_LT(shrunk.FontSize(), 40);
  EXPECT_GT(shrunk.FontSize(), 10);
  EXPECT_LE(shrunk.Size().x, 120.5f);
  // Nearly the largest size that fits.
  EXPECT_GT(shrunk.Size().x, 110);

  // The lower limit wins over fitting: the text stops at 30 and reports the overflow, although a
  // smaller size fitted above.
  style.minSize = 30;
  TextLayout floor = shaper.Layout("A long heading", style, {120, 50});
  EXPECT_FLOAT_EQ(floor.FontSize(), 30);
  EXPECT_TRUE(floor.Overflows());
}

TEST_F(TextLayoutTest, AnEllipsisCutsALineTooWideForItsBoxAtACharacterAtFullSize) {
  style.size = 20;
  style.wrap = false;
  style.ellipsis = true;
  const std::string line = "Tip: upgrade your heroes before you ascend";
  const float full = shaper.Measure(line, style).x;
  // A line that fits stands as it is.
  EXPECT_EQ(shaper.Layout(line, style, {full + 2, 30}).Text().plain, line);
  for (float share : {0.8f, 0.5f, 0.2f}) {
    SCOPED_TRACE(share);
    TextLayout cut = shaper.Layout(line, style, {full * share, 30});
    const std::string& plain = cut.Text().plain;
    ASSERT_TRUE(plain.ends_with("\xE2\x80\xA6")) << plain;
    // The ellipsis is one character but three bytes in UTF-8; without them the rest must be an
    // unchanged start of the line.
    const std::string kept = plain.substr(0, plain.size() - 3);
    EXPECT_TRUE(line.starts_with(kept)) << plain;
    EXPECT_FALSE(kept.ends_with(' ')) << plain;
    EXPECT_FLOAT_EQ(cut.FontSize(), 20);
    EXPECT_FALSE(cut.Overflows());
    EXPECT_LE(cut.Size().x, full * share + 0.5f);
    // The longest start that fits: one more character would not.
    const std::string longer = line.substr(0, line.find_first_not_of(' ', kept.size()) + 1) + "\xE2\x80\xA6";
    // The longer text adds the next character that isn't a space, because spaces before the
    // ellipsis are dropped. From "Tip:" it becomes "Tip: u". Had the cut come too early, this text
    // would still fit.
    EXPECT_GT(shaper.Measure(longer, style).x, full * share) << plain;
  }
  // A coloured run keeps its colour up to the cut, and the ellipsis takes the colour it follows.
  TextLayout rich = shaper.Layout("<color=#ff0000>Ottilie</color> Frozen Hall music is the best in the game",
                                  style, {full * 0.3f, 30});
  ASSERT_TRUE(rich.Text().plain.starts_with("Ottilie")) << rich.Text().plain;
  ASSERT_FALSE(rich.Text().runs.empty());
  // "Ottilie" is seven bytes long, so the coloured run ends at 7 wherever the cut falls after it.
  EXPECT_EQ(rich.Text().runs.front().end, 7U);
  // The runs must be shortened along with the text, or the last one would reach past its end.
  EXPECT_LE(rich.Text().runs.back().end, rich.Text().plain.size());
}

TEST_F(TextLayoutTest, AShrinkingTextShrinksRatherThanSplitAWord) {
  style.size = 24;
  // The box is made 80% as wide as the word, so the word can't fit at the full size whatever the
  // font.
  float word = shaper.Measure("Deputies", style).x;
  glm::vec2 box{word * 0.8f, 200};  // high enough for every line: only the width matters
  TextLayout split = shaper.Layout("Deputies", style, box);
  EXPECT_GT(split.Lines().size(), 1u);
  EXPECT_TRUE(split.SplitsWord());

  style.shrinkToFit = true;
  // Low enough to leave room: the word needs about 80% of 24, which is roughly 19.
  style.minSize = 11;
  for (std::string_view text : {"Deputies", "Clan deputies", "All deputies and captains"}) {
    TextLayout whole = shaper.Layout(text, style, box);
    EXPECT_FALSE(whole.SplitsWord()) << text;
    EXPECT_FALSE(whole.Overflows()) << text;
    EXPECT_LT(whole.FontSize(), 24) << text;
    const std::string& plain = whole.Text().plain;
    for (const PlacedLine& line : whole.Lines()) {
      // A line may begin at byte 0 or right after a space. Zero is tested first, which keeps begin
      // - 1 from wrapping round.
      std::size_t begin = line.beginByte;
      EXPECT_TRUE(begin == 0 || plain[begin - 1] == ' ') << text << ": a line begins inside a word";
    }
  }
  // Words that fit stay at the full size, wrapped between them.
  TextLayout wrapped = shaper.Layout("Deputies", style, {word + 2, 60});
  EXPECT_FLOAT_EQ(wrapped.FontSize(), 24);
}

TEST_F(TextLayoutTest, FallsBackToFontsThatHaveTheCharacters) {
  TextLayout layout = shaper.Layout("Aж你😀", style, {0, 0});
  // The four characters take 1, 2, 3 and 4 bytes in UTF-8 but give one glyph each.
  ASSERT_EQ(layout.Glyphs().size(), 4u);
  EXPECT_EQ(layout.Glyphs()[0].font, fonts.Primary());
  EXPECT_EQ(layout.Glyphs()[1].font, fonts.Primary());
  EXPECT_NE(layout.Glyphs()[2].font, fonts.Primary());
  EXPECT_TRUE(layout.Glyphs()[3].font->IsColor());
  // Glyph 0 is what a font shows for a character it doesn't have.
  for (const PlacedGlyph& g : layout.Glyphs()) EXPECT_NE(g.glyph, 0u) << "missing glyph at byte " << g.byte;
}

// A blank that no face draws is set as a space, never as the face's box for a missing character; a
// character that does show but that no face has keeps that box.
TEST_F(TextLayoutTest, ABlankNoFaceDrawsIsSetAsASpace) {
  const TextLayout space = shaper.Layout("a b", style, {0, 0});
  ASSERT_EQ(space.Glyphs().size(), 3u);
  // U+2800 is the blank Braille pattern and U+00A0 the no-break space; the second text puts both
  // in a row.
  for (const char* text : {"a\u2800b", "a\u00a0\u2800b"}) {
    SCOPED_TRACE(text);
    const TextLayout layout = shaper.Layout(text, style, {0, 0});
    for (const PlacedGlyph& g : layout.Glyphs()) EXPECT_NE(g.glyph, 0u) << "a box at byte " << g.byte;
    // A blank that was simply dropped would also leave no box, so the width is checked against
    // that of "a b".
    EXPECT_GT(layout.Size().x, space.Size().x * 0.99F) << "the blank takes a space's room";
  }
  const TextLayout shown = shaper.Layout("a\U0001D800b", style, {0, 0});
  bool box = false;
  for (const PlacedGlyph& g : shown.Glyphs()) box = box || g.glyph == 0u;
  EXPECT_TRUE(box) << "a character that shows, missing from every face, keeps its box";
}

TEST_F(TextLayoutTest, RightToLeftRunsAreOrderedVisually) {
  // "abc" then Hebrew alef, bet: the alef is drawn to the right of the bet.
  TextLayout layout = shaper.Layout("abc \xD7\x90\xD7\x91", style, {0, 0});
  const PlacedGlyph* alef = nullptr;
  const PlacedGlyph* bet = nullptr;
  for (const PlacedGlyph& g : layout.Glyphs()) {
    // The letters are found by their byte in the text, because the order of the glyphs is what is
    // being tested. "abc " fills bytes 0 to 3 and a Hebrew letter takes two, so alef starts at 4
    // and bet at 6.
    if (g.byte == 4) alef = &g;
    if (g.byte == 6) bet = &g;
  }
  ASSERT_TRUE(alef && bet);
  EXPECT_GT(alef->pen.x, bet->pen.x);
  // Only the Hebrew run is turned round; as a whole it still stands to the right of the Latin text
  // before it.
  EXPECT_GT(bet->pen.x, layout.Glyphs()[0].pen.x);
}

TEST_F(TextLayoutTest, LinksAreHitWhereTheirTextIs) {
  style.size = 20;
  TextLayout layout = shaper.Layout("Read the <link=\"rules\">rules</link> first", style, {0, 0});
  ASSERT_EQ(layout.LinkAreas().size(), 1u);
  Rect area = layout.LinkAreas()[0].rect;
  EXPECT_EQ(layout.LinkAt(area.Center()), "rules");
  // Two near misses: the same height but at the start of the line, in "Read", and the same x but 5
  // above the area, as y grows upwards.
  EXPECT_FALSE(layout.LinkAt({1, area.Center().y}));
  EXPECT_FALSE(layout.LinkAt({area.Center().x, area.Top() + 5}));
}

TEST_F(TextLayoutTest, InlineSpritesTakeTheirShape) {
  Sprite coin;
  coin.name = "coins";
  coin.size = {64, 32};
  // The lookup hands out the address of coin, which must therefore live as long as the shaper may
  // ask for it. A null answer means that there is no such sprite.
  shaper.SetSpriteLookup([&](std::string_view name) { return name == "coins" ? &coin : nullptr; });
  style.size = 20;
  TextLayout layout = shaper.Layout("5<sprite=coins>x", style, {0, 0});
  ASSERT_EQ(layout.Sprites().size(), 1u);
  // The sprite is 64 by 32, so it must be drawn twice as wide as it is high.
  EXPECT_NEAR(layout.Sprites()[0].rect.width, layout.Sprites()[0].rect.height * 2, 0.01f);
  // The character after the sprite is pushed past it.
  EXPECT_GE(layout.Glyphs().back().pen.x, layout.Sprites()[0].rect.Right() - 0.01f);
}

// A currency beside a price stands a little taller than the capitals and centred on them, so that
// it reads as the coin or the bottle it is, and the line stays as tall as one without it.
TEST_F(TextLayoutTest, InlinePicturesStandTallerThanTheCapitalsInsideTheLine) {
  Sprite square, wide, tall;
  square.size = {48, 48};
  wide.size = {64, 32};
  tall.size = {32, 64};
  shaper.SetSpriteLookup([&](std::string_view name) -> const Sprite* {
    if (name == "square") return &square;
    if (name == "wide") return &wide;
    return name == "tall" ? &tall : nullptr;
  });
  for (float size : {11.0f, 14.0f, 18.0f, 24.0f, 36.0f}) {
    style.size = size;
    // The capitals' height as the font draws its H.
    TextLayout capital = shaper.Layout("H", style, {0, 0});
    ASSERT_EQ(capital.Glyphs().size(), 1u);
    const PlacedGlyph& h = capital.Glyphs()[0];
    const float capHeight = static_cast<float>(h.font->Rasterize(h.glyph, size, 0).bearingY);
    // The same price with a letter where the picture goes: this is the height that the picture
    // must not raise.
    const float lineHeight = shaper.Measure("Price: 120 x", style).y;
    for (auto [name, aspect] :
         {std::pair{"square", 1.0f}, std::pair{"wide", 2.0f}, std::pair{"tall", 0.5f}}) {
      SCOPED_TRACE(testing::Message() << name << " at " << size << " px");
      TextLayout layout = shaper.Layout(std::string("Price: 120 <sprite=") + name + ">", style, {0, 0});
      ASSERT_EQ(layout.Sprites().size(), 1u);
      ASSERT_EQ(layout.Lines().size(), 1u);
      const Rect drawn = layout.Sprites()[0].rect;
      const PlacedLine& line = layout.Lines()[0];
      EXPECT_GE(drawn.height, capHeight * 1.6f);
      // The extra pixel matters at small sizes. For capitals 8 pixels high the picture may measure
      // from 12.8 to 16.2.
      EXPECT_LE(drawn.height, capHeight * 1.9f + 1);
      EXPECT_NEAR(drawn.width, drawn.height * aspect, 0.01f);
      // Centred on the capitals, within the line's ascent and descent.
      EXPECT_NEAR(drawn.Center().y - line.baseline, capHeight * 0.5f, 0.75f);
      EXPECT_LE(drawn.Top(), line.baseline + line.ascent + 0.01f);
      EXPECT_GE(drawn.y, line.baseline - line.descent - 0.01f);
      EXPECT_FLOAT_EQ(layout.Size().y, lineHeight);
    }
  }
}

TEST_F(TextLayoutTest, EmptyTextAndNewlines) {
  EXPECT_EQ(shaper.Measure("", style), glm::vec2(0));
  TextLayout layout = shaper.Layout("a\n\nb", style, {0, 0});
  // The empty line between the two newlines counts, which makes three.
  EXPECT_EQ(layout.Lines().size(), 3u);
}

TEST(Font, BrokenOrMissingFilesNameTheFile) {
  std::string missing = "/nonexistent/folder/font.ttf";
  std::string broken = (std::filesystem::temp_directory_path() / "orvik_broken_font.ttf").string();
  // The stream is a temporary and closes at the end of this statement, so the text is in the file
  // before Load opens it.
  std::ofstream(broken) << "this is not a font";
  for (const std::string& path : {missing, broken}) {
    auto font = Font::Load(path);
    ASSERT_FALSE(font) << path;
    EXPECT_NE(font.ErrorText().find(path), std::string::npos) << font.ErrorText();
    FontLibrary library;
    // The library must refuse the same path that Load refused, again without giving a font.
    EXPECT_FALSE(library.Get(path));
  }
  std::filesystem::remove(broken);
}

}  // namespace
}  // namespace orvik::platform

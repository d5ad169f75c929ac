/*
 * Tests RichText::Parse, which splits markup into plain text and runs, where a run is a byte range
 * of that text with a style. Sprites and links go into lists of their own, and a run's style
 * points into them by index. The tests compare these parts with what short pieces of markup should
 * give.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

namespace orvik::platform {
namespace {

// The end is exclusive, so end - begin is the length. The run index is not checked and must be in
// range.
std::string RunText(const RichText& text, size_t run) {
  return text.plain.substr(text.runs[run].begin, text.runs[run].end - text.runs[run].begin);
}

TEST(RichText, TagsSetStylesAndComeOutOfThePlainText) {
  RichText text = RichText::Parse("a<color=#FF0000>b<size=150%>c</size></color><u>d</u><s>e</s><b>f</b>");
  EXPECT_EQ(text.plain, "abcdef");
  // One run for each letter here, since the style changes at each. The "c" keeps the red of the
  // tag around it and adds its own scale; once the tags close, "d" has neither.
  ASSERT_EQ(text.runs.size(), 6u);
  EXPECT_FALSE(text.runs[0].style.color);
  EXPECT_EQ(*text.runs[1].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(*text.runs[2].style.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(text.runs[2].style.sizeScale, 1.5f);
  EXPECT_TRUE(text.runs[3].style.underline);
  EXPECT_TRUE(text.runs[4].style.strike);
  EXPECT_TRUE(text.runs[5].style.bold);
  EXPECT_FALSE(text.runs[5].style.underline);
}

TEST(RichText, SizesInPixelsPercentAndSteps) {
  struct Case {
    const char* markup;
    float base;
    float expected;
  };
  // A percentage scales the base, so 72% of 20 is 14.4. A signed number is a step from the size in
  // force: after <size=30>, +2 gives 32, not 22.
  for (const Case& c :
       {Case{"<size=32>x", 20, 32}, Case{"<size=72%>x", 20, 14.4f}, Case{"<size=+4>x", 20, 24},
        Case{"<size=-4>x", 20, 16}, Case{"<size=30><size=+2>x", 20, 32}, Case{"<size=\"18\">x", 20, 18}}) {
    RichText text = RichText::Parse(c.markup);
    ASSERT_EQ(text.plain, "x") << c.markup;
    EXPECT_FLOAT_EQ(text.runs.back().style.SizeIn(c.base), c.expected) << c.markup;
  }
}

TEST(RichText, ColoursByNameHexAndQuotes) {
  // The short form #fff gives the same white as the eight digits, and a colour without alpha
  // digits is opaque.
  for (const char* markup : {"<color=white>x", "<color=\"white\">x", "<color=#FFFFFFFF>x", "<color=#fff>x"}) {
    RichText text = RichText::Parse(markup);
    ASSERT_TRUE(text.runs.back().style.color) << markup;
    EXPECT_EQ(*text.runs.back().style.color, colors::White) << markup;
  }
  EXPECT_EQ(*RichText::Parse("<color=#23C9F3FF>x").runs[0].style.color,
            ColorFromBytes(0x23, 0xC9, 0xF3, 0xFF));
}

TEST(RichText, SpritesAndLinks) {
  RichText text = RichText::Parse(
      "Pay 5<sprite=\"void_shards\" index=0> or <sprite name=coins> <link=\"shop\">buy</link>");
  // Each sprite leaves U+FFFC, the object replacement character, in the plain text. It takes three
  // bytes in UTF-8, which counts for the byte ranges of later runs.
  EXPECT_EQ(text.plain, "Pay 5\xEF\xBF\xBC or \xEF\xBF\xBC buy");
  ASSERT_EQ(text.sprites.size(), 2u);
  EXPECT_EQ(text.sprites[0], "void_shards");
  EXPECT_EQ(text.sprites[1], "coins");
  ASSERT_EQ(text.links.size(), 1u);
  EXPECT_EQ(text.links[0], "shop");
  EXPECT_EQ(RunText(text, text.runs.size() - 1), "buy");
  EXPECT_EQ(text.runs.back().style.link, 0);
  // Run 0 is "Pay 5" and run 1 the first sprite; the 0 is its index in text.sprites.
  EXPECT_EQ(text.runs[1].style.sprite, 0);
}

TEST(RichText, WhatIsNotATagStaysText) {
  struct Case {
    const char* markup;
    const char* plain;
  };
  // Unknown tags, and known ones with an unusable value, stay as written. A closing tag with
  // nothing open is dropped, and a tag left open simply lasts to the end.
  for (const Case& c : {Case{"a < b > c", "a < b > c"}, Case{"<unknown>x</unknown>", "<unknown>x</unknown>"},
                        Case{"<color=nonsense>x", "<color=nonsense>x"}, Case{"x</color>", "x"},
                        Case{"<color=red>open", "open"}, Case{"line<br>next", "line\nnext"}, Case{"<", "<"},
                        Case{"<sprite=>", "<sprite=>"}}) {
    EXPECT_EQ(RichText::Parse(c.markup).plain, c.plain) << c.markup;
  }
}

}  // namespace
}  // namespace orvik::platform

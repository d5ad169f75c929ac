#include "platform/text/glyph_cache.h"

#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {
namespace {

class GlyphCacheTest : public ::testing::Test {
 protected:
  FontLibrary library;
  FontSet fonts = FontSet::Default(library).Value();
  TextShaper shaper{fonts};
  GlyphCache cache{256};

  uint32_t GlyphOf(std::string_view text) { return shaper.Layout(text, {}, {0, 0}).Glyphs().front().glyph; }
};

TEST_F(GlyphCacheTest, DrawsEachGlyphOnceAndOutlinesLarger) {
  uint32_t a = GlyphOf("A");
  const CachedGlyph& plain = cache.Get(*fonts.Primary(), a, 24, 0);
  ASSERT_NE(plain.texture, nullptr);
  EXPECT_EQ(&cache.Get(*fonts.Primary(), a, 24, 0), &plain);
  const CachedGlyph& outlined = cache.Get(*fonts.Primary(), a, 24, 2);
  EXPECT_NEAR(outlined.size.x, plain.size.x + 4, 1.5f);
  EXPECT_NEAR(outlined.offset.x, plain.offset.x - 2, 1.0f);
  EXPECT_EQ(cache.GlyphCount(), 2u);
  // A space draws nothing and needs no texture.
  EXPECT_EQ(cache.Get(*fonts.Primary(), GlyphOf(" "), 24, 0).texture, nullptr);
}

TEST_F(GlyphCacheTest, HugeAndTinySizesAreSafe) {
  uint32_t w = GlyphOf("W");
  const CachedGlyph& huge = cache.Get(*fonts.Primary(), w, 20000, 50);
  ASSERT_NE(huge.texture, nullptr);
  EXPECT_LE(huge.texture->Width(), 1024);  // drawn small, stretched to size
  EXPECT_GT(huge.size.x, 10000);
  EXPECT_EQ(cache.Get(*fonts.Primary(), w, 0.1f, 0).texture, nullptr);
}

TEST_F(GlyphCacheTest, FullPagesOpenNewOnes) {
  for (int size = 40; size < 120; ++size)
    cache.Get(*fonts.Primary(), GlyphOf("M"), static_cast<float>(size), 0);
  EXPECT_GT(cache.PageCount(), 1);
  cache.Clear();
  EXPECT_EQ(cache.GlyphCount(), 0u);
}

}  // namespace
}  // namespace orvik::platform

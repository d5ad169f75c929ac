#include "platform/text/glyph_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_mesh.h"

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

// Two pages of 128 pixels hold a few dozen glyphs of text size: enough to fill them on purpose.
class FullAtlasTest : public GlyphCacheTest {
 protected:
  GlyphCache small{128, 2};

  // Glyphs of one letter at sizes a quarter pixel apart: each takes a place of its own.
  void Fill(GlyphCache& cache, int count) {
    for (int i = 0; i < count; ++i) cache.Get(*fonts.Primary(), GlyphOf("W"), 28 + i / 4.0f, 0);
  }
  // Fills `small` up to three glyphs short of starting over.
  void FillAllButALittle() {
    GlyphCache probe{128, 2};
    int count = 0;
    while (probe.Generation() == 0) {
      probe.Get(*fonts.Primary(), GlyphOf("W"), 28 + count / 4.0f, 0);
      ++count;
    }
    Fill(small, count - 3);
  }
};

TEST_F(FullAtlasTest, AFullAtlasStartsOverAndKeptGlyphsStay) {
  const CachedGlyph kept = small.Keep(*fonts.Primary(), GlyphOf("K"), 40);
  ASSERT_NE(kept.texture, nullptr);
  for (int size = 20; small.Generation() == 0 && size < 400; ++size)
    small.Get(*fonts.Primary(), GlyphOf("M"), static_cast<float>(size), 0);
  EXPECT_EQ(small.Generation(), 1u) << "the pages filled, and the atlas started over";
  EXPECT_LE(small.PageCount(), 2);
  EXPECT_EQ(small.GlyphCount(), 1u) << "only the glyph that did not fit, drawn anew";
  // The kept glyph's pixels are where its sprite looks for them.
  const Image& pixels = *kept.texture->Pixels();
  int x = static_cast<int>(kept.uv.x * static_cast<float>(pixels.Width()) + kept.size.x / 2);
  int y = static_cast<int>((kept.uv.y + kept.uv.height / 2) * static_cast<float>(pixels.Height()));
  int ink = 0;
  for (int dx = -3; dx <= 3; ++dx) ink += pixels.At(x + dx, y).a;
  EXPECT_GT(ink, 0);
}

TEST_F(FullAtlasTest, ATextDrawnWhileTheAtlasStartsOverPointsOnlyAtLiveGlyphs) {
  FillAllButALittle();
  ASSERT_EQ(small.Generation(), 0u);
  TextStyle style;
  style.size = 44;  // taller than the filling glyphs: none fits in the gaps they leave
  TextLayout layout = shaper.Layout("DEPUTIES CLAN", style, {0, 0});
  TextMesh mesh;
  BuildTextMesh(layout, style, small, {}, {}, mesh);
  ASSERT_EQ(small.Generation(), 1u) << "the text did not fill the atlas: the fixture is too loose";
  // Every quad's place is one that the cache gives for a glyph of the text now.
  std::vector<float> live;
  for (const PlacedGlyph& g : layout.Glyphs()) {
    const CachedGlyph& cached = small.Get(*g.font, g.glyph, g.size, 0);
    if (cached.texture) live.push_back(cached.uv.x);
  }
  ASSERT_EQ(small.Generation(), 1u);
  std::size_t quads = 0;
  for (const TextMesh::Part& part : mesh.parts) {
    for (std::size_t i = 0; i < part.mesh.vertices.size(); i += 4, ++quads) {
      float u = part.mesh.vertices[i].uv.x;
      EXPECT_TRUE(std::ranges::any_of(live, [u](float x) { return std::abs(x - u) < 1e-6f; }))
          << "quad " << quads << " points at a wiped place";
    }
  }
  EXPECT_EQ(quads, live.size());
}

}  // namespace
}  // namespace orvik::platform

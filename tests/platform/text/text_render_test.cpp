#include <gtest/gtest.h>

#include "platform/image/sprite_atlas.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/projection.h"
#include "platform/render/render_check.h"
#include "platform/render/texture.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_mesh.h"

namespace orvik::platform {
namespace {

using testing::CountInk;
using testing::GlTest;
using testing::SaveForViewing;

class TextRenderTest : public GlTest {
 protected:
  FontLibrary library;
  FontSet fonts = FontSet::Default(library).Value();
  TextShaper shaper{fonts};
  GlyphCache glyphs;
  SpriteAtlas atlas{"icons", 64};

  Image Render(const std::vector<std::pair<std::string, TextStyle>>& labels, int width, int height) {
    return Render(labels, width, height, glyphs);
  }
  Image Render(const std::vector<std::pair<std::string, TextStyle>>& labels, int width, int height,
               GlyphCache& cache) {
    auto target = RenderTarget::Create(width, height);
    renderer->Clear(ColorFromBytes(40, 32, 48), target.get());
    DrawList list;
    float y = static_cast<float>(height) - 4;
    for (const auto& [text, style] : labels) {
      TextLayout layout = shaper.Layout(text, style, {static_cast<float>(width) - 8, 0});
      TextMesh mesh;
      TextMeshOptions options;
      options.origin = {4, y};
      BuildTextMesh(layout, style, cache, shaper.Sprites(), options, mesh);
      mesh.AddTo(list);
      y -= layout.Size().y + 4;
    }
    renderer->Draw(list,
                   projection::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height)),
                   target.get());
    return renderer->ReadPixels(target.get());
  }
};

TEST_F(TextRenderTest, DrawsScriptsAndEmojiWithOutline) {
  Image coin(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if ((x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 56) coin.Set(x, y, {240, 190, 60, 255});
    }
  }
  atlas.Add("coins", coin);
  atlas.Build();
  shaper.SetSpriteLookup([this](std::string_view name) { return atlas.Find(name); });
  TextStyle plain;
  plain.size = 22;
  TextStyle outlined = plain;
  outlined.size = 30;
  outlined.outlineWidth = 2;
  outlined.color = ColorFromBytes(255, 214, 92);
  TextStyle small = plain;
  small.size = 13;
  Image image = Render(
      {{"Hello, Мир! Ελλάδα 你好世界 😀🗡️", plain},
       {"<color=#ff6060>Gold</color> <u>under</u> <s>strike</s> <b>bold</b> <i>italic</i> 12,345", plain},
       {"Level 42 · 1.5K", outlined},
       {"Small text at thirteen pixels stays readable.", small},
       {"Arabic مرحبا بالعالم and Hebrew שלום עולם mixed.", plain},
       {"Costs 250<sprite=coins> · <link=\"shop\"><u>open the shop</u></link>", plain}},
      420, 230);
  SaveForViewing(image, "text_scripts");
  EXPECT_GT(CountInk(image, {0, 0, 420, 40}, {40, 32, 48}), 300);
}

// An outlined label whose letters meet their glyphs in another order, on pages that filled up in
// between, draws as it does when it is the first text of a fresh cache: the outlines stay under the
// letters wherever each glyph and its outline were placed.
TEST_F(TextRenderTest, OutlinedTextDrawsAlikeWhateverPagesItsGlyphsLieOn) {
  TextStyle outlined;
  outlined.size = 30;
  outlined.outlineWidth = 2;
  outlined.color = ColorFromBytes(255, 214, 92);
  outlined.outlineColor = ColorFromBytes(20, 10, 0);
  const std::string text = "Rewards 1,234K";
  Image fresh = Render({{text, outlined}}, 260, 48);

  // Small pages: the letters and one outline are met first, then the page is filled, so that the
  // other outlines start a page after the one that holds the letters.
  GlyphCache small(160);
  TextStyle plain = outlined;
  plain.outlineWidth = 0;
  Render({{text, plain}, {"R", outlined}}, 260, 96, small);
  TextStyle filler = plain;
  for (int step = 0; small.PageCount() < 2 && step < 400; ++step) {
    filler.size = 20 + static_cast<float>(step % 40) / 4;
    Render({{"M", filler}}, 40, 40, small);
  }
  ASSERT_EQ(small.PageCount(), 2);
  Image later = Render({{text, outlined}}, 260, 48, small);
  SaveForViewing(fresh, "outlined_first_time");
  SaveForViewing(later, "outlined_after_pages_filled");

  int differing = 0;
  for (int y = 0; y < fresh.Height(); ++y) {
    for (int x = 0; x < fresh.Width(); ++x) {
      Rgba8 a = fresh.At(x, y), b = later.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(CountInk(fresh, {0, 0, 260, 48}, {40, 32, 48}), 300);
}

// A text that fades, as a floating number does, fades with its outline: a quarter-visible number
// darkens what lies under it only a little, and an invisible one draws nothing at all, where an outline
// kept whole left a dark heap of old numbers under the new ones.
TEST_F(TextRenderTest, AFadingTextFadesItsOutlineWithIt) {
  TextStyle outlined;
  outlined.size = 30;
  outlined.outlineWidth = 3;
  outlined.outlineColor = ColorFromBytes(20, 10, 0);
  const Rgba8 field{40, 32, 48, 255};
  auto darkened = [&](const Image& image) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        Rgba8 p = image.At(x, y);
        if ((field.r + field.g + field.b) - (p.r + p.g + p.b) > 45) ++count;
      }
    }
    return count;
  };
  outlined.color = ColorFromBytes(255, 214, 92);
  Image whole = Render({{"2,002", outlined}}, 200, 48);
  EXPECT_GT(darkened(whole), 50);  // the outline is there when the text is
  outlined.color.a = 0.25F;
  Image quarter = Render({{"2,002", outlined}}, 200, 48);
  outlined.color.a = 0;
  Image gone = Render({{"2,002", outlined}}, 200, 48);
  SaveForViewing(quarter, "outlined_quarter_faded");
  EXPECT_EQ(darkened(quarter), 0);
  EXPECT_EQ(CountInk(gone, {0, 0, 200, 48}, {40, 32, 48}), 0);
}

}  // namespace
}  // namespace orvik::platform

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
    auto target = RenderTarget::Create(width, height);
    renderer->Clear(ColorFromBytes(40, 32, 48), target.get());
    DrawList list;
    float y = static_cast<float>(height) - 4;
    for (const auto& [text, style] : labels) {
      TextLayout layout = shaper.Layout(text, style, {static_cast<float>(width) - 8, 0});
      TextMesh mesh;
      TextMeshOptions options;
      options.origin = {4, y};
      BuildTextMesh(layout, style, glyphs, shaper.Sprites(), options, mesh);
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

}  // namespace
}  // namespace orvik::platform

/*
 * Draws one picture with the real renderer and checks it by a few pixels read back. Sprites come
 * from an atlas and from a glyph, become meshes in a single draw list, and are drawn together into
 * an off-screen target. The sampled points follow from the rectangles passed to add, so moving an
 * image means moving its checks too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/image/image_mesh.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/material.h"
#include "platform/render/projection.h"
#include "platform/render/render_check.h"
#include "platform/render/texture.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/glyph_sprite.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {
namespace {

using testing::CountInk;
using testing::GlTest;
using testing::SaveForViewing;

// A 32-pixel rounded panel with a gold rim, drawn in code.
Image Panel() {
  Image image(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Distance from the pixel's centre to the inner square from 8 to 24, zero inside it, which
      // rounds the corners with a radius of 8. Pixel (0, 0) is 7.5 away on both axes, about 10.6
      // in all, and stays transparent; pixel (0, 16) is 7.5 away and gets a gold of half alpha.
      float dx = std::max({0.0f, 8.0f - x - 0.5f, x + 0.5f - 24.0f}),
            dy = std::max({0.0f, 8.0f - y - 0.5f, y + 0.5f - 24.0f});
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > 8) continue;
      float alpha = std::clamp(8 - d, 0.0f, 1.0f);
      Rgba8 c = d > 5 ? Rgba8{214, 170, 80, 255} : Rgba8{58, 40, 70, 255};
      c.a = static_cast<uint8_t>(alpha * 255);
      image.Set(x, y, c);
    }
  }
  return image;
}

TEST_F(GlTest, DrawsSlicedFilledAndAffectedImages) {
  SpriteAtlas atlas("test", 256);
  // Borders of 10 hold the whole 8-pixel corner, so slicing stretches neither the curve nor the
  // rim.
  atlas.Add("panel", Panel(), {10, 10, 10, 10});
  atlas.Add("stripes", [] {
    Image stripes(8, 8, {90, 160, 220, 255});
    // A dark first column makes the start of each tile visible.
    for (int y = 0; y < 8; ++y) stripes.Set(0, y, {20, 40, 90, 255});
    return stripes;
  }());
  atlas.Build();
  const Sprite* panel = atlas.Find("panel");
  const Sprite* stripes = atlas.Find("stripes");

  FontLibrary library;
  TextShaper shaper(FontSet::Default(library).Value());
  GlyphCache glyphs;
  std::optional<Sprite> sword = GlyphSprite(shaper, glyphs, "🗡️", 48);
  ASSERT_TRUE(sword);

  auto target = RenderTarget::Create(320, 160);
  renderer->Clear(ColorFromBytes(24, 20, 30), target.get());
  DrawList list;
  auto add = [&](const Sprite* sprite, Rect rect, ImageMeshOptions options,
                 BlendMode blend = BlendMode::Alpha) {
    Mesh mesh;
    BuildImageMesh(sprite, rect, options, mesh);
    // Without a sprite the texture is null, and the mesh is drawn in its plain colour.
    list.AddMesh(sprite ? sprite->texture : nullptr, blend, mesh);
  };
  ImageMeshOptions sliced;
  sliced.type = ImageType::Sliced;
  add(panel, {8, 80, 140, 72}, sliced);
  add(panel, {156, 120, 40, 32}, sliced);
  ImageMeshOptions tiled;
  tiled.type = ImageType::Tiled;
  add(stripes, {204, 120, 108, 32}, tiled);
  ImageMeshOptions radial;
  radial.type = ImageType::Filled;
  radial.fillAmount = 0.7f;
  radial.color = ColorFromBytes(120, 220, 120);
  add(nullptr, {156, 80, 32, 32}, radial);
  ImageMeshOptions bar;
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.4f;
  bar.color = ColorFromBytes(220, 60, 60);
  add(nullptr, {196, 88, 116, 16}, bar);
  Material grey("UI/Desaturate");
  grey.Set(Material::IntensityId(), 1.0f);
  ImageMeshOptions greyed = sliced;
  // The effect travels with the mesh options instead of needing a draw of its own, which matters
  // for the draw call limit at the end.
  greyed.effect = grey.EffectAt(0);
  add(panel, {8, 8, 64, 64}, greyed);
  Material blurred;
  blurred.Set(Material::BlurId(), 3.0f);
  ImageMeshOptions soft = sliced;
  soft.effect = blurred.EffectAt(0);
  add(panel, {80, 8, 64, 64}, soft);
  add(&*sword, {152, 16, 48, 48}, {});
  ImageMeshOptions glow;
  glow.color = ColorFromBytes(255, 200, 80, 160);
  add(&*sword, {208, 16, 48, 48}, glow, Material("UI/Add").Blend());
  renderer->Draw(list, projection::Orthographic(0, 320, 0, 160), target.get());
  Image image = renderer->ReadPixels(target.get());
  SaveForViewing(image, "images");

  // Rows are top first: y = 160 - 1 - up.
  auto at = [&](int x, int up) { return image.At(x, 159 - up); };
  EXPECT_EQ(at(78, 116), (Rgba8{58, 40, 70, 255}));  // the stretched panel's middle
  EXPECT_GT(at(9, 116).r, 150);                      // its gold left rim, kept thin
  // The panel's middle has red 58, green 40 and blue 70, so nearly equal channels can only come
  // from the desaturation.
  Rgba8 greyPixel = at(40, 40);
  EXPECT_NEAR(greyPixel.r, greyPixel.g, 2);
  EXPECT_NEAR(greyPixel.g, greyPixel.b, 2);
  // The bar starts at 196 and is 116 wide; 0.4 of that ends near 242, between the two sampled
  // points.
  EXPECT_EQ(at(200, 96), (Rgba8{220, 60, 60, 255}));  // inside the bar's filled part
  EXPECT_EQ(at(300, 96), (Rgba8{24, 20, 30, 255}));   // past it
  // The rectangle counts from the top: the sword's lower edge at 16 and height of 48 put its top
  // at 160 - 64 = 96.
  EXPECT_GT(CountInk(image, {152, 96, 48, 48}, {24, 20, 30}), 400);
  // Nine images have to share at most three draw calls, so batching is part of what is tested.
  EXPECT_LE(renderer->Stats().drawCalls, 3);
}

}  // namespace
}  // namespace orvik::platform

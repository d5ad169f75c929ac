#include "platform/render/renderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/image/sprite_atlas.h"
#include "platform/render/depth_sort.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/material.h"
#include "platform/render/projection.h"
#include "platform/render/texture.h"

namespace orvik::platform {
namespace {

using testing::GlTest;

// A projection with one unit a pixel and (0, 0) at the bottom left.
glm::mat4 PixelMatrix(int width, int height) {
  return projection::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height));
}

// Pixels are read top row first; y counts from the top.
Rgba8 PixelAt(const Image& image, int x, int yFromBottom) {
  return image.At(x, image.Height() - 1 - yFromBottom);
}

void ExpectNear(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_F(GlTest, DrawsTintedQuadsInSubmissionOrder) {
  renderer->Clear(colors::Black);
  DrawList list;
  list.AddRect(nullptr, BlendMode::Alpha, {0, 0, 32, 64}, {0, 0, 1, 1}, {255, 0, 0, 255});
  list.AddRect(nullptr, BlendMode::Alpha, {16, 0, 32, 32}, {0, 0, 1, 1}, {0, 0, 255, 128});
  renderer->Draw(list, PixelMatrix(kWidth, kHeight));
  Image pixels = renderer->ReadPixels();
  ExpectNear(PixelAt(pixels, 4, 60), {255, 0, 0, 255});
  // Half-transparent blue over red, and over black.
  ExpectNear(PixelAt(pixels, 20, 4), {127, 0, 128, 255});
  ExpectNear(PixelAt(pixels, 40, 4), {0, 0, 128, 255});
  ExpectNear(PixelAt(pixels, 60, 60), {0, 0, 0, 255});
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
}

TEST_F(GlTest, SamplesEachTextureOfABatchAndAppliesEffects) {
  auto green = Texture::FromImage(Image(2, 2, {0, 255, 0, 255}));
  auto orange = Texture::FromImage(Image(2, 2, {255, 128, 0, 255}));
  renderer->Clear(colors::Black);
  DrawList list;
  list.AddRect(green.get(), BlendMode::Alpha, {0, 0, 16, 16}, {0, 0, 1, 1}, {});
  list.AddRect(orange.get(), BlendMode::Alpha, {16, 0, 16, 16}, {0, 0, 1, 1}, {});
  Material grey("UI/Desaturate");
  grey.Set(Material::IntensityId(), 1.0f);
  list.AddRect(orange.get(), grey.Blend(), {32, 0, 16, 16}, {0, 0, 1, 1}, {}, grey.EffectAt(0));
  // A white texture tinted orange greys the same way: the effect follows the tint.
  list.AddRect(nullptr, grey.Blend(), {48, 0, 16, 16}, {0, 0, 1, 1}, {255, 128, 0, 255}, grey.EffectAt(0));
  Material add("UI/Add");
  list.AddRect(green.get(), add.Blend(), {16, 0, 16, 16}, {0, 0, 1, 1}, {});
  renderer->Draw(list, PixelMatrix(kWidth, kHeight));
  Image pixels = renderer->ReadPixels();
  ExpectNear(PixelAt(pixels, 8, 8), {0, 255, 0, 255});
  ExpectNear(PixelAt(pixels, 20, 8), {255, 255, 0, 255});  // orange plus green, added
  ExpectNear(PixelAt(pixels, 40, 8), {151, 151, 151, 255});
  ExpectNear(PixelAt(pixels, 56, 8), {151, 151, 151, 255});
  EXPECT_EQ(renderer->Stats().drawCalls, 2);
}

TEST_F(GlTest, ClipsToScissorAndRendersIntoTextures) {
  auto target = RenderTarget::Create(32, 32);
  renderer->Clear(colors::Clear, target.get());
  DrawList list;
  list.PushClip({8, 8, 8, 8});
  list.AddRect(nullptr, BlendMode::Alpha, {0, 0, 32, 32}, {0, 0, 1, 1}, {255, 255, 255, 255});
  list.PopClip();
  renderer->Draw(list, PixelMatrix(32, 32), target.get());
  Image inside = renderer->ReadPixels(target.get());
  ExpectNear(PixelAt(inside, 10, 10), {255, 255, 255, 255});
  ExpectNear(PixelAt(inside, 4, 4), {0, 0, 0, 0});
  ExpectNear(PixelAt(inside, 17, 10), {0, 0, 0, 0});

  // The target's texture drawn on screen, scaled up twice.
  renderer->Clear(colors::Black);
  DrawList screen;
  screen.AddRect(&target->Color(), BlendMode::Alpha, {0, 0, 64, 64}, {0, 0, 1, 1}, {});
  renderer->Draw(screen, PixelMatrix(kWidth, kHeight));
  Image shown = renderer->ReadPixels();
  ExpectNear(PixelAt(shown, 24, 24), {255, 255, 255, 255});
  ExpectNear(PixelAt(shown, 40, 24), {0, 0, 0, 255});
}

TEST(Renderer, WithoutGlCountsDrawCallsAndReadsNothing) {
  auto opened = Window::Open({.graphics = false});
  ASSERT_TRUE(opened);
  auto window = std::move(*opened);
  EXPECT_FALSE(window->HasGl());
  EXPECT_EQ(window->NativeHandle(), nullptr);
  EXPECT_EQ(window->DrawableWidth(), 1280);
  window->Present();
  Renderer renderer(false);
  EXPECT_FALSE(renderer.HasGl());
  renderer.Clear(colors::Black);
  DrawList list;
  list.AddRect(nullptr, BlendMode::Alpha, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
  list.AddRect(nullptr, BlendMode::Additive, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
  renderer.Draw(list, glm::mat4(1));
  EXPECT_EQ(renderer.Stats().drawCalls, 2);
  EXPECT_TRUE(renderer.ReadPixels().Empty());
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST_F(GlTest, WorldSpritesInPerspectiveSortedFarToNear) {
  struct WorldSprite {
    float z;
    float halfSize;
    Rgba8 color;
  };
  // Submitted near first; sorting puts the far red one underneath.
  std::vector<WorldSprite> sprites{{2, 0.5f, {0, 0, 255, 255}}, {6, 3, {255, 0, 0, 255}}};
  glm::vec3 camera{0, 0, -3};
  std::vector<DepthItem> order;
  for (uint32_t i = 0; i < sprites.size(); ++i) order.push_back({sprites[i].z - camera.z, 0, i});
  SortBackToFront(order);
  DrawList list;
  for (const DepthItem& item : order) {
    const WorldSprite& s = sprites[item.item];
    list.AddRect(nullptr, BlendMode::Alpha, {-s.halfSize, -s.halfSize, 2 * s.halfSize, 2 * s.halfSize},
                 {0, 0, 1, 1}, s.color, {}, s.z);
  }
  glm::mat4 viewProjection =
      projection::Perspective(60, 1, 0.1f, 100) * projection::LookAt(camera, {0, 0, 0});
  renderer->Clear(colors::Black);
  renderer->Draw(list, viewProjection);
  Image pixels = renderer->ReadPixels();
  ExpectNear(PixelAt(pixels, 32, 32), {0, 0, 255, 255});
  ExpectNear(PixelAt(pixels, 16, 16), {255, 0, 0, 255});
  ExpectNear(PixelAt(pixels, 0, 0), {0, 0, 0, 255});
  // The blue sprite, one unit wide at five units away, covers about a fifth of the 60-degree view.
  glm::vec3 edge = projection::WorldToScreen(viewProjection, {0, 0, kWidth, kHeight}, {0.5f, 0, 2});
  ExpectNear(PixelAt(pixels, static_cast<int>(edge.x) - 2, 32), {0, 0, 255, 255});
  ExpectNear(PixelAt(pixels, static_cast<int>(edge.x) + 2, 32), {255, 0, 0, 255});
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST_F(GlTest, RenderTargetsCompositeWithoutDarkenedEdges) {
  // Half-transparent white drawn into a clear target, then that target drawn over black.
  auto target = RenderTarget::Create(8, 8);
  renderer->Clear(colors::Clear, target.get());
  DrawList inner;
  inner.AddRect(nullptr, BlendMode::Alpha, {0, 0, 8, 8}, {0, 0, 1, 1}, {255, 255, 255, 128});
  renderer->Draw(inner, PixelMatrix(8, 8), target.get());
  renderer->Clear(colors::Black);
  DrawList outer;
  outer.AddRect(&target->Color(), BlendMode::Premultiplied, {0, 0, 8, 8}, {0, 0, 1, 1}, {});
  renderer->Draw(outer, PixelMatrix(kWidth, kHeight));
  ExpectNear(PixelAt(renderer->ReadPixels(), 4, 4), {128, 128, 128, 255});
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST_F(GlTest, TexturesMadeWithoutGlAreUploadedWhenFirstDrawn) {
  SetGlAvailable(false);
  auto early = Texture::FromImage(Image(2, 2, {0, 200, 100, 255}));
  SetGlAvailable(true);
  EXPECT_EQ(early->Handle(), 0u);
  renderer->Clear(colors::Black);
  DrawList list;
  list.AddRect(early.get(), BlendMode::Alpha, {0, 0, 8, 8}, {0, 0, 1, 1}, {});
  renderer->Draw(list, PixelMatrix(kWidth, kHeight));
  EXPECT_NE(early->Handle(), 0u);
  ExpectNear(PixelAt(renderer->ReadPixels(), 4, 4), {0, 200, 100, 255});
}

TEST_F(GlTest, AnOnDemandTextureIsPaintedWhenDrawnAndLetGoForANewerOneOverTheBudget) {
  const std::size_t budget = TextureResidency::Budget();
  const std::size_t before = TextureResidency::ResidentBytes();
  int paintedRed = 0, paintedBlue = 0;
  auto red = Texture::OnDemand(4, 4, {}, [&] {
    ++paintedRed;
    return Image(4, 4, {255, 0, 0, 255});
  });
  auto blue = Texture::OnDemand(4, 4, {}, [&] {
    ++paintedBlue;
    return Image(4, 4, {0, 0, 255, 255});
  });
  EXPECT_EQ(red->Bytes(), 64u);
  EXPECT_FALSE(red->Resident());
  auto draw = [&](Texture& texture) {
    renderer->Clear(colors::Black);
    DrawList list;
    list.AddRect(&texture, BlendMode::Alpha, {0, 0, 8, 8}, {0, 0, 1, 1}, {});
    renderer->Draw(list, PixelMatrix(kWidth, kHeight));
    return PixelAt(renderer->ReadPixels(), 4, 4);
  };
  // Room for one of the two: both drawn in one frame stay, over the budget.
  TextureResidency::SetBudget(before + 64);
  TextureResidency::NextFrame();
  ExpectNear(draw(*red), {255, 0, 0, 255});
  ExpectNear(draw(*blue), {0, 0, 255, 255});
  EXPECT_TRUE(red->Resident());
  EXPECT_TRUE(blue->Resident());
  EXPECT_EQ(TextureResidency::ResidentBytes(), before + 128);

  // Drawn lately, neither is let go when one is painted again.
  TextureResidency::NextFrame();
  blue->LetGo();
  EXPECT_FALSE(blue->Resident());
  ExpectNear(draw(*blue), {0, 0, 255, 255});
  EXPECT_EQ(paintedBlue, 2);
  EXPECT_TRUE(red->Resident());

  // Once one has stood undrawn long enough, painting another lets go of the one drawn longest ago.
  auto pass = [](std::uint64_t frames) {
    for (std::uint64_t frame = 0; frame < frames; ++frame) TextureResidency::NextFrame();
  };
  pass(TextureResidency::kFramesKept);
  blue->LetGo();
  draw(*blue);
  EXPECT_EQ(paintedBlue, 3);
  EXPECT_FALSE(red->Resident()) << "the red one was drawn longest ago";
  EXPECT_EQ(TextureResidency::ResidentBytes(), before + 64);

  // Drawn again, it is painted again and shows what it showed.
  pass(TextureResidency::kFramesKept);
  ExpectNear(draw(*red), {255, 0, 0, 255});
  EXPECT_EQ(paintedRed, 2);
  EXPECT_FALSE(blue->Resident());
  red.reset();
  blue.reset();
  EXPECT_EQ(TextureResidency::ResidentBytes(), before) << "a texture gone takes its bytes with it";
  TextureResidency::SetBudget(budget);
}

TEST_F(GlTest, RenderTargetsHaveTheDepthBufferAskedFor) {
  struct Case {
    int asked, bits, glDepth, glStencil;
  };
  const Case cases[] = {{0, 0, 0, 0}, {16, 16, 16, 0}, {24, 24, 24, 8}, {32, 32, 32, 8}, {20, 24, 24, 8}};
  for (const Case& c : cases) {
    auto target = RenderTarget::Create(8, 8, c.asked);
    EXPECT_EQ(target->DepthBits(), c.bits) << c.asked;
    glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE))
        << c.asked;
    GLint depth = 0, stencil = 0;
    if (c.bits > 0) {
      glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                            GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    }
    if (c.glStencil > 0) {
      glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                            GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(depth, c.glDepth) << c.asked;
    EXPECT_EQ(stencil, c.glStencil) << c.asked;
    // A target without a depth buffer still takes a clear and a draw.
    renderer->Clear(colors::Clear, target.get());
    DrawList list;
    list.AddRect(nullptr, BlendMode::Alpha, {0, 0, 8, 8}, {0, 0, 1, 1}, {255, 255, 255, 255});
    renderer->Draw(list, PixelMatrix(8, 8), target.get());
    ExpectNear(PixelAt(renderer->ReadPixels(target.get()), 4, 4), {255, 255, 255, 255});
  }
}

// A texture drawn at an eighth of its size reads its smaller levels: each pixel is the mean of the
// columns it covers, one white in eight, where the picture alone was read between two black columns
// and the white ones went missing.
TEST_F(GlTest, ATextureDrawnSmallerIsTheMeanOfWhatEachPixelCovers) {
  Image stripes(64, 64, {0, 0, 0, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; x += 8) stripes.Set(x, y, {255, 255, 255, 255});
  Texture::Options options;
  options.mipLevels = Texture::kAllMipLevels;
  auto texture = Texture::FromImage(stripes, options);
  renderer->Clear(colors::Black);
  DrawList list;
  list.AddRect(texture.get(), BlendMode::Alpha, {0, 0, 8, 8}, {0, 0, 1, 1}, {});
  renderer->Draw(list, PixelMatrix(kWidth, kHeight));
  const Image drawn = renderer->ReadPixels();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ExpectNear(PixelAt(drawn, x, y), {32, 32, 32, 255}, 6);
}

// A sprite drawn a sixth of its size on an atlas page keeps its neighbour out: the levels its page keeps
// are those its padding keeps clean, however the sprites fall on the page's grid of texels.
TEST_F(GlTest, ASpriteDrawnSmallerOnItsAtlasKeepsItsNeighbourOut) {
  struct Case {
    int padding, levels;
  };
  for (const Case& c : {Case{2, 0}, Case{4, 1}, Case{8, 2}, Case{16, 3}}) {
    EXPECT_EQ(SpriteAtlas::MipLevelsFor(c.padding), c.levels) << "a padding of " << c.padding;
    SpriteAtlas atlas("pair", 256, c.padding);
    atlas.Add("white", Image(30, 30, {255, 255, 255, 255}));
    atlas.Add("red", Image(30, 30, {255, 0, 0, 255}));
    atlas.Build();
    const Sprite* white = atlas.Find("white");
    ASSERT_NE(white, nullptr);
    renderer->Clear(colors::Black);
    DrawList list;
    list.AddRect(white->texture, BlendMode::Alpha, {0, 0, 5, 5}, white->uv, {});
    renderer->Draw(list, PixelMatrix(kWidth, kHeight));
    const Image drawn = renderer->ReadPixels();
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) ExpectNear(PixelAt(drawn, x, y), {255, 255, 255, 255}, 3);
  }
}

}  // namespace
}  // namespace orvik::platform

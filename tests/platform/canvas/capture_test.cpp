#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/projection.h"
#include "platform/render/texture.h"

namespace orvik::platform::testing {
namespace {

class CanvasCaptureTest : public CanvasTest {
 protected:
  void SetUp() override {
    SharedWindow();
    renderer = std::make_unique<Renderer>();
  }
  std::unique_ptr<Renderer> renderer;
};

TEST_F(CanvasCaptureTest, TheHeadlessHostSavesWhatTheCanvasDrawsWithMasksAndAlpha) {
  host.SetScreenSize({64, 32});
  Node& panel = Box(canvas->OwnerNode(), "panel", {32, 16});
  panel.AddComponent<Graphic>().SetColor({1, 0, 0, 1});
  panel.AddComponent<RectMask>();
  Node& wide = Box(panel, "wide", {64, 4});
  wide.AddComponent<Graphic>().SetColor({0, 1, 0, 1});
  Node& faded = Box(canvas->OwnerNode(), "faded", {8, 8});
  RectTransform::Of(faded).SetAnchors({0, 0}, {0, 0});
  RectTransform::Of(faded).SetAnchoredPosition({4, 4});
  faded.AddComponent<Graphic>();
  faded.AddComponent<CanvasGroup>().SetAlpha(0.5F);
  host.RunFrames(1);
  auto image = host.Canvases().Capture(*renderer, {64, 32}, colors::Black);
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  const Image& pixels = image.Value();  // top row first
  EXPECT_EQ(pixels.At(20, 10), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(pixels.At(32, 16), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(pixels.At(4, 16), (Rgba8{0, 0, 0, 255}));  // the green bar is clipped at the panel's edge
  EXPECT_NEAR(pixels.At(4, 27).r, 128, 2);
  host.SetFrameCapture(
      [this](glm::ivec2 size) { return host.Canvases().Capture(*renderer, size, colors::Black); });
  std::filesystem::path file = std::filesystem::temp_directory_path() / "orvik_canvas_capture.png";
  EXPECT_TRUE(host.SavePng(file).Ok());
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
}

TEST_F(CanvasCaptureTest, ARawImageShowsItsPictureUprightAndItsUvRect) {
  host.SetScreenSize({32, 32});
  Image picture(2, 2);
  picture.Set(0, 0, {255, 0, 0, 255});  // top left
  picture.Set(1, 0, {0, 255, 0, 255});
  picture.Set(0, 1, {0, 0, 255, 255});
  picture.Set(1, 1, {255, 255, 255, 255});
  auto texture = Texture::FromImage(picture, {TextureFilter::Nearest, TextureWrap::Clamp, false});
  Node& node = Box(canvas->OwnerNode(), "picture", {32, 32});
  auto& raw = node.AddComponent<RawImage>();
  raw.SetTexture(texture.get());
  host.RunFrames(1);
  auto whole = host.Canvases().Capture(*renderer, {32, 32}, colors::Black);
  ASSERT_TRUE(whole.Ok()) << whole.ErrorText();
  EXPECT_EQ(whole.Value().At(4, 4), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(whole.Value().At(28, 4), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(whole.Value().At(4, 28), (Rgba8{0, 0, 255, 255}));
  // The picture's right half, measured from its bottom left.
  raw.SetUvRect({0.5F, 0, 0.5F, 1});
  host.RunFrames(1);
  auto half = host.Canvases().Capture(*renderer, {32, 32}, colors::Black);
  EXPECT_EQ(half.Value().At(4, 4), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(half.Value().At(4, 28), (Rgba8{255, 255, 255, 255}));
}

TEST_F(CanvasCaptureTest, DrawingLeavingAGraphicOutShowsWhatItCoveredWithinAPartOfTheScreen) {
  host.SetScreenSize({64, 32});
  Node& under = Box(canvas->OwnerNode(), "under", {32, 16});
  under.AddComponent<Graphic>().SetColor({1, 0, 0, 1});
  Node& over = Box(canvas->OwnerNode(), "over", {16, 8});
  Graphic& top = over.AddComponent<Graphic>();
  top.SetColor({0, 0, 1, 1});
  host.RunFrames(1);
  // The screen's pixels 24 to 40 across and 8 to 24 up, drawn into a target of their own.
  auto target = RenderTarget::Create(16, 16);
  const glm::mat4 part = projection::Orthographic(24, 40, 8, 24);
  const auto drawn = [&](std::span<const Graphic* const> leftOut) {
    renderer->Clear(colors::Black, target.get());
    host.Canvases().DrawLeavingOut(*renderer, *target, part, leftOut);
    return renderer->ReadPixels(target.get());
  };
  const Image whole = drawn({});
  EXPECT_EQ(whole.At(8, 8), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(whole.At(8, 1), (Rgba8{255, 0, 0, 255}));
  const Graphic* const leftOut[] = {&top};
  const Image without = drawn(leftOut);
  EXPECT_EQ(without.At(8, 8), (Rgba8{255, 0, 0, 255}));
  // The part is drawn alone: the screen's own list is left as it was built.
  auto screen = host.Canvases().Capture(*renderer, {64, 32}, colors::Black);
  ASSERT_TRUE(screen.Ok()) << screen.ErrorText();
  EXPECT_EQ(screen.Value().At(32, 16), (Rgba8{0, 0, 255, 255}));
}

// A loading screen: an opaque fill, a translucent layer over it, and a bar that moves every frame.
class CanvasBackdropTest : public CanvasCaptureTest {
 protected:
  void SetUp() override {
    CanvasCaptureTest::SetUp();
    host.SetScreenSize({64, 64});
    renderer->SetScreenSize(64, 64);
    fill = &Layer("fill", {0.1F, 0.2F, 0.3F, 1});
    veil = &Layer("veil", {0.9F, 0.5F, 0.1F, 0.5F});
    Node& node = Box(canvas->OwnerNode(), "bar", {8, 8});
    node.AddComponent<Graphic>().SetColor({1, 1, 1, 1});
    bar = &R(node);
  }

  Graphic& Layer(std::string name, Color color) {
    Node& node = canvas->OwnerNode().AddChild(std::move(name));
    R(node).SetAnchors({0, 0}, {1, 1});
    R(node).SetSizeDelta({0, 0});
    Graphic& graphic = node.AddComponent<Graphic>();
    graphic.SetColor(color);
    return graphic;
  }

  // Runs a frame with the bar moved, draws it on the screen and expects what drawing every layer
  // afresh gives; returns the vertices that the screen's drawing sent.
  int Frame() {
    bar->SetAnchoredPosition({static_cast<float>(++step % 20), 0});
    host.RunFrames(1);
    renderer->Clear(colors::Black);
    renderer->ResetStats();
    host.Canvases().Draw(*renderer);
    int sent = renderer->Stats().vertices;
    Image shown = renderer->ReadPixels();
    auto fresh = host.Canvases().Capture(*renderer, {64, 64}, colors::Black);
    EXPECT_TRUE(fresh.Ok());
    for (int y = 0; y < 64; y += 3) {
      for (int x = 0; x < 64; x += 3) {
        Rgba8 a = shown.At(x, y), b = fresh.Value().At(x, y);
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b)
            << "at " << x << ", " << y << " in frame " << step;
      }
    }
    return sent;
  }

  // Whether within a few frames only the bar is drawn, the rest being copied.
  bool Settles() {
    for (int i = 0; i < 4; ++i)
      if (Frame() == 4) return true;
    return false;
  }

  Graphic* fill = nullptr;
  Graphic* veil = nullptr;
  RectTransform* bar = nullptr;
  int step = 0;
};

TEST_F(CanvasBackdropTest, TheLayersThatStayAreDrawnOnceAndTheScreenStaysTheSame) {
  EXPECT_EQ(Frame(), 12);  // all three, until the layers have stood for two frames
  EXPECT_TRUE(Settles());
  EXPECT_EQ(Frame(), 4);
  // A layer under the bar that changes is drawn at once, and kept again once it stands.
  veil->SetColor({0.2F, 0.9F, 0.4F, 0.5F});
  EXPECT_GT(Frame(), 4);
  EXPECT_TRUE(Settles());
}

TEST_F(CanvasBackdropTest, NothingIsKeptWhileNothingHidesTheScreenOrAfterAPictureInItChanges) {
  fill->SetColor({0.1F, 0.2F, 0.3F, 0.9F});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Frame(), 12);
  // A layer that shows what is drawn into a render target.
  fill->SetColor({0.1F, 0.2F, 0.3F, 1});
  auto target = RenderTarget::Create(4, 4, 0);
  renderer->Clear({1, 0, 0, 1}, target.get());
  Node& shown = Box(canvas->OwnerNode(), "shown", {16, 16});
  shown.AddComponent<RawImage>().SetTexture(&target->Color());
  bar->OwnerNode().SetAsLastSibling();
  EXPECT_TRUE(Settles());
  renderer->Clear({0, 1, 0, 1}, target.get());
  EXPECT_GT(Frame(), 4);
}

TEST_F(CanvasCaptureTest, ALabelFindsTheLinkUnderAPoint) {
  Node& made = Load(
      R"(<Label anchor="top-left" size="400, 40" fontSize="24" text="&lt;link=shop&gt;Shop&lt;/link&gt; now"/>)");
  auto* label = made.GetComponent<Label>();
  Rect box = RectTransform::Of(made).WorldBounds();
  EXPECT_EQ(label->LinkAt({box.x + 10, box.Top() - 15}), "shop");
  EXPECT_EQ(label->LinkAt({box.x + 300, box.Top() - 15}), std::nullopt);
}

}  // namespace
}  // namespace orvik::platform::testing

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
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

/*
 * Opens a window without graphics and with a made-up list of display modes, then lets the quality
 * selector pick rates and resolutions for it. The window reaches the selector through a pointer
 * held by `ResolutionExtensions`, and the render pipeline through another held by the selector.
 * Both pointers are shared by the whole process, so the fixture clears or restores them after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/quality_selector.h"
#include "engine/monitor/resolution_extensions.h"
#include "platform/window/window.h"

namespace orvik::engine {
namespace {

class DisplayQualityTest : public ::testing::Test {
 protected:
  void Open(int width, int height, std::vector<platform::DisplayMode> modes) {
    platform::WindowOptions options;
    options.graphics = false;
    options.width = width;
    options.height = height;
    options.headlessModes = std::move(modes);
    window = std::move(platform::Window::Open(options).Value());
    ResolutionExtensions::SetWindow(window.get());
  }
  // Runs before the fixture's members are destroyed, so the shared pointer is cleared while the
  // window still exists.
  void TearDown() override {
    ResolutionExtensions::SetWindow(nullptr);
    QualitySettingsSelector::SetUniversalRender(original);
  }
  std::unique_ptr<platform::Window> window;
  // Read when the fixture is built, before a test can replace the pipeline.
  RenderPipelineSettings* original = QualitySettingsSelector::GetUniversalRender();
};

TEST_F(DisplayQualityTest, TheTallestModeIsTakenInFullScreenOnlyWhenTheWindowIsLower) {
  Open(1280, 720, {{1920, 1080, 60}, {2560, 1440, 144}, {3440, 1440, 100}, {1280, 720, 240}});
  // The top rate is taken over all modes whatever their size: here it belongs to the lowest one,
  // 1280 x 720.
  EXPECT_EQ(QualitySettingsSelector::GetTopRate(), 240);
  EXPECT_EQ(QualitySettingsSelector::GetScreenRate(true), 240);
  EXPECT_TRUE(QualitySettingsSelector::SetHighResolution());
  // The first of the equal heights, in the display's order.
  EXPECT_EQ(window->Width(), 2560);
  EXPECT_EQ(window->Height(), 1440);
  EXPECT_EQ(window->Mode(), platform::ScreenMode::ExclusiveFullScreen);
  // The window is now as high as the tallest mode, so a second call finds nothing to raise.
  EXPECT_FALSE(QualitySettingsSelector::SetHighResolution());
  EXPECT_EQ(QualitySettingsSelector::ResolutionString({2560, 1440, 144}), "(2560, 1440, 144)");
}

TEST_F(DisplayQualityTest, WithoutModesNothingChanges) {
  Open(1280, 720, {});
  EXPECT_EQ(QualitySettingsSelector::GetTopRate(), 0);
  EXPECT_FALSE(QualitySettingsSelector::SetHighResolution());
  // A missing window is answered like an empty mode list, with false.
  ResolutionExtensions::SetWindow(nullptr);
  EXPECT_FALSE(QualitySettingsSelector::SetHighResolution());
}

TEST_F(DisplayQualityTest, RenderScaleAndSamplesNeedAPipeline) {
  RenderPipelineSettings settings;
  QualitySettingsSelector::SetUniversalRender(&settings);
  EXPECT_TRUE(QualitySettingsSelector::SetRenderScale(0.75F));
  EXPECT_TRUE(QualitySettingsSelector::SetAntiAliasing(4));
  EXPECT_FLOAT_EQ(QualitySettingsSelector::GetRenderScale(), 0.75F);
  EXPECT_EQ(settings.msaaSamples, 4);

  // The settings are a local of this test and the selector holds only their address. Clearing it
  // here also shows that setters without a pipeline report false and the scale reads 0.
  QualitySettingsSelector::SetUniversalRender(nullptr);
  EXPECT_FALSE(QualitySettingsSelector::SetRenderScale(0.5F));
  EXPECT_FALSE(QualitySettingsSelector::SetAntiAliasing(2));
  EXPECT_EQ(QualitySettingsSelector::GetRenderScale(), 0);
}

}  // namespace
}  // namespace orvik::engine

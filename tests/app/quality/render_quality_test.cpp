#include "app/quality/render_quality.h"

#include <gtest/gtest.h>

#include "platform/world/kept_state.h"

namespace orvik::app {
namespace {

TEST(RenderQuality, TheFrameRateAndResolutionFactorFollowTheLevelAndTheDisplay) {
  struct Case {
    QualityLevel level;
    int rate;
    int frameRate;
    float factor;
  };
  const Case cases[] = {
      {QualityLevel::VeryLow, 144, 144, 1.0F}, {QualityLevel::VeryLow, 0, 60, 1.0F},
      {QualityLevel::Low, 90, 45, 0.21F},      {QualityLevel::Low, 61, 31, 0.21F},
      {QualityLevel::Normal, 144, 72, 0.3F},   {QualityLevel::Normal, 90, 90, 0.3F},
      {QualityLevel::High, 50, 60, 1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(generic::EnumName(c.level)) + " at " + std::to_string(c.rate));
    RenderQuality::Reset();
    RenderQuality::Level = c.level;
    RenderQuality::Setup(true, 1280, 720, c.rate, false);
    EXPECT_EQ(RenderQuality::TargetFrameRate(), c.frameRate);
    EXPECT_FLOAT_EQ(RenderQuality::FixedDpiFactor(), c.factor);
    EXPECT_EQ(platform::QualitySettings::VSyncCount(), 0);
    EXPECT_FALSE(RenderQuality::Reduced());
  }
  RenderQuality::Reset();
}

TEST(RenderQuality, AnUnchangedScreenIsSetUpOnceAndARotationAgain) {
  RenderQuality::Reset();
  RenderQuality::UseRenderTexture = true;
  RenderQuality::Level = QualityLevel::Low;
  RenderQuality::Setup(false, 1080, 1920, 60, true);
  EXPECT_TRUE(RenderQuality::Reduced());
  RenderQuality::UseRenderTexture = false;
  RenderQuality::Setup(false, 1080, 1920, 60, true);  // same level and size: nothing done
  EXPECT_TRUE(RenderQuality::Reduced());
  RenderQuality::Setup(false, 1920, 1080, 60, false);
  EXPECT_FALSE(RenderQuality::Reduced());
  RenderQuality::Reset();
}

}  // namespace
}  // namespace orvik::app

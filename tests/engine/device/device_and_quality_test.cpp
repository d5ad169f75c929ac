/*
 * Checks how a device is classed by its screen, matched against a text database and rated by its
 * graphics chip, and how frame rates and render scales are computed. These are mostly plain
 * calculations from arguments to results, so each test is a list of inputs with the value
 * expected.
 */
#include <gtest/gtest.h>

#include "engine/device/device_database.h"
#include "engine/device/quality.h"

namespace orvik::engine {
namespace {

TEST(Device, ScreenClassesAndTheFirstMatchingRow) {
  EXPECT_EQ(Device("x", 1080, 2340).Settings.screenResolution, ScreenResolution::SHD);
  EXPECT_EQ(Device("x", 720, 1280).Settings.screenResolution, ScreenResolution::HD);
  EXPECT_EQ(Device("x", 479, 800).Settings.screenResolution, ScreenResolution::SD);
  // The first line names the columns, and a row of blanks is passed over. The model column holds
  // patterns matched without case, and the first match wins: `sm-a105f` fits both rows but gets
  // 30, not 45.
  const char* database = "ModelName;TargetFPS;QualityProfile\n ; ;\nSM-A1.*;30;Low\n.*;45;Medium\n";
  Device samsung("sm-a105f", 720, 1280);
  ASSERT_TRUE(samsung.LoadFromDatabaseText(database));
  EXPECT_EQ(samsung.Settings.targetFPS, 30);
  EXPECT_EQ(samsung.Settings.qualityProfile, "Low");
  EXPECT_EQ(samsung.Settings.screenResolution, ScreenResolution::HD) << "no column, detected value kept";
  Device other("Pixel 7", 720, 1280);
  ASSERT_TRUE(other.LoadFromDatabaseText(database));
  EXPECT_EQ(other.Settings.targetFPS, 45);
  Device letters("abc", 720, 1280);
  ASSERT_TRUE(letters.LoadFromDatabaseText("ModelName;TargetFPS;ShadowsType\nabc;fast;rendered\n"));
  // Text that is not a number gives 0 and does not make the load fail.
  EXPECT_EQ(letters.Settings.targetFPS, 0);
  EXPECT_EQ(letters.Settings.shadowsType, ShadowsType::Rendered);
  EXPECT_FALSE(Device("nothing", 1, 1).LoadFromDatabaseText("ModelName\nabc\n"));
}

TEST(Quality, FrameRatesAndDynamicScale) {
  EXPECT_EQ(quality::TargetRate({TargetRateType::Divided, 2, true}, 120), 60);
  // 90 / 4 is 22.5, which is raised to the lower limit of 24.
  EXPECT_EQ(quality::TargetRate({TargetRateType::Divided, 4, true}, 90), 24);
  // A rate of 0 means no limit of its own and gives the maximum of 480.
  EXPECT_EQ(quality::TargetRate({TargetRateType::Value, 0, true}, 120), 480);
  EXPECT_EQ(quality::TargetRate({TargetRateType::Unlimited, 30, true}, 120), 480);
  // 60000 / 1001 is about 59.94, and the fraction is cut off, not rounded.
  EXPECT_EQ(quality::GetRatioRate(60000, 1001), 59);
  EXPECT_EQ(quality::GetRatioRate(0, 1), 480);
  DynamicScaleLimit low{33, 0.5f}, high{16, 1.0f};
  EXPECT_FLOAT_EQ(quality::GetDynamicScale(low, high, 40), 0.5f);
  EXPECT_FLOAT_EQ(quality::GetDynamicScale(low, high, 10), 1.0f);
  // 24.5 lies midway between 33 and 16, so the scale lies midway between 0.5 and 1. Values outside
  // the two limits take the nearer end.
  EXPECT_FLOAT_EQ(quality::GetDynamicScale(low, high, 24.5f), 0.75f);
  // The wanted density over the screen's: 320 / 480. The result is capped at 1, and an unknown
  // screen density of 0 gives no answer at all.
  EXPECT_NEAR(*quality::ScreenScaleForDpi(320, 480), 0.6667f, 1e-4);
  EXPECT_EQ(*quality::ScreenScaleForDpi(640, 480), 1.0f);
  EXPECT_EQ(quality::ScreenScaleForDpi(320, 0), std::nullopt);
  EXPECT_EQ(LocalizationTag(QualitySettingLevel::Low), "SETTINGS_QUALITY_LOW");
}

TEST(Quality, GraphicsLevelsByName) {
  using L = GPUSelector::GPULevel;
  struct Case {
    const char* name;
    L level;
  };
  for (const Case& c :
       {Case{"Adreno (TM) 730", L::High}, Case{"Adreno (TM) 640", L::Normal}, Case{"Adreno (TM) 618", L::Low},
        Case{"Mali-G78", L::Low}, Case{"Apple A12 GPU", L::Normal}, Case{"Apple A13 GPU", L::High},
        Case{"PowerVR Rogue GE8320", L::Low}, Case{"llvmpipe", L::Normal}, Case{"NVIDIA GeForce", L::High}}) {
    EXPECT_EQ(GPUSelector::GetGpuLevel(c.name), c.level) << c.name;
  }
  GPUData data =
      GPUData::Parse(R"({"gpu_high": ["adreno 730"], "soc_low": ["sm6125", 845], "gpu_low": ["MALI"]})");
  EXPECT_EQ(data.GetQualitySetting("Adreno 730", "SM6125"), QualitySettingLevel::High) << "GPU lists first";
  // Chip entries may be numbers in the text; 845 is matched as the string "845".
  EXPECT_EQ(data.GetQualitySetting("x", "845"), QualitySettingLevel::Low);
  EXPECT_EQ(data.GetQualitySetting("Mali", "x"), QualitySettingLevel::Normal)
      << "upper-case entries never match";
  // Valid text that is not an object leaves the lists unset and does not throw.
  EXPECT_FALSE(GPUData::Parse("[1]").LowGPU.has_value());
}

}  // namespace
}  // namespace orvik::engine

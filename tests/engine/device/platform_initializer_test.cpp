/*
 * Checks the device identifier, the two information reports and the step that applies a device's
 * settings to the quality level and frame rate. The reports are built from facts passed as
 * arguments, so their text does not depend on the machine running the tests. The identifier and
 * the device settings are process-wide, and the tests that touch them put back what they can.
 */
#include "engine/device/platform_initializer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/device/device_database.h"
#include "engine/device/quality_selector.h"
#include "platform/render/graphics_facts.h"
#include "platform/system/device_info.h"
#include "platform/world/kept_state.h"

namespace orvik::engine {
namespace {

TEST(DeviceIdentity, TheDigestOfTheAndroidIdIsThirtyTwoHexDigits) {
  // The digest of "168" begins with a zero byte: its leading zeros stay.
  EXPECT_EQ(Device::IdentifierFromAndroidId("2"), "c81e728d9d4c2f636f067f89cc14862c");
  std::string zero = Device::IdentifierFromAndroidId("168");
  EXPECT_EQ(zero.size(), 32u);
  EXPECT_EQ(zero, "006f52e9102a8d3be2fe5614f42ba989");
}

TEST(DeviceIdentity, AFailedAnswerIsNotKeptAndTheFirstGoodOneIs) {
  int asked = 0;
  // The first request throws and later ones succeed. The identifier is kept once it has been
  // computed, so this test relies on nothing in the process having obtained it earlier.
  Device::SecureAndroidId = [&asked]() -> std::string {
    if (++asked == 1) throw std::runtime_error("no context");
    return "2";
  };
  EXPECT_THROW(Device::DeviceUniqueIdentifier(), std::runtime_error);
  EXPECT_EQ(Device::DeviceUniqueIdentifier(), "c81e728d9d4c2f636f067f89cc14862c");
  EXPECT_EQ(Device::DeviceUniqueIdentifier(), "c81e728d9d4c2f636f067f89cc14862c");
  // The first call threw, the second asked again and kept the answer, and the third was served
  // from it.
  EXPECT_EQ(asked, 2) << "computed once";
  // The function refers to a local counter, so it must not stay installed after the test.
  Device::SecureAndroidId = nullptr;
}

TEST(PlatformInitializer, ReportsTheDeviceAndTheSystem) {
  Device device("SM-A105F", 720, 1280);
  // 720 pixels across is the HD class. The last three lines show the values a device has before
  // any database is loaded.
  EXPECT_EQ(
      PlatformInitializer::DeviceInfoText(device, 320),
      "Device information:\nModelName = SM-A105F\nOS = Android\nScreenResolution = HD (720x1280, 320 dpi)\n"
      "ShadowsType = Rendered\nQualityProfile = Good\nTarget FPS = 60\n");

  platform::DeviceFacts facts;
  facts.model = "Box";
  facts.processorCount = 8;
  facts.systemMemoryMb = 16000;
  platform::GraphicsFacts graphics;
  graphics.name = "llvmpipe";
  graphics.supports3DTextures = true;
  graphics.renderTargetFormats = {"ARGB32", "Depth"};
  std::string text = PlatformInitializer::SystemInfoText(facts, graphics, "abc");
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(text.rfind("System information:\ndeviceModel = Box\n", 0), 0u) << text;
  for (const char* line :
       {"\ndeviceUniqueIdentifier = abc\n", "\ngraphicsDeviceName = llvmpipe\n", "\nprocessorCount = 8\n",
        "\n\nsupportedRenderTargetCount = 0\n", "\nsupports3DTextures = True\n",
        "\nsupportsGyroscope = False\n", "\nsystemMemorySize = 16000\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The separator follows every format, the last one included.
  EXPECT_TRUE(text.ends_with("\nSupportsRenderTextureFormat = ARGB32, Depth, ")) << text;
}

TEST(PlatformInitializer, AppliesTheProfileByItsExactNameAndTheFrameRate) {
  platform::QualitySettings::SetLevel(0);
  Device& device = Device::Instance();
  // The instance is shared, so its settings are copied here and put back at the end.
  DeviceSettings kept = device.Settings;
  device.Settings.qualityProfile = "High";
  device.Settings.targetFPS = 30;
  PlatformInitializer::ApplyDeviceSettings();
  EXPECT_EQ(platform::QualitySettings::Level(), 2);
  EXPECT_EQ(QualitySettingsSelector::TargetFrameRate(), 30);

  device.Settings.qualityProfile = "high";
  // Level 1 is neither the starting level nor the one "High" leads to, so an unchanged 1 shows
  // that nothing was applied.
  platform::QualitySettings::SetLevel(1);
  PlatformInitializer::ApplyDeviceSettings();
  EXPECT_EQ(platform::QualitySettings::Level(), 1) << "letter case counts: no such level";
  device.Settings = kept;
  QualitySettingsSelector::SetTargetFrameRate(60);
  platform::QualitySettings::SetLevel(0);
}

}  // namespace
}  // namespace orvik::engine

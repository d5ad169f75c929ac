/*
 * Reports on the device and the system at start-up, then applies the device's settings. The two
 * text builders work purely from their arguments, while the Dump functions feed them live platform
 * facts and the shared Device. Awake builds both reports first and applies the settings last,
 * reading them from that same Device, so the report shows the values that are then requested.
 */
#include "engine/device/platform_initializer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/device/device_database.h"
#include "engine/device/quality_selector.h"
#include "platform/render/graphics_facts.h"
#include "platform/system/device_info.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/world/kept_state.h"

namespace orvik::engine {
namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string PlatformInitializer::DeviceInfoText(const Device& device, float dpi) {
  const auto& s = device.Settings;
  std::string text = "Device information:\n";
  text += "ModelName = " + device.ModelName + "\n";
  text += "OS = " + generic::EnumToString(device.OS) + "\n";
  text +=
      fmt::format("ScreenResolution = {0} ({1}x{2}, {3} dpi)\n", generic::EnumToString(s.screenResolution),
                  device.ScreenWidth(), device.ScreenHeight(), dpi);
  text += "ShadowsType = " + generic::EnumToString(s.shadowsType) + "\n";
  text += "QualityProfile = " + s.qualityProfile + "\n";
  text += "Target FPS = " + std::to_string(s.targetFPS) + "\n";
  return text;
}

// Labels and their order are fixed here. Entries given as literals, such as deviceType or
// supportsShadows, are constants of this report and are not queried from the platform.
std::string PlatformInitializer::SystemInfoText(const platform::DeviceFacts& device,
                                                const platform::GraphicsFacts& graphics,
                                                const std::string& identifier) {
  std::string text = "System information:\n";
  auto line = [&text](std::string_view label, const std::string& value) {
    text += std::string(label) + " = " + value + "\n";
  };
  line("deviceModel", device.model);
  line("deviceName", device.deviceName);
  line("deviceType", "Desktop");
  line("deviceUniqueIdentifier", identifier);
  line("graphicsDeviceID", "0");
  line("graphicsDeviceName", graphics.name);
  line("graphicsDeviceVendor", graphics.vendor);
  line("graphicsDeviceVendorID", "0");
  line("graphicsDeviceVersion", graphics.version);
  line("graphicsShaderLevel", std::to_string(graphics.shaderLevel));
  line("maxTextureSize", std::to_string(graphics.maxTextureSize));
  line("npotSupport", graphics.npotSupport ? "Full" : "None");
  line("operatingSystem", device.operatingSystem);
  line("processorCount", std::to_string(device.processorCount));
  line("processorType", device.processorType);
  // This empty line separates the two parts of the report.
  text += "\n";
  line("supportedRenderTargetCount", std::to_string(graphics.renderTargetCount));
  line("supports3DTextures", Bool(graphics.supports3DTextures));
  line("supportsAccelerometer", Bool(false));
  line("supportsComputeShaders", Bool(graphics.supportsComputeShaders));
  line("supportsGyroscope", Bool(false));
  line("supportsInstancing", Bool(graphics.supportsInstancing));
  line("supportsLocationService", Bool(false));
  line("supportsShadows", Bool(true));
  line("supportsVibration", Bool(false));
  line("systemMemorySize", std::to_string(device.systemMemoryMb));
  text += "SupportsRenderTextureFormat = ";
  // A comma and a space follow each format, the last one included, and the report ends without a
  // line break.
  for (const std::string& format : graphics.renderTargetFormats) text += format + ", ";
  return text;
}

std::string PlatformInitializer::DumpDeviceInfo() {
  // The resolution in the report comes from the Device, fixed when it was created, but the dpi is
  // read anew on each call.
  return DeviceInfoText(Device::Instance(), platform::Device::Facts().screen.dpi);
}

std::string PlatformInitializer::DumpSystemInfo() {
  // The identifier is taken from Device and not from the facts, so a host that sets
  // SecureAndroidId sees the digest here.
  return SystemInfoText(platform::Device::Facts(), platform::QueryGraphics(),
                        Device::DeviceUniqueIdentifier());
}

void PlatformInitializer::ApplyDeviceSettings() {
  const DeviceSettings& settings = Device::Instance().Settings;
  const std::vector<std::string>& names = platform::QualitySettings::Names();
  auto found = std::find(names.begin(), names.end(), settings.qualityProfile);
  // The position in the name list is the level: with names Low, Good, High the profile "Good"
  // selects level 1. The comparison is exact, letter case included.
  if (found != names.end()) platform::QualitySettings::SetLevel(static_cast<int>(found - names.begin()));
  // The frame rate is requested even when the profile name was not found.
  QualitySettingsSelector::SetTargetFrameRate(settings.targetFPS);
}

void PlatformInitializer::Awake() {
  // Both reports are built in release builds as well. A SecureAndroidId hook has to be in place
  // before this point to be used, and an exception from it would leave Awake before the settings
  // are applied.
  std::string device = DumpDeviceInfo();
  std::string system = DumpSystemInfo();
#ifndef NDEBUG
  // Development builds log both reports; a release build keeps only what reading them did.
  platform::LogInfo(device);
  platform::LogInfo(system);
#endif
  ApplyDeviceSettings();
}

// The component has no fields to load.
void PlatformInitializer::Describe(platform::Fields<PlatformInitializer>&) {}

}  // namespace orvik::engine

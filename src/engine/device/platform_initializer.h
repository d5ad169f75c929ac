// Describes the device at start-up: a report of it and of the system for the development log, then
// the device's quality profile and frame rate put in force.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orvik::platform {
struct DeviceFacts;
struct GraphicsFacts;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class Device;

class PlatformInitializer final : public platform::Component {
 public:
  // The reports as they are logged; reading them creates the device and computes its identifier.
  static std::string DumpDeviceInfo();
  static std::string DumpSystemInfo();
  static std::string DeviceInfoText(const Device& device, float dpi);
  // The system report in its two parts, joined by a line break.
  static std::string SystemInfoText(const platform::DeviceFacts& device,
                                    const platform::GraphicsFacts& graphics, const std::string& identifier);
  // Makes the quality level named by the device's profile current (an unknown name changes nothing)
  // and asks for the device's frame rate.
  static void ApplyDeviceSettings();

  void Awake() override;
  static void Describe(platform::Fields<PlatformInitializer>& f);
};

}  // namespace orvik::engine

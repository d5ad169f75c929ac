#pragma once

#include <string>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/device_info.h"

namespace ostrel::android {

// The library's description of the device; each read asks it again.
class DeviceInfo final : public IDeviceInfo {
 public:
  explicit DeviceInfo(JavaRef deviceInfo) : _deviceInfo(std::move(deviceInfo)) {}
  std::string Model() override { return Read("getModel"); }
  std::string OS() override { return Read("getOS"); }
  std::string Language() override { return Read("getLanguage"); }
  std::string Country() override { return Read("getCountry"); }

 private:
  std::string Read(const char* method) {
    return _deviceInfo ? TextOf(Bridge().Call(_deviceInfo, method, {})) : "";
  }
  JavaRef _deviceInfo;
};

}  // namespace ostrel::android

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"

namespace orvik::engine {

ORVIK_ENUM(OperatingSystem, std::int32_t, iOS = 0, Android = 1, Unknown = 2)
ORVIK_ENUM(ScreenResolution, std::int32_t, SD = 0, HD = 1, SHD = 2)
ORVIK_ENUM(ShadowsType, std::int32_t, MultiBlob = 0, Rendered = 1)

// The per-device settings: guessed from the screen, then taken from the device database.
struct DeviceSettings {
  ScreenResolution screenResolution = ScreenResolution::SD;
  ShadowsType shadowsType = ShadowsType::MultiBlob;
  std::string qualityProfile;
  std::int32_t targetFPS = 0;
};

// The device the game runs on: its model, system and settings.
class Device {
 public:
  static constexpr std::string_view DefaultDeviceDatabasePath = "Data/DeviceDatabase.csv";

  Device(std::string modelName, int screenWidth, int screenHeight);
  // The process's device, from the platform's facts and the packaged database.
  static Device& Instance();

  std::string ModelName;
  OperatingSystem OS = OperatingSystem::Android;
  DeviceSettings Settings;

  void AutoDetectCapabilities();
  // The first row whose model pattern matches the model, letter case ignored; false when none does.
  bool TryLoadFromDeviceDatabase();
  bool LoadFromDatabaseText(std::string_view text);

  // A stable identifier of this device, 32 lower-case hex digits, computed once. An Android host
  // answers `SecureAndroidId` and the identifier is the digest of that answer; elsewhere it is the
  // platform's own identifier of the machine. A failed answer is thrown and nothing is kept.
  static std::string DeviceUniqueIdentifier();
  static std::function<std::string()> SecureAndroidId;
  static std::string IdentifierFromAndroidId(std::string_view androidId);

  static std::vector<std::string> SplitAndTrimLine(std::string_view line);
  static std::string FindValue(std::string_view key, const std::vector<std::string>& keys,
                               const std::vector<std::string>& values);

  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }

 private:
  int _screenWidth, _screenHeight;
};

}  // namespace orvik::engine

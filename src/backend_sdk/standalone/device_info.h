#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "backend_sdk/core/device_info.h"

namespace ostrel {

// The SDK's description of this device: model, system, language and country, each read once it is
// known. The backend sees them in the device-information header.
class DeviceInfo final : public IDeviceInfo {
 public:
  using Source = std::function<std::string()>;
  DeviceInfo();
  // For tests: where each value comes from.
  DeviceInfo(Source model, Source os, Source language, Source country);

  std::string Model() override { return Read(_model, _modelSource); }
  std::string OS() override { return Read(_os, _osSource); }
  std::string Language() override { return Read(_language, _languageSource); }
  std::string Country() override { return Read(_country, _countrySource); }
  // Model, system, language and country joined by "|".
  std::string HeaderText();

 private:
  std::string Read(std::string& kept, const Source& source);

  std::mutex _lock;
  std::string _model, _os, _language, _country;
  Source _modelSource, _osSource, _languageSource, _countrySource;
};

}  // namespace ostrel

#pragma once

#include <string>

namespace ostrel {

// What the backend is told of this device: model, system, language and country.
class IDeviceInfo {
 public:
  virtual ~IDeviceInfo() = default;
  virtual std::string Model() = 0;
  virtual std::string OS() = 0;
  virtual std::string Language() = 0;
  virtual std::string Country() = 0;
};

}  // namespace ostrel

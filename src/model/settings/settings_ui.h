// The settings screen as the game's container knows it.
#pragma once

namespace orvik::model {

// Drives the settings screen while it is open; the settings themselves live elsewhere.
class ISettingsUIMediator {
 public:
  virtual ~ISettingsUIMediator() = default;
};

}  // namespace orvik::model

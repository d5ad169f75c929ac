#pragma once

#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The busy mark of a screen that works on its own (the craft pot); the back key waits while it shows.
class BoilerSpinner final : public platform::Component {
 public:
  bool IsActive() const { return _isActive; }
  void Toggle(bool isEnabled);
  void Awake() override;
  static void Describe(platform::Fields<BoilerSpinner>& f);

 private:
  bool _isActive = false;
};

}  // namespace orvik::ui

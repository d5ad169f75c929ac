/*
 * Shows or hides its node along with the flag that IsActive reports; Awake hides the node unless
 * the flag is already set.
 */
#include "ui/screens/widgets/boiler_spinner.h"

#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void BoilerSpinner::Toggle(bool isEnabled) {
  _isActive = isEnabled;
  OwnerNode().SetActive(isEnabled);
}

void BoilerSpinner::Awake() {
  if (!_isActive) OwnerNode().SetActive(false);
}

void BoilerSpinner::Describe(platform::Fields<BoilerSpinner>& f) {
  f.Optional("isActive", &BoilerSpinner::_isActive);
}

}  // namespace orvik::ui

/*
 * Applies one fixed switch to its node whenever the device quality is one of the listed levels.
 * Awake subscribes to quality changes and may act at once on the current level; later changes
 * arrive through OnQualitySettingsUpdated, and both ways end in Toggle. OnDestroy ends the
 * subscription.
 */
#include "app/quality/quality_toggle.h"

#include <algorithm>

#include "engine/device/quality_selector.h"
#include "engine/rendering/post_processing.h"
#include "engine/rendering/rendering_utils.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::app {

void QualityToggle::Describe(platform::Fields<QualityToggle>& f) {
  f.Optional("levels", &QualityToggle::_levels)
      .Optional("action", &QualityToggle::_action)
      .Optional("value", &QualityToggle::_value)
      .Optional("toggleOnAwake", &QualityToggle::_toggleOnAwake);
}

void QualityToggle::Awake() {
  engine::QualitySettingsSelector::QualitySettingsUpdated().Please(true, this,
                                                                   &QualityToggle::OnQualitySettingsUpdated);
  _subscribed = true;
  if (_toggleOnAwake) Toggle(engine::QualitySettingsSelector::Current());
}

void QualityToggle::OnDestroy() {
  // Without a subscription from Awake there is nothing to remove.
  if (!_subscribed) return;
  engine::QualitySettingsSelector::QualitySettingsUpdated().Please(false, this,
                                                                   &QualityToggle::OnQualitySettingsUpdated);
  _subscribed = false;
}

// Sets `_value` on a match and does nothing otherwise, so leaving the listed levels does not undo
// it. With levels {Low} and value false, going from Low to High leaves the object off. An empty
// list never matches.
bool QualityToggle::Toggle(const engine::QualityLevelData* t) {
  const engine::QualitySettingLevel level = t != nullptr ? t->Level : engine::QualitySettingLevel::None;
  if (std::find(_levels.begin(), _levels.end(), level) == _levels.end()) return false;
  platform::Node& node = OwnerNode();
  switch (_action) {
    case QualityToggleAction::ToggleObject:
      node.SetActive(_value);
      break;
    case QualityToggleAction::ToggleAllComponents:
      // This toggle is itself one of the node's components, so it is switched along with the rest.
      for (std::size_t i = 0; i < node.ComponentCount(); ++i) node.ComponentAt(i).SetEnabled(_value);
      break;
    case QualityToggleAction::TogglePostprocessing:
      // A node without the component is left alone, yet the result is still true: it reports that
      // the level matched, not that something changed.
      if (auto* data = node.GetComponent<engine::CameraRenderData>()) data->renderPostProcessing = _value;
      break;
    case QualityToggleAction::ToggleVolume:
      if (auto* volume = node.GetComponent<engine::Volume>()) {
        if (auto& blur = volume->Profile().motionBlur) blur->active = _value;
      }
      break;
  }
  return true;
}

}  // namespace orvik::app

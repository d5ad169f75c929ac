// Switches its object, the object's components, its camera's post-processing or its volume's motion
// blur at chosen device quality levels, when it wakes and at every later quality change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/device/quality.h"
#include "generic/enums/enums.h"
#include "platform/scene/component.h"

namespace orvik::engine {
struct QualityLevelData;
}

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::app {

ORVIK_ENUM(QualityToggleAction, std::int32_t, ToggleObject = 0, ToggleAllComponents = 1,
           TogglePostprocessing = 2, ToggleVolume = 3)

class QualityToggle final : public platform::Component {
 public:
  std::vector<engine::QualitySettingLevel> _levels;
  QualityToggleAction _action = QualityToggleAction::ToggleObject;
  bool _value = false;
  bool _toggleOnAwake = true;

  // Acts when the level (None without one) is one of `_levels`; false otherwise.
  bool Toggle(const engine::QualityLevelData* t);
  void OnQualitySettingsUpdated(const engine::QualityLevelData& t) { Toggle(&t); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<QualityToggle>& f);

 private:
  bool _subscribed = false;
};

}  // namespace orvik::app

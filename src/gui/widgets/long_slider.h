#pragma once

#include <cstdint>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "gui/widgets/press_repeat.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class Button;
class Label;
class Slider;
}  // namespace orvik::platform

namespace orvik::gui {

class EventTrigger;

// A slider whose positions are the entries of a sorted list of counts between a minimum and a
// maximum, with buttons that step it a position at a time, repeating while held, and a label
// showing the value over the maximum.
class LongSlider final : public platform::Component {
 public:
  generic::Ref<platform::Slider> _slider;
  generic::Ref<platform::Button> _increaseButton;
  generic::Ref<platform::Button> _decreaseButton;
  generic::Ref<platform::Label> _valueText;
  std::vector<std::int32_t> _counterValues;
  float _holdThreshold = 0.35F;
  float _scrollFactor = 1.0F;
  bool _disableButtonsOnClamp = true;

  generic::Enevt<std::int64_t> OnValueChanged;

  std::int64_t Min() const { return _min; }
  std::int64_t FirstStep() const { return _firstStep; }
  std::int64_t Value() const { return _value; }
  std::int64_t Max() const { return _max; }
  const std::vector<std::int32_t>& Sorted() const { return _sorted; }

  void Set(std::int64_t value, std::int64_t max, std::int64_t min, std::int64_t firstStep);
  void StartPress(bool increasing);
  void EndPress() { _repeat.Stop(); }

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;

  static void Describe(platform::Fields<LongSlider>& f);

 private:
  void OnSliderChanged(float position);
  void Move(int steps);
  void UpdateButtons();

  generic::Ref<EventTrigger> _increaseTrigger;
  generic::Ref<EventTrigger> _decreaseTrigger;
  PressRepeat _repeat;
  std::vector<std::int32_t> _sorted;
  std::int64_t _min = 0;
  std::int64_t _firstStep = 0;
  std::int64_t _value = 0;
  std::int64_t _max = 0;
  bool _settingUp = false;
};

}  // namespace orvik::gui

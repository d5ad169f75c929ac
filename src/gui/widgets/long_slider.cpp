/*
 * Maps the positions of a slider to a filtered, sorted list of counts. Set builds the list and the
 * slider's range, then chooses the starting position. From then on the slider's position leads:
 * buttons and held presses only move the slider, and OnSliderChanged turns the position into the
 * value, label, event and button states. Set must run before the positions mean anything, because
 * the list is empty until then.
 */
#include "gui/widgets/long_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/widgets/event_trigger.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"

namespace orvik::gui {

void LongSlider::Awake() {
  _repeat.holdThreshold = _holdThreshold;
  _repeat.scrollFactor = _scrollFactor;
  // Connected before the button check, so dragging still works when a button is missing. Positions
  // are list indices, hence whole numbers.
  if (auto* slider = _slider.Get()) {
    slider->SetWholeNumbers(true);
    slider->onValueChanged.Listeners.Please(true, this, &LongSlider::OnSliderChanged);
  }
  auto* increase = _increaseButton.Get();
  auto* decrease = _decreaseButton.Get();
  if (increase == nullptr || decrease == nullptr) {
    platform::LogError("[LongSlider] Some of the fields are not assigned!");
    return;
  }
  generic::Ref<LongSlider> self(this);
  _increaseTrigger = AddPressTrigger(*increase, self, true);
  _decreaseTrigger = AddPressTrigger(*decrease, self, false);
}

void LongSlider::OnDestroy() {
  // The same call as in Awake, with false to remove the listener.
  if (auto* slider = _slider.Get())
    slider->onValueChanged.Listeners.Please(false, this, &LongSlider::OnSliderChanged);
  if (auto* trigger = _increaseTrigger.Get()) trigger->Destroy();
  if (auto* trigger = _decreaseTrigger.Get()) trigger->Destroy();
}

void LongSlider::Set(std::int64_t value, std::int64_t max, std::int64_t min, std::int64_t firstStep) {
  _sorted.clear();
  for (std::int32_t count : _counterValues) {
    // Counts below the first step are dropped, except zero: with a first step of 10, the counts 0,
    // 5, 10 and 50 leave 0, 10 and 50.
    if (count == 0 || count >= firstStep) _sorted.push_back(count);
  }
  std::ranges::sort(_sorted);
  // OnSliderChanged compares against this zero, so Set sends the event only when the resulting
  // value is not zero.
  _value = 0;
  _max = max;
  _min = min;
  _firstStep = firstStep;

  int firstAtMin = -1;
  int lastBelowMax = -1;
  for (int i = 0; i < static_cast<int>(_sorted.size()); ++i) {
    if (firstAtMin < 0 && _sorted[i] >= _min) firstAtMin = i;
    if (_sorted[i] < _max) lastBelowMax = i;
  }
  // The last position is one past the final count below the maximum and stands for the maximum
  // itself. Counts 0, 10, 50 and 100 with a maximum of 60 give positions 0 to 3, and position 3
  // means 60.
  int maxPosition = lastBelowMax + 1;
  auto* slider = _slider.Get();
  if (slider == nullptr) return;
  // Changing the range may move the slider on the way; only the position chosen below counts.
  _settingUp = true;
  slider->SetRange(static_cast<float>(firstAtMin), static_cast<float>(maxPosition));

  std::int64_t target = std::clamp(value, min, std::max(min, _max));
  int atOrBelow = -1;
  for (int i = 0; i < static_cast<int>(_sorted.size()); ++i) {
    if (_sorted[i] <= target) atOrBelow = i;
  }
  int position = atOrBelow;
  if (atOrBelow < 0) {
    position = maxPosition;
  } else if (_sorted[atOrBelow] < target && atOrBelow + 1 < static_cast<int>(_sorted.size()) &&
             target < _sorted[atOrBelow + 1]) {
    // A target between two counts moves up to the next position: with counts 0, 10, 50 and 100 and
    // a maximum of 60, a value of 30 selects position 2, which is 50.
    position = atOrBelow + 1;
  }
  slider->SetValue(static_cast<float>(position), false);
  _settingUp = false;
  // Called by hand because calls made during setup were ignored; the slider's own value is read
  // back in case it adjusted the position.
  OnSliderChanged(slider->Value());
}

void LongSlider::OnSliderChanged(float position) {
  auto* slider = _slider.Get();
  if (slider == nullptr || _settingUp) return;
  auto p = static_cast<int>(std::trunc(position));
  std::int64_t value = 0;
  // The ends give the exact limits rather than the list entry there. The maximum is tested first,
  // so it wins when the range has a single position.
  if (static_cast<float>(p) >= slider->MaxValue()) {
    value = _max;
  } else if (static_cast<float>(p) <= slider->MinValue()) {
    value = _min;
  } else if (p >= 0 && p < static_cast<int>(_sorted.size())) {
    value = _sorted[static_cast<std::size_t>(p)];
  }
  value = std::clamp(value, _min, std::max(_min, _max));
  bool changed = value != _value;
  _value = value;
  // Refreshed even when the value is the same, because the maximum shown beside it may have
  // changed.
  if (auto* label = _valueText.Get()) label->SetText(std::to_string(_value) + "/" + std::to_string(_max));
  if (changed) OnValueChanged.Dispatch(_value);
  if (_disableButtonsOnClamp && _increaseTrigger && _decreaseTrigger) UpdateButtons();
}

void LongSlider::StartPress(bool increasing) {
  // The direction must be set before Move reads it, and a limit reached during Move can then stop
  // the repeat.
  _repeat.Start(increasing);
  Move(1);
}

void LongSlider::Update(const platform::FrameTime& time) {
  int steps = _repeat.Advance(static_cast<float>(time.unscaledDelta));
  if (steps > 0) Move(steps);
}

void LongSlider::Move(int steps) {
  auto* slider = _slider.Get();
  if (slider == nullptr) return;
  float delta = static_cast<float>(_repeat.increasing ? steps : -steps);
  // Only the slider is moved here; _value follows through the listener added in Awake. A long hold
  // can ask for several positions at once, so the result is clamped to the range.
  slider->SetValue(std::clamp(slider->Value() + delta, slider->MinValue(), slider->MaxValue()));
}

void LongSlider::UpdateButtons() {
  bool canIncrease = _value < _max;
  bool canDecrease = _value > _min;
  if (auto* button = _increaseButton.Get()) button->SetInteractable(canIncrease);
  if (auto* button = _decreaseButton.Get()) button->SetInteractable(canDecrease);
  if (auto* trigger = _increaseTrigger.Get()) trigger->SetEnabled(canIncrease);
  if (auto* trigger = _decreaseTrigger.Get()) trigger->SetEnabled(canDecrease);
  // Stops a hold that has reached its end, while one in the other direction goes on.
  if (_repeat.pressed && (_repeat.increasing ? !canIncrease : !canDecrease)) _repeat.Stop();
}

void LongSlider::Describe(platform::Fields<LongSlider>& f) {
  // The label is optional, which is why OnSliderChanged checks it before writing.
  f.Required("_slider", &LongSlider::_slider)
      .Required("_increaseButton", &LongSlider::_increaseButton)
      .Required("_decreaseButton", &LongSlider::_decreaseButton)
      .Optional("_valueText", &LongSlider::_valueText)
      .Optional("counterValues", &LongSlider::_counterValues)
      .Optional("holdThreshold", &LongSlider::_holdThreshold)
      .Optional("scrollFactor", &LongSlider::_scrollFactor)
      .Optional("disableButtonsOnClamp", &LongSlider::_disableButtonsOnClamp);
}

}  // namespace orvik::gui

/*
 * Steps a 64-bit value from button presses and shows it in a label. A press trigger calls
 * StartPress, which moves once, and Update adds the steps that the hold has earned. Move picks the
 * next value, and SetNewValue is the one place that snaps, clamps, stores and announces it. The
 * current direction lives in _repeat and also affects which step size GetStep returns.
 */
#include "gui/widgets/long_selector.h"

#include <algorithm>
#include <string>

#include "generic/numbers/big_number.h"
#include "gui/widgets/event_trigger.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/widgets/button.h"

namespace orvik::gui {

void LongSelector::Awake() { Setup(); }

void LongSelector::Setup() {
  if (_awaked) return;
  // Set before the checks, so a failed setup is logged once and not tried again. SetValue also
  // calls Setup, which lets it work ahead of Awake.
  _awaked = true;
  _repeat.holdThreshold = _holdThreshold;
  _repeat.scrollFactor = _scrollFactor;
  auto* increase = _increaseButton.Get();
  auto* decrease = _decreaseButton.Get();
  if (increase == nullptr || decrease == nullptr || !_label) {
    platform::LogError("[LongSelector] Some of the fields are not assigned!");
    return;
  }
  generic::Ref<LongSelector> self(this);
  _increaseTrigger = AddPressTrigger(*increase, self, true);
  _decreaseTrigger = AddPressTrigger(*decrease, self, false);
}

void LongSelector::OnDestroy() {
  if (auto* trigger = _increaseTrigger.Get()) trigger->Destroy();
  if (auto* trigger = _decreaseTrigger.Get()) trigger->Destroy();
}

void LongSelector::SetValue(std::int64_t value) {
  Setup();
  SetNewValue(value);
}

void LongSelector::StartPress(bool increasing) {
  // Start must come first: Move reads the direction from _repeat, and reaching a limit inside Move
  // stops the repeat again.
  _repeat.Start(increasing);
  Move(1);
}

void LongSelector::Update(const platform::FrameTime& time) {
  int steps = _repeat.Advance(static_cast<float>(time.unscaledDelta));
  if (steps > 0) Move(steps);
}

// Entries must be in ascending order of From, as the search ends at the first one out of reach.
// With step 1 from 0 and step 10 from 100, a value of 100 goes up to 110 but down to 99.
std::int64_t LongSelector::GetStep() const {
  if (_steps.empty()) return _step;
  const StepConfig* candidate = &_steps.front();
  for (std::size_t i = 1; i < _steps.size(); ++i) {
    const StepConfig& range = _steps[i];
    if (_repeat.increasing ? range.From > _value : range.From >= _value) break;
    candidate = &range;
  }
  return candidate->Step;
}

void LongSelector::Move(int steps) {
  if (!_values.empty()) {
    // The list must be sorted ascending, since upper_bound is a binary search.
    auto above = std::ranges::upper_bound(_values, _value);
    auto found = std::find(_values.begin(), above, _value);
    // A value that is not in the list goes to the first entry, whichever button was pressed.
    if (found == above) {
      SetNewValue(_values.front());
      return;
    }
    auto i = static_cast<std::size_t>(found - _values.begin());
    if (_repeat.increasing) {
      SetNewValue(_values[std::min(i + 1, _values.size() - 1)]);
    } else {
      SetNewValue(_values[i == 0 ? 0 : i - 1]);
    }
    return;
  }
  std::int64_t delta = GetStep() * steps;
  // Wrapping through unsigned keeps an overflowing move defined; the clamp below brings it back.
  auto moved = _repeat.increasing ? static_cast<std::uint64_t>(_value) + static_cast<std::uint64_t>(delta)
                                  : static_cast<std::uint64_t>(_value) - static_cast<std::uint64_t>(delta);
  std::int64_t next = static_cast<std::int64_t>(moved);
  // A positive step that made the value smaller has wrapped past the 64-bit end.
  if (_repeat.increasing && next < _value && delta > 0) next = MaxValue;
  if (!_repeat.increasing && next > _value && delta > 0) next = MinValue;
  SetNewValue(next);
}

void LongSelector::SetNewValue(std::int64_t value) {
  // Without both triggers nothing is stored, shown or dispatched.
  if (!_increaseTrigger || !_decreaseTrigger) {
    platform::LogWarning("LongSelector wasn't initialized properly, EventTriggers are null!");
    return;
  }
  if (_values.empty()) {
    // Whole-number snapping towards zero, exact for every 64-bit value.
    std::int64_t step = GetStep();
    // A step of 5 turns 17 into 15 and -17 into -15; a zero step must not reach the division.
    value = step == 0 ? 0 : value / step * step;
  }
  // Clamping after snapping keeps limits reachable when they are not multiples of the step: with
  // step 30 and maximum 100, 90 moves to 120 and ends at 100. The inner max gives std::clamp
  // ordered bounds.
  value = std::clamp(value, MinValue, std::max(MinValue, MaxValue));
  _value = value;
  UpdateButtons();
  if (auto* label = _label.Get()) label->SetText(generic::BigNumber::Grouped(static_cast<double>(_value)));
  // Sent even when the value is unchanged, after the value, buttons and label are up to date.
  ValueChanged.Dispatch(_value);
}

void LongSelector::UpdateButtons() {
  if (!_disableButtonsOnClamp) return;
  bool canIncrease = _value < MaxValue;
  bool canDecrease = _value > MinValue;
  if (auto* button = _increaseButton.Get()) button->SetInteractable(canIncrease);
  if (auto* button = _decreaseButton.Get()) button->SetInteractable(canDecrease);
  if (auto* trigger = _increaseTrigger.Get()) trigger->SetEnabled(canIncrease);
  if (auto* trigger = _decreaseTrigger.Get()) trigger->SetEnabled(canDecrease);
  // Only a hold towards the exhausted side is stopped.
  if (_repeat.pressed && (_repeat.increasing ? !canIncrease : !canDecrease)) _repeat.Stop();
}

void LongSelector::Describe(platform::Fields<LongSelector>& f) {
  f.Optional("minValue", &LongSelector::MinValue)
      .Optional("maxValue", &LongSelector::MaxValue)
      .Required("_increaseButton", &LongSelector::_increaseButton)
      .Required("_decreaseButton", &LongSelector::_decreaseButton)
      .Required("_label", &LongSelector::_label)
      .Optional("step", &LongSelector::_step)
      .Optional("values", &LongSelector::_values)
      .Optional("disableButtonsOnClamp", &LongSelector::_disableButtonsOnClamp)
      .Optional("holdThreshold", &LongSelector::_holdThreshold)
      .Optional("scrollFactor", &LongSelector::_scrollFactor);
}

}  // namespace orvik::gui

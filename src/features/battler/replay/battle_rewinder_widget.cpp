/*
 * Keeps a replay's step control in sync with the player and fades it in and out. Clicks and slider
 * events end in SetCurrentStep or SetPaused and are passed on through the callbacks the replay
 * assigned. A single handle, _routine, stands for the current fade, including the delay before it,
 * so starting a fade first stops the previous one. Activate must come first, since Hide, Show and
 * the taps that hide or show the widget do nothing while it is inactive.
 */
#include "features/battler/replay/battle_rewinder_widget.h"

#include <algorithm>
#include <string>

#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "ui/hud/game_hud_view.h"

namespace orvik::features::battler {

BattleRewinderWidget::BattleRewinderWidget() = default;
BattleRewinderWidget::~BattleRewinderWidget() = default;

void BattleRewinderWidget::Describe(platform::Fields<BattleRewinderWidget>& f) {
  using W = BattleRewinderWidget;
  f.Required("_cGroup", &W::_cGroup)
      .Required("_stepSelector", &W::_stepSelector)
      .Required("_stepForward", &W::_stepForward)
      .Required("_stepForward10", &W::_stepForward10)
      .Required("_stepBackward", &W::_stepBackward)
      .Required("_stepBackward10", &W::_stepBackward10)
      .Required("_pauseButton", &W::_pauseButton)
      .Required("_pauseIcon", &W::_pauseIcon)
      .Required("_playIcon", &W::_playIcon)
      .Required("_stepTxt", &W::_stepTxt)
      .Required("_hideBtn", &W::_hideBtn);
}

void BattleRewinderWidget::Awake() {
  platform::WireClick(_stepForward, true, this, &BattleRewinderWidget::OnForward);
  platform::WireClick(_stepForward10, true, this, &BattleRewinderWidget::OnForward10);
  platform::WireClick(_stepBackward, true, this, &BattleRewinderWidget::OnBackward);
  platform::WireClick(_stepBackward10, true, this, &BattleRewinderWidget::OnBackward10);
  platform::WireClick(_pauseButton, true, this, &BattleRewinderWidget::OnPause);
  if (auto* slider = _stepSelector.Get()) {
    slider->onValueChanged.Listeners.Please(true, this, &BattleRewinderWidget::OnSelectorChanged);
    if (auto* pointer = slider->OwnerNode().GetComponent<PointerHandler>()) {
      pointer->PointerDown.Please(true, this, &BattleRewinderWidget::OnSelectorDown);
      pointer->PointerUp.Please(true, this, &BattleRewinderWidget::OnSelectorUp);
    }
  }
  // The hide area reacts to the press itself, not to a completed click as the buttons do.
  if (auto* hide = _hideBtn.Get())
    hide->PointerDown.Subscribe(
        generic::Handler<glm::vec2>::Closure(this, [this](glm::vec2) { OnHideDown(); }));
  SetPaused(_paused);
}

float BattleRewinderWidget::Alpha() const { return _cGroup ? _cGroup->Alpha() : 0; }
void BattleRewinderWidget::SetAlpha(float alpha) {
  if (auto* group = _cGroup.Get()) group->SetAlpha(alpha);
}
void BattleRewinderWidget::SetBlocking(bool blocks) {
  if (auto* group = _cGroup.Get()) group->SetBlocksRaycasts(blocks);
}
void BattleRewinderWidget::SetHideButton(bool enabled) {
  if (auto* hide = _hideBtn.Get()) hide->SetEnabled(enabled);
}
bool BattleRewinderWidget::HideButtonEnabled() const { return _hideBtn && _hideBtn->Enabled(); }

// Runs on the executor handed to Activate, or on this component when there is none. StopFade has
// to be given the same executor, because it stops the routine there and only breaks it directly
// when the executor is null.
std::shared_ptr<generic::IRoutine> BattleRewinderWidget::Launch(generic::Steps steps) {
  return _executor != nullptr ? _executor->StartRoutine(std::move(steps)) : StartRoutine(std::move(steps));
}

void BattleRewinderWidget::StopFade(generic::IRoutineExecutor* executor) {
  auto routine = std::move(_routine);
  _routine = nullptr;
  if (!routine) return;
  if (executor != nullptr) {
    executor->StopRoutine(routine);
  } else {
    routine->Break();
  }
}

void BattleRewinderWidget::StartFade(float to, float delay) {
  StopFade(_executor);
  // The fade's first step runs inside the call and may finish it at once, which clears the handle.
  auto routine = Launch(Fade(to, delay));
  // A finished handle kept here would look like a pending fade and make an unforced Hide return
  // early.
  if (routine && !routine->IsFinished()) _routine = std::move(routine);
}

void BattleRewinderWidget::SetPaused(bool paused) {
  _paused = paused;
  platform::SetActive(_pauseIcon, !paused);
  platform::SetActive(_playIcon, paused);
}

// The order matters: Hide returns early unless the widget is active, visible and not already
// hiding, and it launches on _executor, so all of these are set before the call. The first
// automatic hide then comes after 4 seconds.
void BattleRewinderWidget::Activate(generic::IRoutineExecutor* routineExecutor) {
  OwnerNode().SetActive(true);
  _executor = routineExecutor;
  SetHideButton(true);
  _active = true;
  SetAlpha(1);
  SetBlocking(true);
  _hiding = false;
  SetPaused(false);
  Hide(4, true);
}

void BattleRewinderWidget::Deactivate(generic::IRoutineExecutor* rEx) {
  OwnerNode().SetActive(false);
  SetHideButton(false);
  SetAlpha(0);
  SetBlocking(false);
  _active = false;
  // The caller's executor takes precedence; the one remembered from Activate is the fallback.
  StopFade(rEx != nullptr ? rEx : _executor);
  _hiding = false;
}

// _hiding becomes true only when the alpha starts to fall, not during the delay. A forced call can
// therefore replace a hide that is still waiting, but a fade-out in progress is left to finish
// even when forced.
void BattleRewinderWidget::Hide(float delay, bool force) {
  if (!_active || Alpha() == 0 || _hiding) return;
  if (_routine && !force) return;
  StartFade(0, delay);
}

void BattleRewinderWidget::Show() {
  if (!_active || Alpha() == 1) return;
  StartFade(1, 0);
}

void BattleRewinderWidget::SetStepsCount(std::int64_t stepsCount) {
  _stepsCount = stepsCount;
  if (auto* slider = _stepSelector.Get()) {
    const float value = slider->Value();
    slider->SetRange(slider->MinValue(), static_cast<float>(stepsCount));
    // The range clamps the value; the change is the widget's, not the player's.
    slider->SetValue(std::min(value, static_cast<float>(stepsCount)), false);
  }
}

// Moves the slider without raising its change event, since OnSelectorChanged itself calls this
// method. OnStepChanged is not raised from here either.
void BattleRewinderWidget::SetCurrentStep(std::int64_t step) {
  if (auto* slider = _stepSelector.Get()) slider->SetValue(static_cast<float>(step), false);
  _curStep = step;
  platform::SetText(_stepTxt, std::to_string(step));
}

void BattleRewinderWidget::OnShowBtnClick(platform::PointerEventData& pointer) {
  // Only a fully hidden widget answers: any visible alpha, an enabled hide button or a tap already
  // used by another handler leaves the event untouched.
  if (!_active || HideButtonEnabled() || Alpha() != 0 || pointer.used) return;
  pointer.used = true;
  StopFade(_executor);
  Show();
}

// Waits out the delay, then moves the alpha to `to`. The starting alpha is read after the delay,
// and an interrupted fade still takes the full FadeSeconds for the shorter way. The widget takes
// input from the start of a fade-in, but gives up blocking only at the end of a fade-out, so taps
// do not reach what lies beneath while it is still visible.
generic::Steps BattleRewinderWidget::Fade(float to, float delay) {
  if (Alpha() == to) {
    _routine = nullptr;
    co_return;
  }
  // Real time: the widget hides as fast whatever the battle's speed.
  if (delay > 0) co_yield generic::Wait::Seconds(delay);
  if (to != 0) {
    _hiding = false;
    SetHideButton(true);
    SetBlocking(true);
  } else {
    _hiding = true;
    SetHideButton(false);
  }
  FadeStarted.Dispatch(_hiding);
  const float from = Alpha();
  float t = 0;
  while (Alpha() != to) {
    t += generic::RoutineClock().ScaledFrameTime();
    // Going from 1 to 0, t = 0.15 gives 1 + 0.5 * (0 - 1) = 0.5. The clamp keeps a long frame from
    // overshooting.
    SetAlpha(from + std::clamp(t / FadeSeconds, 0.0F, 1.0F) * (to - from));
    co_yield generic::NextFrame();
  }
  // Cleared before Hide below, whose StartFade would otherwise stop this very routine while it is
  // still running.
  _routine = nullptr;
  if (_hiding) {
    SetBlocking(false);
  } else {
    // Shown in full, it hides again when left alone.
    Hide(5, true);
  }
  _hiding = false;
}

// The reference is taken by value so that the coroutine owns its copy across the wait. The button
// is looked up again afterwards, and skipped if it is gone.
generic::Steps BattleRewinderWidget::Rest(generic::Ref<platform::Button> button) {
  if (auto* b = button.Get()) b->SetInteractable(false);
  co_yield generic::Wait::Seconds(ButtonRestSeconds);
  if (auto* b = button.Get()) b->SetInteractable(true);
}

void BattleRewinderWidget::OnHideDown() {
  if (!_active) return;
  StopFade(_executor);
  SetHideButton(false);
  Hide(0, true);
}

void BattleRewinderWidget::OnSelectorDown() {
  // Also cancels a pending hide until the next fade in has ended.
  StopFade(_executor);
  if (Alpha() != 1) Show();
  if (OnSelectStarted) OnSelectStarted(_curStep);
}

void BattleRewinderWidget::OnSelectorUp() {
  // The cast drops any fraction, so a slider value of 7.9 ends on step 7.
  if (auto* slider = _stepSelector.Get()) _curStep = static_cast<std::int64_t>(slider->Value());
  if (OnSelectEnded) OnSelectEnded(_curStep);
}

void BattleRewinderWidget::OnSelectorChanged(float value) {
  const auto step = static_cast<std::int64_t>(value);
  // Reported before the step is stored, so CurrentStep() still returns the previous step inside
  // the callback.
  if (OnStepChanged) OnStepChanged(step);
  SetCurrentStep(step);
}

// Shared by the four step buttons. A press is reported as a selection that starts and ends at the
// same target, without OnStepChanged.
void BattleRewinderWidget::Step(const generic::Ref<platform::Button>& button, std::int64_t steps) {
  Launch(Rest(button));
  StopFade(_executor);
  if (Alpha() != 1) Show();
  std::int64_t target = _curStep + steps;
  // From step 3, ten back gives -7 and becomes 1; from 95 of 100, ten forward becomes 100. With a
  // count of 0, a forward press gives 0.
  target = target < 1 ? 1 : std::min(target, _stepsCount);
  SetCurrentStep(target);
  if (OnSelectStarted) OnSelectStarted(target);
  if (OnSelectEnded) OnSelectEnded(target);
}

void BattleRewinderWidget::OnPause() {
  SetPaused(!_paused);
  Launch(Rest(_pauseButton));
  StopFade(_executor);
  if (Alpha() != 1) Show();
  // Passes the new state. Only the button reports it; a call to SetPaused from elsewhere changes
  // the icons silently.
  if (OnPauseChanged) OnPauseChanged(_paused);
}

}  // namespace orvik::features::battler

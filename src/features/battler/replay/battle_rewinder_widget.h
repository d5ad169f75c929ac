// The step control of a realm battle watched as a replay: a slider over the steps with the current
// step, buttons one and ten steps either way, pause and play, and a tap area that hides it. It fades
// out when left alone and back in when touched, and only reports the player's choices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::platform {
class Button;
class CanvasGroup;
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class InvisibleButton;
}

namespace orvik::features::battler {

// Turns the presses and releases of a pointer on its node into two events.
class PointerHandler final : public platform::Component,
                             public platform::IPointerDownHandler,
                             public platform::IPointerUpHandler {
 public:
  generic::Enevt<> PointerDown;
  generic::Enevt<> PointerUp;

  void OnPointerDown(platform::PointerEventData&) override { PointerDown.Dispatch(); }
  void OnPointerUp(platform::PointerEventData&) override { PointerUp.Dispatch(); }
  static void Describe(platform::Fields<PointerHandler>&) {}
};

class BattleRewinderWidget final : public platform::Component {
 public:
  // How long a fade takes, in game seconds, and how long a pressed button rests, in real seconds.
  static constexpr float FadeSeconds = 0.3F;
  static constexpr float ButtonRestSeconds = 0.35F;

  generic::Ref<platform::CanvasGroup> _cGroup;
  generic::Ref<platform::Slider> _stepSelector;
  generic::Ref<platform::Button> _stepForward;
  generic::Ref<platform::Button> _stepForward10;
  generic::Ref<platform::Button> _stepBackward;
  generic::Ref<platform::Button> _stepBackward10;
  generic::Ref<platform::Button> _pauseButton;
  generic::Ref<platform::Node> _pauseIcon;
  generic::Ref<platform::Node> _playIcon;
  generic::Ref<platform::Label> _stepTxt;
  generic::Ref<ui::InvisibleButton> _hideBtn;

  // Assigned by the replay.
  std::function<void(std::int64_t)> OnSelectStarted;
  std::function<void(std::int64_t)> OnSelectEnded;
  std::function<void(std::int64_t)> OnStepChanged;
  std::function<void(bool)> OnPauseChanged;
  // Raised as a fade starts, true when it hides the widget.
  generic::Enevt<bool> FadeStarted;

  BattleRewinderWidget();
  ~BattleRewinderWidget() override;

  bool Paused() const { return _paused; }
  void SetPaused(bool paused);
  bool Active() const { return _active; }
  bool Hiding() const { return _hiding; }
  std::int64_t CurrentStep() const { return _curStep; }
  std::int64_t StepsCount() const { return _stepsCount; }

  void Activate(generic::IRoutineExecutor* routineExecutor);
  void Deactivate(generic::IRoutineExecutor* rEx);
  // Fades out after `delay` seconds; a running fade is replaced only when forced.
  void Hide(float delay, bool force);
  void Show();
  void SetStepsCount(std::int64_t stepsCount);
  void SetCurrentStep(std::int64_t step);
  // A tap on the battle screen: shows a fully hidden widget and takes the tap.
  void OnShowBtnClick(platform::PointerEventData& pointer);

  void Awake() override;
  static void Describe(platform::Fields<BattleRewinderWidget>& f);

 private:
  float Alpha() const;
  void SetAlpha(float alpha);
  void SetBlocking(bool blocks);
  void SetHideButton(bool enabled);
  bool HideButtonEnabled() const;
  void StopFade(generic::IRoutineExecutor* executor);
  void StartFade(float to, float delay);
  std::shared_ptr<generic::IRoutine> Launch(generic::Steps steps);
  generic::Steps Fade(float to, float delay);
  generic::Steps Rest(generic::Ref<platform::Button> button);
  void Step(const generic::Ref<platform::Button>& button, std::int64_t steps);
  void OnHideDown();
  void OnSelectorDown();
  void OnSelectorUp();
  void OnSelectorChanged(float value);
  void OnForward() { Step(_stepForward, 1); }
  void OnForward10() { Step(_stepForward10, 10); }
  void OnBackward() { Step(_stepBackward, -1); }
  void OnBackward10() { Step(_stepBackward10, -10); }
  void OnPause();

  bool _paused = false;
  std::int64_t _curStep = 0;
  std::int64_t _stepsCount = 0;
  bool _active = false;
  bool _hiding = false;
  generic::IRoutineExecutor* _executor = nullptr;
  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::battler

/*
 * Drives the between-rounds message with per-frame routines: one rewrites the text from the timer
 * callback, the others move the canvas alpha up or down. Show loads both texts, drops whatever was
 * running and starts the text and the fade-in. Hide starts a fade-out that ends by deactivating
 * the node, and OnDisable then clears the timer and the alpha through Reset.
 */
#include "features/battler/realm/battle_waiting_widget.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::features::battler {

void BattleWaitingWidget::Show(std::function<double()> timerFunction) {
  const localization::Localization& texts = localization::Localization::Shared();
  _waitNextRoundText = texts.Get(_keyWaitNextRound);
  _waitNextRoundTimeText = texts.Get(_keyWaitNextRoundTime);
  _timerFunction = std::move(timerFunction);
  OwnerNode().SetActive(true);
  // Also drops a fade-out still under way, which would otherwise deactivate the node just shown.
  StopAllRoutines();
  StartRoutine(UpdateText());
  StartRoutine(FadeIn());
}

void BattleWaitingWidget::Hide() {
  if (OwnerNode().ActiveInHierarchy())
    // The text goes on counting, and a fade-in still running goes on, until the fade-out ends.
    StartRoutine(FadeOut());
  else
    Reset();
}

std::string BattleWaitingWidget::Text(const std::function<double()>& timerFunction) const {
  if (!timerFunction) return _waitNextRoundText;
  const double seconds = timerFunction();
  // Written as a negation so that NaN, like zero and negative times, gives the text without a
  // time. Above that, 12.9 shows 12 and 0.4 shows 0.
  if (!(seconds > 0)) return _waitNextRoundText;
  // Whole seconds, truncated, and never beyond what a 64-bit count holds.
  const double whole = std::trunc(std::min(seconds, 9223372036854775807.0));
  // The double constant rounds up to 2^63, one more than INT64_MAX, so casting it would be
  // undefined; the comparison catches it first.
  const auto count = whole >= 9223372036854775807.0 ? INT64_MAX : static_cast<std::int64_t>(whole);
  return _waitNextRoundTimeText + "\n" + std::to_string(count);
}

void BattleWaitingWidget::OnDisable() { Reset(); }

void BattleWaitingWidget::Reset() {
  StopAllRoutines();
  _timerFunction = nullptr;
  SetAlpha(0);
}

generic::Steps BattleWaitingWidget::UpdateText() {
  if (!_message.Get()) co_return;
  while (true) {
    platform::SetText(_message, Text(_timerFunction));
    co_yield generic::NextFrame();
  }
}

generic::Steps BattleWaitingWidget::FadeIn() {
  // From the current alpha, so that an interrupted fade goes on smoothly.
  float t = Alpha() * _fadeTime;
  // With an alpha of 0.4 and a fade time of 0.5, t starts at 0.2 and 0.3 seconds remain. A zero
  // fade time skips the loop, and so the division.
  while (t < _fadeTime) {
    SetAlpha(t / _fadeTime);
    co_yield generic::NextFrame();
    t += generic::RoutineClock().ScaledFrameTime();
  }
  SetAlpha(1);
}

generic::Steps BattleWaitingWidget::FadeOut() {
  float t = Alpha() * _fadeTime;
  while (t > 0) {
    SetAlpha(t / _fadeTime);
    co_yield generic::NextFrame();
    t -= generic::RoutineClock().ScaledFrameTime();
  }
  OwnerNode().SetActive(false);
}

float BattleWaitingWidget::Alpha() const {
  const platform::CanvasGroup* group = _canvasAlpha.Get();
  return group ? group->Alpha() : 0.0f;
}

void BattleWaitingWidget::SetAlpha(float alpha) {
  if (platform::CanvasGroup* group = _canvasAlpha.Get()) group->SetAlpha(alpha);
}

void BattleWaitingWidget::Describe(platform::Fields<BattleWaitingWidget>& f) {
  using W = BattleWaitingWidget;
  f.Optional("_message", &W::_message)
      .Optional("_canvasAlpha", &W::_canvasAlpha)
      .Optional("_fadeTime", &W::_fadeTime);
}

}  // namespace orvik::features::battler

// The message of a realm battle that the next round is awaited, with its countdown, faded in and out.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class IRoutine;
}  // namespace orvik::generic
namespace orvik::platform {
class CanvasGroup;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

class BattleWaitingWidget final : public platform::Component {
 public:
  static constexpr const char* _keyWaitNextRound = "CLAN_MINE_WAIT_ROUND_UNK";
  static constexpr const char* _keyWaitNextRoundTime = "CLAN_MINE_WAIT_ROUND";

  generic::Ref<platform::Label> _message;
  generic::Ref<platform::CanvasGroup> _canvasAlpha;
  // Seconds of a whole fade in or out.
  float _fadeTime = 0.5f;

  // Shows the widget with the seconds left until the next round (none: no time known).
  void Show(std::function<double()> timerFunction);
  // Fades the widget out, or when it is not shown, only resets it.
  void Hide();
  // The text for `seconds` left, or the text without a time.
  std::string Text(const std::function<double()>& timerFunction) const;

  void OnDisable() override;
  static void Describe(platform::Fields<BattleWaitingWidget>& f);

 private:
  generic::Steps UpdateText();
  generic::Steps FadeIn();
  generic::Steps FadeOut();
  float Alpha() const;
  void SetAlpha(float alpha);
  void Reset();

  std::function<double()> _timerFunction;
  std::string _waitNextRoundText;
  std::string _waitNextRoundTimeText;
};

}  // namespace orvik::features::battler

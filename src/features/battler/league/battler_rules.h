// The rules of the selected league: the panel with the league's text, the points rule and the time
// left in the shown week, and the card battler screen's mediator that fills it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"

namespace orvik::config {
class IBattlerConfig;
}
namespace orvik::gui {
class ActionButton;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IRealmsController;
}  // namespace orvik::model
namespace orvik::platform {
struct FrameTime;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

class BattlerUIMediator;
class BattlerUIView;

// However short, the rules stand in their frame at its whole height, with no picture under them.
class BattlerRatingRulesPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _rulesRoot;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Label> _rulesTitleText, _rulesText, _rulesScoreText, _rulesTimeText;
  generic::Ref<platform::Node> _rulesTimeRoot;
  generic::Ref<gui::ActionButton> _backButton, _rewardsButton;

  generic::Enevt<> CloseRulesClicked, ShowRewardsClicked;

  // The texts, and the countdown of `time` seconds.
  void UpdateRules(const std::string& title, const std::string& text, const std::string& scoreText,
                   double time);
  // Counts down to `finishTime` once a second while the panel shows.
  void StartUpdateTimer(generic::DateTime finishTime, std::function<generic::DateTime()> currentTime);
  void ShowRules();
  void HideRules();
  bool IsShown() const;
  const std::string& Rules() const { return _rules; }

  void Awake() override;
  static void Describe(platform::Fields<BattlerRatingRulesPanel>& f);

 private:
  void UpdateTimer(double time);
  void StopTimer();
  generic::Steps UpdateTimerCoroutine(generic::DateTime finishTime,
                                      std::function<generic::DateTime()> currentTime);

  std::string _rules;
  std::shared_ptr<generic::IRoutine> _timer;
};

class BattlerRulesMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(localization::ILocalization, Localization);

  BattlerUIMediator* MainMediator = nullptr;
  BattlerUIView* MainView = nullptr;

  void Please(BattlerUIView* mainView, bool subscribe);
  void OnShowRulesClick();
  void UpdateData();
  void Hide();
};

}  // namespace orvik::features::battler

/*
 * Shows the rules of the selected league with a countdown to the end of the shown week. A click on
 * the rating panel makes the mediator show the panel first and then fill it from the rating
 * mediator's selection, the league config and the server week. The panel writes the texts and runs
 * one routine that refreshes the time. That routine lives only while the panel is visible, so
 * showing has to come before starting it.
 */
#include "features/battler/league/battler_rules.h"

#include <algorithm>
#include <utility>

#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "generic/routines/wait.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/time/server_time.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::battler {

using platform::SetActive;
using platform::SetText;

// The rules mediator handles only the close event; the rewards event is heard by
// BattlerRewardsMediator.
void BattlerRatingRulesPanel::Awake() {
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { CloseRulesClicked.Dispatch(); }));
  if (auto* rewards = _rewardsButton.Get())
    rewards->Subscribe(generic::Handler<>::Closure(this, [this] { ShowRewardsClicked.Dispatch(); }));
}

// The running countdown is stopped before the new time is written, so it can't put the old week's
// time back. A caller that wants a live countdown must therefore call StartUpdateTimer after this,
// not before.
void BattlerRatingRulesPanel::UpdateRules(const std::string& title, const std::string& text,
                                          const std::string& scoreText, double time) {
  _rules = text;
  SetText(_rulesTitleText, title);
  SetText(_rulesText, text);
  SetText(_rulesScoreText, scoreText);
  StopTimer();
  UpdateTimer(time);
}

// Negative time is formatted as zero, and the time block is hidden at zero or below: 5 seconds
// shows it, 0 and -5 hide it.
void BattlerRatingRulesPanel::UpdateTimer(double time) {
  const auto& texts = localization::Localization::Shared();
  SetText(_rulesTimeText, ui::UIHelper::FormatTimer(std::max(time, 0.0), 2, [&texts](std::string_view key) {
            return texts.Get(key);
          }));
  SetActive(_rulesTimeRoot, time > 0);
}

// Clearing the handle makes a second call harmless, so callers needn't know whether a countdown is
// running.
void BattlerRatingRulesPanel::StopTimer() {
  if (_timer) StopRoutine(_timer);
  _timer.reset();
}

void BattlerRatingRulesPanel::StartUpdateTimer(generic::DateTime finishTime,
                                               std::function<generic::DateTime()> currentTime) {
  StopTimer();
  _timer = StartRoutine(UpdateTimerCoroutine(finishTime, std::move(currentTime)));
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
generic::Steps BattlerRatingRulesPanel::UpdateTimerCoroutine(generic::DateTime finishTime,
                                                             std::function<generic::DateTime()> currentTime) {
  // The time left is worked out afresh from the clock on each pass, so late ticks add no drift. A
  // finish 90 seconds away, seen again after 3 seconds, gives 87. The loop ends when the panel or
  // a parent is hidden, not when the time runs out.
  while (IsShown()) {
    UpdateTimer((finishTime - currentTime()).TotalSeconds());
    co_yield generic::Wait::ScaledSeconds(1.0F);
  }
}

void BattlerRatingRulesPanel::ShowRules() {
  auto* root = _rulesRoot.Get();
  if (!root) return;
  // Scrolls back to the start only when the root was switched off, so a repeated call keeps the
  // reader's place.
  if (auto* scroll = _scroll.Get(); scroll && !root->ActiveSelf()) scroll->SetNormalizedPosition({0, 1});
  root->SetActive(true);
}

void BattlerRatingRulesPanel::HideRules() {
  StopTimer();
  SetActive(_rulesRoot, false);
}

bool BattlerRatingRulesPanel::IsShown() const {
  auto* root = _rulesRoot.Get();
  return root && root->ActiveInHierarchy();
}

void BattlerRatingRulesPanel::Describe(platform::Fields<BattlerRatingRulesPanel>& f) {
  using P = BattlerRatingRulesPanel;
  f.Required("_rulesRoot", &P::_rulesRoot)
      .Optional("_scroll", &P::_scroll)
      .Optional("_rulesTitleText", &P::_rulesTitleText)
      .Optional("_rulesText", &P::_rulesText)
      .Optional("_rulesScoreText", &P::_rulesScoreText)
      .Optional("_rulesTimeText", &P::_rulesTimeText)
      .Optional("_rulesTimeRoot", &P::_rulesTimeRoot)
      .Optional("_backButton", &P::_backButton)
      .Optional("_rewardsButton", &P::_rewardsButton);
}

// The stored view, not the argument, is used for unsubscribing, and it is cleared last.
void BattlerRulesMediator::Please(BattlerUIView* mainView, bool subscribe) {
  if (subscribe) MainView = mainView;
  if (MainView) {
    if (auto* rating = MainView->RatingPanel())
      rating->RulesClick.Please(subscribe, this, &BattlerRulesMediator::OnShowRulesClick);
    if (auto* rules = MainView->RulesPanel())
      rules->CloseRulesClicked.Please(subscribe, this, &BattlerRulesMediator::Hide);
  }
  if (!subscribe) MainView = nullptr;
}

// The panel is shown first because the countdown started by UpdateData ends at once if it finds
// the panel hidden.
void BattlerRulesMediator::OnShowRulesClick() {
  if (auto* rules = MainView ? MainView->RulesPanel() : nullptr) rules->ShowRules();
  UpdateData();
}

void BattlerRulesMediator::UpdateData() {
  BattlerRatingRulesPanel* rules = MainView ? MainView->RulesPanel() : nullptr;
  if (!rules || !MainMediator) return;
  const BattlerRatingMediator& r = MainMediator->RatingMediator;
  // Without rating data for the selected period the panel keeps the texts and countdown it had.
  if (!r.RatingData.contains(r.SelectedPeriod)) return;
  const model::ServerTime now = RealmsController->GetServerTime();
  const auto league = BattlerConfig->GetLeagueEntry(r.SelectedLeague);
  // A period below 1 on either side counts as the current week. With the current period at 7,
  // selecting 0 or 7 gives the current week and 6 a past one.
  const bool current = r.SelectedPeriod < 1 || r.CurrentPeriod < 1 || r.SelectedPeriod == r.CurrentPeriod;
  // For a past week the finish lies before the start of this week, so the seconds come out
  // negative and the time block is hidden.
  const generic::DateTime finish = current ? now.EndOfWeek() : now.BeginningOfWeek() - generic::TimeSpan(1);
  const double seconds = (finish - DateTimeProvider->OnlineSyncTime()).TotalSeconds();
  // A league the content no longer lists shows the rules without its name and text.
  const std::string name = league ? Localization->Get(league->ShortNameID()) + " - " : std::string();
  rules->UpdateRules(name + Localization->Get("BATTLER_TITLE_RULES"),
                     league ? Localization->Get(league->DescriptionID) : std::string(),
                     Localization->Get("BATTLER_POINTS_DESCRIPTION"), seconds);
  // The routine captures the provider alone, not the mediator, so the provider has to live as long
  // as the countdown runs.
  model::IDateTimeProvider* clock = DateTimeProvider;
  rules->StartUpdateTimer(finish, [clock] { return clock->GetOnlineSyncTime(); });
}

void BattlerRulesMediator::Hide() {
  if (auto* rules = MainView ? MainView->RulesPanel() : nullptr) rules->HideRules();
}

}  // namespace orvik::features::battler

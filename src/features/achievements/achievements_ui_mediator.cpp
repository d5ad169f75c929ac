/*
 * Ties the achievements controller to its view while the screen is open. Initialize subscribes,
 * shows the loading state and sends a first request; an AchievementsUpdated event then runs
 * UpdateView, which refills the view from the controller. The tooltip's opening and closing are
 * passed on as UI events. Remove drops the subscriptions and stops the refresh routine.
 */
#include "features/achievements/achievements_ui_mediator.h"

#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/achievements/achievements_controller.h"
#include "model/events/achievement_events.h"
#include "model/events/global_events.h"

namespace orvik::features::achievements {

void AchievementsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Subscribed before the request goes out, so that its update cannot arrive unheard.
  Please(true);
  View->SwitchState(false);
  AchievementsController->RequestUpdate(true);
  generic::RoutineExtensions::Restart(*RoutineExecutor, Refresh(), _refresh);
}

void AchievementsUIMediator::Remove() {
  // Has to run before RemoveView, because unsubscribing reaches the tooltip's events through View.
  Please(false);
  if (AchievementsUIView* view = View.Get())
    if (auto* tooltip = view->Tooltip(); tooltip && tooltip->IsShown()) tooltip->Hide();
  RemoveView();
  generic::RoutineExtensions::Stop(*RoutineExecutor, _refresh);
}

void AchievementsUIMediator::Please(bool subscribe) {
  AchievementNotifier->Please<model::AchievementEvents::AchievementsUpdated>(
      subscribe, this, &AchievementsUIMediator::UpdateView);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &AchievementsUIMediator::OnGameStopped);
  if (AchievementsUIView* view = View.Get()) {
    if (auto* tooltip = view->Tooltip()) {
      tooltip->PopupShown.Please(subscribe, this, &AchievementsUIMediator::OnTooltipShown);
      tooltip->PopupClosed.Please(subscribe, this, &AchievementsUIMediator::OnTooltipClosed);
    }
  }
}

void AchievementsUIMediator::UpdateView() {
  AchievementsUIView* view = View.Get();
  if (!view) return;
  if (view->Loading()) view->SwitchState(true);
  view->RefreshAchievements(AchievementsController->GetAchievementInfos());
  view->SetOverallProgress(AchievementsController->GetOverallProgress());
  // Marked last, once the cells and the overall share are filled in.
  AchievementsController->WatchPendingAchievements();
}

void AchievementsUIMediator::OnGameStopped(model::StopArgs) {
  generic::RoutineExtensions::Stop(*RoutineExecutor, _refresh);
}

void AchievementsUIMediator::OnTooltipShown() {
  UINotifier->Notify<model::UIEvents::LeftPanelPopupToggled>(true);
}
void AchievementsUIMediator::OnTooltipClosed() {
  UINotifier->Notify<model::UIEvents::LeftPanelPopupToggled>(false);
}

generic::Steps AchievementsUIMediator::Refresh() {
  while (true) {
    // Waits first, since Initialize has already sent a request. The loop has no end of its own: it
    // runs until Remove or OnGameStopped stops the routine.
    co_yield generic::Wait::Seconds(RefreshSeconds);
    AchievementsController->RequestUpdate(false);
  }
}

}  // namespace orvik::features::achievements

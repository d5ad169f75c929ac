/*
 * Keeps the arena screen's standing, cooldown and attack button in step with the influence
 * controller. Initialize subscribes to the view and the notifiers, draws the whole state through
 * Setup and starts a routine that calls UpdateTimers frame by frame until the view is gone or
 * Remove stops it. Setup, run again on TimersUpdated, snaps the look to the current state, while
 * UpdateTimers fades it and spots the moment the cooldown ends. Both work on _previousTimer,
 * _animationState and _canStartBattle, and the last also gates the attack click.
 */
#include "features/arena/screen/clan_arena_ui_mediator.h"

#include <algorithm>
#include <utility>

#include "config/arena/clan_arena_config.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "framework/container/factory_container.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/events/heroes_events.h"
#include "model/events/influence_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_services.h"
#include "model/loot/magic_bottles_helper.h"

namespace orvik::features::arena {

// The chests mediator is a member held by value, so it is handed to the container here to be built
// up.
void ClanArenaUIMediator::OnInjected() {
  if (FactoryContainer) FactoryContainer->BuildUp(_chests);
}

std::int64_t ClanArenaUIMediator::InfluencePoints() const { return InfluenceController->Points(); }

double ClanArenaUIMediator::Timer() const { return std::max(0.0, InfluenceController->Timer()); }

void ClanArenaUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  Setup();
  // A repeated Initialize must not leave two routines running, or the fade would advance twice a
  // frame.
  if (_updateTimersRoutine) RoutineExecutor->StopRoutine(_updateTimersRoutine);
  _updateTimersRoutine = RoutineExecutor->StartRoutine(UpdateProgress());
}

void ClanArenaUIMediator::Remove() {
  // Unsubscribing and hiding the popups need the view, so both come before RemoveView.
  Please(false);
  if (auto* view = View.Get()) {
    view->HideInfoPopup();
    if (auto* leagues = view->LeaguesInfo()) leagues->Hide();
    if (auto* chest = view->ChestPopup()) chest->Hide();
  }
  RemoveView();
  if (_updateTimersRoutine) RoutineExecutor->StopRoutine(_updateTimersRoutine);
  _updateTimersRoutine.reset();
}

// Subscribes or unsubscribes by the flag, so both directions cover the same list; a new event
// belongs here only.
void ClanArenaUIMediator::Please(bool subscribe) {
  if (auto* view = View.Get()) {
    view->AttackButtonClicked.Please(subscribe, this, &ClanArenaUIMediator::OnAttackButtonClick);
    view->LeaguesInfoButtonClicked.Please(subscribe, this, &ClanArenaUIMediator::OnLeaguesInfoButtonClick);
    view->ResetCooldown.Please(subscribe, this, &ClanArenaUIMediator::OnResetCooldown);
    view->ShowResetPopupClicked.Please(subscribe, this, &ClanArenaUIMediator::OnShowResetPopup);
  }
  HeroesNotifier->Please<model::HeroesEvents::HeroesAreChanged>(subscribe, this,
                                                                &ClanArenaUIMediator::UpdateAttackState);
  PVPNotifier->Please<model::InfluenceEvents::TimersUpdated>(subscribe, this, &ClanArenaUIMediator::Setup);
  _chests.Please(View.Get(), subscribe);
}

void ClanArenaUIMediator::Setup() {
  auto* view = View.Get();
  if (view == nullptr) return;
  const std::int64_t points = InfluencePoints();
  auto league = ClanArenaConfig->FindLeague(points);
  // Without a league for these points the screen, timers and chests included, stays as it was.
  if (league == nullptr) return;
  auto next = ClanArenaConfig->FindNextLeague(points);
  view->SetData(ClanProfile->Arena(), InfluenceController->BattlesWon(), *league, points,
                next != nullptr ? next->PointsRequired : 0);
  const double timer = Timer();
  // Recording the timer first keeps the closing UpdateTimers(0) from taking an already finished
  // cooldown for one that has just ended.
  _previousTimer = timer;
  UpdateAttackState();
  _animationState = timer > 0 ? 1 : 0;
  view->SetTimerHintVisible(!InfluenceController->CanFight() && timer > 0);
  view->FadeOutTimerTexts(timer > 0 ? 1.0F : 0.0F, 0);
  _chests.Setup();
  UpdateTimers(0);
}

// The hero ids from the event are ignored: readiness is worked out afresh from the controller and
// the heroes helper.
void ClanArenaUIMediator::UpdateAttackState(std::vector<std::int32_t>) {
  _canStartBattle = InfluenceController->CanFight() && HeroesHelper->AnyDPSHeroes();
}

generic::Steps ClanArenaUIMediator::UpdateProgress() {
  generic::Ref<ClanArenaUIMediator> self(this);
  while (true) {
    co_yield generic::NextFrame();
    // The mediator or its view may have gone while the routine was suspended, so both are checked
    // after each resume.
    ClanArenaUIMediator* live = self.Get();
    if (live == nullptr || !live->View) co_return;
    live->UpdateTimers(live->RoutineExecutor->ExecuteRoutineStep());
  }
}

void ClanArenaUIMediator::UpdateTimers(float deltaTime) {
  auto* view = View.Get();
  if (view == nullptr) return;
  const double t = Timer();
  // Stays at 1 during the cooldown, then falls by 2 a second: a 0.1 s frame takes 1 to 0.8, and 0
  // is reached after half a second.
  _animationState = t > 0 ? 1 : std::max(0.0, _animationState - TimerFadeSpeed * deltaTime);
  view->SetBattleTimerState(t, _canStartBattle, _animationState);
  // True only on the frame where the timer crosses to zero, which is why _previousTimer is updated
  // last.
  if (t <= 0 && _previousTimer > 0) {
    UpdateAttackState();
    view->FadeOutTimerTexts(0, 0.25F);
    view->SetTimerHintVisible(false);
  }
  _chests.UpdateTimers(deltaTime);
  _previousTimer = t;
}

void ClanArenaUIMediator::OnAttackButtonClick() {
  if (_canStartBattle) UINotifier->Notify<model::UIEvents::SwitchToArenaButtonClicked>();
}

void ClanArenaUIMediator::OnShowResetPopup() {
  if (auto* view = View.Get()) view->ShowResetPopup(InfluenceController->CalculateResetCooldownPrice());
}

void ClanArenaUIMediator::OnResetCooldown() {
  const std::int32_t price = InfluenceController->CalculateResetCooldownPrice();
  generic::Ref<ClanArenaUIMediator> self(this);
  // The callback may run after the mediator is gone, hence the Ref; the captured price keeps the
  // amount checked and the amount passed to ResetCooldown the same.
  MagicBottlesHelper->CheckBottlesOrShowPopup(price, [self, price] {
    ClanArenaUIMediator* live = self.Get();
    if (live == nullptr) return;
    if (auto* view = live->View.Get()) view->HideInfoPopup();
    live->InfluenceController->ResetCooldown(price);
  });
}

void ClanArenaUIMediator::OnLeaguesInfoButtonClick() {
  auto* view = View.Get();
  ClanArenaLeaguesInfoPopup* leagues = view != nullptr ? view->LeaguesInfo() : nullptr;
  if (leagues == nullptr) return;
  std::vector<std::int32_t> ids;
  for (const auto& [id, league] : ClanArenaConfig->AllLeagues()) ids.push_back(id);
  // Rows are built on the first opening only, while SetData refreshes which leagues are reached
  // each time.
  leagues->Initialize(ids);
  leagues->SetData(ClanArenaConfig->AllLeagues(), InfluencePoints());
  leagues->ShowLeaguesInfo(true);
}

}  // namespace orvik::features::arena

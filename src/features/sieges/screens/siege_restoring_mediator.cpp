#include "features/sieges/screens/siege_restoring_mediator.h"

#include <algorithm>
#include <optional>

#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"

namespace orvik::features::sieges {

using generic::RoutineExtensions;

SiegeRestoringMediator::SiegeRestoringMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}

SiegeRestoringMediator::~SiegeRestoringMediator() = default;

model::SiegeRefillData SiegeRestoringMediator::RefillData() const {
  model::SiegeRefillData data = Requests->RefillData();
  data.Update(DateTimeProvider->OnlineSyncTime(), AttacksLimit());
  return data;
}

std::int32_t SiegeRestoringMediator::SharingState() const {
  if (!UserProfile || UserProfile->Account().BossSharingDisabled)
    return static_cast<std::int32_t>(SiegesAttackWidget::Sharing::Disabled);
  return static_cast<std::int32_t>(model::HasClan(*UserProfile) ? SiegesAttackWidget::Sharing::Enabled
                                                                : SiegesAttackWidget::Sharing::Locked);
}

void SiegeRestoringMediator::Please(ISiegeUIView* view, bool subscribe) {
  if (view) View = view;
  if (!view) View = nullptr;
  RoutineExtensions::Stop(*RoutineExecutor, _routine);
  if (subscribe) _routine = RoutineExecutor->StartRoutine(TickRoutine());
}

generic::Steps SiegeRestoringMediator::TickRoutine() {
  while (View) {
    co_yield generic::Wait::Seconds(1.0f);
    SiegeAttackMediator* attack = BaseMediator ? BaseMediator->AttackMediator() : nullptr;
    if (View && attack && attack->IsShown() && !attack->IsBattlerShown()) UpdateAttackWidget();
  }
  _routine.reset();
}

void SiegeRestoringMediator::UpdateAttackWidget() {
  SiegeAttackMediator* attack = BaseMediator ? BaseMediator->AttackMediator() : nullptr;
  SiegesAttackWidget* widget = View ? View->AttackWidget() : nullptr;
  if (!widget || !attack || !attack->Data()) return;
  const model::SiegeFullData& siege = *attack->Data();
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  const double bossTime = siege.CurrentHp >= 1 ? std::max((siege.Time - now).TotalSeconds(), 0.0) : 0.0;
  const model::SiegeRefillData data = RefillData();
  std::optional<double> restoreIn;
  if (data.Attacks < AttacksLimit()) restoreIn = std::max((data.RestoreTime - now).TotalSeconds(), 0.0);
  widget->SetAttackRestoreTime(
      bossTime > 0 && siege.CurrentHp > 0, static_cast<SiegesAttackWidget::Sharing>(SharingState()),
      !siege.BestSiegeId.empty(), bossTime, restoreIn, data.Attacks, PowerAttackCount);
}

}  // namespace orvik::features::sieges

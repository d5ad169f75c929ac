#include "features/sieges/commands/lair_labyrinth_battle_commands.h"

#include "config/battler/battler_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/lair_siege_config.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/requests/siege_requests.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/decks_profile.h"
#include "model/battler/siege_data.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::sieges {

namespace {

void IgnoreErrors(net::RequestTask& task) {
  task.AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
}

// The attack that a finished request brought back, or null.
const model::SiegeAttackData* Record(const net::HashTask<SiegeAttack>& task) {
  return task.Success() && task.Result ? task.Result->get() : nullptr;
}

}  // namespace

// The royal hunt's lairs.

std::optional<battler::BossSiegeHitResult> SwitchToLairSiegeReplayCommand::CreateResultData(
    std::int64_t damage, std::int32_t bossConfigId, const config::ILairSiegeConfig& siegeConfig,
    const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::LairSiegeBossEntry>& entry) {
  entry = siegeConfig.GetBossEntry(bossConfigId);
  if (!entry) return std::nullopt;
  return Figures(damage, 0, entry->BossId, battlerConfig);
}

void SwitchToLairSiegeReplayCommand::Execute(std::string attackId) {
  if (attackId.empty()) return;
  RoutineExecutor->StartRoutine(Retained(RequestRoutine(std::move(attackId))));
}

generic::Steps SwitchToLairSiegeReplayCommand::RequestRoutine(std::string attackId) {
  auto task = Requests->GetSiegeAttack(attackId);
  IgnoreErrors(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // A lair battle is always shown on the lair's location, whatever config it was stored with.
  const model::SiegeAttackData* record = Record(*task);
  if (!record || !record->BattleData) {
    Dispose();
    ShowPopup("BATTLER_BATTLE_UNAVAILABLE");
    co_return;
  }
  std::shared_ptr<const config::LairSiegeBossEntry> entry;
  auto figures =
      CreateResultData(record->Damage, record->BossConfigId, *LairSiegeConfig, *BattlerConfig, entry);
  if (!figures) {
    Dispose();
    co_return;
  }
  RoutineExecutor->StartRoutine(Retained(ReplayRoutine(record->BattleData, *figures)));
}

generic::Steps SwitchToLairSiegeReplayCommand::ReplayRoutine(
    std::shared_ptr<const model::BattleResult> battle, battler::BossSiegeHitResult result) {
  co_yield EnterRoutine([this, battle, result] {
    BattlerController->ShowBossSiege(battle, LocationId, result, config::BossSiegeConfig::RoundsLimit, true,
                                     battler::BattlerPartySelector::Mode::Default,
                                     Retained(&SiegeBattleCommandBase::OnExitBattler));
  });
  if (DateTimeProvider)
    SwitchToSiegeReplayCommand::Joke(static_cast<std::int32_t>(battle->Winner),
                                     DateTimeProvider->OnlineSyncTime());
  Dispose();
}

void SwitchToLairSiegeAttackCommand::Execute(std::string siegeId, bool isPowerAttack) {
  if (siegeId.empty()) return;
  RoutineExecutor->StartRoutine(Retained(AttackRoutine(std::move(siegeId), isPowerAttack)));
}

void SwitchToLairSiegeAttackCommand::Dispose() {
  if (Spinner) Spinner->Toggle(false, this);
}

void SwitchToLairSiegeAttackCommand::UpdateDeck(const model::BattlerDeckParty& deck) {
  DecksProfile->UpdateLair(deck, DecksProfile->LairIndex());
}

generic::Steps SwitchToLairSiegeAttackCommand::AttackRoutine(std::string siegeId, bool isPowerAttack) {
  if (Spinner) Spinner->Toggle(true, this, 1, false, 0, false, false);
  auto task = Requests->AttackBoss(siegeId, isPowerAttack);
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success()) {
    Dispose();
    co_return;
  }
  const model::SiegeAttackData* record = task->Result ? task->Result->get() : nullptr;
  if (!record || !record->BattleData || !record->SiegeData) {
    ShowPopup(NotFoundPopupKey);
    Dispose();
    co_return;
  }
  if (record->Deck) UpdateDeck(*record->Deck);
  auto entry = LairSiegeConfig->GetBossEntry(record->BossConfigId);
  auto figures =
      entry ? Figures(record->Damage, OwnScore(*record, UserProfile->Id()), entry->BossId, *BattlerConfig)
            : std::nullopt;
  if (!figures) {
    Dispose();
    co_return;
  }
  co_yield ReplayRoutine(record->BattleData, *figures);
}

// The labyrinth.

std::optional<battler::BossSiegeHitResult> SwitchToLabyrinthSiegeReplayCommand::CreateResultData(
    std::int64_t damage, std::int32_t bossConfigId, const config::ILabyrinthConfig& labyrinthConfig,
    const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::LabyrinthBossEntry>& entry) {
  entry = labyrinthConfig.GetBossEntry(bossConfigId);
  if (!entry) return std::nullopt;
  return Figures(damage, 0, entry->BossId, battlerConfig);
}

void SwitchToLabyrinthSiegeReplayCommand::Execute(std::string attackId) {
  if (attackId.empty()) return;
  RoutineExecutor->StartRoutine(Retained(RequestRoutine(std::move(attackId))));
}

generic::Steps SwitchToLabyrinthSiegeReplayCommand::RequestRoutine(std::string attackId) {
  auto task = Requests->GetSiegeAttack(attackId);
  IgnoreErrors(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  const model::SiegeAttackData* record = Record(*task);
  if (!record || !record->BattleData) {
    Dispose();
    ShowPopup("BATTLER_BATTLE_UNAVAILABLE");
    co_return;
  }
  std::shared_ptr<const config::LabyrinthBossEntry> entry;
  auto figures =
      CreateResultData(record->Damage, record->BossConfigId, *LabyrinthConfig, *BattlerConfig, entry);
  if (!figures) {
    Dispose();
    co_return;
  }
  RoutineExecutor->StartRoutine(
      Retained(ReplayRoutine(record->BattleData, record->BattleData->BattleConfigId, *figures)));
}

generic::Steps SwitchToLabyrinthSiegeReplayCommand::ReplayRoutine(
    std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
    battler::BossSiegeHitResult result) {
  co_yield EnterRoutine([this, battle, siegeId, result] {
    BattlerController->ShowLabyrinth(battle, siegeId, result, config::LabyrinthConfig::RoundsLimit, true,
                                     Retained(&SiegeBattleCommandBase::OnExitBattler));
  });
  if (DateTimeProvider)
    SwitchToSiegeReplayCommand::Joke(static_cast<std::int32_t>(battle->Winner),
                                     DateTimeProvider->OnlineSyncTime());
  Dispose();
}

void SwitchToLabyrinthSiegeAttackCommand::Execute(std::string siegeId, bool isPowerAttack) {
  if (siegeId.empty()) return;
  RoutineExecutor->StartRoutine(Retained(AttackRoutine(std::move(siegeId), isPowerAttack)));
}

void SwitchToLabyrinthSiegeAttackCommand::Dispose() {
  if (Spinner) Spinner->Toggle(false, this);
}

generic::Steps SwitchToLabyrinthSiegeAttackCommand::AttackRoutine(std::string siegeId, bool isPowerAttack) {
  if (Spinner) Spinner->Toggle(true, this, 1, false, 0, false, false);
  auto task = Requests->AttackBoss(siegeId, isPowerAttack);
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success()) {
    Dispose();
    co_return;
  }
  const model::SiegeAttackData* record = task->Result ? task->Result->get() : nullptr;
  if (!record || !record->BattleData || !record->SiegeData) {
    ShowPopup(NotFoundPopupKey);
    Dispose();
    co_return;
  }
  if (record->Deck) DecksProfile->UpdateLabyrinth(*record->Deck, DecksProfile->LabyrinthIndex());
  auto entry = LabyrinthConfig->GetBossEntry(record->BossConfigId);
  auto figures =
      entry ? Figures(record->Damage, OwnScore(*record, UserProfile->Id()), entry->BossId, *BattlerConfig)
            : std::nullopt;
  if (!figures) {
    Dispose();
    co_return;
  }
  co_yield ReplayRoutine(record->BattleData, record->BattleData->BattleConfigId, *figures);
}

}  // namespace orvik::features::sieges

/*
 * Runs replays and attacks for lair and labyrinth sieges on shared routines. A replay fetches a
 * recorded attack by id; an attack sends a new one and plays the battle that comes back. The
 * shared routines do the waiting, checking and cleaning up, while the overrides for each kind
 * supply the request, the boss lookup and the way the battle is shown. Every path that ends a
 * shared routine early calls Dispose, and a played battle reaches it through ReplayRoutine.
 */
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

// Registers a handler that does nothing, as RequestRoutine reports a failure with its own popup.
void IgnoreErrors(net::RequestTask& task) {
  task.AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
}

// The attack that a finished request brought back, or null.
const model::SiegeAttackData* Record(const net::HashTask<SiegeAttack>& task) {
  return task.Success() && task.Result ? task.Result->get() : nullptr;
}

}  // namespace

// What both kinds share.

generic::Steps KindSiegeBattleCommandBase::RequestRoutine(std::string attackId) {
  // The id is a by-value parameter of the coroutine, so its frame owns the text and no caller has
  // to keep it alive.
  auto task = ReplayTask(attackId);
  IgnoreErrors(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  const model::SiegeAttackData* record = Record(*task);
  // A failed request, an empty result and a record without a battle all end in the same popup.
  if (!record || !record->BattleData) {
    Dispose();
    ShowPopup("BATTLER_BATTLE_UNAVAILABLE");
    co_return;
  }
  // Empty when the config no longer knows the boss; the replay then ends without a popup.
  auto figures = ReplayFigures(record->Damage, record->BossConfigId);
  if (!figures) {
    Dispose();
    co_return;
  }
  // Started as a routine of its own, so this one finishes without waiting for the replay.
  // AttackRoutine yields to it instead.
  RoutineExecutor->StartRoutine(Retained(ReplayRoutine(record->BattleData, *figures)));
}

generic::Steps KindSiegeBattleCommandBase::ReplayRoutine(std::shared_ptr<const model::BattleResult> battle,
                                                         battler::BossSiegeHitResult result) {
  // The lambda holds its own copy of the shared pointer, which keeps the battle alive until it is
  // shown.
  co_yield EnterRoutine([this, battle, result] { Show(battle, result); });
  if (DateTimeProvider)
    SwitchToSiegeReplayCommand::Joke(static_cast<std::int32_t>(battle->Winner),
                                     DateTimeProvider->OnlineSyncTime());
  Dispose();
}

// Both task and userId are taken by value because they are used after the routine has been
// suspended.
generic::Steps KindSiegeBattleCommandBase::AttackRoutine(std::shared_ptr<net::HashTask<SiegeAttack>> task,
                                                         ui::ISpinner* spinner, std::string userId) {
  // The spinner is held in the name of this command and comes off in the attack commands' Dispose.
  // The request below is therefore sent with no spinner of its own.
  if (spinner) spinner->Toggle(true, this, 1, false, 0, false, false);
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  // Ends without a popup, unlike a successful answer with missing data, which shows
  // NotFoundPopupKey.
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
  // The squad is stored before the figures are worked out, so it is kept even if the boss turns
  // out to be unknown and no battle is shown.
  if (record->Deck) KeepSquad(*record->Deck);
  // Translates the config entry's id into the boss's card id: an entry 5 whose BossId is 301 gives
  // 301. Without an entry there is no card, hence no figures and no battle.
  const std::optional<std::int32_t> card = BossCard(record->BossConfigId);
  auto figures =
      card ? Figures(record->Damage, OwnScore(*record, userId), *card, *BattlerConfig) : std::nullopt;
  if (!figures) {
    Dispose();
    co_return;
  }
  // Waits for the replay inside this routine; ReplayRoutine makes the closing call to Dispose.
  co_yield ReplayRoutine(record->BattleData, *figures);
}

// The royal hunt's lairs.

std::optional<battler::BossSiegeHitResult> SwitchToLairSiegeReplayCommand::CreateResultData(
    std::int64_t damage, std::int32_t bossConfigId, const config::ILairSiegeConfig& siegeConfig,
    const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::LairSiegeBossEntry>& entry) {
  // The entry is also handed back to the caller, and is null exactly when the result is empty.
  entry = siegeConfig.GetBossEntry(bossConfigId);
  if (!entry) return std::nullopt;
  // A replay passes 0 where AttackRoutine passes the player's own score.
  return Figures(damage, 0, entry->BossId, battlerConfig);
}

void SwitchToLairSiegeReplayCommand::Execute(std::string attackId) {
  // An empty id sends no request and starts no routine.
  if (attackId.empty()) return;
  RoutineExecutor->StartRoutine(Retained(RequestRoutine(std::move(attackId))));
}

std::shared_ptr<net::HashTask<SiegeAttack>> SwitchToLairSiegeReplayCommand::ReplayTask(
    const std::string& attackId) {
  return Requests->GetSiegeAttack(attackId);
}

std::optional<battler::BossSiegeHitResult> SwitchToLairSiegeReplayCommand::ReplayFigures(
    std::int64_t damage, std::int32_t bossConfigId) const {
  std::shared_ptr<const config::LairSiegeBossEntry> entry;
  // Only the figures are wanted here; the entry is received because the shared helper requires
  // somewhere to put it.
  return CreateResultData(damage, bossConfigId, *LairSiegeConfig, *BattlerConfig, entry);
}

std::optional<std::int32_t> SwitchToLairSiegeReplayCommand::BossCard(std::int32_t bossConfigId) const {
  auto entry = LairSiegeConfig->GetBossEntry(bossConfigId);
  return entry ? std::optional(entry->BossId) : std::nullopt;
}

void SwitchToLairSiegeReplayCommand::Show(std::shared_ptr<const model::BattleResult> battle,
                                          battler::BossSiegeHitResult result) {
  // A lair battle is always shown at the fixed LocationId, whereas the labyrinth takes its field
  // from the battle itself.
  BattlerController->ShowBossSiege(
      std::move(battle), LocationId, result, config::BossSiegeConfig::RoundsLimit, true,
      battler::BattlerPartySelector::Mode::Default, Retained(&SiegeBattleCommandBase::OnExitBattler));
}

// The request is created here but sent by AttackRoutine, after the spinner is up. The user id is
// read now and used later to pick out the player's own score.
void SwitchToLairSiegeAttackCommand::Execute(std::string siegeId, bool isPowerAttack) {
  if (siegeId.empty()) return;
  RoutineExecutor->StartRoutine(
      Retained(AttackRoutine(Requests->AttackBoss(siegeId, isPowerAttack), Spinner, UserProfile->Id())));
}

void SwitchToLairSiegeAttackCommand::Dispose() {
  if (Spinner) Spinner->Toggle(false, this);
}

// Overwrites the deck at the lair index selected at the time of the call.
void SwitchToLairSiegeAttackCommand::UpdateDeck(const model::BattlerDeckParty& deck) {
  DecksProfile->UpdateLair(deck, DecksProfile->LairIndex());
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

std::shared_ptr<net::HashTask<SiegeAttack>> SwitchToLabyrinthSiegeReplayCommand::ReplayTask(
    const std::string& attackId) {
  return Requests->GetSiegeAttack(attackId);
}

std::optional<battler::BossSiegeHitResult> SwitchToLabyrinthSiegeReplayCommand::ReplayFigures(
    std::int64_t damage, std::int32_t bossConfigId) const {
  std::shared_ptr<const config::LabyrinthBossEntry> entry;
  return CreateResultData(damage, bossConfigId, *LabyrinthConfig, *BattlerConfig, entry);
}

std::optional<std::int32_t> SwitchToLabyrinthSiegeReplayCommand::BossCard(std::int32_t bossConfigId) const {
  auto entry = LabyrinthConfig->GetBossEntry(bossConfigId);
  return entry ? std::optional(entry->BossId) : std::nullopt;
}

void SwitchToLabyrinthSiegeReplayCommand::Show(std::shared_ptr<const model::BattleResult> battle,
                                               battler::BossSiegeHitResult result) {
  // Read into a local first: the call below moves `battle`, and the order in which arguments are
  // evaluated is not fixed, so reading it there could hit an emptied pointer.
  const std::int32_t field = battle->BattleConfigId;
  BattlerController->ShowLabyrinth(std::move(battle), field, result, config::LabyrinthConfig::RoundsLimit,
                                   true, Retained(&SiegeBattleCommandBase::OnExitBattler));
}

void SwitchToLabyrinthSiegeAttackCommand::Execute(std::string siegeId, bool isPowerAttack) {
  // Checked before AttackBoss is called, so an empty siege id creates no request.
  if (siegeId.empty()) return;
  RoutineExecutor->StartRoutine(
      Retained(AttackRoutine(Requests->AttackBoss(siegeId, isPowerAttack), Spinner, UserProfile->Id())));
}

void SwitchToLabyrinthSiegeAttackCommand::Dispose() {
  if (Spinner) Spinner->Toggle(false, this);
}

// Called by AttackRoutine when the answer carries a deck; it replaces the one at the labyrinth
// index selected at that moment, after the wait for the server.
void SwitchToLabyrinthSiegeAttackCommand::KeepSquad(const model::BattlerDeckParty& deck) {
  DecksProfile->UpdateLabyrinth(deck, DecksProfile->LabyrinthIndex());
}

}  // namespace orvik::features::sieges

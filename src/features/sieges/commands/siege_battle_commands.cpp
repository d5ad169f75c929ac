/*
 * Runs a siege battle from request to return. Both commands send a request, poll it frame by
 * frame, check the record and turn its damage into figures, then meet in ReplayRoutine, which
 * enters the battle scene through EnterRoutine. The battle controller later calls OnExitBattler,
 * whose routine undoes the scene change. Dispose is the shared clean-up, and the attack command
 * overrides it to drop its spinner.
 */
#include "features/sieges/commands/siege_battle_commands.h"

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/sieges/boss_siege_config.h"
#include "engine/rendering/game_camera.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/sieges/requests/siege_requests.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/battler/battle_logs.h"
#include "model/battler/decks_profile.h"
#include "model/battler/siege_data.h"
#include "model/events/settings_events.h"
#include "model/events/siege_events.h"
#include "model/events/sound_events.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "platform/system/log.h"
#include "ui/client/easter_egg.h"
#include "ui/popups/message_popup.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::sieges {

namespace {

// How long the battle scene darkens before the screens come back.
constexpr float kLeaveFadeSeconds = 0.9f;

// The handler does nothing because RequestRoutine reads the failure from Success() itself and
// shows its own popup.
void IgnoreErrors(net::RequestTask& task) {
  task.AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
}

float Percent(double value, std::int64_t of) {
  // 250 of 1000 gives 25; hit points of 0 or less give 0 instead of a division by zero. The share
  // is not capped, so 1500 of 1000 gives 150.
  return of > 0 ? static_cast<float>(value / static_cast<double>(of) * 100.0) : 0.0f;
}

}  // namespace

std::string SiegeBattleCommandBase::Text(std::string_view key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

std::optional<battler::BossSiegeHitResult> SiegeBattleCommandBase::Figures(
    std::int64_t damage, std::int64_t total, std::int32_t heroId,
    const config::IBattlerConfig& battlerConfig) {
  auto hero = battlerConfig.GetHeroEntry(heroId);
  if (!hero) return std::nullopt;
  // With 1200 hit points, a damage of 300 and a total of 900 give 25 % and 75 %.
  return battler::BossSiegeHitResult{damage, Percent(static_cast<double>(damage), hero->HitPoints), total,
                                     Percent(static_cast<double>(total), hero->HitPoints)};
}

std::int64_t SiegeBattleCommandBase::OwnScore(const model::SiegeAttackData& attack,
                                              const std::string& userId) {
  // A record without siege data counts like a player without a row.
  if (!attack.SiegeData) return 0;
  for (const model::RatingItem& row : attack.SiegeData->Players)
    if (row.Id == userId) return row.Score;
  return 0;
}

void SiegeBattleCommandBase::GoOnWhenRefused(net::RequestTask& attack) {
  if (NetworkingNotifier) net::GoOnWhenRefused(attack, *RequestController, *NetworkingNotifier);
}

void SiegeBattleCommandBase::ShowPopup(std::string_view key) {
  if (PopupManager) ui::ShowMessagePopup(*PopupManager, Text(key));
}

generic::Steps SiegeBattleCommandBase::EnterRoutine(std::function<void()> show) {
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Battler);
  // The fade is awaited before the camera and the screens go off, so the player does not see them
  // vanish. `show` comes last, when the scene is clear for the battle.
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  GameCamera->Toggle(false);
  ui::ScreenManager::Toggle(false);
  show();
}

void SiegeBattleCommandBase::OnExitBattler() {
  // The exit arrives as a plain callback, which cannot wait for fades, so the way back runs as a
  // routine of its own.
  RoutineExecutor->StartRoutine(Retained(ExitBattlerRoutine()));
}

generic::Steps SiegeBattleCommandBase::ExitBattlerRoutine() {
  // Mirrors EnterRoutine: the battle darkens first, then it is hidden and the camera, screens,
  // their raycasts and the clicker sound come back, and only then does the screen fade lift.
  co_yield BattlerController->Fade(false, kLeaveFadeSeconds);
  BattlerController->HideBattle();
  GameCamera->Toggle(true);
  ui::ScreenManager::Toggle(true);
  ui::ScreenManager::ToggleRaycast(true);
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Clicker);
  Sounds->Notify<model::SoundEvents::ReturnedToMainActivity>();
  co_yield ScreenFade->FadeOutOnTopOfWindows(false);
  // ReplayRoutine has already called Dispose once the battle was shown, so an override must bear a
  // second call.
  Dispose();
}

std::optional<battler::BossSiegeHitResult> SwitchToSiegeReplayCommand::CreateResultData(
    std::int64_t damage, std::int32_t bossConfigId, const config::IBossSiegeConfig& siegeConfig,
    const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::BossSiegeBossEntry>& entry) {
  // The caller gets the entry through the reference even when the boss's card is missing and no
  // figures come back; it is null only when the boss itself is unknown.
  entry = siegeConfig.GetBossEntry(bossConfigId);
  if (!entry) return std::nullopt;
  return Figures(damage, 0, entry->BossId, battlerConfig);
}

void SwitchToSiegeReplayCommand::Joke(std::int32_t winner, const generic::DateTime& now) {
  // Three conditions must hold before anything is logged: the attacker won, the given time falls
  // on a Saturday, and GetRandom yields a pair.
  if (winner != static_cast<std::int32_t>(battle_engine::ArenaWinner::Attacker)) return;
  if (now.WeekDay() != generic::DayOfWeek::Saturday) return;
  std::string key, value;
  if (ui::EasterEgg::GetRandom(key, value)) platform::LogInfo(key + " : " + value);
}

void SwitchToSiegeReplayCommand::Execute(std::string attackId) {
  if (attackId.empty()) return;
  RoutineExecutor->StartRoutine(Retained(RequestRoutine(std::move(attackId))));
}

generic::Steps SwitchToSiegeReplayCommand::RequestRoutine(std::string attackId) {
  auto task = Requests->GetSiegeAttack(attackId);
  IgnoreErrors(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The raw pointer is good only while `task` holds the result, which the routine's frame keeps
  // until it ends.
  const model::SiegeAttackData* record = task->Success() && task->Result ? task->Result->get() : nullptr;
  // A battle stored without its config cannot be shown on its location.
  if (!record || !record->BattleData || record->BattleData->BattleConfigId == 0) {
    Dispose();
    ShowPopup("BATTLER_BATTLE_UNAVAILABLE");
    co_return;
  }
  std::shared_ptr<const config::BossSiegeBossEntry> entry;
  auto figures = CreateResultData(record->Damage, record->BossConfigId, *SiegeConfig, *BattlerConfig, entry);
  if (!figures) {
    Dispose();
    co_return;
  }
  // The replay runs as a separate routine and takes the battle by shared pointer, so the battle
  // outlives this routine and its task.
  RoutineExecutor->StartRoutine(
      Retained(ReplayRoutine(record->BattleData, record->BattleData->BattleConfigId, *figures)));
}

generic::Steps SwitchToSiegeReplayCommand::ReplayRoutine(std::shared_ptr<const model::BattleResult> battle,
                                                         std::int32_t siegeId,
                                                         battler::BossSiegeHitResult result) {
  // The lambda captures by value because it runs only after the fade, frames later.
  co_yield EnterRoutine([this, battle, siegeId, result] {
    BattlerController->ShowBossSiege(battle, siegeId, result, config::BossSiegeConfig::RoundsLimit, true,
                                     battler::BattlerPartySelector::Mode::Siege,
                                     Retained(&SiegeBattleCommandBase::OnExitBattler));
  });
  if (DateTimeProvider) Joke(static_cast<std::int32_t>(battle->Winner), DateTimeProvider->OnlineSyncTime());
  // The entry is over here, not the battle: for an attack this is where the spinner goes.
  Dispose();
}

void SwitchToSiegeAttackCommand::Execute(std::string id, bool isPowerAttack) {
  if (id.empty()) return;
  RoutineExecutor->StartRoutine(Retained(AttackRoutine(std::move(id), isPowerAttack)));
}

void SwitchToSiegeAttackCommand::Dispose() {
  if (Spinner) Spinner->Toggle(false, this);
}

void SwitchToSiegeAttackCommand::UpdateDeck(const model::BattlerDeckParty& deck) {
  // The squad is written to the siege slot selected at this moment, not to one remembered from the
  // start of the attack.
  DecksProfile->UpdateSiege(deck, DecksProfile->SiegeIndex());
}

generic::Steps SwitchToSiegeAttackCommand::AttackRoutine(std::string id, bool isPowerAttack) {
  if (Spinner) Spinner->Toggle(true, this, 1, false, 0, false, false);
  const bool refill = GameSettings && GameSettings->BossSiegeAutorestoreIsOn();
  auto task = Requests->AttackBoss(id, isPowerAttack, refill);
  GoOnWhenRefused(*task);
  // No request spinner, since the command's own is already up and must last beyond the request,
  // until the battle is shown.
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  // A failed attack sends no OnAttack and leaves the squad untouched.
  if (!task->Success()) {
    Dispose();
    co_return;
  }
  // Sent as soon as the server has accepted the attack, before the record is checked, so listeners
  // hear of it even when the battle cannot be shown.
  SiegeNotifier->Notify<model::SiegeEvents::OnAttack>(isPowerAttack);
  const model::SiegeAttackData* record = task->Result ? task->Result->get() : nullptr;
  // SiegeData is required here, unlike in a replay, because the player's total is read from it.
  if (!record || !record->BattleData || !record->SiegeData) {
    ShowPopup(NotFoundPopupKey);
    Dispose();
    co_return;
  }
  // Kept before the figures are worked out, so the squad is stored even if the boss is missing
  // from the configs.
  if (record->Deck) UpdateDeck(*record->Deck);
  auto entry = SiegeConfig->GetBossEntry(record->BossConfigId);
  // A replay passes a total of 0; here it is the player's own score in the returned siege. With
  // 1000 hit points, a damage of 200 and a score of 500 show 20 % and 50 %.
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

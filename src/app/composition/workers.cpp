/*
 * Runs four services that tie notifier events to the sync, stop, loot and gold logic of the game.
 * Each one starts listening in OnInjected, once its dependencies are there, and stops in
 * OnDispose. The first two own a worker object and act as its host, answering its calls with the
 * injected services. The other two subscribe their own methods and pass what the events carry on
 * to a controller or profile.
 */
#include "app/composition/workers.h"

#include "app/shell/network_hosts.h"
#include "config/loot/loot_config.h"
#include "core/loot/loot_controller.h"
#include "features/analytics/request_stats_collector.h"
#include "framework/container/factory_container.h"
#include "generic/routines/routine_executor.h"
#include "model/events/mobs_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/validation_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_aggregator.h"
#include "model/save/game_save.h"
#include "model/session/session_records.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "net/sync/validation_controller.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app::composition {

ValidationWorkerService::~ValidationWorkerService() { OnDispose(); }

// The worker is built here and not in a constructor because it takes references to the injected
// dependencies. Its last arguments are the service itself as host and the default sync timings.
void ValidationWorkerService::OnInjected() {
  _worker = std::make_unique<net::ValidationWorker>(*Requests, *Validation, *RoutineExecutor, *this,
                                                    net::SyncTimings{});
  _worker->Please(true, *GlobalNotifier, *NetworkingNotifier);
}

// Runs from the destructor as well as from a direct call; the empty pointer makes the second run
// do nothing. The worker has to unsubscribe before it is destroyed, or the notifiers could still
// call into it.
void ValidationWorkerService::OnDispose() {
  if (!_worker) return;
  _worker->Please(false, *GlobalNotifier, *NetworkingNotifier);
  _worker.reset();
}

// Online time comes from the injected provider, while DeviceUtcNow below reads the game clock; the
// worker gets both as separate answers.
generic::DateTime ValidationWorkerService::OnlineSyncTime() const {
  return DateTimeProvider->OnlineSyncTime();
}

generic::DateTime ValidationWorkerService::DeviceUtcNow() const { return GameClock().UtcNow(); }

void ValidationWorkerService::CollectStatistics(const std::string& path, net::HttpMethod method,
                                                std::int64_t ticks) {
  // The HTTP method is recorded as the decimal text of its enum value, not by name.
  features::analytics::RequestStatsCollector::CollectStatistics(
      path, std::to_string(static_cast<int>(method)), ticks);
}

void ValidationWorkerService::FlushStatistics() { features::analytics::RequestStatsCollector::Flush(); }

StopGameWorkerService::~StopGameWorkerService() { OnDispose(); }

// The worker gets only this service as its target and reaches the screens through the overrides
// below.
void StopGameWorkerService::OnInjected() {
  _worker = std::make_unique<net::StopGameWorker>(*this);
  _worker->Please(true, *GlobalNotifier);
}

void StopGameWorkerService::OnDispose() {
  if (!_worker) return;
  _worker->Please(false, *GlobalNotifier);
  _worker.reset();
}

// This and the overrides below look their target up on each call instead of holding it as a
// dependency. A target that is not registered at that moment is skipped, and the rest of the reset
// goes on.
void StopGameWorkerService::HideActiveViews() {
  if (auto* screens = Services->TryResolve<ui::IScreenManager>()) screens->HideActiveViews();
}

void StopGameWorkerService::OpenHudPanel() {
  if (auto* screens = Services->TryResolve<ui::IScreenManager>())
    screens->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

// The view comes as text and is parsed into a ViewType; a name that does not parse hides nothing.
void StopGameWorkerService::HideView(std::string_view viewType, bool force) {
  auto* screens = Services->TryResolve<ui::IScreenManager>();
  auto type = generic::TryParseEnum<model::ViewType>(viewType);
  if (screens && type) screens->HideView(*type, force);
}

void StopGameWorkerService::CloseAllPopups() {
  if (auto* popups = Services->TryResolve<ui::IPopupManager>()) popups->CloseAllPopups();
}

void StopGameWorkerService::ResetFade() {
  if (auto* fade = Services->TryResolve<ui::IScreenFade>()) fade->ResetFade();
}

void StopGameWorkerService::ResetSpinner() {
  if (auto* spinner = Services->TryResolve<ui::ISpinner>()) spinner->Reset();
}

void StopGameWorkerService::ResetInteraction() {
  if (auto* gameplay = Services->TryResolve<model::IGameplayController>()) gameplay->ResetInteraction();
}

void StopGameWorkerService::ToggleInteraction(bool enabled, const void* owner) {
  if (auto* gameplay = Services->TryResolve<model::IGameplayController>())
    gameplay->ToggleInteraction(enabled, owner);
}

// One method both subscribes and unsubscribes, so the two lists of events cannot drift apart. A
// new event added here is released on dispose too.
void PendingLootFlagService::Please(bool subscribe) {
  MobsNotifier->Please<model::MobsEvents::MobKilled>(subscribe, this, &PendingLootFlagService::OnMobKilled);
  ValidationNotifier->Please<model::ValidationEvents::PendingLootStatus>(
      subscribe, this, &PendingLootFlagService::OnPendingLootStatus);
}

// Every kill is passed on with its loot; whether it raises the flag is left to the loot
// controller.
void PendingLootFlagService::OnMobKilled(model::MobData mob) { LootController->OnMobKilled(mob.Loot); }

void PendingLootFlagService::OnPendingLootStatus(bool pending) {
  LootController->OnPendingLootStatus(pending);
}

void SessionStockService::Please(bool subscribe) {
  NetworkingNotifier->Please<model::NetworkingEvents::GameSaveReceived>(
      subscribe, this, &SessionStockService::OnGameSaveReceived);
  NetworkingNotifier->Please<model::NetworkingSessionEvents::ApplySessionData<model::GoldData>>(
      subscribe, this, &SessionStockService::OnGold);
}

void SessionStockService::OnGameSaveReceived(std::shared_ptr<const model::GameSave> save) {
  // A null save leaves the loot profile as it was. The loot is passed as a raw pointer that the
  // save still owns.
  if (save) LootProfile->Restore(save->Loot.get(), save->HasPendingLoot);
}

void SessionStockService::OnGold(model::GoldData gold) {
  // The config is asked for gold's loot id when the gold arrives, not when the service subscribes.
  GoldProfile->Restore(gold.Gold, (*LootConfig)[config::LootType::Gold]);
}

}  // namespace orvik::app::composition

/*
 * Applies upgrades of PvP items locally at once and reports them to the server later.
 * DoItemUpgrade pays, raises the level and its stats, and notes the level reached; the first
 * upgrade also starts a delayed routine. SendUpgrades empties the notes and sends one request per
 * item, whether the delay, a sync or the stop of the game calls it. If a request fails, TakeBack
 * either restores the level and gold from before the batch or aborts through the request
 * controller.
 */
#include "core/pvp/pvp_items_controller.h"

#include <string>

#include "config/loot/loot_extensions.h"
#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "core/pvp/pvp_items_helper.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/global_events.h"
#include "model/events/pvp_items_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_exception.h"
#include "model/profiles/player_profiles.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::core {

using generic::Json;
using model::PVPItemsEvents;
using net::RequestSync;

namespace {

// The body carries the level to reach and not a number of steps, so several upgrades of one item
// fit in one request.
std::shared_ptr<net::DictTask> UpgradeTask(std::int32_t itemId, std::int32_t level) {
  Json params = Json::MakeObject();
  params.Set("level", level);
  auto task = std::make_shared<net::DictTask>(
      model::HttpMethod::POST, "pvp/abilities/" + std::to_string(itemId) + "/upgrade", std::move(params));
  // The server prices the levels from its own purse, which must hold the gold of the kills first.
  task->Sync = RequestSync::Mobs;
  return task;
}

}  // namespace

void PVPItemsController::OnInjected() {
  Please(true);
  if (!RequestController) return;
  // The handler is not removed on disposal, so it carries the controller's lifetime and does
  // nothing once that has ended.
  RequestController->RegisterSync(RequestSync::PvpItems, [this, life = Life()](RequestSync flags) {
    if (life.IsAlive() && net::SharesBit(flags, RequestSync::PvpItems)) SendUpgrades();
  });
}

void PVPItemsController::OnDispose() {
  Please(false);
  StopSendRoutine();
}

void PVPItemsController::Please(bool subscribe) {
  if (PvpItemsNotifier) {
    PvpItemsNotifier->Please<PVPItemsEvents::DoItemUpgrade>(subscribe, this,
                                                            &PVPItemsController::DoItemUpgrade);
    PvpItemsNotifier->Please<PVPItemsEvents::RestoreItems>(subscribe, this,
                                                           &PVPItemsController::RestoreItems);
  }
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &PVPItemsController::OnGameStopped);
}

void PVPItemsController::DoItemUpgrade(std::int32_t itemId) {
  const auto entry = (*PVPItemsConfig)[itemId];
  if (entry == nullptr) return;
  const std::int32_t current = PVPProfile->ItemLevel(itemId);
  if (current >= entry->MaxLevel) return;
  const generic::Quad price = pvp_items_helper::GetUpgradeCost(*PVPItemsConfig, itemId, current, current + 1);
  // Nothing has changed up to here, so a failed payment leaves the level, the stats and the batch
  // as they were.
  if (!LootHelper->Spend(config::LootType::Gold, price, -1)) return;
  // An existing batch is kept, so its starting level stays the one before its first upgrade. From
  // level 3, paying 100 and then 120 gives a batch that starts at 3 with 220 gold, while the noted
  // level is 5.
  Batch& batch = _batches.try_emplace(itemId, Batch{current, generic::Quad::Zero}).first->second;
  batch.gold = batch.gold + price;
  PVPProfile->SetItemLevel(itemId, current + 1);
  pvp_items_helper::SetItemStats(*entry, current + 1, *ClickerStats);
  _upgrades[itemId] = current + 1;
  // Later upgrades do not restart the delay. Without an executor the levels wait for a sync or the
  // stop of the game.
  if (!_upgradeRoutine && RoutineExecutor) _upgradeRoutine = RoutineExecutor->StartRoutine(SendAfterDelay());
}

void PVPItemsController::RestoreItems(std::map<std::int32_t, std::int32_t> levels) {
  // Levels and modifiers are both cleared before the new ones are set, so an item missing from the
  // map does not keep its old bonus.
  PVPProfile->Reset(false);
  pvp_items_helper::ClearModifiers(*ClickerStats);
  for (const auto& [itemId, level] : levels) {
    if (level < 1) continue;
    PVPProfile->SetItemLevel(itemId, level);
    // An item unknown to the config keeps its level but gets no stats.
    if (const auto entry = (*PVPItemsConfig)[itemId])
      pvp_items_helper::SetItemStats(*entry, level, *ClickerStats);
  }
}

void PVPItemsController::SendUpgrades() {
  // Taken out first: sending runs the sync handlers, which may come back here.
  auto pending = std::move(_upgrades);
  auto batches = std::move(_batches);
  _upgrades.clear();
  _batches.clear();
  StopSendRoutine();
  if (!RequestController) return;
  for (const auto& [itemId, level] : pending) {
    auto task = UpgradeTask(itemId, level);
    // Copied for the error handler, because the local map ends with this call while the handler
    // may run later.
    const Batch batch = batches[itemId];
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
        this, [this, itemId, level, batch](const model::NetworkingException& error) {
          TakeBack(itemId, level, batch, error);
        }));
    net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  }
}

void PVPItemsController::TakeBack(std::int32_t itemId, std::int32_t level, const Batch& batch,
                                  const model::NetworkingException& error) {
  if (net::StoppedWithTheOthers(error)) return;
  const auto entry = (*PVPItemsConfig)[itemId];
  // The item must still have the level that was sent, with no newer upgrade waiting. Otherwise the
  // batch no longer describes what the player holds: going back to 3 after a sixth level was
  // bought on top of 5 would lose that level and its gold.
  const bool standsAsLeft = PVPProfile->ItemLevel(itemId) == level && !_upgrades.contains(itemId);
  if (!net::GoesOnFrom(error) || !standsAsLeft || !entry || !NetworkingNotifier || !LootController ||
      !LootConfig) {
    RequestController->Abort(error, true);
    return;
  }
  PVPProfile->SetItemLevel(itemId, batch.from);
  pvp_items_helper::SetItemStats(*entry, batch.from, *ClickerStats);
  if (batch.gold > generic::Quad::Zero)
    LootController->Issue(
        config::LootConfigExtensions::Single(*LootConfig, config::LootType::Gold, batch.gold),
        model::LootIssueSource::Default);
  net::TellRefusal(*NetworkingNotifier, error);
}

generic::Steps PVPItemsController::SendAfterDelay() {
  co_yield generic::Wait::Seconds(SendDelaySeconds);
  // Forgotten before sending, so that the send does not stop the routine it runs in.
  _upgradeRoutine.reset();
  SendUpgrades();
}

void PVPItemsController::StopSendRoutine() {
  if (_upgradeRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_upgradeRoutine);
  _upgradeRoutine.reset();
}

void PVPItemsController::OnGameStopped(model::StopArgs) {
  // The gold of these levels is already spent: they go to the request queue rather than being lost.
  SendUpgrades();
}

}  // namespace orvik::core

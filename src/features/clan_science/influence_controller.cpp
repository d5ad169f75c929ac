/*
 * Replaces the stored influence state when the session or a server answer brings a new one, and
 * derives from it the lock timer, the skip price and the time of the arena notification. Both
 * sources end in RefreshInfluenceData, which normalizes the state before listeners are told.
 * Skipping the lock only spends and sends; the changed state has to come back by the same route.
 */
#include "features/clan_science/influence_controller.h"

#include "config/arena/clan_arena_config.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "model/clans/clan_profile.h"
#include "model/events/influence_events.h"
#include "model/events/networking_session_events.h"
#include "model/loot/loot_helper.h"
#include "model/realm/realms_controller.h"
#include "net/requests/request_controller.h"

namespace orvik::features::clan_science {

void InfluenceController::OnInjected() {
  Please(true);
  if (!RequestController) return;
  RequestController->RegisterCallback("user_influence", [this](const net::RequestCallbackData& data) {
    RefreshInfluenceData(model::UserInfluence::ParseInfluence(&data.json["user_influence"]));
  });
}

void InfluenceController::OnDispose() { Please(false); }

void InfluenceController::Please(bool subscribe) {
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::NetworkingSessionEvents::ApplySessionData<model::UserInfluence>>(
        subscribe, this, &InfluenceController::RefreshInfluenceData);
}

void InfluenceController::RefreshInfluenceData(model::UserInfluence data) {
  _data = data;
  const model::ServerTime time = RealmsController->GetServerTime();
  _data.Normalize(time);
  PvpNotifier->Notify<model::InfluenceEvents::TimersUpdated>();
  if (!_data.Locked) {
    ClanProfile->SetArenaNotificationAt(std::nullopt);
  } else {
    // The time left by the server is added to Clock's own time, so a difference between the two
    // clocks does not matter: 2 hours left at 10:00 gives 12:00.
    ClanProfile->SetArenaNotificationAt(Clock->UtcNow() + (_data.TimerTill - time.Current()));
  }
}

double InfluenceController::Timer() {
  const model::ServerTime time = RealmsController->GetServerTime();
  if (_data.TimerTill > time.Current()) return (_data.TimerTill - time.Current()).TotalSeconds();
  // The lock time has passed. The event waits for the next frame, so that a listener which calls
  // Timer is not notified from inside its own call.
  if (_data.Normalize(time)) RoutineExecutor->StartRoutine(DelayedNormalizeUpdate());
  return 0;
}

generic::Steps InfluenceController::DelayedNormalizeUpdate() {
  co_yield generic::NextFrame();
  PvpNotifier->Notify<model::InfluenceEvents::TimersUpdated>();
}

std::int32_t InfluenceController::CalculateResetCooldownPrice() const {
  // With a base of 10, a factor of 5 and 3 skips, the price is 10 + 3 * 5 = 25.
  return ClanArenaConfig->CooldownResetPriceBase() +
         _data.Skipped * ClanArenaConfig->CooldownResetPriceFactor();
}

void InfluenceController::ResetCooldown(std::int32_t price) {
  // A failed spend ends here, before any request. The price sent is the same one that was spent,
  // not a new calculation.
  if (!LootHelper->Spend(config::LootType::Bottle, generic::Quad(price), -1)) return;
  generic::Json params;
  params.Set("price", price);
  auto task = std::make_shared<net::DictTask>(model::HttpMethod::POST, "pvp/arena/skip", std::move(params));
  task->Sync = net::RequestSync::Mails;
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

}  // namespace orvik::features::clan_science

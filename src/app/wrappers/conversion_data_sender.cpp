/*
 * Waits for the backend SDK to become ready, then listens for attribution changes and sends what
 * is known. Start runs the wait routine, which subscribes; each later change starts a separate
 * send routine. A send gathers the ids into a shared JSON object, tracks an event, then writes the
 * same object into the main account's metadata.
 */
#include "app/wrappers/conversion_data_sender.h"

#include <memory>
#include <string>

#include "app/wrappers/attribution.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "engine/settings/build_settings.h"
#include "generic/json/json.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "generic/time/clock.h"
#include "model/stats/analytics.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::app {

using generic::Json;

void ConversionDataSender::Awake() { OwnerNode().OwnerWorld().KeepAcrossLoads(OwnerNode()); }

void ConversionDataSender::Start() { StartRoutine(AttributionWaitRoutine()); }

void ConversionDataSender::OnDestroy() {
  // The event is static and outlives this component, so the handler must be removed here. The flag
  // is still false if the backend never became ready.
  if (_subscribed)
    AdjustWrapper::AttributionChanged.Unsubscribe(this, &ConversionDataSender::OnAttributionChanged);
  _subscribed = false;
}

void ConversionDataSender::OnAttributionChanged() { StartRoutine(AttributionSendRoutine()); }

generic::DateTime ConversionDataSender::Now() const {
  static const generic::SystemClock system;
  return (Clock != nullptr ? *Clock : static_cast<const generic::IClock&>(system)).UtcNow();
}

void ConversionDataSender::SendConversionDataEvent(const std::string& eventName, generic::DateTime initTime,
                                                   double initUnscaledTime) {
  Json props = Json::MakeObject();
  props.Set("delay", (Now() - initTime).TotalMilliseconds());
  props.Set("is_first_launch", ostrel::SdkMain::AccountJustCreated());
  // The difference is rounded to single precision before it is stored as a double.
  props.Set("plinth_delay", static_cast<double>(static_cast<float>(generic::RoutineClock().UnscaledTime() -
                                                                   initUnscaledTime)));
  model::analytics::TrackEvent(eventName, props,
                               static_cast<std::int32_t>(model::EventTrackerType::XelEventTracker));
}

generic::Steps ConversionDataSender::AttributionWaitRoutine() {
  while (ostrel::SdkMain::IsNotReady()) co_yield generic::Wait::Seconds(DelaySecs);
  AdjustWrapper::AttributionChanged.Subscribe(this, &ConversionDataSender::OnAttributionChanged);
  _subscribed = true;
  // An attribution that arrived before the subscription raises no further event for this handler,
  // so it is sent here.
  if (!AdjustWrapper::AttributionDataEmpty()) co_yield AttributionSendRoutine();
}

generic::Steps ConversionDataSender::AttributionSendRoutine() {
  if (AdjustWrapper::AttributionDataEmpty()) co_return;
  // Shared ownership lets the nested routine fill the object while this one is suspended.
  auto data = std::make_shared<Json>(Json::MakeObject());
  data->Set("app_version", std::to_string(engine::Settings::Build()));
  co_yield AdjustWrapper::FormAttributionDataRoutine(data, [this] { return Now(); });
  // Tracked before the account lookup, so the event goes out even when there is no main account.
  SendConversionDataEvent(AttributionEvent, AdjustWrapper::InitTime(), AdjustWrapper::InitUnscaledTime());
  auto account = ostrel::SdkMain::Accounts().MainAccount();
  if (!account) co_return;
  ostrel::Metadata metadata;
  // Copies all top-level entries, so app_version travels with the attribution and ids.
  for (const auto& [key, value] : data->AsObject()) metadata.emplace_back(key, value);
  auto task = ostrel::SdkMain::Accounts().UpdateAccountMetadata(account->Id(), metadata);
  // Its outcome is not acted upon; the wait only keeps the routine alive while the task runs.
  while (task && !task->Finished()) co_yield generic::Wait::Seconds(DelaySecs);
}

}  // namespace orvik::app

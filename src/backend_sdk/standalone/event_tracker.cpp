#include "backend_sdk/standalone/event_tracker.h"

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/routines/instructions.h"
#include "generic/routines/wait.h"

namespace ostrel {

using orvik::generic::Json;
using orvik::generic::NextFrame;
using orvik::generic::Steps;

namespace {

constexpr std::size_t kBatch = 10;
constexpr int kRetries = 3;

std::string PropsText(const Json& props) { return orvik::generic::WriteJson(props); }

// On the frame loop's real time, which a test that steps the frames moves with them.
Steps WaitFor(std::chrono::milliseconds span) {
  co_yield orvik::generic::Wait::Seconds(std::chrono::duration<double>(span).count());
}

Steps SendBatch(std::string body, std::shared_ptr<AsyncTaskVoid> task) {
  Json json = Json::MakeObject();
  json.Set("data", body);
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequestNoAuth(HttpRequestHelper::HttpPost(Config::StatisticUrl(), json),
                                                [reply](const HttpResponse& r) { *reply = r; });
  // Only "no content" counts: the backend answers a stored batch with 204.
  if (reply->statusCode == 204) {
    task->FinishSuccessfully(Nothing{});
    co_return;
  }
  std::string name = reply->statusCode ? HttpRequestHelper::StatusName(*reply->statusCode) : std::string();
  Log::Error("Wrong response code for statistic event. Code: " + name +
             ". Data: " + std::string(reply->Text()));
  task->FinishUnsuccessfully(name);
}

Steps SendingRoutine(EventTracker* tracker) {
  while (tracker->Pending() > 0) {
    if (tracker->Pending() < kBatch) {
      co_yield WaitFor(tracker->Await());
    } else {
      co_yield NextFrame();
    }
    std::vector<Json> records = tracker->TakeBatch();
    Json batch = Json::MakeArray();
    for (auto& record : records) batch.Push(std::move(record));
    std::string body = orvik::generic::WriteJson(batch);
    auto attempt = AsyncTaskVoid::Create([body](AsyncTaskVoid& task) -> std::optional<Steps> {
      return SendBatch(body, std::dynamic_pointer_cast<AsyncTaskVoid>(task.shared_from_this()));
    });
    auto retrying =
        AutoRetryTask::Wrap(attempt, kRetries, static_cast<float>(tracker->Await().count()) / 1000.0f);
    while (!retrying->Finished()) co_yield NextFrame();
  }
  tracker->Stopped();
}

}  // namespace

Json EventTracker::MakeRecord(const std::string& name, const Props& props) {
  SdkStub& sdk = SdkStub::Instance();
  DeviceInfo& device = sdk.GetDeviceInfo();
  Json record = Json::MakeObject();
  record.Set("id", Guid::Random().ToString());
  record.Set("event", name);
  record.Set("ts", DateHelper::DateToString(orvik::generic::DateTime::FromUnixMilliseconds(
                       std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count())));
  auto deviceId = sdk.DeviceId();
  record.Set("did", deviceId ? deviceId->ToString() : std::string());
  record.Set("app", sdk.GetVersionInfo());
  record.Set("apb", sdk.GetBuildNumber());
  record.Set("plt", sdk.GetPlatform());
  record.Set("lng", device.Language());
  record.Set("cntry", device.Country());
  record.Set("mdl", device.Model());
  record.Set("os", device.OS());
  std::string uid;
  if (sdk.Initialized()) uid = sdk.GetAccountManager().MainAccount()->Id().ToString();
  record.Set("uid", uid);
  if (!props.IsNull()) record.Set("data", props);
  return record;
}

void EventTracker::Push(const std::vector<std::pair<std::string, Props>>& events, bool log) {
  for (const auto& [name, props] : events) {
    if (log) Log::Debug("Push custom event to the queue \"" + name + "\": " + PropsText(props));
    _queue.push_back(MakeRecord(name, props));
  }
  if (!_sending && !_queue.empty()) {
    _sending = true;
    MessageQueue::Instance().StartRoutine(SendingRoutine(this), [this](const std::string& error) {
      Log::Error("Can not track statistic event. Exception: " + error);
      _sending = false;
    });
  }
}

std::vector<Json> EventTracker::TakeBatch() {
  std::vector<Json> batch;
  while (!_queue.empty() && batch.size() < kBatch) {
    batch.push_back(std::move(_queue.front()));
    _queue.pop_front();
  }
  return batch;
}

void EventTracker::StartSession(const Props& props) {
  Log::Debug("Add custom props for start_session event: " + PropsText(props));
}
void EventTracker::EndSession(const Props& props) { Log::Debug("End session event: " + PropsText(props)); }
void EventTracker::PauseSession(const Props& props) { Log::Debug("Session paused: " + PropsText(props)); }
void EventTracker::ResumeSession(const Props& props) { Log::Debug("Session unpaused: " + PropsText(props)); }
void EventTracker::TrackCustom(const std::string& eventName, const Props& props) {
  Push({{eventName, props}}, true);
}
void EventTracker::TrackCustom(const std::vector<std::pair<std::string, Props>>& events) {
  if (!events.empty()) Push(events, true);
}
void EventTracker::StartTimed(const std::string& eventName, const Props& props) {
  Log::Debug("Timed event start \"" + eventName + "\": " + PropsText(props));
}
void EventTracker::EndTimed(const std::string& eventName, const Props& props) {
  Log::Debug("Timed event end \"" + eventName + "\": " + PropsText(props));
}
void EventTracker::Flush() { Log::Debug("Flush"); }

void EventTracker::ItemPurchased(const std::string& productId, const std::string& orderId, float price,
                                 const std::string& currency, const Props& given) {
  Props props = given;
  Log::Debug("Item purchased \"" + productId + "\". Transaction: " + orderId +
             ". Price: " + std::to_string(price) + " " + currency + ": " + PropsText(props));
  if (!props.IsObject()) props = Json::MakeObject();
  props.Set("item", productId);
  // The backend reads this spelling.
  props.Set("transcationId", orderId);
  SdkStub& sdk = SdkStub::Instance();
  std::string store = sdk.Initialized() ? sdk.GetInAppPurchaseManager().Platform() : std::string();
  props.Set("store", store.empty() ? Json() : Json(store));
  props.Set("price", price);
  props.Set("currency", currency);
  Push({{"item_purchased", props}}, false);
}

void EventTracker::ItemPurchased(const Purchase& purchase, const Props& props) {
  ItemPurchased(purchase.productId, purchase.orderId, purchase.price, purchase.currency, props);
}

}  // namespace ostrel

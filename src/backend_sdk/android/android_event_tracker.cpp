#include "backend_sdk/android/android_event_tracker.h"

#include "backend_sdk/core/json_builder.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"

namespace ostrel::android {

namespace {

std::string PropsText(const orvik::generic::Json& props) {
  return props.IsNull() ? std::string("null") : JsonBuilder::ToString(props);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool AndroidEventTracker::HasTracker() const {
  if (_tracker) return true;
  Log::Warning("Tracker not set!");
  return false;
}

void AndroidEventTracker::StartSession(const Props& props) {
  if (!HasTracker()) return;
  if (props.IsNull()) {
    Bridge().Call(_tracker, "sessionStart", {});
  } else {
    Bridge().Call(_tracker, "sessionStart", {PropsText(props)});
  }
}

void AndroidEventTracker::EndSession(const Props& props) {
  if (!HasTracker()) return;
  if (props.IsNull()) {
    Bridge().Call(_tracker, "sessionEnd", {});
  } else {
    Bridge().Call(_tracker, "sessionEnd", {PropsText(props)});
  }
}

void AndroidEventTracker::Timed(const char* method, const char* logPrefix, const std::string& eventName,
                                const Props& props) {
  if (!HasTracker()) return;
  if (Log::CheckThreshold(LogLevel::Debug))
    Log::Debug(logPrefix + Quoted(eventName) + ": " + PropsText(props));
  if (props.IsNull()) {
    Bridge().Call(_tracker, method, {eventName});
  } else {
    Bridge().Call(_tracker, method, {eventName, PropsText(props)});
  }
}

void AndroidEventTracker::TrackCustom(const std::string& eventName, const Props& props) {
  Timed("customEvent", "Track custom event ", eventName, props);
}

void AndroidEventTracker::TrackCustom(const std::vector<std::pair<std::string, Props>>& events) {
  for (const auto& [name, props] : events) TrackCustom(name, props);
}

void AndroidEventTracker::StartTimed(const std::string& eventName, const Props& props) {
  Timed("timedEventStart", "Timed event start ", eventName, props);
}

void AndroidEventTracker::EndTimed(const std::string& eventName, const Props& props) {
  Timed("timedEventEnd", "Timed event end ", eventName, props);
}

void AndroidEventTracker::ItemPurchased(const std::string& item, const std::string& transactionId,
                                        float price, const std::string& currency, const Props& props) {
  if (!HasTracker()) return;
  if (Log::CheckThreshold(LogLevel::Debug)) {
    Log::Debug("Item purchased " + Quoted(item) + ". Transaction: " + transactionId +
               ". Price: " + orvik::generic::WriteJson(orvik::generic::Json(price)) + " " + currency + ": " +
               PropsText(props));
  }
  if (props.IsNull()) {
    Bridge().Call(_tracker, "itemPurchased", {item, transactionId, price, currency});
  } else {
    Bridge().Call(_tracker, "itemPurchased", {item, transactionId, price, currency, PropsText(props)});
  }
}

void AndroidEventTracker::ItemPurchased(const Purchase& purchase, const Props& props) {
  ItemPurchased(purchase.productId, purchase.orderId, purchase.price, purchase.currency, props);
}

void AndroidEventTracker::Flush() {
  Log::Debug("Flush");
  if (!HasTracker()) return;
  Bridge().Call(_tracker, "flush", {});
}

}  // namespace ostrel::android

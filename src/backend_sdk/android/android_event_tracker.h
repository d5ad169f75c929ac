#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/event_tracking.h"
#include "generic/json/json.h"

namespace ostrel::android {

// Hands the game's statistics events to the Android library's event tracker. Properties are a JSON
// object, or null for none.
class AndroidEventTracker final : public IEventTracker {
 public:
  explicit AndroidEventTracker(JavaRef tracker) : _tracker(std::move(tracker)) {}

  void StartSession(const Props& props = {}) override;
  void EndSession(const Props& props = {}) override;
  // The library keeps sessions over pauses itself.
  void PauseSession(const Props&) override {}
  void ResumeSession(const Props&) override {}
  void TrackCustom(const std::string& eventName, const Props& props = {}) override;
  void TrackCustom(const std::vector<std::pair<std::string, Props>>& events) override;
  void StartTimed(const std::string& eventName, const Props& props = {}) override;
  void EndTimed(const std::string& eventName, const Props& props = {}) override;
  void ItemPurchased(const std::string& item, const std::string& transactionId, float price,
                     const std::string& currency, const Props& props = {}) override;
  void ItemPurchased(const Purchase& purchase, const Props& props = {}) override;
  void Flush() override;

 private:
  bool HasTracker() const;
  void Timed(const char* method, const char* logPrefix, const std::string& eventName, const Props& props);

  JavaRef _tracker;
};

}  // namespace ostrel::android

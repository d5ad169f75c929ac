#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "generic/json/json.h"

namespace ostrel {
struct Purchase;
}

namespace ostrel::android {

// Hands the game's statistics events to the Android library's event tracker. Properties are a JSON
// object, or null for none.
class AndroidEventTracker {
 public:
  using Props = orvik::generic::Json;

  explicit AndroidEventTracker(JavaRef tracker) : _tracker(std::move(tracker)) {}

  void StartSession(const Props& props = {});
  void EndSession(const Props& props = {});
  // The library keeps sessions over pauses itself.
  void PauseSession(const Props&) {}
  void ResumeSession(const Props&) {}
  void TrackCustom(const std::string& eventName, const Props& props = {});
  void TrackCustom(const std::vector<std::pair<std::string, Props>>& events);
  void StartTimed(const std::string& eventName, const Props& props = {});
  void EndTimed(const std::string& eventName, const Props& props = {});
  void ItemPurchased(const std::string& item, const std::string& transactionId, float price,
                     const std::string& currency, const Props& props = {});
  void ItemPurchased(const Purchase& purchase, const Props& props = {});
  void Flush();

 private:
  bool HasTracker() const;
  void Timed(const char* method, const char* logPrefix, const std::string& eventName, const Props& props);

  JavaRef _tracker;
};

}  // namespace ostrel::android

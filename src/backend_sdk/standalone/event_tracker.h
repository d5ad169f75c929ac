#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/event_tracking.h"
#include "generic/json/json.h"

namespace ostrel {

// Carries the game's statistics events to the backend in batches of at most ten, without a token.
class EventTracker final : public IEventTracker {
 public:
  void StartSession(const Props& props) override;
  void EndSession(const Props& props) override;
  void PauseSession(const Props& props) override;
  void ResumeSession(const Props& props) override;
  void TrackCustom(const std::string& eventName, const Props& props) override;
  void TrackCustom(const std::vector<std::pair<std::string, Props>>& events) override;
  void StartTimed(const std::string& eventName, const Props& props) override;
  void EndTimed(const std::string& eventName, const Props& props) override;
  void ItemPurchased(const std::string& productId, const std::string& orderId, float price,
                     const std::string& currency, const Props& props = {}) override;
  void ItemPurchased(const Purchase& purchase, const Props& props = {}) override;
  void Flush() override;

  // The record of one event, as it is queued.
  static orvik::generic::Json MakeRecord(const std::string& name, const Props& props);

  // The pause before a partial batch and between attempts; ten seconds.
  void SetAwait(std::chrono::milliseconds await) { _await = await; }
  std::chrono::milliseconds Await() const { return _await; }
  std::size_t Pending() const { return _queue.size(); }
  bool Sending() const { return _sending; }

  // Used by the sending routine.
  std::vector<orvik::generic::Json> TakeBatch();
  void Stopped() { _sending = false; }

 private:
  void Push(const std::vector<std::pair<std::string, Props>>& events, bool log);

  std::deque<orvik::generic::Json> _queue;
  std::chrono::milliseconds _await{10000};
  bool _sending = false;
};

}  // namespace ostrel
